#!/bin/sh
# The game installed as `make install DESTDIR=<a staging folder> PREFIX=/usr` installs it.
#
#   install.sh tree  BUILD SOURCE VERSION LIBDIR
#       the tree holds exactly the game's files with their rights (the sound module in LIBDIR,
#       the build's library folder below the prefix); the desktop entry and the
#       metainfo validate; the type of a saved game goes into the desktop's type database; each icon has the size its folder says; the manual pages read
#       without a warning; the copyright says what LICENSE says; and the installed program
#       answers --version from another folder, without a display.
#   install.sh plays BUILD SOURCE XPROBE
#       the installed program, started from another folder under Xvfb, shows the board and
#       plays a move with its sound (plays.sh).
set -eu
check=$1
build=$(realpath "$2")
source=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stage=$work/stage

failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}

DESTDIR=$stage cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; exit 1; }
usr=$stage/usr

if [ "$check" = plays ]; then
    mkdir "$work/elsewhere"
    cd "$work/elsewhere"
    sh "$source/tests/support/with-xvfb.sh" sh "$source/tests/install/plays.sh" "$usr/bin/mirvel" "$4" "$source/data"
    exit
fi
version=$4
libdir=$5

# Exactly these files, and only the program executable.
. "$source/tests/install/expected-files.sh"
expected_files bin "$libdir" >"$work/expected"
(cd "$stage" && find . ! -type d | sed 's|^\./||' | sort) >"$work/installed"
diff "$work/expected" "$work/installed" >"$work/tree.diff" ||
    fail "the installed files are not the expected ones (< missing, > unexpected): $(cat "$work/tree.diff")"
(cd "$stage" && find . -type f -perm /111 | sed 's|^\./||') >"$work/executables"
[ "$(cat "$work/executables")" = usr/bin/mirvel ] || fail "executable files: $(cat "$work/executables")"

desktop-file-validate "$usr/share/applications/hu.quildar.Mirvel.desktop" ||
    fail "desktop-file-validate rejects the desktop entry"
appstreamcli validate --no-net "$usr/share/metainfo/hu.quildar.Mirvel.metainfo.xml" >"$work/appstream" 2>&1 ||
    fail "appstreamcli rejects the metainfo: $(cat "$work/appstream")"
# The metainfo's launchable is the installed desktop entry.
appstreamcli validate-tree --no-net "$stage" >"$work/appstream-tree" 2>&1 ||
    fail "appstreamcli rejects the installed tree: $(cat "$work/appstream-tree")"
grep -q "<release version=\"$version\" " "$usr/share/metainfo/hu.quildar.Mirvel.metainfo.xml" ||
    fail "the metainfo has no release $version"

# The type of a saved game: the desktop's type database takes it with its extension, and the
# desktop entry opens such a file.
mime=$work/mime
mkdir -p "$mime/packages"
cp "$usr/share/mime/packages/hu.quildar.Mirvel.xml" "$mime/packages/"
XDG_DATA_HOME=$work XDG_DATA_DIRS=$work update-mime-database "$mime" >"$work/mime.log" 2>&1 || fail "update-mime-database rejects the type: $(cat "$work/mime.log")"
[ ! -s "$work/mime.log" ] || fail "update-mime-database warns: $(cat "$work/mime.log")"
grep -q ':application/x-mirvel-game:\*\.mirvel$' "$mime/globs2" || fail "the type database has no *.mirvel: $(cat "$mime/globs2")"
entry=$usr/share/applications/hu.quildar.Mirvel.desktop
{ grep -qx 'MimeType=application/x-mirvel-game;' "$entry" && grep -q '^Exec=mirvel %f$' "$entry"; } ||
    fail "the desktop entry does not open a saved game: $(cat "$entry")"

# A PNG's width and height are the big-endian numbers at bytes 16 to 23.
for size in $icon_sizes; do
    icon=$usr/share/icons/hicolor/${size}x${size}/apps/hu.quildar.Mirvel.png
    [ -f "$icon" ] || continue
    found=$(od -An -tu1 -j16 -N8 "$icon" | awk '{ printf "%dx%d", (($1 * 256 + $2) * 256 + $3) * 256 + $4, (($5 * 256 + $6) * 256 + $7) * 256 + $8 }')
    [ "$found" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $found"
done

# The manual pages as lintian reads them.
for page in "$usr/share/man/man6/mirvel.6.gz" "$usr/share/man/hu/man6/mirvel.6.gz"; do
    [ -f "$page" ] || continue
    gzip -t "$page" || fail "$page is not gzip"
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) || true
    [ -z "$warnings" ] || fail "$page: $warnings"
    zcat "$page" | grep -q "^\.TH MIRVEL 6 .*\"Mirvel $version\"" || fail "$page is not of version $version"
done

# The licence: the copyright's MIT text is LICENSE's, and the metainfo names MIT.
copyright=$usr/share/doc/mirvel/copyright
sed -n '/^Permission/,$p' "$source/LICENSE" >"$work/licence"
sed -n '/^ Permission/,$p' "$copyright" | sed 's/^ //; s/^\.$//' >"$work/copyright-licence"
diff "$work/licence" "$work/copyright-licence" >/dev/null || fail "the copyright's licence text is not LICENSE's"
head -n 1 "$source/LICENSE" | grep -qx "MIT License" || fail "LICENSE is not the MIT licence"
grep -qx "License: MIT" "$copyright" || fail "the copyright does not say MIT"
grep -q "<project_license>MIT</project_license>" "$usr/share/metainfo/hu.quildar.Mirvel.metainfo.xml" ||
    fail "the metainfo's project_license is not MIT"
zcat "$usr/share/doc/mirvel/changelog.gz" | head -n 1 | grep -q "^mirvel ($version) " ||
    fail "the changelog's last entry is not version $version"

# The program from another folder, with no display.
mkdir "$work/elsewhere"
printed=$(cd "$work/elsewhere" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$usr/bin/mirvel" --version) ||
    fail "mirvel --version failed"
[ "$printed" = "mirvel $version" ] || fail "mirvel --version prints: $printed"

[ "$failed" = 0 ] && echo "PASS"
exit "$failed"
