#!/usr/bin/env python3
"""Writes the food models held in the hero's hands: FoodModel_<Food>.prefab.json.

Each food is shown as its own icon from SpriteAtlas_NormalUI (the picture on its HUD card) on
a card that turns to face the camera, with a darker copy just behind it for a little depth.
The card's size follows the food's size in the catalogue (a banquet is bigger than an apple).
The root keeps the FoodInfo (the colours of the bite's crumbs) and its first child "Model" is
what a bite shrinks.

Also writes the cards' materials, Materials/FoodCard_<Food>.mat.json and its _Back. Reads the
Food and Entity tables and the atlas index; run it again after the icons are baked
again or a food is added:
  python3 tools/icons/food_cards.py
"""
import json
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
GAME = os.path.join(ROOT, "assets", "GameMain")
ATLAS = "Assets/GameMain/Resources_Release/SpriteAtlas/SpriteAtlas_NormalUI.png"


def table(name):
    rows = []
    with open(os.path.join(GAME, "DataTables", name + ".txt"), encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line and not line.startswith("#"):
                rows.append(line.split("\t"))
    return rows


def size_of(food_index, count):
    # From 0.32 for the first food to 0.62 for the last, growing evenly on a log scale.
    t = food_index / max(count - 1, 1)
    return round(0.32 * math.exp(t * math.log(0.62 / 0.32)), 3)


def materials(name, rect, image_size):
    """The card's two materials (front and back) as written to Materials/FoodCard_<name>*."""
    x, y, w, h = rect
    iw, ih = image_size
    # Textures are uploaded bottom row first: v runs up from the image's foot.
    material = {
        "shader": "Unlit",
        "texture": ATLAS,
        "offset": [round(x / iw, 6), round(1.0 - (y + h) / ih, 6)],
        "scale": [round(w / iw, 6), round(h / ih, 6)],
        "blend": "AlphaBlend",
        "cull": False,
    }
    back = dict(material, color=[0.3, 0.22, 0.16, 0.9])
    return material, back


def card(name, size, gradient):
    quad = {"primitive": "quad", "width": size, "height": size}
    front = "Assets/GameMain/Resources_Release/Materials/FoodCard_%s.mat.json" % name
    back = "Assets/GameMain/Resources_Release/Materials/FoodCard_%s_Back.mat.json" % name
    depth = round(size * 0.04, 4)
    # Held up in front of the hand (toward the camera, the card's -z), its lower part in the
    # fingers.
    toward = round(-size * 0.45, 4)
    lift = round(size * 0.25, 4)
    return {
        "name": "FoodModel_" + name,
        "components": [{"type": "FoodInfo", "gradient": gradient}],
        "children": [{
            "name": "Model",
            "children": [{
                "name": "Card",
                "components": [{"type": "FaceCamera"}],
                "children": [
                    {"name": "Back", "position": [depth, lift - depth, toward + depth],
                     "components": [{"type": "MeshRenderer", "mesh": quad, "materials": [back]}]},
                    {"name": "Front", "position": [0, lift, toward],
                     "components": [{"type": "MeshRenderer", "mesh": quad, "materials": [front]}]},
                ],
            }],
        }],
    }


def main():
    with open(os.path.join(GAME, "Resources_Release", "SpriteAtlas", "SpriteAtlas_NormalUI.atlas.json"),
              encoding="utf-8") as f:
        atlas = json.load(f)
    with open(os.path.join(GAME, "Resources_Release", "SpriteAtlas", "SpriteAtlas_NormalUI.png"), "rb") as f:
        head = f.read(24)
    image_size = (int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big"))
    entities = {row[1]: row[3] for row in table("Entity")}
    foods = table("Food")
    for index, row in enumerate(foods):
        icon, entity = row[6], row[7]
        asset = entities[entity]
        path = os.path.join(GAME, "Resources_Release", "Entities", asset + ".prefab.json")
        gradient = [[1, 1, 1, 1], [1, 1, 1, 1]]
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                old = json.load(f)
            for component in old.get("components", []):
                if component.get("type") == "FoodInfo":
                    gradient = component.get("gradient", gradient)
        name = asset[len("FoodModel_"):]
        for suffix, material in zip(("", "_Back"), materials(name, atlas["sprites"][icon], image_size)):
            mat_path = os.path.join(GAME, "Resources_Release", "Materials",
                                    "FoodCard_%s%s.mat.json" % (name, suffix))
            with open(mat_path, "w", encoding="utf-8") as f:
                json.dump(material, f, indent=1)
                f.write("\n")
        doc = card(name, size_of(index, len(foods)), gradient)
        with open(path, "w", encoding="utf-8") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")
        print(os.path.relpath(path, ROOT))


if __name__ == "__main__":
    main()
