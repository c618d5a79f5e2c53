#!/usr/bin/env bash
# A leak in a library that was unloaded before the program ended is reported with the library's
# name and the function's, and a suppression that names either catches it.
# usage: unloaded_leak.sh UNLOADED_LEAK LEAKING_LIBRARY
# Takes the suppressions file from the sanitizer preset's LSAN_OPTIONS and extends it in a copy of
# its own; the program's frames keep their frame pointers, so the fast unwinder reaches them.
set -euo pipefail
program=$1 library=$2
[[ "${LSAN_OPTIONS:-}" =~ suppressions=([^:]*) ]] || { echo "FAIL: LSAN_OPTIONS names no suppressions" >&2; exit 1; }
project_suppressions=${BASH_REMATCH[1]}
work=$(mktemp -d /tmp/kisera-unloaded-XXXXXX)
trap 'rm -rf "$work"' EXIT

# A run with the given suppressions; its status in `status`, its report in $work/report.
run() {
    status=0
    LSAN_OPTIONS="suppressions=$1:print_suppressions=1" "$program" "$library" >"$work/report" 2>&1 || status=$?
}
fail() { echo "FAIL: $*" >&2; sed 's/^/  report: /' "$work/report" >&2; exit 1; }

# The project's suppressions alone: the leak is reported, in a frame that names both.
run "$project_suppressions"
[ "$status" -ne 0 ] || fail "the leak was not reported"
grep -q 'Direct leak of 48 byte' "$work/report" || fail "no report of the 48 bytes"
grep -q " in kisera_leak_on_purpose " "$work/report" || fail "the leak's frame does not name the function"
# Up to the program's main: below it, newer C libraries leave the full unwinder a last "frame"
# that is an address on the stack, not in any library.
! sed -n '/Direct leak of 48 byte/,/ in main /p' "$work/report" | grep -q '<unknown module>' ||
    fail "a frame names no library"

# A suppression of the function, and one of the library (what a system library's frames without
# a file give to match): with either, the program ends well, and that suppression was used.
for pattern in kisera_leak_on_purpose "$(basename "$library")"; do
    cp "$project_suppressions" "$work/lsan.supp"
    echo "leak:$pattern" >>"$work/lsan.supp"
    run "$work/lsan.supp"
    [ "$status" -eq 0 ] || fail "leak:$pattern did not keep the leak from failing the program (status $status)"
    grep -F -q -e " 48 $pattern" "$work/report" || fail "leak:$pattern is not the suppression that caught the leak"
done
echo "ok: the leak in the unloaded library was named and suppressed"
