#!/usr/bin/env bash
# Builds everything and runs the whole test suite without a screen.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh --hardening
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build
build/escaperoom --check-scenes
ctest --test-dir build --output-on-failure -j "$(nproc)"
