#!/bin/sh
# The installed game, started like a desktop program from a folder of its own (where none of
# its files are): it finds its pictures and sounds in its data folder, shows the board with
# its icon, and a click on a pit sows the balls with their sound, heard on a sound server of
# its own (PulseAudio with a null sink, whose monitor is recorded).
#
#   tests/support/with-xvfb.sh sh plays.sh PROGRAM XPROBE DATA
#
# PROGRAM is the installed program, XPROBE the helper of tests/support/xprobe, DATA the folder with
# the original pictures to compare with.
set -eu

program=$(realpath "$1")
xprobe=$(realpath "$2")
data=$(realpath "$3")

. "$(dirname "$0")/../support/game-driver.sh"
. "$(dirname "$0")/../support/sound-server.sh"
. "$(dirname "$0")/expected-files.sh"
recorder_pid=""
trap '[ -n "$recorder_pid" ] && kill "$recorder_pid" 2>/dev/null; stop_game; stop_sound_server; end_driver' EXIT

mkdir "$work/elsewhere"
start_sound_server || fail "$sound_server_error"

write_settings ComputerPlayerIndex=-1  # two human players
start_game "$work/elsewhere"
main_window  # the board, read from the data folder

# On X11 docks match the window to its desktop entry by the window's class, the entry's
# StartupWMClass. Its icon is the installed one, at every size a desktop shows a window's icon
# at (up to 128 pixels); the larger ones are for launchers, which read the files.
class=$("$xprobe" text "$window" WM_CLASS) || fail "the window has no class"
[ "$class" = "mirvel mirvel" ] || fail "the window's class is $class"
# The icon is set as soon as the board has been painted: it may come a moment after it.
icons=""
for _ in $(seq 40); do
    icons=$("$xprobe" icon "$window") && break
    sleep 0.05
done
[ -n "$icons" ] || fail "the window has no icon"
for size in $icon_sizes; do
    if [ "$size" -le 128 ]; then
        echo "$icons" | grep -qx "${size}x${size}" || fail "the window's icon has no ${size}x${size} picture: $icons"
    else
        echo "$icons" | grep -qx "${size}x${size}" && fail "the window's icon holds the ${size}x${size} picture: $icons"
    fi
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
