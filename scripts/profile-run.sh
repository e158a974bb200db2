#!/usr/bin/env bash
# Profiles the main job on the sample case with perf: builds and installs as scripts/run.sh does,
# records the whole run (perf record -g) and writes beside the output folder
#   <output>.perf.data      the recording,
#   <output>-profile.txt    the costliest functions of the whole run and of each step.
# A step's share of the recording is taken from the step times of the run's summary, in order (an
# approximation: the recording also holds the process's start and end).
# Usage: scripts/profile-run.sh [output folder]   (default: ./out-profile)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=$(realpath -m "${1:-$root/out-profile}")
command -v perf >/dev/null || { echo "profile-run: perf is missing (Debian package linux-perf)" >&2; exit 1; }
build=$("$root/scripts/build.sh" quorvane-run write_lsm_templates sample_case | tail -n 1)

install_root="$build/install"
KTV_WRITE_LSM_TEMPLATES="$build/bin/write_lsm_templates" "$root/scripts/install-sample.sh" "$install_root" >/dev/null
export QUORVANE_ROOT="$install_root" QUORVANE_PUBLIC="$install_root/public" QUORVANE_APP=quorvane

data="$out.perf.data"
report="$out-profile.txt"
run=(perf record -q -g -o "$data" -- "$build/bin/quorvane-run" "$build/samples/case-1001" "$out")
if [ -z "${DISPLAY:-}" ]; then
  run=("$root/scripts/xvfb.sh" "${run[@]}")
fi
mkdir -p "$(dirname "$out")"
"${run[@]}"

summary="$out/1001-summary.txt"
top() { perf report -i "$data" --stdio --no-children --sort symbol --percent-limit 0.5 "$@" 2>/dev/null |
          grep -E '^ +[0-9.]+%' | sed -E 's/[ -]+$//' | head -n 10; }
{
  echo "Profile of the main job on the sample case ($(date -u +%FT%TZ), load $(cut -d' ' -f1-3 /proc/loadavg))"
  echo
  echo "== whole run"
  top
  # The steps in the order they ran, each as a slice of the recording by its share of the run.
  mapfile -t steps < <(sed -n 's/^Time of \([a-z -]*\): \([0-9.]*\) s$/\1|\2/p' "$summary")
  # When the casts step ran beside the open, the two take one slice together ("casts and open").
  paired=$(printf '%s\n' "${steps[@]}" | grep -c '^casts and open|' || true)
  total=$(printf '%s\n' "${steps[@]}" | awk -F'|' -v paired="$paired" \
    '!(paired > 0 && ($1 == "casts" || $1 == "open")) { s += $2 } END { print s }')
  from=0
  for line in "${steps[@]}"; do
    IFS='|' read -r name seconds <<<"$line"
    if [ "$paired" -gt 0 ] && { [ "$name" = casts ] || [ "$name" = open ]; }; then
      echo
      echo "== $name (${seconds} s, inside casts and open below)"
      continue
    fi
    to=$(awk -v f="$from" -v s="$seconds" -v t="$total" 'BEGIN { printf "%.2f", f + 100 * s / t }')
    echo
    echo "== $name (${seconds} s, ${from}%-${to}% of the recording)"
    top --time "${from}%-${to}%"
    from=$to
  done
} >"$report"
echo "$report"
