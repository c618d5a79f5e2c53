#!/usr/bin/env bash
# Start-up: time from exec to the window being mapped, and peak RSS, of kisera against a bare
# Qt 6 window of the same size, run alternately in one go; with BEFORE, another build's program
# (the previous commit's, say) in the same rounds.   usage: bench/startup.sh BUILD [RUNS [BEFORE]]
BUILD=$(realpath "$1") RUNS=${2:-30} BEFORE=${3:+$(realpath "$3")}
source "$(dirname "$0")/common.sh"
cd "$PLAY"
# The build before runs just ahead of kisera in every other round, just after it in the others.
before() {
    printf '0\r\n' >sav.dat
    "$BUILD/bench/mapwait" "$BEFORE" >>"$WORK/before"
}
for i in $(seq 1 "$RUNS"); do
    "$BUILD/bench/mapwait" "$BUILD/bench/bare_window" >>"$WORK/bare"
    "$BUILD/bench/mapwait" "$BUILD/bench/bare_window" --text >>"$WORK/text"
    [ -z "$BEFORE" ] || [ $((i % 2)) -eq 1 ] || before
    printf '0\r\n' >sav.dat # always an ordinary start, never a milestone
    "$BUILD/bench/mapwait" "$BUILD/src/qt/kisera" >>"$WORK/kisera"
    [ -z "$BEFORE" ] || [ $((i % 2)) -eq 0 ] || before
done
for what in bare text kisera ${BEFORE:+before}; do
    printf '%-7s map %6.1f ms   peak RSS %6d KiB\n' "$what" \
        "$(cut -d' ' -f1 "$WORK/$what" | median)" "$(cut -d' ' -f2 "$WORK/$what" | median)"
done
awk -v a="$(cut -d' ' -f1 "$WORK/kisera" | median)" -v b="$(cut -d' ' -f1 "$WORK/bare" | median)" \
    'BEGIN {printf "ratio   map %.2fx\n", a/b}'
awk -v a="$(cut -d' ' -f2 "$WORK/kisera" | median)" -v b="$(cut -d' ' -f2 "$WORK/bare" | median)" \
    'BEGIN {printf "ratio   RSS %.2fx\n", a/b}'
awk -v a="$(cut -d' ' -f1 "$WORK/kisera" | median)" -v b="$(cut -d' ' -f1 "$WORK/text" | median)" \
    -v c="$(cut -d' ' -f2 "$WORK/kisera" | median)" -v d="$(cut -d' ' -f2 "$WORK/text" | median)" \
    'BEGIN {printf "against the window with text: map %.2fx, RSS %.2fx\n", a/b, c/d}'
if [ -n "$BEFORE" ]; then
    awk -v a="$(cut -d' ' -f1 "$WORK/kisera" | median)" -v b="$(cut -d' ' -f1 "$WORK/before" | median)" \
        -v c="$(cut -d' ' -f2 "$WORK/kisera" | median)" -v d="$(cut -d' ' -f2 "$WORK/before" | median)" \
        'BEGIN {printf "against the build before: map %.2fx, RSS %.2fx\n", a/b, c/d}'
fi
