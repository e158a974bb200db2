#!/usr/bin/env bash
# Builds, installs and runs the editor's main job on the sample case.
# Usage: scripts/run.sh [output folder]   (default: ./out)
# The case folder build/samples/case-1001 is generated from samples/case-1001/case.xml; the
# installation (settings, secrets, templates) goes to build/install (scripts/install-sample.sh).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=$(realpath -m "${1:-$root/out}")
build=$("$root/scripts/build.sh" quorvane-run write_lsm_templates sample_case | tail -n 1)

install_root="$build/install"
KTV_WRITE_LSM_TEMPLATES="$build/bin/write_lsm_templates" "$root/scripts/install-sample.sh" "$install_root"
export QUORVANE_ROOT="$install_root" QUORVANE_PUBLIC="$install_root/public" QUORVANE_APP=quorvane

run=("$build/bin/quorvane-run" "$build/samples/case-1001" "$out")
# The image views render off screen; without a display they get a virtual one.
if [ -z "${DISPLAY:-}" ]; then
  run=(xvfb-run -a -s "-screen 0 1024x768x24" "${run[@]}")
fi
mkdir -p "$(dirname "$out")"
exec "${run[@]}"
