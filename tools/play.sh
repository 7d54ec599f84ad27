#!/usr/bin/env bash
# Builds the desktop game and starts it (pass options through, e.g. --lang ja).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build --target escaperoom
exec build/escaperoom "$@"
