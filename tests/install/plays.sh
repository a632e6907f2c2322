#!/bin/sh
# The installed game, started like a desktop program from a folder of its own (where none of
# its files are): it finds its pictures and sounds in its data folder, shows the board with
# its icon, and a click on a pit sows the balls with their sound, heard on a sound server of
# its own (PulseAudio with a null sink, whose monitor is recorded).
#
#   tools/with-xvfb.sh sh plays.sh PROGRAM XPROBE DATA
#
# PROGRAM is the installed program, XPROBE the helper of tools/xprobe, DATA the folder with
# the original pictures to compare with.
set -eu

program=$(realpath "$1")
xprobe=$(realpath "$2")
data=$(realpath "$3")

. "$(dirname "$0")/../../tools/game-driver.sh"
pulse_pid=""
recorder_pid=""
stop_sound() {
    [ -n "$recorder_pid" ] && kill "$recorder_pid" 2>/dev/null || true
    [ -n "$pulse_pid" ] && kill "$pulse_pid" 2>/dev/null || true
}
trap 'stop_game; stop_sound; end_driver' EXIT

# The sound server: one null sink that everything plays into, reached through a socket of
# its own, with every folder it writes inside $work.
mkdir -p "$work/pulse/runtime" "$work/pulse/state" "$work/elsewhere"
chmod 700 "$work/pulse/runtime"
cat >"$work/pulse/default.pa" <<EOF
load-module module-null-sink sink_name=rec rate=44100 channels=2
load-module module-native-protocol-unix auth-anonymous=1 socket=$work/pulse/native
set-default-sink rec
EOF
HOME=$work/pulse XDG_RUNTIME_DIR=$work/pulse/runtime PULSE_RUNTIME_PATH=$work/pulse/runtime \
    PULSE_STATE_PATH=$work/pulse/state \
    pulseaudio -n -F "$work/pulse/default.pa" --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    --log-target="file:$work/pulse/pulse.log" &
pulse_pid=$!
export PULSE_SERVER="unix:$work/pulse/native"
for _ in $(seq 100); do
    [ -S "$work/pulse/native" ] && break
    sleep 0.05
done
[ -S "$work/pulse/native" ] || fail "the sound server did not start: $(cat "$work/pulse/pulse.log")"

write_settings ComputerPlayerIndex=-1  # two human players
start_game "$work/elsewhere"
main_window  # the board, read from the data folder

# On X11 docks match the window to its desktop entry by the window's class, the entry's
# StartupWMClass. Its icon is the installed one, at every size.
class=$("$xprobe" text "$window" WM_CLASS) || fail "the window has no class"
[ "$class" = "mirvel mirvel" ] || fail "the window's class is $class"
icons=$("$xprobe" icon "$window") || fail "the window has no icon"
for size in 16 24 32 48 64 128 256 512; do
    echo "$icons" | grep -qx "${size}x${size}" || fail "the window's icon has no ${size}x${size} picture: $icons"
done

# A null sink's silence is exact zeros: anything else that is recorded is the game's sound.
parec --raw -d rec.monitor --format=s16le --rate=44100 --channels=2 --latency-msec=5 >"$work/sound.raw" &
recorder_pid=$!
sleep 0.3
[ "$(tr -d '\000' <"$work/sound.raw" | wc -c)" = 0 ] || fail "the recording is not silent before the click"
click_pit 0
heard=""
for _ in $(seq 60); do
    if [ -z "$heard" ] && [ "$(tr -d '\000' <"$work/sound.raw" | wc -c)" -gt 0 ]; then
        heard=yes
    fi
    grab "$window" moving
    [ -n "$heard" ] && board_shows moving 123 178 74 100 && break
    sleep 0.05
done
[ -n "$heard" ] || fail "no sound was heard after the click; error output: $(cat "$work/stderr")"
board_shows moving 123 178 74 100 || fail "pit 0 still shows balls after the click"

close_window 5 "closing did not end the program cleanly"
echo "PASS"
