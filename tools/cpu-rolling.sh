#!/bin/sh
# cpu-rolling.sh [BUILD [ROUNDS]]
#
# Measures the processor time the game uses while its balls roll, every thread of it: the real
# program in an X server of its own, two human players, six moves of the opening played one
# after the other (44 balls, each shown for 20 ticks of 40 ms), each started when the one before
# has ended. BUILD is the build folder (default build). With QT_SCALE_FACTOR=2 the game draws
# two device pixels per window pixel, on a screen large enough for it; with MIRVEL_CPU=N every
# program measured runs on that core alone.
#
# Each round measures, one after the other and each for as long as the six moves take:
#   sound    the game with "Hang" on, playing on a sound server of its own
#            (tests/support/sound-server.sh)
#   silent   the same with "Hang" off, the server still there
#   timer    tools/tickfloor timer: a bare Qt window whose 40 ms timer fires and does nothing,
#            the floor that no program ticking like the game can go below
#   paint    tools/tickfloor paint: the same painting a pit-sized box at each tick; it paints
#            more than the game does while one ball rolls, so it is a reference, not a floor
# ROUNDS (default 3) rounds alternate them, and the medians are printed with the sound's cost
# (sound less silent) and the game's ratio to the floor. Where no sound server can be started
# the game is measured silent alone, and the output says so.
set -eu
build=$(realpath "${1:-build}")
rounds=${2:-3}
. "$(dirname "$0")/../tests/support/game-driver.sh"
soundcheck=$build/tests/support/soundcheck/mirvel-soundcheck
. "$(dirname "$0")/../tests/support/sound-server.sh"
cputime=$build/tools/cputime/cputime
[ -x "$cputime" ] || fail "$cputime is not built"

reference_pid=""
stop_reference() {
    [ -n "$reference_pid" ] && kill "$reference_pid" 2>/dev/null && wait "$reference_pid" 2>/dev/null || true
    reference_pid=""
}
trap 'stop_reference; stop_sound_server; end_driver' EXIT

pin=""
[ -n "${MIRVEL_CPU:-}" ] && pin="taskset -c $MIRVEL_CPU"
run_as=$pin

if start_sound_server; then
    subjects="sound silent timer paint"
else
    echo "no sound server, the game is measured silent alone: $sound_server_error"
    subjects="silent timer paint"
fi

now_ms() {
    date +%s%3N
}

# Sets percent to the share of one core that the process used between two readings of its
# processor time (nanoseconds) over the milliseconds between them.
share() {
    percent=$(awk -v ns=$(($2 - $1)) -v ms="$3" 'BEGIN { printf "%.3f", 100 * ns / 1e6 / ms }')
}

# The game with "Hang" on (1) or off (0) over the six moves; sets percent and seconds.
measure_game() {
    write_settings ComputerPlayerIndex=-1 SoundOn="$1"
    start_game "$(dirname "$program")"
    main_window
    start_cpu=$("$cputime" "$game_pid")
    start_ms=$(now_ms)
    # pit:balls. From the opening of 6 balls a pit, each move's last ball lands in a pit of the
    # other player, so the players take turns: player 0 plays pit 2, player 1 pit 8, and so on.
    for move in 2:6 8:7 1:7 7:8 0:8 6:8; do
        pit=${move%:*}
        balls=${move#*:}
        click_pit "$pit"
        sleep 0.3
        grab "$window" started
        pit_box "$pit"
        board_shows started "$left" "$top" 74 100 || fail "the move from pit $pit did not start"
        # Each ball is shown for 0.8 s; a little more lets the last one end.
        sleep "$(awk -v n="$balls" 'BEGIN { print n * 0.8 - 0.3 + 0.15 }')"
    done
    end_cpu=$("$cputime" "$game_pid")
    end_ms=$(now_ms)
    close_window 5 "closing the window after the moves"
    share "$start_cpu" "$end_cpu" $((end_ms - start_ms))
    seconds=$(((end_ms - start_ms + 500) / 1000))
}

# The bare window of tools/tickfloor, doing the given thing, for the given seconds after it
# has settled; sets percent.
measure_reference() {
    $pin "$build/tools/tickfloor/tickfloor" "$1" &
    reference_pid=$!
    sleep 2
    start_cpu=$("$cputime" "$reference_pid")
    start_ms=$(now_ms)
    sleep "$2"
    end_cpu=$("$cputime" "$reference_pid")
    end_ms=$(now_ms)
    stop_reference
    share "$start_cpu" "$end_cpu" $((end_ms - start_ms))
}

: >"$work/results"
seconds=36
for round in $(seq "$rounds"); do
    line="round $round:"
    for subject in $subjects; do
        case $subject in
        sound) measure_game 1 ;;
        silent) measure_game 0 ;;
        *) measure_reference "$subject" "$seconds" ;;
        esac
        echo "$subject $percent" >>"$work/results"
        line="$line $subject $percent%"
    done
    echo "$line"
done

# The median of a subject's results.
median() {
    awk -v s="$1" '$1 == s { print $2 }' "$work/results" | sort -g |
        awk '{ v[NR] = $1 } END { if (NR) print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "medians of $rounds rounds, balls rolling for ${seconds} s at scale $scale, every thread, as a share of one core:"
for subject in $subjects; do
    case $subject in
    sound) label="the game, \"Hang\" on, a sound server of its own" ;;
    silent) label="the game, \"Hang\" off" ;;
    timer) label="the floor: a bare window, its 40 ms timer alone" ;;
    paint) label="a bare window painting a pit-sized box each tick (more than the game paints: no floor)" ;;
    esac
    printf '  %-90s %6.2f%%\n' "$label" "$(median "$subject")"
done
floor=$(median timer)
for subject in sound silent; do
    case " $subjects " in *" $subject "*) ;; *) continue ;; esac
    awk -v s="$subject" -v v="$(median "$subject")" -v f="$floor" \
        'BEGIN { printf "  the game (%s) against the floor: %.1f times\n", s, (f > 0 ? v / f : 0) }'
done
case " $subjects " in
*" sound "*)
    awk -v a="$(median sound)" -v b="$(median silent)" \
        'BEGIN { printf "  the sound'"'"'s cost, the medians of sound less silent: %.2f%% of one core\n", a - b }'
    ;;
esac
