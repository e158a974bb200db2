#!/usr/bin/env bash
# Installs, builds and runs the editor's main job on the bundled sample case.
# Usage: scripts/run.sh [output folder]   (default: ./out)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=$(realpath -m "${1:-$root/out}")
build=$("$root/scripts/build.sh" quorvane-run | tail -n 1)

# The installation: configuration files, the public folder, and the secrets readable by this
# account only: the installation's own conf/secrets.txt (ignored by git) when present, else the
# example with its passwords and client secrets empty.
install_root="$build/install"
install -d -m 755 "$install_root/quorvane/conf" "$install_root/public/quorvane"
install -m 644 "$root/conf/quorvane.lcf" "$install_root/quorvane/conf/quorvane.lcf"
install -m 644 "$root/conf/defaults.txt" "$install_root/public/quorvane/defaults.txt"
secrets="$root/conf/secrets.txt"
[ -f "$secrets" ] || secrets="$root/conf/secrets.example.txt"
install -m 600 "$secrets" "$install_root/quorvane/conf/secrets.txt"
export QUORVANE_ROOT="$install_root" QUORVANE_PUBLIC="$install_root/public" QUORVANE_APP=quorvane

mkdir -p "$out"
exec "$build/bin/quorvane-run" "$root/samples/case-1001" "$out"
