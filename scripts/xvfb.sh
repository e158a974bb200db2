#!/usr/bin/env bash
# Runs a command under an Xvfb server of its own and returns the command's status; the server
# stops when the command ends. The server picks a free display itself (-displayfd) and names it once
# it takes connections: xvfb-run -a guesses a number from the lock files in /tmp, and servers started
# at the same moment took the same one, so that some commands found no display they could use. The
# command gets DISPLAY and XAUTHORITY, whose fresh cookie alone the server admits. The server does
# not reset when its last client leaves (-noreset): commands that connect one after the other, or
# tests side by side, found no display while it reset between them.
# Usage: scripts/xvfb.sh [-s "server arguments"] command [arguments...]
# (server arguments as xvfb-run's -s; by default one screen of 1024x768 at 24 bits)
set -uo pipefail
server_args="-screen 0 1024x768x24"
if [ "${1:-}" = -s ]; then
  server_args=${2:-}
  shift 2 || shift
fi
if [ $# -eq 0 ]; then
  echo "usage: $0 [-s \"server arguments\"] command [arguments...]" >&2
  exit 2
fi
folder=$(mktemp -d "${TMPDIR:-/tmp}/xvfb.XXXXXX") || exit 1
server=
finish() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
  fi
  rm -rf "$folder"
}
trap finish EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# One entry for any display (family "wild", no display number): the server takes every cookie of
# its file, and a client finds this one whatever display the server picks.
XAUTHORITY="$folder/Xauthority"
if ! printf 'ffff 0000  0000  0012 4d49542d4d414749432d434f4f4b49452d31 0010 %s\n' "$(mcookie)" |
  xauth -q -f "$XAUTHORITY" nmerge - 2>"$folder/log"; then
  echo "$0: no cookie for the X server: $(cat "$folder/log")" >&2
  exit 1
fi
# The file is there before the server starts (its redirection is made in the child).
: >"$folder/display"
# shellcheck disable=SC2086 # the server arguments are words, as xvfb-run takes them
Xvfb -displayfd 3 $server_args -noreset -nolisten tcp -auth "$XAUTHORITY" 3>"$folder/display" >"$folder/log" 2>&1 </dev/null &
server=$!
# The server writes its display number and a line end once it takes connections.
display=
for ((tick = 0; tick < 1200; tick++)); do
  if [ "$(wc -l <"$folder/display")" -gt 0 ]; then
    read -r display <"$folder/display"
    break
  fi
  if ! kill -0 "$server" 2>/dev/null; then
    break
  fi
  sleep 0.05
done
if [[ ! $display =~ ^[0-9]+$ ]]; then
  echo "$0: Xvfb did not start: $(tail -n 5 "$folder/log")" >&2
  exit 1
fi
DISPLAY=":$display" XAUTHORITY="$XAUTHORITY" "$@"
