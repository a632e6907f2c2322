#!/bin/sh
# startup.sh [BUILD] [RUNS]
#
# Measures how long the game takes from its start to its board on the screen, and the memory
# it holds one second later, side by side with tools/startup/reference.cpp: a bare Qt Widgets
# window with a menu bar of four menus showing the board picture in a label. Then the same with
# a saved game of 490 positions given on the command line (made by tools/startup/long-game.cpp),
# which the reference reads and parses with QJsonDocument::fromJson.
#
# Both run in an X server of their own (tests/support/with-xvfb.sh), with no sound server and fresh
# settings, each pinned to one processor core (MIRVEL_CORE, default the last one) with all of
# its threads, the X server to the core before it and the probe to the one before that. The
# game and the reference take turns, RUNS times each (default 15), the order swapped every
# round, after one run of each that is not counted; the medians are printed with their ratio.
#
# How the board is seen: tools/startup/probe.cpp starts the program and asks the X server for
# the pixels at the top of the screen every 0.5 ms, until a strip of the board picture's top
# edge is there, pixel for pixel. So both programs are timed alike, from just before they are
# started to the moment the X server holds their painted board, and neither program is changed
# for it. The memory is the process's Rss and Pss from /proc/PID/smaps_rollup.
#
# BUILD is the build folder (default build). With QT_SCALE_FACTOR=2 both draw two device
# pixels per window pixel, on a screen large enough: the game from its 2x board, the reference
# showing mirvel@2x.jpg.
set -eu
tools=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-build}")
runs=${2:-15}
scale=${QT_SCALE_FACTOR:-1}
if [ "${MIRVEL_XVFB:-}" != 1 ]; then
    [ "$scale" = 1 ] || export MIRVEL_XVFB_SCREEN=${MIRVEL_XVFB_SCREEN:-2400x900}
    exec sh "$tools/../tests/support/with-xvfb.sh" sh "$0" "$@"
fi

game=$build/shell/mirvel
reference=$build/tools/startup/mirvel-startup-reference
probe=$build/tools/startup/mirvel-startup-probe
long_game=$build/tools/startup/mirvel-long-game
for program in "$game" "$reference" "$probe" "$long_game"; do
    [ -x "$program" ] || { echo "startup.sh: $program is not built (make build)" >&2; exit 2; }
done
picture=$build/shell/mirvel.jpg
[ "$scale" = 1 ] || picture=$build/shell/mirvel@${scale}x.jpg

cores=$(nproc)
core=${MIRVEL_CORE:-$((cores - 1))}
[ "$core" -ge 2 ] || { echo "startup.sh: MIRVEL_CORE must leave two cores below it" >&2; exit 2; }
# The X server is this shell's sibling, started by with-xvfb.sh.
xvfb=$(pgrep -P "$PPID" -x Xvfb || true)
[ -n "$xvfb" ] && taskset -a -p -c $((core - 1)) "$xvfb" >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data"
"$long_game" "$work/long.mirvel" >"$work/long.txt"
positions=$(sed 's/.*: \([0-9]*\) positions/\1/' "$work/long.txt")

# One run: prints "painted MS rss KB pss KB". The game starts in its own folder, where its
# pictures are, with the settings of a first start.
measure() {
    rm -rf "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
    (cd "$build/shell" && taskset -c $((core - 2)) "$probe" "$picture" "$core" "$@") 2>>"$work/stderr" ||
        { echo "startup.sh: the run of $* failed:" >&2; cat "$work/stderr" >&2; exit 1; }
}
# Runs one of the four cases and keeps its figures in $work/CASE.
run_case() {
    case $1 in
    game) measure "$game" ;;
    reference) measure "$reference" "$picture" ;;
    game-file) measure "$game" "$work/long.mirvel" ;;
    reference-file) measure "$reference" "$picture" "$work/long.mirvel" ;;
    esac >>"$work/$1"
}

cases="game reference game-file reference-file"
reversed="reference-file game-file reference game"
for name in $cases; do
    run_case "$name"
    : >"$work/$name"
done
round=1
while [ "$round" -le "$runs" ]; do
    order=$cases
    [ $((round % 2)) = 0 ] && order=$reversed
    for name in $order; do
        run_case "$name"
    done
    round=$((round + 1))
done

# The median of column N of the file.
median() {
    awk -v n="$2" '{ print $n }' "$1" | sort -n | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
row() {
    awk -v label="$1" -v g="$2" -v r="$3" -v unit="$4" -v d="$5" 'BEGIN {
        printf "%-52s game %7.1f %s, reference %7.1f %s: %.2f\n", label, g / d, unit, r / d, unit, g / r
    }'
}
echo "start-up at scale $scale, medians of $runs runs each, on core $core:"
row "start-up to the board painted" "$(median "$work/game" 2)" "$(median "$work/reference" 2)" ms 1
row "the same with a saved game of $positions positions" "$(median "$work/game-file" 2)" "$(median "$work/reference-file" 2)" ms 1
row "memory 1 s after the paint, RSS" "$(median "$work/game" 4)" "$(median "$work/reference" 4)" MiB 1024
row "memory 1 s after the paint, PSS" "$(median "$work/game" 6)" "$(median "$work/reference" 6)" MiB 1024
row "RSS with the saved game" "$(median "$work/game-file" 4)" "$(median "$work/reference-file" 4)" MiB 1024
