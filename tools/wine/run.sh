#!/bin/bash
# Runs one Windows program of the build in the Wine prefix of the test run: the emulator that
# ctest puts before each Windows test's command. KISERA_WINE_DIR names the run's folder
# (tools/wine/prefix.sh made it); the program is copied there first, and each file or folder that
# KISERA_WINE_DATA lists (separated by ";") into its data\ folder, so that an ordinary user may
# run it wherever the checkout lies. The program runs in that folder.
set -eu
: "${KISERA_WINE_DIR:?set by the test: the folder of the Wine prefix}"
. "$(dirname "$0")/wine.sh"
program=$1
shift
mkdir -p "$KISERA_WINE_DIR/bin"
copy="$KISERA_WINE_DIR/bin/$(basename "$program")"
cp "$program" "$copy"
chmod a+rx "$copy"
if [ -n "${KISERA_WINE_DATA:-}" ]; then
    mkdir -p "$KISERA_WINE_DIR/data"
    IFS=';' read -ra data <<<"$KISERA_WINE_DATA"
    for item in "${data[@]}"; do
        rm -rf "${KISERA_WINE_DIR:?}/data/$(basename "$item")"
        cp -r "$item" "$KISERA_WINE_DIR/data/"
    done
    chmod -R a+rX "$KISERA_WINE_DIR/data"
fi
cd "$KISERA_WINE_DIR"
wine_run "$KISERA_WINE_DIR" "$copy" "$@"
