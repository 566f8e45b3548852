#!/usr/bin/env python3
"""Checks that every button of every layout can be pressed: a finger reaches a button only
through a graphic (Image, RawImage or Text) under it that is a raycast target, so a button whose
graphics all have "raycastTarget": false is dead for a player while the driver's `click` still
presses it.

    python3 tools/ui/check_buttons.py [LAYOUT.prefab.json ...]   (default: every form layout)

Exit status 0 when every button is reachable, 1 with the dead ones listed.
"""
import glob
import json
import os
import sys

GRAPHICS = ("Image", "RawImage", "Text")


def hittable(node):
    for component in node.get("components", []):
        if component.get("type") in GRAPHICS and component.get("raycastTarget", True) is not False:
            return True
    return any(hittable(child) for child in node.get("children", []))


def dead_buttons(tree):
    dead = []

    def walk(node, path):
        here = path + "/" + node.get("name", "?")
        if any(c.get("type") == "Button" for c in node.get("components", [])) and not hittable(node):
            dead.append(here)
        for child in node.get("children", []):
            walk(child, here)

    walk(tree, "")
    return dead


def main(argv):
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    files = argv or sorted(glob.glob(os.path.join(
        root, "assets/GameMain/Resources_Release/UI/UIForms/*.prefab.json")))
    failed = False
    for path in files:
        with open(path, encoding="utf-8") as f:
            for button in dead_buttons(json.load(f)):
                print(f"{os.path.basename(path)}: {button} has no graphic that takes touches")
                failed = True
    if not failed:
        print(f"check_buttons: every button of {len(files)} layouts can be pressed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
