"""Writes the offline kcal offer's layout: python3 tools/ui/offline_layout.py (from the
repository root). It follows the pop-ups' look: a dimmed game behind an orange-edged cream
panel with a title band, a sleeping moon, how long the player was away, the amount, the
tripled claim for an ad (with its loading overlay) and the plain claim."""
from layout import image, node, rect, rounded, stretch, text, write

ORANGE_EDGE = (0.98, 0.62, 0.22, 1)
ORANGE = (1.0, 0.55, 0.2, 1)
CREAM = (1.0, 0.96, 0.88, 1)
BROWN = (0.3, 0.18, 0.1, 1)
BLUE = (0.24, 0.52, 0.96, 1)
GREEN = (0.31, 0.74, 0.34, 1)
MOON = (0.45, 0.5, 0.86, 1)
YELLOW = (1.0, 0.8, 0.15, 1)

PANEL = "Panel"
AD = PANEL + "/ClaimAdsButton"


def claim_ads_button():
    size = (500, 130)
    return node("ClaimAdsButton",
                [rect((0, -140), size),
                 {"type": "Button", "onClick": ["OnGetMultipleKcalButtonClick", "PlayVibration"],
                  "transition": "None"},
                 {"type": "CommonButton"},
                 {"type": "AdsLoadingState", "loading": AD + "/Spinner",
                  "loadSuccess": AD + "/Ready", "mask": AD + "/Mask"}],
                [rounded("Shape", size, BLUE, 28, hit=True),
                 node("Ready", [stretch()],
                      [node("Badge", [rect((-192, 0), (84, 56)), image(YELLOW)],
                            [text("Tag", "Ad.Card.Title", 32, BROWN, outline=False)]),
                       text("Label", "Offline.Triple", 46,
                            rect_component=rect((36, 0), (370, 130)))]),
                 node("Mask", [stretch()],
                      [rounded("Shade", size, (0, 0, 0, 0.35), 28),
                       text("Wait", "PopUp.AdLoading", 34, outline=False,
                            rect_component=rect((40, 0), (380, 130)))]),
                 node("Spinner", [rect((-190, 0), (56, 56)),
                                  image((1, 1, 1, 0.9), atlas="PopUpShapes", sprite="cornerTL")])])


def claim_button():
    size = (400, 104)
    return node("ClaimButton",
                [rect((0, -280), size),
                 {"type": "Button", "onClick": ["OnGetBaseKcalButtonClick", "PlayVibration"],
                  "transition": "None"},
                 {"type": "CommonButton"}],
                [rounded("Shape", size, GREEN, 28, hit=True), text("Label", "Offline.Collect", 44)])


tree = node("OfflineKcalForm",
            [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 0},
             {"type": "CanvasGroup"},
             {"type": "OfflineKcalForm", "kcalText": PANEL + "/Amount",
              "awayText": PANEL + "/Away", "kcalPos": PANEL + "/Amount"}],
            [
                # The dim takes the touches meant for the game below.
                node("Dim", [stretch(), {"type": "Image", "color": [0, 0, 0, 0.62]}]),
                node(PANEL, [rect((0, 40), (620, 720))], [
                    rounded("Edge", (636, 736), ORANGE_EDGE, 52),
                    rounded("Body", (620, 720), CREAM, 44),
                    node("TitleBand", [rect((0, 290), (560, 100))],
                         [rounded("Shape", (560, 100), ORANGE, 36),
                          text("Title", "Offline.Title", 52)]),
                    node("Moon", [rect((0, 165), (150, 150))],
                         [rounded("Shape", (150, 150), MOON, 75),
                          text("Mark", "Offline.Mark", 56, (1, 1, 1, 1), outline=False)]),
                    text("Away", "", 36, BROWN, outline=False,
                         rect_component=rect((0, 50), (560, 80))),
                    text("Amount", "", 64, ORANGE, rect_component=rect((0, -30), (560, 90))),
                    claim_ads_button(),
                    claim_button(),
                ]),
            ])

write("assets/GameMain/Resources_Release/UI/UIForms/OfflineKcalForm.prefab.json", tree)
