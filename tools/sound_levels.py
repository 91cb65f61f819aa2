#!/usr/bin/env python3
"""Measures the synthesised sounds and checks the mix: what a listen-test
would judge, in numbers.

    tools/sound_levels.py SOUND_DIR CONTENT_DIR           print the table, exit 1 on a broken rule

The rules:
- the music sits 6 to 10 dB under the effects (RMS over each file, the music
  as its source plays it; the effects' level is the median of the one-shots);
- the win sounds are at least as loud as the lose sounds;
- the music runs a minute or more and no four bars of it repeat another four;
- the gulps are bright (spectral centroid) so they cut through the music;
- eight swallows at once (a pop and a gulp each) never clip: whichever six
  the one-shot pool keeps sounding, started on the same sample, at the
  mixer's level, over the music and the movement loop at their peaks, stay
  under -1 dBFS; and no six one-shots of any kind can clip either, even with
  their peaks on one sample.
"""
import array
import cmath
import json
import math
import pathlib
import statistics
import sys

# The audio device mixes every voice at this share of full scale (engine/audio/SdlAudioDevice.cpp).
MIX_LEVEL = 0.5
MIX_CEILING_DB = -1.0
MUSIC_UNDER_DB = (6.0, 10.0)
MUSIC_MIN_SECONDS = 60.0
PHRASE_BARS, BEATS_PER_BAR = 4, 4
PHRASE_MAX_LIKENESS = 0.8  # normalised correlation of two phrases; an exact repeat is 1
GULP_MIN_CENTROID_HZ = 500.0
SWALLOWS = 8
LOOPS = ("Music", "Movement")
WIN_OVER_LOSE = [("Win", "HoleClose"), ("WinScreen", "LoseScreen")]


def read_wav(path):
    """16-bit mono PCM as written by tools/synth_sounds.py: (rate, samples in -1..1)."""
    data = path.read_bytes()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise ValueError(f"{path}: not a WAV file")
    rate = int.from_bytes(data[24:28], "little")
    pcm = array.array("h")
    pcm.frombytes(data[44:44 + (len(data) - 44) // 2 * 2])
    if sys.byteorder != "little":
        pcm.byteswap()
    return rate, [s / 32768.0 for s in pcm]


def db(x):
    return 20.0 * math.log10(max(x, 1e-12))


def rms(samples):
    return math.sqrt(math.fsum(s * s for s in samples) / max(1, len(samples)))


def peak(samples):
    return max((abs(s) for s in samples), default=0.0)


def _fft(x):
    n = len(x)
    if n == 1:
        return x
    even, odd = _fft(x[0::2]), _fft(x[1::2])
    turn = [cmath.exp(-2j * math.pi * k / n) * odd[k] for k in range(n // 2)]
    return [even[k] + turn[k] for k in range(n // 2)] + [even[k] - turn[k] for k in range(n // 2)]


def centroid(samples, rate, frame=2048):
    """Power-weighted mean frequency over Hann-windowed frames (the tail zero-padded)."""
    num = den = 0.0
    for start in range(0, len(samples), frame):
        chunk = samples[start:start + frame] + [0.0] * max(0, start + frame - len(samples))
        spectrum = _fft([s * (0.5 - 0.5 * math.cos(2 * math.pi * i / frame)) for i, s in enumerate(chunk)])
        for k in range(1, frame // 2):
            p = abs(spectrum[k]) ** 2
            num += p * k * rate / frame
            den += p
    return num / den if den else 0.0


def likeness(a, b):
    dot = math.fsum(x * y for x, y in zip(a, b))
    return dot / max(1e-12, math.sqrt(math.fsum(x * x for x in a) * math.fsum(y * y for y in b)))


def most_alike_phrases(samples, rate, tempo):
    """The highest likeness between two of the music's four-bar phrases, and which two."""
    phrase = int(round(PHRASE_BARS * BEATS_PER_BAR * 60.0 / tempo * rate))
    step = 4  # every fourth sample is plenty to tell a repeat from new music
    phrases = [samples[i:i + phrase:step] for i in range(0, len(samples) - phrase + 1, phrase)]
    best = (0.0, None, None)
    for i in range(len(phrases)):
        for j in range(i + 1, len(phrases)):
            best = max(best, (likeness(phrases[i], phrases[j]), i + 1, j + 1))
    return best


def mix(clips):
    """Sums the clips started on the same sample."""
    out = [0.0] * max(len(c) for c in clips)
    for clip in clips:
        for i, s in enumerate(clip):
            out[i] += s
    return out


def scene_volumes(content):
    """The one-shot pool's size and the loops' source volumes, as the gameplay scene configures them."""
    scene = json.loads((content / "Scenes" / "GamePlay.json").read_text())
    manager = next(o for o in scene["objects"] if o["name"] == "SoundManagerQuorin")
    pool = len(next(c for c in manager["components"] if c["type"] == "SoundManagerQuorin")["allAudioSources"])
    volumes = {}
    for child in manager.get("children", []):
        for c in child.get("components", []):
            if c["type"] == "AudioSource" and "clip" in c:
                volumes[pathlib.Path(c["clip"]["asset"]).name] = c.get("volume", 1.0)
    volumes["Movement"] = 1.0  # silent at rest, full while the hole moves
    return pool, volumes


def measure(sound_dir, content):
    clips = {}
    for desc_path in sorted((content / "Audio").glob("*.json")):
        desc = json.loads(desc_path.read_text())
        rate, samples = read_wav(sound_dir / desc["file"])
        clips[desc_path.stem] = {"desc": desc, "rate": rate, "samples": samples}
    pool, volumes = scene_volumes(content)
    for name, clip in clips.items():
        clip["volume"] = volumes.get(name, 1.0)
        clip["rms_db"] = db(rms(clip["samples"]) * clip["volume"])
        clip["peak_db"] = db(peak(clip["samples"]) * clip["volume"])
    return clips, pool


def check(clips, pool):
    """Returns (report lines, broken rules)."""
    lines, broken = [], []
    shots = {n: c for n, c in clips.items() if n not in LOOPS}
    gulps = sorted(n for n in clips if n.startswith("Gulp_"))
    for name in gulps + ["Pop"]:
        clips[name]["centroid"] = centroid(clips[name]["samples"], clips[name]["rate"])
    lines.append(f"{'sound':12} {'seconds':>8} {'rms dB':>8} {'peak dB':>8} {'centroid':>9}")
    for name, c in clips.items():
        cen = f"{c['centroid']:7.0f}Hz" if "centroid" in c else ""
        lines.append(f"{name:12} {len(c['samples']) / c['rate']:8.2f} {c['rms_db']:8.1f} {c['peak_db']:8.1f} {cen:>9}")

    effects = statistics.median(c["rms_db"] for c in shots.values())
    music = clips["Music"]
    under = effects - music["rms_db"]
    lines.append(f"effects (median rms) {effects:.1f} dB; music {under:.1f} dB under them")
    if not MUSIC_UNDER_DB[0] <= under <= MUSIC_UNDER_DB[1]:
        broken.append(f"the music is {under:.1f} dB under the effects, not {MUSIC_UNDER_DB[0]:g} to {MUSIC_UNDER_DB[1]:g}")

    for win, lose in WIN_OVER_LOSE:
        if clips[win]["rms_db"] < clips[lose]["rms_db"]:
            broken.append(f"{win} ({clips[win]['rms_db']:.1f} dB) is quieter than {lose} ({clips[lose]['rms_db']:.1f} dB)")

    seconds = len(music["samples"]) / music["rate"]
    if seconds < MUSIC_MIN_SECONDS:
        broken.append(f"the music is {seconds:.1f} s long, under {MUSIC_MIN_SECONDS:g} s")
    alike, i, j = most_alike_phrases(music["samples"], music["rate"], float(music["desc"].get("tempo", 120)))
    lines.append(f"music: {seconds:.1f} s; the most alike four-bar phrases ({i} and {j}) correlate {alike:.2f}")
    if alike > PHRASE_MAX_LIKENESS:
        broken.append(f"music phrases {i} and {j} repeat each other (correlation {alike:.2f})")

    for name in gulps:
        if clips[name]["centroid"] < GULP_MIN_CENTROID_HZ:
            broken.append(f"{name} is dull: centroid {clips[name]['centroid']:.0f} Hz")

    # Each swallow plays the pop and a gulp (the variants in turn); the pool keeps the last `pool` started.
    started = [clips["Pop"]] * SWALLOWS + [clips[gulps[k % len(gulps)]] for k in range(SWALLOWS)]
    loudest = sorted(started, key=lambda c: peak(c["samples"]), reverse=True)[:pool]
    shots_mix = mix([[s * c["volume"] * MIX_LEVEL for s in c["samples"]] for c in loudest])
    beds = sum(peak(clips[n]["samples"]) * clips[n]["volume"] * MIX_LEVEL for n in LOOPS)
    worst = db(peak(shots_mix) + beds)
    lines.append(f"{SWALLOWS} swallows at once ({pool} voices sounding) over the loops: peak {worst:.1f} dBFS")
    if worst >= MIX_CEILING_DB:
        broken.append(f"{SWALLOWS} swallows at once peak at {worst:.1f} dBFS, not under {MIX_CEILING_DB:g}")
    # Any moment at all: the pool's worth of the loudest one-shots, their peaks on one sample.
    loudest = sorted((peak(c["samples"]) * c["volume"] for c in shots.values()), reverse=True)[:pool]
    anything = db(MIX_LEVEL * sum(loudest) + beds)
    lines.append(f"any {pool} one-shots at once, peaks aligned, over the loops: peak {anything:.1f} dBFS")
    if anything >= MIX_CEILING_DB:
        broken.append(f"the {pool} loudest one-shots together peak at {anything:.1f} dBFS, not under {MIX_CEILING_DB:g}")
    return lines, broken


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    clips, pool = measure(pathlib.Path(argv[1]), pathlib.Path(argv[2]))
    lines, broken = check(clips, pool)
    print("\n".join(lines))
    for rule in broken:
        print(f"BROKEN: {rule}")
    sys.exit(1 if broken else 0)


if __name__ == "__main__":
    main(sys.argv)
