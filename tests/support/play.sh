# What the end-to-end cases of every front end share: watching the program and its main window.
# Sourced by a case script, which defines fail (the case's own report) and kisera_pid (the
# program it started); needs tools/xdisplay.sh.

# Polls a command until it succeeds; what the screen shows decides, not the clock. Every bound is a
# guard against a hang, multiplied by KISERA_TEST_PATIENCE.
wait_for() { xdisplay_poll "$@"; }
patience=${KISERA_TEST_PATIENCE:-1}

main_window() { xdisplay_window '^(キセラ　1\.3|クリア!)$'; }
has_main_window() { [ -n "$(main_window)" ]; }
running() { kill -0 "$kisera_pid" 2>/dev/null; }
not_running() { ! running; }

# Waits (up to SECONDS, 30 unless given) for the program to end, and checks that it ended well.
expect_exit() {
    wait_for "${1:-30}" not_running || fail "the program did not end"
    local status=0
    wait "$kisera_pid" || status=$?
    kisera_pid=""
    [ "$status" -eq 0 ] || fail "exit status $status"
}
