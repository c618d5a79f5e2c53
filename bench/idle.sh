#!/usr/bin/env bash
# Idle CPU over 10 s: at the title panel, then between stars.   usage: bench/idle.sh BUILD [SECONDS]
BUILD=$(realpath "$1") SECONDS_EACH=${2:-10}
source "$(dirname "$0")/common.sh"
cd "$PLAY"
"$BUILD/src/app/kisera" >/dev/null 2>&1 &
pid=$!
until xdotool search --onlyvisible --name '^キセラ' >/dev/null 2>&1; do sleep 0.05; done
ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
measure() {
    local before after
    sleep 1 # let the start settle (the music thread gives up at once without a sound device)
    before=$(cpu)
    sleep "$SECONDS_EACH"
    after=$(cpu)
    awk -v d=$((after - before)) -v t="$ticks" -v s="$SECONDS_EACH" -v w="$1" \
        'BEGIN {printf "%-14s %.3f %% of a core (%d ticks of %d Hz over %d s)\n", w, 100*d/t/s, d, t, s}'
}
measure "title panel"
xdotool mousemove 90 80 click 1
measure "between stars"
kill "$pid"
