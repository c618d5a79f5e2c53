#!/usr/bin/env bash
# Whether the tune is heard whole on a busy machine: each run starts the program while LOAD busy
# processes at the same priority keep the cores busy, records the sound server's null sink, and
# compares the recording with the song sample for sample (pcm_match). Also reads how much sound
# the stream holds on the server as it appears (pactl's "Buffer Latency"), and how long after the
# stream is made it starts to play (its first buffer filled), from the sound server's debug log.
#   usage: bench/underrun.sh BUILD [RUNS] [LOAD]
# BUFFER_MS=N gives the program PULSE_LATENCY_MSEC=N instead of its own choice (to compare
# settings; the recorder keeps its own). NICE=N runs the sound server, the recorder and the
# program at nice N, the busy processes staying at the caller's priority.
BUILD=$(realpath "$1") RUNS=${2:-10} LOAD=${3:-2}
source "$(dirname "$0")/common.sh"
source "$ROOT/tools/soundserver.sh"
loaders=()
for i in $(seq 1 "$LOAD"); do
    sh -c 'while :; do :; done' &
    loaders+=($!)
done
renice -n "${NICE:-0}" -p $$ >/dev/null
chmod 0755 "$WORK"
SOUNDSERVER_LOG_LEVEL=debug soundserver_start "$WORK/pulse" || exit 1
# The end-to-end cases' play folder: its tune is three seconds long.
"$BUILD/tests/e2e/make_fixture" "$WORK/fixture"
cp "$WORK/fixture/dat/rezizidaz.mp3" "$PLAY/dat/rezizidaz.mp3"
cd "$PLAY"
song="$PLAY/dat/rezizidaz.mp3"
stream_listed() { pactl list sink-inputs 2>/dev/null | grep -q 'application.name = "Kisera"'; }
whole=0
for run in $(seq 1 "$RUNS"); do
    printf '0\r\n' >sav.dat
    from=$(wc -l <"$WORK/pulse/log")
    parec -d null.monitor --raw --format=s16le --rate=22050 --channels=1 --latency-msec=20 >"$WORK/heard.raw" &
    parec_pid=$!
    until pactl list source-outputs 2>/dev/null | grep -q "application.process.id = \"$parec_pid\""; do sleep 0.05; done
    env ${BUFFER_MS:+PULSE_LATENCY_MSEC=$BUFFER_MS} "$BUILD/src/qt/kisera" >/dev/null 2>&1 &
    kisera_pid=$!
    until stream_listed; do sleep 0.02; done
    latency=$(LC_ALL=C pactl list sink-inputs | awk '/Buffer Latency/ {printf "%.0f", $3 / 1000}')
    while stream_listed; do sleep 0.1; done
    kill "$kisera_pid"
    wait "$kisera_pid" 2>/dev/null || true
    sleep 0.5
    kill -INT "$parec_pid"
    wait "$parec_pid" 2>/dev/null || true
    [ -n "${KEEP:-}" ] && cp "$WORK/heard.raw" "$KEEP.$run.raw"
    status=0
    result=$("$BUILD/tests/e2e/pcm_match" "$song" "$WORK/heard.raw" 2205) || status=$?
    if [ "$status" -eq 0 ]; then whole=$((whole + 1)); fi
    # PulseAudio's words: the stream's buffer settled, then its first underrun (the empty start) ended.
    start=$(tail -n +"$((from + 1))" "$WORK/pulse/log" |
        awk -F'[(|]' '/Final latency/ { made = $2 } made && /end of underrun/ && !done { printf "%.0f", ($2 - made) * 1000; done = 1 }')
    echo "$start" >>"$WORK/starts"
    echo "run $run: the stream holds $latency ms, plays ${start:-?} ms after it is made; $(tr '\n' ' ' <<<"$result")"
    echo "$latency" >>"$WORK/latencies"
done
kill "${loaders[@]}"
printf 'whole %d of %d with %d busy processes, nice %s (BUFFER_MS=%s); the stream holds a median %s ms\n' \
    "$whole" "$RUNS" "$LOAD" "${NICE:-0}" "${BUFFER_MS:-unset}" "$(median <"$WORK/latencies")"
printf 'it plays after a median %s ms, at most %s ms, from the stream made\n' "$(median <"$WORK/starts")" "$(sort -n "$WORK/starts" | tail -1)"
