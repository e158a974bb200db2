#!/usr/bin/env bash
# Builds, installs and runs the sample case 1001 on the technician's path: served by a loopback order
# server, opened, edited, saved and uploaded in pelko-host, then the manufacturing files written from
# the saved case (quorvane-run --window).
# Usage: scripts/run.sh [--headless] [output folder]   (default: ./out)
# --headless runs the main job alone, without order server and window (quorvane-run).
# The case folder build/samples/case-1001 is generated from samples/case-1001/case.xml; the
# installation (settings, secrets, templates) goes to build/install (scripts/install-sample.sh).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
mode=window
if [ "${1:-}" = "--headless" ]; then
  mode=headless
  shift
fi
out=$(realpath -m "${1:-$root/out}")
targets=(quorvane-run write_lsm_templates sample_case)
[ "$mode" = headless ] || targets+=(pelko-host quorvane-orderserver)
# A configured folder is built as it is (ninja configures again when a CMake file changed).
configured=()
[ ! -f "$root/build/build.ninja" ] || configured=(--no-configure)
build=$("$root/scripts/build.sh" "${configured[@]}" "${targets[@]}" | tail -n 1)

install_root="$build/install"
KTV_WRITE_LSM_TEMPLATES="$build/bin/write_lsm_templates" "$root/scripts/install-sample.sh" "$install_root" \
  "$build/samples/case-1001"
export QUORVANE_ROOT="$install_root" QUORVANE_PUBLIC="$install_root/public" QUORVANE_APP=quorvane

mkdir -p "$(dirname "$out")"
if [ "$mode" = window ]; then
  # The window path starts its own Xvfb for the host and the export station when no display is set.
  exec "$build/bin/quorvane-run" --window "$build/samples/case-1001" "$out"
fi
run=("$build/bin/quorvane-run" "$build/samples/case-1001" "$out")
# The image views render off screen; without a display they get a virtual one.
if [ -z "${DISPLAY:-}" ]; then
  run=("$root/scripts/xvfb.sh" "${run[@]}")
fi
exec "${run[@]}"
