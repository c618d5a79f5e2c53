# Shared by the benchmark and fault scripts: a private Xvfb display and a play folder.
# Needs BUILD (the build folder) and sets DISPLAY, WORK and PLAY.
set -euo pipefail
export LANG=C.UTF-8 LC_ALL=C.UTF-8
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
WORK=$(mktemp -d /tmp/kisera-bench-XXXXXX)
PLAY="$WORK/play"
source "$ROOT/tools/xdisplay.sh"
cleanup_common() {
    kill $(jobs -p) 2>/dev/null || true
    xdisplay_stop
    rm -rf "$WORK"
}
trap cleanup_common EXIT
xdisplay_start 640x480x24

# Waits for the main window to be shown.
wait_main_window() { xdisplay_wait_window '^キセラ' 60 >/dev/null; }

cp -r "$ROOT/data/." "$PLAY"

# median of the numbers on standard input
median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
# the p-th percentile (nearest rank)
percentile() { sort -n | awk -v p="$1" '{a[NR]=$1} END {i=int(NR*p/100+0.999); if (i<1) i=1; print a[i]}'; }
