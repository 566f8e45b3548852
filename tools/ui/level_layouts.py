"""Writes the level chooser (ChooseLevelForm), the number pad (EditorChooseLevelForm) and the
debug form (DebugForm) in the pop-ups' look: python3 tools/ui/level_layouts.py (from the
repository root)."""
from layout import image, node, rect, rounded, stretch, text, write

ORANGE = (1.0, 0.55, 0.2, 1)
EDGE = (0.98, 0.62, 0.22, 1)
CREAM = (1.0, 0.96, 0.88, 1)
CARD = (1.0, 0.88, 0.7, 1)
BROWN = (0.3, 0.18, 0.1, 1)
GREEN = (0.31, 0.74, 0.34, 1)
BLUE = (0.24, 0.52, 0.96, 1)
PURPLE = (0.55, 0.36, 0.86, 1)
RED = (0.9, 0.33, 0.3, 1)
GOLD = (1.0, 0.8, 0.15, 1)
DIM_STAR = (0.8, 0.7, 0.58, 1)
SLATE = (0.2, 0.22, 0.28, 0.96)
FOLDER = "assets/GameMain/Resources_Release/UI/UIForms/"


def hit_targets(tree, inside=False):
    """Every image under a button takes pointer hits, so a tap anywhere on it reaches it."""
    inside = inside or any(c.get("type") == "Button" for c in tree["components"])
    if inside:
        for c in tree["components"]:
            if c.get("type") == "Image":
                c["raycastTarget"] = True
    for child in tree.get("children", []):
        hit_targets(child, inside)
    return tree


def with_id(tree, ident):
    tree["id"] = ident
    return tree


def label(name, key, size, color=(1, 1, 1, 1), outline=True, pos=(0, 0), box=(100, 50), ident=None,
          alignment=None):
    out = text(name, key, size, color, outline, rect_component=rect(pos, box))
    if alignment:
        out["components"][1]["alignment"] = alignment
    return with_id(out, ident) if ident else out


def button(name, pos, size, color, handlers, key, font=34, radius=26, ident=None):
    out = node(name, [rect(pos, size), {"type": "Button", "transition": "None", "onClick": handlers},
                      {"type": "CommonButton"}],
               [rounded("Shape", size, color, radius), label("Label", key, font, box=size)])
    return with_id(out, ident) if ident else out


def form_root(name, fields, children):
    return node(name, [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 0},
                       {"type": "CanvasGroup"}, dict({"type": name}, **fields)],
                [node("Dim", [stretch(), {"type": "Image", "color": [0, 0, 0, 0.62]}])] + children)


def panel(size, title_key, children, pos=(0, 0)):
    w, h = size
    return node("Panel", [rect(pos, size)], [
        rounded("Edge", (w + 16, h + 16), EDGE, 44),
        rounded("Body", (w, h), CREAM, 40),
        node("TitleBand", [rect((0, h / 2 - 50), (w - 140, 92))],
             [rounded("Band", (w - 140, 92), ORANGE, 36), label("Title", title_key, 46, box=(w - 140, 92))]),
    ] + children + [
        button("CloseButton", (w / 2 - 50, h / 2 - 30), (92, 92), RED, ["Close"], "PopUp.CloseMark",
               font=56, radius=46),
    ])


# --- the level chooser -----------------------------------------------------------------------

def padlock(name, pos, scale=1.0):
    s = scale
    return node(name, [rect(pos, (48 * s, 56 * s))], [
        rounded("Shackle", (30 * s, 34 * s), BROWN, 15 * s, pos=(0, 12 * s)),
        rounded("Hole", (16 * s, 22 * s), CARD, 8 * s, pos=(0, 12 * s)),
        rounded("Body", (44 * s, 34 * s), BROWN, 8 * s, pos=(0, -10 * s)),
    ])


def level_button(k):
    p = "level%d" % k
    x = -256 + 128 * (k % 5)
    y = 50 if k < 5 else -125
    stars = []
    for slot in range(3):
        stars.append(node("Slot%d" % slot, [rect((-30 + 30 * slot, -44), (30, 30))], [
            label("Dim", "Level.Star", 30, DIM_STAR, False, box=(30, 30)),
            label("Lit", "Level.Star", 30, GOLD, False, box=(30, 30)),
        ]))
    value = with_id(node("Value", [rect((0, 14), (110, 80))], [
        label("Number", "", 48, BROWN, False, box=(110, 80)),
        padlock("Lock", (0, 0)),
    ]), p + "Value")
    return with_id(node("Level%d" % k, [rect((x, y), (112, 150)),
                                         {"type": "Button", "transition": "None"},
                                         {"type": "CommonButton"},
                                         {"type": "LevelRowCellView", "star": "#%sStar" % p,
                                          "value": "#%sValue" % p, "mask": "#%sMask" % p}],
                        [rounded("Shape", (112, 150), CARD, 24),
                         value,
                         with_id(node("Stars", [rect((0, 0), (112, 150))], stars), p + "Star"),
                         with_id(rounded("Mask", (112, 150), (0.3, 0.22, 0.16, 0.35), 24), p + "Mask")]),
                   p)


def level_page():
    tip = with_id(node("Tip", [rect((0, 168), (620, 64))], [
        node("Open", [rect((0, 0), (620, 64))], [
            label("Icon", "Level.Star", 44, GOLD, True, pos=(-40, 0), box=(60, 64)),
            label("Counter", "", 34, BROWN, False, pos=(40, 0), box=(160, 64)),
        ]),
        node("Locked", [rect((0, 0), (620, 64))], [
            padlock("Icon", (-230, 0), 0.8),
            label("Needed", "", 34, BROWN, False, pos=(170, 0), box=(80, 64)),
            label("Caption", "Level.NeedStars", 30, BROWN, False, pos=(-30, 0), box=(320, 64),
                  alignment="MiddleRight"),
        ]),
    ]), "levelTip")
    page = node("PageTemplate", [rect((0, 0), (640, 417)),
                                 {"type": "LevelCellView",
                                  "levelRowCellViewGroup": ["#level%d" % k for k in range(10)],
                                  "tip": "#levelTip"}],
                [rounded("Card", (620, 400), (0.98, 0.9, 0.76, 1), 30), tip] +
                [level_button(k) for k in range(10)])
    page["active"] = False
    return with_id(page, "levelPage")


choose_level = form_root("ChooseLevelForm",
                         {"levelScrollerController": "#levelScroller", "starText": "#starText"},
                         [panel((680, 1140), "Level.Title", [
                             node("StarTotal", [rect((0, 420), (300, 70))], [
                                 rounded("Pill", (300, 70), CARD, 35),
                                 label("Icon", "Level.Star", 44, GOLD, True, pos=(-90, 0), box=(60, 70)),
                                 label("Count", "", 40, BROWN, False, pos=(20, 0), box=(180, 70),
                                       ident="starText"),
                             ]),
                             with_id(node("Scroller", [
                                 rect((0, -85), (660, 900)), image((1, 1, 1, 0.01), raycastTarget=True),
                                 {"type": "RectMask"},
                                 {"type": "ScrollRect", "content": "#levelContent", "vertical": True,
                                  "horizontal": False},
                                 {"type": "VirtualList", "spacing": 12, "paddingStart": 6},
                                 {"type": "LevelScrollerController", "scroller": "#levelScroller",
                                  "cellTemplate": "#levelPage"}],
                                 [with_id(node("Content", [{"type": "RectTransform"}]), "levelContent"),
                                  level_page()]), "levelScroller"),
                         ])])
write(FOLDER + "ChooseLevelForm.prefab.json", hit_targets(choose_level))

# --- the number pad ----------------------------------------------------------------------------

digits = []
for k in range(10):
    # 1 2 3 / 4 5 6 / 7 8 9 / 0 in the middle of the last row
    col, row = (k % 3, k // 3) if k < 9 else (1, 3)
    digits.append(button("Digit%d" % k, (-150 + 150 * col, 120 - 130 * row), (130, 112), BLUE,
                         ["PlayVibration"], "", font=54))
pad = form_root("EditorChooseLevelForm", {"showText": "#showText", "numberGroup": "#numberGroup"},
                [panel((560, 900), "EditorLevel.Title", [
                    node("Display", [rect((0, 280), (460, 100))], [
                        rounded("Box", (460, 100), (1, 1, 1, 1), 24),
                        label("Typed", "", 40, BROWN, False, box=(440, 100), ident="showText"),
                    ]),
                    with_id(node("NumberGroup", [rect((0, 0), (460, 520))], digits), "numberGroup"),
                    button("ClearButton", (-150, -270), (130, 112), RED, ["OnClearButtonClick"],
                           "EditorLevel.Clear", font=32),
                    button("EnterButton", (150, -270), (130, 112), GREEN, ["OnEnterButtonClick"],
                           "EditorLevel.Enter", font=32),
                ])])
write(FOLDER + "EditorChooseLevelForm.prefab.json", hit_targets(pad))

# --- the debug form ----------------------------------------------------------------------------

rows = [
    [("LogButton", ["OnLogButtonClick"], "Debug.Log", BLUE),
     ("FreeAdsButton", ["OnFreeRewardAdsButtonClick"], "Debug.FreeAds", GREEN)],
    [("MediationButton", ["OnMediationDebuggerButtonClick"], "Debug.Mediation", PURPLE),
     ("LevelListButton", ["OnLevelListButtonClick"], "Debug.LevelList", ORANGE)],
    [("LevelDownButton", ["OnChangeLevel(-1)"], "Debug.LevelDown", BLUE),
     ("LevelUpButton", ["OnChangeLevel(1)"], "Debug.LevelUp", BLUE)],
    [("CoinThousandButton", ["OnChangeCoin(1000)"], "Debug.Coin1K", GREEN),
     ("CoinMillionButton", ["OnChangeCoin(1000000)"], "Debug.Coin1M", GREEN)],
    [("CoinBillionButton", ["OnChangeCoin(1000000000)"], "Debug.Coin1B", GREEN),
     ("CoinTakeButton", ["OnChangeCoin(-1000000)"], "Debug.CoinMinus1M", RED)],
    [("ChooseLevelButton", ["OnChooseLevelButtonClick"], "Debug.NumberPad", ORANGE), None],
]
buttons = []
for r, pair in enumerate(rows):
    for c, entry in enumerate(pair):
        if entry is None:
            continue
        name, handlers, key, color = entry
        buttons.append(button(name, (-140 + 280 * c, 250 - 120 * r), (260, 100), color, handlers, key,
                              font=30))
mediation = with_id(node("MediationPanel", [rect((0, -40), (600, 520))], [
    rounded("Shade", (600, 520), SLATE, 30),
    label("Heading", "Debug.MediationTitle", 32, GOLD, False, pos=(0, 220), box=(560, 50)),
    label("Lines", "", 24, (0.9, 0.95, 1, 1), False, pos=(0, 10), box=(560, 340), ident="mediationText",
          alignment="UpperLeft"),
    button("CloseMediation", (0, -205), (240, 80), RED, ["OnCloseMediationDebuggerClick"],
           "Debug.CloseMediation", font=30),
]), "mediationPanel")
mediation["active"] = False
debug = form_root("DebugForm",
                  {"stateText": "#stateText", "mediationPanel": "#mediationPanel",
                   "mediationText": "#mediationText"},
                  [panel((620, 1000), "Debug.Title", [
                      label("State", "", 30, BROWN, False, pos=(0, 350), box=(580, 60), ident="stateText"),
                  ] + buttons + [mediation])])
write(FOLDER + "DebugForm.prefab.json", hit_targets(debug))
