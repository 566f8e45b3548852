#!/usr/bin/env python3
"""Writes the level scenery meshes: assets/GameMain/Meshes/Scenery_*.mesh.json.

The world around the hero is a handful of layers, each one mesh (one draw) with its colours in
the vertices, so that the whole scenery costs a few draws whatever the hero's size:

  Room       the room the game starts in: wooden floor, walls with a window, a door, a shelf,
             a rug under the table and a ceiling lamp (a box 18 x 7 x 18 around the table)
  House      the hero's house behind it, a fenced garden, a path and a few trees
  Town       streets of houses and trees out to 300 units, the hero's garden left free
  Fields     a patchwork of crops out to 5,800 units around the town, as seen from high up
  Clouds     puffs at 90 to 220 units up, out to 3,500 units
  Mountains  snow-capped peaks from 2,200 to 11,000 units away
  Ground     a unit sphere whose rings crowd toward the top pole, where the hero stands:
             flat grass near the pole at any radius, continents and seas around the rest
  Stars      small quads on a unit sphere, seen from its centre

Positions are world units with the hero at the origin facing +z (where the camera starts),
except Ground and Stars, which the game scales and places every frame. Faces wind clockwise
seen from their front, as the engine's primitives do. The output depends only on this file
(a fixed random seed), so running it again gives the same bytes. Each mesh also gets its
binary form beside it (Scenery_*.mesh.bin, platform/render/MeshBinary.h), which the game reads
in place of parsing the JSON:

  python3 tools/scenery/scenery_meshes.py            # writes into assets/GameMain/Meshes
  python3 tools/scenery/scenery_meshes.py --out DIR
"""
import argparse
import json
import math
import os
import random
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools", "hero"))
from hero_models import write_mesh_binary  # noqa: E402  (the same binary baker as the bodies)


class Mesh:
    def __init__(self, shaded=True):
        self.p, self.n, self.c, self.i = [], [], [], []
        self.shaded = shaded

    # The scenery draws unlit: the light is baked into the vertex colours here, from a sun
    # above the camera's side, so the faces the camera sees first are the bright ones.
    def vertex(self, p, n, c, shade=None):
        if shade is None:
            shade = 0.7 + 0.3 * max(0.0, dot(n, SUN)) if self.shaded else 1.0
        self.p.append(p)
        self.n.append(n)
        self.c.append((min(1.0, c[0] * shade), min(1.0, c[1] * shade), min(1.0, c[2] * shade),
                       c[3] if len(c) == 4 else 1.0))
        return len(self.p) - 1

    def tri(self, a, b, c):
        self.i += [a, b, c]

    # A flat polygon (convex, corners in order); the winding follows `normal`.
    def poly(self, pts, color, normal=None, shade=None):
        if normal is None:
            normal = unit(cross(sub(pts[1], pts[0]), sub(pts[2], pts[0])))
        ids = [self.vertex(q, normal, color, shade) for q in pts]
        for k in range(1, len(pts) - 1):
            a, b, c = ids[0], ids[k], ids[k + 1]
            if dot(cross(sub(pts[k], pts[0]), sub(pts[k + 1], pts[0])), normal) < 0:
                b, c = c, b
            self.tri(a, b, c)

    # An axis-aligned box from its centre of the base, without the bottom face.
    def box(self, x, y, z, w, h, d, color, top=None, bottom=False):
        x0, x1, z0, z1, y1 = x - w / 2, x + w / 2, z - d / 2, z + d / 2, y + h
        shade = lambda f: tuple(min(1.0, v * f) for v in color[:3])
        self.poly([(x0, y1, z0), (x1, y1, z0), (x1, y1, z1), (x0, y1, z1)], top or color, (0, 1, 0))
        self.poly([(x0, y, z1), (x1, y, z1), (x1, y1, z1), (x0, y1, z1)], color, (0, 0, 1))
        self.poly([(x0, y, z0), (x1, y, z0), (x1, y1, z0), (x0, y1, z0)], shade(0.92), (0, 0, -1))
        self.poly([(x1, y, z0), (x1, y, z1), (x1, y1, z1), (x1, y1, z0)], shade(0.96), (1, 0, 0))
        self.poly([(x0, y, z0), (x0, y, z1), (x0, y1, z1), (x0, y1, z0)], shade(0.96), (-1, 0, 0))
        if bottom:
            self.poly([(x0, y, z0), (x1, y, z0), (x1, y, z1), (x0, y, z1)], color, (0, -1, 0))

    # A gabled roof over a box footprint (ridge along x).
    def roof(self, x, y, z, w, d, rise, color):
        x0, x1, z0, z1 = x - w / 2, x + w / 2, z - d / 2, z + d / 2
        ridge = y + rise
        for zs, zn in ((z1, 1), (z0, -1)):
            n = unit((0, (d / 2), zn * rise))
            self.poly([(x0, y, zs), (x1, y, zs), (x1, ridge, z), (x0, ridge, z)], color, n)
        gable = tuple(v * 0.85 for v in color[:3])
        self.poly([(x1, y, z0), (x1, y, z1), (x1, ridge, z)], gable, (1, 0, 0))
        self.poly([(x0, y, z0), (x0, y, z1), (x0, ridge, z)], gable, (-1, 0, 0))

    # A cone (smooth sides, flat shading per side band) standing on y.
    def cone(self, x, y, z, radius, height, color, segments=8, tip=None, snow=None):
        ring = [(x + radius * math.cos(2 * math.pi * k / segments), y,
                 z + radius * math.sin(2 * math.pi * k / segments)) for k in range(segments)]
        apex = (x, y + height, z)
        for k in range(segments):
            a, b = ring[k], ring[(k + 1) % segments]
            n = unit(cross(sub(b, a), sub(apex, a)))
            if n[1] < 0:
                n = tuple(-v for v in n)
            if snow is None:
                self.poly([a, b, apex], tip or color, n)
            else:
                # Rock up to the snow line, snow above it.
                t = snow
                sa = lerp3(a, apex, t)
                sb = lerp3(b, apex, t)
                self.poly([a, b, sb, sa], color, n)
                self.poly([sa, sb, apex], tip, n)

    # A low-poly ball squashed by `squash` in y (the cloud puffs and tree crowns).
    def ball(self, cx, cy, cz, r, color, squash=1.0, segments=8, rings=5):
        base = len(self.p)
        for j in range(rings + 1):
            lat = -math.pi / 2 + math.pi * j / rings
            for k in range(segments + 1):
                lon = 2 * math.pi * k / segments
                n = (math.cos(lat) * math.cos(lon), math.sin(lat), math.cos(lat) * math.sin(lon))
                shade = 0.86 + 0.14 * (n[1] * 0.5 + 0.5)
                col = tuple(min(1.0, v * shade) for v in color[:3])
                self.vertex((cx + n[0] * r, cy + n[1] * r * squash, cz + n[2] * r),
                            unit((n[0], n[1] / max(squash, 1e-3), n[2])), col)
        for j in range(rings):
            for k in range(segments):
                a = base + j * (segments + 1) + k
                b, c, d = a + 1, a + segments + 1, a + segments + 2
                # Outward faces: (a, c, b) and (b, c, d) wind clockwise seen from outside.
                self.add_outward(a, c, b, (cx, cy, cz))
                self.add_outward(b, c, d, (cx, cy, cz))

    def add_outward(self, a, b, c, centre):
        pa, pb, pc = self.p[a], self.p[b], self.p[c]
        n = cross(sub(pb, pa), sub(pc, pa))
        if dot(n, n) < 1e-18:
            return
        out = sub(pa, centre)
        if dot(n, out) < 0:
            b, c = c, b
        self.tri(a, b, c)

    def write(self, path):
        # Four significant digits for positions, three for normals and colours: enough for
        # scenery, and the files stay small for the web download.
        r4 = lambda v: num(f"{v:.4g}")
        r3 = lambda v: num(f"{v:.3g}")
        doc = {
            "vertices": {
                "positions": [r4(v) for q in self.p for v in q],
                "normals": [r3(v) for q in self.n for v in q],
                "colors": [r3(v) for q in self.c for v in q],
            },
            "indices": self.i,
        }
        with open(path, "w", encoding="utf-8") as f:
            json.dump(doc, f, separators=(",", ":"))
            f.write("\n")
        print(f"{os.path.relpath(path, ROOT)}: {len(self.p)} vertices, {len(self.i) // 3} triangles")


def num(text):
    value = float(text)
    return int(value) if value == int(value) else value


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def unit(a):
    length = math.sqrt(dot(a, a)) or 1.0
    return (a[0] / length, a[1] / length, a[2] / length)


def lerp3(a, b, t):
    return tuple(a[k] + (b[k] - a[k]) * t for k in range(3))


def mix(a, b, t):
    return tuple(a[k] + (b[k] - a[k]) * t for k in range(len(a)))


SUN = (0.35 / 1.0062, 0.8 / 1.0062, 0.5 / 1.0062)

PASTELS = [(0.95, 0.85, 0.65), (0.85, 0.9, 0.95), (0.95, 0.75, 0.7), (0.8, 0.9, 0.75),
           (0.97, 0.95, 0.88), (0.9, 0.8, 0.9), (0.75, 0.82, 0.9)]
ROOFS = [(0.75, 0.3, 0.25), (0.55, 0.35, 0.25), (0.45, 0.45, 0.5), (0.3, 0.45, 0.6)]
LEAVES = [(0.3, 0.6, 0.3), (0.35, 0.65, 0.25), (0.25, 0.5, 0.3)]


def room():
    m = Mesh()
    half, height = 9.0, 7.0
    # Planks along x, alternating shades; the floor sits a hair above the ground.
    plank = 0.9
    z = -half
    k = 0
    while z < half - 1e-6:
        col = (0.72, 0.55, 0.38) if k % 2 == 0 else (0.66, 0.5, 0.34)
        m.poly([(-half, 0.004, z), (half, 0.004, z), (half, 0.004, z + plank), (-half, 0.004, z + plank)],
               col, (0, 1, 0))
        z += plank
        k += 1
    wall = (0.93, 0.88, 0.78)
    # Walls face inward, so a camera outside the room sees through them.
    m.poly([(-half, 0, -half), (half, 0, -half), (half, height, -half), (-half, height, -half)], wall, (0, 0, 1))
    m.poly([(-half, 0, half), (half, 0, half), (half, height, half), (-half, height, half)], wall, (0, 0, -1))
    m.poly([(-half, 0, -half), (-half, 0, half), (-half, height, half), (-half, height, -half)],
           (0.9, 0.85, 0.75), (1, 0, 0))
    m.poly([(half, 0, -half), (half, 0, half), (half, height, half), (half, height, -half)],
           (0.9, 0.85, 0.75), (-1, 0, 0))
    m.poly([(-half, height, -half), (half, height, -half), (half, height, half), (-half, height, half)],
           (0.97, 0.95, 0.9), (0, -1, 0), shade=0.93)
    # Skirting along the back and side walls.
    skirt = (0.5, 0.36, 0.25)
    m.poly([(-half, 0, -half + 0.02), (half, 0, -half + 0.02), (half, 0.35, -half + 0.02), (-half, 0.35, -half + 0.02)],
           skirt, (0, 0, 1))
    # The window behind the hero: frame, sky, a cross bar and curtains.
    wz = -half + 0.03
    m.poly([(-2.6, 1.6, wz), (2.6, 1.6, wz), (2.6, 5.0, wz), (-2.6, 5.0, wz)], (0.98, 0.98, 0.96), (0, 0, 1))
    m.poly([(-2.35, 1.85, wz + 0.01), (2.35, 1.85, wz + 0.01), (2.35, 4.75, wz + 0.01), (-2.35, 4.75, wz + 0.01)],
           (0.6, 0.82, 0.98), (0, 0, 1))
    m.poly([(-0.08, 1.85, wz + 0.02), (0.08, 1.85, wz + 0.02), (0.08, 4.75, wz + 0.02), (-0.08, 4.75, wz + 0.02)],
           (0.98, 0.98, 0.96), (0, 0, 1))
    m.poly([(-2.35, 3.22, wz + 0.02), (2.35, 3.22, wz + 0.02), (2.35, 3.38, wz + 0.02), (-2.35, 3.38, wz + 0.02)],
           (0.98, 0.98, 0.96), (0, 0, 1))
    for x0 in (-3.3, 2.6):
        m.poly([(x0, 1.3, wz + 0.05), (x0 + 0.7, 1.3, wz + 0.05), (x0 + 0.7, 5.3, wz + 0.05), (x0, 5.3, wz + 0.05)],
               (0.85, 0.35, 0.35), (0, 0, 1))
    # A door on the left wall and a picture on the right one.
    m.poly([(-half + 0.03, 0, -4.5), (-half + 0.03, 0, -2.2), (-half + 0.03, 4.2, -2.2), (-half + 0.03, 4.2, -4.5)],
           (0.55, 0.38, 0.25), (1, 0, 0))
    m.poly([(half - 0.03, 2.4, -5.0), (half - 0.03, 2.4, -2.0), (half - 0.03, 4.6, -2.0), (half - 0.03, 4.6, -5.0)],
           (0.35, 0.3, 0.25), (-1, 0, 0))
    m.poly([(half - 0.04, 2.6, -4.8), (half - 0.04, 2.6, -2.2), (half - 0.04, 4.4, -2.2), (half - 0.04, 4.4, -4.8)],
           (0.45, 0.7, 0.55), (-1, 0, 0))
    # A shelf with books against the back wall, right of the window.
    m.box(5.8, 0, -half + 0.5, 2.6, 3.2, 0.8, (0.6, 0.42, 0.28))
    for k, col in enumerate([(0.8, 0.25, 0.2), (0.2, 0.45, 0.75), (0.9, 0.75, 0.2), (0.3, 0.6, 0.35), (0.6, 0.3, 0.6)]):
        m.box(4.9 + k * 0.42, 3.2, -half + 0.5, 0.32, 0.7 + 0.1 * (k % 3), 0.5, col)
    # A plant in a pot left of the window.
    m.box(-5.6, 0, -half + 0.9, 0.9, 0.9, 0.9, (0.75, 0.45, 0.3))
    m.ball(-5.6, 1.7, -half + 0.9, 0.85, (0.3, 0.6, 0.3), squash=1.1)
    # A lamp hanging from the ceiling over the table.
    m.box(0, 6.2, -2.5, 0.06, 0.8, 0.06, (0.3, 0.3, 0.3), bottom=True)
    m.cone(0, 5.4, -2.5, 0.9, 0.9, (0.95, 0.78, 0.4), segments=10)
    m.ball(0, 5.35, -2.5, 0.28, (1.0, 0.97, 0.8), segments=8, rings=4)
    # A round rug under the table.
    rug = [(2.4 * math.cos(2 * math.pi * k / 16), 0.008, 0.2 + 1.6 * math.sin(2 * math.pi * k / 16)) for k in range(16)]
    m.poly(list(reversed(rug)), (0.62, 0.42, 0.5), (0, 1, 0))
    return m


def house(m, x, z, w, d, h, wall, roof, door_side=1, windows=True):
    m.box(x, 0, z, w, h, d, wall)
    m.roof(x, h, z, w * 1.08, d * 1.12, h * 0.45, roof)
    if not windows:
        return
    zf = z + door_side * (d / 2 + 0.01)
    n = (0, 0, door_side)
    glass = (0.55, 0.72, 0.9)
    dw, dh = w * 0.14, h * 0.42
    m.poly([(x - dw / 2, 0, zf), (x + dw / 2, 0, zf), (x + dw / 2, dh, zf), (x - dw / 2, dh, zf)], (0.5, 0.32, 0.22), n)
    for side in (-1, 1):
        cx = x + side * w * 0.3
        ww, wh = w * 0.16, h * 0.2
        m.poly([(cx - ww / 2, h * 0.5, zf), (cx + ww / 2, h * 0.5, zf), (cx + ww / 2, h * 0.5 + wh, zf),
                (cx - ww / 2, h * 0.5 + wh, zf)], glass, n)


def tree(m, x, z, size, rnd):
    m.box(x, 0, z, size * 0.18, size * 0.7, size * 0.18, (0.45, 0.3, 0.2))
    m.cone(x, size * 0.45, z, size * 0.45, size * 1.2, rnd.choice(LEAVES), segments=6)


def home():
    rnd = random.Random(11)
    m = Mesh()
    # The hero's house behind it, facing the hero.
    house(m, 0, -16, 12, 8, 6.5, (0.95, 0.88, 0.7), (0.75, 0.3, 0.25))
    # The garden fence: posts and two rails on three sides.
    fence = (0.96, 0.96, 0.94)
    for x in range(-14, 15, 2):
        m.box(x, 0, 14, 0.25, 1.3, 0.25, fence)
        m.box(x, 0, -22, 0.25, 1.3, 0.25, fence)
    for z in range(-22, 15, 2):
        m.box(-14, 0, z, 0.25, 1.3, 0.25, fence)
        m.box(14, 0, z, 0.25, 1.3, 0.25, fence)
    for y in (0.5, 1.0):
        m.box(0, y, 14, 28, 0.12, 0.1, fence, bottom=True)
        m.box(0, y, -22, 28, 0.12, 0.1, fence, bottom=True)
        m.box(-14, y, -4, 0.1, 0.12, 36, fence, bottom=True)
        m.box(14, y, -4, 0.1, 0.12, 36, fence, bottom=True)
    # The path from the door, a flower bed and trees.
    m.poly([(-1.2, 0.01, -12), (1.2, 0.01, -12), (1.2, 0.01, 14), (-1.2, 0.01, 14)], (0.82, 0.78, 0.7), (0, 1, 0))
    for k in range(14):
        x = -11 + k * 1.6
        m.ball(x, 0.3, -11, 0.35, rnd.choice([(0.95, 0.4, 0.5), (0.98, 0.85, 0.3), (0.7, 0.5, 0.9)]),
               segments=6, rings=3)
    for (x, z, s) in ((-10, -6, 4.5), (10, -8, 5.5), (-11, 8, 3.8), (11, 6, 4.2)):
        tree(m, x, z, s, rnd)
    # The neighbours' houses just outside the fence.
    house(m, -28, -14, 10, 8, 5.5, (0.85, 0.9, 0.95), (0.45, 0.45, 0.5))
    house(m, 28, -12, 11, 8, 6, (0.95, 0.75, 0.7), (0.55, 0.35, 0.25))
    return m


def town():
    rnd = random.Random(23)
    m = Mesh()
    road = (0.45, 0.45, 0.48)
    block = 32.0
    extent = 300.0
    # Roads on a grid between the blocks (the hero's garden is the block at the origin).
    k = block - 5 * block * 2
    while k <= extent:
        m.poly([(-extent, 0.03, k - 3), (extent, 0.03, k - 3), (extent, 0.03, k + 3), (-extent, 0.03, k + 3)],
               road, (0, 1, 0))
        m.poly([(k - 3, 0.035, -extent), (k + 3, 0.035, -extent), (k + 3, 0.035, extent), (k - 3, 0.035, extent)],
               road, (0, 1, 0))
        k += block * 2
    # Houses along each block's sides, taller toward the middle of town, none in the garden.
    for bx in range(-5, 6):
        for bz in range(-5, 6):
            cx, cz = bx * block * 2, bz * block * 2
            for (ox, oz) in ((-15, -15), (15, -15), (-15, 15), (15, 15), (0, -18), (0, 18)):
                x = cx + ox + rnd.uniform(-3, 3)
                z = cz + oz + rnd.uniform(-3, 3)
                r = math.hypot(x, z)
                if r < 40 or r > extent:
                    continue
                if rnd.random() < 0.25:
                    tree(m, x, z, rnd.uniform(4, 7), rnd)
                    continue
                w, d = rnd.uniform(8, 14), rnd.uniform(7, 11)
                tall = rnd.random() < 0.08 and r < 250
                h = rnd.uniform(16, 30) if tall else rnd.uniform(4.5, 8)
                face = 1 if oz <= 0 else -1
                if tall:
                    m.box(x, 0, z, w, h, d, rnd.choice([(0.75, 0.8, 0.85), (0.85, 0.82, 0.75)]),
                          top=(0.55, 0.55, 0.58))
                else:
                    house(m, x, z, w, d, h, rnd.choice(PASTELS), rnd.choice(ROOFS), door_side=face,
                          windows=r < 110)
    return m


def clouds():
    rnd = random.Random(37)
    m = Mesh()
    for k in range(46):
        # Spread evenly in angle, farther out the later the cloud; the near ones float at the
        # height of a hero of some 200 units.
        angle = k * 2.399963 + rnd.uniform(-0.2, 0.2)
        r = 120 + 3000 * (k / 46.0) ** 1.4
        x, z = r * math.cos(angle), r * math.sin(angle)
        y = rnd.uniform(90, 220)
        size = rnd.uniform(35, 60) * (1 + r / 2000)
        for p in range(3):
            px = x + rnd.uniform(-1.2, 1.2) * size
            pz = z + rnd.uniform(-0.6, 0.6) * size
            pr = size * rnd.uniform(0.55, 0.9)
            m.ball(px, y + rnd.uniform(0, 0.2) * size, pz, pr, (1.0, 1.0, 1.0), squash=0.42,
                   segments=7, rings=4)
    return m


def fields():
    rnd = random.Random(43)
    m = Mesh()
    cell = 320.0
    crops = [(0.5, 0.7, 0.35), (0.62, 0.75, 0.38), (0.8, 0.75, 0.45), (0.45, 0.62, 0.3),
             (0.72, 0.66, 0.4), (0.38, 0.55, 0.3)]
    # Fields of crops in rows and columns, a clearing left for the town in the middle, with
    # a little of the lawn between them.
    for i in range(-18, 18):
        for j in range(-18, 18):
            x0, z0 = i * cell, j * cell
            if math.hypot(x0 + cell / 2, z0 + cell / 2) < 500:
                continue
            if math.hypot(x0 + cell / 2, z0 + cell / 2) > 18 * cell:
                continue
            g = cell * 0.06
            col = rnd.choice(crops)
            m.poly([(x0 + g, 0.02, z0 + g), (x0 + cell - g, 0.02, z0 + g),
                    (x0 + cell - g, 0.02, z0 + cell - g), (x0 + g, 0.02, z0 + cell - g)], col, (0, 1, 0))
    return m


def mountains():
    rnd = random.Random(41)
    m = Mesh()
    for k in range(46):
        angle = k * 2.399963 + rnd.uniform(-0.3, 0.3)
        r = rnd.uniform(2200, 11000)
        x, z = r * math.cos(angle), r * math.sin(angle)
        h = rnd.uniform(350, 1000) * (0.7 + r / 11000)
        rock = rnd.choice([(0.5, 0.47, 0.45), (0.45, 0.42, 0.4), (0.55, 0.5, 0.45)])
        m.cone(x, -40, z, h * rnd.uniform(1.0, 1.5), h, rock, segments=rnd.choice([6, 7, 8]),
               tip=(0.97, 0.97, 1.0), snow=rnd.uniform(0.6, 0.75))
    return m


def land_or_sea(n):
    # Smooth bumps over the sphere: positive is land. The top pole (where the hero stands) is
    # always land.
    x, y, z = n
    v = (math.sin(3.1 * x + 1.3) * math.cos(2.7 * z - 0.4) + 0.6 * math.sin(4.3 * y + 2.1 * x)
         + 0.4 * math.cos(5.9 * z + 3.3 * y + 1.0))
    return v + 1.6 * max(0.0, y - 0.8) / 0.2


# The lawn's colour at the top pole; Scenery.cpp divides the level's lawn colour by it.
POLE = (0.42, 0.62, 0.32)


def ground():
    m = Mesh()
    segments = 48
    # Polar angles: geometric steps from the pole (a flat lawn at any scale), then even steps.
    thetas = [0.0]
    t = 2e-6
    while t < 0.12:
        thetas.append(t)
        t *= 1.4
    while t < math.pi - 0.05:
        thetas.append(t)
        t += 0.07
    thetas.append(math.pi)
    pole = POLE
    for j, th in enumerate(thetas):
        for k in range(segments + 1):
            lon = 2 * math.pi * k / segments
            n = (math.sin(th) * math.cos(lon), math.cos(th), math.sin(th) * math.sin(lon))
            if th < 0.06:
                col = pole
            else:
                v = land_or_sea(n)
                if v > 0.25:
                    col = mix((0.42, 0.62, 0.32), (0.62, 0.55, 0.38), min(1.0, (v - 0.25) / 1.2))
                elif v > 0.0:
                    col = (0.8, 0.76, 0.55)
                else:
                    col = mix((0.2, 0.45, 0.75), (0.1, 0.25, 0.55), min(1.0, -v))
                if th < 0.25:
                    col = mix(pole, col, (th - 0.06) / 0.19)
                if n[1] < -0.85:
                    col = (0.95, 0.97, 1.0)
            # The pole keeps its colour exactly (the game tints it to the level's lawn); the
            # rest of the planet has a day side and a night side.
            light = 1.0 if th < 0.06 else mix((1.0,), (0.35 + 0.65 * max(0.0, dot(n, SUN)),),
                                              min(1.0, (th - 0.06) / 0.3))[0]
            # Centred so that the top pole is at the origin: scaled by R, the hero stands on it.
            m.vertex((n[0], n[1] - 1.0, n[2]), n, col, shade=light)
    row = segments + 1
    for j in range(len(thetas) - 1):
        for k in range(segments):
            a = j * row + k
            b, c, d = a + 1, a + row, a + row + 1
            m.add_outward(a, c, b, (0.0, -1.0, 0.0))
            m.add_outward(b, c, d, (0.0, -1.0, 0.0))
    return m


def stars():
    rnd = random.Random(53)
    m = Mesh(shaded=False)
    for k in range(900):
        # Even around the band the camera looks into (it never looks far up or down), a few
        # brighter ones.
        y = rnd.uniform(-0.3, 0.75)
        lon = rnd.uniform(0, 2 * math.pi)
        r = math.sqrt(max(0.0, 1 - y * y))
        n = (r * math.cos(lon), y, r * math.sin(lon))
        size = rnd.uniform(0.0009, 0.0018) * (1.8 if rnd.random() < 0.08 else 1.0)
        b = rnd.uniform(0.55, 1.0)
        col = (b, b, b * rnd.uniform(0.85, 1.0))
        # Two axes across the direction to the centre.
        up = (0, 1, 0) if abs(n[1]) < 0.9 else (1, 0, 0)
        u = unit(cross(up, n))
        v = cross(n, u)
        corners = [tuple(n[i] + (su * u[i] + sv * v[i]) * size for i in range(3))
                   for su, sv in ((-1, -1), (1, -1), (1, 1), (-1, 1))]
        inward = tuple(-q for q in n)
        m.poly(corners, col, inward)
    return m


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(ROOT, "assets", "GameMain", "Meshes"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, build in (("Room", room), ("House", home), ("Town", town), ("Fields", fields), ("Clouds", clouds),
                        ("Mountains", mountains), ("Ground", ground), ("Stars", stars)):
        path = os.path.join(args.out, f"Scenery_{name}.mesh.json")
        build().write(path)
        write_mesh_binary(path)


if __name__ == "__main__":
    main()
