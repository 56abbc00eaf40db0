#!/usr/bin/env python3
"""Writes the game's short synthesised clips into content/sounds/ (16-bit mono WAV).

One clip per audio-manager sound type (index order) and the menu click. Run again after
changing a recipe; the output is the same on every machine."""

import math
import random
import struct
import wave
from pathlib import Path

RATE = 22050
OUT = Path(__file__).resolve().parent.parent / "content" / "sounds"


def envelope(i, n, attack=0.01, release=0.1):
    t, total = i / RATE, n / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, (total - t) / release) if release > 0 else 1.0
    return max(0.0, min(a, r))


def tones(notes, step, volume=0.3):
    """A little loop of sine notes (frequencies in Hz, 0 for a rest)."""
    out = []
    per = int(step * RATE)
    for f in notes:
        for i in range(per):
            s = math.sin(2 * math.pi * f * i / RATE) if f else 0.0
            out.append(s * volume * envelope(i, per, 0.01, 0.05))
    return out


def sweep(f0, f1, seconds, volume=0.5):
    n = int(seconds * RATE)
    out, phase = [], 0.0
    for i in range(n):
        f = f0 + (f1 - f0) * i / n
        phase += 2 * math.pi * f / RATE
        out.append(math.sin(phase) * volume * envelope(i, n, 0.005, 0.05))
    return out


def noise(seconds, volume=0.4, seed=1):
    rng = random.Random(seed)
    n = int(seconds * RATE)
    return [rng.uniform(-1, 1) * volume * envelope(i, n, 0.002, seconds * 0.8) for i in range(n)]


def write(name, samples):
    OUT.mkdir(parents=True, exist_ok=True)
    with wave.open(str(OUT / f"{name}.wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32767)) for s in samples))


C, D, E, F, G, A, B, C2 = 262, 294, 330, 349, 392, 440, 494, 523

CLIPS = {
    "bgMusic": tones([C, E, G, E, F, A, G, 0], 0.25),
    "outDoorActions": tones([G, A, B, D * 2, B, A, G, 0], 0.2),
    "gamePlayMusic": tones([A, C2, E * 2, C2, G, B, D * 2, 0], 0.18),
    "attackSound": noise(0.25, 0.5, seed=3),
    "enemyHurtSound": sweep(600, 150, 0.3),
    "successSound": tones([C, E, G, C2], 0.12, 0.4),
    "failedSound": tones([G, F, D, C], 0.15, 0.4),
    "click": sweep(1400, 900, 0.05, 0.4),
}

if __name__ == "__main__":
    for name, samples in CLIPS.items():
        write(name, samples)
        print(f"sounds/{name}.wav  {len(samples) / RATE:.2f} s")
