#!/bin/sh
# The Debian package, checked as a user would meet it: lintian finds no error in it; it holds
# the game's files under /usr; dpkg installs it into this system, where the game starts from
# another folder (--version, and a move with its sound under Xvfb) and its menu entry is in
# place; dpkg -r then leaves none of its files behind.
#
#   package-check.sh BUILD PACKAGE.deb
#
# BUILD is the build folder (for the xprobe helper). Installing and removing need root:
# sudo is used when it is not.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
source=$(cd "$here/../.." && pwd)
build=$(realpath "$1")
package=$(realpath "$2")
work=$(mktemp -d)
installed=""
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
cleanup() {
    [ -n "$installed" ] && $sudo dpkg -r mirvel >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' INT TERM

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

version=$(dpkg-deb -f "$package" Version)
[ "$(dpkg-deb -f "$package" Section)" = games ] || fail "the package's section is not games"
echo "package: $(basename "$package")"
dpkg-deb -f "$package" Depends Recommends

# lintian: no error. What it still says is printed for the record.
lintian --fail-on error "$package" >"$work/lintian" 2>&1 || { cat "$work/lintian"; fail "lintian finds errors"; }
echo "lintian:"
grep -v '^running with root privileges' "$work/lintian" || echo "  (nothing)"

# The files: the program in /usr/games, the sound module in the architecture's library
# folder, everything else as make install puts it.
. "$source/tests/install/expected-files.sh"
expected_files games "lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)" >"$work/expected"
dpkg-deb --fsys-tarfile "$package" | tar -t | grep -v '/$' | sed 's|^\./||' | sort >"$work/contents"
diff "$work/expected" "$work/contents" >"$work/contents.diff" ||
    fail "the package's files are not the expected ones (< missing, > unexpected): $(cat "$work/contents.diff")"

if dpkg-query -W -f='${Status}' mirvel 2>/dev/null | grep -q 'ok installed'; then
    fail "a mirvel package is installed already: remove it first (dpkg -r mirvel)"
fi
$sudo dpkg -i "$package" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -i fails"; }
installed=yes
dpkg-query -L mirvel | sort >"$work/owned"

# From another folder, with the PATH of a Debian user's session (which holds /usr/games).
mkdir "$work/elsewhere"
printed=$(cd "$work/elsewhere" && env -u DISPLAY PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games \
    mirvel --version) || fail "mirvel --version fails"
[ "$printed" = "mirvel $version" ] || fail "mirvel --version prints: $printed"

# The menu entry: a valid desktop entry where desktops look for them, whose command is the
# installed game and whose icon is in the icon theme.
entry=/usr/share/applications/hu.quildar.Mirvel.desktop
[ -f "$entry" ] || fail "no menu entry $entry"
desktop-file-validate "$entry" || fail "desktop-file-validate rejects $entry"
command=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
[ "$(PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games command -v "$command")" = /usr/games/mirvel ] ||
    fail "the menu entry's command $command is not the installed game"
icon=$(sed -n 's/^Icon=//p' "$entry")
[ -f "/usr/share/icons/hicolor/48x48/apps/$icon.png" ] || fail "the menu entry's icon $icon is not in the icon theme"
dpkg-query -S "$entry" | grep -q '^mirvel:' || fail "$entry does not belong to the package"

# The installed game plays: the board from /usr/share/mirvel, its icon, a move with sound.
(cd "$work/elsewhere" && sh "$source/tests/support/with-xvfb.sh" sh "$source/tests/install/plays.sh" /usr/games/mirvel \
    "$build/tests/support/xprobe/xprobe" "$source/data") || fail "the installed game does not play"

$sudo dpkg -r mirvel >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -r fails"; }
installed=""
dpkg-query -W -f='${Status}\n' mirvel 2>/dev/null | grep -q 'ok installed' && fail "dpkg -r leaves mirvel installed"
left=""
while read -r path; do
    # Folders that other packages share (/usr, /usr/share/icons ...) stay.
    if [ -e "$path" ] && [ ! -d "$path" ]; then
        left="$left $path"
    fi
done <"$work/owned"
for folder in /usr/share/mirvel /usr/share/doc/mirvel "/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/mirvel"; do
    [ ! -e "$folder" ] || left="$left $folder"
done
[ -z "$left" ] || fail "dpkg -r leaves behind:$left"
echo "PASS: the package installs, plays from another folder and is removed without a trace"
