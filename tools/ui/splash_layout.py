"""Writes the launch splash (its scene and the munching face's bone animation):
python3 tools/ui/splash_layout.py (from the repository root)."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from layout import rect, stretch, node, image, rounded, text, write  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "GameMain")
EDGE = (0.98, 0.62, 0.22, 1)
BODY = (1.0, 0.96, 0.88, 1)
BAND = (1.0, 0.55, 0.2, 1)
BROWN = (0.36, 0.2, 0.12, 1)


def disc(name, size, color, pos=(0, 0)):
    return node(name, [rect(pos, (size, size)), image(color, atlas="PopUpShapes", sprite="disc")])


def bone(name, children):
    return node(name, [rect((0, 0), (0, 0))], children)


# The munching face: a round face whose mouth opens and bites a cookie three times as the bar
# fills. Bones: face (with mouth under it) and cookie.
face = bone("face", [
    disc("Edge", 236, BROWN),
    disc("Skin", 220, (1.0, 0.82, 0.25, 1)),
    disc("CheekL", 44, (1.0, 0.62, 0.45, 1), (-66, -22)),
    disc("CheekR", 44, (1.0, 0.62, 0.45, 1), (66, -22)),
    disc("EyeL", 34, BROWN, (-40, 34)),
    disc("EyeR", 34, BROWN, (40, 34)),
    disc("GlintL", 12, (1, 1, 1, 1), (-35, 40)),
    disc("GlintR", 12, (1, 1, 1, 1), (45, 40)),
    bone("mouth", [
        disc("Lip", 96, BROWN),
        disc("Inside", 82, (0.62, 0.12, 0.14, 1)),
        disc("Tongue", 44, (0.95, 0.45, 0.5, 1), (0, -18)),
    ]),
])
cookie = bone("cookie", [
    disc("Edge", 84, BROWN),
    disc("Dough", 74, (0.86, 0.6, 0.3, 1)),
    disc("Chip1", 14, BROWN, (-14, 12)),
    disc("Chip2", 12, BROWN, (16, 6)),
    disc("Chip3", 12, BROWN, (-4, -18)),
])
muncher = node("Muncher", [rect((0, 50), (0, 0)),
                           {"type": "BoneAnimation2D", "rig": "Animations/Splash/Muncher.rig2d.json",
                            "animation": "munch", "loop": False, "timeScale": 0}], [face, cookie])
muncher["id"] = "muncher"

bar_fill = node("Fill", [rect((0, 0), (420, 28)),
                         image((0.31, 0.74, 0.34, 1), imageType="Filled", fillMethod="Horizontal",
                               fillOrigin=0, fillAmount=0)])
bar_fill["id"] = "bar"
bar = node("Bar", [rect((0, -215), (452, 60))], [
    rounded("Track", (452, 60), BROWN, 30),
    rounded("Groove", (436, 44), (0.55, 0.36, 0.22, 1), 22),
    bar_fill,
])

card = node("Card", [rect((0, 0), (580, 640))], [
    rounded("Edge", (596, 656), EDGE, 52),
    rounded("Body", (580, 640), BODY, 44),
    node("TitleBand", [rect((0, 250), (500, 110))], [
        rounded("Shape", (500, 110), BAND, 36),
        text("Title", "Gobble", 76),
    ]),
    muncher,
    bar,
])

# The splash's own sky over the whole picture, the launch sky of a new player (dark blue at the
# top to light blue at the bottom) in thin bands. Without it the card floated over whatever the
# launch drew under it: the sky, then the scene-change curtain's black, then the level, so the
# picture flickered between the gradient and black while the card stood still.
SKY_TOP = (0.0, 0.08, 0.37)
SKY_BOTTOM = (0.69, 0.91, 1.0)
BANDS = 64


def band(i):
    t = (i + 0.5) / BANDS  # 0 at the bottom
    color = tuple(b + (a - b) * t for a, b in zip(SKY_TOP, SKY_BOTTOM)) + (1,)
    # A pixel of overlap, so no seam shows between bands.
    return node(f"Band{i}", [{"type": "RectTransform", "anchorMin": [0, i / BANDS],
                              "anchorMax": [1, (i + 1) / BANDS], "sizeDelta": [0, 1]},
                             image(color)])


backdrop = node("Backdrop", [stretch()], [band(i) for i in range(BANDS)])

panel = node("Panel", [stretch(), {"type": "CanvasGroup", "alpha": 0, "interactable": False,
                                   "blocksRaycasts": False}], [backdrop, card])
panel["id"] = "panel"
panel["active"] = False

splash = node("Splash", [stretch(), {"type": "Canvas", "sortingOrder": 10000},
                         {"type": "SplashComponent", "splash": "#panel", "sliderImage": "#bar",
                          "cg": "#panel", "skeleton": "#muncher"}], [panel])
write(ROOT + "/Scenes/Release/Splash.scene.json", {"objects": [splash]})


def keys(*pairs):
    return [{"time": t, "value": v} for t, v in pairs]

closed, open_ = [1, 0.18], [1, 1]
rig = {
    "bones": [
        {"name": "face"},
        {"name": "mouth", "parent": "face", "position": [0, -50], "scale": closed},
        {"name": "cookie", "position": [180, -40]},
    ],
    "animations": [{
        "name": "munch",
        "duration": 1.833,
        "tracks": [
            {"bone": "face",
             "scale": keys((0, [1, 1]), (0.36, [1.06, 0.95]), (0.5, [1, 1]), (0.96, [1.06, 0.95]),
                           (1.1, [1, 1]), (1.56, [1.06, 0.95]), (1.7, [1, 1]), (1.833, [1, 1]))},
            {"bone": "mouth",
             "scale": keys((0, closed), (0.22, open_), (0.36, closed), (0.82, open_), (0.96, closed),
                           (1.42, open_), (1.56, closed), (1.833, closed))},
            {"bone": "cookie",
             "position": keys((0, [180, -40]), (0.3, [92, -50]), (0.44, [112, -46]),
                              (0.9, [88, -50]), (1.04, [108, -46]), (1.5, [84, -50]),
                              (1.833, [84, -50])),
             "scale": keys((0, [1, 1]), (0.36, [1, 1]), (0.4, [0.72, 0.72]), (0.96, [0.72, 0.72]),
                           (1.0, [0.45, 0.45]), (1.56, [0.45, 0.45]), (1.6, [0, 0]),
                           (1.833, [0, 0]))},
        ],
    }],
}
os.makedirs(ROOT + "/Animations/Splash", exist_ok=True)
with open(ROOT + "/Animations/Splash/Muncher.rig2d.json", "w") as f:
    json.dump(rig, f, indent=1)
    f.write("\n")
