#!/usr/bin/env bash
# Runs a test program on X (Xvfb) with a private accessibility bus, where Qt's bridge is switched on
# and passes accessibility events on. usage: on_accessibility_bus.sh PROGRAM [ARGUMENT...]
set -euo pipefail
source "$(dirname "$0")/../../tools/xdisplay.sh"
source "$(dirname "$0")/../../tools/accessbus.sh"
work=$(mktemp -d /tmp/kisera-accessbus-XXXXXX)
cleanup() {
    accessbus_stop
    xdisplay_stop
    rm -rf "$work"
}
trap cleanup EXIT
xdisplay_start 640x480x24
accessbus_start "$work"
QT_QPA_PLATFORM=xcb "$@"
