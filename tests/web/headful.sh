#!/usr/bin/env bash
# A page's case in a real, headful browser: a display and a sound server of the case's own, then the case.
# The display is Xvfb and the sound server PulseAudio (tools/xdisplay.sh, tools/soundserver.sh);
# the cases: the song heard (sound.test.js), the browser's own zoom keys on its window (zoom.test.js).
#   usage: tests/web/headful.sh SITE BROWSER CASE.test.js
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../tools/xdisplay.sh"
source "$here/../../tools/soundserver.sh"
work=$(mktemp -d /tmp/kisera-web-headful.XXXXXX)
chmod 711 "$work"
stop() {
    [ -z "$SOUNDSERVER_PID" ] || { kill "$SOUNDSERVER_PID" 2>/dev/null; wait "$SOUNDSERVER_PID" 2>/dev/null || true; }
    xdisplay_stop
    rm -rf "$work"
}
trap stop EXIT
xdisplay_start 1024x768x24
soundserver_start "$work/pulse"
KISERA_SITE=$1 KISERA_BROWSER=$2 node --test "$here/$3"
