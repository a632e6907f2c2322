#!/bin/sh
# sound-growth.sh [COUNT [INTERVAL-MS [FILE]]]
#
# Plays FILE (data/pop.wav) COUNT times (2000), one every INTERVAL-MS milliseconds (20), through
# the game's sound player on a sound server of its own, and prints the player's memory, threads
# and streams as it goes: none of them should grow with the number of sounds played. Needs a
# build in build/ and Debian's pulseaudio and pulseaudio-utils.
set -eu

count=${1:-2000}
interval=${2:-20}
root=$(cd "$(dirname "$0")/.." && pwd)
file=$(realpath "${3:-$root/data/pop.wav}")
play_sounds=$root/build/tests/play-sounds
[ -x "$play_sounds" ] || { echo "build first: cmake --build build" >&2; exit 1; }

fail() {
    echo "sound-growth.sh: $*" >&2
    exit 1
}
work=$(mktemp -d)
. "$root/tests/support/sound-server.sh"
trap 'stop_sound_server; rm -rf "$work"' EXIT
start_sound_server || fail "$sound_server_error"

events=$(seq 0 "$interval" $(((count - 1) * interval)) | sed "s|\$|:$file|")
QT_QPA_PLATFORM=offscreen "$play_sounds" "$work/times" $events &
player=$!
seconds=$((count * interval / 1000 + 1))
for step in 0 1 2 3 4; do
    sleep $((step == 0 ? 1 : seconds / 4))
    kill -0 "$player" 2>/dev/null || break
    printf '%6d sounds  %s  %s  streams %d\n' "$(wc -l <"$work/times")" \
        "$(grep VmRSS "/proc/$player/status" | tr -s ' \t' ' ')" \
        "$(grep Threads "/proc/$player/status" | tr -s ' \t' ' ')" "$(pactl list sink-inputs short | wc -l)"
done
wait "$player"
echo "after the last: streams $(pactl list sink-inputs short | wc -l)"
