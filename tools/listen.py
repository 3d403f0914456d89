#!/usr/bin/env python3
"""Reads a session's sound as the game recorded it (`velkaro --record-audio FILE`) and prints,
step by step, how loud it is and where its energy lies, beside the clips that started then.

    tools/listen.py FILE.wav [--step 0.5] [--from S] [--to S] [--peaks N]

Each line: the moment, the level in dBFS (RMS; peak in brackets), the share of energy in the
bands below 150 Hz, 150-600, 600-2k, 2k-6k and above 6k Hz, the strongest few frequencies, and
the clips that started in the step (from FILE.cues.txt). Python's standard library only."""
import argparse
import cmath
import math
import os
import struct
import sys
import wave

BANDS = [(0, 150), (150, 600), (600, 2000), (2000, 6000), (6000, 22050)]


def fft(x):
    n = len(x)
    if n == 1:
        return x
    even, odd = fft(x[0::2]), fft(x[1::2])
    out = [0j] * n
    for k in range(n // 2):
        t = cmath.exp(-2j * math.pi * k / n) * odd[k]
        out[k], out[k + n // 2] = even[k] + t, even[k] - t
    return out


def read(path):
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2:
            sys.exit("listen: 16-bit WAV only")
        rate, channels = w.getframerate(), w.getnchannels()
        raw = w.readframes(w.getnframes())
    samples = struct.unpack("<%dh" % (len(raw) // 2), raw)
    mono = [sum(samples[i:i + channels]) / (channels * 32768.0)
            for i in range(0, len(samples), channels)]
    return rate, mono


def cues(path):
    out = []
    if os.path.exists(path + ".cues.txt"):
        for line in open(path + ".cues.txt"):
            parts = line.rstrip("\n").split("\t")
            if len(parts) == 4:
                out.append((float(parts[0]), parts[1], float(parts[2]), parts[3]))
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("wav")
    ap.add_argument("--step", type=float, default=0.5)
    ap.add_argument("--from", dest="start", type=float, default=0)
    ap.add_argument("--to", type=float, default=1e9)
    ap.add_argument("--peaks", type=int, default=4)
    a = ap.parse_args()
    rate, mono = read(a.wav)
    starts = cues(a.wav)
    n = 4096
    window = [0.5 - 0.5 * math.cos(2 * math.pi * i / (n - 1)) for i in range(n)]
    print("%6s %6s %6s  %s  %s" % ("s", "dB", "(pk)", " <150 -600 -2k  -6k  >6k", "peaks Hz"))
    t = a.start
    end = min(a.to, len(mono) / rate)
    while t < end:
        i0, i1 = int(t * rate), int(min(t + a.step, end) * rate)
        chunk = mono[i0:i1]
        if not chunk:
            break
        rms = math.sqrt(sum(v * v for v in chunk) / len(chunk))
        peak = max(abs(v) for v in chunk)
        db = 20 * math.log10(max(rms, 1e-6))
        mid = (i0 + i1) // 2
        seg = mono[max(0, mid - n // 2):max(0, mid - n // 2) + n]
        seg = seg + [0.0] * (n - len(seg))
        spec = [abs(c) ** 2 for c in fft([s * w for s, w in zip(seg, window)])[:n // 2]]
        total = sum(spec) or 1
        shares = []
        for lo, hi in BANDS:
            shares.append(sum(spec[k] for k in range(n // 2) if lo <= k * rate / n < hi) / total)
        # The strongest local maxima, a few bins apart.
        peaks = sorted((k for k in range(2, n // 2 - 1)
                        if spec[k] >= spec[k - 1] and spec[k] >= spec[k + 1]),
                       key=lambda k: -spec[k])
        chosen = []
        for k in peaks:
            if all(abs(k - c) > 3 for c in chosen):
                chosen.append(k)
            if len(chosen) == a.peaks:
                break
        started = sorted({c[3] for c in starts if t <= c[0] < t + a.step})
        print("%6.1f %6.1f %6.1f  %s  %-24s %s" % (
            t, db, 20 * math.log10(max(peak, 1e-6)),
            " ".join("%4.0f" % (100 * s) for s in shares),
            " ".join(str(int(k * rate / n)) for k in chosen) if rms > 1e-4 else "",
            ", ".join(started)))
        t += a.step


if __name__ == "__main__":
    main()
