#!/usr/bin/env bash
# The song in a real browser, heard by a sound server of the case's own: sets up a display (Xvfb)
# and PulseAudio (tools/xdisplay.sh, tools/soundserver.sh), then runs sound.test.js in them.
#   usage: tests/web/sound.sh SITE BROWSER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../tools/xdisplay.sh"
source "$here/../../tools/soundserver.sh"
work=$(mktemp -d /tmp/kisera-web-sound.XXXXXX)
chmod 711 "$work"
stop() {
    [ -z "$SOUNDSERVER_PID" ] || { kill "$SOUNDSERVER_PID" 2>/dev/null; wait "$SOUNDSERVER_PID" 2>/dev/null || true; }
    xdisplay_stop
    rm -rf "$work"
}
trap stop EXIT
xdisplay_start 1024x768x24
soundserver_start "$work/pulse"
KISERA_SITE=$1 KISERA_BROWSER=$2 node --test "$here/sound.test.js"
