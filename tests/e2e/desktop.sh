#!/usr/bin/env bash
# The program in a real desktop, started headless by the test: what frame and caption it gets.
# usage: desktop.sh CASE KISERA MAKE_FIXTURE XCLOSE      CASE: gnome, kde, gnome-x11 or kde-x11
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
# gnome-x11, kde-x11: the same desktops' X11 sessions (on an Xvfb of the test's own), where the
# program is an X11 client whatever else is installed; the same checks through X and KWin.
#
# KWin's installed file carries a file capability (cap_sys_resource) that some containers refuse
# to execute ("Operation not permitted"); the test runs a copy of its own, which has none (KWin
# only uses it to raise its file limit).
#
# Mutter insists on a world-writable /tmp/.X11-unix, which a machine's may not be (1755 here).
# Each case therefore runs in a mount namespace of its own (unshare; as a user namespace where
# the user is not root), with a folder of its own mounted over /tmp/.X11-unix there, and in a PID
# namespace, so that every process the desktop starts ends with the test: nothing outside
# changes. Skips (77), saying why, where the desktop or XWayland is missing or no namespace can
# be made.
#
# With KISERA_DESKTOP_SHOT=FILE.png the case also keeps a picture of the window in its frame,
# taken through the desktop's own screenshot interface (tools/desktopshot.py; GNOME's needs GNOME
# Shell, not Mutter alone).
set -euo pipefail
case_name=$1 kisera=$2 make_fixture=$3 xclose=$4
tools=$(realpath "$(dirname "$0")/../../tools")
export LANG=C.UTF-8 LC_ALL=C.UTF-8

skip() { echo "SKIP ($case_name): $*"; exit 77; }
fail() {
    echo "FAIL ($case_name): $*" >&2
    for log in "$work"/*.log; do [ -f "$log" ] && sed "s|^|  $(basename "$log"): |" "$log" >&2; done
    exit 1
}

if [ -z "${KISERA_DESKTOP_NAMESPACE:-}" ]; then
    case "$case_name" in
    gnome | gnome-x11)
        command -v mutter >/dev/null || skip "mutter is not installed (make desktop-test installs it)"
        if [ "$case_name" = gnome-x11 ]; then
            # GNOME's X11 session is gone from GNOME 50 on (Debian unstable has 51): no --x11.
            shell_command=$(command -v gnome-shell || command -v mutter)
            grep -qE -- '^ *--x11 ' <<<"$("$shell_command" --help 2>&1)" ||
                skip "$("$shell_command" --version 2>/dev/null | head -n 1) has no X11 session"
        fi
        ;;
    kde)
        command -v kwin_wayland >/dev/null || skip "kwin_wayland is not installed (make desktop-test installs it)"
        ;;
    kde-x11)
        command -v kwin_x11 >/dev/null || skip "kwin_x11 is not installed (make desktop-test installs it)"
        ;;
    *) echo "unknown case $case_name" >&2; exit 2 ;;
    esac
    command -v Xwayland >/dev/null || skip "Xwayland is not installed (make desktop-test installs it)"
    # A PID namespace as well: whatever the desktop started (XWayland, its helpers) ends with the test.
    namespace=(unshare --mount --propagation private --pid --fork --kill-child --mount-proc)
    [ "$(id -u)" -eq 0 ] || namespace=(unshare --user --map-root-user "${namespace[@]:1}")
    if ! "${namespace[@]}" true 2>/dev/null; then
        # In a chroot "/" is no mount point and its propagation cannot be changed: the mounts the
        # case makes are then kept private inside (below), by the mount that holds /tmp.
        namespace=("${namespace[@]/private/unchanged}")
        "${namespace[@]}" true 2>/dev/null || skip "no mount namespace can be made here (${namespace[*]})"
        export KISERA_DESKTOP_PRIVATE_TMP=1
    fi
    KISERA_DESKTOP_NAMESPACE=1 exec "${namespace[@]}" bash "$0" "$@"
fi

work=$(mktemp -d /tmp/kisera-desktop-XXXXXX)
desktop_pid="" kisera_pid="" bus_pids=""
cleanup() {
    for pid in $kisera_pid $desktop_pid $bus_pids; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    xdisplay_stop
    cd /
    umount /tmp/.X11-unix 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The tests' one way to start an X display (the X11 cases) and to wait for what a desktop shows.
source "$tools/xdisplay.sh"
poll() { xdisplay_poll "$@"; }

mkdir -m 1777 "$work/x11"
mkdir -p /tmp/.X11-unix
if [ -n "${KISERA_DESKTOP_PRIVATE_TMP:-}" ]; then
    mount --make-rprivate "$(stat -c %m /tmp/.X11-unix)" || fail "the mounts of the case could not be kept private"
fi
mount --bind "$work/x11" /tmp/.X11-unix
mkdir -m 0700 "$work/run"
export XDG_RUNTIME_DIR="$work/run" HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
# GNOME's settings from a file of the test's own: no banner over the window (GNOME Shell tells a
export GSETTINGS_BACKEND=keyfile
mkdir -p "$XDG_CONFIG_HOME/glib-2.0/settings"
# session run as root that it is one), and no animation between what the desktop shows and a picture of it.
printf '[org/gnome/desktop/notifications]\nshow-banners=false\n[org/gnome/desktop/interface]\nenable-animations=false\n' \
    >"$XDG_CONFIG_HOME/glib-2.0/settings/keyfile"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM QT_WAYLAND_DECORATION XAUTHORITY
"$make_fixture" "$work/play"
cd "$work/play"

# A session bus of the test's own, and for GNOME Shell a stand-in system bus, empty, so that it
# asks nothing of the machine's (logind, polkit, accounts) and goes on without them.
bus_config() {
    printf '%s\n' '<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"' \
        ' "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">' \
        "<busconfig><type>$1</type><listen>unix:path=$work/$1-bus</listen>" \
        '<policy context="default"><allow user="*"/><allow own="*"/><allow send_destination="*"/>' \
        '<allow receive_sender="*"/></policy></busconfig>' >"$work/$1-bus.conf"
    [ "$1" = session ] && sed -i "s|</listen>|</listen><servicedir>/usr/share/dbus-1/services</servicedir>|" "$work/$1-bus.conf"
    dbus-daemon --config-file="$work/$1-bus.conf" --nofork >>"$work/buses.log" 2>&1 &
    bus_pids="$bus_pids $!"
    poll 30 test -S "$work/$1-bus" || fail "the $1 bus did not start"
}
bus_config session
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/session-bus"

# The desktop runs one command of its own with the session's variables (GNOME Shell takes none:
# its X display is read from its log); the test starts the program itself, holding its pid.
socket="kisera-$$"
printf '#!/bin/sh\nenv >"%s.part" && mv "%s.part" "%s" && exec sleep 3600\n' \
    "$work/session" "$work/session" "$work/session" >"$work/report-session"
chmod +x "$work/report-session"
shell=""
gnome_shell() { # gnome-shell's own options; its stand-in system bus first
    bus_config system
    DBUS_SYSTEM_BUS_ADDRESS="unix:path=$work/system-bus" gnome-shell "$@" >"$work/desktop.log" 2>&1 &
}
kwin() { # KWIN (wayland or x11) and its options: a copy without the file capability
    cp "$(command -v "kwin_$1")" "$work/kwin_$1"
    # Its scripts' print() is a debug message of its own category.
    QT_LOGGING_RULES="kwin_scripting.debug=true" KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 \
        "$work/kwin_$1" "${@:2}" >"$work/desktop.log" 2>&1 &
}
case "$case_name" in
gnome)
    if command -v gnome-shell >/dev/null; then
        # The whole of GNOME, whose screenshot interface can show the frame (tools/screenshots.sh).
        shell=gnome-shell
        gnome_shell --headless --wayland --wayland-display="$socket" --virtual-monitor 640x480
    else
        shell=mutter
        mutter --headless --wayland --wayland-display="$socket" --virtual-monitor 640x480 \
            -- "$work/report-session" >"$work/desktop.log" 2>&1 &
    fi
    ;;
kde)
    shell=kwin
    kwin wayland --virtual --width 640 --height 480 --socket "$socket" --xwayland "$work/report-session"
    ;;
gnome-x11 | kde-x11)
    xdisplay_start 640x480x24 || fail "no X display"
    if [ "$case_name" = kde-x11 ]; then
        shell=kwin
        # Plasma's start-up gives X clients the font resolution of its settings (96 unless the
        # user changes it); without it KWin would take the virtual screen's own, ~100.
        xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	96" ||
            fail "no font resolution for the X display"
        kwin x11 --replace
    elif command -v gnome-shell >/dev/null; then
        shell=gnome-shell
        gnome_shell --x11 --replace
    else
        shell=mutter
        mutter --x11 --replace >"$work/desktop.log" 2>&1 &
    fi
    ;;
esac
desktop_pid=$!
echo "  desktop: $shell ($case_name)"
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
case "$case_name" in
*-x11)
    poll 60 wm_running || fail "the window manager did not start"
    export XDG_SESSION_TYPE=x11
    ;;
*)
    if [ "$shell" = gnome-shell ]; then
        x_display() { sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$work/desktop.log" | head -n 1; }
        has_x_display() { [ -n "$(x_display)" ]; }
        poll 60 has_x_display || fail "GNOME Shell started no X display"
        export DISPLAY="$(x_display)" WAYLAND_DISPLAY="$socket"
        authority=$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* 2>/dev/null | head -n 1)
        [ -n "$authority" ] && export XAUTHORITY="$authority"
        poll 60 xdpyinfo >/dev/null 2>&1 || fail "GNOME Shell's X display $DISPLAY takes no clients"
    else
        poll 60 test -s "$work/session" || fail "the desktop did not start its session"
        session_value() { sed -n "s/^$1=//p" "$work/session"; }
        for name in DISPLAY WAYLAND_DISPLAY XAUTHORITY; do
            value=$(session_value "$name")
            [ -n "$value" ] && export "$name=$value"
        done
    fi
    [ -n "${DISPLAY:-}" ] && [ -n "${WAYLAND_DISPLAY:-}" ] || fail "the session has no X display beside Wayland"
    export XDG_SESSION_TYPE=wayland
    ;;
esac
if [ "$shell" = gnome-shell ]; then
    # GNOME Shell starts in its overview, as after a log-in; the player's desktop is what lies under it.
    # The overview may open once more as the shell finishes starting: closed again for a picture.
    overview() {
        gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
            --method org.freedesktop.DBus.Properties."$@" 2>/dev/null
    }
    overview_closed() {
        overview Set org.gnome.Shell OverviewActive "<false>" >/dev/null &&
            [ "$(overview Get org.gnome.Shell OverviewActive)" = "(<false>,)" ]
    }
    poll 60 overview_closed || fail "GNOME Shell's overview did not close"
fi

# Started under another file name: the desktop still knows it as kisera.
cp "$kisera" "$work/star-toy"
WAYLAND_DEBUG=client "$work/star-toy" >"$work/kisera.log" 2>&1 &
kisera_pid=$!
running() { kill -0 "$kisera_pid" 2>/dev/null; }

# The window as an X11 client framed by the window manager (Mutter or KWin); read from the X server.
check_x_frame() {
    window_id() { xdotool search --classname '^kisera$' 2>/dev/null | head -n 1; }
    # What is wrong with the window as the desktop has it now, or nothing. The desktop frames a
    # window in steps (its allowed actions, its frame's extents), so the checks are polled until
    # they all hold, and the last thing still wrong is the failure.
    frame_fault() {
        id=$(window_id)
        [ -n "$id" ] || { echo "no window on the session's X display $DISPLAY"; return; }
        props=$(xprop -id "$id" 2>/dev/null)
        grep -qxF '_NET_WM_NAME(UTF8_STRING) = "キセラ　1.3"' <<<"$props" || { echo "the caption is not whole"; return; }
        grep -qxF 'WM_CLASS(STRING) = "kisera", "kisera"' <<<"$props" || { echo "not matched to kisera.desktop"; return; }
        grep -q 'program specified minimum size: 183 by 161' <<<"$props" || { echo "no fixed minimum size"; return; }
        grep -q 'program specified maximum size: 183 by 161' <<<"$props" || { echo "no fixed maximum size"; return; }
        actions=$(sed -n 's/^_NET_WM_ALLOWED_ACTIONS(ATOM) = //p' <<<"$props")
        [[ "$actions" == *_NET_WM_ACTION_CLOSE* ]] || { echo "the desktop offers no close: $actions"; return; }
        for refused in _NET_WM_ACTION_MAXIMIZE_HORZ _NET_WM_ACTION_MAXIMIZE_VERT _NET_WM_ACTION_RESIZE; do
            [[ "$actions" != *$refused* ]] || { echo "the desktop offers $refused on a window of fixed size"; return; }
        done
        # A title bar drawn by the desktop: left, right, top, bottom.
        read -r _ _ top _ < <(sed -n 's/^_NET_FRAME_EXTENTS(CARDINAL) = //p' <<<"$props" | tr -d ,) || true
        [ "${top:-0}" -gt 0 ] || echo "the desktop drew no title bar"
    }
    # Run in this shell, not a subshell: id, props and top stay for the checks below.
    framed() { frame_fault >"$work/frame-fault"; [ ! -s "$work/frame-fault" ]; }
    poll 60 framed || fail "$(cat "$work/frame-fault")"
    echo "$props" | grep -E '^(_NET_WM_NAME|WM_CLASS|_NET_FRAME_EXTENTS|_NET_WM_ALLOWED_ACTIONS)' | sed 's/^/  /'
    grep -qE 'xdg_toplevel[@#][0-9]+' "$work/kisera.log" && fail "a native Wayland window, framed by Qt itself"
    if [ "$shell" != kwin ]; then
        # GNOME's frame shows, of the buttons its layout names, those the window allows.
        echo "  the desktop's button layout: $(gsettings get org.gnome.desktop.wm.preferences button-layout 2>&1)"
    fi
    if [ -n "${KISERA_DESKTOP_SHOT:-}" ] && [ "$shell" = gnome-shell ]; then
        local x y
        x=$(xwininfo -id "$id" | sed -n 's/.*Absolute upper-left X: *//p')
        y=$(xwininfo -id "$id" | sed -n 's/.*Absolute upper-left Y: *//p')
        poll 10 overview_closed || fail "GNOME Shell's overview did not close"
        take_shot gnome $((x - 24)) $((y - top - 24)) $((183 + 48)) $((161 + top + 48))
    fi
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

# On Wayland, a native window whose frame the desktop draws.
check_native_frame() {
    toplevel() { grep -E "$1" "$work/kisera.log"; }
    poll 60 toplevel 'zxdg_toplevel_decoration_v1[@#][0-9]+\.configure\(2\)' >/dev/null ||
        fail "no frame drawn by KWin for a native window"
    toplevel 'xdg_toplevel[@#][0-9]+\.set_app_id\("kisera"\)' >/dev/null || fail "the app id is not kisera"
    toplevel 'xdg_toplevel[@#][0-9]+\.set_min_size\(183, 161\)' >/dev/null || fail "no fixed minimum size"
    toplevel 'xdg_toplevel[@#][0-9]+\.set_max_size\(183, 161\)' >/dev/null || fail "no fixed maximum size"
}

# The window as KWin has it: the caption it shows, the buttons its frame can offer, the frame.
check_kwin() {
    described() {
        kwin_script "print('KISERA ' + JSON.stringify({caption: w.caption, minimizable: w.minimizable,
            maximizable: w.maximizable, closeable: w.closeable, resizeable: w.resizeable, noBorder: w.noBorder,
            frame: [w.frameGeometry.width, w.frameGeometry.height], at: [w.frameGeometry.x, w.frameGeometry.y]}));"
        poll 5 grep -q 'KISERA {' "$work/desktop.log"
    }
    poll 60 described || fail "KWin lists no window of kisera"
    local window
    window=$(grep -m1 -o 'KISERA {.*}' "$work/desktop.log" | sed 's/^KISERA //')
    echo "  KWin's window: $window"
    /usr/bin/python3 - "$window" <<'CHECK' || fail "KWin's window is not as meant: $window"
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
    if [ -n "${KISERA_DESKTOP_SHOT:-}" ]; then
        local at size
        read -r -a at < <(/usr/bin/python3 -c 'import json,sys; w=json.loads(sys.argv[1]); print(*w["at"], *w["frame"])' "$window")
        take_shot kde $((at[0] - 24)) $((at[1] - 24)) $((at[2] + 48)) $((at[3] + 48))
    fi
}

# The window in its frame, with a margin of the desktop around it, to KISERA_DESKTOP_SHOT.
take_shot() {
    /usr/bin/python3 "$tools/desktopshot.py" "$1" "$KISERA_DESKTOP_SHOT" "${@:2}" ||
        fail "no screenshot from the desktop"
    echo "  screenshot: $KISERA_DESKTOP_SHOT"
}

expect_counted() {
    [ "$(od -An -c sav.dat | tr -s ' ')" = "$(printf '1\r\n' | od -An -c | tr -s ' ')" ] ||
        fail "sav.dat holds '$(cat sav.dat 2>/dev/null)'"
}

case "$case_name" in
gnome | gnome-x11) check_x_frame ;;
kde) check_native_frame && check_kwin ;;
kde-x11) check_x_frame && check_kwin ;;
esac
expect_counted
# Closed as the desktop's window list closes a window.
if [ "$shell" = kwin ]; then kwin_script "w.closeWindow();"; else "$xclose" --desktop "$id"; fi
poll 30 bash -c "! kill -0 $kisera_pid 2>/dev/null" || fail "the program did not end when the desktop closed it"
status=0
wait "$kisera_pid" || status=$?
kisera_pid=""
[ "$status" -eq 0 ] || fail "exit status $status"
echo "ok ($case_name)"
