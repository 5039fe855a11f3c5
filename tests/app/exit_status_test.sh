#!/usr/bin/env bash
# The program's answers to its command line and its exit statuses: 0 after a
# normal end, --help or --version; 2 when something is refused before anything
# runs; 1 for other failures; the reason on stderr as "snowfront: ...".
#   exit_status_test.sh PROGRAM VERSION
set -uo pipefail
program=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# STATUS STDERR-PART ARGS...: the program ends with STATUS and its stderr holds STDERR-PART.
expect() {
  local status=$1 message=$2
  shift 2
  "$program" "$@" >"$work/out" 2>"$work/err"
  local got=$?
  if [ "$got" != "$status" ] || { [ -n "$message" ] && ! grep -qF -- "$message" "$work/err"; }; then
    echo "FAIL: snowfront $* ended with $got (expected $status), stderr: $(head -c 400 "$work/err")"
    failures=$((failures + 1))
  fi
}

expect 0 "" --help
grep -q '^  --trace FILE  *headless ' "$work/out" || { echo "FAIL: --help lists no --trace: $(cat "$work/out")"; failures=$((failures + 1)); }
expect 0 "" --version --bogus
[ "$(cat "$work/out")" = "snowfront $version" ] || { echo "FAIL: --version printed $(cat "$work/out")"; failures=$((failures + 1)); }
expect 2 "snowfront: unknown option '--bogus'" --bogus
expect 2 "snowfront: --trace is an option of the headless runner" --trace t.jsonl
expect 2 "snowfront: --seed needs a whole number >= 0, not 'x'" --headless --seed x
expect 2 "snowfront: there is no content folder at $work/none" --headless --content "$work/none"
printf '0.5 dump nothing\n' >"$work/input.txt"
expect 2 "snowfront: $work/input.txt:1: nothing to dump under 'nothing'" --headless --input "$work/input.txt" --data-dir "$work/data"
expect 0 "" --headless --frames 3 --data-dir "$work/data" --trace "$work/trace.jsonl"
if [ -w /dev/full ]; then
  expect 1 "snowfront: cannot write the trace /dev/full" --headless --frames 3 --data-dir "$work/data" --trace /dev/full
fi
[ "$failures" = 0 ]
