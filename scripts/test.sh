#!/usr/bin/env bash
# Installs what is missing, builds every target with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs every test. CI calls this through .ci/run.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_packages

BUILD="$ROOT/build/ci-asan"
configure_build "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALVIK_SANITIZE=ON -DTALVIK_BENCH=OFF
cmake --build "$BUILD" -j "$(jobs)"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$BUILD"
ctest --output-on-failure --no-tests=error -j "$(jobs)" --timeout 300
