#!/usr/bin/env bash
# Idle CPU over 10 s: at the title panel, then between stars.   usage: bench/idle.sh BUILD [SECONDS]
BUILD=$(realpath "$1") SECONDS_EACH=${2:-10}
source "$(dirname "$0")/common.sh"
cd "$PLAY"
"$BUILD/src/qt/kisera" >/dev/null 2>&1 &
pid=$!
wait_main_window
# CPU time of all the program's threads, in nanoseconds.
cpu() { cat /proc/"$pid"/task/*/schedstat | awk '{s += $1} END {printf "%d", s}'; }
measure() {
    local before after
    sleep 1 # let the start settle (the music thread gives up at once without a sound device)
    before=$(cpu)
    sleep "$SECONDS_EACH"
    after=$(cpu)
    awk -v d=$((after - before)) -v s="$SECONDS_EACH" -v w="$1" \
        'BEGIN {printf "%-14s %.3f %% of a core (%.1f ms of CPU over %d s)\n", w, 100*d/1e9/s, d/1e6, s}'
}
measure "title panel"
xdotool mousemove 90 80 click 1
# The first three stars come within some 11 s (ticks 1, 48 and 74); the fourth not before tick 227,
# about 26 s later at the third star's pace of 170 ms. Measure in that gap.
sleep 12
measure "between stars"
kill "$pid"
