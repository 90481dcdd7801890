#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in their own folder and runs each for a bounded time.
#   fuzz/run.sh <build folder> [seconds per target]
# Each target starts from its committed seed corpus fuzz/<target>/corpus, which it only reads; new
# inputs go to <build folder>/corpus/<target>. A crash, leak or mismatch stops the run with the
# failing input saved as <build folder>/artifacts/<target>-crash-*: keep it as
# fuzz/<target>/regressions/<name> so that the test suite replays it (tst_fuzzregressions).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${1:?usage: fuzz/run.sh <build folder> [seconds]}"
seconds="${2:-60}"
jobs="$(nproc 2>/dev/null || echo 2)"

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug
cmake --build "$build" -j "$jobs"

mkdir -p "$build/artifacts"
ran=0
for dir in "$here"/*/; do
    target="$(basename "$dir")"
    binary="$build/fuzz_$target"
    [ -d "$dir/corpus" ] || continue
    if [ ! -x "$binary" ]; then
        echo "fuzz: $target has a corpus but no fuzz_$target was built (fuzz/FuzzChecks.cmake)" >&2
        exit 1
    fi
    mkdir -p "$build/corpus/$target"
    echo "fuzz: $target for ${seconds}s"
    seeds=("$dir/corpus")
    [ -d "$dir/regressions" ] && seeds+=("$dir/regressions")
    options=()
    for dict in "$dir"/*.dict; do
        [ -f "$dict" ] && options+=("-dict=$dict")
    done
    ASAN_OPTIONS="detect_leaks=1:halt_on_error=1" LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0" \
        UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
        "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$build/artifacts/$target-" "${options[@]}" "$build/corpus/$target" "${seeds[@]}"
    ran=$((ran + 1))
done
[ "$ran" -gt 0 ] || { echo "fuzz: no target was run" >&2; exit 1; }
