#!/usr/bin/env bash
# The program in a real desktop, started headless by the test: what frame and caption it gets.
# usage: desktop.sh CASE KISERA MAKE_FIXTURE XCLOSE      CASE: gnome or kde
#
# gnome: GNOME's compositor (Mutter, on Wayland with XWayland), as a GNOME session starts the
# program: XDG_SESSION_TYPE=wayland, WAYLAND_DISPLAY and DISPLAY set, Qt's Wayland plugin
# installed. Mutter draws no frames for Wayland clients, so the program goes through XWayland
# and Mutter frames it: the test reads, from the X server Mutter runs, the caption, the size
# hints, the actions Mutter allows (no maximise) and the frame it drew, closes the window as
# GNOME's window list does, and checks the count and the status.
#
# kde: KWin on Wayland with XWayland, as Plasma starts the program. KWin draws frames for Wayland
# clients, so the program stays native and asks KWin for its frame (xdg-decoration). The test
# reads from KWin itself, through a script of its own, the caption, the buttons the frame can
# offer (minimise, maximise, close) and the size, then closes the window through KWin.
# KWin's installed file carries a file capability (cap_sys_resource) that some containers refuse
# to execute ("Operation not permitted"); the test runs a copy of its own, which has none (KWin
# only uses it to raise its file limit).
#
# Mutter insists on a world-writable /tmp/.X11-unix, which a machine whose X sockets folder was
# made under a strict umask lacks. Each case therefore runs in a mount namespace of its own
# (unshare; as a user namespace where the user is not root), with a folder of its own mounted
# over /tmp/.X11-unix there: nothing outside changes. Skips (77), saying why, where the desktop or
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
        ;;
    kde)
        command -v kwin_wayland >/dev/null || skip "kwin_wayland is not installed (make desktop-test installs it)"
        ;;
    *) echo "unknown case $case_name" >&2; exit 2 ;;
    esac
    command -v Xwayland >/dev/null || skip "Xwayland is not installed (make desktop-test installs it)"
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
printf '#!/bin/sh\nenv >"%s.part" && mv "%s.part" "%s" && exec sleep 3600\n' \
    "$work/session" "$work/session" "$work/session" >"$work/report-session"
chmod +x "$work/report-session"
case "$case_name" in
gnome)
    dbus-run-session -- mutter --headless --wayland --wayland-display="$socket" --virtual-monitor 640x480 \
        -- "$work/report-session" >"$work/desktop.log" 2>&1 &
    ;;
kde)
    cp "$(command -v kwin_wayland)" "$work/kwin_wayland"
    # Its scripts' print() is a debug message of its own category.
    QT_LOGGING_RULES="kwin_scripting.debug=true" dbus-run-session -- "$work/kwin_wayland" --virtual \
        --width 640 --height 480 --socket "$socket" --xwayland \
        "$work/report-session" >"$work/desktop.log" 2>&1 &
    ;;
esac
desktop_pid=$!
poll 60 test -s "$work/session" || fail "the desktop did not start its session"
session_value() { sed -n "s/^$1=//p" "$work/session"; }
for name in DISPLAY WAYLAND_DISPLAY XAUTHORITY DBUS_SESSION_BUS_ADDRESS; do
    value=$(session_value "$name")
    [ -n "$value" ] && export "$name=$value"
done
[ -n "${DISPLAY:-}" ] && [ -n "${WAYLAND_DISPLAY:-}" ] || fail "the session has no X display beside Wayland"
export XDG_SESSION_TYPE=wayland

# Started under another file name: the desktop still knows it as kisera.
cp "$kisera" "$work/star-toy"
WAYLAND_DEBUG=client "$work/star-toy" >"$work/kisera.log" 2>&1 &
kisera_pid=$!
running() { kill -0 "$kisera_pid" 2>/dev/null; }

# GNOME: the window is an X11 client of XWayland, framed by Mutter; read from the X server.
check_gnome() {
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
    echo "  the desktop's button layout: $(gsettings get org.gnome.desktop.wm.preferences button-layout 2>&1)"
    expect_counted
    "$xclose" --desktop "$id"
}

# A script run inside KWin; what it prints comes out in KWin's log.
scripts=0
kwin_script() {
    scripts=$((scripts + 1))
    local file="$work/script-$scripts.js" id
    printf '%s\n' "const windows = workspace.windowList ? workspace.windowList() : workspace.clientList();" \
        "for (const w of windows) { if (w.resourceClass != 'kisera') continue; $1 }" >"$file"
    id=$(gdbus call --session --dest org.kde.KWin --object-path /Scripting \
        --method org.kde.kwin.Scripting.loadScript "$file" "kisera-$scripts" | tr -dc 0-9)
    [ -n "$id" ] || fail "KWin did not load a script"
    # Runs the scripts loaded and not yet running (the path of one script differs between releases).
    gdbus call --session --dest org.kde.KWin --object-path /Scripting --method org.kde.kwin.Scripting.start >/dev/null
}

# KDE: the window is KWin's native Wayland client with KWin's frame; ask KWin itself.
check_kde() {
    toplevel() { grep -E "$1" "$work/kisera.log"; }
    poll 60 toplevel 'zxdg_toplevel_decoration_v1[@#][0-9]+\.configure\(2\)' >/dev/null ||
        fail "no frame drawn by KWin for a native window"
    toplevel 'xdg_toplevel[@#][0-9]+\.set_app_id\("kisera"\)' >/dev/null || fail "the app id is not kisera"
    toplevel 'xdg_toplevel[@#][0-9]+\.set_min_size\(183, 161\)' >/dev/null || fail "no fixed minimum size"
    toplevel 'xdg_toplevel[@#][0-9]+\.set_max_size\(183, 161\)' >/dev/null || fail "no fixed maximum size"
    described() {
        kwin_script "print('KISERA ' + JSON.stringify({caption: w.caption, minimizable: w.minimizable,
            maximizable: w.maximizable, closeable: w.closeable, resizeable: w.resizeable, noBorder: w.noBorder,
            frame: [w.frameGeometry.width, w.frameGeometry.height]}));"
        poll 5 grep -q 'KISERA {' "$work/desktop.log"
    }
    poll 60 described || fail "KWin lists no window of kisera"
    local window
    window=$(grep -m1 -o 'KISERA {.*}' "$work/desktop.log" | sed 's/^KISERA //')
    echo "  KWin's window: $window"
    python3 - "$window" <<'CHECK' || fail "KWin's window is not as meant: $window"
import json, sys
w = json.loads(sys.argv[1])
# KWin shows every caption with its white space simplified: the ideographic space as a plain one.
wanted = dict(caption="キセラ 1.3", maximizable=False, closeable=True, resizeable=False, noBorder=False)
wrong = {k: w.get(k) for k, v in wanted.items() if w.get(k) != v}
if not (w["frame"][0] >= 183 and w["frame"][1] > 161):
    wrong["frame"] = w["frame"]  # no title bar drawn over the 183 x 161 window
print("  wrong:", wrong) if wrong else None
sys.exit(1 if wrong else 0)
CHECK
    expect_counted
    kwin_script "w.closeWindow();"
}

expect_counted() {
    [ "$(od -An -c sav.dat | tr -s ' ')" = "$(printf '1\r\n' | od -An -c | tr -s ' ')" ] ||
        fail "sav.dat holds '$(cat sav.dat 2>/dev/null)'"
}

"check_$case_name"
poll 30 bash -c "! kill -0 $kisera_pid 2>/dev/null" || fail "the program did not end when the desktop closed it"
status=0
wait "$kisera_pid" || status=$?
kisera_pid=""
[ "$status" -eq 0 ] || fail "exit status $status"
echo "ok ($case_name)"
