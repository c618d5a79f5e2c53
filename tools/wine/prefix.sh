#!/bin/bash
# The Wine prefix of a test run, as a ctest fixture: `prefix.sh start DIR` before the Windows
# tests, `prefix.sh stop DIR` after them (its wineserver stopped by pid, DIR removed).
set -eu
. "$(dirname "$0")/wine.sh"
dir=$2
case $1 in
start)
    [ ! -e "$dir" ] || { wine_stop "$dir"; rm -rf "$dir"; }
    mkdir -p "$dir"
    wine_start "$dir" || { echo "the Wine prefix was not made:" >&2; tail -5 "$dir/wineboot.log" >&2; exit 1; }
    ;;
stop)
    wine_stop "$dir"
    rm -rf "$dir"
    ;;
esac
