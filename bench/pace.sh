#!/usr/bin/env bash
# The pace of the stars: the time between the opens of a star's frame files against the interval the
# star drew, from strace's timestamps.   usage: bench/pace.sh BUILD [STARS]
BUILD=$(realpath "$1") STARS=${2:-6}
source "$(dirname "$0")/common.sh"
cd "$PLAY"
"$BUILD/bench/star_intervals" "$STARS" >"$WORK/expected"
strace -f -ttt -e trace=openat -o "$WORK/trace" "$BUILD/src/qt/kisera" >/dev/null 2>&1 &
wait_main_window
xdotool mousemove 90 80 click 1
# Wait until the last expected star has shown its seventh frame.
until [ "$(grep -c 'dat/7.bmp' "$WORK/trace" || true)" -ge "$STARS" ]; do sleep 0.2; done
kill %1 2>/dev/null || true
sleep 0.2
# Frame opens in order: frame 1 starts a star; gaps between frames 1..7 belong to that star.
grep -E 'openat\(.*dat/[1-7]\.bmp' "$WORK/trace" | sed -E 's/^[0-9]+ +([0-9.]+) .*dat\/([1-7])\.bmp.*/\1 \2/' |
    awk -v expected="$WORK/expected" '
        BEGIN { while ((getline line < expected) > 0) { split(line, f, " "); pace[f[1]] = f[3] } }
        { t = $1; frame = $2
          if (frame == 1) star++
          else if (frame == last + 1 && star > 0) printf "%d %d %.3f\n", star, pace[star], (t - prev) * 1000 - pace[star]
          prev = t; last = frame }' >"$WORK/errors"
echo "stars: $(cut -d' ' -f1,2 "$WORK/errors" | uniq | tr '\n' ' ')"
echo "frame gaps measured: $(wc -l <"$WORK/errors")"
cut -d' ' -f3 "$WORK/errors" | awk '{print ($1 < 0 ? -$1 : $1)}' >"$WORK/abs"
echo "median |error|: $(median <"$WORK/abs") ms   p99 |error|: $(percentile 99 <"$WORK/abs") ms   max: $(sort -n "$WORK/abs" | tail -1) ms"
echo "mean error (signed): $(cut -d' ' -f3 "$WORK/errors" | awk '{s+=$1} END {printf "%.3f", s/NR}') ms"
