#!/usr/bin/env bash
# The play folder: a first run copies the default data, later runs keep the count and the player's pictures.
# usage: launcher.sh LAUNCHER DATA
set -euo pipefail
launcher=$1 data=$2
work=$(mktemp -d /tmp/kisera-launcher-XXXXXX)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/xdg"
fail() { echo "FAIL: $*" >&2; exit 1; }

play=$("$launcher" --prepare)
[ "$play" = "$XDG_DATA_HOME/kisera" ] || fail "play folder is '$play'"
for file in sav.dat dat/0.bmp dat/7.bmp dat/cl.bmp dat/rezizidaz.mp3; do
    cmp -s "$data/$file" "$play/$file" || fail "$file not copied"
done

printf '7\r\n' >"$play/sav.dat"
printf 'mine' >"$play/dat/3.bmp"
rm "$play/dat/5.bmp"
"$launcher" --prepare >/dev/null
[ "$(cat "$play/sav.dat")" = $'7\r' ] || fail "the count was overwritten"
[ "$(cat "$play/dat/3.bmp")" = "mine" ] || fail "the player's picture was overwritten"
cmp -s "$data/dat/5.bmp" "$play/dat/5.bmp" || fail "a missing picture was not restored"

# Two first launches at once (a double click twice): both succeed, and the folder is whole.
for round in $(seq 20); do
    rm -rf "$XDG_DATA_HOME"
    "$launcher" --prepare >/dev/null 2>"$work/first.log" & first=$!
    "$launcher" --prepare >/dev/null 2>"$work/second.log" & second=$!
    wait "$first" || fail "round $round, first launch: $(cat "$work/first.log")"
    wait "$second" || fail "round $round, second launch: $(cat "$work/second.log")"
    (cd "$data" && find sav.dat dat -type f) | while read -r file; do
        cmp -s "$data/$file" "$XDG_DATA_HOME/kisera/$file" || fail "round $round: $file is not whole"
    done
    [ -z "$(find "$XDG_DATA_HOME/kisera" -name '*.part')" ] || fail "round $round: a copy was left aside"
done

# HOME decides when XDG_DATA_HOME is not set.
unset XDG_DATA_HOME
play=$(HOME="$work/home" "$launcher" --prepare)
[ "$play" = "$work/home/.local/share/kisera" ] || fail "play folder without XDG_DATA_HOME is '$play'"
echo "ok"
