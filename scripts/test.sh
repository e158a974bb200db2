#!/usr/bin/env bash
# Installs, builds and runs every test with CTest in parallel.
# Usage: scripts/test.sh [--sanitize|--tsan] [extra ctest arguments...]
# Tests labelled "display" get an X server (Xvfb); tests labelled "database" a PostgreSQL
# server on a free loopback port, tests labelled "peers" nginx-light and tinyproxy on free loopback
# ports (scripts/http-peers.sh); all started here and stopped at the end. A full run (no option, no
# ctest arguments) also builds the tests labelled "threads" with ThreadSanitizer in build-tsan and
# runs them there (KTV_TSAN_LANE=0 skips that lane), and the tests labelled "unit", "database",
# "threads" and "display" with AddressSanitizer and UndefinedBehaviorSanitizer in build-sanitize and
# runs them there, the "display" ones under Xvfb (KTV_ASAN_LANE=0 skips that lane). The two lanes
# build one after the other beside the plain build and its tests, at the lowest CPU priority, so
# they take the cores the plain run leaves idle; each lane's tests run once its build is done.
# At the end it prints each phase's wall time and the costliest compile units of the builds.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
phases=$(mktemp /tmp/ktv-phases.XXXXXX)
lanes=$(mktemp -d /tmp/ktv-lanes.XXXXXX)
builds=()
lane_pid=
rest_pid=
tsan_pid=
phase_start=$(date +%s)
# Ends the phase that began at phase_start and starts the next one.
end_phase() {
  local now
  now=$(date +%s)
  printf '%s\t%s\n' "$1" $((now - phase_start)) >>"$phases"
  phase_start=$now
}
work=
pg_started=0
# scripts/http-peers.sh replaces this once sourced; the cleanup may run before.
stop_http_peers() { :; }
cleanup() {
  local status=$?
  local pid
  for pid in $lane_pid $rest_pid $tsan_pid; do
    kill -- -"$pid" 2>/dev/null || true
  done
  stop_http_peers
  if [ "$pg_started" = 1 ]; then
    runuser -u postgres -- "$pg_bin/pg_ctl" -D "$work/pg/data" -m fast stop >/dev/null 2>&1 || true
  fi
  [ -z "$work" ] || rm -rf "$work"
  local name
  for name in rest tsan asan; do
    [ ! -f "$lanes/$name.seconds" ] || printf '%s lane build\t%s\tbeside\n' "$name" "$(cat "$lanes/$name.seconds")" >>"$phases"
  done
  python3 "$root/scripts/build-costs.py" "$phases" "${builds[@]}" >&2 || true
  rm -rf "$phases" "$lanes"
  return $status
}
trap cleanup EXIT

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
full_run=0
[ ${#build_args[@]} -eq 0 ] && [ $# -eq 0 ] && full_run=1
tsan_lane=0
asan_lane=0
if [ "$full_run" = 1 ]; then
  [ "${KTV_TSAN_LANE:-1}" = 1 ] && tsan_lane=1
  [ "${KTV_ASAN_LANE:-1}" = 1 ] && asan_lane=1
fi

"$root/scripts/install-deps.sh" >&2
end_phase install

# One lane's build: its output goes to <lanes>/<name>.log, its folder to <name>.folder, its wall
# seconds to <name>.seconds, and <name>.done marks it finished (with its status).
lane_build() {
  local name=$1 start status=0
  shift
  start=$(date +%s)
  "$root/scripts/build.sh" "$@" >"$lanes/$name.out" 2>"$lanes/$name.log" || status=$?
  tail -n 1 "$lanes/$name.out" >"$lanes/$name.folder"
  echo $(($(date +%s) - start)) >"$lanes/$name.seconds"
  echo "$status" >"$lanes/$name.done"
}
# Waits for a lane's build; prints its log and fails when the build failed.
await_lane() {
  local name=$1
  while [ ! -f "$lanes/$name.done" ]; do sleep 2; done
  if [ "$(cat "$lanes/$name.done")" != 0 ]; then
    tail -n 200 "$lanes/$name.log" >&2
    echo "$name build failed" >&2
    return 1
  fi
  local folder
  folder=$(cat "$lanes/$name.folder")
  [[ " ${builds[*]} " == *" $folder "* ]] || builds+=("$folder")
}
if [ $((tsan_lane + asan_lane)) -gt 0 ]; then
  # Its own process group (job control on for the start), so that the end of the run stops it whole.
  set -m
  (
    renice -n 19 -p "$BASHPID" >/dev/null
    [ "$tsan_lane" = 0 ] || lane_build tsan --tsan tests_threads
    [ "$asan_lane" = 0 ] || lane_build asan --sanitize tests_unit tests_database tests_threads tests_display
  ) &
  lane_pid=$!
  set +m
fi

if [ "$full_run" = 1 ]; then
  # The test programs and what they run first; the rest of the tree (benchmarks, header checks, the
  # front end) builds beside the tests, below their priority, and must build too.
  build=$("$root/scripts/build.sh" tests_unit tests_database tests_threads tests_display tests_peers | tail -n 1)
  builds+=("$build")
  end_phase "build (the test programs)"
  set -m
  (
    renice -n 10 -p "$BASHPID" >/dev/null
    lane_build rest --no-configure
  ) &
  rest_pid=$!
  set +m
else
  build=$("$root/scripts/build.sh" "${build_args[@]}" | tail -n 1)
  builds+=("$build")
  end_phase build
fi

work=$(mktemp -d /tmp/ktv-test.XXXXXX)
chmod 755 "$work"
export XDG_RUNTIME_DIR="$work/xdg"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
export KTV_TEST_TMP="$work/tmp"
mkdir -p "$KTV_TEST_TMP"

pg_bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)
source "$root/scripts/http-peers.sh"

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

# The ThreadSanitizer tests, once their build is done, run beside the plain tests: a few long tests
# hold that lane, most of its cores would idle. Their output follows the plain tests' output.
tsan_tests() {
  cd "$1"
  # VTK's filters run their loops on its sequential back end here: its oneTBB workers are not
  # instrumented, so their reuse of each other's memory reads as races.
  VTK_SMP_BACKEND_IN_USE=Sequential \
    TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1 suppressions=$root/scripts/tsan.supp}" \
    ctest --output-on-failure --parallel "$(nproc)" -L threads
}
if [ "$tsan_lane" = 1 ]; then
  set -m
  (
    await_lane tsan
    echo "$(date +%s)" >"$lanes/tsan-tests.start"
    status=0
    tsan_tests "$(cat "$lanes/tsan.folder")" >"$lanes/tsan-tests.log" 2>&1 || status=$?
    echo "$(date +%s)" >"$lanes/tsan-tests.end"
    exit $status
  ) &
  tsan_pid=$!
  set +m
fi

cd "$build"
xvfb-run -a -s "-screen 0 1024x768x24" \
  ctest --output-on-failure --parallel "$(nproc)" "$@"
end_phase tests
if [ -n "$tsan_pid" ]; then
  tsan_status=0
  wait "$tsan_pid" || tsan_status=$?
  [ ! -f "$lanes/tsan.folder" ] || builds+=("$(cat "$lanes/tsan.folder")")
  if [ -f "$lanes/tsan-tests.log" ]; then
    echo "ThreadSanitizer lane:"
    cat "$lanes/tsan-tests.log"
    printf '%s\t%s\tbeside\n' "ThreadSanitizer tests" \
      $(($(cat "$lanes/tsan-tests.end") - $(cat "$lanes/tsan-tests.start"))) >>"$phases"
  fi
  end_phase "ThreadSanitizer tests (wait)"
  [ "$tsan_status" = 0 ] || exit "$tsan_status"
fi
if [ -n "$rest_pid" ]; then
  await_lane rest
  end_phase "build (the rest, wait)"
fi

if [ "$asan_lane" = 1 ]; then
  await_lane asan
  end_phase "AddressSanitizer build (wait)"
  cd "${builds[-1]}"
  ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}" \
    xvfb-run -a -s "-screen 0 1024x768x24" \
    ctest --output-on-failure --parallel "$(nproc)" -L 'unit|database|threads|display'
  end_phase "AddressSanitizer tests"
fi

