#!/usr/bin/env bash
# Takes the README's screenshots of the real window under Xvfb (needs imagemagick for `import`).
# usage: tools/screenshots.sh BUILD_DIR OUTPUT_DIR
set -euo pipefail
build=$(realpath "$1") out=$(realpath -m "$2")
mkdir -p "$out"
work=$(mktemp -d /tmp/kisera-shots-XXXXXX)
source "$(dirname "$0")/xdisplay.sh"
trap 'kill $(jobs -p) 2>/dev/null || true; xdisplay_stop; rm -rf "$work"' EXIT
export LANG=C.UTF-8
xdisplay_start 320x240x24

cp -r "$(dirname "$0")/../data/." "$work/play"
convert "$work/play/dat/0.bmp" -scale 200% "$out/sky.png"
cd "$work/play"
"$build/src/app/kisera" >/dev/null 2>&1 &
xdisplay_wait_window '^キセラ' 60 >/dev/null
shot() { import -window root -crop 183x161+0+0 +repage "$work/shot.png" && convert "$work/shot.png" -scale 200% "$1"; }
sleep 0.3 # let the first paint land before the title panel's picture
shot "$out/title.png"

# The first star starts on the first tick; take a burst and keep the one with the longest trail.
xdotool mousemove 90 80 click 1
for i in $(seq 1 12); do import -window root -crop 183x161+0+0 +repage "$work/burst-$i.png"; done
best=$(for f in "$work"/burst-*.png; do
    echo "$(convert "$f" -crop 183x100+0+0 -colorspace gray -format '%[fx:mean]' info:) $f"
done | sort -n | tail -1 | cut -d' ' -f2)
convert "$best" -scale 200% "$out/star.png"

# Clear the game as a person would: click the wishes of the first two stars until the caption says so.
until [ "$(xdotool getwindowname "$(xdotool search --onlyvisible --name '^(キセラ|クリア)' | head -1)")" = "クリア!" ]; do
    for x in 46 66 126 26 106 166; do xdotool mousemove "$x" 150 click 1; done
done
sleep 0.5
shot "$out/cleared.png"
