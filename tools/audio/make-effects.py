#!/usr/bin/python3
"""Writes the game's sound effects and ambience beds into content/sounds/.

Effects are 44.1 kHz mono WAV peaking at -1 dBFS, shaped after what makes the real sound:
filtered noise for air, water and sand, formant filters over a pitched source for the
animals' voices, inharmonic partials for metal and glass, FM for bells and clicks, and the
FluidR3_GM soundfont's own effects where General MIDI has them (Seashore, Bird Tweet,
Applause). Ambience beds are loops (Ogg Vorbis, mono) whose ends are cross-faded together.
The output is the same on every run: every random draw comes from a fixed seed."""

import subprocess
import sys
import tempfile
from pathlib import Path

import mido
import numpy as np

sys.path.insert(0, str(Path(__file__).resolve().parent))
import dsp  # noqa: E402
from dsp import RATE, env_adsr, filt, resonator  # noqa: E402

SOUNDFONT = Path("/usr/share/sounds/sf2/FluidR3_GM.sf2")


def n_of(seconds):
    return int(round(seconds * RATE))


def t_of(n):
    return np.arange(n) / RATE


def noise(seconds, seed):
    return np.random.default_rng(seed).uniform(-1, 1, n_of(seconds))


def place(out, x, at):
    i = n_of(at)
    end = min(len(out), i + len(x))
    out[i:end] += x[:end - i]
    return out


def add(*xs):
    """Sum of clips of any lengths, as long as the longest."""
    out = np.zeros(max(len(x) for x in xs))
    for x in xs:
        out[:len(x)] += x
    return out


def silence(seconds):
    return np.zeros(n_of(seconds))


def exp_env(n, decay, attack=0.002):
    t = t_of(n)
    return np.minimum(1, t / attack) * np.exp(-t / decay)


def voiced(f0, n, bright=1.0, rough=0.0, seed=0):
    """A pitched source with a falling spectrum (a throat or a syrinx), f0 per sample."""
    phase = np.cumsum(2 * np.pi * np.asarray(f0) / RATE)
    x = np.zeros(n)
    f0 = np.asarray(f0, dtype=np.float64)
    for k in range(1, 24):
        # Harmonics past the top of the band would fold back down as whistles: leave them out.
        x += np.where(k * f0 < 0.45 * RATE, np.sin(k * phase), 0.0) / k ** (1.6 / bright)
    if rough:
        am = 1 + rough * np.sin(np.cumsum(2 * np.pi * np.asarray(f0) * 0.5 / RATE))
        x *= am
        x += rough * 0.3 * noise(n / RATE, seed)
    return x


def formants(x, tracks):
    """Sum of resonators; each track is (freq per sample or constant, bandwidth, gain)."""
    return sum(g * resonator(x, f, bw) for f, bw, g in tracks)


def glide(points, n):
    """Piecewise-linear contour through (fraction of the length, value) points."""
    xs, ys = zip(*points)
    return np.interp(np.linspace(0, 1, n), xs, ys)


def partials(freqs, decays, amps, seconds, seed=0):
    t = t_of(n_of(seconds))
    rng = np.random.default_rng(seed)
    return sum(a * np.sin(2 * np.pi * f * t + rng.uniform(0, 6.28)) * np.exp(-t / d)
               for f, d, a in zip(freqs, decays, amps))


def soundfont(program, notes, seconds, channel=0):
    """Renders (start s, length s, note, velocity) of one General MIDI program; mono."""
    mid = mido.MidiFile(ticks_per_beat=480)
    tr = mido.MidiTrack()
    mid.tracks.append(tr)
    tr.append(mido.MetaMessage("set_tempo", tempo=500000, time=0))  # 1 beat = 0.5 s
    drum = channel == 9
    if not drum:
        tr.append(mido.Message("program_change", channel=channel, program=program, time=0))
    tr.append(mido.Message("control_change", channel=channel, control=91, value=20, time=0))
    ev = []
    for start, length, note, vel in notes:
        ev += [(int(start * 960), 1, note, vel), (int((start + length) * 960), 0, note, 0)]
    ev.sort(key=lambda e: (e[0], e[1]))
    now = 0
    for tick, on, note, vel in ev:
        tr.append(mido.Message("note_on" if on else "note_off", channel=channel, note=note, velocity=vel,
                               time=tick - now))
        now = tick
    with tempfile.TemporaryDirectory() as tmp:
        m, w = Path(tmp) / "fx.mid", Path(tmp) / "fx.wav"
        mid.save(m)
        subprocess.run(["fluidsynth", "-ni", "-q", "-g", "0.6", "-r", str(RATE), "-T", "wav", "-F", str(w),
                        str(SOUNDFONT), str(m)], check=True, stdout=subprocess.DEVNULL)
        x, _ = dsp.read_wav(w)
    x = x.mean(axis=1)
    n = n_of(seconds)
    return np.concatenate([x, np.zeros(max(0, n - len(x)))])[:n]


# --- The gull ---------------------------------------------------------------------------------


def gull_note(seconds, f_points, f1, f2, seed, rough=0.35):
    n = n_of(seconds)
    f0 = glide(f_points, n)
    # A gull's voice is raucous and nasal: little of the fundamental, a rasp, energy up at 2-4 kHz.
    src = filt(voiced(f0, n, bright=1.6, rough=rough, seed=seed), lo=1200, order=1)
    v = formants(src, [(glide(f1, n), 300, 1.0), (glide(f2, n), 420, 1.0), (3600, 700, 0.6)])
    return v * env_adsr(n, 0.02, 0.05, 0.85, seconds * 0.45)


def gull_call():
    """The short "kyow": a rising, then falling, nasal call."""
    x = gull_note(0.42, [(0, 900), (0.25, 1500), (0.6, 1350), (1, 850)],
                  [(0, 1100), (0.3, 1500), (1, 900)], [(0, 2300), (0.3, 2700), (1, 1900)], seed=1)
    return np.concatenate([x, silence(0.08)])


def gull_laugh():
    """The laughing call: a long "kyow" and a falling run of "ha"s."""
    out = silence(1.6)
    place(out, gull_note(0.38, [(0, 1000), (0.3, 1550), (1, 1100)], [(0, 1200), (1, 1000)],
                         [(0, 2500), (1, 2100)], seed=2), 0)
    for k in range(7):
        f = 1350 - 70 * k
        note = gull_note(0.11, [(0, f * 0.9), (0.4, f), (1, f * 0.85)], [(0, 1100), (1, 950)],
                         [(0, 2400), (1, 2100)], seed=10 + k, rough=0.5)
        place(out, note * (1 - 0.06 * k), 0.45 + k * 0.14)
    return out


def flap(seed, strength=1.0):
    """One wing beat: a soft push of air, lower and longer when stronger."""
    x = filt(noise(0.22, seed), lo=120, hi=900 + 500 * strength)
    n = len(x)
    return x * env_adsr(n, 0.035, 0.06, 0.4, 0.12) * strength


def fly_loop():
    # Four beats a second loop; each beat placed a whole period apart so the loop's ends meet.
    out = silence(1.0)
    for k in range(4):
        place(out, flap(20 + k, 0.9 + 0.1 * (k % 2)), k * 0.25)
    out += 0.08 * filt(noise(1.0, 30), lo=200, hi=1500)  # the air going past
    return loop_ends(out, 0.05)


def take_off():
    out = silence(1.1)
    for k in range(4):
        place(out, flap(40 + k, 1.3 - 0.1 * k), k * 0.17)
    place(out, 0.5 * gull_call(), 0.35)
    return out


# --- Steps, beaks and bodies ----------------------------------------------------------------


def grains(seconds, density, seed, lo, hi):
    """Crunchy texture: a spray of tiny clicks (sand grains, crumbs)."""
    rng = np.random.default_rng(seed)
    out = silence(seconds)
    for _ in range(int(density * seconds)):
        c = filt(rng.uniform(-1, 1, 90), lo=lo, hi=hi) * np.exp(-np.arange(90) / 18)
        place(out, c * rng.uniform(0.3, 1.0), rng.uniform(0, seconds - 0.003))
    return out


def step_sand(seed):
    x = grains(0.16, 900, seed, 900, 6000) + 0.6 * filt(noise(0.16, seed), lo=80, hi=500)
    return x * env_adsr(len(x), 0.01, 0.04, 0.5, 0.09)


def walk_loop():
    # Two steps of a waddle in 0.7 s, the second a touch lighter.
    out = silence(0.7)
    place(out, step_sand(50), 0.0)
    place(out, 0.8 * step_sand(51), 0.35)
    return out


def peck():
    out = silence(0.3)
    for k, at in enumerate((0.0, 0.12)):
        tap = partials([1800, 3100, 4700], [0.015, 0.01, 0.006], [1, 0.6, 0.3], 0.06, seed=k)
        place(out, add(tap, 0.3 * filt(noise(0.06, 60 + k), lo=2000) * exp_env(n_of(0.06), 0.004)), at)
    return out


def pick():
    n = n_of(0.18)
    swoosh = filt(noise(0.18, 61), lo=600, hi=3000) * env_adsr(n, 0.05, 0.05, 0.5, 0.08)
    tap = partials([1500, 2700], [0.02, 0.012], [1, 0.5], 0.18, seed=3)
    out = 0.5 * swoosh
    place(out, tap[:n_of(0.1)], 0.06)
    return out


def eat():
    out = silence(0.6)
    for k in range(3):
        crunch = grains(0.09, 1500, 70 + k, 700, 4500)
        place(out, crunch * env_adsr(len(crunch), 0.005, 0.03, 0.6, 0.05) * (1 - 0.15 * k), k * 0.17)
    return out


def thud(seconds, f0, f1, seed, bright=400):
    n = n_of(seconds)
    body = np.sin(2 * np.pi * np.cumsum(glide([(0, f0), (1, f1)], n)) / RATE) * exp_env(n, seconds / 4)
    return body + 0.5 * filt(noise(seconds, seed), hi=bright) * exp_env(n, seconds / 6)


def drop():
    return thud(0.3, 130, 60, 80)


def stone_hit():
    x = thud(0.25, 180, 90, 81, bright=1200)
    place(x, 0.6 * filt(noise(0.03, 82), lo=1500) * exp_env(n_of(0.03), 0.006), 0)
    return x


def throw():
    n = n_of(0.4)
    x = noise(0.4, 83)
    # A whoosh: a band of noise that sweeps up as the arm comes round, then away.
    centre = glide([(0, 400), (0.6, 1600), (1, 900)], n)
    y = resonator(x, centre, 500) * np.sin(np.pi * np.linspace(0, 1, n)) ** 2
    return y


def splash():
    out = silence(1.0)
    place(out, thud(0.2, 110, 50, 90), 0)
    place(out, filt(noise(0.7, 91), lo=500, hi=7000) * env_adsr(n_of(0.7), 0.005, 0.1, 0.4, 0.5), 0.005)
    rng = np.random.default_rng(92)
    for _ in range(14):  # bubbles: little rising tones
        d = rng.uniform(0.02, 0.06)
        n = n_of(d)
        f = rng.uniform(500, 1400)
        b = np.sin(2 * np.pi * np.cumsum(np.linspace(f, f * 1.6, n)) / RATE) * exp_env(n, d / 3)
        place(out, 0.25 * b, rng.uniform(0.08, 0.7))
    return out


def fish():
    # A wet flop and a slap of the tail.
    out = silence(0.5)
    for k, at in enumerate((0.0, 0.16)):
        s = filt(noise(0.08, 95 + k), lo=300, hi=3500) * exp_env(n_of(0.08), 0.015)
        place(out, add(s, 0.5 * thud(0.08, 220, 120, 97 + k)), at)
    return out


def pop():
    n = n_of(0.35)
    crack = filt(noise(0.35, 100), lo=200) * exp_env(n, 0.012, attack=0.0003)
    return crack + 0.4 * thud(0.35, 90, 40, 101) + 0.15 * filt(noise(0.35, 102), lo=800, hi=5000) * exp_env(n, 0.08)


def smash():
    """Glass: a crash of noise and a shower of bright, inharmonic shards."""
    out = silence(1.0)
    place(out, filt(noise(0.5, 110), lo=1500) * exp_env(n_of(0.5), 0.06, 0.0005), 0)
    rng = np.random.default_rng(111)
    for _ in range(40):
        f = rng.uniform(2500, 9000)
        d = rng.uniform(0.05, 0.25)
        shard = partials([f, f * 1.47, f * 2.09], [d, d * 0.7, d * 0.5], [1, 0.5, 0.3], d * 3, seed=int(f))
        place(out, shard * rng.uniform(0.05, 0.2), rng.exponential(0.12))
    return out


def bin_rattle():
    out = silence(0.7)
    for k, at in enumerate((0.0, 0.09, 0.2)):
        hit = partials([410, 953, 1630, 2410, 3330], [0.25, 0.18, 0.12, 0.08, 0.05], [1, 0.8, 0.6, 0.4, 0.3],
                       0.5, seed=k)
        place(out, add(hit * (1 - 0.3 * k), 0.3 * filt(noise(0.05, 120 + k), lo=1000) * exp_env(n_of(0.05), 0.01)), at)
    return out


def knock():
    out = silence(0.7)
    for k, at in enumerate((0.0, 0.18, 0.36)):
        wood = partials([620, 1380, 2300], [0.03, 0.02, 0.012], [1, 0.5, 0.25], 0.12, seed=k)
        place(out, add(wood, 0.2 * filt(noise(0.02, 130 + k), lo=1500) * exp_env(n_of(0.02), 0.003)), at)
    return out


def click():
    n = n_of(0.06)
    t = t_of(n)
    return np.sin(2 * np.pi * 1600 * t) * exp_env(n, 0.008, 0.0005) + \
        0.3 * filt(noise(0.06, 140), lo=3000) * exp_env(n, 0.002, 0.0002)


def type_tick():
    n = n_of(0.03)
    return partials([2600, 4100], [0.004, 0.003], [1, 0.5], 0.03) + \
        0.3 * filt(noise(0.03, 141), lo=2500) * exp_env(n, 0.002, 0.0002)


def shutter():
    out = silence(0.3)
    for k, at in enumerate((0.0, 0.085)):
        c = partials([3200, 5100, 1900], [0.008, 0.005, 0.012], [1, 0.6, 0.5], 0.05, seed=k)
        place(out, add(c, 0.4 * filt(noise(0.05, 150 + k), lo=2000) * exp_env(n_of(0.05), 0.004)), at)
    return out


# --- Animals and vehicles -----------------------------------------------------------------------


def cat_meow():
    """"Mi-aow": the mouth opens from i to a and closes to u while the pitch rises and falls."""
    n = n_of(0.75)
    f0 = glide([(0, 480), (0.35, 720), (0.7, 620), (1, 430)], n)
    src = voiced(f0, n, bright=1.1, rough=0.05, seed=160)
    v = formants(src, [(glide([(0, 350), (0.3, 900), (0.75, 700), (1, 400)], n), 150, 1.0),
                       (glide([(0, 2200), (0.3, 1700), (0.75, 1100), (1, 800)], n), 220, 0.8),
                       (3000, 400, 0.3)])
    return v * env_adsr(n, 0.06, 0.1, 0.8, 0.25)


def cat_hiss():
    n = n_of(0.8)
    x = filt(noise(0.8, 161), lo=2500, hi=9000)
    x = resonator(x, 4200, 2500) + 0.5 * x
    return x * env_adsr(n, 0.03, 0.1, 0.8, 0.35) * (1 + 0.2 * np.sin(2 * np.pi * 23 * t_of(n)))


def crow_caw():
    """Two harsh "kaah"s: a low pitch with a rasp, the mouth wide open."""
    out = silence(0.95)
    for k, at in enumerate((0.0, 0.45)):
        n = n_of(0.36)
        f0 = glide([(0, 420), (0.2, 520), (1, 380)], n) * (1 - 0.05 * k)
        src = voiced(f0, n, bright=1.6, rough=0.9, seed=170 + k)
        v = formants(src, [(1100, 300, 1.0), (1650, 350, 0.8), (2600, 500, 0.4)])
        place(out, v * env_adsr(n, 0.02, 0.05, 0.85, 0.15), at)
    return out


def dolphin_click():
    """A fast click train and a rising-falling whistle."""
    out = silence(0.9)
    at, gap = 0.0, 0.012
    while at < 0.35:
        c = filt(noise(0.004, int(at * 1e5)), lo=3000) * exp_env(n_of(0.004), 0.0008, 0.0001)
        place(out, 0.7 * c, at)
        at += gap
        gap *= 1.08
    n = n_of(0.5)
    f = glide([(0, 7000), (0.4, 11000), (1, 6500)], n)
    whistle = np.sin(2 * np.pi * np.cumsum(f + 300 * np.sin(2 * np.pi * 9 * t_of(n))) / RATE)
    place(out, 0.5 * whistle * env_adsr(n, 0.05, 0.1, 0.8, 0.2), 0.35)
    return out


def horn(freqs, seconds, formant, seed, attack=0.08):
    n = n_of(seconds)
    x = sum(voiced(np.full(n, f), n, bright=1.8, seed=seed) for f in freqs)
    x = formants(x, [(formant, formant * 0.6, 1.0), (formant * 2.4, formant, 0.4)])
    return x * env_adsr(n, attack, 0.1, 0.9, 0.12)


def boat_horn():
    x = horn([98, 196.5], 1.8, 380, 180, attack=0.25)
    return np.concatenate([x, silence(0.4)])


def car_horn():
    out = silence(0.75)
    for at in (0.0, 0.32):
        place(out, horn([415, 520], 0.24, 1100, 181, attack=0.01), at)
    return out


def bike_bell():
    out = silence(1.2)
    for at in (0.0, 0.22):
        n = n_of(0.9)
        t = t_of(n)
        # FM bell: a 1 : 1.4 ratio gives the clangy, inharmonic ring of a small dome.
        mod = 2.0 * np.exp(-t / 0.2) * np.sin(2 * np.pi * 2400 * 1.4 * t)
        ring = np.sin(2 * np.pi * 2400 * t + mod) * exp_env(n, 0.35, 0.001)
        place(out, add(ring, 0.4 * partials([5900], [0.15], [1], 0.9)), at)
    return out


def crab_click():
    out = silence(0.4)
    for k, at in enumerate((0.0, 0.07, 0.19)):
        c = partials([2900, 4400], [0.006, 0.004], [1, 0.6], 0.03, seed=k)
        place(out, add(c, 0.3 * filt(noise(0.03, 190 + k), lo=2500) * exp_env(n_of(0.03), 0.003)), at)
    return out


def attack():
    """The gull lunges: a sharp whoosh, two hard pecks and a short, angry call."""
    out = silence(0.55)
    place(out, 0.6 * throw()[:n_of(0.3)], 0)
    place(out, peck(), 0.08)
    note = gull_note(0.2, [(0, 1300), (0.3, 1700), (1, 1200)], [(0, 1300), (1, 1000)], [(0, 2600), (1, 2200)],
                     seed=200, rough=0.6)
    place(out, 0.8 * note, 0.3)
    return out


def enemy_hurt():
    out = silence(0.5)
    place(out, thud(0.2, 160, 70, 210, bright=900), 0)
    n = n_of(0.28)
    yelp = formants(voiced(glide([(0, 700), (0.3, 900), (1, 500)], n), n, rough=0.4, seed=211),
                    [(glide([(0, 800), (1, 600)], n), 200, 1.0), (1800, 300, 0.6)])
    place(out, yelp * env_adsr(n, 0.01, 0.05, 0.7, 0.12), 0.05)
    return out


def clap():
    return soundfont(126, [(0, 1.6, 60, 110)], 2.0)


# --- Ambience beds ----------------------------------------------------------------------------


def loop_ends(x, fade_seconds):
    """Cross-fades the last stretch into the first, so the clip loops without a seam."""
    f = n_of(fade_seconds)
    body, tail = x[:-f].copy(), x[-f:]
    w = np.linspace(0, 1, f)
    body[:f] = body[:f] * w + tail * (1 - w)
    return body


def bed_waves():
    # The soundfont's Seashore under our own swell: low, slow breakers over a hiss of foam.
    sea = soundfont(122, [(0, 13.0, 48, 100), (3.0, 10.0, 55, 80)], 13.5)
    n = len(sea)
    t = t_of(n)
    swell = 0.55 + 0.45 * np.sin(2 * np.pi * t / 6.5) ** 2
    foam = filt(noise(n / RATE, 300), lo=300, hi=3000) * swell
    return loop_ends(0.7 * sea / max(np.max(np.abs(sea)), 1e-9) + 0.35 * foam, 1.5)


def bed_wind():
    n = n_of(10.5)
    x = noise(10.5, 310)
    centre = 500 + 350 * np.sin(2 * np.pi * np.arange(n) / n * 3) + 150 * np.sin(2 * np.pi * np.arange(n) / n * 7)
    gust = 0.6 + 0.4 * np.sin(2 * np.pi * np.arange(n) / n * 4) ** 2
    # Coarse moving band (one coefficient update per block keeps it quick).
    y = np.zeros(n)
    block = 2048
    for s in range(0, n, block):
        seg = x[max(0, s - block):s + block]
        f = filt(seg, lo=centre[s] * 0.6, hi=centre[s] * 1.6)
        y[s:s + block] = f[min(block, s):min(block, s) + len(y[s:s + block])]
    return loop_ends(y * gust + 0.3 * filt(x, hi=250), 1.5)


def bed_town():
    """Distant voices, steps and a cart: formant-shaped murmurs too far off to understand."""
    seconds = 12.5
    out = 0.25 * filt(noise(seconds, 320), lo=80, hi=400)  # traffic hum far away
    rng = np.random.default_rng(321)
    vowels = [(700, 1200), (400, 2000), (500, 900), (300, 2300), (600, 1700)]
    for k in range(60):
        d = rng.uniform(0.12, 0.3)
        n = n_of(d)
        f0 = rng.uniform(110, 240) * glide([(0, 1), (0.5, rng.uniform(1.0, 1.2)), (1, 0.9)], n)
        f1, f2 = vowels[rng.integers(len(vowels))]
        syl = formants(voiced(f0, n, bright=0.8, seed=k), [(f1, 120, 1.0), (f2, 200, 0.5)])
        place(out, 0.12 * syl * env_adsr(n, 0.03, 0.03, 0.8, 0.06) * rng.uniform(0.3, 1), rng.uniform(0, seconds - d))
    return loop_ends(filt(out, hi=3000), 1.5)


def bed_birds():
    rng = np.random.default_rng(330)
    notes = [(rng.uniform(0, 11), rng.uniform(0.2, 0.6), int(rng.integers(72, 96)), int(rng.integers(50, 100)))
             for _ in range(26)]
    tweets = soundfont(123, notes, 12.5)
    out = tweets / max(np.max(np.abs(tweets)), 1e-9) * 0.7
    for k in range(10):  # and a few of our own chirps between them
        n = n_of(0.09)
        f = glide([(0, 3500), (0.5, 5200), (1, 4200)], n) * rng.uniform(0.8, 1.2)
        ch = np.sin(2 * np.pi * np.cumsum(f) / RATE) * env_adsr(n, 0.01, 0.02, 0.6, 0.04)
        place(out, 0.25 * ch, rng.uniform(0, 12))
    out += 0.05 * filt(noise(12.5, 331), lo=2000, hi=8000)  # leaves
    return loop_ends(out, 1.5)


EFFECTS = {
    "gullCall": gull_call, "gullLaugh": gull_laugh, "FlyLoop": fly_loop, "TakeOff": take_off,
    "Walk": walk_loop, "pick": pick, "eat": eat, "drop": drop, "stoneHit": stone_hit,
    "throw": throw, "splash": splash, "fish": fish, "pop": pop, "smash": smash, "bin": bin_rattle,
    "knock": knock, "click": click, "typetick": type_tick, "shutter": shutter, "catMeow": cat_meow,
    "catHiss": cat_hiss, "crowCaw": crow_caw, "dolphinClick": dolphin_click, "boatHorn": boat_horn,
    "carHorn": car_horn, "bikeBell": bike_bell, "crabClick": crab_click, "attackSound": attack,
    "enemyHurtSound": enemy_hurt, "clap": clap,
}
BEDS = {"ambWaves": bed_waves, "ambWind": bed_wind, "ambTown": bed_town, "ambBirds": bed_birds}
LOOPED = {"FlyLoop", "Walk"}


def fade_edges(x, name):
    if name in LOOPED:
        return x
    f = min(n_of(0.01), len(x) // 4)
    x = x.copy()
    x[-f:] *= np.linspace(1, 0, f)
    x[:8] *= np.linspace(0, 1, 8)
    return x


def main():
    only = set(sys.argv[1:])
    for name, make in EFFECTS.items():
        if only and name not in only:
            continue
        x = dsp.normalise_peak(fade_edges(make(), name), -1.0)
        dsp.write_wav(dsp.SOUNDS / f"{name}.wav", x)
        print(f"sounds/{name}.wav  {len(x) / RATE:.2f} s")
    for name, make in BEDS.items():
        if only and name not in only:
            continue
        x = make()
        # Beds sit under everything: about -24 LUFS, so a full-volume bed is still a background.
        x = dsp.soft_limit(x * 10 ** ((-24 - dsp.loudness(x)) / 20), -1.0)
        with tempfile.TemporaryDirectory() as tmp:
            w = Path(tmp) / "bed.wav"
            dsp.write_wav(w, x)
            out = dsp.SOUNDS / f"{name}.ogg"
            subprocess.run(["oggenc", "-Q", "-s", "1", "-q", "1", "-o", str(out), str(w)], check=True)
        print(f"sounds/{name}.ogg  {len(x) / RATE:.2f} s  {out.stat().st_size // 1024} KB")


if __name__ == "__main__":
    main()
