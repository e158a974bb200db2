#!/usr/bin/env bash
# Installs the editor's settings and templates for the sample case under INSTALL_ROOT:
#   INSTALL_ROOT/quorvane/conf/quorvane.lcf        logging
#   INSTALL_ROOT/quorvane/conf/secrets.txt         0600: conf/secrets.txt (ignored by git) when
#                                                  present, else the example with its secrets empty
#   INSTALL_ROOT/public/quorvane/defaults.txt      conf/defaults.txt and the sample's site settings
#   INSTALL_ROOT/quorvane/templates/               the crown arch's templates, and acm/ those of
#                                                  the statistical crown
#   INSTALL_ROOT/3D Arever                         the same tree under the window's application name
#   INSTALL_ROOT/quorvane/templates/arrow.vtk      with CASE_FOLDER: its generated view arrow
#   INSTALL_ROOT/quorvane/bitmaps/                 the tool-bar icons: plugin/bitmaps/*.svg rendered
#                                                  to PNG files of the same names (rsvg-convert)
# The environment the editor then reads: QUORVANE_ROOT=INSTALL_ROOT QUORVANE_PUBLIC=INSTALL_ROOT/public
# QUORVANE_APP=quorvane (the window sets "3D Arever" itself). KTV_WRITE_LSM_TEMPLATES names the template writer (default: the build
# folder's bin/write_lsm_templates).
# Usage: scripts/install-sample.sh INSTALL_ROOT [CASE_FOLDER]
set -euo pipefail
if [ "$#" -lt 1 ] || [ "$#" -gt 2 ] || [ -z "$1" ]; then
  echo "usage: scripts/install-sample.sh INSTALL_ROOT [CASE_FOLDER]" >&2
  exit 2
fi
case_folder=${2:-}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
install_root=$(realpath -m -- "$1")
writer=${KTV_WRITE_LSM_TEMPLATES:-$root/build/bin/write_lsm_templates}
if [ ! -x "$writer" ]; then
  echo "install-sample.sh: $writer: no template writer (build the target write_lsm_templates)" >&2
  exit 1
fi
if ! command -v rsvg-convert >/dev/null; then
  echo "install-sample.sh: rsvg-convert not found (Debian package librsvg2-bin)" >&2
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

# The writer reads the installation it writes into (its settings and secrets are in place).
QUORVANE_ROOT="$install_root" QUORVANE_PUBLIC="$install_root/public" QUORVANE_APP=quorvane "$writer" "$app"

# The tool-bar icons of the window's panels, drawn at 32 pixels.
install -d -m 755 "$app/bitmaps"
for svg in "$root"/plugin/bitmaps/*.svg; do
  rsvg-convert --width 32 --height 32 --output "$app/bitmaps/$(basename "$svg" .svg).png" "$svg"
done

if [ -n "$case_folder" ] && [ -f "$case_folder/frontend/templates/arrow.vtk" ]; then
  install -m 644 "$case_folder/frontend/templates/arrow.vtk" "$app/templates/arrow.vtk"
fi
# The window runs as "3D Arever": one tree under both names.
[ -L "$install_root/3D Arever" ] || ln -s quorvane "$install_root/3D Arever"
