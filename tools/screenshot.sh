#!/bin/sh
# screenshot.sh [BUILD] [OUTPUT.png]
#
# Takes the README's picture of the game: the real program in an X server of its own, the
# first move under way. BUILD is the build folder (default build), OUTPUT the picture
# (default docs/mirvel.png).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-build}")
output=$(realpath -m "${2:-$here/../docs/mirvel.png}")

if [ "${MIRVEL_XVFB:-}" != 1 ]; then
    exec sh "$here/with-xvfb.sh" sh "$0" "$build" "$output"
fi

program=$build/shell/mirvel
xprobe=$build/tools/xprobe/xprobe
data=$here/../data
. "$here/game-driver.sh"
work=$(mktemp -d)
trap 'stop_game; rm -rf "$work"' EXIT

start_game "$(dirname "$program")"
main_window
click_pit 2
sleep 2.1  # three balls have dropped, the third still rolls
mkdir -p "$(dirname "$output")"
"$xprobe" grab "$window" "$output"
echo "$output"
