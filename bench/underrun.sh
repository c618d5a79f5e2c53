#!/usr/bin/env bash
# Whether the tune is heard whole on a busy machine: each run starts the program while LOAD busy
# processes at the same priority keep the cores busy, records the sound server's null sink, and
# compares the recording with the song sample for sample (pcm_match). Also times the window's map
# against the first sound heard.   usage: bench/underrun.sh BUILD [RUNS] [LOAD]
# PULSE_LATENCY_MSEC in the environment, when set, is the libpulse buffer asked for instead of the
# program's own choice (to compare settings).
BUILD=$(realpath "$1") RUNS=${2:-10} LOAD=${3:-2}
source "$(dirname "$0")/common.sh"
source "$ROOT/tools/soundserver.sh"
chmod 0755 "$WORK"
soundserver_start "$WORK/pulse" || exit 1
cd "$PLAY"
song="$PLAY/dat/rezizidaz.mp3"
loaders=()
for i in $(seq 1 "$LOAD"); do
    sh -c 'while :; do :; done' &
    loaders+=($!)
done
stream_listed() { pactl list sink-inputs 2>/dev/null | grep -q 'application.name = "Kisera"'; }
whole=0
for run in $(seq 1 "$RUNS"); do
    printf '0\r\n' >sav.dat
    parec -d null.monitor --raw --format=s16le --rate=22050 --channels=1 --latency-msec=20 >"$WORK/heard.raw" &
    parec_pid=$!
    until pactl list source-outputs 2>/dev/null | grep -q "application.process.id = \"$parec_pid\""; do sleep 0.05; done
    recording_from=$(date +%s%N)
    # The map's moment, from mapwait; the program then plays on until the tune has ended.
    MAPWAIT_LINGER_MS=6000 "$BUILD/bench/mapwait" "$BUILD/src/app/kisera" >"$WORK/map"
    mapped=$(cut -d' ' -f3 "$WORK/map")
    while stream_listed; do sleep 0.1; done
    sleep 0.5
    kill -INT "$parec_pid"
    wait "$parec_pid" 2>/dev/null || true
    # The first sounding sample's moment, from the recording's start (the recorder's own 20 ms aside).
    first=$(od -An -v -t d2 -w2 "$WORK/heard.raw" | awk '$1 != 0 {print NR - 1; exit}')
    result=$("$BUILD/tests/e2e/pcm_match" "$song" "$WORK/heard.raw" 2205 | tr '\n' ' ')
    if "$BUILD/tests/e2e/pcm_match" "$song" "$WORK/heard.raw" 2205 >/dev/null; then whole=$((whole + 1)); fi
    delay=$(awk -v f="${first:-0}" -v r="$recording_from" -v m="$mapped" 'BEGIN {printf "%.1f", (r - m) / 1e6 + f / 22.05}')
    echo "run $run: map → first sound $delay ms; $result"
    echo "$delay" >>"$WORK/delays"
done
kill "${loaders[@]}"
printf 'whole %d of %d with %d busy processes (PULSE_LATENCY_MSEC=%s); map → first sound median %s ms\n' \
    "$whole" "$RUNS" "$LOAD" "${PULSE_LATENCY_MSEC:-unset}" "$(median <"$WORK/delays")"
