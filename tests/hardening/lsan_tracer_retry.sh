#!/bin/sh
# Runs one test of the sanitizer build: lsan_tracer_retry.sh <test program> [arguments...]
#
# LeakSanitizer stops every thread at a process's exit with a tracer of its own, and that tracer now
# and then crashes on a loaded machine ("Tracer caught signal 11", then "LeakSanitizer has encountered
# a fatal error"). That is a fault of the tool, not of the program: the leak check did not run at all.
# A run that failed only so, with every test function passed and no finding of any sanitizer, is run
# once more, and that second run's result stands. Every other failure fails at once.
log=$(mktemp) || exit 1
trap 'rm -f "$log"' EXIT
"$@" >"$log" 2>&1
status=$?
cat "$log"
[ "$status" -eq 0 ] && exit 0
if grep -q '^Tracer caught signal' "$log" &&
    grep -q 'LeakSanitizer has encountered a fatal error' "$log" &&
    grep -Eq '^Totals: [0-9]+ passed, 0 failed' "$log" &&
    ! grep -Eq 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$log"; then
    echo "lsan_tracer_retry: LeakSanitizer's own tracer failed at exit, so no leak check ran; running the test once more"
    rm -f "$log"
    trap - EXIT
    exec "$@"
fi
exit "$status"
