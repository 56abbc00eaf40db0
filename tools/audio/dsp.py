"""Small signal helpers shared by the music and effect scripts (numpy only)."""

import wave
from pathlib import Path

import numpy as np

RATE = 44100
ROOT = Path(__file__).resolve().parent.parent.parent
SOUNDS = ROOT / "content" / "sounds"


def read_wav(path):
    """Float frames (n, channels) in -1..1 and the rate."""
    with wave.open(str(path), "rb") as w:
        ch, width, rate, n = w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes()
        raw = w.readframes(n)
    if width == 2:
        x = np.frombuffer(raw, dtype="<i2").astype(np.float64) / 32768.0
    elif width == 4:
        x = np.frombuffer(raw, dtype="<i4").astype(np.float64) / 2147483648.0
    else:
        raise ValueError(f"{path}: {width * 8}-bit samples")
    return x.reshape(-1, ch), rate


def write_wav(path, x, rate=RATE):
    x = np.asarray(x, dtype=np.float64)
    if x.ndim == 1:
        x = x[:, None]
    pcm = np.clip(np.round(x * 32767.0), -32768, 32767).astype("<i2")
    Path(path).parent.mkdir(parents=True, exist_ok=True)
    with wave.open(str(path), "wb") as w:
        w.setnchannels(x.shape[1])
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())


def _biquad_response(b, a, n, rate):
    w = np.exp(-2j * np.pi * np.fft.rfftfreq(n, 1.0 / rate) / rate)
    return (b[0] + b[1] * w + b[2] * w * w) / (a[0] + a[1] * w + a[2] * w * w)


def _k_weighting(n, rate):
    # BS.1770's two stages (shelf for the head, high-pass for the low end), made for any rate.
    f0, gain_db, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    k = np.tan(np.pi * f0 / rate)
    vh = 10 ** (gain_db / 20)
    vb = vh**0.4996667741545416
    a0 = 1 + k / q + k * k
    shelf_b = np.array([vh + vb * k / q + k * k, 2 * (k * k - vh), vh - vb * k / q + k * k]) / a0
    shelf_a = np.array([1.0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0])
    f0, q = 38.13547087602444, 0.5003270373238773
    k = np.tan(np.pi * f0 / rate)
    a0 = 1 + k / q + k * k
    hp_b = np.array([1.0, -2.0, 1.0])
    hp_a = np.array([1.0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0])
    return _biquad_response(shelf_b, shelf_a, n, rate) * _biquad_response(hp_b, hp_a, n, rate)


def loudness(x, rate=RATE):
    """Integrated loudness in LUFS (BS.1770-4: K-weighting, 400 ms blocks, both gates)."""
    x = np.asarray(x, dtype=np.float64)
    if x.ndim == 1:
        x = x[:, None]
    n = x.shape[0]
    h = _k_weighting(n, rate)
    y = np.stack([np.fft.irfft(np.fft.rfft(x[:, c]) * h, n) for c in range(x.shape[1])], axis=1)
    block, hop = int(0.4 * rate), int(0.1 * rate)
    if n < block:
        return -70.0
    power = np.cumsum(np.concatenate([np.zeros((1, y.shape[1])), y * y]), axis=0)
    starts = np.arange(0, n - block + 1, hop)
    z = (power[starts + block] - power[starts]) / block
    blocks = z.sum(axis=1)
    lk = -0.691 + 10 * np.log10(np.maximum(blocks, 1e-12))
    kept = blocks[lk > -70]
    if kept.size == 0:
        return -70.0
    rel = -0.691 + 10 * np.log10(kept.mean()) - 10
    kept = blocks[(lk > -70) & (lk > rel)]
    return float(-0.691 + 10 * np.log10(kept.mean()))


def peak_db(x):
    return float(20 * np.log10(max(np.max(np.abs(x)), 1e-9)))


def normalise_peak(x, db=-1.0):
    return x * (10 ** (db / 20) / max(np.max(np.abs(x)), 1e-9))


def soft_limit(x, ceiling_db=-1.0):
    """Keeps peaks under the ceiling with a smooth knee, leaving the body of the sound alone."""
    c = 10 ** (ceiling_db / 20)
    knee = 0.8 * c
    y = np.array(x, dtype=np.float64)
    over = np.abs(y) > knee
    s = np.sign(y[over])
    e = np.abs(y[over]) - knee
    y[over] = s * (knee + (c - knee) * np.tanh(e / (c - knee)))
    return y


def env_adsr(n, attack, decay, sustain, release, rate=RATE):
    """Attack/decay/sustain/release over n samples (times in seconds)."""
    t = np.arange(n) / rate
    total = n / rate
    e = np.where(t < attack, t / max(attack, 1e-6), 1.0)
    d = (t >= attack) & (t < attack + decay)
    e = np.where(d, 1 - (1 - sustain) * (t - attack) / max(decay, 1e-6), e)
    e = np.where(t >= attack + decay, sustain, e)
    r = t > total - release
    e = np.where(r, e * np.clip((total - t) / max(release, 1e-6), 0, 1), e)
    return e


def filt(x, lo=None, hi=None, rate=RATE, order=2):
    """Zero-phase band limits by FFT with gentle (Butterworth-like) slopes."""
    n = len(x)
    f = np.fft.rfftfreq(n, 1.0 / rate)
    g = np.ones_like(f)
    if hi:
        g /= np.sqrt(1 + (f / hi) ** (2 * order))
    if lo:
        g /= np.sqrt(1 + (lo / np.maximum(f, 1e-3)) ** (2 * order))
    return np.fft.irfft(np.fft.rfft(x) * g, n)


def resonator(x, freqs, bandwidths, rate=RATE):
    """A bank of two-pole resonators whose centre may move per sample (formants, bodies)."""
    freqs = np.broadcast_to(np.asarray(freqs, dtype=np.float64), (len(x),) if np.ndim(freqs) else (len(x),))
    bws = np.broadcast_to(np.asarray(bandwidths, dtype=np.float64), (len(x),))
    r = np.exp(-np.pi * bws / rate)
    c1 = 2 * r * np.cos(2 * np.pi * freqs / rate)
    c2 = -r * r
    g = 1 - r
    y = np.zeros(len(x))
    y1 = y2 = 0.0
    for i in range(len(x)):
        v = g[i] * x[i] + c1[i] * y1 + c2[i] * y2
        y[i] = v
        y2, y1 = y1, v
    return y


def loop_crossfade(x, length, fade):
    """The first `length` frames, with what was rendered past the end faded into the head, so
    the end runs on into the start without a click or a gap."""
    out = np.array(x[:length], dtype=np.float64)
    tail = x[length:length + fade]
    fade = len(tail)
    w = 0.5 - 0.5 * np.cos(np.linspace(0, np.pi, fade))
    if out.ndim == 2:
        w = w[:, None]
    out[:fade] = out[:fade] * w + tail * (1 - w)
    return out
