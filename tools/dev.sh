#!/usr/bin/env bash
# Sets up a Debian 12 machine for Karvenik, builds it, and runs it or its whole test suite.
#   tools/dev.sh run    install what is missing, build, start the program from its program/ folder
#   tools/dev.sh test   install what is missing, build, run every test through CTest
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KARVENIK_BUILD_DIR:-$root/build}"
jobs="$(nproc 2>/dev/null || echo 2)"

# Debian packages the build, the program and the tests need.
packages=(
    cmake ninja-build g++ pkg-config clang-format
    qt6-base-dev qt6-base-dev-tools qt6-image-formats-plugins
    qt6-webengine-dev qt6-webengine-dev-tools libgl-dev qt6-pdf-dev qt6-svg-dev
    qt6-tools-dev qt6-l10n-tools
    libicu-dev libsqlite3-dev libxxhash-dev libqpdf-dev python3
    # The fonts everything is drawn with, exactly these: the pixels must not depend on others.
    fonts-dejavu-core fonts-liberation2
    # The Debian package and its test: cpack's dependency list, lintian, the metadata validators,
    # fakeroot for installing it into a scratch root without being root.
    dpkg-dev lintian appstream desktop-file-utils fakeroot
    xvfb xauth poppler-utils unzip
    # The fuzzers and the sanitizer run; llvm brings the symbolizer that names a finding's frames.
    clang libclang-rt-14-dev llvm
    # The keyboard session of tests/app/session: keys, screenshots, titles and the screen reader's bus.
    xdotool imagemagick x11-utils openbox dbus at-spi2-core python3-pyatspi
)

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
}

configure() {
    # The query for the code model the layering check reads, before the first configure.
    mkdir -p "$build/.cmake/api/v1/query"
    touch "$build/.cmake/api/v1/query/codemodel-v2"
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
}

check_format() {
    local bad
    bad=$(cd "$root" && git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run 2>&1 | grep -c 'warning:' || true)
    if [ "$bad" != "0" ]; then
        (cd "$root" && git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run 2>&1 | grep 'warning:' | head -20)
        echo "clang-format: $bad places are not formatted; run clang-format -i on the files above" >&2
        return 1
    fi
}

case "${1:-}" in
run)
    install_missing
    configure
    cmake --build "$build" -j "$jobs"
    cd "$build/Karvenik/program"
    exec ./karvenik
    ;;
test)
    # Format and layering checks, normal suite, fuzzers, then the sanitizer suite, so that the run ends
    # in CTest's summary.
    install_missing
    check_format
    configure
    # No layer uses one above it: the link lines and the includes, read before anything is built.
    python3 "$root/tools/layering.py" "$build"
    cmake --build "$build" -j "$jobs"
    # GUI tests use the offscreen platform; a virtual display is there for anything that wants one.
    xvfb-run -a -s "-screen 0 1280x1024x24" \
        ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$jobs"
    # The fuzzers, each for a bounded time on its committed seed corpus.
    "$root/fuzz/run.sh" "${build}-fuzz" "${KARVENIK_FUZZ_SECONDS:-60}"
    # The same suite built with AddressSanitizer (leaks included) and UBSan; any finding fails it.
    # Tests labelled webengine stay out: the engine inside libQt6WebEngineCore is not built for ASan
    # and aborts under it (new-delete-type-mismatch) before a page loads. No display: with one, the
    # offscreen platform opens it for OpenGL and Mesa's driver, unloaded at exit, leaves a block
    # behind that LeakSanitizer cannot even name. The package test (label package) ran on the normal
    # build: a package of instrumented programs has nothing more to say. The sanitizers' own options
    # are the build's (cmake/Sanitizers.cmake).
    asan="${build}-asan"
    cmake -C "$root/cmake/Sanitizers.cmake" -S "$root" -B "$asan" -G Ninja
    cmake --build "$asan" -j "$jobs"
    env -u DISPLAY -u WAYLAND_DISPLAY \
        ctest --test-dir "$asan" --output-on-failure --no-tests=error -j "$jobs" -LE 'webengine|package'
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
