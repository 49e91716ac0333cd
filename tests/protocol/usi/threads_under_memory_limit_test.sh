#!/usr/bin/env bash
# Threads beyond what the memory allows is refused with a reason and the old count kept; the
# engine goes on answering and exits cleanly (no uncaught bad_alloc). The sanitizers' shadow
# memory cannot live under an address-space limit: their builds skip (status 77).
#   threads_under_memory_limit_test.sh HADRIK_USI [sanitized]
set -euo pipefail
usi="$1"
if [ -n "${2:-}" ]; then
  echo "skipped: a sanitizer build cannot run under ulimit -v"
  exit 77
fi
# 400 MB of address space: the program and its table fit, 63 helper threads' stacks do not.
out="$(ulimit -v 400000
  printf 'usi\nsetoption name Threads value 64\nisready\nposition startpos\ngo depth 3\nisready\nquit\n' |
    "$usi")"
status=0
grep -qx 'info string error: setoption: Threads 64 cannot be allocated, the player keeps 1' <<<"$out" ||
  { echo "no refusal of Threads 64:"; status=1; }
grep -q '^bestmove [1-5]' <<<"$out" || { echo "no move after the refusal:"; status=1; }
[ "$(grep -c '^readyok$' <<<"$out")" -eq 2 ] || { echo "the engine stopped answering:"; status=1; }
[ $status -eq 0 ] || echo "$out"
exit $status
