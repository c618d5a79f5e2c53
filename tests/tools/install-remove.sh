#!/usr/bin/env bash
# Installing the Debian package, playing once, and purging it leaves nothing behind outside the
# player's play folder. The package goes into a throwaway root of the test's own (dpkg --root,
# with a package database of its own there): the host's packages and files are never touched,
# and no other dpkg's lock is in the way.   usage: install-remove.sh BUILD_DIR
set -euo pipefail
build=$1
command -v dpkg >/dev/null || { echo "skipped: no dpkg here"; exit 77; }
work=$(mktemp -d /tmp/kisera-install-XXXXXX)
pid=""
cleanup() {
    [ -n "$pid" ] && { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; }
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >/dev/null
deb=$(ls "$work"/kisera_*.deb)
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/log"
: >"$root/var/lib/dpkg/status"
# The root holds nothing of the package's dependencies: they are the host's concern, not this test's.
# dpkg looks for ldconfig and start-stop-daemon, which an ordinary user's PATH may not reach.
dpkg_root() {
    PATH="$PATH:/usr/local/sbin:/usr/sbin:/sbin" \
        dpkg --root="$root" --force-not-root --force-depends --log=/dev/null "$@"
}

# Everything outside dpkg's own records.
snapshot() { (cd "$root" && find . -path ./var/lib/dpkg -prune -o -print | sort); }
snapshot >"$work/before"
dpkg_root -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg -i"; }
[ -x "$root/usr/games/kisera" ] || fail "no /usr/games/kisera"

# Played once by a player whose home is here: the count is saved in the play folder.
mkdir "$work/home"
play=$(HOME="$work/home" "$root/usr/games/kisera" --prepare)
[ "$play" = "$work/home/.local/share/kisera" ] || fail "play folder is $play"
mkdir -m 0700 "$work/runtime" # as a desktop session has one
(cd "$play" && HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen \
    exec "$root/usr/libexec/kisera/kisera") >"$work/run.log" 2>&1 &
pid=$!
deadline=$((SECONDS + 30))
until [ "$(head -c1 "$play/sav.dat")" = "1" ]; do
    [ $SECONDS -lt $deadline ] || { cat "$work/run.log" >&2; fail "the start was not counted"; }
    sleep 0.05
done
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
outside=$(cd "$work/home" && find . -mindepth 1 | grep -v -E '^\./\.local(/share(/kisera(/.*)?)?)?$' || true)
[ -z "$outside" ] || fail "written outside the play folder: $outside"

dpkg_root --purge kisera >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg --purge"; }
snapshot >"$work/after"
diff "$work/before" "$work/after" || fail "the package left the lines above changed"
echo "ok"
