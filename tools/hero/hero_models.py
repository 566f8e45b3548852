#!/usr/bin/env python3
"""Builds the six heroes: for each role its body mesh (Meshes/HeroBody_<Role>.mesh.json, with its
binary form HeroBody_<Role>.mesh.bin beside it, which the game reads in place of the JSON while
it matches) and its two entity templates, the hero body Model_<Role> and the contest body
PkModel_<Role> (Resources_Release/Entities). Both templates show the same character; the hero
body carries the HeroModel component, the contest body the PkHeroModel component and two border
points at the sides of its fattest girth, arms included.

The body mesh is one lathed torso and a head sphere, with these sub-meshes (material slots):
  0 outfit   the torso's cloth
  1 skin     the ears (the robot's bolts)
  2 face     the head, UV-mapped like the face texture (hero_face.py), so its third material
             shows the closed or the biting face
  3 trim     bands round the torso: belt, collar, stripe, mawashi
  4 panel    a region at the front: apron, chest panel, dress front
Its two blend shapes are a thin and a fat torso; the head never moves, so hair and hats stay
on it. Most roles take shape 0 thin and shape 1 fat; the girl's body is grown by shape 0, so
her mesh lists the fat shape first.

Arms, hands, legs, hair, hats and the other props are child MeshRenderers built from the mesh
loader's primitives. The arms keep their names (Body/LeftArm, Body/RightArm, which the bite
clips turn and the arm masks name), and so do the attach points, the mouth and the top point.

Standard library only. Usage:
  python3 tools/hero/hero_models.py assets/GameMain"""
import json
import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from hero_face import head_direction  # noqa: E402

HEAD_Y = 1.47        # the head's centre
HEAD_R = 0.31
MOUTH = (0.0, HEAD_Y - 0.27 * HEAD_R, 0.95 * HEAD_R + 0.01)  # the mouth on the face texture
TOP_Y = HEAD_Y + HEAD_R + 0.03
BORDER_X = 0.7           # the border points: the sides of the fattest torso with its arms
BORDER_Y = 0.7
SHOULDER = (0.37, 1.1)  # where the arms hang from (x, y)
SEGMENTS = 28           # around the torso and the head
HEAD_RINGS = 20

OUTFIT, SKIN, FACE, TRIM, PANEL = range(5)


# --- Small vector helpers --------------------------------------------------------------------

def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def normalize(a):
    n = math.sqrt(dot(a, a))
    return (a[0] / n, a[1] / n, a[2] / n) if n > 1e-12 else (0.0, 1.0, 0.0)


def lerp_table(table, x):
    """Piecewise linear through [(x, value), ...], smoothed with a smoothstep in each span."""
    if x <= table[0][0]:
        return table[0][1]
    for (x0, v0), (x1, v1) in zip(table, table[1:]):
        if x <= x1:
            t = (x - x0) / (x1 - x0)
            t = t * t * (3 - 2 * t)
            return v0 + (v1 - v0) * t
    return table[-1][1]


def catmull(points, s):
    """The Catmull-Rom curve through `points` (numbers) at parameter s in 0..len-1."""
    n = len(points)
    i = min(int(s), n - 2)
    t = s - i
    p0, p1, p2, p3 = (points[max(i - 1, 0)], points[i], points[i + 1], points[min(i + 2, n - 1)])
    return 0.5 * ((2 * p1) + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t * t +
                  (-p0 + 3 * p1 - 3 * p2 + p3) * t * t * t)


# --- The mesh ------------------------------------------------------------------------------

class Body:
    """Vertices with their thin and fat positions, and triangles by sub-mesh."""

    def __init__(self):
        self.base, self.thin, self.fat, self.uvs, self.group = [], [], [], [], []
        self.subs = [[] for _ in range(5)]

    def vertex(self, base, thin, fat, uv, group):
        self.base.append(base)
        self.thin.append(thin)
        self.fat.append(fat)
        self.uvs.append(uv)
        self.group.append(group)
        return len(self.base) - 1

    def normals(self, positions):
        acc = [(0.0, 0.0, 0.0)] * len(positions)
        for tris in self.subs:
            for a, b, c in tris:
                n = cross(sub(positions[b], positions[a]), sub(positions[c], positions[a]))
                for i in (a, b, c):
                    acc[i] = add(acc[i], n)
        # Vertices that share a place on one surface (seams, poles) share their normal.
        shared = {}
        for i, p in enumerate(self.base):
            key = (self.group[i], round(p[0], 5), round(p[1], 5), round(p[2], 5))
            shared[key] = add(shared.get(key, (0.0, 0.0, 0.0)), acc[i])
        out = []
        for i, p in enumerate(self.base):
            key = (self.group[i], round(p[0], 5), round(p[1], 5), round(p[2], 5))
            out.append(normalize(shared[key]))
        return out

    def grid(self, columns, rows, at, sub_of, group, centre_of):
        """A (columns + 1) x (rows + 1) grid from at(u, v) -> (base, thin, fat, uv); each quad
        goes to sub-mesh sub_of(u, v) of its centre. The grid is regular, so one quad facing
        away from centre_of(v) settles the winding of all; quads that close at a pole lose
        their collapsed triangle."""
        first = len(self.base)
        for r in range(rows + 1):
            for col in range(columns + 1):
                base, thin, fat, uv = at(col / columns, r / rows)
                self.vertex(base, thin, fat, uv, group)
        stride = columns + 1
        p = self.base

        def corners(r, col):
            bl = first + r * stride + col
            return bl, bl + 1, bl + stride, bl + stride + 1

        mr = rows // 2
        bl, br, tl, tr = corners(mr, columns // 2)
        outward = sub(tuple(0.25 * (p[bl][k] + p[br][k] + p[tl][k] + p[tr][k]) for k in range(3)),
                      centre_of((mr + 0.5) / rows))
        flip = dot(cross(sub(p[tl], p[bl]), sub(p[tr], p[bl])), outward) < 0
        for r in range(rows):
            for col in range(columns):
                bl, br, tl, tr = corners(r, col)
                s = sub_of((col + 0.5) / columns, (r + 0.5) / rows)
                for a, b, cc in ((bl, tl, tr), (bl, tr, br)):
                    if flip:
                        b, cc = cc, b
                    area = cross(sub(p[b], p[a]), sub(p[cc], p[a]))
                    if dot(area, area) > 1e-18:
                        self.subs[s].append((a, b, cc))

    def json(self, girl):
        nb, nt, nf = self.normals(self.base), self.normals(self.thin), self.normals(self.fat)
        thin = {"name": "Thin",
                "positions": flat(sub(t, b) for t, b in zip(self.thin, self.base)),
                "normals": flat(sub(t, b) for t, b in zip(nt, nb))}
        fat = {"name": "Fat",
               "positions": flat(sub(f, b) for f, b in zip(self.fat, self.base)),
               "normals": flat(sub(f, b) for f, b in zip(nf, nb))}
        return {"vertices": {"positions": flat(self.base), "normals": flat(nb),
                             "uvs": flat(self.uvs)},
                "subMeshes": [[i for t in tris for i in t] for tris in self.subs],
                "morphs": [fat, thin] if girl else [thin, fat]}


def flat(vectors):
    out = []
    for v in vectors:
        for x in v:
            r = round(x, 3)
            out.append(0 if r == 0 else r)
    return out


def torso(body, style):
    """The lathed torso. style["profile"] is [(y, r), ...] from the bottom pole to the top pole
    of the ordinary body; the thin and fat bodies scale it by height."""
    profile = style["profile"]
    ys = [p[0] for p in profile]
    rs = [p[1] for p in profile]
    n = len(profile) - 1
    # Rings: evenly in the curve's parameter, plus a ring at each band edge.
    params = [i / 3 for i in range(n * 3 + 1)]
    for lo, hi in style.get("bands", []):
        params += [solve(ys, lo), solve(ys, hi)]
    params = sorted(set(round(p, 6) for p in params))
    thin_k = [(0.1, 0.8), (0.3, 0.76), (0.55, 0.72), (0.8, 0.8), (1.0, 0.93), (1.12, 0.98),
              (1.25, 1.0)]
    fat_k = [(0.1, 1.45), (0.3, 1.6), (0.55, 1.66), (0.8, 1.45), (1.0, 1.2), (1.12, 1.08),
             (1.25, 1.0)]
    depth = style.get("depth", 0.88)

    def ring(s):
        y = catmull(ys, s)
        r = max(catmull(rs, s), 0.0) if 0 < s < n else 0.0
        return y, r

    def point(y, r, lon, bulge):
        front = 1.0 + bulge * (1.0 + math.cos(lon)) * 0.5
        return (-r * math.sin(lon), y, r * depth * math.cos(lon) * front)

    def at(u, v):
        s = params[round(v * (len(params) - 1))]
        y, r = ring(s)
        lon = (u - 0.5) * 2.0 * math.pi
        sink = 0.08 * max(0.0, 1.0 - (y - 0.2) / 0.4)  # a fat belly hangs lower
        base = point(y, r, lon, 0.05)
        thin = point(y, r * lerp_table(thin_k, y), lon, 0.0)
        fat = point(y - sink, r * lerp_table(fat_k, y), lon, 0.18)
        return base, thin, fat, (u, 0.0)

    def sub_of(u, v):
        s0 = params[int(v * (len(params) - 1))]
        s1 = params[min(int(v * (len(params) - 1)) + 1, len(params) - 1)]
        y = (ring(s0)[0] + ring(s1)[0]) * 0.5
        lon = math.degrees((u - 0.5) * 2.0 * math.pi)
        for lo, hi in style.get("bands", []):
            if lo <= y <= hi:
                return TRIM
        panel = style.get("panel")
        if panel is not None and panel(lon, y):
            return PANEL
        return OUTFIT

    # Rows are the ring list; the v passed in picks a ring exactly.
    rows = len(params) - 1
    body.grid(SEGMENTS, rows, at, sub_of, "torso",
              lambda v: (0.0, ring(params[min(int(v * rows), rows)])[0], 0.0))


def solve(ys, y):
    """The curve parameter at which the profile's height is y (the heights rise)."""
    lo, hi = 0.0, len(ys) - 1.0
    for _ in range(60):
        mid = (lo + hi) / 2
        if catmull(ys, mid) < y:
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2


def head(body):
    centre = (0.0, HEAD_Y, 0.0)

    def at(u, v):
        d = head_direction(u, v)
        p = add(centre, tuple(HEAD_R * k for k in d))
        return p, p, p, (u, v)
    body.grid(SEGMENTS, HEAD_RINGS, at, lambda u, v: FACE, "head", lambda v: centre)


def ellipsoid(body, centre, radii, sub_mesh, group, columns=12, rows=8):
    def at(u, v):
        lon, lat = u * 2 * math.pi, (v - 0.5) * math.pi
        d = (math.cos(lat) * math.cos(lon), math.sin(lat), math.cos(lat) * math.sin(lon))
        p = add(centre, (radii[0] * d[0], radii[1] * d[1], radii[2] * d[2]))
        return p, p, p, (0.0, 0.0)
    body.grid(columns, rows, at, lambda u, v: sub_mesh, group, lambda v: centre)


def bolt(body, centre, radius, length, sub_mesh, group, columns=12):
    """A cylinder along x, capped."""
    def side(u, v):
        a = u * 2 * math.pi
        p = add(centre, ((v - 0.5) * length, radius * math.cos(a), radius * math.sin(a)))
        return p, p, p, (0.0, 0.0)
    body.grid(columns, 1, side, lambda u, v: sub_mesh, group + "-side",
              lambda v: add(centre, ((v - 0.5) * length, 0.0, 0.0)))
    for end in (-0.5, 0.5):
        c = add(centre, (end * length, 0.0, 0.0))

        def cap(u, v, c=c):
            a = u * 2 * math.pi
            p = add(c, (0.0, radius * v * math.cos(a), radius * v * math.sin(a)))
            return p, p, p, (0.0, 0.0)
        inward = add(c, (-end * length, 0.0, 0.0))
        body.grid(columns, 1, cap, lambda u, v: sub_mesh, group + str(end), lambda v, i=inward: i)


def build_body(style):
    body = Body()
    torso(body, style)
    head(body)
    ears = style.get("ears", "round")
    for side in (-1, 1):
        x = side * HEAD_R * 0.97
        if ears == "round":
            ellipsoid(body, (x, HEAD_Y - 0.02, -0.01), (0.05, 0.075, 0.06), SKIN, "ear%d" % side)
        else:
            bolt(body, (x, HEAD_Y, 0.0), 0.075, 0.08, SKIN, "bolt%d" % side)
    return body.json(style.get("growsByShape0", False))


# --- The roles -----------------------------------------------------------------------------

# The ordinary torso, from the bottom pole up to the top pole inside the head.
TORSO = [(0.22, 0.0), (0.225, 0.15), (0.27, 0.27), (0.38, 0.34), (0.55, 0.37), (0.72, 0.36),
         (0.88, 0.33), (1.0, 0.3), (1.08, 0.26), (1.15, 0.18), (1.2, 0.08), (1.22, 0.0)]
# The girl's dress flares out from the waist into a skirt.
DRESS = [(0.2, 0.0), (0.202, 0.36), (0.24, 0.42), (0.34, 0.38), (0.5, 0.33), (0.66, 0.32),
         (0.84, 0.32), (1.0, 0.3), (1.08, 0.26), (1.15, 0.18), (1.2, 0.08), (1.22, 0.0)]


def front(half_width, y0, y1):
    return lambda lon, y: abs(lon) <= half_width and y0 <= y <= y1


def apron(lon, y):
    return (abs(lon) <= 52 and 0.26 <= y <= 0.78) or (abs(lon) <= 28 and 0.78 < y <= 1.02)


def c(r, g, b):
    return [r, g, b]


ROLES = [
    {"name": "Boy", "id": 11001, "pk": 12001, "weights": [0, 35],
     "style": {"profile": TORSO, "bands": [(0.3, 0.36), (1.1, 1.14)],
               "panel": front(40, 0.78, 0.9)},
     "colors": {"outfit": c(0.25, 0.52, 0.95), "skin": c(1.0, 0.82, 0.68),
                "trim": c(0.35, 0.22, 0.12), "panel": c(1.0, 0.84, 0.2),
                "legs": c(0.2, 0.27, 0.45), "shoes": c(0.95, 0.95, 0.95), "hair": c(0.42, 0.26, 0.14)}},
    {"name": "Girl", "id": 11002, "pk": 12002, "weights": [0, 0],
     "style": {"profile": DRESS, "bands": [(0.62, 0.68), (1.1, 1.14)],
               "panel": front(30, 0.25, 0.6), "growsByShape0": True},
     "colors": {"outfit": c(0.96, 0.45, 0.68), "skin": c(1.0, 0.84, 0.72),
                "trim": c(1.0, 1.0, 1.0), "panel": c(1.0, 0.62, 0.8),
                "legs": c(1.0, 0.84, 0.72), "shoes": c(0.85, 0.15, 0.25), "hair": c(0.55, 0.25, 0.12)}},
    {"name": "Chef", "id": 11003, "pk": 12003, "weights": [100, 0],
     "style": {"profile": TORSO, "bands": [(1.08, 1.14)], "panel": apron},
     "colors": {"outfit": c(0.97, 0.97, 0.97), "skin": c(0.96, 0.78, 0.64),
                "trim": c(0.9, 0.15, 0.15), "panel": c(0.35, 0.45, 0.62),
                "legs": c(0.2, 0.2, 0.22), "shoes": c(0.12, 0.12, 0.12), "hair": c(0.2, 0.14, 0.1)}},
    {"name": "Sumo", "id": 11004, "pk": 12004, "weights": [100, 0],
     "style": {"profile": TORSO, "bands": [(0.27, 0.44)], "panel": front(14, 0.22, 0.44)},
     "colors": {"outfit": c(0.93, 0.74, 0.6), "skin": c(0.93, 0.74, 0.6),
                "trim": c(0.55, 0.12, 0.16), "panel": c(0.55, 0.12, 0.16),
                "legs": c(0.93, 0.74, 0.6), "shoes": c(0.93, 0.74, 0.6), "hair": c(0.1, 0.08, 0.08)}},
    {"name": "Astronaut", "id": 11005, "pk": 12005, "weights": [100, 0],
     "style": {"profile": TORSO, "bands": [(0.3, 0.36)], "panel": front(32, 0.74, 0.98)},
     "colors": {"outfit": c(0.92, 0.93, 0.96), "skin": c(0.96, 0.8, 0.7),
                "trim": c(0.2, 0.35, 0.85), "panel": c(0.45, 0.5, 0.58),
                "legs": c(0.92, 0.93, 0.96), "shoes": c(0.5, 0.52, 0.58), "hair": c(0.85, 0.65, 0.3)}},
    {"name": "Robot", "id": 11006, "pk": 12006, "weights": [100, 0],
     "style": {"profile": TORSO, "bands": [(0.3, 0.36), (1.1, 1.14)],
               "panel": front(30, 0.62, 0.94), "ears": "bolt"},
     "colors": {"outfit": c(0.6, 0.66, 0.72), "skin": c(0.78, 0.82, 0.86),
                "trim": c(0.98, 0.76, 0.15), "panel": c(0.12, 0.2, 0.32),
                "legs": c(0.45, 0.5, 0.56), "shoes": c(0.3, 0.33, 0.38), "hair": c(0.9, 0.2, 0.2)}},
]


def mat(color, extra=None):
    m = {"color": [round(v, 3) for v in color]}
    if extra:
        m.update(extra)
    return m


def renderer(parts, materials):
    mesh = parts[0] if len(parts) == 1 else {"parts": parts}
    return {"type": "MeshRenderer", "mesh": mesh, "materials": materials}


def part(primitive, offset=None, scale=None, **fields):
    p = {"primitive": primitive}
    p.update(fields)
    if offset is not None:
        p["offset"] = offset
    if scale is not None:
        p["scale"] = scale
    return p


def node(name, position=None, components=None, children=None, rotation=None, scale=None):
    n = {"name": name}
    if position is not None:
        n["position"] = position
    if rotation is not None:
        n["rotation"] = rotation
    if scale is not None:
        n["scale"] = scale
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def arm(role, side):
    name = "LeftArm" if side < 0 else "RightArm"
    point = "leftHandPoint" if side < 0 else "rightHandPoint"
    colors = role["colors"]
    bare = role["name"] == "Sumo"
    parts = [part("capsule", [0, -0.28, 0], radius=0.08, height=0.56, segments=12, rings=8),
             part("sphere", [0, -0.58, 0], radius=0.1, segments=14, rings=10)]
    materials = [mat(colors["skin"] if bare else colors["outfit"]), mat(colors["skin"])]
    if not bare:
        # A short sleeve a shade darker, so the arm reads against the body.
        parts.append(part("capsule", [0, -0.1, 0], radius=0.1, height=0.3, segments=12, rings=8))
        materials.append(mat([v * 0.85 for v in colors["outfit"]]))
        parts[0] = part("capsule", [0, -0.3, 0], radius=0.075, height=0.52, segments=12, rings=8)
        materials[0] = mat(colors["skin"] if role["name"] in ("Boy", "Girl") else colors["outfit"])
    return node(name, [side * SHOULDER[0], SHOULDER[1], 0], [renderer(parts, materials)],
                [node(point, [0, -0.6, 0])], rotation=[-60, 0, 0])


def legs(role):
    colors = role["colors"]
    parts, materials = [], []
    for side in (-1, 1):
        parts.append(part("capsule", [side * 0.13, 0.17, 0], radius=0.095, height=0.34,
                          segments=12, rings=8))
        materials.append(mat(colors["legs"]))
        parts.append(part("sphere", [side * 0.13, 0.05, 0.04], [1, 0.55, 1.35], radius=0.11,
                          segments=14, rings=8))
        materials.append(mat(colors["shoes"]))
    return node("Legs", components=[renderer(parts, materials)])


def hair_cap(color, lift=0.0, back=0.0, flat=0.68, size=1.08):
    """A cap of hair over the crown, tipped back so the forehead stays free."""
    return node("Hair", [0, HEAD_Y + 0.06 + lift, -0.05 - back],
                [renderer([part("sphere", [0, 0, 0], [1, flat, 1], radius=HEAD_R * size,
                                segments=24, rings=14)], [mat(color)])],
                rotation=[-16, 0, 0])


def props(role):
    """The role's hair, hat and accessories, children of Body."""
    colors = role["colors"]
    name = role["name"]
    hair = colors["hair"]
    out = []
    if name == "Boy":
        out.append(hair_cap(hair))
        out.append(node("Quiff", [0.04, HEAD_Y + 0.27, 0.14],
                        [renderer([part("sphere", [0, 0, 0], [1.3, 0.7, 1], radius=0.09)],
                                  [mat(hair)])], rotation=[-30, 0, 20]))
    elif name == "Girl":
        out.append(hair_cap(hair, size=1.08))
        tails = []
        tm = []
        for side in (-1, 1):
            tails.append(part("sphere", [side * 0.36, -0.08, -0.04], [0.8, 1.2, 0.8], radius=0.12))
            tm.append(mat(hair))
        out.append(node("Pigtails", [0, HEAD_Y, 0], [renderer(tails, tm)]))
        bow = [part("sphere", [-0.07, 0, 0], [1.2, 0.8, 0.6], radius=0.07),
               part("sphere", [0.07, 0, 0], [1.2, 0.8, 0.6], radius=0.07),
               part("sphere", [0, 0, 0], radius=0.035)]
        out.append(node("Bow", [0.16, HEAD_Y + 0.25, 0.12],
                        [renderer(bow, [mat(c(0.95, 0.2, 0.35))] * 2 + [mat(c(1, 0.85, 0.3))])],
                        rotation=[-20, 0, -25]))
    elif name == "Chef":
        out.append(hair_cap(hair, flat=0.5))
        hat = [part("cylinder", [0, 0.12, 0], radius=0.23, height=0.24, segments=24),
               part("sphere", [0, 0.3, 0], [1, 0.7, 1], radius=0.3, segments=24, rings=12),
               part("cylinder", [0, 0.01, 0], radius=0.245, height=0.06, segments=24)]
        out.append(node("ChefHat", [0, HEAD_Y + 0.19, -0.02],
                        [renderer(hat, [mat(c(1, 1, 1)), mat(c(1, 1, 1)), mat(c(0.9, 0.9, 0.92))])],
                        rotation=[-10, 0, 0]))
        out.append(node("Moustache", [0, MOUTH[1] + 0.05, MOUTH[2] - 0.01],
                        [renderer([part("sphere", [-0.055, 0, 0], [1.4, 0.5, 0.6], radius=0.05),
                                   part("sphere", [0.055, 0, 0], [1.4, 0.5, 0.6], radius=0.05)],
                                  [mat(hair), mat(hair)])]))
    elif name == "Sumo":
        out.append(hair_cap(hair, lift=0.04, flat=0.7, size=1.05))
        # The chonmage: a tied knot standing on the crown, leaning back a little.
        knot = [part("capsule", [0, 0.1, 0], radius=0.065, height=0.22, segments=12, rings=8),
                part("cylinder", [0, 0.0, 0], radius=0.07, height=0.05, segments=12)]
        out.append(node("Topknot", [0, HEAD_Y + HEAD_R + 0.02, -0.03],
                        [renderer(knot, [mat(hair), mat(c(0.95, 0.95, 0.95))])],
                        rotation=[-20, 0, 0]))
    elif name == "Astronaut":
        out.append(hair_cap(hair, flat=0.55))
        out.append(node("HelmetRing", [0, HEAD_Y - HEAD_R + 0.02, 0],
                        [renderer([part("cylinder", radius=0.3, height=0.08, segments=28)],
                                  [mat(colors["trim"])])]))
        out.append(node("Helmet", [0, HEAD_Y + 0.02, 0],
                        [renderer([part("sphere", radius=0.43, segments=28, rings=16)],
                                  [mat([0.75, 0.88, 1.0, 0.22],
                                       {"blend": "AlphaBlend", "queue": 3000})])]))
        out.append(node("Backpack", [0, 0.8, -0.33],
                        [renderer([part("cube", scale=[0.5, 0.55, 0.22])],
                                  [mat(c(0.85, 0.86, 0.9))])]))
    elif name == "Robot":
        antenna = [part("cylinder", [0, 0.1, 0], radius=0.02, height=0.2, segments=10),
                   part("sphere", [0, 0.22, 0], radius=0.055, segments=14, rings=10)]
        out.append(node("Antenna", [0, HEAD_Y + HEAD_R - 0.02, 0],
                        [renderer(antenna, [mat(c(0.4, 0.44, 0.5)), mat(hair)])]))
        visor = [part("cylinder", [0, 0, 0], radius=HEAD_R * 1.02, height=0.07, segments=28)]
        out.append(node("Band", [0, HEAD_Y + 0.22, 0], [renderer(visor, [mat(colors["trim"])])]))
    return out


def model(role, pk):
    colors = role["colors"]
    body_materials = [
        mat(colors["outfit"]), mat(colors["skin"]),
        "Assets/GameMain/Resources_Release/Materials/HeroFace_%s.mat.json" % role["name"],
        mat(colors["trim"]), mat(colors["panel"])]
    body = {"type": "MeshRenderer",
            "mesh": "Assets/GameMain/Meshes/HeroBody_%s.mesh.json" % role["name"],
            "materials": body_materials, "blendShapes": role["weights"]}
    children = [arm(role, -1), arm(role, 1), legs(role)] + props(role) + [
        node("mouthPoint", [MOUTH[0], round(MOUTH[1], 3), round(MOUTH[2], 3)]),
        node("topPoint", [0, round(TOP_Y, 3), 0])]
    if pk:
        children += [node("leftBorderPoint", [-BORDER_X, round(BORDER_Y, 3), 0]),
                     node("rightBorderPoint", [BORDER_X, round(BORDER_Y, 3), 0])]
    components = [
        {"type": "Animator", "controller": "Animations/Hero/Hero.controller.json"},
        {"type": "ClipCollection", "clipGroup": [{"state": "Idle", "fade": 0},
                                                 {"state": "LeftBite", "fade": 0},
                                                 {"state": "RightBite", "fade": 0}]}]
    body_model = {
        "type": "PkHeroModel" if pk else "HeroModel", "animator": ".", "clips": ".",
        "body": "Body", "leftArmMask": ["Body/LeftArm"], "rightArmMask": ["Body/RightArm"],
        "leftHandPoint": "Body/LeftArm/leftHandPoint",
        "rightHandPoint": "Body/RightArm/rightHandPoint",
        "mouthPoint": "Body/mouthPoint", "topPoint": "Body/topPoint"}
    if pk:
        body_model.update({"leftBorderPoint": "Body/leftBorderPoint",
                           "rightBorderPoint": "Body/rightBorderPoint"})
    components.append(body_model)
    name = ("PkModel_" if pk else "Model_") + role["name"]
    return {"name": name, "components": components,
            "children": [{"name": "Body", "components": [body], "children": children}]}


def write_mesh(path, mesh):
    """One array per line: big, but each line stays readable as data."""
    v = mesh["vertices"]
    lines = ["{", ' "vertices": {']
    keys = list(v)
    for i, k in enumerate(keys):
        lines.append('  "%s": %s%s' % (k, json.dumps(v[k], separators=(",", ":")),
                                       "," if i + 1 < len(keys) else ""))
    lines.append(" },")
    lines.append(' "subMeshes": [')
    subs = mesh["subMeshes"]
    for i, s in enumerate(subs):
        lines.append("  %s%s" % (json.dumps(s, separators=(",", ":")), "," if i + 1 < len(subs) else ""))
    lines.append(" ],")
    lines.append(' "morphs": [')
    for i, m in enumerate(mesh["morphs"]):
        lines.append('  {"name": "%s",' % m["name"])
        lines.append('   "positions": %s,' % json.dumps(m["positions"], separators=(",", ":")))
        lines.append('   "normals": %s}%s' % (json.dumps(m["normals"], separators=(",", ":")),
                                              "," if i + 1 < len(mesh["morphs"]) else ""))
    lines.append(" ]")
    lines.append("}")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def fnv1a64(data):
    h = 14695981039346656037
    for b in data:
        h = ((h ^ b) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return h


def write_mesh_binary(json_path):
    """The binary mesh the game reads beside the JSON (platform/render/MeshBinary.h): the same
    numbers as the JSON gives once parsed, as 32-bit floats, with the hash of the JSON's bytes
    so that a JSON edited by hand is never shadowed by an old binary."""
    with open(json_path, "rb") as f:
        text = f.read()
    doc = json.loads(text)
    v = doc["vertices"]

    def floats(values):
        return struct.pack("<%df" % len(values), *values)

    def u32(*values):
        return struct.pack("<%dI" % len(values), *values)

    indices, subs = [], []
    if "indices" in doc:
        indices = list(doc["indices"])
    else:
        for sub in doc["subMeshes"]:
            subs.append((len(indices), len(sub)))
            indices.extend(sub)
    morphs = doc.get("morphs", [])
    lists = [v.get("positions", []), v.get("normals", []), v.get("colors", []), v.get("uvs", [])]
    out = [b"GBMESH\x01\x00", struct.pack("<Q", fnv1a64(text)),
           u32(len(lists[0]) // 3, len(lists[1]) // 3, len(lists[2]) // 4, len(lists[3]) // 2,
               len(indices), len(subs), len(morphs))]
    out += [floats(values) for values in lists]
    out.append(u32(*indices))
    for start, count in subs:
        out.append(u32(start, count))
    for i, m in enumerate(morphs):
        name = m.get("name", "Morph%d" % i).encode("utf-8")
        positions, normals = m["positions"], m.get("normals", [])
        out += [u32(len(name)), name, u32(len(positions) // 3, len(normals) // 3),
                floats(positions), floats(normals)]
    with open(json_path[:-len(".mesh.json")] + ".mesh.bin", "wb") as f:
        f.write(b"".join(out))


def face_material(role):
    """The face: the skin-white texture tinted with the role's skin, its closed cell showing."""
    return {"shader": "Lit", "color": mat(role["colors"]["skin"])["color"],
            "texture": "Assets/GameMain/Resources_Release/Textures/HeroFace.png",
            "offset": [0.01, 0], "scale": [0.5, 1]}


def main(root):
    entities = os.path.join(root, "Resources_Release", "Entities")
    materials = os.path.join(root, "Resources_Release", "Materials")
    meshes = os.path.join(root, "Meshes")
    os.makedirs(materials, exist_ok=True)
    for role in ROLES:
        with open(os.path.join(materials, "HeroFace_%s.mat.json" % role["name"]), "w") as f:
            json.dump(face_material(role), f, indent=1)
            f.write("\n")
        mesh_path = os.path.join(meshes, "HeroBody_%s.mesh.json" % role["name"])
        write_mesh(mesh_path, build_body(role["style"]))
        write_mesh_binary(mesh_path)
        for pk in (False, True):
            m = model(role, pk)
            with open(os.path.join(entities, m["name"] + ".prefab.json"), "w") as f:
                json.dump(m, f, indent=1)
                f.write("\n")


if __name__ == "__main__":
    main(sys.argv[1])
