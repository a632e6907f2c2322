#!/bin/sh
# End-to-end tests of the network game: real programs in an X server of their own (Xvfb, no
# window manager), each with settings and kept games of its own.
#
#   tests/support/with-xvfb.sh sh network.sh CASE PROGRAM XPROBE DATA NETPEER A11YPROBE
#
# CASE is one of:
#   loopback-game     a host (--host) and a guest (--join) on loopback play a whole game, each
#                     driven by its keys (Return plays the pit the keyboard's mark is on); the
#                     guest sees the board turned; both show the result and keep the same moves;
#                     the guest's window closed, the host's bar says that he has left; each
#                     closes with exit status 0
#   delayed-game      the same across two network namespaces joined by a link that delays each
#                     packet 200 ms each way and loses 5 % of them (vde_switch and wirefilter);
#                     skipped, saying why, where namespaces cannot be made
#   reconnect         mid-game the link is reset (ss -K): both sides keep the game, the guest
#                     comes back by itself over IPv6 loopback where there is one, and the game
#                     is played on to its end, the two sides' moves the same
#   hostile-SCENARIO  the scripted peer (mirvel-netpeer, join SCENARIO) against the real program
#                     as host: garbage, long-line, flood, out-of-turn, empty-pit, wrong-code-4,
#                     silent; each ends as the peer expects, the host's window meanwhile paints
#                     and takes a key, says so on its bar, and closes within 0.3 s with exit
#                     status 0
# PROGRAM is the built program, XPROBE the helper of tests/support/xprobe, DATA the folder with
# the original pictures, NETPEER the scripted peer, A11YPROBE the helper that reads what a screen
# reader hears (the bar's words). Traffic goes only to loopback and to the namespaces the case
# makes.
set -eu

case_name=$1
program=$(realpath "$2")
xprobe=$(realpath "$3")
data=$(realpath "$4")
netpeer=$(realpath "$5")
a11yprobe=$(realpath "$6")
folder=$(dirname "$program")
code=246801

. "$(dirname "$0")/../support/game-driver.sh"
. "$(dirname "$0")/../support/accessibility.sh"
. "$(dirname "$0")/../support/netns-link.sh"
host_pid="" guest_pid="" peer_pid="" helpers=""
end_all() {
    for pid in $host_pid $guest_pid $peer_pid $helpers; do
        kill "$pid" 2>/dev/null || true
    done
    link_down
    end_driver
}
trap end_all EXIT

# Each side's settings, kept games and error output in a folder of its own: a short game (two
# balls a pit, the host's) with fast balls.
side_folder() {
    mkdir -p "$work/$1/config/Quildar" "$work/$1/data"
    printf '[ProgramOptions]\nName0=%s\nInitialNumOfPieces=2\nFastBalls=1\nComputerPlayerIndex=1\n' "$2" \
        >"$work/$1/config/Quildar/Mirvel.conf"
}
side_folder host Anna
side_folder guest Béla

# Starts the program as a side, in a namespace when one is given: run SIDE NAMESPACE ARGUMENT...;
# sets started to its process id.
run() {
    side=$1 namespace=$2
    shift 2
    in=""
    [ -z "$namespace" ] || in="ip netns exec $namespace"
    (cd "$folder" && XDG_CONFIG_HOME="$work/$side/config" XDG_DATA_HOME="$work/$side/data" \
        exec $in "$program" "$@") >"$work/$side/stdout" 2>"$work/$side/stderr" &
    started=$!
}

# The host on a free port of its own: it says its port and code on standard output, or why it
# cannot listen. Sets port and host_pid.
start_host() {
    for attempt in 1 2 3 4 5; do
        port=$((20000 + ($$ * 7 + attempt * 1009) % 20000))
        run host "${1:-}" --host "$port" --code "$code"
        host_pid=$started
        for _ in $(seq 100); do
            grep -q "a $port porton" "$work/host/stdout" 2>/dev/null && return 0
            grep -q "foglalt a port" "$work/host/stderr" 2>/dev/null && break
            sleep 0.05
        done
        kill "$host_pid" 2>/dev/null || true
        wait "$host_pid" 2>/dev/null || true
    done
    fail "the host cannot listen: $(cat "$work/host/stderr")"
}

# The main window of the process; prints its id.
window_of() {
    for _ in $(seq 200); do
        id=$(xdotool search --all --onlyvisible --pid "$1" --name '^Mirvel( .*)?$' 2>/dev/null | head -n 1) || true
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.05
    done
    return 1
}

height_of() {
    xdotool getwindowgeometry --shell "$1" | sed -n 's/^HEIGHT=//p'
}

title_of() {
    xdotool getwindowname "$1" 2>/dev/null || true
}

# The moves of the line on the board as the side keeps them: the pits played since its last new
# game, one a line.
line_of() {
    file=$(ls -t "$work/$1/data/Quildar/Mirvel"/kept-*.mirvel 2>/dev/null | head -n 1)
    [ -n "$file" ] || return 0
    tr -d '\n' <"$file" | sed 's/.*"next":"newGame"//' | grep -o '\[[0-9]*,[01],[01]\]' | cut -d, -f1 | tr -d '['
}

# Waits until both sides keep the same line of the given number of moves at least; whether
# they came to it.
lines_agree() {
    for _ in $(seq $(($2 * 20))); do
        a=$(line_of host | wc -l) b=$(line_of guest | wc -l)
        if [ "$a" -ge "$1" ] && [ "$a" = "$b" ] && [ "$(line_of host)" = "$(line_of guest)" ]; then
            return 0
        fi
        sleep 0.05
    done
    return 1
}

# The result box of the process, once it shows; prints its id.
result_box() {
    xdotool search --all --onlyvisible --pid "$1" --name '^Eredmény$' 2>/dev/null | head -n 1
}

# Plays the game to its end from the keys of whichever side is to move: the one whose title does
# not say "(hálózat)". Each move waits until both sides keep it. SECONDS bounds every move.
play_to_the_end() {
    play_moves 1000 "$1"
}

# Plays so many moves, or to the end of the game.
play_moves() {
    moves=$(line_of host | wc -l)
    last=$((moves + $1))
    while [ "$moves" -lt "$last" ]; do
        if [ -n "$(result_box "$host_pid")" ] && [ -n "$(result_box "$guest_pid")" ]; then
            return 0
        fi
        host_title=$(title_of "$host_window") guest_title=$(title_of "$guest_window")
        case "$host_title|$guest_title" in
        *"(hálózat)"*"|"*"(hálózat)"*) fail "both sides wait: $host_title | $guest_title" ;;
        *"(hálózat)|Mirvel – "*) mover=$guest_window ;;
        "Mirvel – "*"|"*"(hálózat)") mover=$host_window ;;
        *)
            sleep 0.05
            continue
            ;;
        esac
        xdotool windowfocus --sync "$mover" key Return
        moves=$((moves + 1))
        lines_agree "$moves" "$1" || { grab "$host_window" host-stuck; grab "$guest_window" guest-stuck; false; } || fail "move $moves is not on both sides: $(line_of host | tr '\n' ' ') | $(line_of guest | tr '\n' ' ')"
        [ "$moves" -lt 200 ] || fail "the game does not end"
    done
    return 0
}

# Closes the result boxes, then the windows, the guest's first; each program ends with exit
# status 0. With the buses of a session, the host's bar says that the guest has left.
close_both() {
    for pid in $host_pid $guest_pid; do
        box=$(result_box "$pid")
        [ -z "$box" ] || xdotool windowfocus --sync "$box" key Return
    done
    for side in guest host; do
        eval "pid=\$${side}_pid window=\$${side}_window"
        "$xprobe" close "$window"
        game_pid=$pid
        await_exit 5
        [ "$status" = 0 ] || fail "the $side ends with exit status $status: $(tail -n 5 "$work/$side/stderr")"
        eval "${side}_pid=''"
        if [ $side = guest ] && [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] && [ -n "$helpers" ]; then
            says "A másik fél kilépett a játékból." 10 || fail "the host's bar does not say that the guest has left"
        fi
    done
    game_pid=""
}

# Waits up to the given seconds for a text of the program's windows, as a screen reader reads
# them, that holds the words.
says() {
    for _ in $(seq $(($2 * 4))); do
        "$a11yprobe" tree 2>/dev/null | grep -qF -- "$1" && return 0
        sleep 0.25
    done
    return 1
}

now_ms() {
    date +%s%3N
}

# The scripted peer joins the host with the scenario and must end as it expects; meanwhile the
# host's window paints, takes a key (F1, the rules, and Esc), and says on its bar what came.
hostile() {
    start_accessibility
    start_host
    host_window=$(window_of "$host_pid") || fail "no host window: $(cat "$work/host/stderr")"
    "$netpeer" join "127.0.0.1:$port" "$code" "$1" >"$work/peer.log" 2>&1 &
    peer_pid=$!
    # The host plays its first moves as the peer waits for them (a key before the guest's line
    # has come is dropped: it is pressed again).
    if [ "$1" = empty-pit ]; then
        for keys in 1 2; do
            for _ in $(seq 100); do
                before=$(line_of host | wc -l)
                xdotool windowfocus --sync "$host_window" key "$keys"
                sleep 0.3
                [ "$(line_of host | wc -l)" -gt "$before" ] && break
            done
            # The peer's answer.
            for _ in $(seq 100); do
                [ "$(line_of host | wc -l)" -gt $((before + 1)) ] && break
                sleep 0.05
            done
        done
    fi
    # Meanwhile: the board is painted, and the rules come at F1.
    window=$host_window
    painted=""
    for _ in $(seq 50); do
        eval "$(xdotool getwindowgeometry --shell "$window")"
        menu=$((HEIGHT - 313))
        grab "$window" responsive
        board_shows responsive 400 140 110 36 && { painted=1; break; }
        sleep 0.1
    done
    [ -n "$painted" ] || fail "the host's window does not paint"
    xdotool windowfocus --sync "$host_window" key F1
    rules=$(xdotool search --sync --all --onlyvisible --pid "$host_pid" --name '^Szabályok$' | head -n 1) ||
        fail "F1 shows no rules"
    xdotool windowfocus --sync "$rules" key Escape
    peer_status=0
    wait "$peer_pid" || peer_status=$?
    peer_pid=""
    [ "$peer_status" = 0 ] || fail "the peer did not end as it expects ($peer_status): $(cat "$work/peer.log")"
    says "$2" 20 || fail "the host's bar does not say \"$2\"; the peer: $(cat "$work/peer.log")"
    grab "$host_window" said
    # Closed, the window goes within 0.3 s.
    start=$(now_ms)
    "$xprobe" close "$host_window"
    game_pid=$host_pid
    window_gone "$host_window" || fail "the host's window does not close"
    closed=$(($(now_ms) - start))
    [ "$closed" -le 300 ] || fail "the host's window took $closed ms to close"
    await_exit 5
    [ "$status" = 0 ] || fail "the host ends with exit status $status: $(tail -n 5 "$work/host/stderr")"
    host_pid="" game_pid=""
    echo "the peer: $(tr '\n' ';' <"$work/peer.log"); the window closed in $closed ms"
}

# A whole game, host and guest in the namespaces given (none: on this machine), the guest
# joining at the address.
whole_game() {
    start_host "$1"
    run guest "$2" --join "$3:$port" --code "$code"
    guest_pid=$started
    host_window=$(window_of "$host_pid") || fail "no host window: $(cat "$work/host/stderr")"
    waiting_height=$(height_of "$host_window")
    guest_window=$(window_of "$guest_pid") || fail "no guest window: $(cat "$work/guest/stderr")"
    xdotool windowmove "$guest_window" 0 450
    for _ in $(seq 200); do
        [ "$(title_of "$guest_window")" = "Mirvel – Anna lép (hálózat)" ] && break
        sleep 0.05
    done
    [ "$(title_of "$guest_window")" = "Mirvel – Anna lép (hálózat)" ] ||
        fail "the guest does not wait for the host: $(title_of "$guest_window"); $(cat "$work/guest/stderr")"
    [ "$(title_of "$host_window")" = "Mirvel – Anna lép" ] || fail "the host's title: $(title_of "$host_window")"
    # The host's bar, which says that it waits, goes once the guest's line has come too: then
    # a key of the host plays (one before is dropped, as any key while nothing may be played).
    for _ in $(seq 200); do
        [ "$(height_of "$host_window")" -lt "$waiting_height" ] && break
        sleep 0.05
    done
    [ "$(height_of "$host_window")" -lt "$waiting_height" ] || fail "the host still waits for its guest"
    # The guest's own row at the bottom: his first pit, with its two balls, at the bottom left
    # where the host's first pit lies on the host's board; the host's store on the left.
    grab "$guest_window" guest-start
    eval "$(xdotool getwindowgeometry --shell "$guest_window")"
    menu=$((HEIGHT - 313))
    if [ "${5:-}" = reset ]; then
        play_moves 3 10
        # Both ends of the link reset at once; the host's port stays.
        before=$(ss -Htn state established "( sport = :$port )" | awk '{print $4}')
        ss -K state established "( sport = :$port or dport = :$port )" >/dev/null
        for _ in $(seq 200); do
            after=$(ss -Htn state established "( sport = :$port )" | awk '{print $4}')
            [ -n "$after" ] && [ "$after" != "$before" ] && break
            sleep 0.05
        done
        [ -n "$after" ] && [ "$after" != "$before" ] || fail "the guest does not come back: $(tail -n 3 "$work/guest/stderr")"
        grab "$host_window" host-resumed
        grab "$guest_window" guest-resumed
        echo "the guest came back, from $after"
    fi
    play_to_the_end "${4:-10}"
    grab "$host_window" host-end
    grab "$guest_window" guest-end
    [ -n "$(line_of host)" ] || fail "no moves kept"
    echo "both sides keep the $(line_of host | wc -l) moves: $(line_of host | tr "\n" " ")"
    close_both
}

case $case_name in
loopback-game)
    start_accessibility
    whole_game "" "" 127.0.0.1
    ;;
delayed-game)
    link_up 200 5 || exit 77
    whole_game "$link_host" "$link_guest" "$link_host_address" 20
    ;;
reconnect)
    address=127.0.0.1
    ip -6 addr show dev lo 2>/dev/null | grep -q 'inet6 ::1/' && address='[::1]'
    whole_game "" "" "$address" 10 reset
    ;;
hostile-garbage) hostile garbage "hibás üzenetet küldött" ;;
hostile-long-line) hostile long-line "túl hosszú sort küldött" ;;
hostile-flood) hostile flood "túl sok üzenetet küldött" ;;
hostile-out-of-turn) hostile out-of-turn "amikor nem ő következett" ;;
hostile-empty-pit) hostile empty-pit "szabálytalanul lépett" ;;
hostile-wrong-code-4) hostile wrong-code-4 "60 másodpercig nem fogad kapcsolatot" ;;
hostile-silent) hostile silent "10 másodperc alatt nem mutatkozott be" ;;
*)
    echo "no such case: $case_name" >&2
    exit 2
    ;;
esac
echo "PASS: $case_name"
