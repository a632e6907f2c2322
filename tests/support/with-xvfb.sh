#!/bin/sh
# with-xvfb.sh COMMAND [ARGUMENT...]
#
# Runs the command in an X server of its own (Xvfb on a display it picks itself, no window
# manager), with settings, data (the kept games), cache (the journals of files written over in
# place) and runtime folders of its own and neither a sound server nor a session bus (a command
# that wants one starts its own, see sound-server.sh), so that it neither sees nor changes the
# user's desktop, settings or games.
# Ends the X server afterwards; exits with the command's status. The screen is 1024 x 600
# pixels, or MIRVEL_XVFB_SCREEN (such as 2400x900) when that is set.
set -eu

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' INT TERM

# -noreset: by default an X server resets itself whenever its last client has gone, and drops a
# client that connects meanwhile ("could not connect to display"). The scripts run one client
# after another (xdotool, the program, xprobe), each possibly the only one, and on a machine
# busy with other X servers starting the reset takes long enough to be hit: about one
# connection in 250 of a client started right after another had ended, none with -noreset.
Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 "${MIRVEL_XVFB_SCREEN:-1024x600}x24" 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.05
done
if [ ! -s "$work/display" ]; then
    echo "with-xvfb.sh: Xvfb did not start: $(cat "$work/xvfb.log")" >&2
    exit 1
fi

export MIRVEL_XVFB=1
export DISPLAY=":$(cat "$work/display")"
export XDG_CONFIG_HOME="$work/config"
export XDG_DATA_HOME="$work/data"
export XDG_CACHE_HOME="$work/cache"
export XDG_RUNTIME_DIR="$work/runtime"
# No endgame table for the master: its first search would build one (seconds of a core, 50 MB),
# which a test's timing must not share its machine with.
export MIRVEL_ENDGAME_TABLE=none
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# A server that is not there: nothing is played on the user's sound server, and none is started.
export PULSE_SERVER="unix:$work/no-sound-server"
# Nor a session bus: without an address libdbus starts one through dbus-launch and waits on its
# pipe, and on a busy machine that wait kept the window from appearing for more than ten
# seconds. A bus that is not there is refused at once. A case that wants a bus starts its own.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-session-bus"
unset QT_QPA_PLATFORM
# A Hungarian desktop, whatever the one this runs on: the texts the tests look for are the
# Hungarian ones. A case that wants another language unsets these for its program.
export LANGUAGE=hu LC_ALL=C.UTF-8

status=0
"$@" || status=$?
if [ "$status" != 0 ] && ! kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "with-xvfb.sh: the X server of $DISPLAY ended before the command: $(cat "$work/xvfb.log")" >&2
fi
exit $status
