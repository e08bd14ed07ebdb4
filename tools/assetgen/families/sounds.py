"""The game's sounds, synthesised with numpy and encoded with lame.

Every effect is normalised to the same peak so that they sit at one level;
the background music is quieter on average (it plays under everything) and
loops seamlessly: it is rendered on a circular buffer, so the tails of the
last bar ring on into the first one."""

import os
import subprocess
import tempfile
import wave

import numpy as np

RATE = 44100
EFFECT_PEAK = 0.7
MUSIC_PEAK = 0.6
LAME = ["lame", "--quiet", "-m", "m", "--cbr", "-b", "128", "-q", "5"]


def encode(samples):
    """16-bit mono PCM through lame at a fixed bit rate (byte-identical for
    identical input)."""
    pcm = np.clip(np.round(samples * 32767.0), -32767, 32767).astype("<i2").tobytes()
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "in.wav")
        out = os.path.join(tmp, "out.mp3")
        with wave.open(src, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(pcm)
        subprocess.run(LAME + [src, out], check=True)
        with open(out, "rb") as f:
            return f.read()


def normalise(x, peak):
    m = np.max(np.abs(x))
    return x * (peak / m) if m > 0 else x


def t_axis(seconds):
    return np.arange(int(seconds * RATE)) / RATE


def envelope(n, attack, release):
    """Linear attack and exponential-ish release over n samples."""
    e = np.ones(n)
    a = max(1, int(attack * RATE))
    e[:a] = np.linspace(0, 1, a)
    r = max(1, int(release * RATE))
    if r < n:
        e[-r:] *= np.linspace(1, 0, r) ** 2
    return e


def one_pole_lowpass(x, cutoff):
    # An IIR low-pass without per-sample Python: use scipy-free recursion via
    # exponential smoothing in blocks is overkill; a short FIR does.
    k = max(1, int(RATE / cutoff / 2))
    kernel = np.hanning(2 * k + 1)
    kernel /= kernel.sum()
    return np.convolve(x, kernel, mode="same")


def bandpass_noise(n, lo, hi, rnd):
    """White noise band-limited in the frequency domain."""
    spec = np.fft.rfft(rnd.standard_normal(n))
    f = np.fft.rfftfreq(n, 1.0 / RATE)
    spec[(f < lo) | (f > hi)] = 0
    out = np.fft.irfft(spec, n)
    return out / (np.max(np.abs(out)) + 1e-9)


# ---------------------------------------------------------------------------
# Effects

def tap():
    t = t_axis(0.06)
    click = np.sin(2 * np.pi * 1400 * t) * np.exp(-t * 90)
    body = np.sin(2 * np.pi * 520 * t) * np.exp(-t * 60) * 0.6
    rnd = np.random.default_rng(1)
    noise = bandpass_noise(len(t), 2000, 6000, rnd) * np.exp(-t * 400) * 0.3
    x = click + body + noise
    x *= envelope(len(t), 0.001, 0.01)
    return normalise(x, EFFECT_PEAK * 0.8)


def bell(freq, seconds, decay=4.0):
    t = t_axis(seconds)
    x = np.zeros_like(t)
    for ratio, amp in ((1.0, 1.0), (2.76, 0.35), (5.4, 0.18), (8.93, 0.08)):
        x += amp * np.sin(2 * np.pi * freq * ratio * t) * np.exp(-t * decay * ratio ** 0.5)
    return x * envelope(len(t), 0.002, 0.05)


def not_yet():
    """Two soft wooden knocks, low and short: the game is not ready yet."""
    out = np.zeros(int(0.32 * RATE))
    for k, f in enumerate((330.0, 262.0)):
        t = t_axis(0.12)
        knock = np.sin(2 * np.pi * f * t) * np.exp(-t * 45)
        knock += 0.3 * np.sin(2 * np.pi * f * 2.3 * t) * np.exp(-t * 70)
        place(out, knock * envelope(len(t), 0.003, 0.03), k * 0.14)
    return normalise(out, EFFECT_PEAK * 0.6)


def place(buf, x, start):
    i = int(start * RATE)
    n = min(len(x), len(buf) - i)
    buf[i:i + n] += x[:n]


def sparkle_chime():
    out = np.zeros(int(1.1 * RATE))
    for k, f in enumerate((1568.0, 1975.5, 2349.3, 3136.0)):
        place(out, bell(f, 0.8, 5.0) * (0.9 - k * 0.1), k * 0.06)
    return normalise(out, EFFECT_PEAK)


def reed(freq, seconds, vibrato=5.5, depth=0.012, bright=1.0, glide_from=None):
    """A shehnai-like reed: a nasal stack of harmonics with vibrato."""
    t = t_axis(seconds)
    f = np.full_like(t, freq)
    if glide_from is not None:
        g = np.minimum(1.0, t / 0.06)
        f = glide_from + (freq - glide_from) * g
    vib = 1.0 + depth * np.sin(2 * np.pi * vibrato * t) * np.minimum(1.0, t / 0.25)
    phase = 2 * np.pi * np.cumsum(f * vib) / RATE
    x = np.zeros_like(t)
    # formant-like weighting: strong 2nd-4th harmonics
    for h, amp in ((1, 0.7), (2, 1.0), (3, 0.85), (4, 0.6), (5, 0.35), (6, 0.22), (7, 0.12), (8, 0.07)):
        if freq * h < 9000:
            x += amp * bright ** (h - 1) * np.sin(h * phase)
    return x * envelope(len(t), 0.03, min(0.08, seconds * 0.4))


def drum_low(seconds=0.35):
    t = t_axis(seconds)
    f = 55 + 90 * np.exp(-t * 30)
    x = np.sin(2 * np.pi * np.cumsum(f) / RATE) * np.exp(-t * 9)
    return x


def drum_high(rnd, seconds=0.18):
    t = t_axis(seconds)
    tone = np.sin(2 * np.pi * 420 * t) * np.exp(-t * 28)
    slap = bandpass_noise(len(t), 800, 5000, rnd) * np.exp(-t * 60)
    return tone * 0.8 + slap * 0.5


def manjira(seconds=0.5):
    t = t_axis(seconds)
    x = np.zeros_like(t)
    for f, a in ((3100, 1.0), (4230, 0.6), (5810, 0.4), (7300, 0.2)):
        x += a * np.sin(2 * np.pi * f * t)
    return x * np.exp(-t * 9) * envelope(len(t), 0.001, 0.05)


def fanfare():
    out = np.zeros(int(1.7 * RATE))
    base = 293.66  # D4
    notes = ((0, 0.12), (4, 0.12), (7, 0.12), (12, 0.7))
    t0 = 0.0
    for semis, dur in notes:
        f = base * 2 ** (semis / 12)
        place(out, reed(f, dur + 0.05, depth=0.015) * 0.5, t0)
        place(out, reed(f * 1.5, dur + 0.05, depth=0.01) * 0.2, t0)
        t0 += dur
    rnd = np.random.default_rng(4)
    for i in range(6):
        place(out, drum_high(rnd) * 0.6, i * 0.06)
    place(out, drum_low() * 1.2, 0.36)
    place(out, manjira(0.9) * 0.35, 0.36)
    for k, f in enumerate((1174.7, 1480.0, 1760.0)):
        place(out, bell(f, 0.8, 4.0) * 0.25, 0.4 + k * 0.07)
    out *= envelope(len(out), 0.003, 0.25)
    return normalise(out, EFFECT_PEAK)


def brush_swish():
    n = int(1.0 * RATE)
    rnd = np.random.default_rng(7)
    t = np.arange(n) / RATE
    # two soft strokes; a sweeping band of noise
    lo = bandpass_noise(n, 300, 2500, rnd)
    hi = bandpass_noise(n, 2500, 7000, rnd)
    stroke = np.sin(np.pi * np.clip(t / 0.5, 0, 1)) ** 2 + 0.8 * np.sin(np.pi * np.clip((t - 0.45) / 0.55, 0, 1)) ** 2
    sweep = 0.5 + 0.5 * np.sin(2 * np.pi * 2 * t)
    x = (lo * (1 - sweep * 0.5) + hi * sweep * 0.4) * stroke
    x = one_pole_lowpass(x, 6000)
    x *= envelope(n, 0.02, 0.1)
    return normalise(x, EFFECT_PEAK * 0.75)


def running_water():
    n = int(4.6 * RATE)
    rnd = np.random.default_rng(9)
    t = np.arange(n) / RATE
    hiss = bandpass_noise(n, 400, 9000, rnd)
    # pink-ish tilt: mix in a darker band
    rumble = bandpass_noise(n, 80, 900, rnd) * 0.6
    flutter = 0.8 + 0.2 * np.sin(2 * np.pi * 7.3 * t) * np.sin(2 * np.pi * 0.9 * t)
    x = (hiss * 0.7 + rumble) * flutter
    # droplets: short pitched blips
    for _ in range(90):
        start = rnd.uniform(0, 4.5)
        f = rnd.uniform(900, 2600)
        d = t_axis(0.03)
        blip = np.sin(2 * np.pi * (f + 4000 * d) * d) * np.exp(-d * 150) * rnd.uniform(0.2, 0.5)
        place(x, blip, start)
    x *= envelope(n, 0.15, 0.3)
    return normalise(x, EFFECT_PEAK * 0.8)


# ---------------------------------------------------------------------------
# Background music: a festive reed tune over a dholak rhythm, 24 bars at
# 120 beats a minute (48 s), rendered on a circular buffer.

BPM = 120.0
BEAT = 60.0 / BPM
BARS = 24
ROOT = 293.66  # D4
# Mixolydian-flavoured scale degrees (semitones above the root), with the
# flat seventh of many wedding tunes.
SCALE = {1: 0, 2: 2, 3: 4, 4: 5, 5: 7, 6: 9, 7: 10, 8: 12, 9: 14, 10: 16, 0: -2, -1: -5}

# The tune: (scale degree or None for rest, beats), one phrase per line,
# four bars each.
PHRASES = [
    [(5, 1), (6, 0.5), (5, 0.5), (3, 1), (5, 1), (6, 1), (8, 1), (7, 1), (6, 1),
     (5, 1), (6, 0.5), (5, 0.5), (4, 1), (3, 1), (2, 2), (None, 2)],
    [(3, 1), (4, 0.5), (3, 0.5), (2, 1), (3, 1), (5, 1.5), (4, 0.5), (3, 1), (2, 1),
     (1, 1), (2, 0.5), (3, 0.5), (2, 1), (0, 1), (1, 2), (None, 2)],
    [(8, 1.5), (7, 0.5), (6, 1), (8, 1), (9, 1), (8, 0.5), (7, 0.5), (6, 1), (5, 1),
     (6, 0.5), (7, 0.5), (8, 1), (6, 0.5), (5, 0.5), (4, 1), (5, 3), (None, 1)],
    [(5, 0.5), (6, 0.5), (8, 1), (6, 0.5), (5, 0.5), (3, 1), (2, 0.5), (3, 0.5), (5, 1), (6, 1), (5, 1),
     (3, 0.5), (2, 0.5), (1, 1), (2, 1), (3, 1), (2, 1), (1, 3)],
]
# Phrase order over 24 bars: A B A' C A B (each four bars).
ORDER = [0, 1, 2, 3, 0, 1]
BASS = [1, 1, 4, 5, 1, 1, 4, 1, 5, 4, 1, 5, 1, 1, 4, 5, 1, 1, 4, 1, 5, 4, 5, 1]


def add_circular(buf, x, start):
    """Adds x into buf at sample `start`, wrapping past the end."""
    n = len(buf)
    i = int(round(start * RATE)) % n
    m = len(x)
    first = min(m, n - i)
    buf[i:i + first] += x[:first]
    rest = m - first
    while rest > 0:
        k = min(rest, n)
        buf[:k] += x[first:first + k]
        first += k
        rest -= k


def freq_of(degree, octave=0):
    return ROOT * 2 ** ((SCALE[degree] + 12 * octave) / 12.0)


def background_music():
    n = int(round(BARS * 4 * BEAT * RATE))
    melody = np.zeros(n)
    drums = np.zeros(n)
    bed = np.zeros(n)
    rnd = np.random.default_rng(12)
    # melody
    t = 0.0
    prev = None
    for p in ORDER:
        for degree, beats in PHRASES[p]:
            dur = beats * BEAT
            if degree is not None:
                f = freq_of(degree)
                glide = prev if (prev is not None and abs(np.log2(prev / f)) < 0.3) else None
                add_circular(melody, reed(f, dur * 0.97 + 0.04, glide_from=glide), t)
                prev = f
            t += dur
    assert abs(t - BARS * 4 * BEAT) < 1e-6, t
    # drone (root and fifth, softly beating) and a plucked bass on the bar
    for bar in range(BARS):
        t0 = bar * 4 * BEAT
        for k, beat in enumerate((0, 1.5, 2, 3)):
            deg = BASS[bar] if k != 1 else BASS[bar]
            f = freq_of(deg, -2)
            d = t_axis(0.5)
            pluck = np.sin(2 * np.pi * f * d) + 0.3 * np.sin(4 * np.pi * f * d)
            add_circular(bed, pluck * np.exp(-d * 6) * envelope(len(d), 0.005, 0.05) * 0.7, t0 + beat * BEAT)
    d = t_axis(4 * BEAT)
    for bar in range(BARS):
        drone = np.zeros_like(d)
        for f, a in ((ROOT / 2, 0.5), (ROOT * 0.75, 0.3), (ROOT, 0.2)):
            drone += a * np.sin(2 * np.pi * f * 1.002 * d) + a * 0.5 * np.sin(2 * np.pi * f * 2 * d)
        add_circular(bed, drone * envelope(len(d), 0.3, 0.4) * 0.18, bar * 4 * BEAT - 0.2)
    # dholak: a bouncing chaal pattern per bar (in eighths)
    low = drum_low()
    pattern_low = (0, 3, 4, 7)
    pattern_high = (2, 5, 6)
    for bar in range(BARS):
        t0 = bar * 4 * BEAT
        for e in pattern_low:
            add_circular(drums, low * (1.0 if e in (0, 4) else 0.7), t0 + e * BEAT / 2)
        for e in pattern_high:
            add_circular(drums, drum_high(rnd) * 0.55, t0 + e * BEAT / 2)
        if bar % 4 == 3:
            for e in range(4):
                add_circular(drums, drum_high(rnd) * 0.4, t0 + 3 * BEAT + e * BEAT / 4)
        for b in (1, 3):
            add_circular(drums, manjira(0.4) * 0.18, t0 + b * BEAT)
    mix = melody / np.max(np.abs(melody)) * 0.5 + drums / np.max(np.abs(drums)) * 0.45 \
        + bed / np.max(np.abs(bed)) * 0.3
    return normalise(mix, MUSIC_PEAK)


SOUNDS = {
    "tap.mp3": tap,
    "Not_Yet.mp3": not_yet,
    "particle 1.mp3": sparkle_chime,
    "PARTICLE.mp3": fanfare,
    "blush.mp3": brush_swish,
    "shower.mp3": running_water,
    "BackGroundSound.mp3": background_music,
}


def build(ctx):
    for name, make in SOUNDS.items():
        x = make()
        ctx.file(name, encode(x), "sound", scene="sounds", seconds=round(len(x) / RATE, 3),
                 loop=(name == "BackGroundSound.mp3"))
