#!/usr/bin/env bash
# Installing the Debian package, playing once, and purging it leaves nothing behind outside the
# player's play folder.   usage: install-remove.sh BUILD_DIR      (needs root and dpkg; else skipped)
set -euo pipefail
build=$1
if [ "$(id -u)" -ne 0 ] || ! command -v dpkg >/dev/null; then
    echo "skipped: installing a package needs root"
    exit 77
fi
if dpkg-query -W -f='${Status}' kisera 2>/dev/null | grep -q ' installed'; then
    echo "skipped: kisera is installed on this machine already"
    exit 77
fi
work=$(mktemp -d /tmp/kisera-install-XXXXXX)
installed=""
cleanup() {
    [ -n "$installed" ] && dpkg --purge kisera >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Everything outside the places that only dpkg's own records, caches and logs change.
snapshot() {
    find /usr /etc /opt /var -xdev \( -path /var/lib/dpkg -o -path /var/cache -o -path /var/log \
         -o -path /var/tmp -o -path /var/lib/apt \) -prune -o -print 2>/dev/null | sort
}

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >/dev/null
deb=$(ls "$work"/kisera_*.deb)
snapshot >"$work/before"
installed=yes
dpkg -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg -i"; }
[ -x /usr/games/kisera ] || fail "no /usr/games/kisera"

# Played once by a player whose home is here: the count is saved in the play folder.
mkdir "$work/home"
play=$(HOME="$work/home" /usr/games/kisera --prepare)
[ "$play" = "$work/home/.local/share/kisera" ] || fail "play folder is $play"
mkdir -m 0700 "$work/runtime" # as a desktop session has one
(cd "$play" && HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen exec /usr/libexec/kisera/kisera) >"$work/run.log" 2>&1 &
pid=$!
deadline=$((SECONDS + 30))
until [ "$(head -c1 "$play/sav.dat")" = "1" ]; do
    [ $SECONDS -lt $deadline ] || { cat "$work/run.log" >&2; fail "the start was not counted"; }
    sleep 0.05
done
kill "$pid"; wait "$pid" 2>/dev/null || true
outside=$(cd "$work/home" && find . -mindepth 1 | grep -v -E '^\./\.local(/share(/kisera(/.*)?)?)?$' || true)
[ -z "$outside" ] || fail "written outside the play folder: $outside"

dpkg --purge kisera >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg --purge"; }
installed=""
snapshot >"$work/after"
diff "$work/before" "$work/after" || fail "the package left the lines above changed"
echo "ok"
