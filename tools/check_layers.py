#!/usr/bin/env python3
"""Checks the include layers of the source tree; exits 1 and lists every offending line.

Rules:
  1. platform/ stands alone: it includes nothing from app/ or a game folder.
  2. Game folders stay off the machine: no SDL, OpenGL, ImGui or platform/backend/ headers
     (only app/ wires a backend).
  3. Logic folders do not reach into the UI: outside their own form classes (files named
     *Form.h / *Form.cpp), gameplay/, contest/, pacing/, ads/ and net/ include nothing from ui/.
     What they share with the UI (form ids, analytics) lives in core/.

Usage: tools/check_layers.py [ROOT]   (ROOT defaults to the repository holding this script)
       tools/check_layers.py --self-test   (the rules on a small tree of samples)
"""
import os
import re
import sys

GAME = ("core", "gameplay", "contest", "pacing", "ui", "presentation", "ads", "net")
LOGIC = ("gameplay", "contest", "pacing", "ads", "net")
SOURCES = (".h", ".hpp", ".cpp", ".cc", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
MACHINE = re.compile(r"^(SDL2?/|SDL[_.]|GL/|GLES\d*/|glad/|epoxy/|imgui|backends/imgui|platform/backend/)")


def top(path):
    return path.split("/", 1)[0]


def problems_of(rel, included, quoted):
    """The rule broken by `rel` including `included`, or None."""
    folder = top(rel)
    target = top(included) if quoted and "/" in included else ""
    if folder == "platform" and (target == "app" or target in GAME):
        return "platform/ may not include app/ or game code"
    if folder in GAME and MACHINE.match(included):
        return "game code may not include SDL, GL, ImGui or a backend (only app/ wires one)"
    if folder in LOGIC and target == "ui":
        name = os.path.splitext(os.path.basename(rel))[0]
        if not name.endswith("Form"):
            return ("logic code may not include ui/ outside its form classes "
                    "(form ids: core/UIFormId.h; analytics: core/MissionAnalytics.h)")
    return None


def check(root):
    """Every offending include under root, as "path:line: includes X: rule" lines."""
    found = []
    for folder in ("platform",) + GAME:
        for dirpath, _, files in os.walk(os.path.join(root, folder)):
            for name in sorted(files):
                if not name.endswith(SOURCES):
                    continue
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, root).replace(os.sep, "/")
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        problem = problems_of(rel, m.group(2), m.group(1) == '"')
                        if problem:
                            found.append(f"{rel}:{number}: includes {m.group(2)}: {problem}")
    return sorted(found)


def self_test():
    import tempfile
    samples = {
        "platform/a.cpp": '#include "ui/UGuiForm.h"\n#include "app/lib/GameApp.h"\n#include <net/if.h>\n',
        "ui/b.cpp": "#include <SDL2/SDL.h>\n#include <imgui.h>\n#include <GL/gl.h>\n",
        "core/c.cpp": '#include "platform/backend/sdl/SdlWindow.h"\n#include "platform/framework/EventPool.h"\n',
        "gameplay/d.cpp": '#include "ui/UIFormId.h"\n#include "core/UIFormId.h"\n',
        "pacing/SoldForm.cpp": '#include "ui/UGuiForm.h"\n',
        "app/main.cpp": '#include "platform/backend/sdl/SdlWindow.h"\n',
    }
    expected = [
        "core/c.cpp:1", "gameplay/d.cpp:1", "platform/a.cpp:1", "platform/a.cpp:2",
        "ui/b.cpp:1", "ui/b.cpp:2", "ui/b.cpp:3",
    ]
    with tempfile.TemporaryDirectory() as root:
        for rel, text in samples.items():
            os.makedirs(os.path.join(root, os.path.dirname(rel)), exist_ok=True)
            with open(os.path.join(root, rel), "w", encoding="utf-8") as f:
                f.write(text)
        got = [line.split(": includes")[0] for line in check(root)]
    if got != expected:
        print(f"check_layers self-test: expected {expected}, got {got}")
        return 1
    print("check_layers self-test: every rule caught its sample, and nothing else")
    return 0


def main():
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    found = check(root)
    if found:
        print(f"check_layers: {len(found)} include(s) break the layers:")
        for line in found:
            print("  " + line)
        return 1
    print("check_layers: the layers hold")
    return 0


if __name__ == "__main__":
    sys.exit(main())
