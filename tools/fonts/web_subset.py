#!/usr/bin/python3
"""Cuts the Chinese font down for the browser build, where every byte is downloaded.

Keeps the glyphs of every character that the game's text assets use (dictionaries, layouts,
scenes, tables, configuration: every UTF-8 text file under the asset folder), printable ASCII,
common CJK punctuation and full-width forms, and, for names a player types, the 3,755 common
hanzi of GB 2312 level 1. A character outside all of these (a rare hanzi in a typed name)
shows as the font's missing-glyph box, as any font would draw it.

Usage: tools/fonts/web_subset.py FONT.ttf ASSET_DIR OUT.ttf
"""
import os
import sys

from fontTools import subset

TEXT_SUFFIXES = (".xml", ".json", ".txt", ".cfg", ".csv", ".tsv")


def used_characters(asset_dir):
    chars = set()
    for folder, _, files in os.walk(asset_dir):
        for name in files:
            if not name.endswith(TEXT_SUFFIXES):
                continue
            try:
                with open(os.path.join(folder, name), encoding="utf-8") as f:
                    chars.update(f.read())
            except (UnicodeDecodeError, OSError):
                continue
    return chars


def gb2312_level1():
    chars = set()
    for high in range(0xB0, 0xD8):
        for low in range(0xA1, 0xFF):
            try:
                chars.update(bytes([high, low]).decode("gb2312"))
            except UnicodeDecodeError:
                pass
    return chars


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    font, asset_dir, out = sys.argv[1:]
    chars = used_characters(asset_dir) | gb2312_level1()
    chars.update(chr(c) for c in range(0x20, 0x7F))
    chars.update(chr(c) for c in range(0x3000, 0x3040))  # CJK punctuation
    chars.update(chr(c) for c in range(0xFF00, 0xFFF0))  # full-width forms
    codepoints = sorted(ord(c) for c in chars if ord(c) >= 0x20)
    options = subset.Options()
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.layout_features = ["*"]
    options.hinting = False
    loaded = subset.load_font(font, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=codepoints)
    subsetter.subset(loaded)
    subset.save_font(loaded, out, options)
    print(f"{os.path.basename(font)}: {len(codepoints)} characters, "
          f"{os.path.getsize(font)} -> {os.path.getsize(out)} bytes")


if __name__ == "__main__":
    main()
