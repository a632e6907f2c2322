#!/bin/sh
# sound-start.sh [BUILD] [RUNS]
#
# How long the game's audio thread, started once the board has been painted, takes until it
# can play: the sound module loaded (Qt Multimedia and the libraries beneath it) and the
# default device looked up, which connects to the sound server (tools/soundstart). RUNS runs
# (default 15), each a process of its own, pinned to one core (MIRVEL_CORE, default the last
# one), on a sound server of its own (a PulseAudio daemon with a null sink) and with no server
# at all; the medians are printed. BUILD is the build folder (default build). Needs Debian's
# pulseaudio and pulseaudio-utils.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build}")
runs=${2:-15}
tool=$build/tools/soundstart/mirvel-soundstart
modules=$build/shell
[ -x "$tool" ] && [ -f "$modules/mirvel-sound.so" ] || { echo "sound-start.sh: build first (make build)" >&2; exit 2; }
core=${MIRVEL_CORE:-$(($(nproc) - 1))}

work=$(mktemp -d)
. "$root/tests/support/sound-server.sh"
trap 'stop_sound_server; rm -rf "$work"' EXIT
start_sound_server || { echo "sound-start.sh: $sound_server_error" >&2; exit 1; }

# The median of the numbers on standard input.
median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# Runs the tool RUNS times; prints the medians of the module's load, the device's lookup and
# their sum.
measure() {
    : >"$work/runs"
    for _ in $(seq "$runs"); do
        taskset -c "$core" "$tool" "$modules" >>"$work/runs" 2>"$work/stderr" ||
            { echo "sound-start.sh: the run failed: $(cat "$work/stderr")" >&2; exit 1; }
    done
    printf '%s: module loaded %s ms, device found %s ms, ready %s ms\n' "$1" \
        "$(awk '{ print $2 }' "$work/runs" | median)" "$(awk '{ print $4 }' "$work/runs" | median)" \
        "$(awk '{ print $2 + $4 }' "$work/runs" | median)"
}

echo "the audio thread's start, medians of $runs runs on core $core:"
QT_QPA_PLATFORM=offscreen measure "with a sound server"
PULSE_SERVER=unix:$work/no-server QT_QPA_PLATFORM=offscreen measure "without a sound server"
