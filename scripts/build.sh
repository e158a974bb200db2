#!/usr/bin/env bash
# Installs what is missing, configures and builds. Usage: scripts/build.sh [--sanitize|--tsan] [ninja targets...]
# Prints the build folder on its last line.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/install-deps.sh" >&2
build="$root/build"
opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DKTV_SANITIZE=OFF)
if [ "${1:-}" = "--sanitize" ]; then
  shift
  build="$root/build-sanitize"
  opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DKTV_SANITIZE=ON)
elif [ "${1:-}" = "--tsan" ]; then
  shift
  build="$root/build-tsan"
  opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DKTV_SANITIZE=OFF -DKTV_TSAN=ON)
fi
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
cmake -S "$root" -B "$build" -G Ninja "${opts[@]}" >&2
targets=()
[ $# -eq 0 ] || targets=(--target "$@")
cmake --build "$build" --parallel "$(nproc)" "${targets[@]}" >&2
echo "$build"
