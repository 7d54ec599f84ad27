#!/usr/bin/python3
"""Cuts the Japanese font down to the characters the game can show.

Usage: font-subset.py FONT.ttc OUT.otf ROOT...
Every character of the text files under the ROOT folders (scenes, picture captions, the game's
sources) is kept, with printable ASCII and the common Japanese punctuation, so that a text the game
builds at run time from these pieces still finds its glyphs.
"""
import pathlib
import sys

from fontTools import subset

SUFFIXES = {".json", ".cpp", ".h", ".txt"}
ALWAYS = "".join(chr(c) for c in range(0x20, 0x7F)) + "、。・「」『』（）！？ー…×○●△□←→↑↓"


def characters(roots):
    chars = set(ALWAYS)
    for root in roots:
        for path in sorted(pathlib.Path(root).rglob("*")):
            if path.suffix in SUFFIXES and path.is_file():
                text = path.read_text(encoding="utf-8", errors="ignore")
                chars.update(c for c in text if c.isprintable())
    return "".join(sorted(chars))


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    font, out, roots = sys.argv[1], sys.argv[2], sys.argv[3:]
    options = subset.Options()
    options.font_number = 0
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    loaded = subset.load_font(font, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=characters(roots))
    subsetter.subset(loaded)
    subset.save_font(loaded, out, options)


if __name__ == "__main__":
    main()
