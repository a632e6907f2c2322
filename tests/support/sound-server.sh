# A sound server of its own for the end-to-end tests and the tools: a PulseAudio daemon with a
# null sink, whose monitor is recorded. Sourced by a script that has set work (a folder of its
# own); provides:
#   start_sound_server  starts the daemon with its socket, runtime and state folders in
#                       $work/pulse and points PULSE_SERVER at it; returns 1 (and says why in
#                       $sound_server_error) when no daemon can be started
#   start_recording     records the sink's monitor into $work/rec.raw (16-bit stereo at
#                       44100 Hz) and waits until the recording runs; given a name, the
#                       monitor of that sink
#   stop_recording      ends it; $work/rec.start then holds the time of its first frame
#   stop_sound_server   ends the recording and the daemon
#   pause_sound_server  stops the daemon with SIGSTOP: it keeps its connections and answers
#                       nothing, as a server that hangs
#   resume_sound_server lets it go on (SIGCONT)
# soundcheck must name the built tests/support/soundcheck program.
#
# A null sink's silence is exact zeros, so the sounds can be found in the recording sample for
# sample. The sink is told not to rewind: a sink that rewinds to start a new stream at once
# plays the stream's first milliseconds into a stretch that its monitor has already sent.

pulse_pid=""
parec_pid=""
recorder_pid=""

start_sound_server() {
    if ! command -v pulseaudio >/dev/null || ! command -v parec >/dev/null; then
        sound_server_error="pulseaudio and parec (Debian's pulseaudio, pulseaudio-utils) are not installed"
        return 1
    fi
    pulse="$work/pulse"
    mkdir -p "$pulse/home" "$pulse/runtime" "$pulse/state"
    chmod 700 "$pulse" "$pulse/runtime"
    cat >"$pulse/default.pa" <<END
load-module module-null-sink sink_name=rec rate=44100 channels=2 norewinds=1
load-module module-native-protocol-unix auth-anonymous=1 socket=$pulse/native
set-default-sink rec
END
    # The daemon sees only its own folders, whoever runs it.
    HOME="$pulse/home" XDG_RUNTIME_DIR="$pulse/runtime" PULSE_RUNTIME_PATH="$pulse/runtime" \
        PULSE_STATE_PATH="$pulse/state" XDG_CONFIG_HOME="$pulse/home" \
        pulseaudio -n -F "$pulse/default.pa" --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
        --log-target=file:"$pulse/pulse.log" 2>"$pulse/stderr" &
    pulse_pid=$!
    export PULSE_SERVER="unix:$pulse/native"
    for _ in $(seq 100); do
        pactl info >/dev/null 2>&1 && return 0
        kill -0 "$pulse_pid" 2>/dev/null || break
        sleep 0.05
    done
    sound_server_error="the PulseAudio daemon did not start: $(cat "$pulse/stderr" "$pulse/pulse.log" 2>/dev/null | tail -n 5)"
    stop_sound_server
    return 1
}

# parec writes into a pipe; the recorder notes when each piece arrives. An idle sink hands
# out its first piece only at the end of a long block, so this waits for it.
start_recording() {
    rm -f "$work/rec.pipe" "$work/rec.raw"
    mkfifo "$work/rec.pipe"
    parec --raw -d "${1:-rec}.monitor" --format=s16le --rate=44100 --channels=2 --latency-msec=5 >"$work/rec.pipe" &
    parec_pid=$!
    "$soundcheck" record "$work/rec.raw" <"$work/rec.pipe" >"$work/rec.start" &
    recorder_pid=$!
    for _ in $(seq 100); do
        [ -s "$work/rec.raw" ] && return 0
        sleep 0.05
    done
    fail "the recording does not start"
}

stop_recording() {
    [ -n "$parec_pid" ] && kill "$parec_pid" 2>/dev/null || true
    parec_pid=""
    [ -n "$recorder_pid" ] && wait "$recorder_pid" 2>/dev/null || true
    recorder_pid=""
}

pause_sound_server() {
    kill -STOP "$pulse_pid"
}

resume_sound_server() {
    kill -CONT "$pulse_pid"
}

# A paused daemon takes the signal to end when it goes on.
stop_sound_server() {
    stop_recording
    [ -n "$pulse_pid" ] && kill "$pulse_pid" 2>/dev/null && kill -CONT "$pulse_pid" 2>/dev/null && wait "$pulse_pid" 2>/dev/null || true
    pulse_pid=""
}
