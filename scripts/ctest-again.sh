#!/usr/bin/env bash
# Runs ctest with the given arguments in the current build folder (or the one --test-dir names).
# When at most five tests fail, each of them plainly (a failed assertion, an expected output not
# found), they run once more, one at a time, after the others: the run passes when they all pass
# then, and they are printed under "FLAKY" with the output of their first run. A test whose first
# run ended by a signal (a crash, an abort), timed out, printed a sanitizer report or shows that a
# process it ran crashed is never run again: it fails the run, named. More failures, or a test failing again, fail the run with
# ctest's status.
set -uo pipefail
dir=.
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
  case ${args[i]} in
    --test-dir) dir=${args[i + 1]:-.} ;;
    --test-dir=*) dir=${args[i]#--test-dir=} ;;
  esac
done
temporary=$dir/Testing/Temporary
failed=$temporary/LastTestsFailed.log
# A list an earlier run left is not this run's: only this run's failures may run again.
rm -f "$failed"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/ctest-again.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
status=0
ctest "$@" | tee "$scratch/summary"
status=${PIPESTATUS[0]}
[ "$status" = 0 ] && exit 0
[ -s "$failed" ] || exit "$status"
# The first run's outputs; the run again writes its own log.
cp "$temporary/LastTest.log" "$scratch/first.log" 2>/dev/null || : >"$scratch/first.log"

# The status ctest gave each failed test ("Failed", "SEGFAULT", "Subprocess aborted", "Timeout", ...),
# from the list ending its output.
declare -A verdict
while IFS= read -r line; do
  if [[ $line =~ ^[[:space:]]+[0-9]+\ -\ (.+)\ \(([^\(\)]+)\)$ ]]; then
    verdict[${BASH_REMATCH[1]}]=${BASH_REMATCH[2]}
  fi
done < <(tac "$scratch/summary" | sed '/^The following tests FAILED:$/q' | tac)

# Prints the output of the named test's first run.
first_output() {
  awk -v name="$1" '
    /^[0-9]+\/[0-9]+ Testing: / { sub(/^[0-9]+\/[0-9]+ Testing: /, ""); inside = ($0 == name); reading = 0; next }
    !inside { next }
    !reading && /^Output:$/ { reading = 1; getline; next }
    reading && /<end of output>$/ { sub(/<end of output>$/, ""); if ($0 != "") print; inside = 0; next }
    reading { print }
  ' "$scratch/first.log"
}

sanitizer_report='(ERROR|WARNING|FATAL): [A-Za-z]*Sanitizer|runtime error:'
# A program's own report of a fault (ProgramLog's handler) or the shell's line for a command that a
# fault or an abort ended: the test failed plainly, but a process it ran crashed. dash writes the
# signal alone ("Segmentation fault"); bash names itself or its script and the line, then the process
# in five columns, the signal in 24 and the command ("bash: line 3:  4711 Segmentation fault      (core
# dumped) prog").
signals='(Segmentation fault|Bus error|Illegal instruction|Floating point exception|Aborted)'
pid='( {4}[0-9]| {3}[0-9]{2}| {2}[0-9]{3}| [0-9]{4}|[0-9]{5,})'
child_crash="ended by signal (4|6|7|8|11)([^0-9]|\$)|^$signals( \\(core dumped\\))?\$|: $pid $signals"
names=()
unforgiven=()
while IFS= read -r entry; do
  name=${entry#*:}
  names+=("$name")
  why=${verdict[$name]:-unknown}
  # Searched as a whole: grep -q would stop reading at the first match, and the output's writer,
  # cut off, would fail the pipeline (pipefail) and hide the report.
  output=$(first_output "$name")
  if [ "$why" = Failed ] && grep -Eq "$sanitizer_report" <<<"$output"; then
    why="sanitizer report"
  elif [ "$why" = Failed ] && grep -Eq "$child_crash" <<<"$output"; then
    why="a process it ran crashed"
  fi
  verdict[$name]=$why
  [ "$why" = Failed ] || unforgiven+=("$name ($why)")
done <"$failed"

# When KTV_FAILURE_DIGEST names a file, each failed test's verdict and the first lines of its first
# output that say why are added to it (the test command prints them last, where a log's tail shows).
write_digest() {
  [ -n "${KTV_FAILURE_DIGEST:-}" ] || return 0
  local name
  for name in "${names[@]}"; do
    echo "$name (${verdict[$name]:-unknown}):"
    grep -E ': Failure$|Expected|Which is|Value of|Actual:|(ERROR|WARNING|FATAL): |runtime error:|SUMMARY: |error:|No space|[Cc]annot ' \
      <<<"$(first_output "$name")" | head -n 4 | cut -c 1-200 | sed 's/^/  /'
  done >>"$KTV_FAILURE_DIGEST"
}

if [ ${#unforgiven[@]} -gt 0 ]; then
  echo "Not run again: these tests crashed, timed out, printed a sanitizer report or ran a process that crashed:"
  printf '  %s\n' "${unforgiven[@]}"
  write_digest
  exit "$status"
fi
if [ ${#names[@]} -gt 5 ]; then
  write_digest
  exit "$status"
fi
echo "Running the ${#names[@]} failed test(s) again, one at a time:"
printf '  %s\n' "${names[@]}"
if ! ctest --test-dir "$dir" --rerun-failed --output-on-failure --parallel 1; then
  write_digest
  exit "$status"
fi
echo "FLAKY: failed beside the other tests and passed when run again alone:"
for name in "${names[@]}"; do
  echo "--- $name, its first output:"
  first_output "$name"
done
exit 0
