#!/bin/sh
# net-latency.sh [BUILD] [--delayed] [ROUNDS]
#
# Measures a network game's move latency as the players see it: from the key that plays a move
# on one side to its first ball on the other side's board (the moment the pit played shows
# empty there, which is the moment its first ball drops). Two real programs in an X server of
# their own, two balls a pit; each round the host plays its first pit (key 1) and the guest
# answers with his (key 1), and the host then proposes a new game (Ctrl+N), which the guest
# accepts (Alt+E): two moves measured a round, ROUNDS rounds (default 10). On loopback, or with
# --delayed across two network namespaces whose link delays every packet 200 ms each way and
# loses 5 % of them (as the end-to-end test delayed-game has it; as root).
#
# Prints each move's latency in milliseconds and their median. BUILD is the build folder
# (default build).
set -eu
tools=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-build}")
delayed=""
rounds=10
[ "${2:-}" = --delayed ] && delayed=1
[ -n "${3:-}" ] && rounds=$3
if [ "${MIRVEL_XVFB:-}" != 1 ]; then
    export MIRVEL_XVFB_SCREEN=1000x900
    exec sh "$tools/../tests/support/with-xvfb.sh" sh "$0" "$build" "${2:-}" "$rounds"
fi
program=$build/shell/mirvel
xprobe=$build/tests/support/xprobe/xprobe
board=$tools/../data/mirvel.jpg
. "$tools/../tests/support/netns-link.sh"
work=$(mktemp -d)
host_pid="" guest_pid="" probe_pid=""
cleanup() {
    for pid in $host_pid $guest_pid $probe_pid; do
        kill "$pid" 2>/dev/null || true
    done
    link_down
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' INT TERM

host_ns="" guest_ns="" address=127.0.0.1
if [ -n "$delayed" ]; then
    link_up 200 5 || exit 1
    host_ns=$link_host guest_ns=$link_guest address=$link_host_address
fi

for side in host guest; do
    mkdir -p "$work/$side/config/Quildar" "$work/$side/data"
    printf '[ProgramOptions]\nName0=%s\nInitialNumOfPieces=2\nFastBalls=1\n' "$side" >"$work/$side/config/Quildar/Mirvel.conf"
done
run() {
    side=$1 namespace=$2
    shift 2
    in=""
    [ -z "$namespace" ] || in="ip netns exec $namespace"
    (cd "$(dirname "$program")" && XDG_CONFIG_HOME="$work/$side/config" XDG_DATA_HOME="$work/$side/data" \
        exec $in "$program" "$@") >"$work/$side/stdout" 2>"$work/$side/stderr" &
    started=$!
}
window_of() {
    for _ in $(seq 200); do
        id=$(xdotool search --all --onlyvisible --pid "$1" --name '^Mirvel( .*)?$' 2>/dev/null | head -n 1) || true
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.05
    done
    echo "no window: $(cat "$work"/*/stderr)" >&2
    exit 1
}
title_is() {
    for _ in $(seq 400); do
        [ "$(xdotool getwindowname "$1")" = "$2" ] && return 0
        sleep 0.05
    done
    echo "the title is $(xdotool getwindowname "$1"), not $2" >&2
    exit 1
}
menu_of() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    echo $((HEIGHT - 313))
}

port=$((20000 + $$ % 20000))
run host "$host_ns" --host "$port" --code 135790
host_pid=$started
host_window=$(window_of "$host_pid")
run guest "$guest_ns" --join "$address:$port" --code 135790
guest_pid=$started
guest_window=$(window_of "$guest_pid")
xdotool windowmove "$guest_window" 0 450
title_is "$guest_window" "Mirvel – host lép (hálózat)"
# The host's bar goes once the guest's line has come.
sleep 1.5

# The key on the mover's window, the first ball on the watcher's: the played pit at x, y of the
# watcher's client area shows the board picture there once it is empty. Prints milliseconds.
measure() {
    mover=$1 watcher=$2 x=$3 y=$4
    menu=$(menu_of "$watcher")
    "$xprobe" until "$watcher" "$x" $((y + menu)) "$board" "$x" "$y" 74 100 30 >"$work/at" &
    probe_pid=$!
    sleep 0.4  # the probe is looking by now
    xdotool windowfocus --sync "$mover"
    start=$(date +%s%3N)
    xdotool key 1
    wait "$probe_pid" || { echo "the move did not come" >&2; exit 1; }
    probe_pid=""
    echo $(($(cat "$work/at") - start))
}

: >"$work/times"
for round in $(seq "$rounds"); do
    title_is "$host_window" "Mirvel – host lép"
    # The host's first pit lies, on the guest's turned board, where pit 6 lies on the host's:
    # at the top right. So does the guest's first pit on the host's board.
    measure "$host_window" "$guest_window" 720 38 >>"$work/times"
    title_is "$guest_window" "Mirvel – guest lép"
    measure "$guest_window" "$host_window" 720 38 >>"$work/times"
    title_is "$host_window" "Mirvel – host lép"
    echo "round $round: $(tail -n 2 "$work/times" | tr '\n' ' ')ms"
    [ "$round" = "$rounds" ] && break
    # A new game, proposed once the guest's move has come to rest on the host's board (a
    # command during a move is ignored), and accepted from the guest's bar.
    offered=""
    for _ in $(seq 20); do
        sleep 0.3
        xdotool windowfocus --sync "$host_window" key ctrl+n
        sleep 0.3
        [ "$(menu_of "$guest_window")" -gt 40 ] && { offered=1; break; }
    done
    [ -n "$offered" ] || { echo "the guest is offered no new game" >&2; exit 1; }
    xdotool windowfocus --sync "$guest_window" key alt+e
    sleep 0.5
done
sort -n "$work/times" >"$work/sorted"
count=$(wc -l <"$work/sorted")
median=$(sed -n "$(((count + 1) / 2))p" "$work/sorted")
echo "$count moves${delayed:+ through the delayed link}: median $median ms, least $(head -n 1 "$work/sorted") ms, most $(tail -n 1 "$work/sorted") ms"
