#!/usr/bin/env bash
# Installs, builds and runs every test with CTest in parallel.
# Usage: scripts/test.sh [--sanitize|--tsan] [extra ctest arguments...]
# Tests labelled "display" get an X server (Xvfb); tests labelled "database" a PostgreSQL
# server on a free loopback port, tests labelled "peers" nginx-light and tinyproxy on free loopback
# ports (scripts/http-peers.sh); all started here and stopped at the end. A full run (no option, no
# ctest arguments) also builds the tests labelled "unit", "database", "threads" and "display" with
# AddressSanitizer and UndefinedBehaviorSanitizer in build-sanitize and runs them there, the "display"
# ones under Xvfb (KTV_ASAN_LANE=0 skips that lane), and the tests labelled "threads" with
# ThreadSanitizer in build-tsan and runs them there (KTV_TSAN_LANE=0 skips that lane). The two lanes
# build one after the other beside the plain build and its tests, at the lowest CPU priority, so
# they take the cores the plain run leaves idle; each lane's tests start once its build is done.
# Each lane's tests run through scripts/ctest-again.sh: a few tests that fail plainly beside the others
# run again alone, and are named "FLAKY" when they pass then; a crash, a timeout or a sanitizer report
# fails the run.
# --sanitize or --tsan alone runs that lane alone, as a full run has it: the same test programs built
# in its folder and its labels run with its settings; further ctest arguments narrow them.
# At the end it prints each phase's wall time and the costliest compile units of the builds.
# KTV_JOBS sets the parallel compiles and tests (default: the number of cores).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
phases=$(mktemp /tmp/ktv-phases.XXXXXX)
lanes=$(mktemp -d /tmp/ktv-lanes.XXXXXX)
builds=()
# Process groups started in the background (start_group), stopped whole at the end.
groups=()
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
  for pid in "${groups[@]}"; do
    kill -- -"$pid" 2>/dev/null || true
  done
  stop_http_peers
  if [ "$pg_started" = 1 ]; then
    runuser -u postgres -- "$pg_bin/pg_ctl" -D "$work/pg/data" -m fast stop >/dev/null 2>&1 || true
  fi
  [ -z "$work" ] || rm -rf "$work"
  local name
  for name in rest asan tsan; do
    [ ! -f "$lanes/$name.seconds" ] || printf '%s lane build\t%s\tbeside\n' "$name" "$(cat "$lanes/$name.seconds")" >>"$phases"
  done
  for name in asan tsan; do
    [ ! -f "$lanes/$name-tests.seconds" ] || printf '%s lane tests\t%s\tbeside\n' "$name" "$(cat "$lanes/$name-tests.seconds")" >>"$phases"
  done
  python3 "$root/scripts/build-costs.py" "$phases" "${builds[@]}" >&2 || true
  [ ! -s "$lanes/disk.least" ] || echo "Least free disk space during the run: $(cat "$lanes/disk.least")" >&2
  local digest
  for digest in "$lanes"/*.digest; do
    [ "$status" != 0 ] && [ -s "$digest" ] || continue
    echo "Why the tests of the $(basename "$digest" .digest) run failed (first lines of each):" >&2
    head -n 60 "$digest" >&2
  done
  rm -rf "$phases" "$lanes"
  return $status
}
trap cleanup EXIT

# The ThreadSanitizer lane's options: the interceptors called from libraries built without the
# sanitizer (oneTBB, Qt, VTK) check no memory, as the sanitizer sees none of those libraries' own
# reads and writes; their locks and file hand-overs still order. scripts/tsan.supp lists the rest.
tsan_options="halt_on_error=1 ignore_noninstrumented_modules=1 suppressions=$root/scripts/tsan.supp"
# What each sanitizer lane builds: the test programs of its labels and what they run (not the
# benchmarks, whose counting allocators replace the operator new the sanitizers' runtimes hold).
asan_targets=(tests_unit tests_database tests_threads tests_display)
tsan_targets=(tests_threads)
# --sanitize or --tsan alone: that lane alone, as a full run has it, in the foreground.
lane=
build_args=()
if [ "${1:-}" = "--sanitize" ]; then
  lane=asan
  build_args=(--sanitize "${asan_targets[@]}")
  shift
elif [ "${1:-}" = "--tsan" ]; then
  lane=tsan
  build_args=(--tsan "${tsan_targets[@]}")
  shift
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

# A full run holds three build folders and the tests' files at once: about 15 GB at its peak. The
# least free space the run saw is printed at its end (files that cannot be written fail tests).
free_gb() { df -P -k "$1" 2>/dev/null | awk 'NR == 2 { printf "%.1f", $4 / 1048576 }'; }
if [ "$full_run" = 1 ]; then
  for place in "$root" "${TMPDIR:-/tmp}"; do
    free=$(free_gb "$place")
    if [ -n "$free" ] && awk -v f="$free" 'BEGIN { exit !(f < 16) }'; then
      echo "warning: $free GB free in $place; a full run needs about 15 GB" >&2
    fi
  done
fi
watch_disk() {
  local least= now
  while true; do
    now=$(df -P -k "$root" "${TMPDIR:-/tmp}" 2>/dev/null | awk 'NR > 1 && (m == "" || $4 < m) { m = $4 } END { print m }')
    if [ -n "$now" ] && { [ -z "$least" ] || [ "$now" -lt "$least" ]; }; then
      least=$now
      awk -v k="$least" 'BEGIN { printf "%.1f GB\n", k / 1048576 }' >"$lanes/disk.least"
    fi
    sleep 5
  done
}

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
# Runs a command in the background in its own process group (job control on for the start), so that
# the end of the run stops it whole; its pid joins groups.
start_group() {
  set -m
  "$@" &
  groups+=($!)
  set +m
}
start_group watch_disk
lane_builds() {
  renice -n 19 -p "$BASHPID" >/dev/null
  [ "$asan_lane" = 0 ] || lane_build asan --sanitize "${asan_targets[@]}"
  [ "$tsan_lane" = 0 ] || lane_build tsan --tsan "${tsan_targets[@]}"
}
[ $((tsan_lane + asan_lane)) = 0 ] || start_group lane_builds

if [ "$full_run" = 1 ]; then
  # The test programs and what they run first; the rest of the tree (benchmarks, header checks, the
  # front end) builds beside the tests, below their priority, and must build too.
  build=$("$root/scripts/build.sh" tests_unit tests_database tests_threads tests_display tests_peers | tail -n 1)
  builds+=("$build")
  end_phase "build (the test programs)"
  rest_build() {
    renice -n 10 -p "$BASHPID" >/dev/null
    lane_build rest --no-configure
  }
  start_group rest_build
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
export TMPDIR="$KTV_TEST_TMP" TEST_TMPDIR="$KTV_TEST_TMP/"
mkdir -p "$KTV_TEST_TMP"
# The ODBC drivers as the system registers them, with the PostgreSQL driver's own logs off: Debian's
# odbcinst.ini turns its communication log on (CommLog=1), a psqlodbc_*.log in /tmp for every test
# program that connects. The tests name their drivers; no data source is registered for them.
odbc_drivers=$(odbcinst -j 2>/dev/null | sed -n 's/^DRIVERS\.*: //p')
mkdir -p "$work/odbc"
if sed -E 's/^[[:space:]]*(CommLog|Debug)[[:space:]]*=.*/\1=0/' "${odbc_drivers:-/etc/odbcinst.ini}" \
  >"$work/odbc/odbcinst.ini"; then
  export ODBCSYSINI="$work/odbc"
fi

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

# A lane's tests, once its build is done, run beside whatever still runs, over temporary folders of
# their own (the same test may run in two lanes at once): its output goes to <lanes>/<name>-tests.log,
# its wall seconds to <name>-tests.seconds.
lane_tests() {
  local name=$1 start status=0
  shift
  await_lane "$name" || exit 1
  start=$(date +%s)
  # A lane without test times of its own starts its tests longest first by the plain run's times,
  # so that no long test starts last.
  local folder costs=Testing/Temporary/CTestCostData.txt
  folder=$(cat "$lanes/$name.folder")
  if [ ! -f "$folder/$costs" ] && [ -f "$build/$costs" ]; then
    mkdir -p "$(dirname "$folder/$costs")"
    cp "$build/$costs" "$folder/$costs"
  fi
  export KTV_TEST_TMP="$work/tmp-$name"
  export TMPDIR="$KTV_TEST_TMP" TEST_TMPDIR="$KTV_TEST_TMP/"
  mkdir -p "$KTV_TEST_TMP"
  (cd "$folder" && "$@") >"$lanes/$name-tests.log" 2>&1 || status=$?
  echo $(($(date +%s) - start)) >"$lanes/$name-tests.seconds"
  exit $status
}
# Each sanitizer lane's tests, run from its build folder; arguments are further ctest arguments.
asan_tests() {
  KTV_FAILURE_DIGEST="$lanes/AddressSanitizer.digest" \
    ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}" \
    "$root/scripts/xvfb.sh" \
    "$root/scripts/ctest-again.sh" --output-on-failure --parallel "${KTV_JOBS:-$(nproc)}" -L 'unit|database|threads|display' "$@"
}
tsan_tests() {
  # VTK's filters run their loops on its sequential back end here: its oneTBB workers are not
  # instrumented, so their reuse of each other's memory reads as races.
  KTV_FAILURE_DIGEST="$lanes/ThreadSanitizer.digest" VTK_SMP_BACKEND_IN_USE=Sequential \
    TSAN_OPTIONS="${TSAN_OPTIONS:-$tsan_options}" \
    "$root/scripts/ctest-again.sh" --output-on-failure --parallel "${KTV_JOBS:-$(nproc)}" -L threads "$@"
}
asan_pid=
tsan_pid=
if [ "$asan_lane" = 1 ]; then
  start_group lane_tests asan asan_tests
  asan_pid=${groups[-1]}
fi
if [ "$tsan_lane" = 1 ]; then
  start_group lane_tests tsan tsan_tests
  tsan_pid=${groups[-1]}
fi

cd "$build"
if [ "$lane" = asan ]; then
  asan_tests "$@"
elif [ "$lane" = tsan ]; then
  tsan_tests "$@"
else
  KTV_FAILURE_DIGEST="$lanes/plain.digest" "$root/scripts/xvfb.sh" \
    "$root/scripts/ctest-again.sh" --output-on-failure --parallel "${KTV_JOBS:-$(nproc)}" "$@"
fi
end_phase tests
if [ "$full_run" = 1 ]; then
  await_lane rest
  end_phase "build (the rest, wait)"
fi
# Waits for a lane's tests and prints their output; fails when they failed.
await_lane_tests() {
  local name=$1 title=$2 pid=$3 status=0
  wait "$pid" || status=$?
  [ ! -f "$lanes/$name.folder" ] || builds+=("$(cat "$lanes/$name.folder")")
  if [ -f "$lanes/$name-tests.log" ]; then
    echo "$title lane:"
    cat "$lanes/$name-tests.log"
  fi
  end_phase "$title tests (wait)"
  return $status
}
[ -z "$asan_pid" ] || await_lane_tests asan AddressSanitizer "$asan_pid"
[ -z "$tsan_pid" ] || await_lane_tests tsan ThreadSanitizer "$tsan_pid"
