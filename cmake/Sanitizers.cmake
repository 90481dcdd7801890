# Initial cache for the sanitizer build: cmake -C cmake/Sanitizers.cmake -S . -B build-asan -G Ninja
#
# AddressSanitizer with leak checking and UndefinedBehaviorSanitizer over the whole program and its
# tests. A UBSan finding stops the process (no recovery), so it fails its test like an ASan error does.
# Kept lean for two-core CI machines: -O1 and line tables only, which is all the reports need.
set(CMAKE_BUILD_TYPE "Sanitize" CACHE STRING "")
set(KARVENIK_SANITIZER_FLAGS
    "-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -O1 -g1")
set(CMAKE_CXX_FLAGS_SANITIZE "${KARVENIK_SANITIZER_FLAGS}" CACHE STRING "")
set(CMAKE_EXE_LINKER_FLAGS_SANITIZE "-fsanitize=address,undefined" CACHE STRING "")
set(CMAKE_SHARED_LINKER_FLAGS_SANITIZE "-fsanitize=address,undefined" CACHE STRING "")
set(CMAKE_MODULE_LINKER_FLAGS_SANITIZE "-fsanitize=address,undefined" CACHE STRING "")
# The tools the build runs are steps of the build, not tests: their memory errors still stop the build,
# but no leak check at their exit, which LeakSanitizer's tracer can itself fail on a loaded machine
# ("Tracer caught signal 11"). The tests that run them (the font pixels) check leaks as every test does.
set(KARVENIK_BUILD_TOOL_ENV "ASAN_OPTIONS=detect_leaks=0" CACHE STRING "")
# The same tracer failing at a test's exit says nothing about the test: that one test is run once more.
set(KARVENIK_RERUN_ON_LSAN_TRACER_FAULT ON CACHE BOOL "")
# The benchmarks measure speed; an instrumented build has nothing to say about it.
set(KARVENIK_BUILD_BENCH OFF CACHE BOOL "")
