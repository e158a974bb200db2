#!/usr/bin/env bash
# Builds and runs the benchmarks. Usage: scripts/bench.sh [benchmark name regex [benchmark options...]]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$("$root/scripts/build.sh" | tail -n 1)
for exe in "$build"/bench/*; do
  [ -x "$exe" ] || continue
  echo "== $(basename "$exe")"
  "$exe" ${1:+--benchmark_filter="$1"} "${@:2}"
done
