#!/usr/bin/env python3
"""The mix check catches what it is there for: each fault, made on purpose in
an otherwise good set of clips, breaks exactly its own rule."""
import math
import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools"))
import sound_levels  # noqa: E402

RATE = 8000


def tone(hz, seconds, level, seed=0):
    """A tone at `level` (peak amplitude) whose pitch drifts with `seed`, so no two stretches repeat."""
    out, phase = [], 0.0
    for i in range(int(seconds * RATE)):
        f = hz * (1.0 + 0.3 * math.sin(0.05 * i / RATE * (seed + 1) + seed))
        phase += f / RATE
        out.append(level * math.sin(2 * math.pi * phase))
    return out


def clip(samples, volume=1.0, **desc):
    c = {"desc": desc, "rate": RATE, "samples": samples, "volume": volume}
    c["rms_db"] = sound_levels.db(sound_levels.rms(samples) * volume)
    c["peak_db"] = sound_levels.db(sound_levels.peak(samples) * volume)
    return c


def good_clips():
    shot = lambda hz: clip(tone(hz, 0.2, 0.2))  # noqa: E731
    clips = {name: shot(900) for name in ("Pop", "Gulp_0", "Gulp_1", "Win", "WinScreen", "HoleClose", "LoseScreen")}
    clips["Music"] = clip(tone(300, 64, 0.07, seed=3), tempo=120)
    clips["Movement"] = clip(tone(120, 2, 0.02))
    return clips


def broken(clips, pool=6):
    return sound_levels.check(clips, pool)[1]


class SoundLevelsTest(unittest.TestCase):
    def test_a_good_mix_passes(self):
        self.assertEqual(broken(good_clips()), [])

    def test_each_fault_breaks_its_rule(self):
        faults = [
            ("music as loud as the effects", "Music", lambda c: clip(tone(300, 64, 0.2, seed=3), tempo=120), "under the effects"),
            ("a louder lose screen", "LoseScreen", lambda c: clip(tone(900, 0.2, 0.4)), "quieter than LoseScreen"),
            ("an eight-second loop", "Music", lambda c: clip(tone(300, 8, 0.07, seed=3) * 8, tempo=120), "repeat each other"),
            ("a short track", "Music", lambda c: clip(tone(300, 32, 0.07, seed=3), tempo=120), "long, under"),
            ("a dull gulp", "Gulp_1", lambda c: clip(tone(120, 0.2, 0.2)), "Gulp_1 is dull"),
            ("pops that clip together", "Pop", lambda c: clip(tone(900, 0.2, 0.6)), "swallows at once"),
        ]
        for what, name, change, rule in faults:
            with self.subTest(what):
                clips = good_clips()
                clips[name] = change(clips[name])
                found = broken(clips)
                self.assertTrue(any(rule in b for b in found), found)

    def test_the_pool_limits_how_many_voices_sum(self):
        clips = good_clips()
        clips["Pop"] = clip(tone(900, 0.2, 0.45))
        self.assertEqual(broken(clips, pool=2), [])
        self.assertTrue(any("swallows at once" in b for b in broken(clips, pool=6)))


if __name__ == "__main__":
    unittest.main()
