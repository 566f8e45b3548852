#!/usr/bin/env python3
"""Draws SpriteAtlas_NormalUI: the food, role and role-background icons named by the Food and
Role tables, 64 x 64 each, as flat shapes (no external images, standard library only).

This is the first of three steps. The shipped atlas then gets its food icons from the colour
emoji font: tools/icons/FoodIconBaker.cpp reads the atlas written here, keeps the role and
background icons, replaces the food icons with emoji at 128 x 128 and writes the atlas again;
tools/icons/RoleIconBaker.cpp then replaces the flat role icons with the heroes themselves,
drawn by the game at 240 x 240. Run them in this order after changing any (the atlas this
script writes alone is complete too, with flat-shape foods and roles):

  python3 tools/ui/normal_ui_atlas.py assets/GameMain/Resources_Release/SpriteAtlas
  cmake --build --preset default --target bake_food_icons bake_role_icons
  build/default/tools/icons/bake_food_icons
  SDL_VIDEODRIVER=offscreen build/default/tools/icons/bake_role_icons
  python3 tools/icons/food_cards.py   # the hand-held foods' materials, from the new rectangles

Usage: python3 tools/ui/normal_ui_atlas.py assets/GameMain/Resources_Release/SpriteAtlas"""
import colorsys, json, math, struct, sys, zlib, os

SIZE = 64
COLUMNS = 8
SS = 4  # supersamples per axis

FOODS = ["Apple", "Cookie", "Donut", "Banana", "Cupcake", "Pretzel", "Taco", "HotDog",
         "Cheeseburger", "PizzaSlice", "SushiRoll", "Burrito", "FriedChicken", "RamenBowl",
         "PancakeStack", "ClubSandwich", "Lasagna", "WholePizza", "RoastChicken", "LayerCake",
         "BBQRibs", "DimSumTray", "GiantBurger", "PaellaPan", "TurkeyDinner", "SeafoodPlatter",
         "TieredCake", "WholeRoastPig", "BanquetTable", "RoyalFeast"]
ROLES = {"Boy": (0.30, 0.55, 0.95), "Girl": (0.95, 0.45, 0.70), "Chef": (0.95, 0.95, 0.95),
         "Sumo": (0.90, 0.40, 0.30), "Astronaut": (0.75, 0.80, 0.90), "Robot": (0.55, 0.60, 0.65)}
BACKS = {"Blue": (0.35, 0.60, 0.95), "BlueDark": (0.15, 0.30, 0.65), "Pink": (0.98, 0.60, 0.78),
         "PinkDark": (0.70, 0.25, 0.48), "Grey": (0.62, 0.62, 0.66), "Orange": (0.98, 0.62, 0.22),
         "Red": (0.90, 0.28, 0.25), "Purple": (0.58, 0.36, 0.85), "Green": (0.35, 0.75, 0.38)}


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def rounded(x0, y0, x1, y1, r):
    def inside(x, y):
        qx = max(x0 + r - x, 0, x - (x1 - r))
        qy = max(y0 + r - y, 0, y - (y1 - r))
        return x0 <= x <= x1 and y0 <= y <= y1 and qx * qx + qy * qy <= r * r
    return inside


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def paint(layers):
    """layers: [(shape, (r, g, b))], later on top; returns SIZE*SIZE RGBA tuples."""
    out = []
    for py in range(SIZE):
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SS):
                for sx in range(SS):
                    x = px + (sx + 0.5) / SS
                    y = py + (sy + 0.5) / SS
                    colour = None
                    for shape, c in layers:
                        if shape(x, y):
                            colour = c
                    if colour is not None:
                        acc[0] += colour[0]; acc[1] += colour[1]; acc[2] += colour[2]; acc[3] += 1
            n = SS * SS
            a = acc[3] / n
            if acc[3] > 0:
                rgb = [acc[i] / acc[3] for i in range(3)]
            else:
                rgb = [0, 0, 0]
            out.append(tuple(int(round(v * 255)) for v in rgb) + (int(round(a * 255)),))
    return out


def shade(c, k):
    return tuple(max(0.0, min(1.0, v * k)) for v in c)


def food_icon(i):
    h = (i * 0.61803398875) % 1.0
    base = colorsys.hsv_to_rgb(h, 0.55, 0.95)
    return paint([(disc(32, 32, 29), shade(base, 0.7)), (disc(32, 32, 25), base),
                  (ellipse(24, 22, 8, 5), shade(base, 1.25))])


def role_icon(c):
    skin = (0.98, 0.82, 0.66)
    return paint([(disc(32, 32, 30), (1.0, 1.0, 1.0)), (ellipse(32, 56, 20, 16), c),
                  (disc(32, 26, 12), skin)])


def back_icon(c):
    return paint([(rounded(2, 2, 62, 62, 12), shade(c, 0.8)), (rounded(5, 5, 59, 59, 10), c)])


def png(width, height, pixels):
    raw = b"".join(b"\0" + b"".join(bytes(p) for p in pixels[y * width:(y + 1) * width])
                   for y in range(height))
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main(folder):
    icons = [("Food_" + n, food_icon(i)) for i, n in enumerate(FOODS)]
    icons += [("Role_" + n, role_icon(c)) for n, c in ROLES.items()]
    icons += [("RoleBg_" + n, back_icon(c)) for n, c in BACKS.items()]
    rows = (len(icons) + COLUMNS - 1) // COLUMNS
    width, height = COLUMNS * SIZE, rows * SIZE
    canvas = [(0, 0, 0, 0)] * (width * height)
    index = {}
    for k, (name, pixels) in enumerate(icons):
        ox, oy = (k % COLUMNS) * SIZE, (k // COLUMNS) * SIZE
        for y in range(SIZE):
            canvas[(oy + y) * width + ox:(oy + y) * width + ox + SIZE] = pixels[y * SIZE:(y + 1) * SIZE]
        index[name] = [ox, oy, SIZE, SIZE]
    with open(os.path.join(folder, "SpriteAtlas_NormalUI.png"), "wb") as f:
        f.write(png(width, height, canvas))
    with open(os.path.join(folder, "SpriteAtlas_NormalUI.atlas.json"), "w") as f:
        json.dump({"image": "SpriteAtlas_NormalUI.png", "sprites": index}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main(sys.argv[1])
