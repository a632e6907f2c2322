#!/bin/sh
# move-time.sh [BUILD]
#
# Measures how long a whole move of six balls takes, at the normal pace and with "Gyors
# golyók": the real program in an X server of its own, two human players. Pit 0 is clicked:
# its six balls go to pits 1 .. 5 and the last into store 0, so that player 0 moves again.
# From then on pit 1 is clicked every few milliseconds; a click during the move is ignored,
# and the first one after it empties pit 1. The time from the first click until pit 1 shows
# empty is the move's, plus one round of the clicking at most (printed too).
#
# BUILD is the build folder (default build).
set -eu
build=$(realpath "${1:-build}")
. "$(dirname "$0")/../tests/support/game-driver.sh"
clicker=""
trap '[ -n "$clicker" ] && kill "$clicker" 2>/dev/null; end_driver' EXIT

now_ms() {
    date +%s%3N
}

for fast in 0 1; do
    write_settings ComputerPlayerIndex=-1 FastBalls=$fast
    start_game "$(dirname "$program")"
    main_window
    # The middle of pit 1, where the clicks go.
    x=$((226 + 37))
    y=$((178 + 50 + menu))
    start_ms=$(now_ms)
    xdotool mousemove --window "$window" $((123 + 37)) $y click 1
    (while :; do xdotool mousemove --window "$window" $x $y click 1; sleep 0.005; done) &
    clicker=$!
    end_ms=$("$xprobe" until "$window" 226 $((178 + menu)) "$data/mirvel.jpg" 226 178 74 100 20) ||
        fail "the move did not end within 20 s"
    kill "$clicker"
    clicker=""
    # How long one round of the clicking takes.
    round_start=$(now_ms)
    for _ in 1 2 3 4 5; do xdotool mousemove --window "$window" $((WIDTH + 10)) 0; sleep 0.005; done
    round_ms=$((($(now_ms) - round_start) / 5))
    "$xprobe" close "$window"
    await_exit 5
    pace=normal
    [ "$fast" = 1 ] && pace=fast
    echo "a move of 6 balls at the $pace pace: $((end_ms - start_ms)) ms (a round of clicking: $round_ms ms)"
done
