#!/bin/sh
# End-to-end tests of the real program in an X server of its own (Xvfb, no window manager).
#
#   e2e.sh CASE PROGRAM XPROBE DATA
#
# CASE is one of:
#   shows-the-board    started from its folder, the window shows the board and the balls
#   click-moves-balls  a click on a pit empties it and sows its balls
#   close-mid-move     closing the window in the middle of a move ends the program at once,
#                      with exit status 0
#   missing-picture    started where its pictures are not, the program says which file and
#                      ends with a non-zero status
# PROGRAM is the built program (its folder holds the pictures and sounds), XPROBE the helper
# of tools/xprobe, DATA the folder with the original pictures to compare with.
set -eu

case_name=$1
program=$(realpath "$2")
xprobe=$(realpath "$3")
data=$(realpath "$4")
folder=$(dirname "$program")

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# An X server on a display it chooses itself, so that tests can run side by side.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x600x24 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.05
done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(cat "$work/display")"

# Settings and runtime files of this test alone: two human players.
export XDG_CONFIG_HOME="$work/config"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_CONFIG_HOME/Quildar" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
printf '[ProgramOptions]\nComputerPlayerIndex=-1\n' >"$XDG_CONFIG_HOME/Quildar/Mirvel.conf"
unset QT_QPA_PLATFORM

# Starts the program in the given folder, its error output kept in $work/stderr.
start() {
    (cd "$1" && exec "$program") 2>"$work/stderr" &
    game_pid=$!
}

# Waits for a window of the program with the given title; prints its id.
window_named() {
    for _ in $(seq 200); do
        id=$(xdotool search --pid "$game_pid" --name "^$1\$" 2>/dev/null | head -n 1) || true
        [ -n "$id" ] && { echo "$id"; return 0; }
        kill -0 "$game_pid" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}

# The window's screenshot in $work/$2.png.
grab() {
    "$xprobe" grab "$1" "$work/$2.png" || fail "cannot grab the window"
}

# Whether a rectangle of the client area (x y w h) shows exactly the board picture there.
board_shows() {
    "$xprobe" same "$work/$1.png" "$2" $(($3 + menu)) "$data/mirvel.jpg" "$2" "$3" "$4" "$5" >/dev/null
}

# Waits up to the given seconds for the program to end; sets status to its exit status, or
# to "running". (Not in a subshell: only this shell can reap its child, which until then
# lingers as a zombie.)
await_exit() {
    status=running
    for _ in $(seq $(($1 * 20))); do
        if [ "$(cut -d" " -f3 "/proc/$game_pid/stat" 2>/dev/null)" != Z ] && kill -0 "$game_pid" 2>/dev/null; then
            sleep 0.05
            continue
        fi
        status=0
        wait "$game_pid" || status=$?
        game_pid=""
        return 0
    done
}

# The main window, shown and painted: the middle of the board, between the rows of pits.
main_window() {
    window=$(window_named Mirvel) || fail "no window; error output: $(cat "$work/stderr")"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$WIDTH" -eq 913 ] || fail "the window is $WIDTH wide"
    menu=$((HEIGHT - 313))
    [ "$menu" -gt 0 ] || fail "no menu bar above the 313 pixels of the board"
    for _ in $(seq 100); do
        grab "$window" shown
        board_shows shown 400 140 110 36 && return 0
        sleep 0.05
    done
    fail "the window does not show the board"
}

# Pit 0's paint box lies at 123, 178 and is 74 x 100; pit 1's at 226, 178.
click_pit_0() {
    xdotool mousemove --window "$window" 160 $((228 + menu)) click 1
}

case $case_name in
shows-the-board)
    start "$folder"
    main_window
    board_shows shown 460 0 300 30 || fail "the top edge is not the board picture"
    board_shows shown 17 48 80 220 || fail "the empty store 1 is not its piece of the board"
    board_shows shown 123 178 74 100 && fail "pit 0 shows no balls"
    board_shows shown 720 38 74 100 && fail "pit 6 shows no balls"
    "$xprobe" close "$window"
    await_exit 5
    [ "$status" = 0 ] || fail "closing did not end the program cleanly: exit status $status"
    ;;
click-moves-balls)
    start "$folder"
    main_window
    click_pit_0
    # The move sows one ball each 0.8 s: soon pit 0 is empty and pit 1 has gained a ball.
    for _ in $(seq 60); do
        grab "$window" moving
        board_shows moving 123 178 74 100 && break
        sleep 0.05
    done
    board_shows moving 123 178 74 100 || fail "pit 0 still shows balls after the click"
    "$xprobe" close "$window"
    await_exit 5
    [ "$status" = 0 ] || fail "closing did not end the program cleanly: exit status $status"
    ;;
close-mid-move)
    start "$folder"
    main_window
    click_pit_0
    sleep 0.5  # the six balls take 4.8 s
    "$xprobe" close "$window"
    await_exit 2
    [ "$status" = 0 ] || fail "closing in the middle of a move: exit status $status"
    ;;
missing-picture)
    mkdir "$work/elsewhere"
    cp "$data/blue.jpg" "$data/yellow.jpg" "$data/red.jpg" "$data/green.jpg" "$work/elsewhere/"
    start "$work/elsewhere"
    box=$(window_named Mirvel) || fail "no error box; error output: $(cat "$work/stderr")"
    grep -q "mirvel.jpg" "$work/stderr" || fail "the error output does not name mirvel.jpg: $(cat "$work/stderr")"
    "$xprobe" close "$box"
    await_exit 5
    [ "$status" != running ] || fail "the program goes on after its error box was closed"
    [ "$status" != 0 ] || fail "a missing picture ended with exit status 0"
    ;;
*)
    fail "no such case: $case_name"
    ;;
esac
echo "PASS: $case_name"
