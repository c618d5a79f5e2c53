#!/usr/bin/env bash
# Runs a command RUNS times while LOAD busy processes keep the cores busy at the command's own
# priority (as a parallel build beside the tests would), and tells how many runs passed.
#   usage: bench/busy.sh RUNS LOAD COMMAND [ARGS...]
#   e.g.   bench/busy.sh 10 2 ctest --test-dir build -L e2e -E 'e2e\.screenreader'
# NICE=19 runs the command at nice 19 with the busy processes at the caller's priority.
# The whole output of a run that fails is kept in KEEP (default /tmp) as kisera-busy-run-N-*.log.
set -uo pipefail
RUNS=$1 LOAD=$2
shift 2
loaders=()
stop_loaders() { [ ${#loaders[@]} -eq 0 ] || kill "${loaders[@]}" 2>/dev/null; }
trap stop_loaders EXIT
for i in $(seq 1 "$LOAD"); do
    sh -c 'while :; do :; done' &
    loaders+=($!)
done
log=$(mktemp /tmp/kisera-busy-XXXXXX.log)
passed=0
for run in $(seq 1 "$RUNS"); do
    status=0
    nice -n "${NICE:-0}" "$@" >>"$log" 2>&1 || status=$?
    if [ "$status" -eq 0 ]; then passed=$((passed + 1)); fi
    echo "run $run: status $status; $(grep -E '^[0-9]+% tests passed' "$log" | tail -1)"
    grep -E '^\s+[0-9]+ - .*\((Failed|Timeout)\)' "$log" | sed 's/^/    /' >"$log.failed"
    if [ "$status" -ne 0 ]; then
        cat "$log.failed"
        kept=$(mktemp "${KEEP:-/tmp}/kisera-busy-run-$run-XXXXXX.log")
        cp "$log" "$kept"
        echo "    its whole output: $kept"
    fi
    : >"$log"
done
rm -f "$log" "$log.failed"
echo "passed $passed of $RUNS beside $LOAD busy processes (nice ${NICE:-0})"
