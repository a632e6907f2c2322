#!/bin/sh
# Random input to the real program in an X server of its own, for a bounded time:
#
#   tests/support/with-xvfb.sh sh random-input.sh PROGRAM XPROBE DATA SECONDS
#
# Clicks anywhere on the board and on the pits, keys (Esc among them), both menu commands, the
# options dialog filled with odd text and closed every way (Ok, Elvet, Enter, Esc, its close
# button), the result box closed, and the main window closed and the program started again,
# each time with other settings. Every close of the main window must end the program with
# exit status 0 within 2 s, and nothing may appear on its standard error from the sanitizers
# or from an error of its own. The actions follow from a seed, printed first: set
# MIRVEL_RANDOM_SEED to it to replay them (their timing against the game's own may differ).
set -eu

program=$(realpath "$1")
xprobe=$(realpath "$2")
data=$(realpath "$3")
seconds=$4
folder=$(dirname "$program")
seed=${MIRVEL_RANDOM_SEED:-$(date +%s)}
echo "random-input: seed $seed, $seconds s (replay: MIRVEL_RANDOM_SEED=$seed)"

. "$(dirname "$0")/../support/game-driver.sh"
# On a failure the last actions are shown with it.
trap 'rc=$?; [ "$rc" = 0 ] || { echo "the last actions:"; tail -n 15 "$work/actions"; } >&2; end_driver' EXIT
: >"$work/actions"
act() {
    echo "$actions: $*" >>"$work/actions"
}

# The numbers the actions are drawn from, one a line.
awk -v seed="$seed" 'BEGIN { srand(seed); for (i = 0; i < 200000; i++) print int(rand() * 1000000) }' >"$work/numbers"
exec 3<"$work/numbers"
# Sets n to a number 0 .. $1 - 1.
draw() {
    read -r number <&3 || fail "out of random numbers"
    n=$((number % $1))
}

# The id of a visible window of the program with that title, at once; empty when there is none.
visible() {
    xdotool search --all --onlyvisible --pid "$game_pid" --name "^$1\$" 2>/dev/null | grep -v "^$window\$" | head -n 1 || true
}

# What the sanitizers or the program say when something went wrong.
check_errors() {
    if grep -E "ERROR: (Address|Leak)Sanitizer|runtime error:|^mirvel:" "$work/stderr" >/dev/null; then
        fail "after $actions actions: $(cat "$work/stderr")"
    fi
}

odd_texts='Árvíztűrő tükörfúrógép|a;b=c;Ball=1|[ProgramOptions]|"idézet" \ és \\ jelek|%1 %s %n %%|<b>vastag</b>|    |,,,|Name1=x|😀 ☃ ∑ ő|xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx|-1|=|;'
odd_count=$(printf '%s\n' "$odd_texts" | tr '|' '\n' | wc -l)
keys="Escape Return space Tab Up Down Left Right BackSpace Delete a 1"

# Starts the program with settings drawn at random: the defaults, two humans, the computer
# opening the game, or the debug window as well.
start() {
    mkdir -p "$XDG_CONFIG_HOME/Quildar"
    draw 4
    case $n in
    0) rm -f "$XDG_CONFIG_HOME/Quildar/Mirvel.conf" ;;
    1) write_settings ComputerPlayerIndex=-1 ;;
    2) write_settings ComputerPlayerIndex=0 ComputerPlayerDegree=4 ;;
    3) printf '[General]\nDebugFlags="Ball=1;x=0;"\n' >"$XDG_CONFIG_HOME/Quildar/Mirvel.conf" ;;
    esac
    act "start with settings $n (the defaults, two humans, the computer opening, the debug window)"
    start_game "$folder"
    if [ "$n" = 3 ]; then
        debug=$(window_named DebugForm) || fail "no debug window; error output: $(cat "$work/stderr")"
        xdotool windowmove --sync "$debug" 0 345
    fi
    main_window
}

# Closes the main window: the program must end with status 0 within 2 s. A box that has just
# opened (the result of a game, or the options after a click that missed) holds the close
# request back until it is closed itself.
close_main() {
    "$xprobe" close "$window"
    await_exit 2
    for title in Eredmény Beállítások; do
        [ "$status" = running ] && box=$(visible "$title") && [ -n "$box" ] || continue
        "$xprobe" close "$box"
        "$xprobe" close "$window"
        await_exit 2
    done
    [ "$status" = 0 ] || fail "closing after $actions actions: exit status $status; error output: $(cat "$work/stderr")"
    check_errors
}

# The dialog opens unless a move runs; shown, it is filled and closed.
options_dialog() {
    draw 2
    if [ "$n" = 0 ]; then
        act "key Escape, then Beállítások"
        xdotool windowfocus --sync "$window" key Escape 2>/dev/null || true
    else
        act "Beállítások"
    fi
    xdotool mousemove --window "$window" 95 $menu_y click 1
    dialog=""
    for _ in $(seq 20); do
        dialog=$(visible "Beállítások")
        [ -n "$dialog" ] && break
        sleep 0.05
    done
    [ -n "$dialog" ] || return 0
    xdotool windowfocus --sync "$dialog" 2>/dev/null || return 0
    for field in 21 53; do
        draw 3
        [ "$n" = 0 ] && continue
        draw "$odd_count"
        text=$(printf '%s\n' "$odd_texts" | cut -d'|' -f$((n + 1)))
        act "  type into the name at $field: $text"
        xdotool mousemove --window "$dialog" 170 $((field + 10)) click 1 key ctrl+a BackSpace
        xdotool type --delay 2 -- "$text"
    done
    for box in 31 64; do
        draw 2
        [ "$n" = 0 ] && xdotool mousemove --window "$dialog" 265 "$box" click 1
    done
    for bar in 100 151; do
        draw 5
        xdotool mousemove --window "$dialog" $((248 + 28 * n)) "$bar" click 1
    done
    draw 5
    act "  closed by way $n (Ok, Elvet, Enter, Esc, its close button)"
    # The buttons keep their place from the dialog's right edge (82 px to their left edge,
    # 75 px wide) however wide its texts make it.
    width=$(xdotool getwindowgeometry --shell "$dialog" 2>/dev/null | sed -n 's/^WIDTH=//p')
    buttons=$((${width:-458} - 82 + 37))
    case $n in
    0) xdotool mousemove --window "$dialog" "$buttons" 31 click 1 ;;  # Ok
    1) xdotool mousemove --window "$dialog" "$buttons" 68 click 1 ;;  # Elvet
    2) xdotool key Return ;;
    3) xdotool key Escape ;;
    4) "$xprobe" close "$dialog" ;;
    esac
}

actions=0
start
end=$(($(date +%s) + seconds))
while [ "$(date +%s)" -lt "$end" ]; do
    actions=$((actions + 1))
    kill -0 "$game_pid" 2>/dev/null || fail "the program ended by itself after $actions actions: $(cat "$work/stderr")"
    # A box left open (the result, or the options dialog after a click that missed) is closed
    # first, by its button or its close button.
    for title in Eredmény Beállítások; do
        box=$(visible "$title")
        [ -z "$box" ] && continue
        draw 2
        act "close the box $title by way $n (Esc, its close button)"
        if [ "$n" = 0 ]; then
            xdotool windowfocus --sync "$box" key Escape 2>/dev/null || true
        else
            "$xprobe" close "$box"
        fi
        sleep 0.1
    done
    draw 100
    if [ "$n" -lt 35 ]; then
        draw 913
        x=$n
        draw 313
        act "click at $x, $n"
        xdotool mousemove --window "$window" "$x" $((n + menu)) click 1
    elif [ "$n" -lt 55 ]; then
        draw 12
        act "click pit $n"
        click_pit "$n"
    elif [ "$n" -lt 75 ]; then
        draw 12
        key=$(echo $keys | cut -d' ' -f$((n + 1)))
        act "key $key"
        xdotool windowfocus --sync "$window" key "$key" 2>/dev/null || true
    elif [ "$n" -lt 83 ]; then
        act "Új játék"
        xdotool mousemove --window "$window" 30 $menu_y click 1
    elif [ "$n" -lt 93 ]; then
        options_dialog
    else
        act "close and start again"
        close_main
        start
    fi
    draw 300
    sleep "0.$(printf %03d "$n")"
    check_errors
done
close_main
echo "random-input: $actions actions, seed $seed: no error"
sed 's/^[0-9]*: *//; s/ [0-9].*//; s/: .*//; s/^key .*/key/' "$work/actions" | sort | uniq -c | sed 's/^/random-input: /'
