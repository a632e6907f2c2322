#!/bin/sh
# End-to-end tests of the real program in an X server of its own (Xvfb, no window manager).
#
#   tools/with-xvfb.sh sh e2e.sh CASE PROGRAM XPROBE DATA A11YPROBE
#
# CASE is one of:
#   shows-the-board    started from its folder, the window shows the board and the balls
#   click-moves-balls  a click on a pit empties it and sows its balls
#   close-mid-move     closing the window in the middle of a move ends the program at once,
#                      with exit status 0
#   options-persist    a name typed into "Beállítások" and confirmed with Enter is in the
#                      settings file and on the label at the next start
#   debug-window       with "Ball=1;" as the debug flags the debug window opens with the main
#                      window, shows the messages of a move, and closing the main window ends
#                      the program
#   missing-picture    with the board picture in none of the folders where it is looked for,
#                      the program names the file and every folder tried, and ends with a
#                      non-zero status
#   escape-skips       Esc in the middle of a move against the computer plays the rest of it
#                      and the computer's answer at once: the board stands still afterwards;
#                      Esc and a close request at once end the program cleanly
#   keys-play          the key 1 plays the first pit; a key in the middle of the move is
#                      dropped; Ctrl+Q in the middle of a move ends the program cleanly
#   keys-reach-menus   F1 shows the rules; F10 and a tap of Alt reach the menu bar (Right,
#                      Enter: "Beállítások"); Alt+S, S: the rules again; Ctrl+Q quits
#   screen-reader      on the accessibility bus of a session of its own, with a screen reader
#                      said to run: every pit and store is there with its name and count; the
#                      reader is told where the mark goes and of every count that changes
# PROGRAM is the built program (its folder holds the pictures and sounds), XPROBE the helper
# of tools/xprobe, DATA the folder with the original pictures to compare with, A11YPROBE the
# helper of tools/a11yprobe.
set -eu

case_name=$1
program=$(realpath "$2")
xprobe=$(realpath "$3")
data=$(realpath "$4")
a11yprobe=$(realpath "$5")
folder=$(dirname "$program")

. "$(dirname "$0")/../../tools/game-driver.sh"
work=$(mktemp -d)
helpers=""  # the process ids of the buses and listeners a case starts
stop_helpers() {
    for pid in $helpers; do
        kill "$pid" 2>/dev/null || true
    done
}
trap 'stop_game; stop_helpers; rm -rf "$work"' EXIT
tab=$(printf '\t')

# Waits up to 5 s for the line among what the screen reader has heard.
heard() {
    for _ in $(seq 100); do
        grep -qxF "$1" "$work/heard" && return 0
        sleep 0.05
    done
    return 1
}

write_settings ComputerPlayerIndex=-1  # two human players

case $case_name in
shows-the-board)
    start_game "$folder"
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
    start_game "$folder"
    main_window
    click_pit 0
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
    start_game "$folder"
    main_window
    click_pit 0
    sleep 0.5  # the six balls take 4.8 s
    "$xprobe" close "$window"
    await_exit 2
    [ "$status" = 0 ] || fail "closing in the middle of a move: exit status $status"
    ;;
options-persist)
    start_game "$folder"
    main_window
    cp "$work/shown.png" "$work/before.png"
    # "Beállítások" is the second command of the menu bar, right of "Új játék".
    xdotool mousemove --window "$window" 95 $((menu / 2)) click 1
    dialog=$(window_named "Beállítások") || fail "no options dialog"
    xdotool windowfocus --sync "$dialog" key ctrl+a type "Anna"
    xdotool key Return
    for _ in $(seq 100); do
        grep -q '^Name0=Anna$' "$XDG_CONFIG_HOME/Quildar/Mirvel.conf" && break
        sleep 0.05
    done
    grep -q '^Name0=Anna$' "$XDG_CONFIG_HOME/Quildar/Mirvel.conf" ||
        fail "the name is not in the settings: $(cat "$XDG_CONFIG_HOME/Quildar/Mirvel.conf")"
    "$xprobe" close "$window"
    await_exit 5
    [ "$status" = 0 ] || fail "closing: exit status $status"

    start_game "$folder"
    main_window
    # Player 0's label, bottom right, no longer shows the default name.
    "$xprobe" same "$work/shown.png" 790 $((289 + menu)) "$work/before.png" 790 $((289 + menu)) 119 18 >/dev/null &&
        fail "the label shows the old name at the next start"
    "$xprobe" close "$window"
    await_exit 5
    grep -q '^Name0=Anna$' "$XDG_CONFIG_HOME/Quildar/Mirvel.conf" || fail "the second start lost the name"
    ;;
debug-window)
    printf '[General]\nDebugFlags=Ball=1;\n[ProgramOptions]\nComputerPlayerIndex=-1\n' >"$XDG_CONFIG_HOME/Quildar/Mirvel.conf"
    start_game "$folder"
    debug=$(window_named DebugForm) || fail "no debug window; error output: $(cat "$work/stderr")"
    # Without a window manager both windows open at the top left: put the debug window below.
    xdotool windowmove --sync "$debug" 0 345
    main_window
    grab "$debug" quiet
    click_pit 0
    shown=""
    for _ in $(seq 60); do
        grab "$debug" logging
        "$xprobe" same "$work/logging.png" 0 0 "$work/quiet.png" 0 0 600 200 >/dev/null || { shown=yes; break; }
        sleep 0.05
    done
    [ -n "$shown" ] || fail "the debug window shows no messages during the move"
    "$xprobe" close "$window"
    await_exit 5
    [ "$status" = 0 ] || fail "closing the main window: exit status $status"
    ;;
missing-picture)
    # A copy of the program in a tree laid out as installed, its data folder without the
    # board picture, started from an empty folder.
    tree=$(realpath "$work")/prefix
    shared=$tree/bin/${MIRVEL_DATA_FROM_PROGRAM:-../share/mirvel}
    mkdir -p "$work/elsewhere" "$tree/bin" "$shared"
    shared=$(realpath "$shared")
    cp "$program" "$tree/bin/"
    cp "$data/blue.jpg" "$data/yellow.jpg" "$data/red.jpg" "$data/green.jpg" "$data/pop.wav" "$data/cling.wav" "$shared/"
    program=$tree/bin/mirvel
    start_game "$work/elsewhere"
    box=$(window_named Mirvel) || fail "no error box; error output: $(cat "$work/stderr")"
    for tried in "$(realpath "$work/elsewhere")" "$tree/bin" "$shared"; do
        grep -qF "$tried/mirvel.jpg" "$work/stderr" || fail "the error output does not name $tried/mirvel.jpg: $(cat "$work/stderr")"
    done
    "$xprobe" close "$box"
    await_exit 5
    [ "$status" != running ] || fail "the program goes on after its error box was closed"
    [ "$status" != 0 ] || fail "a missing picture ended with exit status 0"
    ;;
escape-skips)
    write_settings ComputerPlayerIndex=1
    start_game "$folder"
    main_window
    click_pit 2
    sleep 0.3  # the six balls take 4.8 s, then the computer answers
    xdotool windowfocus --sync "$window" key Escape
    sleep 0.2
    grab "$window" skipped
    sleep 1  # without Esc, another ball would have fallen by now
    grab "$window" later
    "$xprobe" same "$work/later.png" 0 "$menu" "$work/skipped.png" 0 "$menu" 913 313 >/dev/null ||
        fail "the board still changes after Esc"
    click_pit 0
    sleep 0.3
    xdotool windowfocus --sync "$window" key Escape
    "$xprobe" close "$window"
    await_exit 2
    [ "$status" = 0 ] || fail "Esc and closing at once: exit status $status"
    ;;
keys-play)
    start_game "$folder"
    main_window
    xdotool windowfocus --sync "$window" key 1
    for _ in $(seq 60); do
        grab "$window" moving
        board_shows moving 123 178 74 100 && break
        sleep 0.05
    done
    board_shows moving 123 178 74 100 || fail "pit 0 still shows balls after the key 1"
    # In the middle of the move 3 is dropped: once Esc has ended the move, pit 2 still holds
    # its balls (and the one it gained).
    xdotool key 3
    sleep 0.2
    xdotool key Escape
    sleep 0.3
    grab "$window" after
    board_shows after 330 178 74 100 && fail "the key 3 pressed during the move was played"
    # The move ended in player 0's store: he plays again, and 3 plays pit 2.
    xdotool key 3
    sleep 0.5
    grab "$window" third
    board_shows third 330 178 74 100 || fail "the key 3 did not play pit 2 after the move"
    xdotool key ctrl+q
    await_exit 2
    [ "$status" = 0 ] || fail "Ctrl+Q in the middle of a move: exit status $status"
    ;;
keys-reach-menus)
    start_game "$folder"
    main_window
    xdotool windowfocus --sync "$window" key F1
    rules=$(window_named "Szabályok") || fail "F1 shows no rules"
    "$xprobe" close "$rules"
    window_gone "$rules" || fail "the rules window does not close"
    for keys in "F10 Right Return" "alt Right Return"; do
        xdotool windowfocus --sync "$window" key $keys
        dialog=$(window_named "Beállítások") || fail "$keys: no options dialog"
        xdotool windowfocus --sync "$dialog" key Escape
        window_gone "$dialog" || fail "Esc does not close the options dialog"
    done
    xdotool windowfocus --sync "$window" key alt+s s
    rules=$(window_named "Szabályok") || fail "Alt+S, S shows no rules"
    xdotool windowfocus --sync "$window" key ctrl+q
    await_exit 5
    [ "$status" = 0 ] || fail "Ctrl+Q: exit status $status"
    ;;
screen-reader)
    # The buses of a desktop session, of its own: the session bus and the accessibility bus
    # that the launcher opens on it. Then a screen reader is said to run, as one says when it
    # starts, before the game starts.
    dbus-daemon --session --nofork --print-address=3 3>"$work/bus" 2>"$work/bus.log" &
    helpers="$helpers $!"
    for _ in $(seq 100); do
        [ -s "$work/bus" ] && break
        sleep 0.05
    done
    [ -s "$work/bus" ] || fail "no session bus: $(cat "$work/bus.log")"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
    export DBUS_SESSION_BUS_ADDRESS
    /usr/libexec/at-spi-bus-launcher --launch-immediately 2>"$work/launcher.log" &
    helpers="$helpers $!"
    "$a11yprobe" enable || fail "no accessibility bus: $(cat "$work/launcher.log")"
    start_game "$folder"
    main_window
    "$a11yprobe" tree >"$work/tree" || fail "cannot read the accessible objects"
    for line in "push button${tab}Játékos 1, 1. gödör, 6 golyó${tab}enabled" \
                "push button${tab}Játékos 2, 6. gödör, 6 golyó${tab}" \
                "label${tab}Játékos 1 tára, 0 golyó${tab}enabled" "label${tab}Játékos 2 tára, 0 golyó${tab}enabled"; do
        grep -qxF "$line" "$work/tree" || fail "no \"$line\" among the accessible objects: $(cat "$work/tree")"
    done
    "$a11yprobe" listen 30 >"$work/heard" 2>&1 &
    helpers="$helpers $!"
    heard listening || fail "the listener does not listen: $(cat "$work/heard")"
    xdotool windowfocus --sync "$window" key Right
    heard "focus${tab}Játékos 1, 2. gödör, 6 golyó" || fail "the mark's move was not told: $(cat "$work/heard")"
    # Pit 1 sows into pits 2 .. 7; the turn passes to player 2, and the mark with it.
    xdotool key Return
    sleep 0.3
    xdotool key Escape
    for line in "name${tab}Játékos 1, 2. gödör, 0 golyó" "name${tab}Játékos 1, 6. gödör, 7 golyó" \
                "name${tab}Játékos 2, 2. gödör, 7 golyó" "focus${tab}Játékos 2, 1. gödör, 7 golyó"; do
        heard "$line" || fail "the reader did not hear \"$line\": $(cat "$work/heard")"
    done
    xdotool key ctrl+q
    await_exit 5
    [ "$status" = 0 ] || fail "Ctrl+Q: exit status $status"
    ;;
*)
    fail "no such case: $case_name"
    ;;
esac
echo "PASS: $case_name"
