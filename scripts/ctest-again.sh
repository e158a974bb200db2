#!/usr/bin/env bash
# Runs ctest with the given arguments in the current build folder. When at most five tests fail,
# they run once more, one at a time, after the others: the run passes when they all pass then, and
# the tests that failed only beside the others are named as such ("FLAKY"). More failures, or a
# test failing again, fail the run with ctest's status.
set -uo pipefail
status=0
ctest "$@" || status=$?
[ "$status" = 0 ] && exit 0
failed=Testing/Temporary/LastTestsFailed.log
[ -s "$failed" ] || exit "$status"
names=$(cut -d: -f2- "$failed")
count=$(wc -l <"$failed")
[ "$count" -le 5 ] || exit "$status"
echo "Running the $count failed test(s) again, one at a time:"
echo "$names"
ctest --rerun-failed --output-on-failure --parallel 1 || exit "$status"
echo "FLAKY: failed beside the other tests and passed when run again alone:"
echo "$names"
exit 0
