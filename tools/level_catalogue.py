"""The props of each theme band and their sizes, points and colours.

Sizes are world units (a box collider's full size, or a sphere's radius); the
hole starts 1.05 across and grows by 0.2 per step, so the footprint's diagonal
says how many growths a kind needs before it fits.
"""

# One ground and one boundary colour per theme band (levels 1-15, 16-30, 31-45, 46-60),
# and the band's props: small ones make up most of a level, medium ones fill it
# out, big ones only fit after the hole has grown.
THEMES = [
    {"name": "park", "ground": [0.62, 0.88, 0.50, 1.0], "boundary": [0.93, 0.62, 0.33, 1.0],
     "small": {"Crate": 5, "Ball": 3, "Bush": 4},
     "medium": {"Bench": 3, "Lamp": 2, "Tree": 2, "Car": 3, "Fountain": 1},
     "big": {"House": 1}},
    {"name": "city", "ground": [0.36, 0.38, 0.44, 1.0], "boundary": [0.96, 0.82, 0.30, 1.0],
     "small": {"Cone": 4, "Hydrant": 3, "TrashCan": 3, "Crate": 2},
     "medium": {"Bench": 2, "Car": 4, "Taxi": 3, "Block": 2},
     "big": {"Bus": 2, "Tower": 1}},
    {"name": "beach", "ground": [0.93, 0.82, 0.58, 1.0], "boundary": [0.45, 0.70, 0.86, 1.0],
     "small": {"BeachBall": 3, "Bucket": 4, "Crab": 3},
     "medium": {"DeckChair": 3, "Umbrella": 3, "Palm": 2},
     "big": {"Boat": 1, "Hut": 1}},
    {"name": "snow", "ground": [0.70, 0.80, 0.90, 1.0], "boundary": [0.58, 0.45, 0.80, 1.0],
     "small": {"Gift": 4, "Snowball": 3, "Crate": 1},
     "medium": {"Snowman": 3, "Sled": 2, "Pine": 3, "Car": 1},
     "big": {"Igloo": 1, "Cabin": 1}},
]

# shape: box (size) or sphere (radius). tall: stands on a narrow base, so it
# starts asleep and wakes when something touches it. variants: colour variants
# one of which each placed prop shows. animator: a controller that moves its model.
# sway: the model sways in the breeze about its base.
# com: the centre of mass as a share of the height above the base (default 0.5);
# low on tall props so one that fits drops in upright instead of tipping across
# the opening, and on small narrow ones so a knock does not leave them lying down.
# steady: the body's angular drag (1 is Bullet's most): small narrow props hardly
# spin, so a falling pile or a passing rim does not leave them on their sides.
PROPS = {
    # park
    "Crate": {"shape": "box", "size": [0.26, 0.26, 0.26], "mass": 0.4, "points": 1, "color": [0.86, 0.56, 0.30]},
    "Ball": {"shape": "sphere", "radius": 0.14, "mass": 0.3, "points": 1, "color": [0.95, 0.35, 0.40]},
    "Bush": {"shape": "sphere", "radius": 0.18, "mass": 0.4, "points": 1, "color": [0.30, 0.62, 0.28]},
    "Bench": {"shape": "box", "size": [0.55, 0.22, 0.22], "mass": 0.8, "points": 2, "com": 0.25, "color": [0.45, 0.62, 0.85]},
    "Lamp": {"shape": "box", "size": [0.14, 0.9, 0.14], "mass": 0.6, "points": 2, "color": [0.25, 0.27, 0.33],
             "tall": True, "com": 0.2},
    "Tree": {"shape": "box", "size": [0.5, 1.0, 0.5], "mass": 1.0, "points": 3, "color": [0.33, 0.66, 0.30],
             "tall": True, "com": 0.2, "sway": True},
    "Fountain": {"shape": "box", "size": [0.7, 0.35, 0.7], "mass": 2.0, "points": 4, "color": [0.50, 0.58, 0.70]},
    "Car": {"shape": "box", "size": [0.8, 0.42, 0.45], "mass": 2.0, "points": 4, "color": [0.22, 0.62, 0.45],
            "variants": [[0.22, 0.62, 0.45], [0.92, 0.33, 0.33], [0.30, 0.52, 0.92], [0.95, 0.48, 0.10]]},
    "House": {"shape": "box", "size": [1.05, 0.9, 1.05], "mass": 4.0, "points": 8, "color": [0.88, 0.45, 0.35],
              "variants": [[0.88, 0.45, 0.35], [0.35, 0.55, 0.85], [0.92, 0.52, 0.18], [0.60, 0.45, 0.75]]},
    # city
    "Cone": {"shape": "box", "size": [0.2, 0.3, 0.2], "mass": 0.2, "points": 1, "com": 0.1, "steady": 1.0, "color": [0.98, 0.50, 0.16]},
    "Hydrant": {"shape": "box", "size": [0.18, 0.3, 0.18], "mass": 0.3, "points": 1, "com": 0.1, "steady": 1.0, "color": [0.96, 0.28, 0.28]},
    "TrashCan": {"shape": "box", "size": [0.24, 0.34, 0.24], "mass": 0.4, "points": 1, "com": 0.1, "steady": 1.0, "color": [0.35, 0.70, 0.50]},
    "Block": {"shape": "box", "size": [0.62, 0.5, 0.62], "mass": 1.5, "points": 3, "color": [0.98, 0.80, 0.30]},
    "Taxi": {"shape": "box", "size": [0.8, 0.42, 0.45], "mass": 2.0, "points": 4, "color": [0.99, 0.80, 0.15],
             "variants": [[0.99, 0.80, 0.15], [1.0, 0.68, 0.12], [0.96, 0.88, 0.38]]},
    "Bus": {"shape": "box", "size": [1.2, 0.55, 0.5], "mass": 3.5, "points": 7, "color": [0.95, 0.45, 0.20],
            "variants": [[0.95, 0.45, 0.20], [0.35, 0.65, 1.0], [0.96, 0.30, 0.34], [1.0, 0.76, 0.20]]},
    "Tower": {"shape": "box", "size": [0.9, 2.0, 0.9], "mass": 6.0, "points": 10, "color": [0.55, 0.68, 0.82],
              "tall": True, "com": 0.2},
    # beach
    "BeachBall": {"shape": "sphere", "radius": 0.16, "mass": 0.2, "points": 1, "color": [0.98, 0.35, 0.45]},
    "Bucket": {"shape": "box", "size": [0.2, 0.22, 0.2], "mass": 0.2, "points": 1, "com": 0.1, "steady": 1.0, "color": [0.25, 0.65, 0.95]},
    "Crab": {"shape": "box", "size": [0.26, 0.12, 0.2], "mass": 0.2, "points": 1, "com": 0.15, "steady": 1.0, "color": [0.92, 0.32, 0.25]},
    "DeckChair": {"shape": "box", "size": [0.3, 0.3, 0.6], "mass": 0.5, "points": 2, "com": 0.25, "color": [0.35, 0.62, 0.95]},
    "Umbrella": {"shape": "box", "size": [0.8, 0.9, 0.8], "mass": 0.8, "points": 3, "color": [0.95, 0.35, 0.45],
                 "tall": True, "com": 0.2,
                 "variants": [[0.95, 0.35, 0.45], [0.30, 0.70, 0.95], [0.98, 0.50, 0.15], [0.25, 0.68, 0.40]]},
    "Palm": {"shape": "box", "size": [0.5, 1.2, 0.5], "mass": 1.0, "points": 3, "color": [0.30, 0.68, 0.32],
             "tall": True, "com": 0.2, "sway": True},
    "Boat": {"shape": "box", "size": [1.3, 0.45, 0.6], "mass": 4.0, "points": 8, "color": [0.20, 0.45, 0.85]},
    "Hut": {"shape": "box", "size": [1.1, 1.0, 1.1], "mass": 4.5, "points": 9, "color": [0.70, 0.45, 0.25],
            "variants": [[0.70, 0.45, 0.25], [0.30, 0.62, 0.75], [0.90, 0.42, 0.38], [0.62, 0.42, 0.28]]},
    # snow
    "Gift": {"shape": "box", "size": [0.26, 0.26, 0.26], "mass": 0.3, "points": 1, "color": [0.85, 0.25, 0.30],
             "variants": [[0.85, 0.25, 0.30], [0.25, 0.60, 0.40], [0.30, 0.45, 0.90], [0.92, 0.48, 0.08]]},
    "Snowball": {"shape": "sphere", "radius": 0.15, "mass": 0.3, "points": 1, "color": [1.0, 1.0, 1.0]},
    "Snowman": {"shape": "box", "size": [0.36, 0.7, 0.36], "mass": 0.8, "points": 2, "color": [1.0, 1.0, 1.0],
                "tall": True, "com": 0.2},
    "Sled": {"shape": "box", "size": [0.3, 0.18, 0.6], "mass": 0.5, "points": 2, "com": 0.25, "color": [0.75, 0.45, 0.28]},
    "Pine": {"shape": "box", "size": [0.55, 1.1, 0.55], "mass": 1.0, "points": 3, "color": [0.18, 0.45, 0.32],
             "tall": True, "com": 0.2, "sway": True},
    "Igloo": {"shape": "box", "size": [1.1, 0.6, 1.1], "mass": 4.0, "points": 8, "color": [0.98, 0.99, 1.0]},
    "Cabin": {"shape": "box", "size": [1.25, 1.0, 1.25], "mass": 5.0, "points": 10, "color": [0.62, 0.40, 0.25]},
    # any band: takes points away, so the player steers around it
    "Bomb": {"shape": "sphere", "radius": 0.17, "mass": 0.6, "points": -3, "color": [0.15, 0.15, 0.18],
             "animator": "Animators/Prop_Wobble"},
}


def footprint_radius(kind):
    prop = PROPS[kind]
    if prop["shape"] == "sphere":
        return prop["radius"]
    w, _, d = prop["size"]
    return 0.5 * (w * w + d * d) ** 0.5


def height(kind):
    prop = PROPS[kind]
    return prop["radius"] * 2 if prop["shape"] == "sphere" else prop["size"][1]


# Every prop colour stands apart from its band's ground by at least this luminance contrast.
MIN_CONTRAST = 1.5


def luminance(rgb):
    """Relative luminance of an sRGB colour (0..1 channels)."""
    def linear(c):
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb[:3])
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)))
    return (lb + 0.05) / (la + 0.05)


def shown_colours(kind):
    """The colours a placed prop of this kind can show: its variants, else its one colour."""
    prop = PROPS[kind]
    return prop.get("variants", [prop["color"]])


def band_kinds(theme):
    """Every prop kind that stands in a band's levels (bombs go anywhere)."""
    return [k for part in ("small", "medium", "big") for k in theme[part]] + ["Bomb"]

