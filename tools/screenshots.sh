#!/usr/bin/env bash
# Takes the README's screenshots of the real window under Xvfb (needs imagemagick for `import`), and in
# the desktops where they are installed.
# usage: tools/screenshots.sh BUILD_DIR OUTPUT_DIR [WINDOWS_BUILD_DIR]   (the page's from build-web/ too)
set -euo pipefail
build=$(realpath "$1") out=$(realpath -m "$2") data=$(realpath "$(dirname "$0")/../data")
windows_build=${3:+$(realpath "$3")}
tools=$(realpath "$(dirname "$0")")
desktop_case=$(realpath "$(dirname "$0")/../tests/e2e/desktop.sh")
mkdir -p "$out"
work=$(mktemp -d /tmp/kisera-shots-XXXXXX)
source "$(dirname "$0")/xdisplay.sh"
trap 'kill $(jobs -p) 2>/dev/null || true; xdisplay_stop; rm -rf "$work"' EXIT
export LANG=C.UTF-8
xdisplay_start 640x480x24

cp -r "$data/." "$work/play"
convert "$work/play/dat/0.bmp" -scale 200% "$out/sky.png"
cd "$work/play"
"$build/src/qt/kisera" >/dev/null 2>&1 &
xdisplay_wait_window '^キセラ' 60 >/dev/null
shot() { import -window root -crop 183x161+0+0 +repage "$work/shot.png" && convert "$work/shot.png" -scale 200% "$1"; }
# The first star starts on the first tick: takes a burst of the WIDTH x HEIGHT window and prints
# the shot whose sky (its top six tenths) is brightest, the one with the longest trail.
best_of_burst() {
    local width=$1 height=$2 i f
    rm -f "$work"/burst-*.png
    for i in $(seq 1 12); do import -window root -crop "${width}x${height}+0+0" +repage "$work/burst-$i.png"; done
    for f in "$work"/burst-*.png; do
        echo "$(convert "$f" -crop "${width}x$((height * 6 / 10))+0+0" -colorspace gray -format '%[fx:mean]' info:) $f"
    done | sort -n | tail -1 | cut -d' ' -f2
}
sleep 0.3 # let the first paint land before the title panel's picture
shot "$out/title.png"

xdotool mousemove 90 80 click 1
convert "$(best_of_burst 183 161)" -scale 200% "$out/star.png"

# Clear the game as a person would: click the wishes of the first two stars until the caption says so.
until [ "$(xdotool getwindowname "$(xdotool search --onlyvisible --name '^(キセラ|クリア)' | head -1)")" = "クリア!" ]; do
    for x in 46 66 126 26 106 166; do xdotool mousemove "$x" 150 click 1; done
done
sleep 0.5
shot "$out/cleared.png"
# A cleared game would show its parting messages on a polite close.
kill -KILL $! 2>/dev/null || true
wait $! 2>/dev/null || true

# The same star on screens of 2 and 1.5 times the density, at the size the player sees it: the
# window is drawn at the screen's density (sky enlarged by whole pixels, texts drawn finely).
for factor in 2 1.5; do
    cp "$data/sav.dat" .
    QT_SCALE_FACTOR=$factor "$build/src/qt/kisera" >/dev/null 2>&1 &
    window=$(xdisplay_wait_window '^キセラ' 60)
    eval "$(xdotool getwindowgeometry --shell "$window")"
    panel=$(awk -v f="$factor" 'BEGIN { printf "%d %d", 90 * f, 80 * f }')
    sleep 0.3
    xdotool mousemove $panel click 1
    cp "$(best_of_burst "$WIDTH" "$HEIGHT")" "$out/density-$factor.png"
    kill -KILL $! 2>/dev/null || true
    wait $! 2>/dev/null || true
done

# The window in each desktop's own frame, taken through the desktop's screenshot interface by the
# desktop cases (make desktop-test installs the desktops; a desktop not installed is left out).
for desktop in gnome gnome-x11 kde kde-x11; do
    status=0
    KISERA_DESKTOP_SHOT="$out/desktop-$desktop.png" bash "$desktop_case" "$desktop" \
        "$build/src/qt/kisera" "$build/tests/e2e/make_fixture" "$build/tests/e2e/xclose" >"$work/desktop.log" 2>&1 ||
        status=$?
    case $status in
    0) ;;
    77) echo "left out: $(tail -n 1 "$work/desktop.log")" ;;
    *) cat "$work/desktop.log" >&2; exit 1 ;;
    esac
done

# The Windows program under Wine, given its build as the third argument (make windows): in Wine's
# virtual desktop, where Wine draws the window's frame as Windows does; a star and its wishes.
if [ -n "$windows_build" ]; then
    source "$tools/wine/wine.sh"
    source "$tools/soundserver.sh"
    trap 'wine_stop "$work/wine"; kill $(jobs -p) 2>/dev/null || true; xdisplay_stop; rm -rf "$work"' EXIT
    chmod 0755 "$work"
    soundserver_start "$work/pulse" # the music plays, as on a player's machine
    mkdir -p "$work/wine/play"
    wine_start "$work/wine"
    # Wine draws the frame's buttons as letters of its Marlett font; Debian's Wine does not find the
    # copy fonts-wine puts in its data folder (the close box shows an "r"), so the prefix gets its own.
    cp /usr/share/wine/fonts/marlett.ttf "$work/wine/prefix/drive_c/windows/Fonts/"
    cp -r "$data/dat" "$data/sav.dat" "$windows_build/src/windows/kisera.exe" "$work/wine/play/"
    [ "$(id -u)" -ne 0 ] || chown -R nobody:nogroup "$work/wine"
    (cd "$work/wine/play" && wine_run "$work/wine" explorer /desktop=kisera,240x220 kisera.exe) >/dev/null 2>&1 &
    xdisplay_wait_window '^キセラ' 60 >/dev/null
    desktop=$(xdotool search --name '^kisera - ' | head -1)
    eval "$(xdotool getwindowgeometry --shell "$desktop")"
    sleep 1 # the frame and the title panel's first paint
    shot_desktop() { import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$1"; }
    # The client area sits below the frame Wine draws: find the panel's centre from the window's
    # own rectangle, as Windows gives it.
    xdotool mousemove $((X + 3 + 90)) $((Y + 26 + 80)) click 1
    rm -f "$work"/burst-*.png
    for i in $(seq 1 12); do shot_desktop "$work/burst-$i.png"; done
    best=$(for f in "$work"/burst-*.png; do
        echo "$(convert "$f" -crop "${WIDTH}x$((HEIGHT * 6 / 10))+0+0" -colorspace gray -format '%[fx:mean]' info:) $f"
    done | sort -n | tail -1 | cut -d' ' -f2)
    convert "$best" -scale 200% "$out/windows-star.png"
fi

# The page, in Chromium and in Firefox ESR, where `make web` has built it.
web_site="$tools/../build-web/site"
if [ -d "$web_site" ] && [ -d "$tools/../tests/web/node_modules" ]; then
    node "$tools/web/screenshots.js" "$web_site" "$out"
fi
