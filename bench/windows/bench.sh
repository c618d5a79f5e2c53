#!/bin/bash
# The Windows program's figures for docs/PERFORMANCE.md, under Wine, side by side in one run: start-up
# to the first paint and the working set against a bare window with one label, the timer's error
# against the system's plain timer, and the program's size; with BEFORE, another build's kisera.exe
# (the previous commit's, say) in the same rounds.
# usage: bench/windows/bench.sh WINDOWS_BUILD [STARTS [BEFORE]]
set -euo pipefail
build=$(realpath "$1") starts=${2:-20} before=${3:+$(realpath "$3")}
top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/tools/xdisplay.sh"
source "$top/tools/wine/wine.sh"
source "$top/tools/soundserver.sh"
work=$(mktemp -d /tmp/kisera-wine-bench-XXXXXX)
chmod 0755 "$work"
pulse_pid=""
trap 'wine_stop "$work/wine"; [ -z "$pulse_pid" ] || kill "$pulse_pid"; xdisplay_stop; rm -rf "$work"' EXIT

xdisplay_start 1024x768x24
soundserver_start "$work/pulse"
pulse_pid=$SOUNDSERVER_PID
mkdir -p "$work/wine/play"
wine_start "$work/wine"
play="$work/wine/play"
cp -r "$top/data/dat" "$play/"
printf '100\r\n' >"$play/sav.dat" # past the greetings: every start opens its window at once
cp "$build/src/windows/zip/kisera-"*/kisera.exe "$play/kisera.exe"
[ -z "$before" ] || cp "$before" "$play/before.exe"
cp "$build/bench/windows/bare_window.exe" "$build/bench/windows/startbench.exe" "$build/bench/windows/timerbench.exe" "$play/"
[ "$(id -u)" -ne 0 ] || chown -R nobody:nogroup "$work/wine"
cd "$play"
run() { wine_run "$work/wine" "$@" 2>/dev/null | tr -d '\r'; }

echo "start-up to the first paint, working set (median of $starts starts each, alternating):"
# The build before goes first in every other round: the first start of a round is the slower.
for round in $(seq "$starts"); do
    [ -z "$before" ] || [ $((round % 2)) -eq 1 ] || run startbench.exe 1 TForm1 before.exe >>"$work/before.txt"
    run startbench.exe 1 TForm1 kisera.exe >>"$work/kisera.txt"
    run startbench.exe 1 BareWindow bare_window.exe >>"$work/bare.txt"
    [ -z "$before" ] || [ $((round % 2)) -eq 0 ] || run startbench.exe 1 TForm1 before.exe >>"$work/before.txt"
done
median() { sort -n -k"$2" "$1" | awk -v k="$2" '{ v[NR] = $k } END { print v[int(NR / 2) + 1] }'; }
for name in kisera bare ${before:+before}; do
    echo "  $name: $(median "$work/$name.txt" 1) ms, $(median "$work/$name.txt" 3) KiB"
done
awk -v k="$(median "$work/kisera.txt" 1)" -v b="$(median "$work/bare.txt" 1)" \
    -v km="$(median "$work/kisera.txt" 3)" -v bm="$(median "$work/bare.txt" 3)" \
    'BEGIN { printf "  kisera / bare: start-up %.2f×, working set %.2f×\n", k / b, km / bm }'
[ -z "$before" ] || awk -v k="$(median "$work/kisera.txt" 1)" -v b="$(median "$work/before.txt" 1)" \
    -v km="$(median "$work/kisera.txt" 3)" -v bm="$(median "$work/before.txt" 3)" \
    'BEGIN { printf "  kisera / the build before: start-up %.2f×, working set %.2f×\n", k / b, km / bm }'
echo "the timer at 103 ms:"
run timerbench.exe 60 | sed 's/^/  /'
echo "size: kisera.exe $(stat -c %s kisera.exe) bytes (stripped, static), bare_window.exe $(stat -c %s bare_window.exe) bytes"
