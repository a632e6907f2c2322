#!/bin/sh
# exit-time.sh [BUILD [RUNS]]
#
# Measures how long the game's process lives on after its window has been told to close
# (Ctrl+Q): the real program in an X server of its own, RUNS times (default 5) in each of these
# cases, their median and their longest printed:
#
#   no move             started with the longest history the game keeps (5000 positions, made
#                       by mirvel-long-game) kept by the run before, and closed as soon as the
#                       board shows, nothing played
#   after a move        the same, a move of two humans with "Gyors golyók" (six balls, 1.2 s),
#                       Ctrl+Q 0.2 s after its end: the kept game is being written
#   in a move           in the middle of a move, a ball's sound playing on a sound server of its
#                       own (a PulseAudio daemon with a null sink)
#   server hung         the same with the sound server stopped (SIGSTOP) in the middle of the
#                       move, as a server that no longer answers, and a ball dropped since
#   computer thinks     while the computer searches its answer at a degree of 6 (from a settings
#                       file edited by hand), a search of up to a second and a half
#   table built         a second after a hint at the first start, while the master builds its
#                       endgame table (some 9 s) on the table's own thread
#   analysis, cores busy
#                       a kept game of 300 positions brought back (Ctrl+Z) with "Elemzés" on,
#                       its worker rating, and every core of the machine kept busy by a loop
#                       of another process
#
# The time runs from just before Ctrl+Q is sent until the process has ended (its exit status
# taken); the window itself is gone within some 40 ms of the key. With SLOW_SYNC_MS set, every
# sync of a file to the disk takes that many milliseconds more in the game (the library of
# tools/slowsync preloaded; SLOW_SYNC_LIBRARY names another), as on a disk that other writers
# keep busy. BUILD is the build folder (default build). Needs Debian's pulseaudio and
# pulseaudio-utils for the cases with sound.
set -eu
runs=${2:-5}
build=$(realpath "${1:-build}")
. "$(dirname "$0")/../tests/support/game-driver.sh"
if [ -n "${SLOW_SYNC_MS:-}" ]; then
    slow_sync=${SLOW_SYNC_LIBRARY:-$build/tools/slowsync/libmirvel-slow-sync.so}
    [ -f "$slow_sync" ] || { echo "exit-time.sh: $slow_sync is not built (cmake --build build)" >&2; exit 2; }
    run_as="env LD_PRELOAD=$slow_sync SLOW_SYNC_MS=$SLOW_SYNC_MS"
    echo "every sync of a file takes $SLOW_SYNC_MS ms more"
fi
soundcheck=$build/tests/support/soundcheck/mirvel-soundcheck
. "$(dirname "$0")/../tests/support/sound-server.sh"
trap 'stop_sound_server; end_driver' EXIT
long_game=$build/tools/startup/mirvel-long-game
[ -x "$long_game" ] || { echo "exit-time.sh: $long_game is not built (cmake --build build)" >&2; exit 2; }
kept=$XDG_DATA_HOME/Quildar/Mirvel
await_offer=no  # closed as soon as the board shows

now_ms() {
    date +%s%3N
}

# Ctrl+Q, and the milliseconds until the process has ended, in $ended.
quit_and_time() {
    xdotool windowfocus --sync "$window"
    start_ms=$(now_ms)
    xdotool key ctrl+q
    wait "$game_pid" || true
    ended=$(($(now_ms) - start_ms))
    game_pid=""
}

# Prints the case's median and longest of the times given.
report() {
    name=$1
    shift
    printf '%s\n' "$@" | sort -n | awk -v name="$name" '{ t[NR] = $1 } END {
        printf "%-16s median %4d ms, longest %4d ms (%d runs)\n", name, t[int((NR + 1) / 2)], t[NR], NR }'
}

one_case() {
    times=""
    for _ in $(seq "$runs"); do
        rm -rf "$kept" "$XDG_CACHE_HOME/Quildar"
        case $1 in
        "no move" | "after a move")
            mkdir -p "$kept"
            "$long_game" "$kept/kept-20250101-000000.000-1.mirvel" 5000 >/dev/null
            ;;
        "analysis, cores busy")
            mkdir -p "$kept"
            "$long_game" "$kept/kept-20250101-000000.000-1.mirvel" 300 >/dev/null
            ;;
        esac
        case $1 in
        "computer thinks") write_settings ComputerPlayerIndex=1 ComputerPlayerDegree=6 ;;
        "after a move") write_settings ComputerPlayerIndex=-1 FastBalls=1 ;;
        "analysis, cores busy") write_settings ComputerPlayerIndex=-1 ShowAnalysis=1 ;;
        *) write_settings ComputerPlayerIndex=-1 ;;
        esac
        start_game "$(dirname "$program")"
        if [ "$1" = "analysis, cores busy" ]; then
            window=$(window_named 'Mirvel( .*)?') || exit 1  # wider: "Lépések" beside the board
            sleep 1
        else
            main_window
        fi
        busy=""
        case $1 in
        "after a move")
            click_pit 2
            sleep 1.4
            ;;
        "in a move")
            click_pit 2
            sleep 1.2
            ;;
        "server hung")
            click_pit 2
            sleep 1
            pause_sound_server
            sleep 1  # the next ball's sound keeps the audio thread waiting for the server
            ;;
        "computer thinks")
            click_pit 2
            sleep 0.3
            xdotool windowfocus --sync "$window" key Escape  # the balls at once: the search begins
            ;;
        "table built")
            xdotool windowfocus --sync "$window" key ctrl+t
            sleep 1
            ;;
        "analysis, cores busy")
            xdotool windowfocus --sync "$window" key ctrl+z
            sleep 1.5
            for _ in $(seq "$(nproc)"); do
                sh -c 'while :; do :; done' &
                busy="$busy $!"
            done
            sleep 0.5
            ;;
        esac
        quit_and_time
        [ -z "$busy" ] || kill $busy
        [ "$1" = "server hung" ] && resume_sound_server
        times="$times $ended"
    done
    report "$1" $times
}

one_case "no move"
one_case "after a move"
if start_sound_server; then
    one_case "in a move"
    one_case "server hung"
    stop_sound_server
else
    echo "no sound server: $sound_server_error"
fi
one_case "computer thinks"
one_case "table built"
one_case "analysis, cores busy"
