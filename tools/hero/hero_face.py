#!/usr/bin/env python3
"""Draws HeroFace.png, the two-cell face texture on the heroes' heads: the left cell is the
face with its mouth closed (a smile), the right cell the same face biting (mouth open). Both
cells carry the eyes, brows, cheeks and nose, so only the mouth changes when a bite switches
the cell. The skin is white: each role's face material tints it with the role's skin colour.

Each cell wraps the whole head sphere: u runs once around it (the front at the cell's middle),
v from the chin pole (0) to the crown (1). head_direction() is that mapping; the body mesh
generator (hero_models.py) lays the head's UVs out with the same function, so the features
drawn here in front view land where the camera sees them.

Standard library only. Usage:
  python3 tools/hero/hero_face.py assets/GameMain/Resources_Release/Textures"""
import math
import os
import struct
import sys
import zlib

CELL = 512           # a cell is CELL x CELL texels
SS = 3               # supersamples per axis
SKIN = (1.0, 1.0, 1.0)
CHEEK = (1.0, 0.64, 0.64)
NOSE = (0.92, 0.76, 0.74)
EYE = (0.12, 0.09, 0.10)
SHINE = (1.0, 1.0, 1.0)
BROW = (0.32, 0.21, 0.16)
LIPS = (0.55, 0.18, 0.2)
INSIDE = (0.36, 0.06, 0.1)
TONGUE = (0.93, 0.42, 0.48)


def head_direction(u, v):
    """The unit direction from the head's centre for texture coordinates (u, v) of a cell.

    y is up and +z the front (toward the camera); u grows toward the viewer's right, which is
    the hero's -x, so the texture reads as the face does on screen."""
    lon = (u - 0.5) * 2.0 * math.pi
    lat = (v - 0.5) * math.pi
    return (-math.cos(lat) * math.sin(lon), math.sin(lat), math.cos(lat) * math.cos(lon))


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def arc(cx, cy, r, width, start, end):
    """A band of the circle around (cx, cy) between the angles start..end (degrees, 0 = right,
    counter-clockwise), `width` thick, with round ends."""
    a0, a1 = math.radians(start), math.radians(end)
    ends = [(cx + r * math.cos(a), cy + r * math.sin(a)) for a in (a0, a1)]

    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        a = math.atan2(y - cy, x - cx) % (2 * math.pi)
        lo, hi = a0 % (2 * math.pi), a1 % (2 * math.pi)
        within = lo <= a <= hi if lo <= hi else (a >= lo or a <= hi)
        if within and abs(d - r) <= width * 0.5:
            return True
        return any(math.hypot(x - ex, y - ey) <= width * 0.5 for ex, ey in ends)
    return inside


def both(*shapes):
    return lambda x, y: all(s(x, y) for s in shapes)


def face(open_mouth):
    """The layers of one cell, later ones on top: (shape in front view, colour). Front view:
    x to the viewer's right, y up, both in head radii from the head's centre."""
    layers = []
    for side in (-1, 1):
        layers.append((ellipse(side * 0.50, -0.14, 0.15, 0.09), CHEEK))
    layers.append((ellipse(0.0, -0.09, 0.055, 0.04), NOSE))
    for side in (-1, 1):
        ex = side * 0.30
        layers.append((ellipse(ex, 0.13, 0.095, 0.135), EYE))
        layers.append((ellipse(ex + 0.03, 0.18, 0.035, 0.045), SHINE))
        layers.append((ellipse(ex - 0.035, 0.08, 0.016, 0.02), SHINE))
        # Brows raised in a friendly arc.
        layers.append((arc(ex, 0.17, 0.17, 0.04, 60, 120), BROW))
    if open_mouth:
        # A wide D: a gently round top under the nose, a deep round bottom and the tongue.
        mouth = lambda x, y: (y >= -0.26 and ellipse(0.0, -0.26, 0.2, 0.05)(x, y)) or (
            y < -0.26 and ellipse(0.0, -0.26, 0.2, 0.21)(x, y))
        layers.append((mouth, INSIDE))
        layers.append((both(mouth, ellipse(0.0, -0.45, 0.13, 0.08)), TONGUE))
    else:
        layers.append((arc(0.0, -0.1, 0.22, 0.05, 218, 322), LIPS))
    return layers


def cell_pixels(open_mouth):
    layers = face(open_mouth)
    rows = []
    for py in range(CELL):
        row = bytearray()
        for px in range(CELL):
            acc = [0.0, 0.0, 0.0]
            for sy in range(SS):
                for sx in range(SS):
                    u = (px + (sx + 0.5) / SS) / CELL
                    v = 1.0 - (py + (sy + 0.5) / SS) / CELL  # image rows run top down
                    x, y, z = head_direction(u, v)
                    colour = SKIN
                    if z > 0.2:  # only the front carries features
                        fx, fy = -x, y
                        for shape, c in layers:
                            if shape(fx, fy):
                                colour = c
                    acc[0] += colour[0]
                    acc[1] += colour[1]
                    acc[2] += colour[2]
            n = SS * SS
            row += bytes(int(round(255 * c / n)) for c in acc) + b"\xff"
        rows.append(row)
    return rows


def png(width, height, rows):
    raw = b"".join(b"\0" + bytes(r) for r in rows)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main(folder):
    closed, bite = cell_pixels(False), cell_pixels(True)
    rows = [closed[y] + bite[y] for y in range(CELL)]
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "HeroFace.png"), "wb") as f:
        f.write(png(2 * CELL, CELL, rows))


if __name__ == "__main__":
    main(sys.argv[1])
