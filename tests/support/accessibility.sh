# The buses of a desktop session, for a test script that sources this: start_accessibility
# starts the session bus and the accessibility bus that the launcher opens on it, then says that
# a screen reader runs, as one says when it starts: a program started afterwards hands its
# accessible objects to it (a11yprobe tree). Needs $work, $a11yprobe, fail, and $helpers, the
# process ids the script ends at its end, to which the two buses are added.
start_accessibility() {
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
}
