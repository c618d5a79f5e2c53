#!/usr/bin/env bash
# From the window's map to the program's stream appearing on a sound server (PulseAudio with a
# null sink, as the sound tests run it), at an ordinary start.   usage: bench/stream.sh BUILD [RUNS]
BUILD=$(realpath "$1") RUNS=${2:-30}
source "$(dirname "$0")/common.sh"
run="$WORK/pulse"
mkdir -p "$run/home" "$run/runtime"
chmod 0755 "$WORK"
as=()
if [ "$(id -u)" -eq 0 ]; then
    chown -R nobody:nogroup "$run"
    as=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
fi
"${as[@]}" env HOME="$run/home" XDG_RUNTIME_DIR="$run/runtime" \
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm=yes --use-pid-file=no \
    -L "module-null-sink sink_name=null format=s16le rate=22050 channels=1" \
    -L "module-native-protocol-unix auth-anonymous=1 socket=$run/native" >"$WORK/pulse.log" 2>&1 &
export PULSE_SERVER="unix:$run/native"
xdisplay_poll 30 pactl info >/dev/null 2>&1 || { cat "$WORK/pulse.log" >&2; exit 1; }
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
    mapped=$("$BUILD/bench/mapwait" "$BUILD/src/app/kisera" | cut -d' ' -f3)
    stream=$(sed -n "$((before + 1))p" "$WORK/streams")
    [ -n "$stream" ] && echo $(( (stream - mapped) / 100000 )) | awk '{printf "%.1f\n", $1 / 10}' >>"$WORK/delays"
done
printf 'map → stream: median %s ms, p90 %s ms, of %d runs with a stream\n' \
    "$(median <"$WORK/delays")" "$(percentile 90 <"$WORK/delays")" "$(wc -l <"$WORK/delays")"
