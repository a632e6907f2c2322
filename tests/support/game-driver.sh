# Driving the game in an X server, for the end-to-end tests and the tools. Sourced by a script
# that has set either
#   program  the built program (its folder holds the pictures and sounds)
#   xprobe   the helper of tests/support/xprobe
#   data     the folder with the original pictures
# and runs under tests/support/with-xvfb.sh, or, being a tool of tools/,
#   build    the build folder, where the program and xprobe are taken from (data is the
#            source's data/); a tool started outside such an X server is started again in one
#            of its own, with the same arguments.
# Provides work (a folder of its own for screenshots and the program's error output, removed at
# the end), game_pid, window, menu (the height above the board: the menu bar, and the bar above
# the board while one shows, by which the window grows) and menu_y (a height on the menu bar). On
# exit the program is ended; a script with more to end sets its own trap on EXIT and calls
# end_driver last.
#
# With QT_SCALE_FACTOR set to a whole number the program draws that many device pixels per
# window pixel; positions given here stay in the designed window's pixels and are scaled.

scale=${QT_SCALE_FACTOR:-1}
case $scale in
1 | 2 | 3) ;;
*) echo "game-driver.sh: QT_SCALE_FACTOR must be 1, 2 or 3, not $scale" >&2; exit 2 ;;
esac

if [ -n "${build:-}" ]; then
    tools=$(cd "$(dirname "$0")" && pwd)
    program=$build/shell/mirvel
    xprobe=$build/tests/support/xprobe/xprobe
    data=$tools/../data
    if [ "${MIRVEL_XVFB:-}" != 1 ]; then
        # A screen large enough for the window at twice its size.
        [ "$scale" = 1 ] || export MIRVEL_XVFB_SCREEN=${MIRVEL_XVFB_SCREEN:-2400x900}
        exec sh "$tools/../tests/support/with-xvfb.sh" sh "$0" "$@"
    fi
fi
if [ "${MIRVEL_XVFB:-}" != 1 ]; then
    echo "run this through tests/support/with-xvfb.sh" >&2
    exit 2
fi

game_pid=""
work=$(mktemp -d)
end_driver() {
    stop_game
    rm -rf "$work"
}
trap end_driver EXIT
trap 'exit 143' INT TERM

# The board picture that the screen shows 1:1 at this scale.
board_picture=$data/mirvel.jpg
[ "$scale" = 1 ] || board_picture=$data/mirvel@${scale}x.jpg

# Says what failed, with the end of the program's error output, and ends the test.
fail() {
    echo "FAIL: $*" >&2
    if [ -s "$work/stderr" ]; then
        echo "the program's error output, its end:" >&2
        tail -n 40 "$work/stderr" >&2
    fi
    exit 1
}

# Writes the settings file the program will find (lines of "Name=value" under [ProgramOptions]).
write_settings() {
    mkdir -p "$XDG_CONFIG_HOME/Quildar"
    printf '[ProgramOptions]\n%s\n' "$*" | tr ' ' '\n' >"$XDG_CONFIG_HOME/Quildar/Mirvel.conf"
}

# Starts the program in the given folder, with the arguments that follow, its error output
# kept in $work/stderr. When run_as is set, it is the command that starts the program as
# another user.
run_as=""
start_game() {
    (cd "$1" && shift && exec $run_as "$program" "$@") 2>"$work/stderr" &
    game_pid=$!
}

stop_game() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    game_pid=""
}

# Waits for a window of the program with the given title; prints its id.
window_named() {
    for _ in $(seq 200); do
        id=$(xdotool search --all --onlyvisible --pid "$game_pid" --name "^$1\$" 2>/dev/null | head -n 1) || true
        [ -n "$id" ] && { echo "$id"; return 0; }
        kill -0 "$game_pid" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}

# Waits up to 3 s for the main window's title to be the given one; whether it came.
title_is() {
    for _ in $(seq 60); do
        [ "$(xdotool getwindowname "$window" 2>/dev/null)" = "$1" ] && return 0
        sleep 0.05
    done
    return 1
}

# Waits for the window to be gone (closed or hidden); whether it went.
window_gone() {
    for _ in $(seq 100); do
        xdotool search --all --onlyvisible --pid "$game_pid" 2>/dev/null | grep -qx "$1" || return 0
        sleep 0.05
    done
    return 1
}

# Sets menu (and WIDTH, HEIGHT) from the main window's size as the program starts: the board
# at its designed size right below the menu bar.
measure_window() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    menu=$((HEIGHT - 313 * scale))
}

# The window's screenshot in $work/NAME.png; kept in the folder MIRVEL_SHOTS too when that is
# set, to be looked at. Of the main window, menu is then the height above the board in the
# shot, where the board's top edge shows as it is: below the menu bar, and the bar above the
# board while it shows (the window grows by it). A board scaled with its window keeps menu.
grab() {
    "$xprobe" grab "$1" "$work/$2.png" || fail "cannot grab the window"
    if [ "$1" = "${window:-}" ]; then
        top=$("$xprobe" top "$work/$2.png" "$board_picture") && menu=$top
    fi
    [ -z "${MIRVEL_SHOTS:-}" ] || cp "$work/$2.png" "$MIRVEL_SHOTS/${case_name:-$(basename "$0" .sh)}-$2.png"
}

# A point on the menu bar's entries, whatever shows below it: its height from the top.
menu_y=$((6 * scale))

# Whether the bar above the board shows in the screenshot NAME (its ground, the tooltips' light
# yellow, just inside its left edge); the rows of that ground in bar_top and bar_bottom.
bar_ground=ffffdc
bar_in() {
    ground=$("$xprobe" column "$work/$1.png" $((5 * scale)) "$bar_ground" | head -n 1)
    [ -n "$ground" ] || return 1
    bar_top=${ground% *}
    bar_bottom=${ground#* }
    [ "$bar_bottom" -lt "$menu" ]
}

# Clicks the middle of the bar's last button (the widest stretch of the bar's middle row that
# is not its ground, for a button has a ground of its own), then moves the pointer off the
# window.
click_bar_button() {
    grab "$window" bar
    bar_in bar || fail "no bar above the board"
    row=$(((bar_top + bar_bottom) / 2))
    button=$("$xprobe" runs "$work/bar.png" "$row" "$bar_ground" | awk -v wide=$((40 * scale)) '$2 - $1 >= wide { last = $0 } END { print last }')
    [ -n "$button" ] || fail "no button in the bar"
    xdotool mousemove --window "$window" $(((${button% *} + ${button#* }) / 2)) "$row" click 1 mousemove --window "$window" $((WIDTH + 10)) 0
}

# Waits up to the given seconds for the bar above the board to show (with "no" as the second
# argument, to be gone); whether it came.
until_bar() {
    for _ in $(seq $(($1 * 20))); do
        grab "$window" bar
        if bar_in bar; then
            [ "${2:-}" != no ] && return 0
        else
            [ "${2:-}" = no ] && return 0
        fi
        sleep 0.05
    done
    return 1
}

# Whether a rectangle x y w h of the client area shows exactly the board picture there.
board_shows() {
    "$xprobe" same "$work/$1.png" $(($2 * scale)) $(($3 * scale + menu)) "$board_picture" \
        $(($2 * scale)) $(($3 * scale)) $(($4 * scale)) $(($5 * scale)) >/dev/null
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

# Waits up to the given seconds for the program to end with exit status 0; fails otherwise,
# saying what should have ended it (the second argument) and the status.
ends_cleanly() {
    await_exit "$1"
    [ "$status" = 0 ] || fail "$2: exit status $status"
}

# Closes the main window as its close button does; the program must end as ends_cleanly says.
close_window() {
    "$xprobe" close "$window"
    ends_cleanly "$1" "$2"
}

# Grabs the window as NAME until the rectangle x y w h of the client area shows exactly the
# board picture there, for at most the given seconds: until_board_shows SECONDS NAME X Y W H.
# Whether it came.
until_board_shows() {
    for _ in $(seq $(($1 * 20))); do
        grab "$window" "$2"
        board_shows "$2" "$3" "$4" "$5" "$6" && return 0
        sleep 0.05
    done
    return 1
}

# Waits for the main window, shown and painted (the middle of the board, between the rows of
# pits, is the board picture); sets window and menu (in the screen's pixels). Its
# title begins with the program's name, and goes on with whose turn it is or the result
# ("Mirvel – Játékos 1 lép"); a message box of the program is called "Mirvel" alone, and no box
# is open here. Where an earlier run has kept a game, the program reads it once the board is on
# the screen, and offers it in a bar above the board when it was left unfinished: the bar is
# waited for a second, so that it does not come in the middle of what the case does next
# (unless await_offer is "no": a tool that times what follows the first paint).
await_offer=yes
main_window() {
    window=$(window_named 'Mirvel( .*)?') || fail "no window; error output: $(cat "$work/stderr")"
    measure_window
    [ "$WIDTH" -eq $((913 * scale)) ] || fail "the window is $WIDTH wide"
    [ "$menu" -gt 0 ] || fail "no menu bar above the $((313 * scale)) pixels of the board"
    until_board_shows 5 shown 400 140 110 36 || fail "the window does not show the board"
    if [ "$await_offer" = yes ] && [ -n "$(find "${XDG_DATA_HOME:-$HOME/.local/share}/Quildar/Mirvel" -name 'kept-*.mirvel' 2>/dev/null)" ]; then
        until_bar 1 || true
        until_board_shows 5 shown 400 140 110 36 || fail "the window does not show the board"
    fi
}

# The left and top of each pit's paint box (74 x 100) in the client area, pits 0 .. 11.
pit_lefts="123 226 330 510 615 720 720 615 510 330 226 122"
pit_tops="178 178 178 178 178 178 38 38 38 38 38 38"

# Sets left and top to those of the pit's paint box.
pit_box() {
    left=$(echo $pit_lefts | cut -d" " -f$(($1 + 1)))
    top=$(echo $pit_tops | cut -d" " -f$(($1 + 1)))
}

# Sets pit_x and pit_y to the middle of the pit, in the window's pixels on the screen.
pit_middle() {
    grab "$window" pointed
    pit_box "$1"
    pit_x=$(((left + 37) * scale))
    pit_y=$(((top + 50) * scale + menu))
}

# Clicks the middle of a pit, then moves the pointer off the window, so that no tooltip
# covers the board in a screenshot.
click_pit() {
    pit_middle "$1"
    xdotool mousemove --window "$window" "$pit_x" "$pit_y" click 1 mousemove --window "$window" $((WIDTH + 10)) 0
}
