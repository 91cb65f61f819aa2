#!/usr/bin/env python3
"""Synthesises every sound of the game as 16-bit mono WAV files.

Each content/Audio/<Name>.json names its WAV ("file") and its length in
seconds; the recipe of the same name renders exactly that many seconds, so the
content is the one place that says how long a sound is.

    tools/synth_sounds.py CONTENT_AUDIO_DIR OUTPUT_DIR [STAMP_FILE]

One-shots rise from and fall back to silence (no clicks); loops are periodic
over their length, notes ringing past the end are folded onto the start.
"""
import json
import math
import pathlib
import random
import struct
import sys

RATE = 44100
TAU = 2.0 * math.pi
NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def freq(name):
    """'C5', 'Eb4', 'F#3' -> Hz (A4 = 440)."""
    step = NOTE_INDEX[name[0]]
    rest = name[1:]
    if rest[0] == "#":
        step, rest = step + 1, rest[1:]
    elif rest[0] == "b":
        step, rest = step - 1, rest[1:]
    midi = 12 * (int(rest) + 1) + step
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def env(t, attack, decay):
    """Linear attack, then exponential decay at `decay` per second."""
    if t < attack:
        return t / attack
    return math.exp(-(t - attack) * decay)


def add(buf, start, samples, gain=1.0, wrap=False):
    """Mixes `samples` into `buf` from sample `start`; with `wrap` the tail folds onto the start."""
    n = len(buf)
    for i, s in enumerate(samples):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        buf[j] += s * gain


# --- voices: each returns a list of floats -----------------------------------

def bell(f, seconds, ratio=2.0, index=2.5, decay=5.0, attack=0.004):
    """FM bell: the modulation index fades faster than the tone, so it mellows as it rings."""
    out = []
    for i in range(int(seconds * RATE)):
        t = i / RATE
        a = env(t, attack, decay)
        out.append(a * math.sin(TAU * f * t + index * math.exp(-t * decay * 1.5) * math.sin(TAU * f * ratio * t)))
    return out


def pluck(f, seconds, partials=5, decay=6.0, attack=0.003):
    """Additive pluck: upper partials die away first."""
    out = []
    for i in range(int(seconds * RATE)):
        t = i / RATE
        s = 0.0
        for k in range(1, partials + 1):
            s += math.sin(TAU * f * k * t) * math.exp(-t * decay * (0.6 + 0.4 * k)) / k
        out.append(s * min(1.0, t / attack))
    return out


def soft_square(f, seconds, decay=9.0, attack=0.004):
    """A few odd partials: a round organ-like stab."""
    out = []
    for i in range(int(seconds * RATE)):
        t = i / RATE
        s = math.sin(TAU * f * t) + math.sin(3 * TAU * f * t) / 5 + math.sin(5 * TAU * f * t) / 12
        out.append(s * env(t, attack, decay))
    return out


def triangle(f, seconds, attack=0.01, release=0.06, vibrato=0.0):
    out = []
    n = int(seconds * RATE)
    phase = 0.0
    for i in range(n):
        t = i / RATE
        fi = f * (1.0 + vibrato * math.sin(TAU * 5.5 * t) * min(1.0, t / 0.15))
        phase += fi / RATE
        x = phase % 1.0
        s = 4.0 * x - 1.0 if x < 0.5 else 3.0 - 4.0 * x
        a = min(1.0, t / attack, (seconds - t) / release)
        out.append(s * max(a, 0.0))
    return out


def glide(f0, f1, seconds, curve=6.0, attack=0.004, decay=8.0, harmonic=0.25):
    """A sine whose pitch slides exponentially from f0 towards f1."""
    out = []
    phase = 0.0
    for i in range(int(seconds * RATE)):
        t = i / RATE
        f = f1 + (f0 - f1) * math.exp(-t * curve)
        phase += f / RATE
        s = math.sin(TAU * phase) + harmonic * math.sin(2 * TAU * phase)
        out.append(s * env(t, attack, decay))
    return out


def noise_burst(rng, seconds, cutoff, decay, attack=0.001, highpass=False):
    """White noise through a one-pole filter (low-pass, or the remainder for high-pass)."""
    out = []
    a = 1.0 - math.exp(-TAU * cutoff / RATE)
    y = 0.0
    for i in range(int(seconds * RATE)):
        t = i / RATE
        x = rng.uniform(-1.0, 1.0)
        y += a * (x - y)
        s = x - y if highpass else y
        out.append(s * env(t, attack, decay))
    return out


def kick(seconds=0.22):
    return glide(130.0, 45.0, seconds, curve=28.0, attack=0.002, decay=14.0, harmonic=0.0)


# --- finishing ----------------------------------------------------------------

# No one-shot peaks above this (dBFS): six of them at once still leave the mix headroom.
ONE_SHOT_CEILING = -12.0


def rms_db(buf):
    return 10.0 * math.log10(max(1e-20, sum(s * s for s in buf) / max(1, len(buf))))


def peak_of(buf):
    return max(1e-9, max(abs(s) for s in buf))


def to_loudness(buf, loudness, ceiling=None):
    """Scales `buf` to an RMS of `loudness` dBFS; peaks above `ceiling` dBFS are rounded off (tanh)
    and the level made up again, a few rounds, so the sound keeps its loudness under the ceiling."""
    for _ in range(6):
        g = 10.0 ** ((loudness - rms_db(buf)) / 20.0)
        buf = [s * g for s in buf]
        if ceiling is None:
            return buf
        c = 10.0 ** (ceiling / 20.0)
        if peak_of(buf) <= c:
            return buf
        buf = [c * math.tanh(s / c) for s in buf]
    return [s * min(1.0, c / peak_of(buf)) for s in buf]


def finish_one_shot(buf, loudness):
    """Brings the sound to its loudness under the one-shot ceiling, with a clean rise and fall (no clicks)."""
    n = len(buf)
    fade_in, fade_out = int(0.002 * RATE), int(0.012 * RATE)
    for i in range(min(n, fade_in)):
        buf[i] *= i / fade_in
    for i in range(max(0, n - fade_out), n):
        buf[i] *= (n - 1 - i) / fade_out
    return to_loudness(buf, loudness, ONE_SHOT_CEILING)


def finish_loop(buf, loudness, drive=1.0):
    """A `drive` above 1 rounds off the loudest moments (drum hits) so the rest sits higher."""
    top = peak_of(buf)
    return to_loudness([math.tanh(drive * s / top) for s in buf], loudness)


# --- the game's sounds --------------------------------------------------------

def pop(seconds, rng, clip):
    buf = glide(880.0, 260.0, seconds, curve=45.0, attack=0.002, decay=30.0, harmonic=0.3)
    add(buf, 0, noise_burst(rng, 0.02, 3000.0, 180.0), 0.25)
    return buf


def click(seconds, rng, clip):
    buf = [0.0] * int(seconds * RATE)
    for i in range(len(buf)):
        t = i / RATE
        buf[i] = (math.sin(TAU * 1760.0 * t) + 0.35 * math.sin(TAU * 3520.0 * t)) * env(t, 0.001, 110.0)
    return buf


def close(seconds, rng, clip):
    buf = [0.0] * int(seconds * RATE)
    add(buf, 0, bell(freq("D6"), 0.07, ratio=1.0, index=0.6, decay=40.0))
    add(buf, int(0.06 * RATE), bell(freq("A5"), seconds - 0.06, ratio=1.0, index=0.6, decay=35.0))
    return buf


def grow(seconds, rng, clip):
    buf = [0.0] * int(seconds * RATE)
    phase = 0.0
    for i in range(len(buf)):
        t = i / RATE
        f = 330.0 * (880.0 / 330.0) ** min(1.0, t / (seconds * 0.7))
        phase += f / RATE
        s = math.sin(TAU * phase) + 0.3 * math.sin(2 * TAU * phase) + 0.12 * math.sin(3 * TAU * phase)
        buf[i] = s * min(1.0, t / 0.01) * max(0.0, 1.0 - t / seconds) ** 1.5
    add(buf, int(seconds * 0.55 * RATE), bell(freq("E6"), seconds * 0.45, decay=10.0), 0.35)
    return buf


def gulp(base):
    """A round bubble that swallows upwards, a brighter second bubble after it, and a wet click
    on top: bright enough to cut through the music, round enough to stay friendly."""
    def bubble(f0, seconds, decay):
        out = []
        phase = 0.0
        for i in range(int(seconds * RATE)):
            t = i / RATE
            f = f0 * (1.0 + 1.1 * (1.0 - math.exp(-t * 28.0)))  # the pitch leaps up as the bubble closes
            phase += f / RATE
            s = math.sin(TAU * phase) + 0.5 * math.sin(2 * TAU * phase) + 0.3 * math.sin(3 * TAU * phase)
            s += 0.15 * math.sin(5 * TAU * phase) * math.exp(-t * 30.0)
            out.append(s * env(t, 0.003, decay))
        return out

    def render(seconds, rng, clip):
        buf = [0.0] * int(seconds * RATE)
        add(buf, 0, bubble(base, seconds, 16.0))
        add(buf, int(0.05 * RATE), bubble(base * 1.5, seconds - 0.05, 26.0), 0.55)
        add(buf, 0, noise_burst(rng, 0.02, 2500.0, 160.0, highpass=True), 0.35)
        return buf
    return render


def swallow_kill(seconds, rng, clip):
    buf = [0.0] * int(seconds * RATE)
    y = 0.0
    for i in range(len(buf)):
        t = i / RATE
        cutoff = 4000.0 * math.exp(-t * 4.0) + 200.0  # a whoosh that sinks away
        a = 1.0 - math.exp(-TAU * cutoff / RATE)
        y += a * (rng.uniform(-1.0, 1.0) - y)
        swell = math.sin(math.pi * min(1.0, t / seconds)) ** 1.2
        buf[i] = y * swell * 1.6
    add(buf, 0, glide(620.0, 140.0, seconds, curve=5.0, attack=0.02, decay=4.0), 0.45)
    return buf


def win(seconds, rng, clip):
    buf = [0.0] * int(seconds * RATE)
    for k, name in enumerate(["C5", "E5", "G5", "C6"]):
        start = k * 0.09
        last = k == 3  # the top note rings longest
        add(buf, int(start * RATE), bell(freq(name), seconds - start, decay=3.2 if last else 6.0), 1.0 if last else 0.8)
    add(buf, int(0.27 * RATE), bell(freq("G6"), seconds - 0.27, ratio=3.0, index=1.2, decay=4.0), 0.25)
    return buf


def win_screen(seconds, rng, clip):
    buf = [0.0] * int(seconds * RATE)
    for name in ["C4", "E4", "G4", "C5"]:
        f = freq(name)
        for i in range(len(buf)):
            t = i / RATE
            s = math.sin(TAU * f * t) + 0.3 * math.sin(TAU * 2 * f * t) + 0.1 * math.sin(TAU * 3 * f * t)
            buf[i] += s * min(1.0, t / 0.18) * math.exp(-t * 2.2) * 0.5
    for k, name in enumerate(["G6", "C7", "E7", "G7"]):
        start = 0.12 + k * 0.11
        add(buf, int(start * RATE), bell(freq(name), seconds - start, ratio=3.5, index=1.0, decay=7.0), 0.3)
    return buf


def lose_screen(seconds, rng, clip):
    buf = [0.0] * int(seconds * RATE)
    notes = [("G4", 0.0, 0.3), ("Eb4", 0.28, 0.3), ("C4", 0.56, seconds - 0.56)]
    for name, start, length in notes:
        last = name == "C4"
        add(buf, int(start * RATE), triangle(freq(name), length, release=0.25 if last else 0.05,
                                             vibrato=0.012 if last else 0.0))
    return buf


def hole_close(seconds, rng, clip):
    buf = [0.0] * int(seconds * RATE)
    phase = 0.0
    for i in range(len(buf)):
        t = i / RATE
        f = 392.0 * (0.5 ** (t / seconds)) * (1.0 + 0.03 * math.sin(TAU * 7.0 * t))
        phase += f / RATE
        s = math.sin(TAU * phase) + 0.35 * math.sin(2 * TAU * phase) + 0.15 * math.sin(3 * TAU * phase)
        buf[i] = s * min(1.0, t / 0.015) * (1.0 - t / seconds) ** 0.8
    return buf


def shutter(seconds, rng, clip):
    buf = [0.0] * int(seconds * RATE)
    add(buf, 0, noise_burst(rng, 0.06, 5000.0, 90.0, highpass=True), 1.0)
    add(buf, int(0.085 * RATE), noise_burst(rng, 0.08, 3000.0, 70.0, highpass=True), 0.8)
    add(buf, int(0.085 * RATE), bell(2900.0, 0.1, ratio=1.5, index=0.8, decay=50.0), 0.2)
    return buf


# The song: sections of four-beat bars, each a chord progression (bass root, chord), a tune and a
# drum pattern. Tunes are (beat, beats long, note) within their four bars.
TUNE_A = [(0, 1, "E5"), (1, 0.5, "G5"), (1.5, 0.5, "E5"), (2, 1, "C5"), (3, 1, "D5"),
          (4, 1, "B4"), (5, 0.5, "D5"), (5.5, 0.5, "G5"), (6, 1.5, "F5"), (7.5, 0.5, "D5"),
          (8, 1, "C5"), (9, 0.5, "E5"), (9.5, 0.5, "A5"), (10, 1, "G5"), (11, 1, "E5"),
          (12, 1, "F5"), (13, 0.5, "A5"), (13.5, 0.5, "C6"), (14, 1.5, "G5"), (15.5, 0.5, "D5")]
TUNE_A_ANSWER = [(0, 1.5, "G5"), (1.5, 0.5, "E5"), (2, 1, "D5"), (3, 1, "C5"),
                 (4, 0.5, "D5"), (4.5, 0.5, "E5"), (5, 1, "G5"), (6, 2, "B4"),
                 (8, 0.5, "A4"), (8.5, 0.5, "C5"), (9, 1, "E5"), (10, 0.5, "D5"), (10.5, 1.5, "C5"),
                 (12, 1, "A4"), (13, 1, "C5"), (14, 2, "C5")]
TUNE_B = [(0, 0.5, "A5"), (0.5, 0.5, "G5"), (1, 1, "E5"), (2.5, 0.5, "C5"), (3, 1, "E5"),
          (4, 0.5, "F5"), (4.5, 0.5, "E5"), (5, 1, "C5"), (6, 1, "A4"), (7, 1, "C5"),
          (8, 0.5, "G5"), (8.5, 0.5, "E5"), (9, 1, "G5"), (10, 1, "C6"), (11, 1, "B5"),
          (12, 0.5, "A5"), (12.5, 0.5, "G5"), (13, 1, "D5"), (14, 1, "G5"), (15, 1, "B4")]
TUNE_B_ANSWER = [(0, 1, "D5"), (1, 1, "F5"), (2, 1, "A5"), (3, 1, "F5"),
                 (4, 1, "E5"), (5, 1, "G5"), (6, 1.5, "B5"), (7.5, 0.5, "G5"),
                 (8, 1, "A5"), (9, 0.5, "G5"), (9.5, 0.5, "F5"), (10, 2, "E5"),
                 (12, 1, "D5"), (13, 1, "E5"), (14, 1, "F5"), (15, 1, "G5")]
POP_CHORDS = [("C3", ["C4", "E4", "G4"]), ("G2", ["B3", "D4", "G4"]),
              ("A2", ["C4", "E4", "A4"]), ("F2", ["C4", "F4", "A4"])]
MINOR_CHORDS = [("A2", ["C4", "E4", "A4"]), ("F2", ["C4", "F4", "A4"]),
                ("C3", ["C4", "E4", "G4"]), ("G2", ["B3", "D4", "G4"])]
CLIMB_CHORDS = [("D3", ["D4", "F4", "A4"]), ("E3", ["E4", "G4", "B4"]),
                ("F2", ["C4", "F4", "A4"]), ("G2", ["B3", "D4", "G4"])]
CADENCE_CHORDS = [("F2", ["C4", "F4", "A4"]), ("G2", ["B3", "D4", "G4"]),
                  ("E2", ["B3", "E4", "G4"]), ("A2", ["C4", "E4", "A4"])]
# (chords, tune, tune voice, bass, chords style, drums); four bars each, 32 bars in all.
SONG = [
    (POP_CHORDS, None, None, "long", "pad", "hats"),              # intro: a soft start
    (POP_CHORDS, TUNE_A, "bell", "bounce", "offbeat", "beat"),
    (POP_CHORDS, TUNE_A_ANSWER, "bell", "bounce", "push", "beat"),
    (MINOR_CHORDS, TUNE_B, "organ", "walk", "push", "busy"),       # the middle: minor, busier
    (CLIMB_CHORDS, TUNE_B_ANSWER, "organ", "walk", "push", "busy"),
    (POP_CHORDS, TUNE_A, "high", "walk", "offbeat", "shaker"),     # the tune again, higher and brighter
    (POP_CHORDS, TUNE_A_ANSWER, "high", "bounce", "push", "shaker"),
    (CADENCE_CHORDS, None, None, "long", "pad", "fill"),           # a turnaround into the intro
]
BARS_PER_SECTION = 4

_voices = {}


def voice(fn, *args, **kwargs):
    """One rendering per distinct note: the song repeats its notes many times."""
    key = (fn.__name__, args, tuple(sorted(kwargs.items())))
    if key not in _voices:
        _voices[key] = fn(*args, **kwargs)
    return _voices[key]


def music(seconds, rng, clip):
    """A song of eight four-bar sections (intro, verse twice, a minor middle, the verse higher,
    a turnaround) that loops seamlessly; the tempo comes from the clip description."""
    beat = 60.0 / float(clip["tempo"])
    bars = len(SONG) * BARS_PER_SECTION
    if abs(bars * 4 * beat - seconds) > 1e-6:
        sys.exit(f"Music: length must be {bars} bars of 4 beats ({bars * 4 * beat} s)")
    buf = [0.0] * int(round(seconds * RATE))
    at = lambda beats: int(round(beats * beat * RATE))  # noqa: E731
    put = lambda beats, samples, gain: add(buf, at(beats), samples, gain, wrap=True)  # noqa: E731
    kick_sound = kick()
    for section, (chords, tune, lead, bass, comp, drums) in enumerate(SONG):
        s0 = section * BARS_PER_SECTION * 4
        for bar, (root, chord) in enumerate(chords):
            b0 = s0 + bar * 4
            if bass == "long":
                put(b0, voice(pluck, freq(root), 1.8, partials=4, decay=2.0), 0.5)
            elif bass == "bounce":
                for b in (0, 2, 3.5):
                    put(b0 + b, voice(pluck, freq(root), 0.7, partials=4, decay=4.0), 0.55)
            else:  # walk: root, fifth and octave in eighths
                f = freq(root)
                for k, ratio in enumerate([1, 1.5, 2, 1.5, 1, 1.5, 2, 1.5]):
                    put(b0 + k * 0.5, voice(pluck, f * ratio, 0.45, partials=4, decay=6.0), 0.42)
            if comp == "pad":
                for name in chord:
                    put(b0, voice(triangle, freq(name), 1.9, attack=0.25, release=0.6), 0.07)
            elif comp == "offbeat":
                for b in (0.5, 1.5, 2.5, 3.5):
                    for name in chord:
                        put(b0 + b, voice(soft_square, freq(name), 0.3, decay=12.0), 0.09)
            else:  # push: the chord lands ahead of the beat
                for b in (0, 1.5, 3):
                    for name in chord:
                        put(b0 + b, voice(soft_square, freq(name), 0.5, decay=7.0), 0.08)
            for b in range(4):
                t = b0 + b
                if drums == "hats":
                    put(t + 0.5, noise_burst(rng, 0.04, 6000.0, 110.0, highpass=True), 0.08)
                    continue
                if drums == "fill" and bar == 3:  # a run of claps into the top of the song
                    for k in range(4):
                        put(t + k * 0.25, noise_burst(rng, 0.08, 1800.0, 45.0), 0.12 + 0.03 * b)
                    continue
                if b % 2 == 0 or (drums == "busy" and b == 1 and bar % 2):
                    put(t, kick_sound, 0.5)
                if b % 2 == 1:
                    put(t, noise_burst(rng, 0.12, 1800.0, 35.0), 0.22)  # a soft clap
                put(t + 0.5, noise_burst(rng, 0.05, 6000.0, 90.0, highpass=True), 0.12)
                if drums == "busy":
                    put(t + 0.25, noise_burst(rng, 0.03, 7000.0, 120.0, highpass=True), 0.06)
                    put(t + 0.75, noise_burst(rng, 0.03, 7000.0, 120.0, highpass=True), 0.06)
                if drums == "shaker":
                    for k in (0.25, 0.75):
                        put(t + k, noise_burst(rng, 0.06, 4000.0, 60.0, highpass=True), 0.07)
        for start, length, name in tune or []:
            f = freq(name)
            if lead == "bell":
                put(s0 + start, voice(bell, f, length * beat + 0.35, ratio=2.0, index=1.4, decay=4.5), 0.32)
                put(s0 + start, voice(pluck, f, length * beat + 0.2, partials=3, decay=7.0), 0.18)
            elif lead == "organ":
                put(s0 + start, voice(soft_square, f, length * beat + 0.1, decay=3.0, attack=0.01), 0.22)
                put(s0 + start, voice(pluck, f * 2, length * beat + 0.1, partials=2, decay=9.0), 0.08)
            else:  # high: an octave up, with a soft bell a third under it
                put(s0 + start, voice(pluck, f * 2, length * beat + 0.25, partials=4, decay=6.0), 0.22)
                put(s0 + start, voice(bell, f * 2 ** (-4 / 12), length * beat + 0.3, ratio=3.0, index=0.8,
                                      decay=5.0), 0.14)
    return buf


def movement(seconds, rng, clip):
    """A soft rolling whirr: partials and tremolo with whole cycles over the loop, and circularly filtered air."""
    n = int(seconds * RATE)
    cycles = lambda hz: round(hz * seconds) / seconds  # noqa: E731  a frequency that repeats exactly
    partials = [(cycles(82.0), 1.0), (cycles(123.0), 0.5), (cycles(164.0), 0.3), (cycles(246.0), 0.12)]
    tremolo = cycles(3.0)
    noise = [rng.uniform(-1.0, 1.0) for _ in range(n)]
    a = 1.0 - math.exp(-TAU * 500.0 / RATE)
    air = [0.0] * n
    y = 0.0
    for _ in range(2):  # the second pass starts from the end's state, so the filtered noise wraps seamlessly
        for i in range(n):
            y += a * (noise[i] - y)
            air[i] = y
    buf = []
    for i in range(n):
        t = i / RATE
        s = sum(g * math.sin(TAU * f * t) for f, g in partials)
        buf.append((s + 2.5 * air[i]) * (0.75 + 0.25 * math.sin(TAU * tremolo * t)))
    return buf


# The looping sounds, and how hard their loudest moments are rounded off.
LOOP_DRIVE = {"Music": 1.8, "Movement": 1.0}

RECIPES = {
    "Pop": pop,
    "Click": click,
    "Close": close,
    "Grow": grow,
    "Gulp_0": gulp(300.0),
    "Gulp_1": gulp(340.0),
    "Gulp_2": gulp(380.0),
    "Gulp_3": gulp(425.0),
    "SwallowKill": swallow_kill,
    "Win": win,
    "WinScreen": win_screen,
    "LoseScreen": lose_screen,
    "HoleClose": hole_close,
    "Shutter": shutter,
    "Music": music,
    "Movement": movement,
}


def write_wav(path, samples):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s * 32767))))) for s in samples)
    header = struct.pack("<4sI4s4sIHHIIHH4sI", b"RIFF", 36 + len(frames), b"WAVE", b"fmt ", 16, 1, 1, RATE,
                         RATE * 2, 2, 16, b"data", len(frames))
    path.write_bytes(header + frames)


def main(argv):
    if len(argv) not in (3, 4):
        sys.exit(__doc__)
    source, out = pathlib.Path(argv[1]), pathlib.Path(argv[2])
    out.mkdir(parents=True, exist_ok=True)
    described = set()
    for desc in sorted(source.glob("*.json")):
        clip = json.loads(desc.read_text())
        stem = pathlib.Path(clip["file"]).stem
        if stem not in RECIPES:
            sys.exit(f"{desc}: no recipe for {clip['file']}")
        described.add(stem)
        seconds = float(clip["length"])
        if "loudness" not in clip:
            sys.exit(f"{desc}: loudness: expected the RMS in dBFS the sound is made at")
        samples = RECIPES[stem](seconds, random.Random(stem), clip)
        n = int(round(seconds * RATE))
        samples = (samples + [0.0] * n)[:n]  # exactly the declared length
        if stem in LOOP_DRIVE:
            samples = finish_loop(samples, float(clip["loudness"]), LOOP_DRIVE[stem])
        else:
            samples = finish_one_shot(samples, float(clip["loudness"]))
        write_wav(out / clip["file"], samples)
    missing = sorted(set(RECIPES) - described)
    if missing:
        sys.exit(f"{source}: no clip describes {', '.join(missing)}")
    if len(argv) == 4:
        pathlib.Path(argv[3]).write_text("".join(f"{name}\n" for name in sorted(described)))


if __name__ == "__main__":
    main(sys.argv)
