#!/bin/sh
# Makes the how-to-play page pictures (assets/pictures/htp*.png) from the game's own views:
# the main view, a close-up with items in the strip, and the menu with the hint and answer
# buttons, in English and Japanese. Run after a build when the look of those views changes.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
game="$root/build/escaperoom"
out="$root/assets/pictures"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
printf '{"simulatedAds": {"fill": false}}\n' > "$work/noads.json"
export ESCAPEROOM_CONFIG="$work/noads.json"

items='set item_Tongs true
set item_Slingshot true
set item_Towel true
set item_Bucket true
set item_WornKey1 true
press LoadGame
advance 1
'
shot() {  # shot NAME LANG SCRIPT
    rm -rf "$work/data"
    mkdir -p "$work/data"
    printf '%s' "$3" > "$work/$1.txt"
    "$game" --data-dir "$work/data" --lang "$2" --width 1080 --height 1920 \
        --script "$work/$1.txt" --after 0.5 --screenshot "$work/$1-$2.png"
}
for lang in en ja; do
    shot main "$lang" 'press LoadGame
advance 1
'
    shot closeup "$lang" "$items"'tap Hearth
advance 1
'
    # 1: the stands of the main view; 2: a close-up over the item strip; 3: the menu.
    convert "$work/main-$lang.png" -crop 1080x1543+0+377 -resize 630x900 "$out/htp1$lang.png"
    convert "$work/closeup-$lang.png" -crop 1080x1543+0+377 -resize 630x900 "$out/htp2$lang.png"
    convert "$work/main-$lang.png" -crop 560x800+520+180 -resize 630x900 "$out/htp3$lang.png"
done
