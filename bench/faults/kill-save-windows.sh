#!/usr/bin/env bash
# Kills the Windows program (SIGKILL to its Wine process) at random moments of its start-up under
# Wine, around the save of "sav.dat", and checks that the file always holds the old count or the
# new one, whole.   usage: bench/faults/kill-save-windows.sh WINDOWS_BUILD [RUNS]
set -euo pipefail
build=$(realpath "$1") runs=${2:-200}
top=$(cd "$(dirname "$0")/../.." && pwd)
source "$top/tools/xdisplay.sh"
source "$top/tools/wine/wine.sh"
work=$(mktemp -d /tmp/kisera-wine-faults-XXXXXX)
chmod 0755 "$work"
trap 'wine_stop "$work/wine"; xdisplay_stop; rm -rf "$work"' EXIT

xdisplay_start 1024x768x24
mkdir -p "$work/wine/play"
wine_start "$work/wine"
play="$work/wine/play"
cp -r "$top/data/dat" "$play/"
cp "$build/src/windows/kisera.exe" "$play/kisera.exe"
as=$(wine_as)
give() { [ -z "$as" ] || chown -R nobody:nogroup "$@"; }
give "$work/wine"
cd "$play"
count() { printf '%d\r\n' "$1"; }
count 0 >sav.dat
give sav.dat
mapfile -t environment < <(wine_env "$work/wine")
old=0 before=0 after=0
for i in $(seq 1 "$runs"); do
    # Past the milestones' boxes: every start saves and opens its window.
    if [ $((old % 5)) -eq 4 ]; then old=$((old + 1)); count "$old" >sav.dat; give sav.dat; fi
    # Started as the job itself (not through a function's subshell), so that its pid is the
    # program's own Wine process.
    # shellcheck disable=SC2086
    env "${environment[@]}" $as "$(wine_loader)" ./kisera.exe >/dev/null 2>&1 &
    pid=$!
    # Anywhere from at once to past the save (a Wine start saves some 100 to 300 ms in).
    sleep "0.$(printf '%03d' $((RANDOM % 400)))"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    content=$(od -An -c sav.dat | tr -s ' ')
    if [ "$content" = "$(count "$old" | od -An -c | tr -s ' ')" ]; then
        before=$((before + 1))
    elif [ "$content" = "$(count $((old + 1)) | od -An -c | tr -s ' ')" ]; then
        after=$((after + 1)) old=$((old + 1))
    else
        echo "FAIL: run $i left sav.dat as: $content" >&2
        exit 1
    fi
done
leftovers=$(find . -maxdepth 1 -name '.sav.dat.saving' | wc -l)
echo "runs: $runs   killed before the save: $before   after it: $after   temporary files left: $leftovers"
echo "sav.dat was always whole: the old count or the new one"
