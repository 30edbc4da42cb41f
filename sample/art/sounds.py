"""The sample's sounds, synthesised: a button click, two footsteps, a blow that lands and a loop of wind and birds.

Mono 16-bit WAV at 22,050 Hz, written with the standard `wave` module. Noise comes from seeded generators, so every
run writes the same bytes.
"""

import math
import struct
import wave

import paint

RATE = 22050


def write(path, samples, level):
    """Scales the samples so that their peak is `level` of full scale."""
    peak = max(1e-9, max(abs(s) for s in samples))
    gain = level / peak
    data = struct.pack(f"<{len(samples)}h", *(round(s * gain * 32767) for s in samples))
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(data)


def _lowpass(samples, cutoff):
    """One-pole low-pass; `cutoff` in Hz."""
    a = 1 - math.exp(-2 * math.pi * cutoff / RATE)
    out, y = [], 0.0
    for s in samples:
        y += a * (s - y)
        out.append(y)
    return out


def click():
    """A short wooden tick: a falling tone over a burst of bright noise, about 60 ms."""
    random_ = paint.rng("sound/click")
    n = int(RATE * 0.06)
    out = []
    for i in range(n):
        t = i / RATE
        tone = math.sin(2 * math.pi * (1800 - 6000 * t) * t) * math.exp(-t * 70)
        tick = random_.uniform(-1, 1) * math.exp(-t * 400)
        out.append(0.7 * tone + 0.35 * tick)
    return out


def footstep(variant):
    """A soft step on grass: a low thump and a brush of filtered noise, about 150 ms."""
    random_ = paint.rng(f"sound/footstep/{variant}")
    n = int(RATE * 0.15)
    brush = _lowpass([random_.uniform(-1, 1) for _ in range(n)], 1400 + 500 * variant)
    out = []
    pitch = 90 + 18 * variant
    for i in range(n):
        t = i / RATE
        thump = math.sin(2 * math.pi * pitch * t) * math.exp(-t * 45)
        envelope = (t / 0.008 if t < 0.008 else 1) * math.exp(-t * 28)
        out.append(0.8 * thump + 1.6 * brush[i] * envelope)
    return out


def ambient(seconds=8.0):
    """Wind that swells and falls and a few birds; the end meets the start, so it loops without a seam."""
    random_ = paint.rng("sound/ambient")
    n = int(RATE * seconds)
    # Noise that wraps: the last half second is faded into the first.
    raw = [random_.uniform(-1, 1) for _ in range(n)]
    fade = int(RATE * 0.5)
    for i in range(fade):
        w = i / fade
        raw[i] = raw[i] * w + raw[n - fade + i] * (1 - w)
    loop = raw[:n - fade]
    n = len(loop)
    # Filtered twice round, keeping the second lap, so the filters have no start-up at the seam either.
    wind = _lowpass(_lowpass(loop + loop, 420), 420)[n:]
    length = n / RATE
    out = []
    for i in range(n):
        t = i / RATE
        swell = 0.55 + 0.3 * math.sin(2 * math.pi * t / length) + 0.15 * math.sin(2 * math.pi * 3 * t / length)
        out.append(wind[i] * swell * 2.2)
    # Birds: short chirps of two or three notes, never across the loop's ends.
    for _ in range(5):
        start = random_.uniform(0.3, length - 1.0)
        base = random_.uniform(2600, 3600)
        for note in range(random_.choice((2, 3))):
            begin = start + note * 0.12
            for j in range(int(RATE * 0.08)):
                t = j / RATE
                f = base + 1800 * t / 0.08 * (1 if note % 2 == 0 else -0.5)
                k = int((begin + t) * RATE)
                if k < n:
                    out[k] += 0.18 * math.sin(2 * math.pi * f * t) * math.sin(math.pi * t / 0.08)
    return out


def hit():
    """A blow that lands: a short crack of noise over a ringing tone that falls, about 300 ms."""
    random_ = paint.rng("sound/hit")
    n = int(RATE * 0.3)
    crack = _lowpass([random_.uniform(-1, 1) for _ in range(n)], 3000)
    out = []
    for i in range(n):
        t = i / RATE
        ring = math.sin(2 * math.pi * (1500 - 900 * t) * t) * math.exp(-t * 12)
        thud = math.sin(2 * math.pi * 120 * t) * math.exp(-t * 30)
        out.append(0.6 * ring + 0.5 * thud + 1.4 * crack[i] * math.exp(-t * 60))
    return out


def all_sounds():
    """Bundle name → (samples, peak level). The levels balance the clips against each other at equal volume: steps
    and wind sit under the interface's click."""
    return {
        "click": (click(), 0.8),
        "footstep_1": (footstep(1), 0.55),
        "footstep_2": (footstep(2), 0.55),
        "ambient": (ambient(), 0.45),
        "hit": (hit(), 0.8),
    }
