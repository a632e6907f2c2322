#!/bin/sh
# End-to-end tests of the game's sounds, heard on a sound server of its own (a PulseAudio
# daemon with a null sink, its monitor recorded) while the real program runs in an X server of
# its own:
#
#   tests/support/with-xvfb.sh sh sound.sh CASE PROGRAM XPROBE DATA SOUNDCHECK PLAY-SOUNDS OTHER-MODULE
#
# CASE is one of:
#   moves-sound          two humans play pit 0 (6 balls: five pops and the cling of the last
#                        ball, which goes into the store), then pit 1 (7 balls: seven pops),
#                        then pit 9 (6 pops): every sound whole, in this order, one a ball's
#                        animation after the other, the first one promptly after the click;
#                        no more than one stream at a time, none left when the sounds are
#                        over, and no more threads after the third move than after the first
#   close-mid-cling      the window is closed while the cling of pit 2's last ball sounds (four
#                        balls a pit): the cling stops at once
#   newer-cuts-older     the player plays the cling, and before it ends a file that is not
#                        there: the cling stops at once
#   damaged-KIND-SOUND   SOUND.wav (pop or cling) beside the program is damaged, as KIND says:
#                        empty, header-only (its 44 bytes), cut-by-one-byte, cut-by-1-percent,
#                        longer-header (its header claims twice the data the file holds); the
#                        four balls of pit 2 sound as much as the file still holds (the cuts
#                        fall into its silent end), and closing the window ends the program
#                        within 2 s with exit status 0
#   hung-before-start    the sound server hangs (SIGSTOP) before the program starts: the window
#                        shows within 5 s, a move plays silently on its usual pace, standard
#                        error says once that the server does not answer, and a close while the
#                        server still hangs ends the program within 5 s
#   back-after-hung-start the same hang, for 20 s: once the server goes on (SIGCONT) the next
#                        move sounds whole and in time
#   hung-mid-game        the server hangs in the middle of a move for 20 s: the moves go on
#                        silently at their pace, standard error says so once, the move after
#                        the server has gone on sounds whole and in time; then the server hangs
#                        again, and a close in the middle of the next move ends the program
#                        within 5 s
#   server-replaced      the server ends in the middle of a move and another one starts on the
#                        same address 5 s later: standard error says once that the server is
#                        gone, and the next move sounds whole and in time
#   device-changes       after a move, another sink becomes the server's default and the first
#                        one goes away: the next move, after a pause, sounds whole and in time
#                        on the new one
#   module-KIND          a copy of the program whose sound module (mirvel-sound.so) is, as
#                        KIND says, missing, unloadable (a file that is no library), or
#                        of-another-version (a module whose entry point is another version's):
#                        the window shows, two moves play at their pace and in silence,
#                        standard error says once why, naming the module, and closing the
#                        window ends the program within 2 s with exit status 0
# The cases with a hung server print how long the window took to show and the program to end.
# PROGRAM is the built program (its folder holds the pictures and sounds), XPROBE the helper
# of tests/support/xprobe, DATA the folder with the original pictures and sounds, SOUNDCHECK the
# program of tests/support/soundcheck, PLAY-SOUNDS the one of tests/e2e/PlaySounds.cpp,
# OTHER-MODULE the sound module of another version (tests/e2e/OtherSoundModule.cpp).
#
# Exit status 77 (a skip) only where no sound server can be started at all, and never when
# CI=true. A recording that fails is kept as a WAV file in $MIRVEL_RECORDINGS, if set.
set -eu

case_name=$1
program=$(realpath "$2")
xprobe=$(realpath "$3")
data=$(realpath "$4")
soundcheck=$(realpath "$5")
play_sounds=$(realpath "$6")
other_module=$(realpath "$7")
folder=$(dirname "$program")

. "$(dirname "$0")/../support/game-driver.sh"
. "$(dirname "$0")/../support/sound-server.sh"

# A ball's animation: 20 ticks of 40 ms.
ball_ms=800

# Clicks a pit, noting in $work/clicks the time of the release that makes the move (the
# moment before xdotool is asked for it, so a little early).
click_pit_noted() {
    pit_middle "$1"
    xdotool mousemove --window "$window" "$pit_x" "$pit_y" mousedown 1
    date +%s%N >>"$work/clicks"
    xdotool mouseup 1
}

# Waits for a move of the given number of balls to end, with a little to spare.
await_move() {
    ms=$(($1 * ball_ms + 700))
    sleep "$((ms / 1000)).$(printf %03d $((ms % 1000)))"
}

# The game's streams on the server, counted every tenth of a second into $work/streams
# while watched.
streams() {
    pactl list sink-inputs short | wc -l
}
watcher_pid=""
watch_streams() {
    while :; do
        streams
        sleep 0.1
    done >"$work/streams" &
    watcher_pid=$!
}
stop_watching() {
    [ -n "$watcher_pid" ] && kill "$watcher_pid" 2>/dev/null || true
    watcher_pid=""
}

threads() {
    ls "/proc/$game_pid/task" | wc -l
}

# Tells what the recording holds; on failure keeps it for listening.
analyse() {
    stop_recording
    if "$soundcheck" analyse "$@" "$work/rec.raw" "$(cat "$work/rec.start")" \
        "$data/pop.wav" "$data/cling.wav" "$expected" $(cat "$work/clicks"); then
        return 0
    fi
    if [ -n "${MIRVEL_RECORDINGS:-}" ] && command -v sox >/dev/null; then
        mkdir -p "$MIRVEL_RECORDINGS"
        sox -t raw -r 44100 -e signed -b 16 -c 2 "$work/rec.raw" "$MIRVEL_RECORDINGS/$case_name.wav" &&
            echo "the recording: $MIRVEL_RECORDINGS/$case_name.wav"
    fi
    fail "the sounds are not the ones expected"
}

# Damages a sound file as the case says.
damage() {
    size=$(wc -c <"$1")
    case $2 in
    empty) : >"$1" ;;
    header-only) head -c 44 "$1" >"$1.new" && mv "$1.new" "$1" ;;
    cut-by-one-byte) head -c $((size - 1)) "$1" >"$1.new" && mv "$1.new" "$1" ;;
    cut-by-1-percent) head -c $((size - (size + 99) / 100)) "$1" >"$1.new" && mv "$1.new" "$1" ;;
    longer-header)
        # The data chunk's length, little-endian at byte 40 of the generator's files.
        [ "$(dd if="$1" bs=1 skip=36 count=4 2>/dev/null)" = data ] || fail "$1 has no data chunk at byte 36"
        n=$(((size - 44) * 2))
        printf "$(printf '\\%03o\\%03o\\%03o\\%03o' $((n & 255)) $((n >> 8 & 255)) $((n >> 16 & 255)) $((n >> 24)))" |
            dd of="$1" bs=1 seek=40 conv=notrunc 2>/dev/null
        ;;
    *) fail "no such damage: $2" ;;
    esac
}


# The hung server's cases, and the one whose server goes away.
hang_seconds=20
hang_said="a hangkiszolgáló nem válaszol"
gone_said="a hangkiszolgáló nem érhető el"
now_ms() {
    date +%s%3N
}

# Starts the game and waits for its window, shown and painted, within 5 s; says how long it took.
start_timed() {
    started=$(now_ms)
    start_game "$folder"
    main_window
    shown=$(($(now_ms) - started))
    echo "the window was shown and painted ${shown} ms after the start"
    [ "$shown" -le 5000 ] || fail "the window took $shown ms to show"
}

# Closes the window; the program must end within 5 s. Says how long it took.
close_timed() {
    closing=$(now_ms)
    close_window 5 "$1"
    echo "the program ended $(($(now_ms) - closing)) ms after the close"
}

# Clicks a pit and sees it emptied at once: the window is not kept from its moves.
move_starts() {
    click_pit "$1"
    sleep 0.3
    grab "$window" started
    pit_box "$1"
    board_shows started "$left" "$top" 74 100 || fail "the move from pit $1 did not start at once"
}

# Waits until the server has been paused for hang_seconds since the given time (in ms).
until_hang_ends() {
    left_ms=$(($1 + hang_seconds * 1000 - $(now_ms)))
    [ "$left_ms" -le 0 ] || sleep "$((left_ms / 1000)).$(printf %03d $((left_ms % 1000)))"
}

# Standard error tells of the hung server exactly once (or of the line given).
said_once() {
    said=$(grep -c "${1:-$hang_said}" "$work/stderr" || true)
    [ "$said" = 1 ] || fail "standard error tells ${1:-of the hung server} $said times"
}

# Waits until standard error tells of the hung server (or the line given), at most until the
# given time (in ms); fails if it has not by then.
until_said() {
    while ! grep -q "${2:-$hang_said}" "$work/stderr"; do
        [ "$(now_ms)" -lt "$1" ] || fail "standard error does not tell ${2:-of the hung server}: $(cat "$work/stderr")"
        sleep 0.1
    done
}

trap 'stop_watching; stop_game; stop_sound_server; end_driver' EXIT
if ! start_sound_server; then
    [ "${CI:-}" = true ] && fail "no sound server could be started: $sound_server_error"
    echo "SKIP: no sound server can be started here: $sound_server_error"
    exit 77
fi

: >"$work/clicks"
case $case_name in
moves-sound)
    write_settings ComputerPlayerIndex=-1  # two human players
    start_recording
    start_game "$folder"
    main_window
    watch_streams
    click_pit_noted 0
    await_move 6
    after_first=$(threads)
    click_pit_noted 1
    await_move 7
    click_pit_noted 9
    await_move 6
    after_third=$(threads)
    stop_watching
    most=$(sort -n "$work/streams" | tail -n 1)
    sleep 1  # the last stream is closed when its sound has surely been heard
    left=$(streams)
    close_window 2 "closing the window"
    expected="PPPPPC PPPPPPP PPPPPP"
    analyse
    [ "$most" -le 1 ] || fail "$most streams at a time"
    [ "$left" = 0 ] || fail "$left streams left open after the last sound"
    [ "$after_third" -le "$after_first" ] || fail "$after_first threads after the first move, $after_third after the third"
    ;;
close-mid-cling)
    # Four balls a pit: pit 2 sows pits 3, 4 and 5 and the last ball goes into the store.
    write_settings ComputerPlayerIndex=-1 InitialNumOfPieces=4
    start_recording
    start_game "$folder"
    main_window
    click_pit_noted 2
    sleep 2.65  # three pops, then 250 ms into the cling's 520
    closed=$(date +%s%N)
    close_window 2 "closing the window"
    expected=PPPc
    analyse --quiet-from "$closed"
    ;;
newer-cuts-older)
    start_recording
    "$play_sounds" "$work/times" 0:"$data/cling.wav" 350:"$work/missing.wav"
    head -n 1 "$work/times" >"$work/clicks"
    expected=c
    analyse --quiet-from "$(sed -n 2p "$work/times")"
    ;;
hung-before-start)
    # The opening's moves: pit 2 (6 balls) ends in pit 8, whose 7 balls player 1 plays.
    write_settings ComputerPlayerIndex=-1
    pause_sound_server
    start_timed
    move_starts 2
    await_move 6
    move_starts 8
    said_once
    close_timed "closing the window while the server hangs"
    ;;
back-after-hung-start)
    write_settings ComputerPlayerIndex=-1
    pause_sound_server
    paused=$(now_ms)
    start_timed
    move_starts 2
    await_move 6
    until_hang_ends "$paused"
    resume_sound_server
    start_recording
    click_pit_noted 8
    await_move 7
    close_timed "closing the window after the server has gone on"
    expected=PPPPPPP
    analyse
    said_once
    ;;
hung-mid-game)
    # The opening's moves from pits 2, 8, 1 and 7 (6, 7, 7 and 8 balls), each of them ending in
    # a pit of the other player.
    write_settings ComputerPlayerIndex=-1
    start_timed
    click_pit 2
    sleep 2
    pause_sound_server
    paused=$(now_ms)
    await_move 4
    move_starts 8
    # The line comes once the audio thread has waited for the server a while, and a sound is
    # asked for then: by the end of the hang at the latest.
    until_said $((paused + hang_seconds * 1000))
    said_once
    until_hang_ends "$paused"
    resume_sound_server
    start_recording
    click_pit_noted 1
    await_move 7
    expected=PPPPPPP
    analyse
    pause_sound_server
    move_starts 7
    sleep 1
    close_timed "closing the window while the server hangs again"
    said_once
    ;;
server-replaced)
    # The server ends in the middle of a move, and another one starts on the same address 5 s
    # later: the game goes on silently, standard error says once that the server is gone, and a
    # move after the new one has started sounds whole and in time, without a new start of the
    # game.
    write_settings ComputerPlayerIndex=-1
    start_game "$folder"
    main_window
    click_pit 2
    sleep 2
    stop_sound_server
    stopped=$(now_ms)
    until_said $((stopped + 10000)) "$gone_said"
    left_ms=$((stopped + 5000 - $(now_ms)))
    [ "$left_ms" -le 0 ] || sleep "$((left_ms / 1000)).$(printf %03d $((left_ms % 1000)))"
    start_sound_server || fail "the second sound server did not start: $sound_server_error"
    start_recording
    click_pit_noted 8
    await_move 7
    close_window 2 "closing the window"
    expected=PPPPPPP
    analyse
    said_once "$gone_said"
    ;;
device-changes)
    write_settings ComputerPlayerIndex=-1
    start_game "$folder"
    main_window
    click_pit 2
    await_move 6
    pactl load-module module-null-sink sink_name=other rate=44100 channels=2 norewinds=1 >/dev/null
    pactl set-default-sink other
    pactl unload-module "$(pactl list modules short | awk '/sink_name=rec / { print $1 }')"
    # By then the program has closed its stream: the next move opens one.
    sleep 2.5
    start_recording other
    click_pit_noted 8
    await_move 7
    close_window 2 "closing the window"
    expected=PPPPPPP
    analyse
    ;;
module-*)
    game=$work/game
    mkdir "$game"
    cp "$program" "$folder"/*.jpg "$folder"/*.wav "$game/"
    module=$game/mirvel-sound.so
    case ${case_name#module-} in
    missing) said="a hang modulja nem található itt: $module, $work/lib/mirvel/mirvel-sound.so" ;;
    unloadable)
        cp "$data/pop.wav" "$module"
        said="a hang modulja nem tölthető be: .*$module"
        ;;
    of-another-version)
        cp "$other_module" "$module"
        said="a hang modulja ($module) a játék egy másik változatáé: nincs benne MirvelNewSoundServer2"
        ;;
    *) fail "no such case: $case_name" ;;
    esac
    program=$game/$(basename "$program")
    write_settings ComputerPlayerIndex=-1
    start_recording
    start_game "$game"
    main_window
    # The opening's moves from pits 2 and 8 (6 and 7 balls).
    click_pit_noted 2
    sleep 0.3
    grab "$window" started
    pit_box 2
    board_shows started "$left" "$top" 74 100 || fail "the move from pit 2 did not start at once"
    await_move 6
    click_pit_noted 8
    await_move 7
    close_window 2 "closing the window without a sound module"
    expected="- -"
    analyse --untimed
    grep -q "^mirvel: $said" "$work/stderr" || fail "standard error does not say why the game is silent: $(cat "$work/stderr")"
    silent=$(grep -c "a játék hang nélkül folytatódik" "$work/stderr" || true)
    [ "$silent" = 1 ] || fail "standard error says $silent times that the game is silent: $(cat "$work/stderr")"
    ;;
damaged-*)
    kind=${case_name#damaged-}
    sound=${kind##*-}
    kind=${kind%-*}
    game=$work/game
    mkdir "$game"
    cp "$program" "$folder"/*.jpg "$folder"/*.wav "$folder"/*.so "$game/"
    damage "$game/$sound.wav" "$kind"
    program="$game/$(basename "$program")"
    # Four balls a pit: pit 2 sows pits 3, 4 and 5 and the last ball goes into the store.
    write_settings ComputerPlayerIndex=-1 InitialNumOfPieces=4
    start_recording
    start_game "$game"
    main_window
    click_pit_noted 2
    await_move 4
    close_window 2 "closing the window with a damaged $sound.wav"
    # The damaged file's sound is whole, or missing where the file holds no samples.
    case $kind-$sound in
    empty-pop | header-only-pop) expected=C ;;
    empty-cling | header-only-cling) expected=PPP ;;
    *) expected=PPPC ;;
    esac
    analyse --untimed
    ;;
*)
    fail "no such case: $case_name"
    ;;
esac
echo "PASS: $case_name"
