#!/usr/bin/env bash
# Installs the editor's settings and templates for the sample case under INSTALL_ROOT:
#   INSTALL_ROOT/quorvane/conf/quorvane.lcf        logging
#   INSTALL_ROOT/quorvane/conf/secrets.txt         0600: conf/secrets.txt (ignored by git) when
#                                                  present, else the example with its secrets empty
#   INSTALL_ROOT/public/quorvane/defaults.txt      conf/defaults.txt and the sample's site settings
#   INSTALL_ROOT/quorvane/templates/               the crown arch's templates, and acm/ those of
#                                                  the statistical crown
# The environment the editor then reads: QUORVANE_ROOT=INSTALL_ROOT QUORVANE_PUBLIC=INSTALL_ROOT/public
# QUORVANE_APP=quorvane. KTV_WRITE_LSM_TEMPLATES names the template writer (default: the build
# folder's bin/write_lsm_templates).
# Usage: scripts/install-sample.sh INSTALL_ROOT
set -euo pipefail
if [ "$#" -ne 1 ] || [ -z "$1" ]; then
  echo "usage: scripts/install-sample.sh INSTALL_ROOT" >&2
  exit 2
fi
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
install_root=$(realpath -m -- "$1")
writer=${KTV_WRITE_LSM_TEMPLATES:-$root/build/bin/write_lsm_templates}
if [ ! -x "$writer" ]; then
  echo "install-sample.sh: $writer: no template writer (build the target write_lsm_templates)" >&2
  exit 1
fi

app="$install_root/quorvane"
public="$install_root/public/quorvane"
install -d -m 755 "$app/conf" "$public"
install -m 644 "$root/conf/quorvane.lcf" "$app/conf/quorvane.lcf"

# The site settings: the shipped ones, then the sample's, written whole before they take the
# old file's place.
defaults=$(mktemp "$public/.defaults.txt.XXXXXX")
trap 'rm -f -- "$defaults"' EXIT
{
  cat "$root/conf/defaults.txt"
  [ -z "$(tail -c 1 "$root/conf/defaults.txt")" ] || echo
  cat "$root/samples/case-1001/site-defaults.txt"
} >"$defaults"
chmod 644 "$defaults"
mv -f -- "$defaults" "$public/defaults.txt"

# The secrets are never readable by others, not even while they are copied.
secrets="$root/conf/secrets.txt"
[ -f "$secrets" ] || secrets="$root/conf/secrets.example.txt"
(umask 077 && install -m 600 "$secrets" "$app/conf/secrets.txt")

"$writer" "$app"
