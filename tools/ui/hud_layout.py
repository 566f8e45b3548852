"""Writes the main HUD's layout and the breathing of its next-role button:
python3 tools/ui/hud_layout.py (from the repository root).

The HUD is laid out for the 720 x 1280 portrait design and anchored by region (the kcal bar to
the top centre, coins to the top left, the buffs to the left edge, the shop column to the right
edge, the food row to the bottom), so a wider or taller window spreads the regions apart rather
than stretching them. It uses the pop-ups' look: cream panels with an orange rim, flat rounded
buttons (no rim: every shape is drawn each frame, so the HUD keeps to few of them), white labels
with a brown outline, and large outlined figures for every number.

Every object id, form field, button handler and component the HUD's logic reads is kept as
the form expects it; the buff buttons keep their offer look as child 1 and their running look
(whose first label shows the seconds) as child 2.
"""
import os

from layout import image, node, rect, rounded, write

FORM = "assets/GameMain/Resources_Release/UI/UIForms/GameMainForm.prefab.json"
ANIMATIONS = "assets/GameMain/Animations/Hud/"

W, H = 720, 1280

CREAM = (1.0, 0.96, 0.88, 1)
RIM = (0.98, 0.62, 0.22, 1)
ORANGE = (1.0, 0.55, 0.2, 1)
BROWN = (0.25, 0.12, 0.05, 1)
INK = (0.3, 0.18, 0.1, 1)
GREEN = (0.31, 0.74, 0.34, 1)
BLUE = (0.24, 0.52, 0.96, 1)
PINK = (0.96, 0.42, 0.64, 1)
PURPLE = (0.58, 0.36, 0.85, 1)
RED = (0.9, 0.33, 0.3, 1)
GOLD = (1.0, 0.8, 0.15, 1)
COIN_RIM = (0.85, 0.55, 0.05, 1)
COIN_FACE = (1.0, 0.84, 0.22, 1)
GREY = (0.6, 0.58, 0.56, 1)
WHITE = (1, 1, 1, 1)
CLEAR = (0, 0, 0, 0)

TOP = (0.5, 1)
TOP_LEFT = (0, 1)
TOP_RIGHT = (1, 1)
LEFT = (0, 0.5)
RIGHT = (1, 0.5)
MIDDLE = (0.5, 0.5)
BOTTOM = (0.5, 0)


def darker(color, k=0.62):
    return (color[0] * k, color[1] * k, color[2] * k, color[3])


def at(anchor, centre, size):
    """The rectangle whose centre is `centre` (design pixels from the top left) on `anchor`."""
    x, y_top = centre
    return rect((x - anchor[0] * W, (H - y_top) - anchor[1] * H), size, anchor)


def local(pos, size, anchor=(0.5, 0.5), pivot=None):
    r = rect(pos, size, anchor)
    if pivot is not None:
        r["pivot"] = list(pivot)
    return r


def fill_parent(inset=0):
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "anchoredPosition": [0, 0], "sizeDelta": [-2 * inset, -2 * inset]}


def obj(name, components, children=None, id=None, active=True):
    out = node(name, components, children)
    if id is not None:
        out["id"] = id
    if not active:
        out["active"] = False
    return out


def disc(name, size, color, pos=(0, 0), id=None, children=None, **extra):
    return obj(name, [local(pos, (size, size)),
                      image(color, atlas="PopUpShapes", sprite="disc", **extra)], children, id=id)


def framed(name, size, face, rim, radius, border=4, pos=(0, 0)):
    """A rounded face inside a rounded rim `border` wide."""
    w, h = size
    return obj(name, [local(pos, size)], [
        rounded("Rim", (w, h), rim, radius),
        rounded("Face", (w - 2 * border, h - 2 * border), face, max(radius - border, 1)),
    ])


def label(name, key, size, color=WHITE, box=None, outline=True, width=3, id=None,
          align=None, wrap=None, spacing=None, ellipsis=None, shadow=False):
    t = {"type": "Text", "text": key, "fontSize": size, "color": list(color),
         "raycastTarget": False}
    if outline:
        t.update({"outline": True, "outlineColor": list(BROWN), "outlineWidth": width})
    if shadow:
        t.update({"shadow": True, "shadowColor": [0.25, 0.12, 0.05, 0.55],
                  "shadowOffset": [0, -3]})
    if align is not None:
        t["alignment"] = align
    if wrap is not None:
        t["wrap"] = wrap
    if spacing is not None:
        t["lineSpacing"] = spacing
    if ellipsis is not None:
        t["ellipsis"] = ellipsis
    return obj(name, [box or fill_parent(), t], id=id)


def figure(name, size, color=WHITE, box=None, id=None, align=None):
    """A number in the HUD's display style: large, a heavy outline and a drop shadow."""
    return label(name, "", size, color, box, width=4, id=id, align=align, wrap=False,
                 shadow=True)


def hit_area(extra=None):
    """The invisible image that takes a button's taps (its shapes take none)."""
    return {"type": "Image", "color": list(CLEAR), **(extra or {})}


def button(handler):
    return [{"type": "Button", "onClick": [handler, "PlayVibration"], "transition": "None"},
            {"type": "CommonButton"}]


def pill(name, size, color, key, font, text_color=WHITE, outline=True, pos=(0, 0),
         handler=None, id=None, active=True):
    components = [local(pos, size)]
    if handler is not None:
        components += [hit_area()] + button(handler)
    return obj(name, components, [
        rounded("Shape", size, color, size[1] / 2),
        label("Label", key, font, text_color, outline=outline),
    ], id=id, active=active)


def sparks(name, colors, seed, count=6, speed=(80, 160), life=(2.0, 2.0), size=(18, 26)):
    return [obj(f"{name}{i}", [local((0, 0), (10, 10)), {
        "type": "ParticleSystem", "looping": False, "duration": 1.0, "lifetime": list(life),
        "speed": list(speed), "size": list(size), "maxParticles": count + 2, "rate": 0,
        "bursts": [{"time": 0, "count": count}], "startColor": list(c), "seed": seed + i}])
        for i, c in enumerate(colors)]


# --- Height markers and the name: they follow the hero, so they draw first, under the rest. ---
# The rule spans the open middle between the button columns; the name stands above the hero's
# top point, the current height's tag below the rule's left end and the record's below its right
# end, so the three never cover each other however close the two heights come.
RULE = 360


def marker(name, id, text_id, color, side):
    tag_x = side * (RULE / 2 - 50)
    return obj(name, [at(MIDDLE, (360, 640), (RULE, 6))], [
        obj("Rule", [fill_parent(), image(darker(color, 0.9))]),
        disc("EndL", 14, color, pos=(-RULE / 2, 0)),
        disc("EndR", 14, color, pos=(RULE / 2, 0)),
        # No plate behind the figure: the current height's label is blanked when it equals the
        # record's, and then nothing of it may show.
        label("Tag", "", 24, color, box=local((tag_x, -24), (110, 34)), width=3, id=text_id,
              wrap=False, shadow=True),
    ], id=id)


line2 = marker("Line2", "line2Trans", "line2Text", GOLD, 1)
line1 = marker("Line1", "line1Trans", "line1Text", WHITE, -1)
name = obj("Name", [at(MIDDLE, (360, 560), (200, 48))], [
    label("Text", "", 32, WHITE, box=local((0, 38), (200, 48)), id="nameText", wrap=False,
          ellipsis=True, shadow=True),
], id="nameTrans")

# --- The kcal bar (top centre): the icon the tips fly to, the stock against the capacity. ---
BAR_CENTRE = (300, 82)
kcal_bar = obj("KcalBar", [at(TOP, BAR_CENTRE, (560, 104))], [
    obj("Glow", [local((45, 0), (10, 10))],
        sparks("Sparks", [GOLD, ORANGE, WHITE], 21, count=10, speed=(160, 320),
               life=(0.7, 0.9), size=(14, 24)), id="kcalMaxUpgradeEffect", active=False),
    framed("Panel", (560, 104), CREAM, RIM, 36, border=5),
    obj("Track", [local((45, 0), (436, 58))], [
        rounded("Trough", (436, 58), BROWN, 18),
        obj("Inner", [fill_parent(6), image((0.47, 0.3, 0.18, 1))], [
            obj("Slider", [fill_parent(), image(ORANGE, imageType="Filled",
                                                fillMethod="Horizontal", fillOrigin=0,
                                                fillAmount=0)], id="kcalSliderImg"),
            obj("Shine", [local((0, 10), (424, 10), anchor=(0.5, 0.5)),
                          image((1, 1, 1, 0.18))]),
            figure("KcalText", 40, box=local((-20, 0), (330, 46)), id="kcalText"),
            label("Unit", "Hud.Kcal", 20, (1, 0.93, 0.75, 1), box=local((168, -1), (80, 46)),
                  width=2, align="MiddleRight", wrap=False),
        ]),
    ]),
    obj("Full", [local((205, -56), (124, 42))], [
        rounded("Shape", (124, 42), RED, 21),
        label("Label", "Hud.Full", 24, width=3, wrap=False),
    ], id="kcalMaxMark", active=False),
    disc("KcalIcon", 108, BROWN, pos=(-236, 0), id="kcalFlyEndPos", children=[
        obj("Face", [fill_parent(6), image(ORANGE, atlas="PopUpShapes", sprite="disc")], [
            obj("Shine", [local((-14, 18), (40, 22)),
                          image((1, 1, 1, 0.3), atlas="PopUpShapes", sprite="disc")]),
            label("K", "Hud.IconKcal", 50, width=4),
        ]),
    ]),
])

# --- Coins (top left, under the bar). ---
coins = obj("Coins", [at(TOP_LEFT, (160, 190), (264, 74))], [
    framed("Panel", (264, 74), CREAM, RIM, 37, border=4),
    disc("CoinIcon", 80, COIN_RIM, pos=(-96, 0), id="moneyEndPos", children=[
        obj("Face", [fill_parent(7), image(COIN_FACE, atlas="PopUpShapes", sprite="disc")], [
            label("C", "Hud.IconCoin", 40, INK, outline=False),
        ]),
    ]),
    figure("MoneyText", 40, box=local((36, 0), (180, 60)), id="moneyText"),
])

# --- Settings (top right). ---
settings = obj("SettingButton", [at(TOP_RIGHT, (652, 82), (100, 100)), hit_area()] +
               button("OnSettingButtonClick"), [
    rounded("Shape", (100, 100), BLUE, 30),
    label("Label", "Hud.Settings", 26, width=3, wrap=False),
])


# --- The three ad buffs (left edge): child 1 the offer, child 2 the running countdown. ---
def buff(name, id, handler, caption, color, y):
    return obj(name, [at(LEFT, (100, y), (152, 152)), hit_area()] + button(handler), [
        obj("Offer", [fill_parent()], [
            rounded("Shape", (152, 152), color, 34),
            label("Caption", caption, 28, box=local((0, 16), (136, 84)), width=3, spacing=0.9),
            pill("AdTag", (78, 36), GOLD, "Hud.Ad", 22, INK, outline=False, pos=(0, -48)),
        ]),
        obj("Running", [fill_parent()], [
            rounded("Shape", (152, 152), darker(color), 34),
            figure("Seconds", 64, box=local((0, -16), (140, 80))),
            label("Caption", caption, 20, box=local((0, 46), (136, 40)), width=2, wrap=False),
        ], active=False),
    ], id=id)


buffs = [
    buff("BuffAutoClick", "buffAutoClickTrans", "OnBuffAutoClickButtonClick", "Hud.AutoClick",
         BLUE, 420),
    buff("BuffBothHand", "buffBothHandTrans", "OnBuffBothHandButtonClick", "Hud.BothHand", PINK,
         590),
    buff("BuffDoubleKcal", "buffDoubleKcalTrans", "OnBuffDoubleKcalButtonClick",
         "Hud.DoubleKcal", PURPLE, 760),
]


# --- The shop column (right edge). ---
def shop_button(name, handler, caption, color, y, children=(), id=None):
    return obj(name, [at(RIGHT, (624, y), (150, 118)), hit_area()] + button(handler), [
        rounded("Shape", (150, 118), color, 30),
        label("Caption", caption, 26, box=local((0, 0), (138, 100)), width=3),
    ] + list(children), id=id)


upgrade = shop_button("UpgradeButton", "OnUpgradeButtonClick", "Hud.Upgrade", GREEN, 390, [
    obj("UpgradeTip", [local((62, 46), (52, 52))], [
        disc("Shape", 52, BROWN),
        disc("Face", 44, RED),
        figure("Count", 30),
    ], id="upgradeTip", active=False),
])
bag = shop_button("BagButton", "OnBagButtonClick", "Hud.Skins", BLUE, 525)
battle = shop_button("BattleButton", "OnBattleButtonClick", "Hud.Battle", RED, 660, id="pkTrans")

unlock_role = obj("UnlockRole", [
    at(RIGHT, (624, 810), (150, 150)), hit_area(),
    *button("OnUnlockRoleButtonClick"),
    {"type": "Animator", "controller": "Animations/Hud/UnlockRole.controller.json"},
    {"type": "ClipCollection", "clipGroup": [{"state": "Idle", "fade": 0.2},
                                             {"state": "Breath", "fade": 0.2}]},
    {"type": "BreathAnimator"},
], [
    framed("Shape", (150, 150), CREAM, RIM, 34, border=5),
    obj("Icon", [local((0, 28), (76, 76)),
                 image(GREY, atlas="PopUpShapes", sprite="disc")], id="unlockRoleImg"),
    disc("Head", 26, (1, 1, 1, 0.9), pos=(0, 40)),
    obj("Body", [local((0, 14), (40, 20)),
                 image((1, 1, 1, 0.9), atlas="PopUpShapes", sprite="disc")]),
    label("Caption", "Hud.NewRole", 22, INK, box=local((0, -42), (142, 60)), outline=False,
          spacing=0.9, id="unlockRoleText"),
], id="unlockRoleTrans")

# --- The multiplier sale (top of the shop column, clear of the kcal tips' path from the hero to
# the bar): a ring that runs down round the multiplier. ---
multi_sell = obj("MultiSell", [at(RIGHT, (624, 236), (140, 140)), hit_area()] +
                 button("OnSellMultiButtonClick"), [
    disc("RingBack", 140, BROWN),
    obj("Ring", [fill_parent(5), image(GOLD, atlas="PopUpShapes", sprite="disc",
                                       imageType="Filled", fillMethod="Radial360", fillOrigin=2,
                                       fillAmount=1)], id="multiSellImg"),
    disc("Face", 106, GREEN, children=[
        label("Caption", "Hud.Sell", 22, box=local((0, 26), (100, 30)), width=3, wrap=False),
        figure("Value", 48, COIN_FACE, box=local((0, -12), (100, 56)), id="multiSellText"),
    ]),
], id="multiSellTrans", active=False)


# --- The food row (bottom): the food being eaten, the next one to buy, and the sale. ---
def food_tile(name, id, show_mul, extra_components, children):
    return obj(name, [at(BOTTOM, (110 if id == "currentFood" else 340, 970), (180, 220)),
                      image(CLEAR, raycastTarget=True),
                      {"type": "FoodButton", "icon": f"#{id}_icon", "nameText": f"#{id}_name",
                       "isShowMulKcal": show_mul}] + extra_components, [
        framed("Shape", (180, 220), CREAM, RIM, 30, border=5),
        obj("Icon", [local((0, 22), (108, 108)),
                     image(WHITE, atlas="PopUpShapes", sprite="disc")], [
            obj("Shine", [local((-22, 26), (40, 24)),
                          image((1, 1, 1, 0.45), atlas="PopUpShapes", sprite="disc")]),
        ], id=f"{id}_icon"),
        label("Caption", "", 24, INK, box=local((0, -70), (168, 64)), outline=False,
              spacing=0.95, id=f"{id}_name"),
    ] + children, id=id)


current_food = food_tile("CurrentFood", "currentFood", True, [], [
    obj("BiteFill", [local((0, -124), (164, 18))], [
        rounded("Trough", (164, 18), BROWN, 9),
        obj("Fill", [fill_parent(4), image(COIN_FACE, imageType="Filled",
                                           fillMethod="Horizontal", fillAmount=0)],
            id="foodFillAmount"),
    ]),
])

arrow = obj("Arrow", [at(BOTTOM, (225, 970), (46, 46))], [
    disc("Shape", 46, BROWN),
    disc("Face", 38, ORANGE),
    label("Label", "Hud.IconNext", 30, width=2, box=local((2, 1), (46, 46))),
], id="foodIcon3")

next_food = food_tile("NextFood", "nextFood", False, button("OnUnlockNextFoodWithMoneyButtonClick"), [
    # The price button under the tile; its face is the image whose colour tells whether the
    # coins suffice.
    obj("BuyNext", [local((0, -152), (180, 58))], [
        rounded("Rim", (180, 58), BROWN, 16),
        obj("Face", [fill_parent(5), image(GREEN)], id="bugBgImg", children=[
            disc("Coin", 34, COIN_RIM, pos=(-58, 0), children=[
                obj("Face", [fill_parent(4), image(COIN_FACE, atlas="PopUpShapes",
                                                   sprite="disc")]),
            ]),
            figure("Price", 30, box=local((16, 0), (120, 48)), id="nextFoodMoneyText"),
        ]),
    ]),
    # The other way to the next food is an ad: the tag says so, as the buff offers' tags do (a
    # "FREE" over a price read as a contradiction).
    pill("AdUnlock", (88, 44), GOLD, "Hud.Ad", 24, INK, outline=False, pos=(48, 100),
         handler="OnUnlockNextFoodWithAdsButtonClick"),
])

sell = obj("SellButton", [at(BOTTOM, (575, 970), (250, 150)), hit_area()] +
           button("OnSellButtonClick"), [
    rounded("Shape", (250, 150), GREEN, 38),
    label("Label", "Hud.Sell", 60, width=5, wrap=False, shadow=True),
], id="moneyStartPos")

# --- The pause corner (top left, under the coins) and its panel: restart, skip and the menu. ---
pause_button = obj("PauseButton", [at(TOP_LEFT, (72, 282), (88, 88)), hit_area()] +
                   button("OnPauseButtonClick"), [
    rounded("Shape", (88, 88), ORANGE, 26),
    label("Label", "Hud.Pause", 36, width=3, wrap=False),
])


def panel_button(name, handler, key, color, y, children=()):
    return obj(name, [local((0, y), (440, 104)), hit_area(),
                      {"type": "Button", "onClick": [handler, "PlayVibration"],
                       "transition": "None"}, {"type": "CommonButton"}], [
        rounded("Shape", (440, 104), color, 36),
        label("Label", key, 42, width=3, wrap=False),
    ] + list(children))


pause_panel = obj("PausePanel", [fill_parent()], [
    obj("Dim", [fill_parent(), image((0, 0, 0, 0.62), raycastTarget=True)]),
    obj("Panel", [at(MIDDLE, (360, 640), (560, 700))], [
        framed("Frame", (560, 700), CREAM, RIM, 52, border=8),
        obj("TitleBand", [local((0, 268), (480, 96))], [
            rounded("Shape", (480, 96), ORANGE, 36),
            label("Title", "Hud.Paused", 50, wrap=False)]),
        panel_button("ResumeButton", "OnResumeButtonClick", "Hud.Resume", GREEN, 120),
        panel_button("RestartButton", "OnRestartButtonClick", "Hud.Restart", BLUE, -5),
        panel_button("SkipButton", "OnSkipButtonClick", "Hud.Skip", PURPLE, -130, [
            pill("AdTag", (78, 36), GOLD, "Hud.Ad", 22, INK, outline=False, pos=(170, 0))]),
        panel_button("QuitButton", "OnQuitButtonClick", "Hud.Quit", GREY, -255),
    ]),
], id="pausePanel", active=False)

effects = [
    obj("UnlockEffect1", [at(MIDDLE, (360, 640), (10, 10))], id="unlockEffect1", active=False),
    obj("UnlockEffect2", [at(BOTTOM, (340, 860), (10, 10))],
        sparks("Sparks", [COIN_FACE, ORANGE, PINK], 11), id="unlockEffect2", active=False),
]

fields = {name: "#" + name for name in [
    "kcalText", "kcalSliderImg", "kcalMaxMark", "kcalMaxUpgradeEffect", "moneyText",
    "currentFood", "nextFood", "nextFoodMoneyText", "foodIcon3", "foodFillAmount",
    "moneyStartPos", "moneyEndPos", "upgradeTip", "buffAutoClickTrans", "buffBothHandTrans",
    "buffDoubleKcalTrans", "pkTrans", "kcalFlyEndPos", "nameTrans", "nameText", "line1Trans",
    "line1Text", "line2Trans", "line2Text", "bugBgImg"]}
fields.update({"bugBgColor0": list(GREEN), "bugBgColor1": list(GREY)})
fields.update({name: "#" + name for name in [
    "multiSellTrans", "multiSellImg", "multiSellText", "unlockRoleTrans", "unlockRoleImg",
    "unlockRoleText"]})
fields["breathAnimator"] = "#unlockRoleTrans"
fields.update({"unlockEffect1": "#unlockEffect1", "unlockEffect2": "#unlockEffect2"})
fields["pausePanel"] = "#pausePanel"

tree = obj("GameMainForm",
           [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 0},
            {"type": "CanvasGroup"}, {"type": "GameMainForm", **fields}],
           [line2, line1, name, kcal_bar, coins, settings, *buffs, upgrade, bag, battle,
            unlock_role, multi_sell, current_food, arrow, next_food, sell, *effects, pause_button,
            pause_panel])

write(FORM, tree)


# --- The next-role button's two clips: standing still, and breathing while the role waits. ---
def clip(length, keys):
    return {"length": length, "loop": True,
            "tracks": [{"path": "", "scale": [{"time": t, "value": [s, s, 1]} for t, s in keys]}]}


os.makedirs(ANIMATIONS, exist_ok=True)
write(ANIMATIONS + "UnlockRole.controller.json", {
    "layers": [{"name": "Button"}],
    "states": [{"name": "Idle", "clip": "Animations/Hud/UnlockRoleIdle.anim.json", "loop": True},
               {"name": "Breath", "clip": "Animations/Hud/UnlockRoleBreath.anim.json",
                "loop": True}],
})
write(ANIMATIONS + "UnlockRoleIdle.anim.json", clip(1.0, [(0, 1.0), (1.0, 1.0)]))
write(ANIMATIONS + "UnlockRoleBreath.anim.json",
      clip(1.2, [(0, 1.0), (0.3, 1.06), (0.6, 1.1), (0.9, 1.06), (1.2, 1.0)]))
