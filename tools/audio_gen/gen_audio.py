#!/usr/bin/env python3
"""Writes the game's sound clips: short synthesised tones and noises and two quiet music loops, as mono
16-bit WAV files in resources/Audio/, and the clip catalogue resources/Catalogue/audio_clips.json with each
clip's exact length. The files are committed; the game never runs this.

    tools/audio_gen/gen_audio.py            # writes both
    tools/audio_gen/gen_audio.py --check    # exit 1 when the committed files differ from what it would write
"""

import argparse
import io
import json
import math
import random
import struct
import sys
import wave
from pathlib import Path

RATE = 22050
ROOT = Path(__file__).resolve().parents[2]
AUDIO = ROOT / "resources" / "Audio"
CATALOGUE = ROOT / "resources" / "Catalogue" / "audio_clips.json"


def seconds(n):
    return int(round(n * RATE))


def envelope(i, n, attack=0.005, release=0.05):
    """A linear attack and release, so no clip starts or ends with a click."""
    t = i / RATE
    left = (n - i) / RATE
    return min(1.0, t / attack if attack > 0 else 1.0, left / release if release > 0 else 1.0)


def tone(freqs, length, volume=0.5, decay=0.0, wobble=0.0):
    """Notes one after another (each an equal share of the length), sine with a soft second harmonic."""
    n = seconds(length)
    out = []
    share = max(1, n // len(freqs))
    phase = 0.0
    for i in range(n):
        f = freqs[min(len(freqs) - 1, i // share)]
        f *= 1.0 + wobble * math.sin(2 * math.pi * 6 * i / RATE)
        phase += 2 * math.pi * f / RATE
        k = i % share
        fade = math.exp(-decay * k / RATE) if decay else 1.0
        v = math.sin(phase) + 0.25 * math.sin(2 * phase)
        out.append(volume * fade * v / 1.25 * envelope(k, share, release=min(0.05, share / RATE / 4)))
    return out


def noise(length, volume=0.3, smooth=0.0, seed=1, pulse=0.0, loop=False):
    """Filtered noise; `smooth` near 1 is a low rumble, `pulse` beats it at that rate (Hz)."""
    rng = random.Random(seed)
    n = seconds(length)
    out = []
    y = 0.0
    for i in range(n):
        y = smooth * y + (1 - smooth) * rng.uniform(-1, 1)
        beat = 0.6 + 0.4 * math.sin(2 * math.pi * pulse * i / RATE) if pulse else 1.0
        out.append(volume * beat * y)
    peak = max(1e-9, max(abs(v) for v in out))
    scale = volume / peak
    release = 0.02 if loop else 0.05
    return [v * scale * envelope(i, n, attack=0.02 if loop else 0.005, release=release) for i, v in enumerate(out)]


def mix(*layers):
    n = max(len(layer) for layer in layers)
    return [sum(layer[i] for layer in layers if i < len(layer)) for i in range(n)]


def hum(base, length, volume=0.25, seed=1, pulse=0.0, smooth=0.97):
    """A machine loop: a low tone under soft noise."""
    return mix(tone([base], length, volume * 0.6), noise(length, volume * 0.5, smooth, seed, pulse, loop=True))


def music(root, length, volume=0.18, seed=1):
    """A quiet loop of soft chords with a plucked melody on a pentatonic scale, the same at both ends."""
    rng = random.Random(seed)
    n = seconds(length)
    beat = 0.5
    scale = [0, 2, 4, 7, 9, 12, 14, 16]
    chords = [[0, 4, 7], [5, 9, 12], [7, 11, 14], [0, 4, 7]]
    out = [0.0] * n
    bar = seconds(beat * 4)
    for start in range(0, n, bar):
        chord = chords[(start // bar) % len(chords)]
        for step in chord:
            f = root * 2 ** (step / 12)
            for i in range(min(bar, n - start)):
                out[start + i] += volume * 0.22 * math.sin(2 * math.pi * f * (start + i) / RATE) * envelope(
                    i, bar, attack=0.2, release=0.3)
    note = seconds(beat)
    for start in range(0, n - note + 1, note):
        if rng.random() < 0.3:
            continue
        f = root * 2 * 2 ** (rng.choice(scale) / 12)
        for i in range(note):
            out[start + i] += volume * 0.5 * math.sin(2 * math.pi * f * i / RATE) * math.exp(-5 * i / RATE)
    return out


# Clips by name: (sound, what it is). The names are the ones the game plays.
def clips():
    return {
        "bgm_head_factory": (music(262.0, 16.0, seed=1), "music of the Head Factory"),
        "bgm_new_factory": (music(294.0, 14.0, seed=2), "music of the New Factory"),
        "tap": (tone([880.0], 0.08, 0.5, decay=30.0), "a button"),
        "pick": (tone([660.0, 990.0], 0.2, 0.45, decay=10.0), "a pickup"),
        "ticking": (mix(*[[0.0] * seconds(t) + tone([1500.0], 0.03, 0.4, decay=80.0) for t in (0.0, 0.5)]),
                    "a clock"),
        "tip": (tone([740.0, 587.0], 0.3, 0.4, decay=6.0), "a hint"),
        "star": (tone([523.0, 659.0, 784.0, 1047.0], 0.8, 0.45, decay=4.0), "a star"),
        "unlock": (tone([392.0, 523.0, 659.0, 784.0, 1047.0], 1.0, 0.45, decay=3.0), "an unlock"),
        "bo": (tone([220.0, 160.0], 0.18, 0.5, decay=12.0), "a pop"),
        "car": (mix(tone([110.0, 98.0], 0.8, 0.3, wobble=0.02), noise(0.8, 0.15, 0.9, 3)), "a car"),
        "money": (mix(tone([1318.0, 1568.0], 0.35, 0.35, decay=8.0), noise(0.35, 0.08, 0.2, 4)), "money"),
        "coin": (tone([988.0, 1319.0], 0.3, 0.4, decay=8.0), "a coin"),
        "diamond": (tone([1568.0, 2093.0, 2637.0], 0.5, 0.35, decay=6.0), "a diamond"),
        "show_icon": (tone([587.0, 880.0], 0.2, 0.35, decay=8.0), "an icon appears"),
        "show_ui": (tone([440.0, 660.0], 0.18, 0.35, decay=8.0), "a screen opens"),
        "close_ui": (tone([660.0, 440.0], 0.18, 0.35, decay=8.0), "a screen closes"),
        "select_ui": (tone([740.0], 0.1, 0.35, decay=15.0), "a selection"),
        "Dcost": (tone([523.0, 392.0, 330.0], 0.4, 0.4, decay=6.0), "diamonds spent"),
        "clean_loop": (noise(2.0, 0.2, 0.6, 5, pulse=2.0, loop=True), "cleaning"),
        "plane_move_loop": (hum(70.0, 3.0, 0.22, 6, smooth=0.98), "the airplane"),
        "laminator_steam": (noise(1.5, 0.2, 0.3, 7, loop=True), "steam of the press"),
        "milk_truck_loop": (hum(90.0, 2.0, 0.22, 8, pulse=3.0), "a milk truck"),
        "cow_loop": (mix(tone([150.0, 120.0], 1.2, 0.25, wobble=0.03), [0.0] * seconds(3.0)), "a cow"),
        "liquid_flow_loop": (noise(2.0, 0.18, 0.92, 9, pulse=1.5, loop=True), "stirring milk"),
        "alternator_loop": (hum(120.0, 2.0, 0.2, 10), "the generator"),
        "milk_pipe_loop": (noise(2.0, 0.16, 0.95, 11, loop=True), "milk in a pipe"),
        "laminator_work_loop": (hum(80.0, 2.0, 0.22, 12, pulse=1.0), "the press at work"),
        "crane_loop": (hum(100.0, 2.0, 0.2, 13, pulse=0.5), "the brine crane"),
        "package_robot_loop": (hum(140.0, 2.0, 0.2, 14, pulse=4.0), "the packing robot"),
    }


def wav_bytes(samples):
    buffer = io.BytesIO()
    with wave.open(buffer, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in samples))
    return buffer.getvalue()


def catalogue_text(lengths):
    lines = ",\n".join(f'    {{"name": "{name}", "length": {length}}}' for name, length in lengths)
    return '{\n  "clips": [\n' + lines + "\n  ]\n}\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare with the committed files only")
    args = parser.parse_args()
    files = {}
    lengths = []
    for name, (samples, _what) in clips().items():
        files[AUDIO / f"{name}.wav"] = wav_bytes(samples)
        lengths.append((name, round(len(samples) / RATE, 4)))
    files[CATALOGUE] = catalogue_text(lengths).encode()
    stale = [path for path, data in files.items() if not path.exists() or path.read_bytes() != data]
    if args.check:
        for path in stale:
            print(f"gen_audio: {path.relative_to(ROOT)} is not what the generator writes", file=sys.stderr)
        return 1 if stale else 0
    AUDIO.mkdir(parents=True, exist_ok=True)
    for path in stale:
        path.write_bytes(files[path])
    print(f"gen_audio: {len(stale)} of {len(files)} files written")
    return 0


if __name__ == "__main__":
    sys.exit(main())
