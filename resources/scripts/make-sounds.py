#!/usr/bin/env python3
"""Writes the station's two chimes: mono 22050 Hz PCM wave files.

ID_START rises (C-E-G struck one after another) to announce that the station is ready;
ID_FINISH falls gently (G-E-C struck together, the lower notes late). Each note is a few
sine partials with exponential decay, so the sound is soft and free of clicks.

Usage: make-sounds.py [output folder]   (default: the sounds folder beside this script)
"""

import math
import os
import struct
import sys
import wave

RATE = 22050


def note(freq, start, length, amp, decay):
    """One struck note as (start second, samples); partials 1, 2, 3 with faster decay up high."""
    partials = ((1.0, 1.0), (2.0, 0.35), (3.0, 0.12))
    count = int(length * RATE)
    out = []
    for i in range(count):
        t = i / RATE
        attack = min(1.0, t / 0.008)  # 8 ms rise: no click at the onset
        v = 0.0
        for mult, weight in partials:
            v += weight * math.exp(-t * decay * mult) * math.sin(2 * math.pi * freq * mult * t)
        out.append(amp * attack * v)
    return start, out


def mix(duration, notes):
    total = int(duration * RATE)
    buf = [0.0] * total
    for start, samples in notes:
        offset = int(start * RATE)
        for i, s in enumerate(samples):
            if offset + i < total:
                buf[offset + i] += s
    # A 40 ms fade at the end so the file never stops on a non-zero sample.
    fade = int(0.04 * RATE)
    for i in range(fade):
        buf[total - 1 - i] *= i / fade
    peak = max(abs(s) for s in buf) or 1.0
    return [s / peak * 0.8 for s in buf]


def write(path, samples, sample_width):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(sample_width)
        w.setframerate(RATE)
        if sample_width == 1:
            # 8-bit wave data is unsigned, centred on 128.
            data = bytes(max(0, min(255, int(round(128 + s * 127)))) for s in samples)
        else:
            data = b"".join(
                struct.pack("<h", max(-32768, min(32767, int(round(s * 32767))))) for s in samples
            )
        w.writeframes(data)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "sounds")
    os.makedirs(folder, exist_ok=True)

    c5, e5, g5, c6 = 523.25, 659.26, 783.99, 1046.50
    start = mix(2.1, [
        note(c5, 0.00, 2.10, 1.0, 2.2),
        note(e5, 0.18, 1.92, 0.9, 2.4),
        note(g5, 0.36, 1.74, 0.8, 2.6),
        note(c6, 0.54, 1.56, 0.5, 3.0),
    ])
    finish = mix(1.9, [
        note(g5, 0.00, 1.90, 0.8, 2.6),
        note(e5, 0.12, 1.78, 0.9, 2.4),
        note(c5, 0.24, 1.66, 1.0, 2.2),
    ])
    write(os.path.join(folder, "ID_START.wav"), start, 2)
    write(os.path.join(folder, "ID_FINISH.wav"), finish, 1)


if __name__ == "__main__":
    main()
