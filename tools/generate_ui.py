#!/usr/bin/env python3
"""Generates the interface screens, UI/<screen>.json (one file per screen,
included by the scenes), in one visual style. The build runs it into the build
tree's content folder.

    tools/generate_ui.py --out BUILD/content

Canvas units: the canvas scaler's reference is 1080 x 1920 (portrait). During
play nothing that takes the pointer lies between 15 % and 85 % of the height:
the HUD keeps to the top band and the power-ups to the bottom band.
"""
import pathlib
import sys

from generated_files import json_text, output_dir, write_outputs
from hole_skins import SKINS

ROOT = pathlib.Path(__file__).resolve().parent.parent
UI = None  # the output folder's UI, from --out

WHITE = [1, 1, 1, 1]
INK = [0.14, 0.17, 0.27, 1]
GREEN = [0.31, 0.84, 0.38, 1]
BLUE = [0.20, 0.60, 1.00, 1]
ORANGE = [1.00, 0.63, 0.16, 1]
RED = [0.98, 0.33, 0.36, 1]
YELLOW = [1.00, 0.83, 0.22, 1]
PURPLE = [0.62, 0.45, 0.95, 1]
DIM = [0.04, 0.06, 0.16, 0.55]
TRACK = [0.07, 0.11, 0.27, 0.35]
COUNTER = [0.07, 0.11, 0.27, 0.6]  # darker than a track: the count reads over busy scenery
GLASS = [1, 1, 1, 0.22]
GOLD_DEEP = [0.95, 0.60, 0.10, 1]
CUBE_EDGE = [0.09, 0.34, 0.76, 1]
SHINE = [1, 1, 1, 0.5]
CLEAR = [1, 1, 1, 0]
# Canvas units; the reference is twice a 540 x 960 screen, so 32 is 16 pixels there.
MIN_TEXT = 32


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, stretch=None):
    r = {"type": "RectTransform"}
    if stretch is not None:  # fill the parent, inset by `stretch` on every side
        r.update({"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-2 * stretch, -2 * stretch]})
        return r
    r.update({"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot or anchor),
              "anchoredPosition": list(pos), "sizeDelta": list(size)})
    return r


def image(color, look="plain", raycast=False, **extra):
    i = {"type": "Image", "color": color, "look": look, "raycastTarget": raycast}
    i.update(extra)
    return i


def text(value, size, color=WHITE, align="MiddleCenter", bold=True, look="label"):
    assert size >= MIN_TEXT, f"{value!r}: {size} canvas units is below the readable {MIN_TEXT}"
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align, "bold": bold,
            "look": look}


def icon(name, picture, anchor=(0.5, 0.5), pos=(0, 0), size=(96, 96), pivot=None, color=WHITE):
    """A picture drawn by tools/draw_icons.py, kept in proportion inside its rectangle."""
    return node(name, rect(anchor, pos, size, pivot=pivot),
                image(color, sprite=f"Icons/{picture}", preserveAspect=True))


def button(*calls):
    """Each call is (target, component, method) or, for an operation with a parameter, (…, arg)."""
    def call(target, component, method, *arg):
        c = {"target": {"scene": target}, "component": component, "method": method}
        if arg:
            c["arg"] = arg[0]
        return c
    return {"type": "Button", "onClick": [call(*c) for c in calls]}


def node(name, *components, children=(), active=None):
    n = {"name": name, "components": list(components)}
    if children:
        n["children"] = list(children)
    if active is not None:
        n["active"] = active
    return n


def label(name, value, size, anchor=(0.5, 0.5), pos=(0, 0), box=(800, 100), color=WHITE, look="label"):
    return node(name, rect(anchor, pos, box), text(value, size, color, look=look))


def big_button_prefab():
    """UI/Parts/BigButton: the screens' big captioned button; each one is an instance."""
    size = (640, 150)
    return file(node("BigButton", rect((0.5, 0.5), (0, 0), size), image(WHITE, "button", raycast=True), button(),
                     children=[label("Label", "", 60, box=size, look="caption")]))


def big_button(name, caption, color, calls, pos, size=(640, 150), font=60):
    return {"prefab": "UI/Parts/BigButton", "name": name, "set": {
        "RectTransform.anchoredPosition": list(pos), "RectTransform.sizeDelta": list(size), "Image.color": color,
        "Button.onClick": button(*calls)["onClick"], "BigButton/Label:RectTransform.sizeDelta": list(size),
        "BigButton/Label:Text.text": caption, "BigButton/Label:Text.fontSize": font}}


def ad_button(name, caption, color, calls, pos, size=(640, 150), font=60):
    """A button whose reward comes after a video: its caption and the play badge beside it."""
    width = size[0] - 150
    return node(name, rect((0.5, 0.5), pos, size), image(color, "button", raycast=True), button(*calls),
                children=[label("Label", caption, font, pos=(-50, 0), box=(width, size[1]), look="caption"),
                          icon("AdBadge", "PlayBadge", pos=(size[0] / 2 - 100, 4), size=(96, 96))])


def link_button(name, caption, calls, pos, size=(520, 90), color=(0.45, 0.48, 0.58, 1)):
    return node(name, rect((0.5, 0.5), pos, size), image(CLEAR, raycast=True), button(*calls),
                children=[label("Label", caption, 46, box=size, color=list(color), look="plain")])


def dim_cover(name="Dim"):
    return node(name, rect(stretch=0), image(DIM, raycast=True))


def file(*objects):
    return {"objects": list(objects)}


SOUND = "SoundManagerQuorin"
GM = "GameManager"
UIM = "UIManager"


def toggle(name, picture, on_face, off_face, method, x):
    """A round toggle with its two faces; the game enables exactly one of them. Each face is a
    whole icon (the off one grey and struck through), so the faces need no children."""
    return node(name, rect((0, 1), (x, -24), (92, 92), pivot=(0, 1)), image(GLASS, "roundButton", raycast=True),
                button((SOUND, SOUND, method), (SOUND, SOUND, "UIClickSound")),
                children=[
                    node(on_face, rect(stretch=0), image(WHITE, sprite=f"Icons/{picture}", preserveAspect=True)),
                    node(off_face, rect(stretch=0), image(WHITE, sprite=f"Icons/{picture}Off", preserveAspect=True)),
                ])


def coin_icon(name, anchor=(0.5, 0.5), pos=(0, 0), size=56):
    return icon(name, "Coin", anchor, pos, (size, size))


def cube_icon(name, anchor=(0.5, 0.5), pos=(0, 0), size=56):
    return icon(name, "Cube", anchor, pos, (size, size))


def counter(name, icon_of, side, extra=(), active=None):
    """A resource counter under the toggles (left) or the skins button (right): its icon on a
    dark pill with the count. Pickups fly into the icon."""
    x = 28 if side == 0 else -28
    return node(name, rect((side, 1), (x, -134), (190, 64), pivot=(side, 1)), image(COUNTER, "pill"), *extra,
                active=active, children=[
                    icon_of("Icon", anchor=(0, 0.5), pos=(-6, 0), size=76),
                    node("Count", rect((1, 0.5), (-16, 0), (110, 64), pivot=(1, 0.5)),
                         text("0", 46, align="MiddleCenter", look="number")),
                ])


def level_bar():
    steps = []
    for i in range(5):
        x = (i - 2) * 120
        markers = [node("Marker", rect(stretch=0), image(ORANGE, "pill"))]
        if i == 4:  # the fifth step of a block has its own marker: a golden one
            markers.append(node("BossMarker", rect(stretch=-6), image(YELLOW, "pill")))
        for m in markers:
            m["scale"] = [0, 0, 1]  # the current step's marker is scaled up to 1 by the game
        steps.append(node(f"Step{i + 1}", rect((0.5, 0.5), (x, 0), (76, 76)), image(WHITE, "pill"),
                          children=markers + [label("Number", str(i + 1), 42, box=(76, 76), color=INK, look="number")]))
    return node("LevelBar", rect((0.5, 1), (0, -114), (620, 80), pivot=(0.5, 1)),
                children=[node("Track", rect((0.5, 0.5), (0, 0), (520, 14)), image(TRACK, "pill"))] + steps)


def hud():
    top_band, *bottom = [
            node("TopBand", {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                              "sizeDelta": [0, 262]}, children=[
                node("LevelText", rect((0.5, 1), (0, -22), (520, 88), pivot=(0.5, 1)), text("LEVEL 1", 64, look="title")),
                level_bar(),
                node("ProgressBar", rect((0.5, 1), (0, -202), (700, 46), pivot=(0.5, 1)), image(TRACK, "track"),
                     children=[node("Fill", rect(stretch=7),
                                    image(ORANGE, "barFill", fillAmount=0, fillMethod="Horizontal"))]),
                toggle("SoundToggle", "Sound", "SoundOn", "SoundOff", "SoundOnOff", 28),
                toggle("MusicToggle", "Music", "MusicOn", "MusicOff", "MusicOnOff", 132),
                toggle("VibrationToggle", "Vibration", "VibrationOn", "VibrationOff", "VibrateOnOff", 236),
                node("SkinsButton", rect((1, 1), (-28, -24), (190, 92), pivot=(1, 1)), image(PURPLE, "button", raycast=True),
                     button((UIM, UIM, "OpenSkins"), (SOUND, SOUND, "UIClickSound")),
                     children=[icon("Icon", "Skins", anchor=(0, 0.5), pos=(8, 4), size=(64, 64), pivot=(0, 0.5)),
                               node("Label", rect((1, 0.5), (-12, 2), (110, 92), pivot=(1, 0.5)),
                                    text("SKINS", 36, look="caption"))]),
                # Shown by the interface only in levels that place cubes to collect.
                counter("Cubes", cube_icon, 0, active=False),
                counter("Coins", coin_icon, 1, extra=[{"type": "CoinCounter",
                                                       "countText": {"ref": "inGameScreen/TopBand/Coins/Count"},
                                                       "icon": {"ref": "inGameScreen/TopBand/Coins/Icon"},
                                                       "flyingCoin": "UI/FlyingCoin"}]),
            ]),
            node("upgradeBtn", rect((0.5, 0), (0, 40), (900, 200), pivot=(0.5, 0)), children=[
                power_up("hole_UP_Btn", 0, "PowerBigger", "BIGGER", BLUE, -300),
                power_up("magnet_UP_Btn", 1, "PowerMagnet", "MAGNET", RED, 0),
                power_up("freeze_UP_Btn", 2, "PowerFreeze", "FREEZE", [0.35, 0.80, 0.98, 1], 300),
            ]),
            # Switched on by the hole; shown faintly only under a finger that drags.
            node("JoyStick", rect(stretch=0),
                 {"type": "FloatingJoystick", "background": {"ref": "inGameScreen/JoyStick/Base"},
                  "handle": {"ref": "inGameScreen/JoyStick/Base/Knob"}, "handleRange": 62},
                 active=False,
                 children=[node("Base", rect((0, 0), (0, 0), (220, 220), pivot=(0.5, 0.5)),
                                image([1, 1, 1, 0.06], "pill"), active=False,
                                children=[node("Knob", rect((0.5, 0.5), (0, 0), (96, 96)),
                                               image([1, 1, 1, 0.1], "pill"))])]),
    ]
    # The tap-to-play screen lies over the bottom controls but under the top band, so the toggles and
    # SKINS stay pressable before the first tap while a tap anywhere else starts the level.
    return file(node("inGameScreen", rect(stretch=0), children=bottom + [{"include": "UI/TapScreen"}, top_band]))


def power_up(name, id, picture, caption, color, x):
    """A power-up button: locked, a small padlock on a glass disc; unlocked, the power-up's icon and
    caption with the play badge (the price is a video). Its click passes the power-up's id."""
    locked = node("Locked", rect((0.5, 0.5), (0, 0), (120, 120)), image(GLASS, "roundButton"),
                  children=[icon("Lock", "Lock", pos=(0, 2), size=(84, 84))])
    unlocked = node("Unlocked", rect(stretch=0), image(color, "button"), active=False,
                    children=[icon("Icon", picture, pos=(0, 18), size=(104, 104)),
                              label("Caption", caption, 32, pos=(0, -58), box=(240, 50)),
                              icon("Ad", "PlayBadge", anchor=(1, 1), pos=(-8, -8), size=(64, 64), pivot=(1, 1))])
    path = f"inGameScreen/upgradeBtn/{name}"
    return node(name, rect((0.5, 0.5), (x, 0), (240, 180)), image(CLEAR, raycast=True),
                button((f"Canvas/{path}", "PowerUp", "OnClicked", id), (SOUND, SOUND, "UIClickSound")),
                {"type": "PowerUp", "lockedForm": {"ref": f"{path}/Locked"}, "unlockedForm": {"ref": f"{path}/Unlocked"}},
                children=[locked, unlocked])


def tap_screen():
    """One line across the middle of the screen, clear of the hole, which starts near the bottom.
    The level's hint waits until it is gone (see onboarding)."""
    return file(node("TapScreen", rect(stretch=0), image(CLEAR, raycast=True), button((UIM, UIM, "TapToPlay")),
                     children=[label("Hint", "TAP TO PLAY", 104, pos=(0, 160), box=(900, 160), look="title")]))


def ribbon_banner(title):
    """The banner across the top of the win card: a band with folded tails (Icons/Ribbon),
    the title on its band."""
    return node("Ribbon", rect((0.5, 1), (0, 150), (1060, 331), pivot=(0.5, 1)),
                image(WHITE, sprite="Icons/Ribbon", preserveAspect=True),
                children=[label("Title", title, 78, anchor=(0.5, 1), pos=(0, -64), box=(760, 170), look="title")])


def result_panel(title, subtitle, color, buttons, banner=False):
    heading = (ribbon_banner(title) if banner else
               node("Ribbon", rect((0.5, 1), (0, 60), (760, 170), pivot=(0.5, 1)), image(color, "button"),
                    children=[label("Title", title, 70, box=(760, 170), look="title")]))
    return node("Panel", rect((0.5, 0.5), (0, 40), (900, 1020)), image(WHITE, "panel", raycast=True), children=[
        heading,
        label("Subtitle", subtitle, 48, pos=(0, 250), box=(800, 120), color=INK, look="plain"),
    ] + buttons)


def win_screen():
    return file(node("winScreen", rect(stretch=0), active=False, children=[
        dim_cover(),
        result_panel("LEVEL COMPLETE!", "Great eating!", GREEN, [
            node("Coins", rect((0.5, 0.5), (0, 90), (420, 120)), image(YELLOW, "pill"),
                 children=[coin_icon("Icon", anchor=(0, 0.5), pos=(70, 0), size=96),
                           label("Label", "+200", 68, pos=(40, 0), box=(240, 120), color=INK, look="number")]),
            ad_button("ClaimButton", "CLAIM", GREEN, [(GM, GM, "Win_Claim_500")], (0, -140)),
            link_button("NoThanksButton", "No thanks", [(GM, GM, "Win_No_Thanks")], (0, -330)),
        ], banner=True),
    ]))


def lose_screen(name, title, subtitle):
    rew_skip = ad_button("RewSkipButton", "SKIP LEVEL", ORANGE,
                          [(f"Canvas/{name}/Panel/RewSkipButton", "RewSkip", "CallRewardedVideoAd")], (0, 40))
    rew_skip["components"].append({"type": "RewSkip"})
    return file(node(name, rect(stretch=0), active=False, children=[
        dim_cover(),
        result_panel(title, subtitle, RED, [
            rew_skip,
            big_button("SkipButton", "TRY AGAIN", BLUE, [(GM, GM, "Lose_Skip")], (0, -150)),
            link_button("NoThanksButton", "No thanks", [(GM, GM, "Lose_No_Thanks")], (0, -330)),
        ]),
    ]))


SKIN_CELL = (200, 250)


def skin_button(i, skin):
    """One skin of the grid. The object's name is the skin's ownership key and its first child
    the caption that names its design event; the tick and both badges start hidden."""
    path = f"SkinsScreen/Panel/Grid/{skin['key']}"
    w, h = SKIN_CELL
    price = skin.get("price", 100)
    coins = node("Coins", rect((0.5, 0), (0, 12), (176, 56), pivot=(0.5, 0)), image(YELLOW, "pill"), active=False,
                 children=[coin_icon("Icon", anchor=(0, 0.5), pos=(-4, 0), size=60),
                           node("Price", rect((1, 0.5), (-14, 0), (110, 56), pivot=(1, 0.5)),
                                text(str(price), 36, INK, look="number"))])
    video = node("Video", rect((0.5, 0), (0, 12), (176, 56), pivot=(0.5, 0)), image(GREEN, "pill"), active=False,
                 children=[icon("Badge", "PlayBadge", anchor=(0, 0.5), pos=(0, 0), size=(56, 56), pivot=(0, 0.5)),
                           label("Label", "WATCH", 32, anchor=(1, 0.5), pos=(-2, 0), box=(118, 56), look="caption")])
    col, row = i % 4, i // 4
    x, y = (col - 1.5) * (w + 10), 130 - row * (h + 16)
    return node(skin["key"], rect((0.5, 0.5), (x, y), SKIN_CELL), image([0.93, 0.94, 0.98, 1], "button", raycast=True),
                {"type": "Button"},
                {"type": "SkinButton", "tick": {"ref": f"{path}/Tick"}, "coinsHolder": {"ref": f"{path}/Coins"},
                 "rewHolder": {"ref": f"{path}/Video"}, "coinsValueTxt": {"ref": f"{path}/Coins/Price"}, "index": i,
                 "byDefaultUnlock": skin["how"] == "free", "isOnCash": skin["how"] == "coins", "price": price,
                 "outOfCoinsPanel": {"ref": "SkinsScreen/OutOfCoins"}},
                children=[label("Caption", skin["caption"], 34, anchor=(0.5, 1), pos=(0, -24), box=(w, 44), color=INK,
                                look="number"),
                          icon("Preview", f"SkinPreview_{i}", pos=(0, -2), size=(124, 124)),
                          icon("Tick", "Tick", anchor=(1, 1), pos=(6, 6), size=(64, 64), pivot=(1, 1)) | {"active": False},
                          coins, video])


def out_of_coins():
    """The notice over the shop when the wallet is short. Its card rests at scale 0 (hidden);
    the animator grows it in when enabled and rebound, and a rebind while disabled puts it back."""
    card = node("Card", rect(stretch=0), image(DIM, raycast=True), children=[
        node("Panel", rect((0.5, 0.5), (0, 0), (780, 600)), image(WHITE, "panel", raycast=True), children=[
            node("Ribbon", rect((0.5, 1), (0, 50), (660, 150), pivot=(0.5, 1)), image(ORANGE, "button"),
                 children=[label("Title", "OUT OF COINS", 66, box=(660, 150), look="title")]),
            coin_icon("Coin", pos=(0, 110), size=110),
            label("Body", "Watch a video for 500 coins?", 44, pos=(0, 10), box=(720, 90), color=INK, look="plain"),
            ad_button("WatchForCoinsButton", "+500", GREEN,
                      [("Canvas/SkinsScreen", "SkinPanelManager", "OnClickAddCoins"),
                       ("Canvas/SkinsScreen", "SkinPanelManager", "CloseOutOfCoinAnim")], (0, -110), size=(460, 130)),
            link_button("NotNowButton", "Not now", [("Canvas/SkinsScreen", "SkinPanelManager", "CloseOutOfCoinAnim"),
                                                  (SOUND, SOUND, "UICloseSound")], (0, -240)),
        ]),
    ])
    card["scale"] = [0, 0, 1]
    return node("OutOfCoins", rect(stretch=0),
                {"type": "Animator", "controller": {"asset": "Animators/OutOfCoins"}, "enabled": False},
                children=[card])


def skins_screen():
    manager = {"type": "SkinPanelManager",
               "skinBtns": [{"ref": f"SkinsScreen/Panel/Grid/{s['key']}"} for s in SKINS],
               "activeSkinImage": {"ref": "SkinsScreen/Panel/Preview/Picture"},
               "skinSprites": [f"Icons/SkinPreview_{i}" for i in range(len(SKINS))],
               "totalCoinsTxt": {"ref": "SkinsScreen/Panel/Wallet/Count"},
               "outOfCoinsObj": {"ref": "SkinsScreen/OutOfCoins"}}
    return file(node("SkinsScreen", rect(stretch=0), manager, active=False, children=[
        dim_cover(),
        node("Panel", rect((0.5, 0.5), (0, 0), (940, 1400)), image(WHITE, "panel", raycast=True), children=[
            node("Ribbon", rect((0.5, 1), (0, 60), (700, 160), pivot=(0.5, 1)), image(PURPLE, "button"),
                 children=[label("Title", "SKINS", 84, box=(700, 160), look="title")]),
            node("Wallet", rect((0.5, 0.5), (-250, 520), (300, 96)), image(COUNTER, "pill"),
                 children=[coin_icon("Icon", anchor=(0, 0.5), pos=(-6, 0), size=100),
                           node("Count", rect((1, 0.5), (-24, 0), (190, 96), pivot=(1, 0.5)),
                                text("50", 52, look="number"))]),
            ad_button("AddCoinsButton", "+500", GREEN, [("Canvas/SkinsScreen", "SkinPanelManager", "OnClickAddCoins")],
                      (230, 520), size=(360, 110), font=52),
            node("Preview", rect((0.5, 0.5), (0, 350), (250, 230)), image([0.93, 0.94, 0.98, 1], "pill"),
                 children=[node("Picture", rect(stretch=0), image(WHITE, sprite="Icons/SkinPreview_0",
                                                                  preserveAspect=True))]),
            node("Grid", rect((0.5, 0.5), (0, -120), (860, 560)), children=[skin_button(i, s) for i, s in enumerate(SKINS)]),
            big_button("CloseButton", "DONE", GREEN, [(UIM, UIM, "CloseSkins"), (SOUND, SOUND, "UICloseSound")],
                       (0, -590), size=(420, 130)),
        ]),
        out_of_coins(),
    ]))


def onboarding():
    """One short hint per onboarding level, under the HUD and clear of the hole: a light pill with one
    line, and for the gestures a hand acting them out. Each shows only once the tap-to-play screen is gone."""
    panels = [("OnBoarding_0", "DRAG TO MOVE THE HOLE", True),
              ("OnBoarding_1", "EAT TO GROW BIGGER", True),
              ("OnBoarding_2", "TRY A POWER-UP BELOW", False)]
    hints = []
    for name, line, hand in panels:
        content = [node("Pill", rect((0.5, 1), (0, 0), (820, 120), pivot=(0.5, 1)), image([1, 1, 1, 0.94], "pill"),
                        children=[label("Title", line, 56, box=(780, 120), color=INK, look="number")])]
        if hand:
            content.append(node("Hand", rect((0.5, 1), (0, -150), (128, 160), pivot=(0.5, 1)),
                                image(WHITE, sprite="Icons/Hand", preserveAspect=True),
                                {"type": "HintHand", "travel": [220, 0], "period": 1.8}))
        hints.append(node(name, rect((0.5, 1), (0, -300), (860, 340), pivot=(0.5, 1)),
                          {"type": "ShowWhenClear", "content": {"ref": f"OnBoarding/{name}/Content"},
                           "blockedBy": {"scene": "Canvas/inGameScreen/TapScreen"}},
                          active=False, children=[node("Content", rect(stretch=0), children=content)]))
    return file(node("OnBoarding", rect(stretch=0),
                     {"type": "OnBoaringManager",
                      "onBoardingPanels": [{"ref": f"OnBoarding/{name}"} for name, _, _ in panels]},
                     children=hints))


def click_screen():
    return file(node("clickScreen", rect(stretch=0), active=False, children=[
        # A light flash, so the celebration still shows through the snapshot moment.
        node("Flash", rect(stretch=0), image([1, 1, 1, 0.22])),
        node("Frame", rect(stretch=40), image([1, 1, 1, 0], "track")),
    ]))


def ad_loading():
    return file(node("adLoading", rect(stretch=0), active=False, children=[
        dim_cover(),
        node("Panel", rect((0.5, 0.5), (0, 0), (760, 320)), image(WHITE, "panel", raycast=True), children=[
            label("Title", "LOADING...", 60, pos=(0, 60), box=(700, 100), color=INK, look="plain"),
            node("Bar", rect((0.5, 0.5), (0, -60), (600, 52)), image(TRACK, "track"),
                 children=[node("Fill", rect(stretch=7),
                                image(BLUE, "barFill", fillAmount=0, fillMethod="Horizontal"))]),
        ]),
    ]))


def no_network():
    # The dialogue's own image is the dim: it covers the screen below the panel, which is drawn (and
    # pressed) above it. The first child is the panel that pops in and out.
    return file(node("NoNetworkDialogue", rect(stretch=0), image(DIM, raycast=True), active=False, children=[
        node("Panel", rect((0.5, 0.5), (0, 0), (860, 620)), image(WHITE, "panel", raycast=True), children=[
            node("Ribbon", rect((0.5, 1), (0, 50), (700, 150), pivot=(0.5, 1)), image(ORANGE, "button"),
                 children=[label("Title", "NO INTERNET", 72, box=(700, 150), look="title")]),
            label("Body", "Check your connection\nand try again.", 44, pos=(0, 40), box=(780, 140), color=INK,
                  look="plain"),
            big_button("RetryButton", "RETRY", GREEN,
                       [("InternetConnectivityCheck", "InternetConnectivityCheck", "OnClickOKtoCheckConnection")],
                       (0, -170), size=(460, 140)),
        ]),
    ]))


def consent_screen():
    return file(node("ConsentScreen", rect(stretch=0), children=[
        node("Panel", rect((0.5, 0.5), (0, 0), (940, 1240)), image(WHITE, "panel", raycast=True), children=[
            node("Ribbon", rect((0.5, 1), (0, 60), (760, 170), pivot=(0.5, 1)), image(BLUE, "button"),
                 children=[label("Title", "WELCOME!", 84, box=(760, 170), look="title")]),
            label("Body", "We use your data to show ads\nand to improve the game.", 46, pos=(0, 250),
                  box=(820, 200), color=INK, look="plain"),
            label("Body2", "By tapping PLAY you accept\nour privacy policy.", 40, pos=(0, 90), box=(820, 140),
                  color=[0.35, 0.38, 0.48, 1], look="plain"),
            node("PrivacyPolicyButton", rect((0.5, 0.5), (0, -60), (560, 90)), image(CLEAR, raycast=True),
                 button(("Consent", "Consent", "OnClickPP")),
                 children=[label("Label", "Privacy Policy", 46, box=(560, 90), color=BLUE, look="plain")]),
            big_button("PlayButton", "PLAY", GREEN, [("Consent", "Consent", "OnClickPlay")], (0, -400),
                       size=(560, 170), font=72),
        ]),
    ]))


def splash_screen():
    return file(node("SplashScreen", rect(stretch=0), children=[
        icon("Mascot", "HoleFace", pos=(0, 430), size=(480, 480)),
        label("Logo", "sinkhole", 190, pos=(0, 120), box=(1000, 240), look="title"),
        label("Tagline", "swallow the whole town", 50, pos=(0, -50), box=(900, 90), color=[1, 1, 1, 0.9]),
        node("Bar", rect((0.5, 0), (0, 300), (720, 56)), image(TRACK, "track"),
             children=[node("Fill", rect(stretch=7), image(YELLOW, "barFill", fillAmount=0, fillMethod="Horizontal"))]),
        label("Loading", "LOADING", 40, anchor=(0.5, 0), pos=(0, 390), box=(600, 70), color=[1, 1, 1, 0.85]),
    ]))


def outputs():
    screens = {
        "HUD": hud(), "TapScreen": tap_screen(), "WinScreen": win_screen(),
        "LoseScreen": lose_screen("loseScreen", "OH NO!", "The hole was eaten up."),
        "LoseScreenSpecial": lose_screen("loseScreen_Special", "SO CLOSE!", "Skip it, or have another go?"),
        "SkinsScreen": skins_screen(), "OnBoarding": onboarding(), "ClickScreen": click_screen(),
        "AdLoading": ad_loading(), "NoNetwork": no_network(), "ConsentScreen": consent_screen(),
        "SplashScreen": splash_screen(),
        # The icons a pickup flies from the resource into its counter.
        "FlyingCoin": file(coin_icon("FlyingCoin", size=64)), "FlyingCube": file(cube_icon("FlyingCube", size=64)),
    }
    screens["Parts/BigButton"] = big_button_prefab()
    return {UI / f"{name}.json": json_text(data) for name, data in screens.items()}


def main():
    global UI
    UI = output_dir() / "UI"
    write_outputs(outputs())


if __name__ == "__main__":
    main()
