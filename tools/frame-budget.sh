#!/bin/sh
# Frame times and peak memory of the desktop build on the software rasteriser with four
# rasteriser threads (a phone has fewer cores than a desktop): the main view and the busiest
# close-up (the drained basement, Hall0/Camera) at both quality levels, and the peak memory
# after 30 s of play at 1080 x 1920. Usage: tools/frame-budget.sh [build/escaperoom]
set -e
BIN=${1:-build/escaperoom}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=4

# From the title through the drain of the basement (the playthrough up to its step 56), then
# down into the basement.
awk '/^#> 56 /{exit} {print}' "$ROOT/tests/scripts/playthrough.txt" > "$TMP/basement.txt"
printf 'press LeftButton\nadvance 0.3\ntap SouthWall\ntap Trig_SouthCorner\ntap Trig_HallArch\ntap ToHall\ntap Hall0\n' >> "$TMP/basement.txt"

run() {  # label, arguments
    label=$1
    shift
    rm -rf "$TMP/data"
    printf '%-24s ' "$label"
    "$BIN" --data-dir "$TMP/data" "$@" --after 5 --frame-stats 2>/dev/null | grep frame-stats
}
for q in 1 0; do
    run "main view, quality $q" --scene MainScene --quality $q
    run "basement, quality $q" --script "$TMP/basement.txt" --quality $q
done
rm -rf "$TMP/data"
/usr/bin/time -f "peak memory at 1080 x 1920 after 30 s: %M KB" "$BIN" --data-dir "$TMP/data" \
    --scene MainScene --width 1080 --height 1920 --quality 1 --after 30 > /dev/null
