#!/bin/sh
# screenshot.sh [BUILD] [OUTPUT.png]
#
# Takes the README's picture of the game: the real program in an X server of its own, the
# first move under way. BUILD is the build folder (default build), OUTPUT the picture
# (default docs/mirvel.png). With QT_SCALE_FACTOR=2 the window is drawn at twice the size on a
# screen large enough, as on a high-density screen (docs/mirvel@2x.png).
set -eu
build=$(realpath "${1:-build}")
output=$(realpath -m "${2:-$(dirname "$0")/../docs/mirvel.png}")
. "$(dirname "$0")/../tests/support/game-driver.sh"

start_game "$(dirname "$program")"
main_window
click_pit 2
sleep 2.1  # three balls have dropped, the third still rolls
mkdir -p "$(dirname "$output")"
"$xprobe" grab "$window" "$output"
echo "$output"
