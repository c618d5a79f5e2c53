# A private X display (Xvfb) for the tests, benchmarks, fault scripts and screenshots: source it.
#
#   xdisplay_start [WxHxD]        starts a server on a free display number and exports DISPLAY;
#                                 returns only once a client can connect to it
#   xdisplay_stop                 stops that server and returns only once it has exited
#   xdisplay_window REGEX         the id of the first visible window whose name matches, or nothing
#   xdisplay_wait_window REGEX [SECONDS]
#                                 waits for such a window and prints its id (status 1 on time-out)
#
# The server runs with -noreset. Without it Xvfb resets itself whenever its last client
# disconnects, and a client that connects during that reset is dropped ("could not connect to
# display"): a test polling with xdotool while the program starts hit exactly that.
# Call xdisplay_stop from the caller's EXIT trap; it is safe to call more than once.

XDISPLAY_PID=""
XDISPLAY_DIR=""

# Polls a command until it succeeds or SECONDS pass.
xdisplay_poll() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.05
    done
}

xdisplay_start() {
    local screen=${1:-640x480x24}
    XDISPLAY_DIR=$(mktemp -d /tmp/kisera-xdisplay-XXXXXX)
    Xvfb -displayfd 5 -screen 0 "$screen" -nolisten tcp -noreset \
        5>"$XDISPLAY_DIR/number" 2>"$XDISPLAY_DIR/log" &
    XDISPLAY_PID=$!
    if ! xdisplay_poll 30 test -s "$XDISPLAY_DIR/number"; then
        echo "Xvfb did not start:" >&2
        cat "$XDISPLAY_DIR/log" >&2
        return 1
    fi
    export DISPLAY=":$(cat "$XDISPLAY_DIR/number")"
    if ! xdisplay_poll 30 xdpyinfo -display "$DISPLAY" >/dev/null 2>&1; then
        echo "Xvfb on $DISPLAY takes no clients:" >&2
        cat "$XDISPLAY_DIR/log" >&2
        return 1
    fi
}

xdisplay_stop() {
    if [ -n "$XDISPLAY_PID" ]; then
        kill "$XDISPLAY_PID" 2>/dev/null || true
        # Gone means gone: its sockets are closed before the next test can take its number.
        wait "$XDISPLAY_PID" 2>/dev/null || true
        while kill -0 "$XDISPLAY_PID" 2>/dev/null; do sleep 0.02; done # not our child after all
        XDISPLAY_PID=""
    fi
    [ -n "$XDISPLAY_DIR" ] && rm -rf "$XDISPLAY_DIR"
    XDISPLAY_DIR=""
}

xdisplay_window() {
    xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true
}

xdisplay_has_window() {
    [ -n "$(xdisplay_window "$1")" ]
}

xdisplay_wait_window() {
    xdisplay_poll "${2:-30}" xdisplay_has_window "$1" || return 1
    xdisplay_window "$1"
}
