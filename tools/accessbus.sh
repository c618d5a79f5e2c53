# A desktop session's accessibility as a screen reader finds it, private to one test: source it.
#
#   accessbus_start DIR   starts a session bus (the system's session configuration, on a socket
#                         under DIR; nothing else shares it) and the accessibility bus launcher on
#                         it, switches accessibility on (as a screen reader does), and exports
#                         DBUS_SESSION_BUS_ADDRESS. Returns only once the accessibility bus answers
#                         (status 1 with the reason on standard error if it does not).
#   accessbus_stop        stops both by their pids; the launcher stops the bus it started. Safe to
#                         call more than once (the caller's EXIT trap).

ACCESSBUS_PIDS=""

accessbus_start() {
    local dir=$1 i
    # Its output to a file, as the services it starts for clients inherit it: a service that
    # outlives the test must not hold the test's own output open (CTest waits for it to close).
    dbus-daemon --session --address="unix:dir=$dir" --nofork --print-address=3 3>"$dir/bus" \
        >"$dir/bus.log" 2>&1 &
    ACCESSBUS_PIDS=$!
    for i in $(seq 600); do [ -s "$dir/bus" ] && break; sleep 0.05; done
    [ -s "$dir/bus" ] || { echo "no session bus" >&2; return 1; }
    export DBUS_SESSION_BUS_ADDRESS=$(head -1 "$dir/bus")
    export GSETTINGS_BACKEND=memory NO_AT_BRIDGE=0
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$dir/atspi.log" 2>&1 &
    ACCESSBUS_PIDS="$! $ACCESSBUS_PIDS"
    for i in $(seq 600); do
        gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
            --method org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
        sleep 0.05
    done
    gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
        --method org.freedesktop.DBus.Properties.Set org.a11y.Status IsEnabled '<true>' >/dev/null ||
        { echo "no accessibility bus, or it could not be switched on" >&2; return 1; }
}

accessbus_stop() {
    local pid
    for pid in $ACCESSBUS_PIDS; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    ACCESSBUS_PIDS=""
}
