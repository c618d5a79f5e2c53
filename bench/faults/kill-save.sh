#!/usr/bin/env bash
# Kills kisera with SIGKILL at random moments of its start-up, around the save of "sav.dat", and checks
# that the file always holds the old count or the new one, whole.   usage: bench/faults/kill-save.sh BUILD [RUNS]
BUILD=$(realpath "$1") RUNS=${2:-500}
source "$(dirname "$0")/../common.sh"
cd "$PLAY"
export QT_QPA_PLATFORM=offscreen # no window needed: the save happens before it is shown
printf '0\r\n' >sav.dat
old=0 before=0 after=0
for i in $(seq 1 "$RUNS"); do
    [ $((old % 5)) -eq 4 ] && { old=$((old + 1)); printf '%d\r\n' "$old" >sav.dat; } # skip milestone boxes
    "$BUILD/src/qt/kisera" >/dev/null 2>&1 &
    pid=$!
    # Anywhere from at once to well past the save (the save lands some 30 to 60 ms in).
    sleep "0.$(printf '%03d' $((RANDOM % 120)))"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    content=$(od -An -c sav.dat | tr -s ' ')
    if [ "$content" = "$(printf '%d\r\n' "$old" | od -An -c | tr -s ' ')" ]; then
        before=$((before + 1))
    elif [ "$content" = "$(printf '%d\r\n' $((old + 1)) | od -An -c | tr -s ' ')" ]; then
        after=$((after + 1)) old=$((old + 1))
    else
        echo "FAIL: run $i left sav.dat as: $content" >&2
        exit 1
    fi
done
leftovers=$(find . -maxdepth 1 \( -name 'sav.dat.*' -o -name '.sav.dat.saving' \) | wc -l)
echo "runs: $RUNS   killed before the save: $before   after it: $after   temporary files left: $leftovers"
echo "sav.dat was always whole: the old count or the new one"
