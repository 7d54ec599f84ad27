#!/usr/bin/env bash
# Cross-builds the engine layer, the game logic and the tests for AArch64 and runs the tests
# under qemu-aarch64 (no window: the desktop frontend is left out).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh --hardening
cmake -S . -B build-aarch64 -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DESCAPEROOM_DESKTOP=OFF \
  -DESCAPEROOM_WERROR=ON > /dev/null
cmake --build build-aarch64
ctest --test-dir build-aarch64 --output-on-failure -j "$(nproc)"
