#!/bin/sh
# The sanitizer build's test runner runs a test again only when LeakSanitizer's tracer, not the test,
# failed. Each case gives a stand-in test program what it prints on its first and later runs, then
# checks the runner's exit status and how many times it ran the program.
runner="$(dirname "$0")/lsan_tracer_retry.sh"
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT

cat >"$work/standin.sh" <<'STANDIN'
#!/bin/sh
# standin.sh <run counter> <first run> <later runs>; a run is pass, tracer, failed, leak or asan.
count=$(($(cat "$1" 2>/dev/null || echo 0) + 1))
echo "$count" >"$1"
outcome=$2
[ "$count" -gt 1 ] && outcome=$3
tracer() {
    echo "Tracer caught signal 11: addr=0x7e8 pc=0x7f674aee80f0 sp=0x7f67433ffd10"
    echo "==516==LeakSanitizer has encountered a fatal error."
}
case $outcome in
pass) echo "Totals: 3 passed, 0 failed, 0 skipped, 0 blacklisted, 5ms"; exit 0 ;;
tracer) echo "Totals: 3 passed, 0 failed, 0 skipped, 0 blacklisted, 5ms"; tracer; exit 1 ;;
failed) echo "Totals: 2 passed, 1 failed, 0 skipped, 0 blacklisted, 5ms"; tracer; exit 1 ;;
leak)
    echo "Totals: 3 passed, 0 failed, 0 skipped, 0 blacklisted, 5ms"
    echo "==516==ERROR: LeakSanitizer: detected memory leaks"
    tracer
    exit 23
    ;;
asan) echo "==516==ERROR: AddressSanitizer: heap-use-after-free on address 0x6020"; exit 1 ;;
esac
STANDIN
chmod +x "$work/standin.sh"

failures=0
# check <case> <first run> <later runs> <expected status: 0 or fail> <expected runs>
check() {
    rm -f "$work/count"
    "$runner" "$work/standin.sh" "$work/count" "$2" "$3" >"$work/out" 2>&1
    status=$?
    runs=$(cat "$work/count")
    if [ "$4" = 0 ]; then ok_status=$([ "$status" -eq 0 ] && echo yes); else ok_status=$([ "$status" -ne 0 ] && echo yes); fi
    if [ "$ok_status" = yes ] && [ "$runs" = "$5" ]; then
        echo "PASS   : $1"
    else
        echo "FAIL!  : $1: status $status after $runs run(s), expected $4 after $5"
        sed 's/^/         /' "$work/out"
        failures=$((failures + 1))
    fi
}
check "a passing test runs once" pass pass 0 1
check "a tracer fault with every function passed runs again" tracer pass 0 2
check "a second tracer fault fails" tracer tracer fail 2
check "a failed function is not run again" failed pass fail 1
check "a leak report is not run again" leak pass fail 1
check "an AddressSanitizer finding is not run again" asan pass fail 1
exit "$failures"
