# A private X display (Xvfb) for the tests, benchmarks, fault scripts and screenshots: source it.
#
#   xdisplay_start [WxHxD]        starts a server on a free display number and exports DISPLAY;
#                                 returns only once a client can connect to it
#   xdisplay_stop                 stops that server and returns only once it has exited
#   xdisplay_window REGEX         the id of the first visible window whose name matches, or nothing
#   xdisplay_poll SECONDS COMMAND...
#                                 runs COMMAND until it succeeds (status 1 after SECONDS times
#                                 KISERA_TEST_PATIENCE, a whole number, 1 if unset: a build whose
#                                 programs need more CPU waits longer before it calls a wait a hang)
#   xdisplay_wait_window REGEX [SECONDS]
#                                 waits for such a window and prints its id (status 1 on time-out)
#
# The server runs with -noreset. Without it Xvfb resets itself whenever its last client
# disconnects, and a client that connects during that reset is dropped ("could not connect to
# display"): a test polling with xdotool while the program starts hit exactly that.
# Call xdisplay_stop from the caller's EXIT trap; it is safe to call more than once.

XDISPLAY_PID=""
XDISPLAY_DIR=""

# Polls a command until it succeeds or SECONDS pass. The pause between tries grows from 50 ms to
# 1 s: what comes at once is seen at once, and a long wait on a machine where the tests get little
# CPU does not spend that little on starting the checking command many times a second, before the
# program it waits for can act (at nice 19 beside busy processes, a try's ~12 ms of CPU is about
# what the whole test gets in a second). Nor does the pause start a program (sleep(1) costs about
# half a try): it is a read that times out, from a pipe that never has data because this shell
# holds its writing end too.
xdisplay_poll() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds * ${KISERA_TEST_PATIENCE:-1})) pause=0.05 nap="" status=0
    until "$@"; do
        [ $SECONDS -lt $deadline ] || { status=1; break; }
        [ -n "$nap" ] || exec {nap}<> <(:)
        read -r -t "$pause" -u "$nap" _ || true
        case $pause in 0.05) pause=0.1 ;; 0.1) pause=0.2 ;; 0.2) pause=0.5 ;; *) pause=1 ;; esac
    done
    [ -z "$nap" ] || exec {nap}<&-
    return "$status"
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
