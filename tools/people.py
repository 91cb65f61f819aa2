"""The level people: one person as template JSON, and the materials they wear.

Used by tools/generate_content.py:

    people.person_object(name, x, z, yaw, player_ref, kind, rng)  one placed person (a prefab instance)
    people.prefabs()  {resource path: prefab} of every kind and hair style
    people.materials()  {path under content/: material json} for the generator to write

A person is a root object carrying the body (rigid body, capsule, Collectables,
the behaviour component and the Animator) with a child "Rig" of bones that the
controllers in content/Animators/Person_*.json drive by name: "Body" (hips,
with "Head", "ArmL" and "ArmR" under it), "LegL" and "LegR". Limbs pivot at
the shoulder or hip, their mesh hangs below the pivot in a child. The person
faces +z (its forward, which Character turns towards the hole). An inactive
"IceSpike" of translucent crystals shows while the freeze power-up holds it.
"""

HEIGHT = 0.45     # feet to the top of the hair, in the person's own units
SCALE = 1.25      # how much larger a placed person is drawn and collides
RADIUS = 0.12     # footprint for placement (arms included)
POINTS = 2        # what swallowing one is worth
MASS = 0.5

KINDS = ("chaser", "bystander", "simple")
FOLLOW_SPEED = (1.2, 2.0)   # chasers: catchable by the hole (it moves at about 12) but visibly after it
MAGNET_SPEED = (1.4, 2.0)   # the magnet pulls at twice this

IDLE = "Animators/Person_Idle"
IDLE_VARIANTS = ["Animators/Person_Idle", "Animators/Person_Wave", "Animators/Person_Look"]
FLOATING = "Animators/Person_Float"

SKIN = [[1.0, 0.85, 0.72], [0.94, 0.74, 0.57], [0.78, 0.56, 0.4], [0.52, 0.36, 0.26]]
SHIRT = [[0.93, 0.33, 0.33], [0.3, 0.55, 0.93], [0.98, 0.8, 0.25], [0.36, 0.78, 0.45],
         [0.66, 0.42, 0.86], [0.98, 0.56, 0.3]]
TROUSERS = [[0.25, 0.36, 0.6], [0.28, 0.28, 0.32], [0.72, 0.64, 0.46], [0.42, 0.3, 0.22]]
HAIR = [[0.12, 0.1, 0.1], [0.4, 0.25, 0.14], [0.93, 0.8, 0.45], [0.8, 0.38, 0.18]]
ICE = [0.72, 0.9, 1.0, 0.6]   # below full alpha: drawn see-through
HAIR_STYLES = ("short", "long", "bun", "beanie", "none")


def _material(kind, i):
    return {"asset": f"Materials/Person_{kind}_{i}"}


def materials():
    """Every material a person may use, by path under content/."""
    files = {}
    for kind, colors in (("Skin", SKIN), ("Shirt", SHIRT), ("Trousers", TROUSERS), ("Hair", HAIR)):
        for i, color in enumerate(colors):
            files[f"Materials/Person_{kind}_{i}.json"] = {"color": color + [1.0]}
    files["Materials/Person_Ice.json"] = {"color": ICE}
    return files


def _part(name, mesh, material, position, scale, rotation=None, shadows=True):
    renderer = {"type": "MeshRenderer", "mesh": mesh, "material": material}
    if not shadows:
        renderer["castShadows"] = False
    part = {"name": name, "position": position, "scale": scale, "components": [renderer]}
    if rotation:
        part["rotation"] = rotation
    return part


def _bone(name, position, children):
    return {"name": name, "position": position, "children": children}


def _hair(style, hair, shirt):
    if style == "none":
        return []
    if style == "beanie":  # in the shirt's colour, no brim to hide the eyes from the camera above
        return [_part("Beanie", "Sphere", shirt, [0, 0.096, -0.004], [0.132, 0.085, 0.132]),
                _part("Pompom", "Sphere", shirt, [0, 0.142, -0.004], [0.04, 0.04, 0.04], shadows=False)]
    parts = [_part("Hair", "Sphere", hair, [0, 0.092, -0.006], [0.128, 0.075, 0.128])]
    if style == "long":
        parts.append(_part("Back", "Box", hair, [0, 0.045, -0.05], [0.12, 0.1, 0.035]))
    elif style == "bun":
        parts.append(_part("Bun", "Sphere", hair, [0, 0.118, -0.05], [0.055, 0.055, 0.055]))
    return parts


def _rig(skin, shirt, trousers, hair, style):
    """Bones at their pivots, meshes as children; the origin is between the feet."""
    eye = {"asset": "Materials/EyePupil"}
    head = _bone("Head", [0, 0.17, 0], [
        _part("Face", "Sphere", skin, [0, 0.06, 0], [0.12, 0.12, 0.12]),
        _part("EyeL", "Box", eye, [-0.024, 0.07, 0.056], [0.018, 0.024, 0.01], shadows=False),
        _part("EyeR", "Box", eye, [0.024, 0.07, 0.056], [0.018, 0.024, 0.01], shadows=False),
    ] + _hair(style, hair, shirt))

    def arm(name, side):
        return _bone(name, [side * 0.097, 0.145, 0],
                     [_part("Mesh", "Box", shirt, [0, -0.065, 0], [0.045, 0.14, 0.05])])

    def leg(name, side):
        return _bone(name, [side * 0.04, 0.15, 0],
                     [_part("Mesh", "Box", trousers, [0, -0.075, 0], [0.055, 0.15, 0.065])])

    body = _bone("Body", [0, 0.15, 0], [
        _part("Torso", "Box", shirt, [0, 0.08, 0], [0.15, 0.16, 0.095]),
        head, arm("ArmL", -1), arm("ArmR", 1),
    ])
    return {"name": "Rig", "children": [body, leg("LegL", -1), leg("LegR", 1)]}


def _ice_spike():
    ice = {"asset": "Materials/Person_Ice"}
    return {"name": "IceSpike", "active": False, "children": [
        _part("Crystal_0", "Cone", ice, [0.06, 0.2, 0.04], [0.17, 0.44, 0.17], [0, 0, -10], False),
        _part("Crystal_1", "Cone", ice, [-0.07, 0.16, 0.03], [0.14, 0.34, 0.14], [8, 0, 14], False),
        _part("Crystal_2", "Cone", ice, [0.0, 0.13, -0.07], [0.13, 0.28, 0.13], [-16, 0, 4], False),
        _part("Base", "Box", ice, [0, 0.03, 0], [0.26, 0.06, 0.22], [0, 30, 0], False),
    ]}


def person_prefab(kind, style):
    """People/<kind>_<style>: one person of a kind and hair style in the first colours; each
    placed person is an instance that sets its own colours, speed and idle (person_object)."""
    first = [_material(part, 0) for part in ("Skin", "Shirt", "Trousers", "Hair")]
    me = {"ref": "Person"}
    if kind == "simple":
        behaviour = [{"type": "SimpleCharacter", "animator": me, "controller": {"asset": FLOATING}}]
    else:
        chaser = kind == "chaser"
        behaviour = [{"type": "Character", "toFollowHole": chaser, "animator": me,
                      "iceSPike": {"ref": "Person/IceSpike"}}]
        if not chaser:
            behaviour.append({"type": "ChangeAnimator", "animator": me,
                              "anims": [{"asset": a} for a in IDLE_VARIANTS]})
    return {"objects": [{
        "name": "Person",
        # A little larger than life beside the props, so a chase reads from the camera's height.
        "scale": [SCALE, SCALE, SCALE],
        "components": [
            {"type": "Rigidbody", "mass": MASS},
            {"type": "CapsuleCollider", "radius": 0.085, "height": HEIGHT, "center": [0, HEIGHT / 2, 0]},
            {"type": "Collectables", "isCharacter": True, "Point": POINTS},
            {"type": "Animator", "controller": {"asset": IDLE}},
        ] + behaviour,
        # Only a Character freezes: a SimpleCharacter needs no ice.
        "children": [_rig(*first, style)] + ([] if kind == "simple" else [_ice_spike()]),
    }]}


def prefabs():
    """Every person prefab, by resource path."""
    return {f"People/{kind}_{style}": person_prefab(kind, style) for kind in KINDS for style in HAIR_STYLES}


def _dressed(rig, prefix):
    """The path of every part of a rig whose material an instance sets, with that material."""
    for child in rig.get("children", []):
        path = f"{prefix}/{child['name']}"
        for c in child.get("components", []):
            if c["type"] == "MeshRenderer" and c["material"]["asset"].startswith("Materials/Person_"):
                yield path, c["material"]
        yield from _dressed(child, path)


def person_object(name, x, z, yaw, player_ref, kind, rng):
    """One person standing at (x, z), turned `yaw` degrees about y (facing +z at 0): an
    instance of its kind's and hair style's prefab that sets its colours, speed and idle.

    player_ref: the reference to the hole avatar, {"ref": "Level_7/Player"}.
    kind: "chaser" (a Character that chases the hole), "bystander" (a Character
    that stands about, with a random idle variant) or "simple" (a SimpleCharacter
    that only floats to the magnet).
    rng: a random.Random; colours, hair and speeds are drawn from it.
    """
    if kind not in KINDS:
        raise ValueError(f"person kind must be one of {', '.join(KINDS)}, not {kind!r}")
    skin = _material("Skin", rng.randrange(len(SKIN)))
    shirt = _material("Shirt", rng.randrange(len(SHIRT)))
    trousers = _material("Trousers", rng.randrange(len(TROUSERS)))
    hair = _material("Hair", rng.randrange(len(HAIR)))
    style = rng.choice(HAIR_STYLES)

    if kind == "simple":
        idle = rng.choice(IDLE_VARIANTS)
        fields = {"SimpleCharacter.followSpeed": round(rng.uniform(*MAGNET_SPEED), 2)}
    else:
        idle = IDLE
        chaser = kind == "chaser"
        fields = {"Character.player": player_ref,
                  "Character.followSpeed": round(rng.uniform(*(FOLLOW_SPEED if chaser else MAGNET_SPEED)), 2)}
    if idle != IDLE:
        fields["Animator.controller"] = {"asset": idle}
    first = _rig(*[_material(part, 0) for part in ("Skin", "Shirt", "Trousers", "Hair")], style)
    mine = _rig(skin, shirt, trousers, hair, style)
    for (path, default), (_, material) in zip(_dressed(first, "Person/Rig"), _dressed(mine, "Person/Rig")):
        if material != default:
            fields[f"{path}:MeshRenderer.material"] = material
    return {
        "prefab": f"People/{kind}_{style}",
        "name": name,
        # The person's origin is at its feet, level with the hole it steps toward, so
        # chasing moves it across the ground and never pulls it into it.
        "position": [round(x, 3), 0.002, round(z, 3)],
        "rotation": [0, round(yaw, 1), 0],
        "set": fields,
    }
