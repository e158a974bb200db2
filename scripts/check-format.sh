#!/usr/bin/env bash
# Lists the C++ files whose text differs from what clang-format makes of them and fails when there are any.
# Usage: scripts/check-format.sh [base revision]: with a revision only the files changed since it
# (committed or not); without, every tracked C++ file.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
pattern='\.(c|cc|cpp|h|hpp)$'
if [ $# -gt 0 ]; then
  files=$( { git diff --name-only --diff-filter=d "$1"; git ls-files --others --exclude-standard; } | grep -E "$pattern" | sort -u || true)
else
  files=$(git ls-files | grep -E "$pattern" || true)
fi
[ -n "$files" ] || exit 0
bad=$(printf '%s\n' $files | xargs -P "$(nproc)" -n 16 sh -c 'for f; do [ -f "$f" ] && ! clang-format "$f" | cmp -s - "$f" && echo "$f"; done; true' sh)
if [ -n "$bad" ]; then
  echo "Not formatted (run clang-format -i on them):"
  printf '%s\n' $bad
  exit 1
fi
echo "All $(printf '%s\n' $files | wc -l) C++ files formatted."
