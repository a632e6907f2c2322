#!/bin/sh
# cpu-rolling.sh [BUILD]
#
# Measures the processor time the game uses while its balls roll: the real program in an X
# server of its own, two human players, six moves of the opening played one after the other
# (44 balls, each shown for 20 ticks of 40 ms), each started when the one before has ended.
# Prints the program's processor time (from /proc/PID/schedstat, in nanoseconds) against the
# time the moves took. BUILD is the build folder (default build). With QT_SCALE_FACTOR=2 the
# game draws two device pixels per window pixel, on a screen large enough for it.
#
# Then, for comparison, the same for tools/tickfloor in the same X server for as long: a bare
# Qt window whose timer fires every 40 ms, alone and painting one pit-sized box each tick.
set -eu
build=$(realpath "${1:-build}")
. "$(dirname "$0")/../tests/support/game-driver.sh"

# The processor time of a process so far, in nanoseconds.
cpu_ns() {
    cut -d" " -f1 "/proc/$1/schedstat"
}
now_ms() {
    date +%s%3N
}

write_settings ComputerPlayerIndex=-1
start_game "$(dirname "$program")"
main_window
start_cpu=$(cpu_ns "$game_pid")
start_ms=$(now_ms)
# pit:balls. From the opening of 6 balls a pit, each move's last ball lands in a pit of the
# other player, so the players take turns: player 0 plays pit 2, player 1 pit 8, and so on.
for move in 2:6 8:7 1:7 7:8 0:8 6:8; do
    pit=${move%:*}
    balls=${move#*:}
    click_pit "$pit"
    sleep 0.3
    grab "$window" started
    pit_box "$pit"
    board_shows started "$left" "$top" 74 100 || fail "the move from pit $pit did not start"
    # Each ball is shown for 0.8 s; a little more lets the last one end.
    sleep "$(awk -v n="$balls" 'BEGIN { print n * 0.8 - 0.3 + 0.15 }')"
done
end_cpu=$(cpu_ns "$game_pid")
end_ms=$(now_ms)

awk -v ns=$((end_cpu - start_cpu)) -v ms=$((end_ms - start_ms)) -v scale="$scale" 'BEGIN {
        cpu = ns / 1e9; wall = ms / 1000
        printf "balls rolling at scale %s: %.1f s, processor time %.3f s: %.2f%% of one core\n", scale, wall, cpu, 100 * cpu / wall
    }'

# The floor: a bare Qt window doing at each tick what the game does at the least.
floor_seconds=$(( (end_ms - start_ms + 500) / 1000 ))
for what in timer paint; do
    "$build/tools/tickfloor/tickfloor" "$what" &
    floor_pid=$!
    sleep 2
    start_cpu=$(cpu_ns "$floor_pid")
    sleep "$floor_seconds"
    end_cpu=$(cpu_ns "$floor_pid")
    kill "$floor_pid"
    wait "$floor_pid" 2>/dev/null || true
    awk -v ns=$((end_cpu - start_cpu)) -v s="$floor_seconds" -v what="$what" -v scale="$scale" 'BEGIN {
            label = what == "timer" ? "a bare window, its 40 ms timer alone" : "a bare window painting one pit-sized box each tick"
            printf "%s at scale %s: %.2f%% of one core\n", label, scale, 100 * ns / 1e9 / s
        }'
done
