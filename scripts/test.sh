#!/usr/bin/env bash
# Installs, builds and runs every test with CTest in parallel.
# Usage: scripts/test.sh [--sanitize|--tsan] [extra ctest arguments...]
# Tests labelled "display" get an X server (Xvfb); tests labelled "database" a PostgreSQL
# server on a free loopback port, tests labelled "peers" nginx-light and tinyproxy on free loopback
# ports (scripts/http-peers.sh); all started here and stopped at the end. A full run (no option, no
# ctest arguments) then builds the tests labelled "threads" with ThreadSanitizer in build-tsan and
# runs them again there (KTV_TSAN_LANE=0 skips that lane), and builds the tests labelled "unit",
# "database" and "threads" with AddressSanitizer and UndefinedBehaviorSanitizer in build-sanitize
# and runs them again there (KTV_ASAN_LANE=0 skips that lane).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_args=()
if [ "${1:-}" = "--sanitize" ]; then
  build_args=(--sanitize)
  shift
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
elif [ "${1:-}" = "--tsan" ]; then
  build_args=(--tsan)
  shift
  export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1 suppressions=$root/scripts/tsan.supp}"
fi
build=$("$root/scripts/build.sh" "${build_args[@]}" | tail -n 1)

work=$(mktemp -d /tmp/ktv-test.XXXXXX)
chmod 755 "$work"
export XDG_RUNTIME_DIR="$work/xdg"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
export KTV_TEST_TMP="$work/tmp"
mkdir -p "$KTV_TEST_TMP"

pg_bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)
pg_started=0
source "$root/scripts/http-peers.sh"
cleanup() {
  stop_http_peers
  if [ "$pg_started" = 1 ]; then
    runuser -u postgres -- "$pg_bin/pg_ctl" -D "$work/pg/data" -m fast stop >/dev/null 2>&1 || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

if ctest --test-dir "$build" -N -L database 2>/dev/null | grep -q 'Total Tests: [1-9]'; then
  port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
  mkdir -p "$work/pg"
  chown postgres "$work/pg"
  runuser -u postgres -- "$pg_bin/initdb" -D "$work/pg/data" -A trust -U postgres >/dev/null
  runuser -u postgres -- "$pg_bin/pg_ctl" -D "$work/pg/data" \
    -o "-p $port -k $work/pg -c listen_addresses=127.0.0.1" -l "$work/pg/log" -w start >/dev/null
  pg_started=1
  export KTV_TEST_PG_PORT="$port"
  export KTV_TEST_PG_ODBC="Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=$port;Database=postgres;Uid=postgres"
fi

if ctest --test-dir "$build" -N -L peers 2>/dev/null | grep -q 'Total Tests: [1-9]'; then
  start_http_peers "$work"
fi

full_run=0
[ ${#build_args[@]} -eq 0 ] && [ $# -eq 0 ] && full_run=1

cd "$build"
xvfb-run -a -s "-screen 0 1024x768x24" \
  ctest --output-on-failure --parallel "$(nproc)" "$@"

if [ "$full_run" = 1 ] && [ "${KTV_TSAN_LANE:-1}" = 1 ]; then
  tsan_build=$("$root/scripts/build.sh" --tsan tests_threads | tail -n 1)
  cd "$tsan_build"
  # VTK's filters run their loops on its sequential back end here: its oneTBB workers are not
  # instrumented, so their reuse of each other's memory reads as races.
  VTK_SMP_BACKEND_IN_USE=Sequential \
    TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1 suppressions=$root/scripts/tsan.supp}" \
    ctest --output-on-failure --parallel "$(nproc)" -L threads
fi

if [ "$full_run" = 1 ] && [ "${KTV_ASAN_LANE:-1}" = 1 ]; then
  lane_start=$(date +%s)
  asan_build=$("$root/scripts/build.sh" --sanitize tests_unit tests_database tests_threads | tail -n 1)
  cd "$asan_build"
  ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}" \
    ctest --output-on-failure --parallel "$(nproc)" -L 'unit|database|threads'
  echo "AddressSanitizer lane: $(($(date +%s) - lane_start)) s" >&2
fi
