#!/bin/sh
# cpu-usage.sh [BUILD] [COMPUTER]
#
# Measures the processor time the game uses over one whole game: the real program in an X
# server of its own, its pits clicked in turn (a click while a move runs, on an empty pit or
# on the computer's pits is ignored, as it is for a person) until the result box appears.
# Prints the program's user + system time from /proc against the time the game took.
#
# BUILD is the build folder (default build); COMPUTER the player the computer plays (0 or 1,
# default -1: two human players, both driven by the clicks). With QT_SCALE_FACTOR=2 the game
# draws at twice the size, as on a high-density screen, on a screen large enough for it.
set -eu
build=$(realpath "${1:-build}")
computer=${2:--1}
. "$(dirname "$0")/../tests/support/game-driver.sh"

# Processor time of the program so far, in clock ticks: fields 14 (user) and 15 (system) of
# /proc/PID/stat, counted after the command name, which is in parentheses.
cpu_ticks() {
    sed 's/^.*) //' "/proc/$game_pid/stat" | awk '{ print $12 + $13 }'
}
now_ms() {
    date +%s%3N
}

write_settings ComputerPlayerIndex="$computer"
start_game "$(dirname "$program")"
main_window
ticks_per_second=$(getconf CLK_TCK)
start_ticks=$(cpu_ticks)
start_ms=$(now_ms)
clicks=0
while ! xdotool search --all --onlyvisible --pid "$game_pid" --name '^Eredmény$' >/dev/null 2>&1; do
    kill -0 "$game_pid" 2>/dev/null || fail "the program ended during the game"
    click_pit $((clicks % 12))
    clicks=$((clicks + 1))
    sleep 0.2
done
end_ticks=$(cpu_ticks)
end_ms=$(now_ms)

awk -v ticks=$((end_ticks - start_ticks)) -v hz="$ticks_per_second" -v ms=$((end_ms - start_ms)) \
    -v clicks="$clicks" 'BEGIN {
        cpu = ticks / hz; wall = ms / 1000
        printf "one game: %.1f s, %d clicks; processor time %.2f s: %.2f%% of one core\n", wall, clicks, cpu, 100 * cpu / wall
    }'
