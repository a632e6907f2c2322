#!/bin/sh
# screenshot.sh [BUILD] [OUTPUT.png]
#
# Takes the README's picture of the game: the real program in an X server of its own, the
# first move under way. BUILD is the build folder (default build), OUTPUT the picture
# (default docs/mirvel.png). With QT_SCALE_FACTOR=2 the window is drawn at twice the size on a
# screen large enough, as on a high-density screen (docs/mirvel@2x.png).
set -eu
if [ "${QT_SCALE_FACTOR:-1}" != 1 ]; then
    export MIRVEL_XVFB_SCREEN=${MIRVEL_XVFB_SCREEN:-2400x900}
fi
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
