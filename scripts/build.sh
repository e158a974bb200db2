#!/usr/bin/env bash
# Installs what is missing, configures and builds.
# Usage: scripts/build.sh [--sanitize|--tsan] [--no-configure] [ninja targets...]
# --no-configure builds a configured folder as it is (while its tests run from it). Prints the build
# folder on its last line. KTV_JOBS sets the parallel compiles (default: the number of cores).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/install-deps.sh" >&2
build="$root/build"
# Line tables only (-g1): backtraces and profiles keep their files and lines, and compiles take a third
# less time than with full debug information. A debugging session configures its own folder with -g.
common=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
  "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")
# LLVM's linker links the large test programs several times faster than GNU ld.
common+=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=lld
  -DCMAKE_MODULE_LINKER_FLAGS=-fuse-ld=lld)
opts=("${common[@]}" -DKTV_SANITIZE=OFF)
# The sanitizer lanes compile with Clang, whose instrumented builds take about 60 % of GCC's time.
clang=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
if [ "${1:-}" = "--sanitize" ]; then
  shift
  build="$root/build-sanitize"
  opts=("${common[@]}" -DKTV_SANITIZE=ON "${clang[@]}")
elif [ "${1:-}" = "--tsan" ]; then
  shift
  build="$root/build-tsan"
  opts=("${common[@]}" -DKTV_SANITIZE=OFF -DKTV_TSAN=ON "${clang[@]}")
fi
configure=1
if [ "${1:-}" = "--no-configure" ]; then
  shift
  configure=0
fi
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
# One cache for every clone of the tree on the machine: paths are hashed relative to the tree, and the
# compile folder is not hashed. The precompiled test header is cached too.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
# The plain build and the two sanitizer lanes hold about 1 GB of compressed objects.
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-10G}"
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
[ "$configure" = 0 ] || cmake -S "$root" -B "$build" -G Ninja "${opts[@]}" >&2
targets=()
[ $# -eq 0 ] || targets=(--target "$@")
cmake --build "$build" --parallel "${KTV_JOBS:-$(nproc)}" "${targets[@]}" >&2
echo "$build"
