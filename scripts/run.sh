#!/usr/bin/env bash
# Installs, builds and runs the editor's main job on the bundled sample case.
# Usage: scripts/run.sh [output folder]   (default: ./out)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=$(realpath -m "${1:-$root/out}")
build=$("$root/scripts/build.sh" quorvane-run | tail -n 1)
mkdir -p "$out"
exec "$build/bin/quorvane-run" "$root/samples/case-1001" "$out"
