#!/bin/sh
# Frame times and peak memory of the desktop build on the software rasteriser with four
# rasteriser threads (a phone has fewer cores than a desktop), at 1080 x 1920: the main view and
# the busiest close-up (the drained basement, Hall0/Camera) at both quality levels, each run
# REPEAT times, then the peak memory after 30 s of play. Every run is pinned to the four cores
# of CORES, so that other work on the machine takes fewer of them. Each frame line gives the
# wall clock (avg, p99) and the CPU time the frame cost all threads together (cpu-avg,
# cpu-p99): the CPU time barely depends on the machine's load, the wall clock does.
# Usage: [CORES=0-3] [REPEAT=3] tools/frame-budget.sh [build/escaperoom]
set -e
BIN=${1:-build/escaperoom}
CORES=${CORES:-0-3}
REPEAT=${REPEAT:-3}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=4
SIZE="--width 1080 --height 1920"

# From the title through the drain of the basement (the playthrough up to its step 56), then
# down into the basement.
awk '/^#> 56 /{exit} {print}' "$ROOT/tests/scripts/playthrough.txt" > "$TMP/basement.txt"
printf 'press LeftButton\nadvance 0.3\ntap SouthWall\ntap Trig_SouthCorner\ntap Trig_HallArch\ntap ToHall\ntap Hall0\n' >> "$TMP/basement.txt"

run() {  # label, arguments
    label=$1
    shift
    rm -rf "$TMP/data"
    printf '%-24s ' "$label"
    taskset -c "$CORES" "$BIN" --data-dir "$TMP/data" $SIZE "$@" --after 5 --frame-stats \
        2>/dev/null | grep frame-stats
}
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
for q in 1 0; do
    for i in $(seq "$REPEAT"); do
        run "main view, quality $q" --scene MainScene --quality $q
        run "basement, quality $q" --script "$TMP/basement.txt" --quality $q
    done
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
rm -rf "$TMP/data"
/usr/bin/time -f "peak memory at 1080 x 1920 after 30 s: %M KB" taskset -c "$CORES" "$BIN" \
    --data-dir "$TMP/data" --scene MainScene $SIZE --quality 1 --after 30 > /dev/null
