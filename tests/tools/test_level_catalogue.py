"""Checks over the prop catalogue that no single level would show."""
import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools"))

from level_catalogue import MIN_CONTRAST, PROPS, THEMES, band_kinds, contrast, luminance, shown_colours  # noqa: E402


class PropColoursTest(unittest.TestCase):
    def test_every_prop_colour_stands_apart_from_its_bands_ground(self):
        for theme in THEMES:
            for kind in band_kinds(theme):
                for colour in shown_colours(kind):
                    with self.subTest(band=theme["name"], kind=kind, colour=colour):
                        self.assertGreaterEqual(contrast(colour, theme["ground"]), MIN_CONTRAST)

    def test_every_kind_stands_in_some_band(self):
        used = {kind for theme in THEMES for kind in band_kinds(theme)}
        self.assertEqual(used, set(PROPS))

    def test_contrast_is_the_usual_luminance_ratio(self):
        cases = [([1, 1, 1], [0, 0, 0], 21.0), ([0.5, 0.5, 0.5], [0.5, 0.5, 0.5], 1.0),
                 ([1, 1, 1], [0.5, 0.5, 0.5], 3.98)]
        for a, b, expected in cases:
            with self.subTest(a=a, b=b):
                self.assertAlmostEqual(contrast(a, b), expected, places=2)
                self.assertAlmostEqual(contrast(a, b), contrast(b, a))
        self.assertAlmostEqual(luminance([0, 1, 0]), 0.7152)


if __name__ == "__main__":
    unittest.main()
