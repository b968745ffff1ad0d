#!/usr/bin/env bash
# scripts/console-compile: the assembler's odd float register note passes,
# every other message or a failing compile fails, and what fails is shown.
# Each case stands in for the compiler with a command that prints the
# messages given and exits with the status given.
set -uo pipefail
compile=${1:?usage: console_compile_test.sh SCRIPTS/console-compile}
failures=0

run_case() {  # name expected-status compiler-status message-lines...
  local name=$1 expected=$2 exit_status=$3
  shift 3
  local shown status
  shown=$("$compile" bash -c 'code=$1; shift; [ $# -eq 0 ] || printf "%s\n" "$@" >&2; exit "$code"' \
    compiler "$exit_status" "$@" 2>&1)
  status=$?
  if [ "$status" -ne "$expected" ]; then
    echo "FAIL $name: exit $status, not $expected (shown: $shown)"
    failures=$((failures + 1))
  elif [ "$expected" -ne 0 ] && [ -z "$shown" ]; then
    echo "FAIL $name: failed without showing why"
    failures=$((failures + 1))
  elif [ "$expected" -eq 0 ] && [ -n "$shown" ]; then
    echo "FAIL $name: showed \"$shown\" for a compile that passes"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

note_header='/tmp/ccX.s: Assembler messages:'
note='/tmp/ccX.s:812: Warning: float register should be even, was 13'
run_case "a quiet compile passes" 0 0
run_case "the odd float register notes pass" 0 0 "$note_header" "$note" "${note/13/7}"
run_case "another assembler warning fails" 1 0 "$note_header" "$note" '/tmp/ccX.s:9: Warning: macro instruction expanded into multiple instructions'
run_case "a compiler warning fails" 1 0 "overlay.cpp:3:7: warning: unused variable 'x' [-Wunused-variable]"
run_case "a failing compile fails with its status" 4 4 "overlay.cpp:3:7: error: expected ';'"
run_case "a failing compile fails even when it shows only the note" 4 4 "$note_header" "$note"
run_case "the note's words elsewhere in a line do not pass" 1 0 "error: float register should be even, was 13 in a comment"

if [ $failures -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
