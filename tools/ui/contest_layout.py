"""Writes the layouts of the eating contest and its results:
python3 tools/ui/contest_layout.py (from the repository root).

- PlayerMatchingForm: the player's card slides in from the left and the rival's from the
  right over a stage where both bodies stand (a camera of the 3D-in-UI layer draws into the
  stage's raw image); the VS badge and its glow fade in last; FIGHT and BACK below.
- PlayerKillingForm: drawn over the eating scene and taking no taps (every tap goes to the
  player's eater): both kcal totals at the top with the seconds between them, the big final
  count in the middle, the player's food tile and bite gauge at the bottom.
- CountdownForm: one big number on a disc.
- GameSuccessForm and GameFailedForm: the pop-ups' panel with the amount won, the doubled
  offer for an ad, and the claim (success) or no-thanks (failure) button.

They use the pop-ups' look: a dimmed screen, a cream panel with an orange rim and title band,
flat rounded buttons and white labels with a brown outline.
"""
from layout import image, node, rect, rounded, stretch, write

FORMS = "assets/GameMain/Resources_Release/UI/UIForms/"

CREAM = (1.0, 0.96, 0.88, 1)
RIM = (0.98, 0.62, 0.22, 1)
ORANGE = (1.0, 0.55, 0.2, 1)
BROWN = (0.25, 0.12, 0.05, 1)
INK = (0.3, 0.18, 0.1, 1)
GREEN = (0.31, 0.74, 0.34, 1)
BLUE = (0.24, 0.52, 0.96, 1)
RED = (0.9, 0.33, 0.3, 1)
GOLD = (1.0, 0.8, 0.15, 1)
GREY = (0.6, 0.58, 0.56, 1)
WHITE = (1, 1, 1, 1)
CLEAR = (0, 0, 0, 0)
DIM = (0, 0, 0, 0.62)


def obj(name, components, children=None, id=None, active=True, position=None, rotation=None):
    out = node(name, components, children)
    if id is not None:
        out["id"] = id
    if not active:
        out["active"] = False
    if position is not None:
        out["position"] = list(position)
    if rotation is not None:
        out["rotation"] = list(rotation)
    return out


def label(name, key, size, color=WHITE, box=None, outline=True, width=3, id=None, align=None,
          wrap=None, shadow=False):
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
    return obj(name, [box or stretch(), t], id=id)


def disc(name, size, color, pos=(0, 0), id=None, children=None):
    return obj(name, [rect(pos, (size, size)),
                      image(color, atlas="PopUpShapes", sprite="disc")], children, id=id)


def framed(name, size, face, rim, radius, border=8, pos=(0, 0), id=None, children=None):
    w, h = size
    return obj(name, [rect(pos, size)], [
        rounded("Edge", (w, h), rim, radius),
        rounded("Body", (w - 2 * border, h - 2 * border), face, radius - border),
    ] + (children or []), id=id)


def button(name, pos, size, color, handler, key, font=44, children=None):
    return obj(name, [rect(pos, size), image(CLEAR, raycastTarget=True),
                      {"type": "Button", "onClick": [handler, "PlayVibration"],
                       "transition": "None"}, {"type": "CommonButton"}],
               [rounded("Shape", size, color, min(size[1] / 2, 36)),
                label("Label", key, font, wrap=False)] + (children or []))


def ad_badge(pos):
    return obj("Badge", [rect(pos, (84, 56)), image(GOLD, raycastTarget=False)], [
        label("Tag", "Ad.Card.Title", 32, INK, outline=False, wrap=False)])


def form(name, logic, children, dim=True):
    root = [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 0},
            {"type": "CanvasGroup"}, logic]
    kids = ([obj("Dim", [stretch(), image(DIM, raycastTarget=True)])] if dim else []) + children
    return obj(name, root, kids)


def title_band(key, y, width=560):
    return obj("TitleBand", [rect((0, y), (width, 100))], [
        rounded("Shape", (width, 100), ORANGE, 36),
        label("Title", key, 52, wrap=False)])


# --- The matching screen. ---
def side_card(name, id, key, img_id, kcal_id, second_id, color, x):
    return obj(name, [rect((x, -150), (300, 300))], [
        framed("Frame", (300, 300), CREAM, color, 40, border=8),
        obj("Tag", [rect((0, 120), (200, 56))], [
            rounded("Shape", (200, 56), color, 28),
            label("Label", key, 34, wrap=False)]),
        obj("FoodBack", [rect((0, 20), (130, 130)),
                         image((1, 1, 1, 1), atlas="PopUpShapes", sprite="disc")]),
        obj("FoodImg", [rect((0, 20), (108, 108)), image(WHITE)], id=img_id),
        obj("Kcal", [rect((0, -72), (260, 50))], [
            label("Value", "", 40, box=rect((-40, 0), (170, 50)), id=kcal_id, wrap=False,
                  align="MiddleRight", shadow=True),
            label("Unit", "Hud.Kcal", 26, INK, box=rect((98, -2), (90, 50)), outline=False,
                  align="MiddleLeft", wrap=False)]),
        obj("Second", [rect((0, -118), (220, 44))], [
            rounded("Shape", (220, 44), color, 22),
            label("Value", "", 30, id=second_id, wrap=False)]),
    ], id=id)


def matching():
    stage = obj("Stage", [rect((0, 170), (600, 400))], [
        rounded("Back", (600, 400), (0.55, 0.78, 0.98, 1), 40),
        obj("Floor", [rect((0, -150), (600, 100)), image((0.48, 0.72, 0.36, 1))]),
        # A size of its own: the render texture is made before the first layout.
        obj("View", [rect((0, 0), (600, 400)), {"type": "RawImage", "color": [1, 1, 1, 1],
                                  "raycastTarget": False},
                     {"type": "SetRawImageTexture", "cam": "#previewCam"}]),
    ])
    # The bodies stand in their own corner of the world, far behind the eating scene's camera;
    # the stage's camera looks back at them. It looks along -Z, so world +X is on its left:
    # the player stands at +X to appear on the player's (left) card's side.
    world = [
        obj("PreviewCamera", [{"type": "Camera", "fov": 30, "near": 0.3, "far": 40,
                               "depth": -5, "cullingMask": ["UI3D"], "clear": "SolidColor",
                               "background": [0, 0, 0, 0]}],
            id="previewCam", position=(0, 0.05, 206.2), rotation=(0, 180, 0)),
        obj("HeroPos1", [], id="heroPos1", position=(1.05, 0, 0)),
        obj("HeroPos2", [], id="heroPos2", position=(-1.05, 0, 0)),
    ]
    for w in world:
        w.pop("layer", None)
    panel = obj("Panel", [rect((0, 10), (660, 1000))], [
        framed("Frame", (660, 1000), CREAM, RIM, 52, border=8),
        title_band("Contest.Match.Title", 440),
        stage,
        side_card("Side1", "side1", "Contest.You", "foodImg1", "kcalText1", "secondText1", BLUE,
                  -160),
        side_card("Side2", "side2", "Contest.Rival", "foodImg2", "kcalText2", "secondText2", RED,
                  160),
        obj("Glow", [rect((0, -140), (170, 170)),
                     image((1.0, 0.85, 0.3, 0.75), atlas="PopUpShapes", sprite="disc")],
            id="vsGlow"),
        disc("Vs", 120, RED, pos=(0, -140), id="vsBadge", children=[
            label("Label", "Contest.Vs", 56, width=4, wrap=False)]),
        button("FightButton", (0, -350), (420, 120), GREEN, "OnFightButtonClick",
               "Contest.Fight", font=56),
        button("BackButton", (0, -450), (260, 72), GREY, "OnBackButtonClick", "Contest.Back",
               font=36),
    ])
    logic = {"type": "PlayerMatchingForm", "foodImg1": "#foodImg1", "foodImg2": "#foodImg2",
             "kcalText1": "#kcalText1", "kcalText2": "#kcalText2",
             "secondText1": "#secondText1", "secondText2": "#secondText2",
             "heroPos1": "#heroPos1", "heroPos2": "#heroPos2",
             "transGroup": ["#side1", "#side2", "#vsBadge", "#vsGlow"]}
    return form("PlayerMatchingForm", logic, [panel] + world)


# --- The contest. ---
def total(name, key, id, color, x):
    return obj(name, [rect((x, 0), (250, 130))], [
        framed("Frame", (250, 130), CREAM, color, 30, border=6),
        obj("Tag", [rect((0, 44), (150, 40))], [
            rounded("Shape", (150, 40), color, 20),
            label("Label", key, 26, wrap=False)]),
        label("Value", "", 52, box=rect((0, -14), (236, 70)), id=id, wrap=False, shadow=True),
    ])


def killing():
    top = obj("Top", [{"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
                       "anchoredPosition": [0, -110], "sizeDelta": [700, 130]}], [
        # The player's eater stands at -X, which the eating camera shows on the right.
        total("Rival", "Contest.Rival", "kcal2Text", RED, -225),
        total("You", "Contest.You", "kcal1Text", BLUE, 225),
        disc("Clock", 136, BROWN, children=[
            disc("Face", 122, GOLD, children=[
                label("Seconds", "", 64, id="secondText", wrap=False, width=4)])]),
    ])
    count = obj("Count", [rect((0, 120), (400, 300))], [
        label("Big", "", 240, GOLD, id="secondText2", wrap=False, width=8, shadow=True)])
    bottom = obj("Bottom", [{"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
                             "anchoredPosition": [0, 270], "sizeDelta": [600, 260]}], [
        obj("Food", [rect((-150, 0), (180, 220)),
                     {"type": "FoodButton", "icon": "#pkFoodIcon", "nameText": "#pkFoodName",
                      "isShowMulKcal": False}], [
            framed("Shape", (180, 220), CREAM, RIM, 30, border=5),
            obj("Icon", [rect((0, 22), (108, 108)), image(WHITE)], id="pkFoodIcon"),
            label("Caption", "", 24, INK, box=rect((0, -70), (168, 64)), outline=False,
                  id="pkFoodName"),
        ], id="pkFood"),
        obj("Gauge", [rect((110, 40), (300, 40))], [
            rounded("Trough", (300, 40), BROWN, 20),
            obj("Fill", [rect((0, 0), (288, 28)),
                         image(GOLD, imageType="Filled", fillMethod="Horizontal", fillOrigin=0,
                               fillAmount=0)], id="foodPercent")]),
        label("Hint", "Contest.TapHint", 40, box=rect((110, -40), (320, 70)), wrap=False,
              shadow=True),
    ])
    logic = {"type": "PlayerKillingForm", "kcal1Text": "#kcal1Text", "kcal2Text": "#kcal2Text",
             "secondText": "#secondText", "secondText2": "#secondText2", "food": "#pkFood",
             "foodPercent": "#foodPercent"}
    return form("PlayerKillingForm", logic, [top, count, bottom], dim=False)


def countdown():
    logic = {"type": "CountdownForm", "countdownText": "#countdownText"}
    return form("CountdownForm", logic, [
        disc("Disc", 260, BROWN, children=[
            disc("Face", 236, ORANGE, children=[
                label("Value", "", 140, id="countdownText", wrap=False, width=6)])])], dim=False)


# --- The results. ---
def sparks(colors, seed):
    return [obj(f"Sparks{i}", [rect((0, 0), (10, 10)), {
        "type": "ParticleSystem", "looping": False, "duration": 1.2, "lifetime": [1.2, 1.8],
        "speed": [180, 420], "size": [18, 30], "maxParticles": 30, "rate": 0,
        "bursts": [{"time": 0, "count": 24}], "startColor": list(c), "seed": seed + i}])
        for i, c in enumerate(colors)]


def result(name, logic, title, body, color, buttons, effect=None):
    amount = obj("Amount", [rect((0, 90), (520, 170))], [
        rounded("Back", (520, 170), (1.0, 0.9, 0.72, 1), 40),
        disc("KcalIcon", 120, BROWN, pos=(-180, 0), id="baseKcalPos", children=[
            disc("Face", 108, ORANGE, children=[label("K", "Hud.IconKcal", 56, width=4)])]),
        label("Value", "", 84, box=rect((40, 8), (300, 110)), id="baseKcalText", wrap=False,
              width=5, shadow=True),
        label("Unit", "Hud.Kcal", 30, INK, box=rect((40, -56), (300, 40)), outline=False,
              wrap=False),
    ])
    children = [framed("Frame", (620, 760), CREAM, color, 52, border=8),
                title_band(title, 330),
                label("Body", body, 34, INK, box=rect((0, 222), (540, 60)), outline=False),
                amount] + buttons
    if effect is not None:
        children.insert(0, effect)
    panel = obj("Panel", [rect((0, 20), (620, 760))], children)
    return form(name, logic, [panel])


def success():
    effect = obj("SuccessEffect", [rect((0, 250), (10, 10))],
                 sparks([GOLD, ORANGE, (0.96, 0.42, 0.64, 1), WHITE], 31), id="successEffect")
    buttons = [
        button("DoubleButton", (0, -90), (500, 130), BLUE, "OnGetMultipleKcalButtonClick",
               "Result.Double", font=48, children=[ad_badge((-192, 0))]),
        button("ClaimButton", (0, -250), (400, 104), GREEN, "OnGetBaseKcalButtonClick",
               "Result.Claim", font=44),
    ]
    logic = {"type": "GameSuccessForm", "baseKcalText": "#baseKcalText",
             "baseKcalPos": "#baseKcalPos", "successEffect": "#successEffect"}
    return result("GameSuccessForm", logic, "Result.Success.Title", "Result.Success.Body", RIM,
                  buttons, effect)


def failed():
    buttons = [
        button("DoubleButton", (0, -90), (500, 130), BLUE, "OnGetMultipleKcalButtonClick",
               "Result.Double", font=48, children=[ad_badge((-192, 0))]),
        button("BackButton", (0, -250), (400, 104), GREY, "OnBackButtonClick", "Result.Back",
               font=44),
    ]
    logic = {"type": "GameFailedForm", "baseKcalText": "#baseKcalText",
             "baseKcalPos": "#baseKcalPos"}
    return result("GameFailedForm", logic, "Result.Failed.Title", "Result.Failed.Body",
                  (0.55, 0.55, 0.62, 1), buttons)


for tree in (matching(), killing(), countdown(), success(), failed()):
    write(FORMS + tree["name"] + ".prefab.json", tree)
