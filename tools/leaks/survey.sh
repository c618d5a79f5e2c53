#!/usr/bin/env bash
# Runs the sanitizer build's tests with no leak suppressions and groups every leak they meet.
# usage: tools/leaks/survey.sh [CTEST_ARGS...]   (after `make sanitize-build`; e.g. -R '^e2e\.')
# Each process writes its reports to a folder of its own (LeakSanitizer's log_path), whether its
# test passes or not, and tools/leaks/groups.py prints each distinct leak once, with its frames:
# what tests/lsan.supp is written from. The tests fail where a leak is met; that is expected here.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
logs=$(mktemp -d /tmp/kisera-leaks-XXXXXX)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="fast_unwind_on_malloc=0:log_path=$logs/report"
ctest --test-dir "$top/build-sanitize" -j"$(nproc)" -E '^(data\.regenerates|package\..*|sanitize\..*)$' "$@" \
    >"$logs/ctest.log" 2>&1 || true
echo "reports and ctest's output: $logs"
shopt -s nullglob
python3 "$top/tools/leaks/groups.py" "$logs"/report.*
