#!/usr/bin/env bash
# Runs a test binary once more when LeakSanitizer's own tracer crashed at exit (a known fault of the sanitizer's
# stop-the-world step, not of the test: the binary's cases have all run by then). Any other failure, and a
# second tracer crash, stands.
set -uo pipefail
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$@" 2>&1 | tee "$out"
status=${PIPESTATUS[0]}
if [ "$status" -ne 0 ] && grep -q '^Tracer caught signal' "$out" \
    && grep -q 'LeakSanitizer has encountered a fatal error' "$out" && ! grep -q 'ERROR: LeakSanitizer: detected' "$out"; then
  echo "retry_tracer_crash: LeakSanitizer's tracer crashed at exit; running $(basename "$1") once more" >&2
  "$@"
  status=$?
fi
exit "$status"
