#!/usr/bin/env bash
# From the window's map to the program's stream appearing on a sound server (PulseAudio with a
# null sink, as the sound tests run it), at an ordinary start.   usage: bench/stream.sh BUILD [RUNS]
BUILD=$(realpath "$1") RUNS=${2:-30}
source "$(dirname "$0")/common.sh"
source "$ROOT/tools/soundserver.sh"
chmod 0755 "$WORK"
soundserver_start "$WORK/pulse" || exit 1
# Each new stream, stamped as the server announces it.
pactl subscribe | while read -r line; do
    case "$line" in *"'new' on sink-input"*) echo "$(date +%s%N)" ;; esac
done >"$WORK/streams" &
sleep 0.5 # the subscription is up (nothing on screen to wait for)
cd "$PLAY"
export MAPWAIT_LINGER_MS=400
for i in $(seq 1 "$RUNS"); do
    printf '0\r\n' >sav.dat
    before=$(wc -l <"$WORK/streams")
    mapped=$("$BUILD/bench/mapwait" "$BUILD/src/qt/kisera" | cut -d' ' -f3)
    stream=$(sed -n "$((before + 1))p" "$WORK/streams")
    [ -n "$stream" ] && echo $(( (stream - mapped) / 100000 )) | awk '{printf "%.1f\n", $1 / 10}' >>"$WORK/delays"
done
printf 'map → stream: median %s ms, p90 %s ms, of %d runs with a stream\n' \
    "$(median <"$WORK/delays")" "$(percentile 90 <"$WORK/delays")" "$(wc -l <"$WORK/delays")"
