#!/usr/bin/env bash
# Builds and runs the benchmarks. Usage: scripts/bench.sh [benchmark name regex [benchmark options...]]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$("$root/scripts/build.sh" | tail -n 1)
# The HTTP benchmark measures against nginx-light on loopback.
work=$(mktemp -d /tmp/ktv-bench.XXXXXX)
chmod 755 "$work"
source "$root/scripts/http-peers.sh"
trap 'stop_http_peers; rm -rf "$work"' EXIT
start_http_peers "$work"
for exe in "$build"/bench/*; do
  [ -f "$exe" ] && [ -x "$exe" ] || continue
  echo "== $(basename "$exe")"
  # The picture benchmarks render off screen: an X server for each program.
  "$root/scripts/xvfb.sh" "$exe" ${1:+--benchmark_filter="$1"} "${@:2}"
done
