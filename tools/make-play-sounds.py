#!/usr/bin/env python3
"""Writes the play scene's synthesised clips into content/sounds/ (16-bit mono WAV): the gull's
take-off whoosh, the flight loop (wing beats over wind), the walk loop (soft steps) and the
typewriter tick. Seeded: the output is the same on every machine."""

import math
import random
import struct
import wave
from pathlib import Path

RATE = 22050
OUT = Path(__file__).resolve().parent.parent / "content" / "sounds"


def write(name, samples):
    OUT.mkdir(parents=True, exist_ok=True)
    with wave.open(str(OUT / name), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32767)) for s in samples))


def lowpass(samples, k):
    out, y = [], 0.0
    for s in samples:
        y += k * (s - y)
        out.append(y)
    return out


def takeoff():
    rnd = random.Random(11)
    n = int(0.7 * RATE)
    raw = [rnd.uniform(-1, 1) for _ in range(n)]
    out = []
    for i, s in enumerate(lowpass(raw, 0.18)):
        t = i / n
        out.append(s * 1.6 * math.sin(math.pi * t) ** 0.7)
    return out


def flight_loop():
    # Two seconds that loop: wind noise with three wing beats.
    rnd = random.Random(12)
    n = int(2.0 * RATE)
    wind = lowpass([rnd.uniform(-1, 1) for _ in range(n)], 0.05)
    out = []
    for i in range(n):
        t = i / RATE
        beat = max(0.0, math.sin(2 * math.pi * 1.5 * t)) ** 3
        out.append(wind[i] * (1.2 + 1.8 * beat))
    return out


def walk_loop():
    # One second that loops: four soft pats.
    rnd = random.Random(13)
    n = RATE
    out = [0.0] * n
    for k in range(4):
        start = int(k * n / 4)
        for i in range(int(0.06 * RATE)):
            e = math.exp(-i / (0.012 * RATE))
            out[start + i] += rnd.uniform(-1, 1) * 0.5 * e + 0.3 * math.sin(2 * math.pi * 140 * i / RATE) * e
    return lowpass(out, 0.35)


def type_tick():
    n = int(0.025 * RATE)
    return [0.35 * math.sin(2 * math.pi * 1800 * i / RATE) * math.exp(-i / (0.004 * RATE)) for i in range(n)]


if __name__ == "__main__":
    for name, samples in [("TakeOff.wav", takeoff()), ("FlyLoop.wav", flight_loop()),
                          ("Walk.wav", walk_loop()), ("typetick.wav", type_tick())]:
        write(name, samples)
