#!/usr/bin/env python3
"""Generates the level templates and theme materials under content/ from the
design table tools/levels.csv and the palette below.

    tools/generate_content.py           write the files
    tools/generate_content.py --check   exit 1 if any committed file differs
"""
import csv
import json
import math
import random
import pathlib
import sys

from generated_files import write_or_check

ROOT = pathlib.Path(__file__).resolve().parent.parent
CONTENT = ROOT / "content"
TABLE = ROOT / "tools" / "levels.csv"

# One ground and one boundary colour per theme band (levels 1-15, 16-30, 31-45, 46-60).
THEMES = [
    {"ground": [0.55, 0.80, 0.42, 1.0], "boundary": [0.93, 0.62, 0.33, 1.0]},  # park
    {"ground": [0.62, 0.66, 0.74, 1.0], "boundary": [0.96, 0.82, 0.30, 1.0]},  # city
    {"ground": [0.93, 0.82, 0.58, 1.0], "boundary": [0.45, 0.70, 0.86, 1.0]},  # beach
    {"ground": [0.86, 0.92, 0.97, 1.0], "boundary": [0.58, 0.45, 0.80, 1.0]},  # snow
]


def read_table():
    rows = []
    with TABLE.open() as f:
        lines = [line for line in f if line.strip() and not line.startswith("#")]
    for row in csv.reader(lines):
        level, hole, magnet, freeze, onboarding = (int(v) for v in row)
        rows.append({"level": level, "hole": hole == 1, "magnet": magnet == 1, "freeze": freeze == 1,
                     "onboarding": onboarding})
    numbers = [r["level"] for r in rows]
    if numbers != list(range(1, 61)):
        sys.exit(f"{TABLE}: expected one row for each level 1 to 60 in order")
    return rows


# Prop kinds: footprint, points, how they are built. Sizes are world units;
# the hole starts 1.05 across and grows by 0.2 per step.
PROPS = {
    "Crate": {"shape": "box", "size": [0.26, 0.26, 0.26], "mass": 0.4, "points": 1, "color": [0.86, 0.56, 0.30, 1]},
    "Ball": {"shape": "sphere", "radius": 0.14, "mass": 0.3, "points": 1, "color": [0.95, 0.35, 0.40, 1]},
    "Bench": {"shape": "box", "size": [0.55, 0.22, 0.22], "mass": 0.8, "points": 2, "color": [0.45, 0.62, 0.85, 1]},
    "Block": {"shape": "box", "size": [0.62, 0.5, 0.62], "mass": 1.5, "points": 3, "color": [0.98, 0.80, 0.30, 1]},
    "Car": {"shape": "box", "size": [0.8, 0.42, 0.45], "mass": 2.0, "points": 4, "color": [0.35, 0.75, 0.55, 1]},
    "House": {"shape": "box", "size": [1.05, 0.9, 1.05], "mass": 4.0, "points": 6, "color": [0.92, 0.92, 0.88, 1]},
}

# The hole's look: rim colours by skin ("Skin" setting), the pit's dark inside.
SKINS = [
    [0.97, 0.97, 1.0, 1.0],   # white
    [1.0, 0.78, 0.22, 1.0],   # gold
    [1.0, 0.45, 0.68, 1.0],   # pink
    [0.35, 0.85, 1.0, 1.0],   # sky
]
PIT_COLOR = [0.36, 0.3, 0.5, 1.0]      # lit near the top, it fades to black further down
GROUND_TILE = 1.0                      # the floor's faint checkerboard, in world units
EYE_WHITE = [0.98, 0.98, 1.0, 1.0]
EYE_PUPIL = [0.1, 0.09, 0.16, 1.0]

HOLE_OUTLINE_POINTS = 48
GROUND_HALF = (3.5, 6.0)      # the ground outline, x and z
BOUNDS_X = (-2.5, 2.5)        # where the hole may go
BOUNDS_Z = (-4.75, 4.75)
HOLE_START = (0.0, -3.6)


def ref(path):
    return {"ref": path}


def prop_object(kind, name, x, z, yaw):
    prop = PROPS[kind]
    if prop["shape"] == "box":
        collider = {"type": "BoxCollider", "size": prop["size"]}
        height = prop["size"][1]
    else:
        collider = {"type": "SphereCollider", "radius": prop["radius"]}
        height = prop["radius"] * 2
    return {
        "name": name,
        "position": [round(x, 3), round(height / 2 + 0.002, 3), round(z, 3)],
        "rotation": [0, round(yaw, 1), 0],
        "components": [
            {"type": "Rigidbody", "mass": prop["mass"]},
            collider,
            {"type": "Collectables", "Point": prop["points"]},
        ],
        # The low-poly model is built at the collider's size (content/Models/<kind>.json).
        "children": [
            {"name": "Model",
             "components": [{"type": "MeshRenderer", "mesh": f"Models/{kind}",
                             "material": {"asset": f"Materials/Prop_{kind}"}}]}
        ],
    }


def level_props(level):
    """Rising counts; bigger kinds appear as levels go on. Deterministic per level."""
    rng = random.Random(level * 7919)
    count = 40 + (level - 1) * 4
    mix = ["Crate"] * 6 + ["Ball"] * 4 + ["Bench"] * 2 + ["Block"] * 2
    if level >= 3:
        mix += ["Car"] * 2
    if level >= 8:
        mix += ["House"]
    props, placed = [], []
    attempts = 0
    while len(props) < count and attempts < count * 60:
        attempts += 1
        kind = rng.choice(mix)
        prop = PROPS[kind]
        r = 0.5 * math.hypot(prop["size"][0], prop["size"][2]) if prop["shape"] == "box" else prop["radius"]
        x = rng.uniform(-GROUND_HALF[0] + 0.5 + r, GROUND_HALF[0] - 0.5 - r)
        z = rng.uniform(-2.4, GROUND_HALF[1] - 0.5 - r)
        if any(math.hypot(x - px, z - pz) < r + pr + 0.04 for px, pz, pr in placed):
            continue
        placed.append((x, z, r))
        props.append(prop_object(kind, f"{kind}_{len(props) + 1}", x, z, rng.uniform(0, 90)))
    total = sum(PROPS[p["name"].rsplit("_", 1)[0]]["points"] for p in props)
    return props, total


def renderer(mesh, material, shadows=True):
    r = {"type": "MeshRenderer", "mesh": mesh, "material": {"asset": material}}
    if not shadows:
        r["castShadows"] = False
    return r


def eye():
    """A white eyeball with its pupil turned towards the camera (-z)."""
    return {"name": "Eye", "scale": [0.2, 0.2, 0.2],
            "components": [renderer("Sphere", "Materials/EyeWhite")],
            "children": [{"name": "Pupil", "position": [0, 0.08, -0.3], "scale": [0.55, 0.55, 0.55],
                          "components": [renderer("Sphere", "Materials/EyePupil", False)]}]}


def hole_look(root):
    """Under the opening a dark pit as wide as the outline; around it the rim, one per skin."""
    skins = [{"name": f"Skin_{i}", "active": i == 0, "components": [renderer("Ring", f"Materials/Skin_{i}", False)]}
             for i in range(len(SKINS))]
    return [
        {"name": "Pit", "position": [0, -0.75, 0], "scale": [1.0, 1.5, 1.0],
         "components": [renderer("OpenCylinder", "Materials/Pit", False)]},
        # The ring's inner edge is 0.4 across its unit size: 1.25 puts it on the outline.
        {"name": "Rim", "position": [0, 0.01, 0], "scale": [1.25, 1.0, 1.25], "children": skins},
    ]


def level_template(row):
    level = row["level"]
    definition = {
        "type": "LevelDefinition",
        "useHolePowerUp": row["hole"],
        "useMagnetPowerUp": row["magnet"],
        "useFreezePowerUp": row["freeze"],
        "isOnBoardingLevel": row["onboarding"] >= 0,
        "onBoardingId": max(row["onboarding"], 0),
    }
    props, total = level_props(level)
    win = int(total * 0.8)
    # Four growth steps, each a little longer than the last, all reached before the win.
    steps = [max(3, round(win * f)) for f in (0.10, 0.14, 0.18, 0.22)]
    root = f"Level_{level}"
    player = {
        "name": "Player",
        "position": [HOLE_START[0], 0, HOLE_START[1]],
        "components": [{
            "type": "Player",
            "moveSpeed": 12.0,
            "holeScript": ref(f"{root}/Player/Hole"),
            "leftEye": ref(f"{root}/Player/Hole/LeftEyeMount/Eye"),
            "rightEye": ref(f"{root}/Player/Hole/RightEyeMount/Eye"),
            "particleSystem": ref(f"{root}/Player/WinEffect"),
            "allSkins": [ref(f"{root}/Player/Hole/Rim/Skin_{i}") for i in range(len(SKINS))],
            "Xval": list(BOUNDS_X),
            "Zval": list(BOUNDS_Z),
        }],
        "children": [
            {"name": "Hole", "tag": "Hole",
             "components": [
                 {"type": "BoxCollider", "isTrigger": True, "center": [0, -0.2, 0], "size": [1.0, 0.4, 1.0]},
                 {"type": "OnChangePosition", "initialScale": 0.5, "player": ref(f"{root}/Player"),
                  "scaleParticles": ref(f"{root}/Player/Hole/GrowBurst")},
             ],
             "children": [
                 {"name": "GrowBurst", "components": [{"type": "ParticleSystem", "kind": "grow", "count": 28}]},
                 # Where things go in, so the pop of bits comes out of the hole.
                 {"name": "EatBurst", "components": [{"type": "ParticleSystem", "kind": "eat", "count": 16}]},
             ] + hole_look(root) + [
                 # On the hole, so they stay on its far rim as it grows and shrink with it on a fail.
                 {"name": "LeftEyeMount", "position": [-0.16, 0.3, 0.53], "children": [eye()]},
                 {"name": "RightEyeMount", "position": [0.16, 0.3, 0.53], "children": [eye()]},
             ]},
            {"name": "WinEffect", "active": False,
             "components": [{"type": "ParticleSystem", "kind": "fireworks", "count": 60, "duration": 1.5,
                             "playOnEnable": True}]},
        ],
    }
    scalar = {
        "name": "Scalar",
        "components": [
            {"type": "Scalar", "player": ref(f"{root}/Player"), "fillImage": {"scene": "Canvas/inGameScreen/TopBand/ProgressBar/Fill"},
             "pointsForScale": steps, "pointsForWin": win, "eatFX": ref(f"{root}/Player/Hole/EatBurst")},
        ],
    }
    # Authored where it moves itself, so it never overlaps the level before its first frame.
    killer = {
        "name": "Killer",
        "position": [0, -5, 0],
        "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": [40, 2, 40]},
            {"type": "Killer", "scalar": ref(f"{root}/Scalar")},
        ],
    }
    props_root = {"name": "Props", "children": props}
    return {"objects": [{"name": root, "components": [definition], "children": [player, scalar, killer, props_root]}]}


def circle(radius, points):
    """Counter-clockwise in the 2D plane."""
    return [[round(radius * math.cos(2 * math.pi * i / points), 5), round(radius * math.sin(2 * math.pi * i / points), 5)]
            for i in range(points)]


def outputs():
    files = {}
    for row in read_table():
        files[CONTENT / "Levels" / f"Level_{row['level']}.json"] = level_template(row)
    for kind, prop in PROPS.items():
        files[CONTENT / "Materials" / f"Prop_{kind}.json"] = {"color": prop["color"]}
    files[CONTENT / "Shapes" / "HoleOutline.json"] = {"points": circle(1.0, HOLE_OUTLINE_POINTS)}
    hx, hz = GROUND_HALF
    files[CONTENT / "Shapes" / "GroundOutline.json"] = {"points": [[-hx, -hz], [hx, -hz], [hx, hz], [-hx, hz]]}
    for i, color in enumerate(SKINS):
        files[CONTENT / "Materials" / f"Skin_{i}.json"] = {"color": color}
    files[CONTENT / "Materials" / "Pit.json"] = {"color": PIT_COLOR}
    files[CONTENT / "Materials" / "EyeWhite.json"] = {"color": EYE_WHITE}
    files[CONTENT / "Materials" / "EyePupil.json"] = {"color": EYE_PUPIL}
    for band, theme in enumerate(THEMES):
        files[CONTENT / "Materials" / f"Ground_{band}.json"] = {"color": theme["ground"], "tiles": GROUND_TILE}
        files[CONTENT / "Materials" / f"Boundary_{band}.json"] = {"color": theme["boundary"]}
    return {path: json.dumps(data, indent=2) + "\n" for path, data in files.items()}


def main():
    write_or_check(outputs(), ROOT, "tools/generate_content.py")


if __name__ == "__main__":
    main()
