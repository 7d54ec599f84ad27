#!/usr/bin/env bash
# Builds everything and runs the whole test suite without a screen: the normal build (with the
# desktop screenshot tests), the sanitizer build, bounded fuzzing, the AArch64 build and the
# browser build played in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh --hardening
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
JOBS=$(nproc)

echo "== layers and formatting"
tools/check-layers.py
git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

echo "== normal build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DESCAPEROOM_WERROR=ON > /dev/null
cmake --build build
build/escaperoom --check-scenes
ctest --test-dir build --output-on-failure -j "$JOBS"

echo "== sanitizer build (AddressSanitizer, UndefinedBehaviorSanitizer)"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DESCAPEROOM_SANITIZE=ON \
  -DESCAPEROOM_DESKTOP=OFF -DESCAPEROOM_WERROR=ON > /dev/null
cmake --build build-asan
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$JOBS"

echo "== bounded fuzzing"
tools/fuzz.sh "${FUZZ_SECONDS:-60}"

echo "== AArch64 build under qemu"
tools/aarch64-test.sh

echo "== browser build in headless Chromium"
JOBS="$JOBS" tools/web-test.sh
