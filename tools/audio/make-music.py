#!/usr/bin/python3
"""Writes the game's music and stingers into content/sounds/.

Each track is a score kept below (melody in scale degrees, one chord a bar, bass, comping and
drums on the General MIDI percussion channel). The script writes it as MIDI, renders it with
FluidSynth and the FluidR3_GM soundfont, loops it by cross-fading what was rendered past the
end into the head, brings it to -16 LUFS and encodes Ogg Vorbis (44.1 kHz stereo). Stingers are
rendered the same way and kept as mono WAV peaking at -1 dBFS.

Melody tokens, one per eighth note: a degree 1-7 of the key (prefix ^ an octave up, v down;
suffix # or b), "." holds the note before, "-" is a rest; "|" only marks the bars. A chord is
a degree a bar, or "4,5" for two halves.

Needs Debian's python3-mido and python3-numpy for /usr/bin/python3, fluidsynth,
fluid-soundfont-gm and vorbis-tools (`make sounds` installs them)."""

import random
import subprocess
import sys
import tempfile
from pathlib import Path

import mido
import numpy as np

sys.path.insert(0, str(Path(__file__).resolve().parent))
import dsp  # noqa: E402

SOUNDFONT = Path("/usr/share/sounds/sf2/FluidR3_GM.sf2")
MAJOR = [0, 2, 4, 5, 7, 9, 11]
TPB = 480  # ticks per beat
EIGHTH = TPB // 2
TARGET_LUFS = -16.0

# General MIDI programs and drum keys used below.
NYLON, STEEL, PIANO, EPIANO, CELESTA, GLOCK, MUSICBOX, MARIMBA = 24, 25, 0, 4, 8, 9, 10, 12
ACC_BASS, FINGER_BASS, PICK_BASS, FRETLESS = 32, 33, 34, 35
STRINGS, SLOW_STRINGS, PIZZ, VIOLIN, HARP = 48, 49, 45, 40, 46
FLUTE, RECORDER, OCARINA, WHISTLE, CLARINET, OBOE = 73, 74, 79, 78, 71, 68
TRUMPET, TROMBONE, BRASS, ACCORDION, STEELDRUM, WARM_PAD = 56, 57, 61, 21, 114, 89
KICK, SIDESTICK, SNARE, CLAP, HAT, OPENHAT, CRASH, RIDE = 36, 37, 38, 39, 42, 46, 49, 51
TAMB, CABASA, SHAKER, CONGA_HI, CONGA_LO, TRIANGLE = 54, 69, 70, 63, 64, 81


def degree_note(token, root):
    """MIDI note of a melody token in the key whose degree 1 is `root`."""
    octave = token.count("^") - token.count("v")
    body = token.strip("^v")
    shift = 1 if body.endswith("#") else -1 if body.endswith("b") else 0
    d = int(body.rstrip("#b")) - 1
    return root + 12 * (octave + d // 7) + MAJOR[d % 7] + shift


def chord_notes(degree, root):
    """The diatonic triad on a degree, root position, around `root`."""
    d = degree - 1
    return [root + 12 * ((d + k) // 7) + MAJOR[(d + k) % 7] for k in (0, 2, 4)]


def bars_of(text):
    tokens = [t for t in text.replace("|", " ").split()]
    return tokens


class Part:
    def __init__(self, name, program, volume=100, channel=None, pan=64, reverb=50):
        self.name, self.program, self.volume, self.pan, self.reverb = name, program, volume, pan, reverb
        self.channel = channel
        self.notes = []  # (start tick, length ticks, note, velocity)

    def add(self, start, length, note, velocity):
        self.notes.append((int(start), max(1, int(length)), int(note), int(max(1, min(127, velocity)))))


class Score:
    """One piece: tempo, key, sections of chords and melody, and how they are played."""

    def __init__(self, name, bpm, root, seed=1):
        self.name, self.bpm, self.root = name, bpm, root
        self.rng = random.Random(seed)
        self.parts = {}
        self.bar = 0  # the bar the next section starts at
        self.loop_bars = None

    def part(self, name, program, **kw):
        if name not in self.parts:
            self.parts[name] = Part(name, program, **kw)
        return self.parts[name]

    def human(self, v, spread=6):
        return v + self.rng.randint(-spread, spread)

    def section(self, bars, chords, melody=None, lead=None, lead_octave=0, comp=None, bass=None,
                drums=None, pad=None, double=None, fill=True):
        """Adds `bars` bars; each argument names how that layer plays (None: silent)."""
        start = self.bar * 8 * EIGHTH
        chord_list = chords.replace("|", " ").split()
        assert len(chord_list) == bars, (self.name, "chords", len(chord_list), bars)
        halves = []
        for c in chord_list:
            a, _, b = c.partition(",")
            halves += [int(a), int(b or a)]
        if melody and lead:
            tokens = bars_of(melody)
            assert len(tokens) == bars * 8, (self.name, "melody", len(tokens), bars * 8)
            self._melody(start, tokens, lead, lead_octave, double)
        for bar in range(bars):
            t0 = start + bar * 8 * EIGHTH
            for half in (0, 1):
                deg = halves[bar * 2 + half]
                th = t0 + half * 4 * EIGHTH
                if comp:
                    self._comp(th, deg, half, *comp)
                if pad:
                    self._pad(th, deg, *pad)
                if bass:
                    self._bass(th, deg, half, *bass)
            if drums:
                self._drums(t0, bar, bars, drums, fill)
        self.bar += bars

    def _melody(self, start, tokens, lead, octave, double):
        program, velocity = lead
        part = self.part("lead", program, pan=70)
        dpart = self.part("double", double[0], pan=50) if double else None
        i = 0
        while i < len(tokens):
            tok = tokens[i]
            if tok in (".", "-"):
                i += 1
                continue
            length = 1
            while i + length < len(tokens) and tokens[i + length] == ".":
                length += 1
            note = degree_note(tok, self.root + 12 * octave)
            accent = 8 if i % 8 == 0 else 4 if i % 2 == 0 else 0
            t = start + i * EIGHTH
            part.add(t, length * EIGHTH * 0.95, note, self.human(velocity + accent, 4))
            if dpart:
                dpart.add(t, length * EIGHTH * 0.9, note + 12, self.human(double[1], 4))
            i += length

    def _comp(self, t, deg, half, style, program, velocity, octave=-1):
        part = self.part("comp", program, pan=44)
        notes = chord_notes(deg, self.root + 12 * octave)
        if style == "arp":
            shape = [notes[0], notes[2], notes[0] + 12, notes[1] + 12]
            for k in range(4):
                part.add(t + k * EIGHTH, EIGHTH * 1.8, shape[k], self.human(velocity - (0 if k == 0 else 10)))
        elif style == "offbeat":
            for k in (1, 3):
                for n in notes:
                    part.add(t + k * EIGHTH, EIGHTH * 0.6, n + 12, self.human(velocity))
        elif style == "strum":  # 3 + 3 + 2 across the bar
            for k, length in ((0, 3), (3, 3), (6, 2)) if half == 0 else ():
                for j, n in enumerate(notes + [notes[0] + 12]):
                    part.add(t + k * EIGHTH + j * 12, length * EIGHTH * 0.8, n, self.human(velocity - j * 4))
            if half == 1:
                pass  # the strum spans the whole bar
        elif style == "block":
            for n in notes:
                part.add(t, 4 * EIGHTH * 0.9, n, self.human(velocity))

    def _pad(self, t, deg, program, velocity, octave=-1):
        part = self.part("pad", program, pan=64, reverb=90)
        for n in chord_notes(deg, self.root + 12 * octave):
            part.add(t, 4 * EIGHTH, n, velocity)

    def _bass(self, t, deg, half, style, program, velocity):
        part = self.part("bass", program, pan=64, reverb=20)
        r = chord_notes(deg, self.root - 24)
        root = r[0] if r[0] >= self.root - 29 else r[0] + 12
        fifth = root + 7
        if style == "half":
            part.add(t, 4 * EIGHTH * 0.9, root, self.human(velocity))
        elif style == "eighths":
            for k in range(4):
                part.add(t + k * EIGHTH, EIGHTH * 0.8, root, self.human(velocity - (0 if k % 2 == 0 else 12)))
        elif style == "bounce":
            for k, n in ((0, root), (2, fifth if half else root + 12)):
                part.add(t + k * EIGHTH, EIGHTH * 1.6, n, self.human(velocity))
        elif style == "walk":
            part.add(t, 2 * EIGHTH * 0.9, root, self.human(velocity))
            part.add(t + 2 * EIGHTH, 2 * EIGHTH * 0.9, fifth if half == 0 else root + 2, self.human(velocity - 8))

    def _drums(self, t, bar, bars, kit, fill):
        part = self.part("drums", 0, channel=9, reverb=30)
        last = bar == bars - 1 and fill
        for key, pattern, velocity in kit:
            steps = pattern.replace(" ", "")
            if last and key in (SNARE, SIDESTICK, CLAP) and len(steps) == 16:
                steps = steps[:12] + "xxxx" if key == SNARE else steps
            for k, c in enumerate(steps):
                if c in "xX":
                    v = velocity + (12 if c == "X" else 0)
                    part.add(t + k * TPB * 4 // len(steps), TPB // 4, key, self.human(v, 5))
        if bar == 0 and fill and any(k == CRASH for k, _, _ in kit):
            pass

    def crash(self, velocity=90):
        self.part("drums", 0, channel=9).add(self.bar * 8 * EIGHTH, TPB, CRASH, velocity)

    def end_loop(self):
        """Marks where the piece loops; what follows is only rendered to fade into the head."""
        self.loop_bars = self.bar

    def seconds(self, bars):
        return bars * 4 * 60.0 / self.bpm

    def midi(self, path):
        mid = mido.MidiFile(ticks_per_beat=TPB)
        meta = mido.MidiTrack()
        meta.append(mido.MetaMessage("set_tempo", tempo=int(60_000_000 / self.bpm), time=0))
        mid.tracks.append(meta)
        free = [c for c in range(16) if c != 9]
        for part in self.parts.values():
            ch = part.channel if part.channel is not None else free.pop(0)
            track = mido.MidiTrack()
            track.append(mido.Message("program_change", channel=ch, program=part.program, time=0))
            track.append(mido.Message("control_change", channel=ch, control=7, value=part.volume, time=0))
            track.append(mido.Message("control_change", channel=ch, control=10, value=part.pan, time=0))
            track.append(mido.Message("control_change", channel=ch, control=91, value=part.reverb, time=0))
            events = []
            for start, length, note, vel in part.notes:
                events.append((start, 1, note, vel))
                events.append((start + length, 0, note, 0))
            events.sort(key=lambda e: (e[0], e[1]))
            now = 0
            for tick, on, note, vel in events:
                kind = "note_on" if on else "note_off"
                track.append(mido.Message(kind, channel=ch, note=note, velocity=vel, time=tick - now))
                now = tick
            mid.tracks.append(track)
        mid.save(path)


def render(score, tmp, extra_seconds=3.0):
    """The score through FluidSynth: float frames (n, 2)."""
    mid, wav = Path(tmp) / f"{score.name}.mid", Path(tmp) / f"{score.name}.wav"
    score.midi(mid)
    subprocess.run(["fluidsynth", "-ni", "-q", "-g", "0.5", "-r", "44100", "-T", "wav", "-F", str(wav),
                    str(SOUNDFONT), str(mid)], check=True, stdout=subprocess.DEVNULL)
    x, rate = dsp.read_wav(wav)
    assert rate == dsp.RATE
    need = int((score.seconds(score.bar) + extra_seconds) * rate)
    if len(x) < need:
        x = np.concatenate([x, np.zeros((need - len(x), x.shape[1]))])
    return x


def encode_ogg(x, out, quality):
    with tempfile.TemporaryDirectory() as tmp:
        wav = Path(tmp) / "track.wav"
        dsp.write_wav(wav, x)
        subprocess.run(["oggenc", "-Q", "-s", "1", "-q", str(quality), "-o", str(out), str(wav)], check=True)


def finish_track(score, tmp, quality):
    x = render(score, tmp)
    length = int(round(score.seconds(score.loop_bars) * dsp.RATE))
    looped = dsp.loop_crossfade(x, length, int(1.5 * dsp.RATE))
    gain = TARGET_LUFS - dsp.loudness(looped)
    looped = dsp.soft_limit(looped * 10 ** (gain / 20), -1.0)
    out = dsp.SOUNDS / f"{score.name}.ogg"
    encode_ogg(looped, out, quality)
    print(f"sounds/{out.name}  {length / dsp.RATE:6.1f} s  {dsp.loudness(looped):6.1f} LUFS  "
          f"peak {dsp.peak_db(looped):5.1f} dBFS  {out.stat().st_size // 1024} KB")


def finish_stinger(score, tmp, name, seconds):
    x = render(score, tmp, extra_seconds=seconds)
    n = int(seconds * dsp.RATE)
    mono = x[:n].mean(axis=1)
    fade = int(0.15 * dsp.RATE)
    mono[-fade:] *= np.linspace(1, 0, fade)
    mono = dsp.normalise_peak(mono, -1.0)
    dsp.write_wav(dsp.SOUNDS / f"{name}.wav", mono)
    print(f"sounds/{name}.wav  {seconds:.2f} s")


# --- The menu: bright and calm, a flute over nylon guitar (D major) -----------------------------

MENU_A1 = ("3 . 5 . ^1 . 7 6 | 5 . . . 2 3 4 . | 3 . 1 . 6 . 5 4 | 4 . . . - - 3 4 |"
           "5 . 3 . ^1 . 7 . | 7 . 6 5 5 . - 2 | 4 . 3 . 2 . 1 . | 2 . . . - - - - ")
MENU_A2 = ("3 . 5 . ^1 . 7 6 | 5 . . . 2 3 4 . | 3 . 1 . 6 . 5 4 | 4 . . . - - 3 4 |"
           "5 . 3 . ^1 . ^2 . | ^3 . ^2 ^1 7 . 6 . | 5 . 4 . 3 . 2 . | 1 . . . - - - - ")
MENU_B = ("6 . . 5 4 . 3 . | 3 . . . 1 . . . | 6 . . 5 4 . 6 . | 5 . . . - - - - |"
          "1 . 2 3 3 . 2 1 | v7 . 1 2 2 . 1 v7 | v6 . v7 1 2 . 4 . | 2 . . . 5 . . . ")
MENU_CH_A1, MENU_CH_A2 = "1 5 6 4 1 5 4 5", "1 5 6 4 1 6 4,5 1"
MENU_CH_B = "4 1 4 5 6 3 4 5"
SOFT_KIT = [(KICK, "x.......x.......", 58), (SIDESTICK, "....x.......x...", 50), (SHAKER, "x.x.x.x.x.x.x.x.", 36)]


def menu(root=62):
    s = Score("bgMusic", 90, root, seed=11)
    guitar = ("arp", NYLON, 72)
    s.section(8, MENU_CH_A1, MENU_A1, (FLUTE, 84), comp=guitar, bass=("half", ACC_BASS, 80),
              pad=(SLOW_STRINGS, 40))
    s.section(8, MENU_CH_A2, MENU_A2, (FLUTE, 88), comp=guitar, bass=("walk", ACC_BASS, 82),
              pad=(SLOW_STRINGS, 44), drums=SOFT_KIT)
    s.section(8, MENU_CH_B, MENU_B, (OBOE, 80), comp=guitar, bass=("half", ACC_BASS, 80),
              pad=(STRINGS, 50), drums=SOFT_KIT)
    s.section(8, MENU_CH_A2, MENU_A2, (FLUTE, 90), comp=guitar, bass=("walk", ACC_BASS, 82),
              pad=(SLOW_STRINGS, 44), drums=SOFT_KIT, double=(GLOCK, 58))
    s.end_loop()
    s.section(2, "1 5", MENU_A1.split("|")[0] + "|" + MENU_A1.split("|")[1], (FLUTE, 84), comp=guitar,
              bass=("half", ACC_BASS, 80), pad=(SLOW_STRINGS, 40), fill=False)
    return s


# --- The fun mode outdoors: playful, marimba and pizzicato (G major) ----------------------------

FUN_A = ("5 - 5 6 5 - 3 - | 1 - 3 - 5 . - - | 6 - 6 ^1 6 - 4 - | 5 - 4 3 2 . - - |"
         "5 - 5 6 5 - ^1 - | 7 - 5 - 3 . - - | 4 3 2 - v7 . 2 - | 1 . . - - - - - ")
FUN_B = ("^1 - 7 - 6 - 5 - | 7 . 6 . 5 . 2 . | 3 - 5 - 7 - 5 - | 6 . . - 5 . 3 - |"
         "4 - 6 - ^1 - 6 - | 5 - 7 - ^2 - 7 - | ^1 . 7 6 5 . 3 . | 2 . . - v7 . . - ")
FUN_CH_A, FUN_CH_B = "1 1 4 5 1 6 2,5 1", "4 5 3 6 4 5 1 5"
FUN_KIT = [(KICK, "x.....x.x.......", 80), (CLAP, "....x.......x...", 66), (HAT, "x.x.x.x.x.x.x.x.", 48),
           (TAMB, "......x.......x.", 44)]


def fun(root=67, bpm=116, name="outDoorActions"):
    s = Score(name, bpm, root, seed=23)
    pizz = ("offbeat", PIZZ, 78)
    bounce = ("bounce", FINGER_BASS, 90)
    s.section(8, FUN_CH_A, FUN_A, (MARIMBA, 96), comp=pizz, bass=bounce)
    s.section(8, FUN_CH_A, FUN_A, (MARIMBA, 100), comp=pizz, bass=bounce, drums=FUN_KIT, double=(GLOCK, 50))
    s.section(8, FUN_CH_B, FUN_B, (CLARINET, 88), comp=pizz, bass=bounce, drums=FUN_KIT)
    s.section(8, FUN_CH_A, FUN_A, (MARIMBA, 100), comp=pizz, bass=bounce, drums=FUN_KIT)
    s.section(8, FUN_CH_B, FUN_B, (MARIMBA, 96), comp=pizz, bass=bounce, drums=FUN_KIT,
              double=(CLARINET, 60))
    s.end_loop()
    s.section(2, "1 1", " ".join(bars_of(FUN_A)[:16]), (MARIMBA, 96), comp=pizz, bass=bounce, fill=False)
    return s


def fun_night(root=67):
    """The fun-mode theme at night: slow, a music box over a warm pad, no drums."""
    s = Score("outDoorNight", 72, root, seed=29)
    s.section(8, FUN_CH_A, FUN_A, (MUSICBOX, 70), lead_octave=1, pad=(WARM_PAD, 52),
              bass=("half", FRETLESS, 64))
    s.section(8, FUN_CH_B, FUN_B, (CELESTA, 70), pad=(WARM_PAD, 52), bass=("half", FRETLESS, 64),
              comp=("arp", HARP, 50))
    s.section(6, "1 1 4 5 1 6", " ".join(bars_of(FUN_A)[:48]), (MUSICBOX, 66), lead_octave=1,
              pad=(WARM_PAD, 52), bass=("half", FRETLESS, 64), comp=("arp", HARP, 46))
    s.end_loop()
    s.section(2, "1 1", " ".join(bars_of(FUN_A)[:16]), (MUSICBOX, 70), lead_octave=1, pad=(WARM_PAD, 52),
              bass=("half", FRETLESS, 64))
    return s


# --- The levels: light and driving (A major), and one arrangement per region -------------------

LEVEL_A = ("1 . 3 . 5 . 3 5 | v7 . 2 . 5 . . - | 6 . 5 . 3 . 1 . | 4 . . 3 4 . 6 . |"
           "5 . . 3 5 . ^1 . | 7 . 5 . 2 . 5 . | 6 . 4 . 6 . ^1 . | 7 . . . 5 - - - ")
LEVEL_B = ("3 - 3 - 3 . 4 3 | 2 . 1 . 4 . . - | 3 - 3 - 3 . 4 5 | 5 . 2 . v7 . . - |"
           "6 - 6 - 6 . 5 6 | ^1 . 6 . 4 . . - | 4 . 2 . 4 . 6 . | 5 . . . 7 . . . ")
LEVEL_CH_A, LEVEL_CH_B = "1 5 6 4 1 5 4 5", "6 4 1 5 6 4 2 5"
DRIVE_KIT = [(KICK, "x...x...x...x...", 92), (SNARE, "....x.......x...", 80), (HAT, "x.xxx.xxx.xxx.xx", 52),
             (OPENHAT, "..............x.", 50)]


def level(name="gamePlayMusic", root=57, bpm=132, lead=(WHISTLE, 92), lead_b=(TRUMPET, 88), comp_prog=STEEL,
          bass_prog=PICK_BASS, kit=DRIVE_KIT, pad=None, seed=37, comp_style="strum", double=None):
    s = Score(name, bpm, root, seed=seed)
    comp = (comp_style, comp_prog, 80)
    bass = ("eighths", bass_prog, 92)
    groove = [k for k in kit if k[0] in (KICK, HAT, SHAKER, CONGA_LO)]
    s.section(4, "1 5 6 4", None, None, comp=comp, bass=bass, drums=groove, pad=pad)
    s.crash()
    s.section(8, LEVEL_CH_A, LEVEL_A, lead, comp=comp, bass=bass, drums=kit, pad=pad)
    s.section(8, LEVEL_CH_B, LEVEL_B, lead_b, comp=comp, bass=bass, drums=kit, pad=pad)
    s.crash()
    s.section(8, LEVEL_CH_A, LEVEL_A, lead, comp=comp, bass=bass, drums=kit, pad=pad, double=double)
    s.section(8, LEVEL_CH_B, LEVEL_B, lead, lead_octave=0, comp=comp, bass=bass, drums=kit, pad=pad,
              double=double or (GLOCK, 54))
    s.end_loop()
    s.section(2, "1 5", None, None, comp=comp, bass=bass, drums=groove, pad=pad, fill=False)
    return s


NEST_KIT = [(KICK, "x.......x.x.....", 78), (SIDESTICK, "....x.......x...", 62), (SHAKER, "xxxxxxxxxxxxxxxx", 40)]
BEACH_KIT = [(KICK, "x..x....x..x....", 82), (CONGA_HI, "..x...x...x.x.x.", 64), (CONGA_LO, "x.....x.....x...", 66),
             (SHAKER, "x.x.x.x.x.x.x.x.", 44)]
SEA_KIT = [(KICK, "x.......x.......", 84), (SNARE, "....x.......x...", 70), (TAMB, "x.x.x.x.x.x.x.x.", 46),
           (RIDE, "x...x...x...x...", 48)]


def level_nest():
    return level("levelNest", root=55, bpm=124, lead=(RECORDER, 90), lead_b=(OCARINA, 86), comp_prog=PIZZ,
                 bass_prog=ACC_BASS, kit=NEST_KIT, seed=41, comp_style="offbeat", double=(FLUTE, 56))


def level_beach():
    return level("levelBeach", root=60, bpm=128, lead=(STEELDRUM, 96), lead_b=(MARIMBA, 94), comp_prog=NYLON,
                 bass_prog=FINGER_BASS, kit=BEACH_KIT, seed=43, double=(STEELDRUM, 50))


def level_sea():
    return level("levelSea", root=58, bpm=120, lead=(ACCORDION, 88), lead_b=(VIOLIN, 86), comp_prog=STEEL,
                 bass_prog=ACC_BASS, kit=SEA_KIT, seed=47, pad=(STRINGS, 40), double=(VIOLIN, 50))


# --- Stingers, from the same instruments ------------------------------------------------------


def stinger_win():
    s = Score("win", 120, 62, seed=5)
    lead = s.part("lead", TRUMPET)
    for k, d in enumerate(["1", "3", "5"]):
        lead.add(k * EIGHTH, EIGHTH * 0.9, degree_note(d, 62), 100)
    lead.add(3 * EIGHTH, 5 * EIGHTH, degree_note("^1", 62), 110)
    bright = s.part("double", GLOCK)
    for k, d in enumerate(["1", "3", "5", "^1", "^3"]):
        bright.add(k * EIGHTH, EIGHTH * 2, degree_note(d, 74), 90)
    pad = s.part("pad", STRINGS)
    for n in chord_notes(1, 50):
        pad.add(3 * EIGHTH, 5 * EIGHTH, n, 80)
    s.part("drums", 0, channel=9).add(3 * EIGHTH, TPB, CRASH, 90)
    s.bar = 1
    return s


def stinger_loss():
    s = Score("loss", 90, 55, seed=6)
    lead = s.part("lead", TROMBONE)
    for k, n in enumerate([62, 61, 60]):
        lead.add(k * TPB, TPB * 0.9, n, 92)
    lead.add(3 * TPB, TPB * 2.2, 59, 96)
    pad = s.part("pad", SLOW_STRINGS)
    for n in (43, 50, 55, 58):
        pad.add(3 * TPB, TPB * 2.2, n, 60)
    s.part("drums", 0, channel=9).add(3 * TPB, TPB, KICK, 70)
    s.bar = 2
    return s


def stinger_coin():
    s = Score("coin", 120, 0, seed=7)
    bell = s.part("lead", GLOCK)
    bell.add(0, TPB // 4, 83, 110)
    bell.add(TPB // 4, TPB, 88, 118)
    s.bar = 1
    return s


def stinger_purchase():
    s = Score("purchase", 120, 67, seed=8)
    harp = s.part("comp", HARP)
    for k, d in enumerate(["1", "3", "5", "^1", "^3", "^5"]):
        harp.add(k * TPB // 8, TPB * 3, degree_note(d, 55), 96 - k * 2)
    bell = s.part("lead", CELESTA)
    for n in chord_notes(1, 79):
        bell.add(3 * TPB // 4, TPB * 2, n, 100)
    s.bar = 1
    return s


def main():
    if not SOUNDFONT.exists():
        sys.exit(f"missing {SOUNDFONT}: install fluid-soundfont-gm (make sounds does)")
    only = set(sys.argv[1:])
    with tempfile.TemporaryDirectory() as tmp:
        for build, quality in ((menu, 1), (fun, 1), (level, 1), (level_nest, 0), (level_beach, 0),
                               (level_sea, 0), (fun_night, 0)):
            s = build()
            if not only or s.name in only:
                finish_track(s, tmp, quality)
        for build, name, seconds in ((stinger_win, "successSound", 2.2), (stinger_loss, "failedSound", 3.0),
                                     (stinger_coin, "coin", 0.9), (stinger_purchase, "purchase", 1.8)):
            if not only or name in only:
                finish_stinger(build(), tmp, name, seconds)


if __name__ == "__main__":
    main()
