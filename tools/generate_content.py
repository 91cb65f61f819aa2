#!/usr/bin/env python3
"""Generates the level templates, the prop and hole prefabs and the theme
materials from the design table tools/levels.csv, the prop catalogue
(tools/level_catalogue.py), the layouts (tools/level_layouts.py) and the people
(tools/people.py). The build runs it into the build tree's content folder.

    tools/generate_content.py --out BUILD/content
"""
import csv
import math
import random
import pathlib
import sys

from generated_files import json_text, output_dir, write_outputs
from level_catalogue import PROPS, ROLES, THEMES, height, paint_colours, paint_materials
from level_layouts import BOUNDARY_AREA, BOUNDARY_START_CLEAR, LAYOUTS, OPEN_AREA, OPEN_START_CLEAR, Placer, arrange
import hole_skins
import people

ROOT = pathlib.Path(__file__).resolve().parent.parent
CONTENT = None  # the output folder, from --out
TABLE = ROOT / "tools" / "levels.csv"
LEVEL_COUNT = 60
LEVELS_PER_BAND = 15

COLUMNS = {"level": int, "layout": str, "count": int, "big": int, "bombs": int, "chasers": int,
           "bystanders": int, "simple": int, "boundary": int, "growths": int, "win_pct": int,
           "move_speed": float, "time_limit": float, "hole": int, "magnet": int, "freeze": int,
           "onboarding": int}


def read_table():
    with TABLE.open() as f:
        lines = [line for line in f if line.strip() and not line.startswith("#")]
    reader = csv.DictReader(lines)
    if reader.fieldnames != list(COLUMNS):
        sys.exit(f"{TABLE}: expected the columns {','.join(COLUMNS)}")
    rows = []
    for n, raw in enumerate(reader, start=1):
        try:
            row = {key: cast(raw[key]) for key, cast in COLUMNS.items()}
        except (TypeError, ValueError) as e:
            sys.exit(f"{TABLE}: level row {n}: {e}")
        if row["layout"] not in LAYOUTS:
            sys.exit(f"{TABLE}: level {row['level']}: layout must be one of {', '.join(sorted(LAYOUTS))}")
        if not 3 <= row["growths"] <= 6:
            sys.exit(f"{TABLE}: level {row['level']}: growths must be 3 to 6")
        if not 10 <= row["win_pct"] <= 100:
            sys.exit(f"{TABLE}: level {row['level']}: win_pct must be 10 to 100")
        rows.append(row)
    if [r["level"] for r in rows] != list(range(1, LEVEL_COUNT + 1)):
        sys.exit(f"{TABLE}: expected one row for each level 1 to {LEVEL_COUNT} in order")
    return rows


# The hole's look: a rim by skin ("Skin" setting, tools/hole_skins.py), the pit's dark inside.
SKINS = hole_skins.SKINS
PIT_COLOR = [0.36, 0.3, 0.5, 1.0]      # lit near the top, it fades to black further down
DEATH_BOUNDARY_COLOR = [1.0, 0.3, 0.33, 0.7]  # the arena's see-through red wall: nothing may touch it
GROUND_TILE = 1.0                      # the floor's faint checkerboard, in world units
EYE_WHITE = [0.98, 0.98, 1.0, 1.0]
EYE_PUPIL = [0.1, 0.09, 0.16, 1.0]

HOLE_OUTLINE_POINTS = 48
GROUND_HALF = (3.5, 6.0)      # the ground outline, x and z
BOUNDS_X = (-2.5, 2.5)        # where the hole may go
BOUNDS_Z = (-4.75, 4.75)
HOLE_START = (0.0, -3.6)
# Growth steps take this share of the winning points, so the last growth comes well before the win.
GROWTH_SHARE = 0.6
PERSON_RADIUS = 0.16          # room a person needs where it stands
PAINT_HEIGHT, PAINT_STEP = 0.003, 0.0012  # paint lies just over the ground, under the hole's rim (0.01)


def ref(path):
    return {"ref": path}


def band_of(level):
    return (level - 1) // LEVELS_PER_BAND


def centre_of_mass(kind):
    """Height of the body's origin (its centre of mass) above the prop's base."""
    return height(kind) * PROPS[kind].get("com", 0.5)


def lift(kind):
    """How far the shape's middle sits above the centre of mass."""
    return round(height(kind) / 2 - centre_of_mass(kind), 3)


def collider(kind):
    prop = PROPS[kind]
    up = lift(kind)
    if prop["shape"] == "box":
        c = {"type": "BoxCollider", "size": prop["size"]}
    else:
        c = {"type": "SphereCollider", "radius": prop["radius"]}
    if up:
        c["center"] = [0, up, 0]
    return c


def model_children(kind, path):
    """The low-poly model is built at the collider's size (content/Models/<kind>.json).
    Kinds with colour variants carry one model per variant and show one of them."""
    prop = PROPS[kind]
    up = lift(kind)
    placed = {"position": [0, up, 0]} if up else {}
    if prop.get("sway"):
        h = height(kind)
        model = {"name": "Model", "position": [0, round(h / 2, 3), 0],
                 "components": [renderer(f"Models/{kind}", f"Materials/Prop_{kind}")]}
        pivot = {"name": "Pivot", "position": [0, round(-centre_of_mass(kind), 3), 0], "children": [model]}
        return [pivot], [{"type": "Animator", "controller": {"asset": "Animators/Prop_Sway"}}]
    if "variants" not in prop:
        return [{"name": "Model", **placed, "components": [renderer(f"Models/{kind}", f"Materials/Prop_{kind}")]}], []
    children = [{"name": f"Color_{i}", "active": i == 0, **placed,
                 "components": [renderer(f"Models/{kind}", f"Materials/Prop_{kind}_{i}")]}
                for i in range(len(prop["variants"]))]
    change = {"type": "ChangeColors", "isRandomizeColors": True,
              "colors": [ref(f"{path}/Color_{i}") for i in range(len(prop["variants"]))]}
    return children, [change]


def prop_prefab(kind):
    """Props/<kind>: one prop as every level places it; its references start at its own name."""
    prop = PROPS[kind]
    children, extra = model_children(kind, kind)
    body = {"type": "Rigidbody", "mass": prop["mass"]}
    if "steady" in prop:
        body["angularDrag"] = prop["steady"]
    components = [
        body,
        collider(kind),
        {"type": "Collectables", "Point": prop["points"]},
    ] + extra
    if "animator" in prop:
        components.append({"type": "Animator", "controller": {"asset": prop["animator"]}})
    # Narrow props start at rest, so they stand still until something touches them.
    if prop.get("tall"):
        components.append({"type": "RigidbodySleep"})
    return {"objects": [{"name": kind, "components": components, "children": children}]}


def prop_object(kind, name, x, z, yaw, layer):
    """One placed prop: an instance of its prefab on one line."""
    h = height(kind)
    y = centre_of_mass(kind) + 0.002 + layer * (h + 0.004)
    instance = {"prefab": f"Props/{kind}", "name": name, "position": [round(x, 3), round(y, 3), round(z, 3)],
                "rotation": [0, round(yaw, 1), 0]}
    # Piled props start at rest too.
    if layer > 0 and not PROPS[kind].get("tall"):
        instance["components"] = [{"type": "RigidbodySleep"}]
    return instance


def level_props(row, root):
    """Props, bombs and people of one level; deterministic per level."""
    level = row["level"]
    rng = random.Random(level * 7919)
    band = band_of(level)
    theme = dict(THEMES[band], roles=ROLES[band], paint=paint_materials(band))
    boundary = row["boundary"] == 1
    placer = (Placer(BOUNDARY_AREA, BOUNDARY_START_CLEAR, calm=True) if boundary
              else Placer(OPEN_AREA, OPEN_START_CLEAR))
    # Later in a band the set pieces grow and more of the mix is medium props.
    grow = ((level - 1) % LEVELS_PER_BAND) / (LEVELS_PER_BAND - 1)
    medium_share = 0.15 + 0.25 * grow
    try:
        arrange(placer, theme, row["layout"], row["count"], row["big"], row["bombs"], grow, medium_share, rng)
    except ValueError as e:
        sys.exit(f"{TABLE}: level {level}: {e}")
    props = []
    for kind, x, z, yaw, layer in placer.placements:
        name = f"{kind}_{len(props) + 1}"
        props.append(prop_object(kind, name, x, z, yaw, layer))
    total = sum(PROPS[kind]["points"] for kind, *_ in placer.placements if PROPS[kind]["points"] > 0)
    crowd = [("chaser", row["chasers"]), ("bystander", row["bystanders"]), ("simple", row["simple"])]
    for kind, n in crowd:
        for _ in range(n):
            if not placer.scatter("Crate", rng, tries=200, radius=PERSON_RADIUS):
                continue
            _, x, z, yaw, _ = placer.placements.pop()
            name = f"Person_{len(props) + 1}"
            person = people.person_object(name, x, z, yaw, ref(f"{root}/Player"), kind, rng)
            props.append(person)
            total += max(0, people.POINTS)
    return props, total, paint_objects(placer.paint)


def paint_objects(paint):
    """One flat object per paint material, drawn in the order the set pieces laid them down
    (each a little above the one before, so a road's dashes lie on the road)."""
    by_material = {}
    for material, outline in paint:
        by_material.setdefault(material, []).append([[round(x, 3), round(z, 3)] for x, z in outline])
    objects = []
    for n, (material, outlines) in enumerate(by_material.items()):
        objects.append({
            "name": f"Paint_{n + 1}", "position": [0, round(PAINT_HEIGHT + PAINT_STEP * n, 4), 0], "rotation": [90, 0, 0],
            "components": [renderer("", material, shadows=False), {"type": "GroundView", "outlines": outlines}]})
    return objects


def growth_steps(win, growths):
    """Each growth a little longer than the last; together GROWTH_SHARE of the winning points."""
    weights = [1 + 0.3 * i for i in range(growths)]
    scale = win * GROWTH_SHARE / sum(weights)
    return [max(3, round(w * scale)) for w in weights]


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


def skin_object(i, skin):
    """One skin under the rim: its ring with marks and decoration, and what it adds to each eye."""
    obj = {"name": f"Skin_{i}", "active": i == 0, "components": [renderer(f"Models/HoleSkin_{i}", f"Materials/Skin_{i}", False)]}
    if skin["eyes"]:
        sides = ("Left", "Right")
        obj["children"] = [{"name": f"{side}Look", "position": list(at),
                            "components": [renderer(f"Models/HoleEyes_{skin['eyes']}", "Materials/EyePupil", False)]}
                           for side, at in zip(sides, hole_skins.EYE_POSITIONS)]
        obj["components"].append({"type": "SkinEyes",
                                  "eyes": [ref(f"Player/Hole/{side}EyeMount/Eye") for side in sides],
                                  "looks": [ref(f"Player/Hole/Rim/Skin_{i}/{side}Look") for side in sides]})
    return obj


def hole_look():
    """Under the opening a dark pit as wide as the outline; around it the rim, one per skin."""
    skins = [skin_object(i, skin) for i, skin in enumerate(SKINS)]
    return [
        {"name": "Pit", "position": [0, -0.75, 0], "scale": [1.0, 1.5, 1.0],
         "components": [renderer("OpenCylinder", "Materials/Pit", False)]},
        # The ring's inner edge is 0.4 across its unit size: 1.25 puts it on the outline.
        {"name": "Rim", "position": [0, 0.01, 0], "scale": [1.25, 1.0, 1.25], "children": skins},
    ]


def hole_avatar():
    """Prefabs/HoleAvatar: the hole avatar (Player), the points counter (Scalar) and the
    Killer below the ground. Each level places it once and sets its start, speed and points."""
    player = {
        "name": "Player",
        "components": [{
            "type": "Player",
            "holeScript": ref("Player/Hole"),
            "leftEye": ref("Player/Hole/LeftEyeMount/Eye"),
            "rightEye": ref("Player/Hole/RightEyeMount/Eye"),
            "particleSystem": ref("Player/WinEffect"),
            "allSkins": [ref(f"Player/Hole/Rim/Skin_{i}") for i in range(len(SKINS))],
            "Xval": list(BOUNDS_X),
            "Zval": list(BOUNDS_Z),
        }, {"type": "HoleMood", "player": ref("Player"), "confetti": {"scene": "Main Camera/Confetti"}}],
        "children": [
            {"name": "Hole", "tag": "Hole",
             "components": [
                 # The trigger is the opening itself (the outline's radius times initialScale), reaching a
                 # little above the ground so that whatever rests over the opening touches it.
                 {"type": "CylinderCollider", "isTrigger": True, "center": [0, -0.175, 0], "radius": 0.5,
                  "height": 0.45},
                 {"type": "OnChangePosition", "initialScale": 0.5, "player": ref("Player"),
                  "scaleParticles": ref("Player/Hole/GrowBurst")},
             ],
             "children": [
                 {"name": "GrowBurst", "components": [{"type": "ParticleSystem", "kind": "grow", "count": 28}]},
                 # Where things go in, so the pop of bits comes out of the hole.
                 {"name": "EatBurst", "components": [{"type": "ParticleSystem", "kind": "eat", "count": 16}]},
             ] + hole_look() + [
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
            {"type": "Scalar", "player": ref("Player"), "fillImage": {"scene": "Canvas/inGameScreen/TopBand/ProgressBar/Fill"},
             "eatFX": ref("Player/Hole/EatBurst")},
        ],
    }
    # Authored where it moves itself, so it never overlaps the level before its first frame.
    killer = {
        "name": "Killer",
        "position": [0, -5, 0],
        "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": [40, 2, 40]},
            {"type": "Killer", "scalar": ref("Scalar")},
        ],
    }
    return {"objects": [player, scalar, killer]}


# The world beyond the walls, by band: land all round the board and a few themed things on it.
# Decoration only: meshes without bodies, so nothing out there can be swallowed or pushed.
SURROUND_LAND = [[0.47, 0.76, 0.38, 1.0], [0.28, 0.29, 0.33, 1.0], [0.95, 0.86, 0.64, 1.0], [0.93, 0.96, 1.0, 1.0]]
KERB_COLOR = [0.80, 0.80, 0.84, 1.0]
STRIPE_COLOR = [0.98, 0.92, 0.55, 1.0]
SURROUND_WATER = [0.30, 0.66, 0.90, 1.0]


def decor(name, mesh, material, position, scale, yaw=0.0):
    return {"name": name, "position": [round(v, 3) for v in position], "rotation": [0, yaw, 0],
            "scale": [round(v, 3) for v in scale], "components": [renderer(mesh, material)]}


def surroundings(band, level):
    """Land beyond the walls (four slabs round the board, never under the hole) and the band's
    scenery on it: trees for the park, a street with kerbs for the city, water and sand for the
    beach, drifts for the snow. Placed the same way in every level of a band, turned a little by level."""
    rng = random.Random(band * 101 + level)
    land = f"Materials/Surround_{band}"
    hx, hz = GROUND_HALF[0] + 0.4, GROUND_HALF[1] + 0.4
    far = 30.0
    parts = [
        decor("LandNorth", "Box", land, (0, -0.06, hz + far / 2), (2 * far, 0.1, far)),
        decor("LandSouth", "Box", land, (0, -0.06, -hz - far / 2), (2 * far, 0.1, far)),
        decor("LandEast", "Box", land, (hx + far / 2, -0.06, 0), (far, 0.1, 2 * hz)),
        decor("LandWest", "Box", land, (-hx - far / 2, -0.06, 0), (far, 0.1, 2 * hz)),
    ]
    rows = [hz + 0.7, hz + 1.9, -hz - 0.8]
    if band == 0:  # park: rows of trees and bushes
        for r, z in enumerate(rows):
            for i in range(9):
                x = -4.4 + i * 1.1 + rng.uniform(-0.25, 0.25)
                kind = "Tree" if (i + r) % 3 else "Bush"
                s = 1.0 if kind == "Tree" else 0.36
                h = 0.5 * s if kind == "Tree" else 0.18
                parts.append(decor(f"{kind}_{r}_{i}", f"Models/{kind}", f"Materials/Prop_{kind}",
                                   (x, h, z + rng.uniform(-0.2, 0.2)), (s, s, s), round(rng.uniform(0, 360), 1)))
    elif band == 1:  # city: a street along each end, with kerbs and a dashed middle line, traffic on the near one
        for end, z in (("North", hz + 1.2), ("South", -hz - 1.2)):
            sign = 1 if z > 0 else -1
            parts.append(decor(f"Kerb{end}", "Box", "Materials/Kerb", (0, 0.02, z - sign * 0.75), (2 * far, 0.08, 0.22)))
            parts.append(decor(f"FarKerb{end}", "Box", "Materials/Kerb", (0, 0.02, z + sign * 0.75), (2 * far, 0.08, 0.22)))
            for i in range(12):
                parts.append(decor(f"Stripe{end}_{i}", "Box", "Materials/Stripe", (-6.6 + i * 1.2, 0.0, z),
                                   (0.55, 0.02, 0.08)))
            for i in range(5 if z < 0 else 0):  # the far end lies under the HUD: no traffic there
                kind = rng.choice(["Car", "Taxi", "Bus"])
                material = f"Materials/Prop_{kind}_{rng.randrange(len(PROPS[kind]['variants']))}"
                parts.append(decor(f"Traffic{end}_{i}", f"Models/{kind}", material,
                                   (-4 + i * 2.1 + rng.uniform(-0.3, 0.3), height(kind) / 2, z + sign * 0.3 * (i % 2 * 2 - 1)),
                                   (1, 1, 1), 0 if i % 2 else 180))
    elif band == 2:  # beach: the sea beyond the north wall, sand with palms and umbrellas
        parts[0] = decor("Sea", "Box", "Materials/Sea", (0, -0.05, hz + 0.6 + far / 2), (2 * far, 0.1, far))
        parts.append(decor("Shore", "Box", land, (0, -0.05, hz + 0.3), (2 * far, 0.1, 0.6)))
        for i in range(8):
            kind = "Palm" if i % 2 else "Umbrella"
            material = f"Materials/Prop_{kind}" if kind == "Palm" else f"Materials/Prop_Umbrella_{i % 4}"
            parts.append(decor(f"{kind}_{i}", f"Models/{kind}", material,
                               (-4.2 + i * 1.2 + rng.uniform(-0.2, 0.2), height(kind) / 2, -hz - 0.9 + rng.uniform(-0.2, 0.2)),
                               (1, 1, 1), round(rng.uniform(0, 360), 1)))
    else:  # snow: soft drifts and pines
        for r, z in enumerate(rows):
            for i in range(8):
                x = -4.3 + i * 1.25 + rng.uniform(-0.3, 0.3)
                if (i + r) % 2:
                    parts.append(decor(f"Drift_{r}_{i}", "Sphere", "Materials/Drift", (x, 0.0, z),
                                       (rng.uniform(0.9, 1.5), 0.45, rng.uniform(0.6, 0.9))))
                else:
                    parts.append(decor(f"Pine_{r}_{i}", "Models/Pine", "Materials/Prop_Pine",
                                       (x, height("Pine") / 2, z), (1, 1, 1), round(rng.uniform(0, 360), 1)))
    return {"name": "Surroundings", "children": parts}


def level_template(row):
    level = row["level"]
    definition = {
        "type": "LevelDefinition",
        "useHolePowerUp": row["hole"] == 1,
        "useMagnetPowerUp": row["magnet"] == 1,
        "useFreezePowerUp": row["freeze"] == 1,
        "isOnBoardingLevel": row["onboarding"] >= 0,
        "onBoardingId": max(row["onboarding"], 0),
    }
    root = f"Level_{level}"
    props, total, paint = level_props(row, root)
    win = int(total * row["win_pct"] / 100)
    steps = growth_steps(win, row["growths"])
    boundary = row["boundary"] == 1
    start = BOUNDARY_START_CLEAR[0] if boundary else HOLE_START
    avatar = {"prefab": "Prefabs/HoleAvatar", "set": {
        "Player:position": [start[0], 0, start[1]], "Player:Player.moveSpeed": row["move_speed"],
        "Player:Player.isBoundaryLevel": boundary, "Scalar:Scalar.pointsForScale": steps,
        "Scalar:Scalar.pointsForWin": win}}
    props_root = {"name": "Props", "children": props}
    paint_root = {"name": "Paint", "children": paint}
    scenery = surroundings(band_of(level), level)
    return {"objects": [{"name": root, "components": [definition],
                         "children": [avatar, paint_root, props_root, scenery]}]}


def circle(radius, points):
    """Counter-clockwise in the 2D plane."""
    return [[round(radius * math.cos(2 * math.pi * i / points), 5), round(radius * math.sin(2 * math.pi * i / points), 5)]
            for i in range(points)]


def outputs():
    files = {}
    rows = read_table()
    for row in rows:
        files[CONTENT / "Levels" / f"Level_{row['level']}.json"] = level_template(row)
    files[CONTENT / "Prefabs" / "HoleAvatar.json"] = hole_avatar()
    files[CONTENT / "Levels" / "AutoplayLimits.json"] = {"seconds": [row["time_limit"] for row in rows]}
    for kind, prop in PROPS.items():
        files[CONTENT / "Props" / f"{kind}.json"] = prop_prefab(kind)
        files[CONTENT / "Materials" / f"Prop_{kind}.json"] = {"color": prop["color"] + [1]}
        for i, color in enumerate(prop.get("variants", [])):
            files[CONTENT / "Materials" / f"Prop_{kind}_{i}.json"] = {"color": color + [1]}
    for path, colour in paint_colours().items():
        files[CONTENT / f"{path}.json"] = {"color": colour + [1]}
    for path, material in people.materials().items():
        files[CONTENT / path] = material
    for path, prefab in people.prefabs().items():
        files[CONTENT / f"{path}.json"] = prefab
    files[CONTENT / "Shapes" / "HoleOutline.json"] = {"points": circle(1.0, HOLE_OUTLINE_POINTS)}
    hx, hz = GROUND_HALF
    files[CONTENT / "Shapes" / "GroundOutline.json"] = {"points": [[-hx, -hz], [hx, -hz], [hx, hz], [-hx, hz]]}
    for i, skin in enumerate(SKINS):
        files[CONTENT / "Materials" / f"Skin_{i}.json"] = {"color": skin["rim"] + [1.0]}
        files[CONTENT / "Models" / f"HoleSkin_{i}.json"] = hole_skins.model(skin)
    for style in sorted({skin["eyes"] for skin in SKINS if skin["eyes"]}):
        files[CONTENT / "Models" / f"HoleEyes_{style}.json"] = {"parts": hole_skins.eye_parts(style)}
    files[CONTENT / "Materials" / "Pit.json"] = {"color": PIT_COLOR}
    files[CONTENT / "Materials" / "DeathBoundary.json"] = {"color": DEATH_BOUNDARY_COLOR}
    files[CONTENT / "Materials" / "EyeWhite.json"] = {"color": EYE_WHITE}
    files[CONTENT / "Materials" / "EyePupil.json"] = {"color": EYE_PUPIL}
    for band, color in enumerate(SURROUND_LAND):
        files[CONTENT / "Materials" / f"Surround_{band}.json"] = {"color": color}
    files[CONTENT / "Materials" / "Kerb.json"] = {"color": KERB_COLOR}
    files[CONTENT / "Materials" / "Stripe.json"] = {"color": STRIPE_COLOR}
    files[CONTENT / "Materials" / "Sea.json"] = {"color": SURROUND_WATER}
    files[CONTENT / "Materials" / "Drift.json"] = {"color": [0.96, 0.98, 1.0, 1.0]}
    for band, theme in enumerate(THEMES):
        files[CONTENT / "Materials" / f"Ground_{band}.json"] = {"color": theme["ground"], "tiles": GROUND_TILE}
        files[CONTENT / "Materials" / f"Boundary_{band}.json"] = {"color": theme["boundary"]}
    return {path: json_text(data) for path, data in files.items()}


def main():
    global CONTENT
    CONTENT = output_dir()
    write_outputs(outputs())


if __name__ == "__main__":
    main()
