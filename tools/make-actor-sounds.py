#!/usr/bin/env python3
"""Writes the world actors' clips into content/sounds/ (16-bit mono WAV, 22050 Hz): splash, clap,
catHiss, catMeow, crowCaw, dolphinClick, throw, stoneHit, carHorn, bikeBell, boatHorn and
crabClick. Synthesised; the same bytes on every machine (fixed seeds). pop and smash are
tools/make-objective-sounds.py's and stay as they are."""

import math
import random
import struct
import wave
from pathlib import Path

RATE = 22050
OUT = Path(__file__).resolve().parent.parent / "content" / "sounds"
TAU = 2 * math.pi


def n_of(seconds):
    return int(seconds * RATE)


def env(i, n, attack, release):
    t, total = i / RATE, n / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, (total - t) / release) if release > 0 else 1.0
    return max(0.0, min(a, r))


def mix(*tracks):
    n = max(len(t) for t in tracks)
    out = [0.0] * n
    for t in tracks:
        for i, s in enumerate(t):
            out[i] += s
    return out


def pad(samples, seconds):
    return [0.0] * n_of(seconds) + samples


def gain(samples, k):
    return [s * k for s in samples]


def lowpass(samples, cutoff):
    """One-pole low-pass; cutoff in Hz, or a function of the sample index."""
    out, y = [], 0.0
    for i, s in enumerate(samples):
        c = cutoff(i) if callable(cutoff) else cutoff
        a = 1 - math.exp(-TAU * c / RATE)
        y += a * (s - y)
        out.append(y)
    return out


def highpass(samples, cutoff):
    low = lowpass(samples, cutoff)
    return [s - l for s, l in zip(samples, low)]


def noise(seconds, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1, 1) for _ in range(n_of(seconds))]


def shaped(samples, fn):
    """Multiplies each sample by fn(t in seconds, share of the clip)."""
    n = len(samples)
    return [s * fn(i / RATE, i / max(1, n - 1)) for i, s in enumerate(samples)]


def tone(seconds, freq, harmonics=(1.0,), attack=0.01, release=0.05, vibrato=0.0, vib_rate=5.0):
    """A note whose pitch follows freq(share) (Hz), built from weighted harmonics."""
    n = n_of(seconds)
    out, phase = [], 0.0
    for i in range(n):
        x = i / max(1, n - 1)
        f = freq(x) if callable(freq) else freq
        f *= 1 + vibrato * math.sin(TAU * vib_rate * i / RATE)
        phase += TAU * f / RATE
        s = sum(w * math.sin(phase * (k + 1)) for k, w in enumerate(harmonics) if (k + 1) * f < RATE / 2)
        out.append(s * env(i, n, attack, release))
    return out


def ring(freq, seconds, decay, partials=((1.0, 1.0),)):
    """A struck, decaying tone: (ratio, weight) partials."""
    n = n_of(seconds)
    return [math.exp(-decay * i / RATE) * sum(w * math.sin(TAU * freq * r * i / RATE) for r, w in partials)
            * env(i, n, 0.001, 0.03) for i in range(n)]


def write(name, samples):
    # A few milliseconds of fade at both ends, so no clip starts or stops on a click.
    n = len(samples)
    fade = min(n // 4, n_of(0.008))
    samples = [s * min(1.0, i / max(1, n_of(0.001)), (n - 1 - i) / max(1, fade)) for i, s in enumerate(samples)]
    OUT.mkdir(parents=True, exist_ok=True)
    peak = max(1e-6, max(abs(s) for s in samples))
    scale = min(1.0, 0.9 / peak)
    with wave.open(str(OUT / f"{name}.wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(s * scale * 32767)) for s in samples))


def splash():
    # A slap on the water that darkens as it spreads, then a few bubbles rising.
    n = n_of(0.9)
    body = lowpass(noise(0.9, 21), lambda i: 5000 * math.exp(-5 * i / n) + 300)
    body = shaped(body, lambda t, x: math.exp(-4.5 * t) * min(1.0, t / 0.006))
    rng = random.Random(22)
    bubbles = []
    for k in range(7):
        f0 = rng.uniform(500, 1100)
        b = tone(0.05, lambda x, f0=f0: f0 * (1 + 1.2 * x), attack=0.003, release=0.03)
        bubbles.append(pad(gain(b, 0.22 * rng.uniform(0.5, 1.0)), 0.12 + rng.uniform(0, 0.55)))
    return mix(gain(body, 1.4), *bubbles)


def clap():
    # A few people clapping: short bright bursts, loosely timed.
    rng = random.Random(31)
    claps = []
    t = 0.0
    for k in range(12):
        burst = highpass(noise(0.06, 40 + k), 900)
        burst = lowpass(burst, 5200)
        burst = shaped(burst, lambda tt, x: math.exp(-70 * tt) * min(1.0, tt / 0.0015))
        claps.append(pad(gain(burst, rng.uniform(0.6, 1.0)), t))
        t += rng.uniform(0.07, 0.13)
    return shaped(mix(*claps), lambda tt, x: 1.0 if x < 0.8 else (1 - x) / 0.2)


def cat_hiss():
    # Breathy and rising, wobbling a little, no harsh edge.
    h = lowpass(highpass(noise(0.8, 51), 2500), 6000)
    return shaped(gain(h, 0.7), lambda t, x: min(1.0, t / 0.12) * min(1.0, (0.8 - t) / 0.2)
                  * (0.85 + 0.15 * math.sin(TAU * 11 * t)))


def cat_meow():
    # "Mee-ow": the pitch climbs then falls, the vowel opens (more upper harmonics mid-way).
    def f(x):
        return 520 + 300 * math.sin(math.pi * min(1.0, x * 1.3)) - 120 * max(0.0, x - 0.7)
    n = n_of(0.65)
    out, phase = [], 0.0
    for i in range(n):
        x = i / (n - 1)
        phase += TAU * f(x) / RATE
        open_ = math.sin(math.pi * x)
        s = math.sin(phase) + 0.6 * open_ * math.sin(2 * phase) + 0.35 * open_ * math.sin(3 * phase) \
            + 0.15 * open_ * math.sin(4 * phase)
        out.append(s * env(i, n, 0.04, 0.15))
    return out


def crow_caw():
    # Two rasping caws: a buzzy low tone with noise riding on it, pitch sagging.
    def caw(seed, f0):
        t = tone(0.26, lambda x: f0 * (1.05 - 0.2 * x), harmonics=(1, 0.8, 0.7, 0.55, 0.45, 0.35, 0.25, 0.2),
                 attack=0.015, release=0.08)
        rasp = lowpass(noise(0.26, seed), 2200)
        t = [s * (0.75 + 0.5 * r) for s, r in zip(t, rasp)]
        return lowpass(t, 3200)
    return mix(caw(61, 430), pad(caw(62, 400), 0.36))


def dolphin_click():
    # A quickening train of clicks, then a bright rising-falling whistle.
    clicks = []
    t = 0.0
    gap = 0.06
    for k in range(9):
        clicks.append(pad(ring(3400 + 200 * (k % 3), 0.02, 260, ((1, 1.0), (1.6, 0.4))), t))
        t += gap
        gap *= 0.82
    whistle = tone(0.45, lambda x: 3000 + 2600 * math.sin(math.pi * x) ** 1.5, attack=0.03, release=0.12,
                   vibrato=0.01, vib_rate=9)
    return mix(*clicks, pad(gain(whistle, 0.4), t + 0.05))


def throw():
    # A whoosh: band-passed noise swelling and passing.
    n = n_of(0.38)
    w = lowpass(highpass(noise(0.38, 71), lambda i: 400 + 1500 * i / n), lambda i: 1200 + 2500 * math.sin(math.pi * i / n))
    return shaped(w, lambda t, x: math.sin(math.pi * x) ** 2)


def stone_hit():
    # A dull knock: a short low body and a click on top.
    knock = ring(140, 0.25, 22, ((1, 1.0), (2.3, 0.3)))
    click = shaped(lowpass(noise(0.03, 81), 4000), lambda t, x: math.exp(-120 * t))
    return mix(knock, gain(click, 0.8))


def car_horn():
    # Two friendly toots on a pair of soft square-ish notes.
    def toot():
        a = tone(0.2, 392, harmonics=(1, 0, 0.3, 0, 0.15), attack=0.01, release=0.04)
        b = tone(0.2, 494, harmonics=(1, 0, 0.3, 0, 0.15), attack=0.01, release=0.04)
        return lowpass(mix(a, b), 2500)
    return mix(toot(), pad(toot(), 0.28))


def bike_bell():
    # Ring-ring: two strikes of a small bell.
    def strike():
        return ring(2100, 0.5, 9, ((1, 1.0), (2.76, 0.35), (5.4, 0.12)))
    return mix(strike(), pad(strike(), 0.16))


def boat_horn():
    # A long low blast, swelling in and dying away.
    h = tone(1.5, 110, harmonics=(1, 0.7, 0.5, 0.3, 0.2, 0.12), attack=0.15, release=0.4, vibrato=0.003, vib_rate=4)
    return lowpass(h, 900)


def crab_click():
    # Three quick pincer snaps.
    snaps = [pad(mix(ring(2600 + 300 * k, 0.04, 160), gain(shaped(noise(0.01, 90 + k), lambda t, x: 1 - x), 0.4)),
                 0.09 * k) for k in range(3)]
    return mix(*snaps)


SOUNDS = {
    "splash": splash, "clap": clap, "catHiss": cat_hiss, "catMeow": cat_meow, "crowCaw": crow_caw,
    "dolphinClick": dolphin_click, "throw": throw, "stoneHit": stone_hit, "carHorn": car_horn,
    "bikeBell": bike_bell, "boatHorn": boat_horn, "crabClick": crab_click,
}

if __name__ == "__main__":
    for name, make in SOUNDS.items():
        write(name, make())
