#!/usr/bin/env bash
# The program in a real desktop, started headless by the test: what frame and caption it gets.
# usage: desktop.sh CASE KISERA MAKE_FIXTURE XCLOSE      CASE: gnome
#
# gnome: GNOME's compositor (Mutter, on Wayland with XWayland), as a GNOME session starts the
# program: XDG_SESSION_TYPE=wayland, WAYLAND_DISPLAY and DISPLAY set, Qt's Wayland plugin
# installed. Mutter draws no frames for Wayland clients, so the program goes through XWayland
# and Mutter frames it: the test reads, from the X server Mutter runs, the caption, the size
# hints, the actions Mutter allows (no maximise) and the frame it drew, closes the window as
# GNOME's window list does, and checks the count and the status.
#
# Mutter insists on a world-writable /tmp/.X11-unix, which a machine whose X sockets folder was
# made under a strict umask lacks. The test therefore runs in a mount namespace of its own
# (unshare; as a user namespace where the user is not root), with a folder of its own mounted
# over /tmp/.X11-unix there: nothing outside changes. Skips (77), saying why, where Mutter or
# XWayland is missing or no namespace can be made.
set -euo pipefail
case_name=$1 kisera=$2 make_fixture=$3 xclose=$4
export LANG=C.UTF-8 LC_ALL=C.UTF-8

skip() { echo "SKIP ($case_name): $*"; exit 77; }
fail() {
    echo "FAIL ($case_name): $*" >&2
    for log in "$work"/*.log; do [ -f "$log" ] && sed "s|^|  $(basename "$log"): |" "$log" >&2; done
    exit 1
}

if [ -z "${KISERA_DESKTOP_NAMESPACE:-}" ]; then
    case "$case_name" in
    gnome)
        command -v mutter >/dev/null || skip "mutter is not installed (make desktop-test installs it)"
        command -v Xwayland >/dev/null || skip "Xwayland is not installed (make desktop-test installs it)"
        ;;
    *) echo "unknown case $case_name" >&2; exit 2 ;;
    esac
    if [ "$(id -u)" -eq 0 ]; then namespace=(unshare --mount --propagation private)
    else namespace=(unshare --user --map-root-user --mount --propagation private); fi
    "${namespace[@]}" true 2>/dev/null || skip "no mount namespace can be made here (${namespace[*]})"
    KISERA_DESKTOP_NAMESPACE=1 exec "${namespace[@]}" bash "$0" "$@"
fi

work=$(mktemp -d /tmp/kisera-desktop-XXXXXX)
desktop_pid="" kisera_pid=""
cleanup() {
    for pid in $kisera_pid $desktop_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    cd /
    umount /tmp/.X11-unix 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

poll() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.05
    done
}

mkdir -m 1777 "$work/x11"
mkdir -p /tmp/.X11-unix
mount --bind "$work/x11" /tmp/.X11-unix
mkdir -m 0700 "$work/run"
export XDG_RUNTIME_DIR="$work/run" HOME="$work/home" GSETTINGS_BACKEND=memory
mkdir -p "$HOME"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM QT_WAYLAND_DECORATION XAUTHORITY
"$make_fixture" "$work/play"
cd "$work/play"

# The desktop runs one command of its own with the session's variables; the test takes them
# from it and starts the program itself, so that it holds the program's pid.
socket="kisera-$$"
dbus-run-session -- mutter --headless --wayland --wayland-display="$socket" --virtual-monitor 640x480 \
    -- bash -c 'env >"$0.part" && mv "$0.part" "$0" && exec sleep 3600' "$work/session" \
    >"$work/desktop.log" 2>&1 &
desktop_pid=$!
poll 60 test -s "$work/session" || fail "Mutter did not start its session"
session_value() { sed -n "s/^$1=//p" "$work/session"; }
export DISPLAY="$(session_value DISPLAY)" WAYLAND_DISPLAY="$(session_value WAYLAND_DISPLAY)"
xauthority="$(session_value XAUTHORITY)"
[ -n "$xauthority" ] && export XAUTHORITY="$xauthority"
[ -n "$DISPLAY" ] && [ -n "$WAYLAND_DISPLAY" ] || fail "the session has no X display beside Wayland"
export XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME

# Started under another file name: the desktop still knows it as kisera.
cp "$kisera" "$work/star-toy"
WAYLAND_DEBUG=client "$work/star-toy" >"$work/kisera.log" 2>&1 &
kisera_pid=$!

window_id() { xdotool search --classname '^kisera$' 2>/dev/null | head -n 1; }
# The window as the desktop has it: mapped, framed and given its allowed actions.
framed() {
    id=$(window_id)
    [ -n "$id" ] && xprop -id "$id" _NET_FRAME_EXTENTS _NET_WM_ALLOWED_ACTIONS 2>/dev/null |
        grep -q '_NET_WM_ALLOWED_ACTIONS(ATOM) = '
}
poll 60 framed || fail "no window on the session's X display $DISPLAY"
id=$(window_id)
props=$(xprop -id "$id")
echo "$props" | grep -E '^(_NET_WM_NAME|WM_CLASS|_NET_FRAME_EXTENTS|_NET_WM_ALLOWED_ACTIONS)' | sed 's/^/  /'

grep -qE 'xdg_toplevel[@#][0-9]+' "$work/kisera.log" && fail "a native Wayland window, framed by Qt itself"
echo "$props" | grep -qxF '_NET_WM_NAME(UTF8_STRING) = "キセラ　1.3"' || fail "the caption is not whole"
echo "$props" | grep -qxF 'WM_CLASS(STRING) = "kisera", "kisera"' || fail "not matched to kisera.desktop"
echo "$props" | grep -q 'program specified minimum size: 183 by 161' || fail "no fixed minimum size"
echo "$props" | grep -q 'program specified maximum size: 183 by 161' || fail "no fixed maximum size"
actions=$(echo "$props" | sed -n 's/^_NET_WM_ALLOWED_ACTIONS(ATOM) = //p')
[[ "$actions" == *_NET_WM_ACTION_CLOSE* ]] || fail "the desktop offers no close: $actions"
for refused in _NET_WM_ACTION_MAXIMIZE_HORZ _NET_WM_ACTION_MAXIMIZE_VERT _NET_WM_ACTION_RESIZE; do
    [[ "$actions" != *$refused* ]] || fail "the desktop offers $refused on a window of fixed size"
done
# A title bar drawn by the desktop: left, right, top, bottom.
read -r _ _ top _ < <(echo "$props" | sed -n 's/^_NET_FRAME_EXTENTS(CARDINAL) = //p' | tr -d ,)
[ "${top:-0}" -gt 0 ] || fail "the desktop drew no title bar"
# GNOME's frame shows, of the buttons its layout names, those the window allows.
layout=$(gsettings get org.gnome.desktop.wm.preferences button-layout 2>/dev/null || echo "?")
echo "  the desktop's button layout: $layout"

[ "$(od -An -c sav.dat | tr -s ' ')" = "$(printf '1\r\n' | od -An -c | tr -s ' ')" ] ||
    fail "sav.dat holds '$(cat sav.dat 2>/dev/null)'"
"$xclose" --desktop "$id"
poll 30 bash -c "! kill -0 $kisera_pid 2>/dev/null" || fail "the program did not end when the desktop closed it"
status=0
wait "$kisera_pid" || status=$?
kisera_pid=""
[ "$status" -eq 0 ] || fail "exit status $status"
echo "ok ($case_name)"
