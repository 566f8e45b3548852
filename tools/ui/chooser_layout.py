"""Writes the wardrobe-and-pantry layout (ChooseSkinForm) in the pop-ups' look:
python3 tools/ui/chooser_layout.py (from the repository root).

Each list is a scroll area with a virtualised list; its row template (inactive) holds three
cells, whose parts the cell components reference by id ("#roleCell0Mask", ...). The list
copies the template from the layout as often as the viewport needs rows."""
from layout import image, node, rect, rounded, stretch, text, write

ORANGE = (1.0, 0.55, 0.2, 1)
EDGE = (0.98, 0.62, 0.22, 1)
CREAM = (1.0, 0.96, 0.88, 1)
CARD = (1.0, 0.88, 0.7, 1)
OWNED_CARD = (1.0, 0.93, 0.8, 1)
BROWN = (0.3, 0.18, 0.1, 1)
GREEN = (0.31, 0.74, 0.34, 1)
BLUE = (0.24, 0.52, 0.96, 1)
RED = (0.9, 0.33, 0.3, 1)
GOLD = (1.0, 0.84, 0.22, 1)
MASK = (0.22, 0.16, 0.12, 0.72)
TAB_ON = [1.0, 0.55, 0.2, 1]
TAB_OFF = [0.85, 0.78, 0.68, 1]

CELL_W, CELL_H = 200, 210
CELL_X = (-213, 0, 213)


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


def disc(name, size, color, pos=(0, 0)):
    """A circle: one image of the pop-ups' disc sprite."""
    return node(name, [rect(pos, (size, size)), image(color, atlas="PopUpShapes", sprite="disc")])


def pill(name, size, color, pos=(0, 0)):
    """A bar with half-circle ends, in three images (a rounded rectangle takes seven): the
    cells repeat these, and every object is laid out each frame. Opaque colours only, since
    the ends overlap the band."""
    w, h = size
    if w <= h:
        return disc(name, h, color, pos)
    return node(name, [rect(pos, size)], [
        node("Band", [rect((0, 0), (w - h, h)), image(color)]),
        disc("Left", h, color, (-(w - h) / 2, 0)),
        disc("Right", h, color, ((w - h) / 2, 0)),
    ])


def plain_button(name, pos, size, color, radius, children, ident=None, handlers=None):
    comps = [rect(pos, size), {"type": "Button", "transition": "None",
                               **({"onClick": handlers} if handlers else {})},
             {"type": "CommonButton"}]
    shape = (pill("Shape", size, color) if 2 * radius >= size[1]
             else rounded("Shape", size, color, radius))
    out = node(name, comps, [shape] + children)
    return with_id(out, ident) if ident else out


def label(name, key, size, color=(1, 1, 1, 1), outline=True, pos=(0, 0), box=(100, 50), ident=None,
          alignment=None):
    out = text(name, key, size, color, outline, rect_component=rect(pos, box))
    if alignment:
        out["components"][1]["alignment"] = alignment
    return with_id(out, ident) if ident else out


def coin_button(prefix, ident_text, pos):
    return plain_button("CoinButton", pos, (180, 48), GREEN, 24, [
        node("Coin", [rect((-62, 0), (34, 34))], [disc("Disc", 34, GOLD)]),
        label("Price", "", 30, pos=(16, 0), box=(130, 48), ident=ident_text),
    ], ident=prefix + "CoinButton")


def choose_mark(p):
    """A green frame around the card and a tick badge at its corner, drawn over the card."""
    w, h, t = CELL_W + 8, CELL_H + 8, 7
    bars = [node("Top", [rect((0, h / 2 - t / 2), (w, t)), image(GREEN)]),
            node("Bottom", [rect((0, -h / 2 + t / 2), (w, t)), image(GREEN)]),
            node("Left", [rect((-w / 2 + t / 2, 0), (t, h)), image(GREEN)]),
            node("Right", [rect((w / 2 - t / 2, 0), (t, h)), image(GREEN)])]
    tick = node("Tick", [rect((CELL_W / 2 - 18, CELL_H / 2 - 18), (50, 50))],
                [disc("Dot", 50, GREEN), label("Mark", "Chooser.Tick", 34, box=(50, 50))])
    return with_id(node("ChooseMark", [rect((0, 0), (w, h))], bars + [tick]), p + "Choose")


def role_cell(i):
    p = "roleCell%d" % i
    card = plain_button("Card", (0, 0), (CELL_W, CELL_H), CARD, 26, [
        with_id(node("RoleImage", [rect((0, 20), (165, 165)), image((1, 1, 1, 1))]), p + "Image"),
    ], ident=p + "Card")
    unlock = with_id(node("Unlock", [rect((0, -76), (190, 52))], [
        coin_button(p, p + "CoinText", (0, 0)),
        plain_button("AdsButton", (0, 0), (180, 48), BLUE, 24, [
            node("Badge", [rect((-56, 0), (62, 36)), image(GOLD)],
                 [label("Tag", "Hud.Ad", 24, BROWN, False, box=(62, 36))]),
            label("Count", "", 30, pos=(30, 0), box=(110, 48), ident=p + "AdsText"),
        ], ident=p + "AdsButton"),
    ]), p + "Unlock")
    owner = with_id(node("OwnerMark", [rect((0, -76), (150, 40))], [
        pill("Pill", (150, 40), (0.95, 0.98, 0.9, 1)),
        label("Label", "Chooser.Owned", 24, GREEN, False, box=(150, 40)),
    ]), p + "Owner")
    choose = choose_mark(p)
    mask = with_id(node("Mask", [rect((0, 0), (CELL_W, CELL_H))], [
        rounded("Shade", (CELL_W, CELL_H), MASK, 26),
        label("Lock", "Chooser.Locked", 30, pos=(0, 20), box=(190, 50)),
        label("Needs", "", 24, pos=(0, -30), box=(190, 40), ident=p + "MaskText"),
    ]), p + "Mask")
    cell = node("Cell%d" % i, [rect((CELL_X[i], 0), (CELL_W, CELL_H)), {"type": "CanvasGroup"},
                               {"type": "RoleRowCellView", "mask": "#" + p + "Mask",
                                "unlock": "#" + p + "Unlock",
                                "coinButtonTrans": "#" + p + "CoinButton",
                                "adsButtonTrans": "#" + p + "AdsButton",
                                "chooseMark": "#" + p + "Choose", "ownerMark": "#" + p + "Owner",
                                "coinText": "#" + p + "CoinText", "adsText": "#" + p + "AdsText",
                                "maskText": "#" + p + "MaskText", "roleImage": "#" + p + "Image",
                                "selectButton": "#" + p + "Card"}],
                [card, owner, unlock, mask, choose])
    return with_id(cell, p)


def food_cell(i):
    p = "foodCell%d" % i
    card = plain_button("Card", (0, 0), (CELL_W, CELL_H), CARD, 26, [
        with_id(node("FoodImage", [rect((0, 36), (128, 128)), image((1, 1, 1, 1))]), p + "Image"),
        label("Name", "", 24, BROWN, False, pos=(0, -42), box=(190, 34), ident=p + "Name"),
    ], ident=p + "Card")
    unlock = with_id(node("Unlock", [rect((0, -82), (190, 48))], [
        coin_button(p, p + "CoinText", (0, 0)),
    ]), p + "Unlock")
    choose = choose_mark(p)
    mask = with_id(node("Mask", [rect((0, 0), (CELL_W, CELL_H))], [
        rounded("Shade", (CELL_W, CELL_H), (0.45, 0.38, 0.32, 1), 26),
        label("Lock", "Chooser.Mystery", 72, (1, 1, 1, 0.85), False, pos=(0, 18), box=(190, 100)),
        label("Hint", "Chooser.Later", 22, (1, 1, 1, 0.85), False, pos=(0, -60), box=(190, 36)),
    ]), p + "Mask")
    cell = node("Cell%d" % i, [rect((CELL_X[i], 0), (CELL_W, CELL_H)), {"type": "CanvasGroup"},
                               {"type": "FoodRowCellView", "mask": "#" + p + "Mask",
                                "unlock": "#" + p + "Unlock", "chooseMark": "#" + p + "Choose",
                                "coinText": "#" + p + "CoinText", "nameText": "#" + p + "Name",
                                "foodImage": "#" + p + "Image", "selectButton": "#" + p + "Card",
                                "unlockButton": "#" + p + "CoinButton"}],
                [card, unlock, mask, choose])
    return with_id(cell, p)


def page(name, ident, kind, cell, row_kind):
    prefix = kind
    row = node("RowTemplate", [rect((0, 0), (640, 226)),
                               {"type": row_kind,
                                "rowCellViews": ["#%sCell%d" % (prefix, i) for i in range(3)]}],
               [cell(i) for i in range(3)])
    row["active"] = False
    scroller = with_id(node("Scroller", [
        stretch(), image((1, 1, 1, 0.01), raycastTarget=True), {"type": "RectMask"},
        {"type": "ScrollRect", "content": "#%sContent" % prefix, "vertical": True,
         "horizontal": False},
        {"type": "VirtualList", "paddingStart": 10, "paddingEnd": 10},
        {"type": kind.capitalize() + "ScrollerController", "scroller": "#%sScroller" % prefix,
         "rowTemplate": "#%sRowTemplate" % prefix, "numberOfCellsPerRow": 3}],
        [with_id(node("Content", [{"type": "RectTransform"}]), prefix + "Content"),
         with_id(row, prefix + "RowTemplate")]), prefix + "Scroller")
    return with_id(node(name, [rect((0, -175), (660, 730))],
                        [rounded("Well", (660, 730), (0.98, 0.9, 0.76, 1), 30), scroller]), ident)


def tab(name, pos, key, handler, ident):
    bg = with_id(node("Bg", [rect((0, 0), (296, 84))], [rounded("Shape", (296, 84), TAB_OFF, 30)]),
                 ident)
    return node(name, [rect(pos, (296, 84)),
                       {"type": "Button", "transition": "None", "onClick": [handler, "PlayVibration"]},
                       {"type": "CommonButton"}],
                [bg, label("Label", key, 38, box=(296, 84))])


tree = node("ChooseSkinForm",
            [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 0},
             {"type": "CanvasGroup"},
             {"type": "ChooseSkinForm", "currentRoleImg": "#currentRoleImg",
              "currentRoleText": "#currentRoleText", "currentFoodImg": "#currentFoodImg",
              "currentFoodText": "#currentFoodText", "roleController": "#roleScroller",
              "foodController": "#foodScroller", "roleTrans": "#rolePage",
              "foodTrans": "#foodPage", "roleButtonBg": "#roleTabBg",
              "foodButtonBg": "#foodTabBg", "bgFocusOn": TAB_ON, "bgFocusOff": TAB_OFF}],
            [
                node("Dim", [stretch(), {"type": "Image", "color": [0, 0, 0, 0.62]}]),
                node("Panel", [rect((0, -10), (700, 1180))], [
                    rounded("Edge", (716, 1196), EDGE, 44),
                    rounded("Body", (700, 1180), CREAM, 40),
                    node("TitleBand", [rect((0, 540), (540, 96))],
                         [rounded("Band", (540, 96), ORANGE, 36),
                          label("Title", "Chooser.Title", 50, box=(540, 96))]),
                    node("Current", [rect((0, 385), (660, 170))], [
                        rounded("Card", (660, 170), CARD, 30),
                        node("RoleTile", [rect((-235, 0), (166, 166))],
                             [rounded("Tile", (166, 166), OWNED_CARD, 24),
                              with_id(node("RoleImg", [rect((0, 0), (165, 165)), image((1, 1, 1, 1))]),
                                      "currentRoleImg"),
                              label("RoleCaption", "", 24, BROWN, False, pos=(0, -60), box=(150, 30),
                                    ident="currentRoleText")]),
                        node("FoodTile", [rect((-70, 0), (150, 150))],
                             [rounded("Tile", (150, 150), OWNED_CARD, 24),
                              with_id(node("FoodImg", [rect((0, 0), (128, 128)), image((1, 1, 1, 1))]),
                                      "currentFoodImg")]),
                        label("FoodCaption", "", 30, BROWN, False, pos=(160, 0), box=(290, 150),
                              ident="currentFoodText", alignment="MiddleLeft"),
                    ]),
                    tab("RoleTab", (-165, 245), "Chooser.Roles", "OnRoleButtonClick", "roleTabBg"),
                    tab("FoodTab", (165, 245), "Chooser.Foods", "OnFoodButtonClick", "foodTabBg"),
                    page("RolePage", "rolePage", "role", role_cell, "RoleCellView"),
                    page("FoodPage", "foodPage", "food", food_cell, "FoodCellView"),
                    plain_button("CloseButton", (300, 560), (96, 96), RED, 48,
                                 [label("Label", "PopUp.CloseMark", 60, box=(96, 96))],
                                 handlers=["OnCloseButtonClick"]),
                ]),
            ])

write("assets/GameMain/Resources_Release/UI/UIForms/ChooseSkinForm.prefab.json", hit_targets(tree))
