#!/bin/sh
# The command line of the real program, with no display at all: --help and --version print
# and end, an argument it does not know is one line on standard error and exit status 2, and so
# is a network game asked for wrongly (a bad port, address or code, --host with --join, either
# with a game file). (One
# argument that is not an option is a game to open, which needs the display: the end-to-end
# tests open one.) A game without a display is one line that names the display tried, and
# exit status 1.
#
#   cli.sh PROGRAM VERSION
set -eu
program=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"  # not the program's folder
# Settings of its own, and a Hungarian desktop for the texts checked first, whatever the
# desktop this runs on.
export XDG_CONFIG_HOME="$work/config"
export LANGUAGE=hu LC_ALL=C.UTF-8

failed=0
fail() {
    echo "FAIL: mirvel $arguments: $*" >&2
    failed=1
}

# Each case: the arguments, the exit status expected, and what standard output must be:
# "help", the version line, or "" (nothing, with one line on standard error).
while IFS='|' read -r arguments expected output; do
    status=0
    # shellcheck disable=SC2086  # the arguments are split into words on purpose
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 10 "$program" $arguments \
        >"$work/out" 2>"$work/err" || status=$?
    [ "$status" = "$expected" ] || fail "exit status $status, not $expected; $(cat "$work/err")"
    case $output in
    help)
        { grep -q -- '--version' "$work/out" && grep -q '^Használat: mirvel' "$work/out"; } ||
            fail "no help: $(cat "$work/out")"
        [ ! -s "$work/err" ] || fail "error output: $(cat "$work/err")"
        ;;
    version)
        [ "$(cat "$work/out")" = "mirvel $version" ] || fail "prints $(cat "$work/out")"
        [ ! -s "$work/err" ] || fail "error output: $(cat "$work/err")"
        ;;
    *)
        [ ! -s "$work/out" ] || fail "prints $(cat "$work/out")"
        [ "$(wc -l <"$work/err")" = 1 ] || fail "not one line of error: $(cat "$work/err")"
        grep -q -- "$output" "$work/err" || fail "the error does not name $output: $(cat "$work/err")"
        ;;
    esac
done <<'EOF'
--help|0|help
-h|0|help
--version|0|version
-v|0|version
-platform offscreen --version|0|version
--version --bogus|2|--bogus
--bogus|2|--bogus
-x|2|-x
--bogus=3|2|--bogus
one.mirvel two.mirvel|2|two.mirvel
-x one.mirvel|2|-x
-platform|2|-platform
--version=3|2|--version=3
--host 24680 game.mirvel|2|game.mirvel
--join 127.0.0.1:24680 --code 123456 game.mirvel|2|game.mirvel
--host 24680 --join 127.0.0.1:24680 --code 123456|2|--join
--host 0|2|0
--host 65536|2|65536
--host port|2|port
--host|2|--host
--host 24680 --code 12a456|2|12a456
--join ::1:24680 --code 123456|2|::1:24680
--join 256.1.1.1:24680 --code 123456|2|256.1.1.1
--join [::1]:24680|2|--code
--join [::1]:24680 --code 1234567|2|1234567
--code 123456|2|--code
EOF

# Without a display that can be reached: one line in Hungarian naming the display, status 1.
while IFS='|' read -r display arguments said; do
    status=0
    # shellcheck disable=SC2086  # the arguments are split into words on purpose
    if [ -n "$display" ]; then
        arguments="(DISPLAY=$display) $arguments"
        env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" timeout 10 "$program" \
            >"$work/out" 2>"$work/err" || status=$?
    else
        env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 10 "$program" $arguments \
            >"$work/out" 2>"$work/err" || status=$?
    fi
    [ "$status" = 1 ] || fail "exit status $status, not 1; $(cat "$work/err")"
    [ "$(wc -l <"$work/err")" = 1 ] || fail "not one line of error: $(cat "$work/err")"
    grep -qF -- "$said" "$work/err" || fail "the line does not say \"$said\": $(cat "$work/err")"
done <<'EOF'
||mirvel: nincs megadva kijelző (a DISPLAY változó üres)
|game.mirvel|mirvel: nincs megadva kijelző (a DISPLAY változó üres)
|--host 24680|mirvel: nincs megadva kijelző (a DISPLAY változó üres)
|--join [::1]:24680 --code 123456|mirvel: nincs megadva kijelző (a DISPLAY változó üres)
|--join localhost:1 --code 000000|mirvel: nincs megadva kijelző (a DISPLAY változó üres)
:987||mirvel: nem érhető el a kijelző: :987 (DISPLAY)
|-display :986 game.mirvel|mirvel: nem érhető el a kijelző: :986 (-display)
EOF
# The language of the texts printed before any window: the desktop's (LANGUAGE first, then
# LC_ALL, LC_MESSAGES, LANG), Hungarian where the game has none of them (C, POSIX, German);
# the choice of "Nyelv" in the settings (0 the desktop's, 1 Magyar, 2 English, anything else
# the desktop's) before it. Each case: the settings' value (empty for none), the environment,
# the arguments, and the text that standard output or error begins with.
mkdir -p "$XDG_CONFIG_HOME/Quildar"
while IFS='|' read -r chosen environment arguments said; do
    if [ -n "$chosen" ]; then
        printf '[ProgramOptions]\nLanguage=%s\n' "$chosen" >"$XDG_CONFIG_HOME/Quildar/Mirvel.conf"
    else
        rm -f "$XDG_CONFIG_HOME/Quildar/Mirvel.conf"
    fi
    # shellcheck disable=SC2086  # the environment and the arguments are split into words on purpose
    env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_CTYPE=C.UTF-8 \
        $environment timeout 10 "$program" $arguments >"$work/out" 2>"$work/err" || true
    arguments="($chosen; $environment) $arguments"
    cat "$work/out" "$work/err" | head -n 1 | grep -qF -- "$said" ||
        fail "does not begin with \"$said\": $(cat "$work/out" "$work/err")"
done <<'EOF'
|LANG=en_US.UTF-8|--help|Usage: mirvel [options] [GAME.mirvel]
|LANG=en_GB.UTF-8|--bogus|mirvel: unknown option: --bogus (mirvel --help lists the options)
|LANG=en_US.UTF-8||mirvel: no display is given (the DISPLAY variable is empty)
|LANG=C|--help|Használat: mirvel
|LANG=POSIX|--help|Használat: mirvel
|LANG=de_DE.UTF-8|--help|Használat: mirvel
|LANG=hu_HU.UTF-8|--help|Használat: mirvel
|LANGUAGE=de:en LANG=hu_HU.UTF-8|--help|Usage: mirvel
|LC_MESSAGES=en_US.UTF-8 LANG=hu_HU.UTF-8|--help|Usage: mirvel
|LC_ALL=hu_HU.UTF-8 LANG=en_US.UTF-8|--help|Használat: mirvel
2|LANG=hu_HU.UTF-8|--help|Usage: mirvel
1|LANG=en_US.UTF-8|--help|Használat: mirvel
0|LANG=en_US.UTF-8|--help|Usage: mirvel
7|LANG=en_US.UTF-8|--help|Usage: mirvel
x|LANG=hu_HU.UTF-8|--help|Használat: mirvel
EOF

[ "$failed" = 0 ] && echo "PASS"
exit "$failed"
