#!/usr/bin/env python3
"""What the level generator promises of every level it makes: props where the
hole can reach them and not on top of each other, the hole's start clear,
piles no higher than two, each bomb of the table placed, and the paint lying
flat on the board without a collider."""
import math
import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools"))
import generate_content  # noqa: E402
from level_catalogue import PROPS, footprint_radius, height  # noqa: E402
from level_layouts import BOUNDARY_AREA, BOUNDARY_START_CLEAR, OPEN_AREA, OPEN_START_CLEAR  # noqa: E402


def props_of(props):
    """(name, kind, x, z, layer) of every prop (people left out); layer 0 stands on the ground."""
    out = []
    for p in props:
        kind = p["name"].rsplit("_", 1)[0]
        if kind in PROPS:
            x, y, z = p["position"]
            h = height(kind)
            out.append((p["name"], kind, x, z, round((y - h / 2) / (h + 0.004))))
    return out


class LevelLayoutsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.levels = []
        for row in generate_content.read_table():
            root = generate_content.level_template(row)["objects"][0]
            children = {c.get("name"): c for c in root["children"]}
            cls.levels.append((row, props_of(children["Props"]["children"]), children["Paint"]["children"]))

    def test_props_stand_apart_within_reach_and_clear_of_the_start(self):
        for row, props, _ in self.levels:
            with self.subTest(level=row["level"]):
                area, ((sx, sz), clear) = ((BOUNDARY_AREA, BOUNDARY_START_CLEAR) if row["boundary"]
                                           else (OPEN_AREA, OPEN_START_CLEAR))
                standing = []
                for name, kind, x, z, layer in props:
                    r = footprint_radius(kind)
                    self.assertTrue(area["x"][0] - 1e-3 <= x - r and x + r <= area["x"][1] + 1e-3, name)
                    self.assertTrue(area["z"][0] - 1e-3 <= z - r and z + r <= area["z"][1] + 1e-3, name)
                    if layer == 0:
                        self.assertGreaterEqual(math.hypot(x - sx, z - sz), clear + r - 1e-3, name)
                        standing.append((name, x, z, r))
                for i, (name, x, z, r) in enumerate(standing):
                    for name2, x2, z2, r2 in standing[i + 1:]:
                        # Footprints are bounding circles: the four of a pile's base sit edge to edge inside theirs.
                        self.assertGreater(math.hypot(x - x2, z - z2), 0.7 * (r + r2), f"{name} and {name2}")

    def test_piles_are_at_most_two_high_and_each_bomb_is_placed(self):
        for row, props, _ in self.levels:
            with self.subTest(level=row["level"]):
                self.assertLessEqual(max(layer for *_, layer in props), 1)
                self.assertEqual(sum(1 for _, kind, *_ in props if kind == "Bomb"), row["bombs"])

    def test_paint_is_flat_decoration_inside_the_ground(self):
        hx, hz = generate_content.GROUND_HALF
        for row, _, paint in self.levels:
            with self.subTest(level=row["level"]):
                self.assertTrue(paint, "every level has something painted on its ground")
                for obj in paint:
                    types = sorted(c["type"] for c in obj["components"])
                    self.assertEqual(types, ["GroundView", "MeshRenderer"], "no collider, nothing to swallow")
                    self.assertLess(obj["position"][1], 0.01, "under the hole's rim")
                    view = next(c for c in obj["components"] if c["type"] == "GroundView")
                    for outline in view["outlines"]:
                        for x, z in outline:
                            self.assertTrue(-hx <= x <= hx and -hz <= z <= hz, obj["name"])


if __name__ == "__main__":
    unittest.main()
