#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) and runs each for SECONDS (default 60).
# New inputs go to a scratch folder; the seed corpus in fuzz/corpus/ is only read.
# Longer runs: tools/fuzz.sh 3600   (or run build-fuzz/<target> by hand with libFuzzer options)
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_PER_TARGET="${1:-60}"
mkdir -p build-fuzz
FLAGS=(-std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
       -Isrc -DESCAPEROOM_ASSETS="\"$PWD/assets\"")
# The record and its file alone: the game-wide shorthands of core/Game.cpp reach the engine.
RECORD_SOURCES=$(ls src/core/*.cpp | grep -v '/Game\.cpp$')
# shellcheck disable=SC2086
clang++ "${FLAGS[@]}" fuzz/SaveDataFuzz.cpp $RECORD_SOURCES src/host/Platform.cpp src/host/FileRead.cpp -pthread \
  -o build-fuzz/savedata_fuzz &
clang++ "${FLAGS[@]}" fuzz/SceneLoaderFuzz.cpp src/host/*.cpp -o build-fuzz/scene_fuzz &
wait
# Inputs up to max_len bytes: enough to nest past the loader's depth limits and to name many
# includes in one file.
run() {
  local target=$1 corpus=$2 max_len=$3
  local scratch
  scratch=$(mktemp -d)
  echo "fuzzing $target for ${SECONDS_PER_TARGET}s"
  (cd "$scratch" && "$OLDPWD/build-fuzz/$target" -max_total_time="$SECONDS_PER_TARGET" \
     -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" -print_final_stats=1 "$scratch" "$OLDPWD/$corpus" \
     > "$scratch/log" 2>&1) || { tail -40 "$scratch/log"; echo "fuzzing $target FAILED"; return 1; }
  grep -E "stat::number_of_executed_units|Done" "$scratch/log" | tail -2
  rm -rf "$scratch"
}
run savedata_fuzz fuzz/corpus/savedata 16384
run scene_fuzz fuzz/corpus/scenes 65536
