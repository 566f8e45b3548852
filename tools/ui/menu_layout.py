"""Writes the title menu's layout: python3 tools/ui/menu_layout.py (from the repository root)."""
from layout import button, image, node, rect, rounded, stretch, text, write

ORANGE = (1.0, 0.55, 0.2, 1)
GREEN = (0.31, 0.74, 0.34, 1)
BLUE = (0.25, 0.52, 0.94, 1)
PURPLE = (0.55, 0.36, 0.86, 1)
CREAM = (1.0, 0.96, 0.88, 1)

tree = node("MenuMainForm",
            [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 0},
             {"type": "CanvasGroup"}, {"type": "MenuMainForm"}],
            [
                node("Background", [stretch(), {"type": "Image", "color": [0.18, 0.55, 0.84, 1]}]),
                node("Ground", [rect((0, -420), (720, 440)), image((0.55, 0.75, 0.42, 1))]),
                rounded("TitlePlate", (600, 220), CREAM, 48, pos=(0, 330)),
                text("Title", "Menu.Title", 110, ORANGE, rect_component=rect((0, 350), (600, 140))),
                text("Subtitle", "Menu.Subtitle", 36, (0.3, 0.18, 0.1, 1), outline=False,
                     rect_component=rect((0, 262), (560, 50))),
                button("StartButton", (0, -40), (460, 150), GREEN,
                       ["OnStartButtonClick", "PlayVibration"], "Menu.Start", font=64, radius=36),
                button("SkinButton", (-230, -250), (210, 110), PURPLE,
                       ["OnChooseSkinButtonClick", "PlayVibration"], "Menu.Skins", font=36),
                button("UpgradeButton", (0, -250), (210, 110), ORANGE,
                       ["OnUpgradeButtonClick", "PlayVibration"], "Menu.Upgrade", font=36),
                button("SettingButton", (230, -250), (210, 110), BLUE,
                       ["OnSettingButtonClick", "PlayVibration"], "Menu.Settings", font=36),
                button("MusicButton", (290, 580), (100, 100), BLUE, ["PlayMusic"], "Menu.Music",
                       font=52, radius=50),
            ])

write("assets/GameMain/Resources_Release/UI/UIForms/MenuMainForm.prefab.json", tree)
