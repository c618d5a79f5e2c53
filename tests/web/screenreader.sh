#!/usr/bin/env bash
# A blind player's night in a real browser, by ear: Orca reads the page and the player acts only on what its voice said.
# Sets up what a Japanese player's desktop has, each part the case's own and stopped by it: a
# display (Xvfb), a sound server, a session bus with the accessibility bus, a ja_JP.UTF-8 locale
# and a speech server speaking Japanese at Open JTalk's pace (tools/voice/japanesevoice.sh: the
# stand-in voice on every machine), then serves the site and plays it (orca_web.py).
#   usage: tests/web/screenreader.sh SITE BROWSER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
site=$1 browser=$2
for needed in orca speech-dispatcher xdotool; do
    command -v "$needed" >/dev/null || { echo "SKIP: $needed is not installed"; exit 77; }
done
if pgrep -u "$(id -u)" -x orca >/dev/null; then
    echo "SKIP: an Orca of this user runs already, and Orca starts only once per user"
    exit 77
fi
source "$here/../../tools/xdisplay.sh"
source "$here/../../tools/soundserver.sh"
source "$here/../../tools/accessbus.sh"
source "$here/../../tools/voice/japanesevoice.sh"
work=$(mktemp -d /tmp/kisera-web-reader.XXXXXX)
chmod 711 "$work" # the sound server runs as nobody when the case runs as root
server_pid=""
stop() {
    # What the player started and had no time to stop (Orca and the browser).
    if [ -f "$work/pids" ]; then
        local helper
        for helper in $(cat "$work/pids"); do kill "$helper" 2>/dev/null || true; done
    fi
    [ -z "$server_pid" ] || { kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null || true; }
    japanesevoice_stop
    accessbus_stop
    [ -z "$SOUNDSERVER_PID" ] || { kill "$SOUNDSERVER_PID" 2>/dev/null; wait "$SOUNDSERVER_PID" 2>/dev/null || true; }
    xdisplay_stop
    rm -rf "$work"
}
trap stop EXIT

mkdir -p "$work/home" "$work/runtime"
chmod 0700 "$work/runtime"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
xdisplay_start 1024x768x24
soundserver_start "$work/pulse"
accessbus_start "$work"
japaneselocale "$work"
japanesevoice_start "$work" stand-in
echo "voice: $JAPANESEVOICE"

node "$here/../../tools/web/serve.js" "$site" 0 >"$work/address" 2>"$work/serve.log" &
server_pid=$!
xdisplay_poll 30 test -s "$work/address" || { echo "the site's server did not start:" >&2; cat "$work/serve.log" >&2; exit 1; }

status=0
/usr/bin/python3 "$here/orca_web.py" "$work" "$browser" "$(head -1 "$work/address")" "$(japanesevoice_log "$work")" || status=$?
exit "$status"
