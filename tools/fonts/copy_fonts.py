#!/usr/bin/env python3
"""Copies the game's two fonts from Debian's packages into assets/GameMain/Fonts/.

- DejaVuSans.ttf (fonts-dejavu-core), the Latin font, as it ships;
- WenQuanYiMicroHei.ttf (fonts-wqy-microhei), the Chinese font: the first face of the
  package's TrueType collection, written out as a standalone TrueType file (same tables,
  same bytes, new offset table), since the game names fonts "<name>.ttf".

Each font gets its licence beside it (<name>.LICENSE.txt, the package's copyright file).
The output depends only on the installed packages, so running it twice gives the same bytes.

Usage: tools/fonts/copy_fonts.py [--out DIR]
"""
import argparse
import os
import shutil
import struct
import sys

DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
DEJAVU_LICENSE = "/usr/share/doc/fonts-dejavu-core/copyright"
WQY = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
WQY_LICENSE = "/usr/share/doc/fonts-wqy-microhei/copyright"


def extract_ttc_face(data, index):
    """The bytes of one face of a TrueType collection as a standalone font file."""
    if data[:4] != b"ttcf":
        return data  # already a single font
    count = struct.unpack(">I", data[8:12])[0]
    if index >= count:
        raise ValueError(f"the collection has {count} faces, not {index + 1}")
    offset = struct.unpack(">I", data[12 + 4 * index:16 + 4 * index])[0]
    sfnt, num_tables = struct.unpack(">IH", data[offset:offset + 6])
    search, selector, shift = struct.unpack(">HHH", data[offset + 6:offset + 12])
    records = []
    for i in range(num_tables):
        rec = data[offset + 12 + 16 * i:offset + 28 + 16 * i]
        tag, checksum, table_offset, length = struct.unpack(">4sIII", rec)
        records.append((tag, checksum, table_offset, length))
    header = struct.pack(">IHHHH", sfnt, num_tables, search, selector, shift)
    position = 12 + 16 * num_tables
    directory = b""
    body = b""
    for tag, checksum, table_offset, length in records:
        table = data[table_offset:table_offset + length]
        directory += struct.pack(">4sIII", tag, checksum, position + len(body), length)
        body += table + b"\0" * ((4 - length % 4) % 4)
    return header + directory + body


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_out = os.path.normpath(os.path.join(here, "..", "..", "assets", "GameMain", "Fonts"))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=default_out)
    args = parser.parse_args()
    for path in (DEJAVU, DEJAVU_LICENSE, WQY, WQY_LICENSE):
        if not os.path.exists(path):
            sys.exit(f"missing {path}: install fonts-dejavu-core and fonts-wqy-microhei")
    os.makedirs(args.out, exist_ok=True)
    shutil.copyfile(DEJAVU, os.path.join(args.out, "DejaVuSans.ttf"))
    shutil.copyfile(DEJAVU_LICENSE, os.path.join(args.out, "DejaVuSans.LICENSE.txt"))
    with open(WQY, "rb") as f:
        face = extract_ttc_face(f.read(), 0)
    with open(os.path.join(args.out, "WenQuanYiMicroHei.ttf"), "wb") as f:
        f.write(face)
    shutil.copyfile(WQY_LICENSE, os.path.join(args.out, "WenQuanYiMicroHei.LICENSE.txt"))
    print(f"fonts written to {args.out}")


if __name__ == "__main__":
    main()
