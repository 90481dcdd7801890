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
# The runtime's options, for every test and for the tools the build runs (the pictures, the sample
# tree, its database) alike: leaks checked, any finding stops the process. intercept_tls_get_addr=0:
# GCC 12's runtime records the thread-local blocks of loaded plugins from glibc 2.36 wrongly (a block
# "at 0x7e9" in the log), and the leak check's tracer crashed reading one at a process's exit ("Tracer
# caught signal 11"); without the record the blocks are still found, through the threads' own pointers.
set(_karvenik_asan "detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1")
string(APPEND _karvenik_asan ":intercept_tls_get_addr=0")
set(KARVENIK_BUILD_TOOL_ENV "ASAN_OPTIONS=${_karvenik_asan}" CACHE STRING "")
set(KARVENIK_TEST_ENV
    "ASAN_OPTIONS=${_karvenik_asan}"
    "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/../tests/hardening/lsan.supp:print_suppressions=0"
    "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1"
    CACHE STRING "")
# Should the tracer still fail at a test's exit, that says nothing about the test: it is run once more.
set(KARVENIK_RERUN_ON_LSAN_TRACER_FAULT ON CACHE BOOL "")
# The benchmarks measure speed; an instrumented build has nothing to say about it.
set(KARVENIK_BUILD_BENCH OFF CACHE BOOL "")
