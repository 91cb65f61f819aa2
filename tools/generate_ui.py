#!/usr/bin/env python3
"""Generates the interface screens under content/UI/ (one file per screen,
included by the scenes) in one visual style.

    tools/generate_ui.py           write the files
    tools/generate_ui.py --check   exit 1 if any committed file differs

Canvas units: the canvas scaler's reference is 1080 x 1920 (portrait). During
play nothing that takes the pointer lies between 15 % and 85 % of the height:
the HUD keeps to the top band and the power-ups to the bottom band.
"""
import pathlib
import sys

from generated_files import json_text, write_or_check

ROOT = pathlib.Path(__file__).resolve().parent.parent
UI = ROOT / "content" / "UI"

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
GLASS = [1, 1, 1, 0.22]
GOLD_DEEP = [0.95, 0.60, 0.10, 1]
CUBE_EDGE = [0.09, 0.34, 0.76, 1]
SHINE = [1, 1, 1, 0.5]
CLEAR = [1, 1, 1, 0]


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
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align, "bold": bold,
            "look": look}


def button(*calls):
    return {"type": "Button", "onClick": [{"target": {"scene": target}, "component": component, "method": method}
                                          for target, component, method in calls]}


def node(name, *components, children=(), active=None):
    n = {"name": name, "components": list(components)}
    if children:
        n["children"] = list(children)
    if active is not None:
        n["active"] = active
    return n


def label(name, value, size, anchor=(0.5, 0.5), pos=(0, 0), box=(800, 100), color=WHITE, look="label"):
    return node(name, rect(anchor, pos, box), text(value, size, color, look=look))


def big_button(name, caption, color, calls, pos, size=(640, 150), font=60):
    return node(name, rect((0.5, 0.5), pos, size), image(color, "button", raycast=True), button(*calls),
                children=[label("Label", caption, font, box=size)])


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


def toggle(name, glyph, on_face, off_face, method, x):
    """A round toggle with its two faces; the game enables exactly one of them.
    The off face is a grey veil drawn over the glyph, so the faces need no children."""
    return node(name, rect((0, 1), (x, -24), (92, 92), pivot=(0, 1)), image(GLASS, "roundButton", raycast=True),
                button((SOUND, SOUND, method), (SOUND, SOUND, "UIClickSound")),
                children=[
                    node(on_face, rect(stretch=8), image(BLUE, "pill")),
                    label("Glyph", glyph, 46, box=(92, 92)),
                    node(off_face, rect(stretch=8), image([0.45, 0.48, 0.56, 0.78], "pill")),
                ])


def coin_icon(name, anchor=(0.5, 0.5), pos=(0, 0), size=56):
    """A round gold coin: a bright rim around a deeper-gold face."""
    return node(name, rect(anchor, pos, (size, size)), image(YELLOW, "pill"),
                children=[node("Face", rect(stretch=round(size * 0.16)), image(GOLD_DEEP, "barFill"))])


def cube_icon(name, anchor=(0.5, 0.5), pos=(0, 0), size=56):
    """A blue block: a darker base under its raised face, with a glint on the face."""
    return node(name, rect(anchor, pos, (size, size)), image(CUBE_EDGE), children=[
        node("Face", rect((0.5, 1), (0, 0), (size, round(size * 0.8)), pivot=(0.5, 1)), image(BLUE)),
        node("Glint", rect((0, 1), (round(size * 0.14), -round(size * 0.12)), (round(size * 0.3), round(size * 0.16)),
                           pivot=(0, 1)), image(SHINE)),
    ])


def counter(name, icon, side):
    """A small resource counter under the toggles (left) or the skins button (right): an icon and its count.
    Pickups fly into the icon; the count is for show."""
    x = 28 if side == 0 else -28
    return node(name, rect((side, 1), (x, -134), (150, 60), pivot=(side, 1)), children=[
        icon("Icon", anchor=(0, 0.5)),
        node("Count", rect((1, 0.5), (0, 0), (84, 60), pivot=(1, 0.5)), text("0", 44, align="MiddleLeft")),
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
                          children=markers + [label("Number", str(i + 1), 38, box=(76, 76), color=INK, look="plain")]))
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
                toggle("SoundToggle", "♪", "SoundOn", "SoundOff", "SoundOnOff", 28),
                toggle("MusicToggle", "♫", "MusicOn", "MusicOff", "MusicOnOff", 132),
                toggle("VibrationToggle", "≋", "VibrationOn", "VibrationOff", "VibrateOnOff", 236),
                node("SkinsButton", rect((1, 1), (-28, -24), (150, 92), pivot=(1, 1)), image(PURPLE, "button", raycast=True),
                     button((UIM, UIM, "OpenSkins"), (SOUND, SOUND, "UIClickSound")),
                     children=[label("Label", "SKINS", 34, box=(150, 92))]),
                counter("Cubes", cube_icon, 0),
                counter("Coins", coin_icon, 1),
            ]),
            node("upgradeBtn", rect((0.5, 0), (0, 40), (900, 200), pivot=(0.5, 0)), children=[
                power_up("hole_UP_Btn", "⊕", "BIGGER", BLUE, -300),
                power_up("magnet_UP_Btn", "∩", "MAGNET", RED, 0),
                power_up("freeze_UP_Btn", "❄", "FREEZE", [0.35, 0.80, 0.98, 1], 300),
            ]),
            node("JoyStick", rect((0.5, 0), (0, 330), (220, 220)), image([1, 1, 1, 0.16], "pill"), active=False,
                 children=[node("Knob", rect((0.5, 0.5), (0, 0), (96, 96)), image([1, 1, 1, 0.35], "pill"))]),
    ]
    # The tap-to-play screen lies over the bottom controls but under the top band, so the toggles and
    # SKINS stay pressable before the first tap while a tap anywhere else starts the level.
    return file(node("inGameScreen", rect(stretch=0), children=bottom + [{"include": "UI/TapScreen"}, top_band]))


def power_up(name, glyph, caption, color, x):
    locked = node("Locked", rect(stretch=0), image([0.50, 0.53, 0.62, 1], "button"),
                  children=[label("Glyph", glyph, 64, pos=(0, 22), box=(240, 90), color=[1, 1, 1, 0.5]),
                            label("Caption", "LOCKED", 30, pos=(0, -46), box=(240, 50), color=[1, 1, 1, 0.7])])
    unlocked = node("Unlocked", rect(stretch=0), image(color, "button"), active=False,
                    children=[label("Glyph", glyph, 64, pos=(0, 22), box=(240, 90)),
                              label("Caption", caption, 30, pos=(0, -46), box=(240, 50)),
                              node("Ad", rect((1, 1), (-10, -10), (64, 40), pivot=(1, 1)), image(YELLOW, "pill"),
                                   children=[label("Label", "AD", 24, box=(64, 40), color=INK, look="plain")])])
    return node(name, rect((0.5, 0.5), (x, 0), (240, 180)), image(CLEAR, raycast=True),
                {"type": "PowerUp", "lockedForm": {"ref": f"inGameScreen/upgradeBtn/{name}/Locked"},
                 "unlockedForm": {"ref": f"inGameScreen/upgradeBtn/{name}/Unlocked"}},
                children=[locked, unlocked])


def tap_screen():
    return file(node("TapScreen", rect(stretch=0), image(CLEAR, raycast=True), button((UIM, UIM, "TapToPlay")),
                     children=[
                         node("Hint", rect((0.5, 0), (0, 430), (760, 150)), image([0.04, 0.06, 0.16, 0.35], "pill"),
                              children=[label("Label", "TAP TO PLAY", 72, box=(760, 150), look="title")]),
                         label("Sub", "drag to move the hole", 44, anchor=(0.5, 0), pos=(0, 330), box=(760, 80),
                               color=[1, 1, 1, 0.9]),
                     ]))


def result_panel(title, subtitle, color, buttons):
    return node("Panel", rect((0.5, 0.5), (0, 40), (900, 1020)), image(WHITE, "panel", raycast=True), children=[
        node("Ribbon", rect((0.5, 1), (0, 60), (760, 170), pivot=(0.5, 1)), image(color, "button"),
             children=[label("Title", title, 70, box=(760, 170), look="title")]),
        label("Subtitle", subtitle, 48, pos=(0, 250), box=(800, 120), color=INK, look="plain"),
    ] + buttons)


def win_screen():
    return file(node("winScreen", rect(stretch=0), active=False, children=[
        dim_cover(),
        result_panel("LEVEL COMPLETE!", "Great eating!", GREEN, [
            node("Coins", rect((0.5, 0.5), (0, 90), (420, 120)), image(YELLOW, "pill"),
                 children=[label("Label", "+200 COINS", 56, box=(420, 120), color=INK, look="plain")]),
            big_button("ClaimButton", "CLAIM  ▶ AD", GREEN, [(GM, GM, "Win_Claim_500")], (0, -140)),
            link_button("NoThanksButton", "No thanks", [(GM, GM, "Win_No_Thanks")], (0, -330)),
        ]),
    ]))


def lose_screen(name, title, subtitle):
    return file(node(name, rect(stretch=0), active=False, children=[
        dim_cover(),
        result_panel(title, subtitle, RED, [
            big_button("RewSkipButton", "SKIP LEVEL  ▶ AD", ORANGE, [], (0, 40)),
            big_button("SkipButton", "TRY AGAIN", BLUE, [(GM, GM, "Lose_Skip")], (0, -150)),
            link_button("NoThanksButton", "No thanks", [(GM, GM, "Lose_No_Thanks")], (0, -330)),
        ]),
    ]))


def skins_screen():
    return file(node("SkinsScreen", rect(stretch=0), active=False, children=[
        dim_cover(),
        node("Panel", rect((0.5, 0.5), (0, 0), (940, 1380)), image(WHITE, "panel", raycast=True), children=[
            node("Ribbon", rect((0.5, 1), (0, 60), (700, 160), pivot=(0.5, 1)), image(PURPLE, "button"),
                 children=[label("Title", "SKINS", 84, box=(700, 160), look="title")]),
            node("Grid", rect((0.5, 0.5), (0, -20), (820, 960))),
            big_button("CloseButton", "DONE", GREEN, [(UIM, UIM, "CloseSkins"), (SOUND, SOUND, "UICloseSound")],
                       (0, -590), size=(420, 130)),
        ]),
    ]))


def onboarding():
    panels = [("OnBoarding_0", "DRAG TO MOVE", "swallow what fits in the hole"),
              ("OnBoarding_1", "EAT TO GROW", "fill the bar and the hole gets bigger"),
              ("OnBoarding_2", "USE A POWER-UP", "tap a button at the bottom")]
    return file(node("OnBoarding", rect(stretch=0),
                     {"type": "OnBoaringManager",
                      "onBoardingPanels": [{"ref": f"OnBoarding/{name}"} for name, _, _ in panels]}, children=[
        node(name, rect((0.5, 0), (0, 820), (860, 230)), image([0.04, 0.06, 0.16, 0.45], "panel"), active=False,
             children=[label("Title", title, 66, pos=(0, 38), box=(820, 90), look="title"),
                       label("Body", body, 40, pos=(0, -50), box=(820, 70), color=[1, 1, 1, 0.92])])
        for name, title, body in panels]))


def click_screen():
    return file(node("clickScreen", rect(stretch=0), active=False, children=[
        node("Flash", rect(stretch=0), image([1, 1, 1, 0.55])),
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
            label("Body", "Check your connection and try again.", 44, pos=(0, 40), box=(780, 140), color=INK,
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
            label("Body", "We use your data to show ads and to improve the game.", 46, pos=(0, 250),
                  box=(820, 200), color=INK, look="plain"),
            label("Body2", "By tapping PLAY you accept our privacy policy.", 40, pos=(0, 90), box=(820, 140),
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
        label("Logo", "sinkhole", 150, pos=(0, 260), box=(1000, 220), look="title"),
        label("Tagline", "swallow the whole town", 50, pos=(0, 110), box=(900, 90), color=[1, 1, 1, 0.9]),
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
    return {UI / f"{name}.json": json_text(data) for name, data in screens.items()}


def main():
    write_or_check(outputs(), ROOT, "tools/generate_ui.py")


if __name__ == "__main__":
    main()
