#!/usr/bin/env python3
"""Writes the play scene's objective clips into content/sounds/ (16-bit mono WAV): eat, pick,
drop, smash, pop and coin. Same output on every machine (fixed seeds)."""

import math
import random
import struct
import wave
from pathlib import Path

RATE = 22050
OUT = Path(__file__).resolve().parent.parent / "content" / "sounds"


def env(i, n, attack, release):
    t, total = i / RATE, n / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, (total - t) / release) if release > 0 else 1.0
    return max(0.0, min(a, r))


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def pad(samples, seconds):
    return [0.0] * int(seconds * RATE) + samples


def chirp(f0, f1, seconds, volume, attack=0.004, release=0.06, shape=1.0):
    n = int(seconds * RATE)
    out, phase = [], 0.0
    for i in range(n):
        k = (i / n) ** shape
        phase += 2 * math.pi * (f0 + (f1 - f0) * k) / RATE
        out.append(math.sin(phase) * volume * env(i, n, attack, release))
    return out


def bell(f, seconds, volume):
    # A struck tone: the note and a bright partial, decaying.
    n = int(seconds * RATE)
    return [
        volume * math.exp(-6 * i / RATE) * (math.sin(2 * math.pi * f * i / RATE) + 0.4 * math.sin(2 * math.pi * f * 2.76 * i / RATE))
        * env(i, n, 0.002, 0.05)
        for i in range(n)
    ]


def noise(seconds, volume, seed, decay, lowpass=0.0):
    rng = random.Random(seed)
    n = int(seconds * RATE)
    out, last = [], 0.0
    for i in range(n):
        s = rng.uniform(-1, 1)
        last = last * lowpass + s * (1 - lowpass)
        out.append(last * volume * math.exp(-decay * i / RATE) * env(i, n, 0.001, 0.03))
    return out


def write(name, samples):
    OUT.mkdir(parents=True, exist_ok=True)
    peak = max(1e-6, max(abs(s) for s in samples))
    scale = min(1.0, 0.9 / peak)
    with wave.open(str(OUT / f"{name}.wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(s * scale * 32767)) for s in samples))


# Eat: two quick gulps, low and soft.
write("eat", mix(chirp(420, 180, 0.09, 0.5, shape=0.5), pad(chirp(380, 160, 0.1, 0.45, shape=0.5), 0.13)))
# Pick: a short rising blip.
write("pick", chirp(500, 900, 0.12, 0.45, release=0.04))
# Drop: a falling blip and a soft thud.
write("drop", mix(chirp(800, 380, 0.14, 0.4), pad(noise(0.12, 0.5, 3, 30, lowpass=0.85), 0.12)))
# Smash: bright glass shards over a crack.
write(
    "smash",
    mix(noise(0.5, 0.55, 7, 9), bell(2350, 0.45, 0.18), pad(bell(3120, 0.35, 0.14), 0.04), pad(bell(1870, 0.3, 0.12), 0.09)),
)
# Pop: a sharp burst of low-passed noise with a quick downward snap.
write("pop", mix(noise(0.12, 0.9, 11, 40, lowpass=0.5), chirp(900, 200, 0.05, 0.4, attack=0.001, release=0.02)))
# Coin: the classic two-note chime.
write("coin", mix(bell(988, 0.12, 0.35), pad(bell(1319, 0.4, 0.35), 0.08)))
# Bin: a hollow metal clunk.
write("bin", mix(bell(180, 0.4, 0.4), bell(412, 0.3, 0.2), noise(0.08, 0.4, 5, 50, lowpass=0.7)))
# Fish: a wet flop.
write("fish", mix(noise(0.16, 0.5, 13, 25, lowpass=0.6), chirp(300, 120, 0.12, 0.35)))
