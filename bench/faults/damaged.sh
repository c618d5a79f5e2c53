#!/usr/bin/env bash
# Plays the real binary under Xvfb with randomly damaged bitmaps as the star's frames: no crash, and
# every damage either loads or is reported.   usage: bench/faults/damaged.sh BUILD [BITMAPS]
BUILD=$(realpath "$1") COUNT=${2:-300}
source "$(dirname "$0")/../common.sh"
"$BUILD/bench/damage_bitmaps" "$PLAY/dat/1.bmp" "$COUNT" "$WORK/damaged"
cd "$PLAY"
box() { xdisplay_window '^ノモリア$'; }
runs=0 reports=0 crashes=0
for first in $(seq 0 7 $((COUNT - 1))); do
    for frame in 1 2 3 4 5 6 7; do
        n=$((first + frame - 1))
        [ -f "$WORK/damaged/$n.bmp" ] && cp "$WORK/damaged/$n.bmp" "dat/$frame.bmp" || cp "$ROOT/data/dat/$frame.bmp" "dat/$frame.bmp"
    done
    printf '0\r\n' >sav.dat
    "$BUILD/src/qt/kisera" >"$WORK/log" 2>&1 &
    pid=$!
    wait_main_window
    xdotool mousemove 90 80 click 1
    # The first star runs its seven frames within about a second; answer every report meanwhile.
    end=$((SECONDS + 3))
    while [ $SECONDS -lt $end ]; do
        b=$(box)
        if [ -n "$b" ]; then
            reports=$((reports + 1))
            xdotool windowfocus "$b" 2>/dev/null || true
            xdotool key Return
            while [ "$(box)" = "$b" ]; do sleep 0.02; done
        fi
        sleep 0.05
    done
    runs=$((runs + 1))
    if ! kill -0 "$pid" 2>/dev/null; then
        crashes=$((crashes + 1))
        echo "CRASH in run $runs:"; cat "$WORK/log"
        continue
    fi
    kill "$pid"; wait "$pid" 2>/dev/null || true
done
echo "damaged bitmaps: $COUNT in $runs runs   failure reports answered: $reports   crashes: $crashes"
[ "$crashes" -eq 0 ]
