# A private sound server (PulseAudio) for the tests and benchmarks that listen to the music: source it.
#
#   soundserver_start DIR   starts PulseAudio with its files under DIR (as nobody when run as
#                           root, since PulseAudio refuses root), a null sink as its only (so
#                           default) output in the test song's format (22050 Hz mono, so that
#                           nothing is converted), and exports PULSE_SERVER; sets SOUNDSERVER_PID.
#                           Returns only once the server answers (status 1 if it does not, its log
#                           on standard error). DIR's parent must be one nobody can enter.
#                           SOUNDSERVER_LOG_LEVEL=debug (or info …) sets the log's level (DIR/log).
#
# Stop it by its pid (the caller's EXIT trap): kill "$SOUNDSERVER_PID"; wait "$SOUNDSERVER_PID".

SOUNDSERVER_PID=""

soundserver_start() {
    local run=$1 as=() i
    mkdir -p "$run/home" "$run/runtime"
    if [ "$(id -u)" -eq 0 ]; then
        chown -R nobody:nogroup "$run"
        as=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
    fi
    "${as[@]}" env HOME="$run/home" XDG_RUNTIME_DIR="$run/runtime" \
        pulseaudio -n ${SOUNDSERVER_LOG_LEVEL:+--log-level=$SOUNDSERVER_LOG_LEVEL --log-time=1} --daemonize=no --exit-idle-time=-1 --disable-shm=yes --use-pid-file=no \
        -L "module-null-sink sink_name=null format=s16le rate=22050 channels=1" \
        -L "module-native-protocol-unix auth-anonymous=1 socket=$run/native" >"$run/log" 2>&1 &
    SOUNDSERVER_PID=$!
    export PULSE_SERVER="unix:$run/native"
    for i in $(seq 600); do # 30 s
        pactl info >/dev/null 2>&1 && return 0
        sleep 0.05
    done
    cat "$run/log" >&2
    return 1
}
