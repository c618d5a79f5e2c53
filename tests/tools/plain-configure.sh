#!/usr/bin/env bash
# The README's install commands configure the program alone: no test, benchmark or data-generator
# package is looked for, so a machine set up for playing can build and install it.
# usage: plain-configure.sh SOURCE_DIR
set -euo pipefail
source=$1
work=$(mktemp -d /tmp/kisera-plain-XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A package that the plain configure asked for would stop it here, as on a machine without it.
cmake -S "$source" -B "$work/build" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
      -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON -DCMAKE_DISABLE_FIND_PACKAGE_X11=ON \
      >"$work/log" 2>&1 || { cat "$work/log" >&2; fail "the plain configure needs more than the play packages"; }
cache="$work/build/CMakeCache.txt"
for looked_up in '^LAME_' '^ARTWORK_DEPS_' '^GTest_DIR' '^benchmark_DIR' '^Qt6Test_DIR'; do
    if grep -q -- "$looked_up" "$cache"; then fail "the plain configure looked up ${looked_up#^}"; fi
done
targets=$(cmake --build "$work/build" --target help)
grep -qw kisera <<<"$targets" || fail "no kisera target"
for extra in qt_tests tick_bench kisera-artwork; do
    if grep -qw "$extra" <<<"$targets"; then fail "the plain configure builds $extra"; fi
done
echo "ok"
