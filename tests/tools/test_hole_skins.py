"""The hole's skins as the shop sells them: their button names are ownership keys that
players' stored settings hold, so they stay Skin_0, Skin_1, ... in the skins' order, and
the automation contract lists each one as the game has it."""
import pathlib
import re
import sys
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))

from hole_skins import SKINS  # noqa: E402

HOW = {"free": "free from the start", "video": "a rewarded video"}


class HoleSkinsTest(unittest.TestCase):
    def test_keys_follow_the_skin_order_and_captions_are_distinct(self):
        self.assertGreaterEqual(len(SKINS), 8)
        self.assertEqual([s["key"] for s in SKINS], [f"Skin_{i}" for i in range(len(SKINS))])
        self.assertEqual(len({s["caption"] for s in SKINS}), len(SKINS))
        self.assertEqual(SKINS[0]["how"], "free", "a fresh install wears skin 0, so it is owned")

    def test_a_mix_of_free_coin_and_video_skins_with_coin_prices_in_reach(self):
        self.assertEqual({s["how"] for s in SKINS}, {"free", "coins", "video"})
        for s in SKINS:
            if s["how"] == "coins":
                with self.subTest(skin=s["key"]):
                    self.assertTrue(100 <= s["price"] <= 1000)

    def test_the_contract_lists_every_skin_as_the_game_has_it(self):
        text = (ROOT / "docs" / "automation.md").read_text()
        rows = dict(re.findall(r"^\s*\| `(Skin_\d+)` \| (.+?) \|$", text, re.M))
        self.assertEqual(sorted(rows), sorted(s["key"] for s in SKINS))
        for s in SKINS:
            how = HOW.get(s["how"]) or f"{s['price']} coins"
            with self.subTest(skin=s["key"]):
                self.assertEqual(rows[s["key"]], f"{s['caption']} | {how}")


if __name__ == "__main__":
    unittest.main()
