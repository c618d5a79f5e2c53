#!/usr/bin/env bash
# Kills kisera with SIGKILL at random moments while it rewrites a large "sav.dat" in place (the
# play folder takes no new file), and counts how often the file is left neither old nor new.
# usage: bench/faults/kill-inplace.sh BUILD [RUNS]        (as root: the program runs as nobody)
BUILD=$(realpath "$1") RUNS=${2:-200}
source "$(dirname "$0")/../common.sh"
[ "$(id -u)" -eq 0 ] || { echo "needs root, to run the program in a folder it may not write to"; exit 1; }
export QT_QPA_PLATFORM=offscreen # no window needed: the save happens before it is shown
chmod 0755 "$WORK" "$PLAY"
# 8.8 MB of notes below the count (CR LF lines, as the program writes them back).
{ yes $'notes kept below the count, line after line\r' || true; } | head -n 200000 >"$WORK/notes"
run() { # OLD NEW: the count before and the one the save writes
    local old=$1 new=$2 torn=0 before=0 after=0 i
    { printf '%s\r\n' "$old"; cat "$WORK/notes"; } >"$WORK/old"
    { printf '%s\r\n' "$new"; cat "$WORK/notes"; } >"$WORK/new"
    for i in $(seq 1 "$RUNS"); do
        cp "$WORK/old" "$PLAY/sav.dat"
        chmod 0666 "$PLAY/sav.dat"
        (cd "$PLAY" && exec setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$BUILD/src/qt/kisera") \
            >/dev/null 2>&1 &
        local pid=$!
        sleep "0.$(printf '%03d' $((RANDOM % 400)))"
        kill -9 "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        if cmp -s "$PLAY/sav.dat" "$WORK/old"; then before=$((before + 1))
        elif cmp -s "$PLAY/sav.dat" "$WORK/new"; then after=$((after + 1))
        else torn=$((torn + 1)); fi
    done
    echo "$old → $new: runs $RUNS   old $before   new $after   neither $torn"
}
run 11 12 # the same length: only the changed byte is written
run 9 10  # one byte longer: the whole text in one write call
