#!/bin/sh
# sound-hang.sh [SECONDS [BUILD]]
#
# What the game's sound player does when the sound server hangs: a pop every 0.8 s through the
# player (play-sounds) on a sound server of its own, which is stopped with SIGSTOP 3 s after
# the start for SECONDS (default 40; the sound library gives up a request after 30 s) and then
# let go on. Prints what the player said on standard error, the sounds heard after the server
# went on, how far the player's own timer fell behind, and how long after its last sound the
# player ended. BUILD is the build folder (default build). Needs Debian's pulseaudio and
# pulseaudio-utils.
set -eu

seconds=${1:-40}
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${2:-$root/build}")
play_sounds=$build/tests/play-sounds
soundcheck=$build/tests/support/soundcheck/mirvel-soundcheck
pop=$root/data/pop.wav
[ -x "$play_sounds" ] && [ -x "$soundcheck" ] || { echo "build first: cmake --build build" >&2; exit 1; }

fail() {
    echo "sound-hang.sh: $*" >&2
    exit 1
}
work=$(mktemp -d)
. "$root/tests/support/sound-server.sh"
trap 'stop_sound_server; rm -rf "$work"' EXIT
start_sound_server || fail "$sound_server_error"

# The pops, from the start until 10 s after the server has gone on.
last=$(seq 0 800 $(((seconds + 13) * 1000)) | tail -n 1)
events=$(seq 0 800 "$last" | sed "s|\$|:$pop|")
QT_QPA_PLATFORM=offscreen "$play_sounds" "$work/times" $events 2>"$work/stderr" &
player=$!
sleep 3
pause_sound_server
echo "the server stopped 3 s after the start, for $seconds s"
sleep "$seconds"
resume_sound_server
start_recording
wait "$player" || fail "play-sounds failed: $(cat "$work/stderr")"
ended=$(date +%s%N)
stop_recording

echo "what the player said on standard error:"
sed 's/^/  /' "$work/stderr"
echo "the player ended $(((ended - $(tail -n 1 "$work/times")) / 1000000)) ms after its last sound (by itself about a second after it)"
awk 'NR > 1 { late = ($1 - previous) / 1e6 - 800; if (late > most) most = late } { previous = $1 }
     END { printf "its timer fell behind by %.0f ms at most\n", most }' "$work/times"
"$soundcheck" analyse --untimed "$work/rec.raw" "$(cat "$work/rec.start")" "$pop" "$root/data/cling.wav" - \
    "$(cat "$work/rec.start")" | tail -n 2 | head -n 1 | sed 's/^heard: */the sounds heard after the server went on: /'
