#!/usr/bin/env bash
# Cold start: exec → map of kisera and of the bare window with one line of Japanese, each after the
# page cache is dropped (as after a reboot), alternately.   usage: bench/coldstart.sh BUILD [RUNS]
# Needs root (it writes /proc/sys/vm/drop_caches), and slows the whole machine while it runs.
BUILD=$(realpath "$1") RUNS=${2:-20}
source "$(dirname "$0")/common.sh"
[ -w /proc/sys/vm/drop_caches ] || { echo "needs root: the page cache cannot be dropped here"; exit 1; }
cold() { sync; echo 3 >/proc/sys/vm/drop_caches; }
cd "$PLAY"
for i in $(seq 1 "$RUNS"); do
    cold
    "$BUILD/bench/mapwait" "$BUILD/bench/bare_window" --text >>"$WORK/text"
    printf '0\r\n' >sav.dat
    cold
    "$BUILD/bench/mapwait" "$BUILD/src/qt/kisera" >>"$WORK/kisera"
done
text=$(cut -d' ' -f1 "$WORK/text" | median) kisera=$(cut -d' ' -f1 "$WORK/kisera" | median)
printf 'cold: window with text %s ms, kisera %s ms, ratio %s\n' "$text" "$kisera" \
    "$(awk -v a="$kisera" -v b="$text" 'BEGIN {printf "%.2fx", a/b}')"
