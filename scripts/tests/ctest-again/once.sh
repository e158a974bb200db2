#!/bin/sh
# Usage: once.sh MODE COUNTER. Misbehaves on its first run as MODE says, passes on the later ones.
mode=$1
counter=$2
runs=$(($(cat "$counter" 2>/dev/null || echo 0) + 1))
mkdir -p "$(dirname "$counter")"
echo "$runs" >"$counter"
if [ "$mode" = passes ] || { [ "$runs" -gt 1 ] && [ "$mode" != fails ]; }; then
  echo "run $runs of $mode passes"
  exit 0
fi
echo "run $runs of $mode misbehaves"
case $mode in
  crash) kill -SEGV $$ ;;
  abort) kill -ABRT $$ ;;
  timeout) exec sleep 60 ;;
  # A plain failure of a test whose program ran into a fault: its handler's line, then the shell's.
  childcrash)
    echo "quorvane-run: ended by signal 11; the log: /nowhere/run.log"
    sh -c 'kill -SEGV $$'
    echo "Expected equality of these values: 139 and 0"
    exit 1
    ;;
  # The same where only the shell's line shows the fault: dash's, then bash's.
  dashcrash)
    sh -c 'kill -SEGV $$'
    echo "Expected equality of these values: 139 and 0"
    exit 1
    ;;
  bashcrash)
    bash -c 'sh -c "kill -SEGV \$\$"; :'
    echo "Expected equality of these values: 139 and 0"
    exit 1
    ;;
  tsan) echo "WARNING: ThreadSanitizer: data race (pid=1)"; exit 66 ;;
  ubsan) echo "Once.cpp:3:5: runtime error: signed integer overflow"; exit 1 ;;
  asan) echo "==1==ERROR: AddressSanitizer: heap-use-after-free on address 0x1"; exit 1 ;;
  # A report whose stacks follow for longer than a pipe holds.
  longasan)
    echo "==1==ERROR: AddressSanitizer: heap-use-after-free on address 0x1"
    seq 1 20000 | sed 's/^/    #/; s/$/ 0x1 in frame/'
    exit 1
    ;;
  *) echo "Expected equality of these values: 1 and 2"; exit 1 ;;
esac
