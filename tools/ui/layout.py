"""Pieces for writing form layouts (the JSON object trees of Resources_Release/UI/UIForms).

A rounded rectangle is drawn as a cross of two plain images and four quarter-circle corners
from the "PopUpShapes" atlas, so panels and buttons need no sprite of their own size.
"""
import json

CENTER = [0.5, 0.5]


def rect(pos=(0, 0), size=(100, 100), anchor=CENTER):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def node(name, components, children=None):
    out = {"name": name, "layer": "UI", "components": components}
    if children:
        out["children"] = children
    return out


def image(color, **extra):
    out = {"type": "Image", "color": list(color), "raycastTarget": False}
    out.update(extra)
    return out


def rounded(name, size, color, radius, pos=(0, 0), hit=False):
    """A rounded rectangle; hit=True makes its fill take touches (a button's face)."""
    w, h = size
    r = min(radius, w / 2, h / 2)
    parts = [
        node("Fill", [rect((0, 0), (w, h - 2 * r)), image(color, raycastTarget=hit)]),
        node("Top", [rect((0, h / 2 - r / 2), (w - 2 * r, r)), image(color)]),
        node("Bottom", [rect((0, -h / 2 + r / 2), (w - 2 * r, r)), image(color)]),
    ]
    for corner, sx, sy in (("TL", -1, 1), ("TR", 1, 1), ("BL", -1, -1), ("BR", 1, -1)):
        parts.append(node("Corner" + corner,
                          [rect((sx * (w / 2 - r / 2), sy * (h / 2 - r / 2)), (r, r)),
                           image(color, atlas="PopUpShapes", sprite="corner" + corner)]))
    return node(name, [rect(pos, size)], parts)


def text(name, key, size, color=(1, 1, 1, 1), outline=True, rect_component=None):
    t = {"type": "Text", "text": key, "fontSize": size, "color": list(color), "raycastTarget": False}
    if outline:
        t.update({"outline": True, "outlineColor": [0.25, 0.12, 0.05, 1], "outlineWidth": 3})
    return node(name, [rect_component or stretch(), t])


def button(name, pos, size, color, handlers, label_key, font=44, radius=28):
    return node(name,
                [rect(pos, size), {"type": "Button", "onClick": handlers, "transition": "None"},
                 {"type": "CommonButton"}],
                [rounded("Shape", size, color, radius, hit=True), text("Label", label_key, font)])


def write(path, tree):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(tree, f, ensure_ascii=False, indent=1)
        f.write("\n")
