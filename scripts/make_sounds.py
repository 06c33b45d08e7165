#!/usr/bin/env python3
"""Writes the game's sound clips into content/audio/ as WAV files.

Every clip is made here from sine and square tones with simple envelopes:
22050 Hz, mono, 16-bit PCM, each under 40 kB. The output depends on nothing
but this file, so running it again rewrites the same bytes; the clips are
committed beside the content that names them (content/audio/audio.json).

    python3 scripts/make_sounds.py [--out DIR]
"""
import argparse
import math
import pathlib
import struct
import sys
import wave

RATE = 22050
MAX_BYTES = 40000
PEAK = 0.8


def sine(phase):
    return math.sin(2.0 * math.pi * phase)


def square(phase):
    # A softened square: the odd harmonics up to the seventh.
    p = 2.0 * math.pi * phase
    return (math.sin(p) + math.sin(3 * p) / 3 + math.sin(5 * p) / 5 + math.sin(7 * p) / 7) * 0.9


def envelope(t, length, attack, release):
    """Linear attack, flat, linear release; 0 outside [0, length]."""
    if t < 0.0 or t >= length:
        return 0.0
    level = 1.0
    if attack > 0.0 and t < attack:
        level = t / attack
    if release > 0.0 and t > length - release:
        level = min(level, (length - t) / release)
    return level


class Clip:
    """A mix of notes over a fixed length, in floats from -1 to 1."""

    def __init__(self, seconds):
        self.samples = [0.0] * int(round(seconds * RATE))

    def add(self, start, length, freq, wave_fn, gain, level, end_freq=None):
        """Adds a tone from `start` for `length` seconds at `level(t)` times
        `gain`; with `end_freq` its pitch slides there on the way (the phase
        is summed, so no clicks)."""
        first = int(start * RATE)
        count = int(length * RATE)
        phase = 0.0
        for i in range(min(count, len(self.samples) - first)):
            f = freq if end_freq is None else freq + (end_freq - freq) * (i / count)
            self.samples[first + i] += gain * level(i / RATE) * wave_fn(phase)
            phase += f / RATE
        return self

    def note(self, start, length, freq, wave_fn=sine, gain=0.5, attack=0.005, release=0.05,
             end_freq=None):
        """A held tone with a linear attack and release."""
        return self.add(start, length, freq, wave_fn, gain,
                        lambda t: envelope(t, length, attack, release), end_freq)

    def decay(self, start, length, freq, wave_fn=sine, gain=0.5, rate=8.0, end_freq=None):
        """A struck tone: instant attack, exponential decay."""
        return self.add(start, length, freq, wave_fn, gain,
                        lambda t: envelope(t, length, 0.002, 0.01) * math.exp(-rate * t),
                        end_freq)

    def pcm(self):
        peak = max(1e-9, max(abs(s) for s in self.samples))
        scale = PEAK / peak if peak > PEAK else 1.0
        return b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, s * scale)) * 32767)))
                        for s in self.samples)


def note_freq(name):
    """'A4' -> 440 Hz; sharps as 'C#5'."""
    names = {"C": -9, "C#": -8, "D": -7, "D#": -6, "E": -5, "F": -4, "F#": -3, "G": -2,
             "G#": -1, "A": 0, "A#": 1, "B": 2}
    key, octave = name[:-1], int(name[-1])
    return 440.0 * 2.0 ** ((names[key] + 12 * (octave - 4)) / 12.0)


def music_loop(seconds, bass, melody):
    """A loop: notes that each end before the next bar, so the end meets the start."""
    clip = Clip(seconds)
    beat = seconds / len(melody)
    for i, name in enumerate(bass):
        length = seconds / len(bass)
        clip.note(i * length, length * 0.95, note_freq(name), sine, 0.35, 0.01, length * 0.3)
    for i, name in enumerate(melody):
        if name:
            clip.note(i * beat, beat * 0.9, note_freq(name), square, 0.18, 0.005, beat * 0.5)
    return clip


def clips():
    yield "click", Clip(0.05).note(0.0, 0.045, 1400, square, 0.5, 0.001, 0.03)
    yield "turn", Clip(0.06).note(0.0, 0.055, 620, sine, 0.45, 0.002, 0.04)
    yield "drop_1", Clip(0.16).decay(0.0, 0.16, 220, sine, 0.8, 18.0, end_freq=110)
    yield "drop_2", Clip(0.16).decay(0.0, 0.16, 196, sine, 0.8, 18.0, end_freq=98)
    ring = Clip(0.36)
    for i, name in enumerate(["E5", "G#5", "B5"]):
        ring.note(i * 0.09, 0.18, note_freq(name), square, 0.3, 0.003, 0.1)
    yield "ring_clear", ring
    boom = Clip(0.45).decay(0.0, 0.45, 90, square, 0.9, 7.0, end_freq=35)
    boom.decay(0.0, 0.2, 180, sine, 0.4, 14.0, end_freq=60)
    yield "explosion", boom
    gift = Clip(0.4).decay(0.0, 0.4, note_freq("A5"), sine, 0.5, 6.0)
    gift.decay(0.06, 0.34, note_freq("E6"), sine, 0.35, 7.0)
    yield "points_gift", gift
    win = Clip(0.85)
    for i, name in enumerate(["C5", "E5", "G5"]):
        win.note(i * 0.13, 0.16, note_freq(name), square, 0.3, 0.003, 0.06)
    win.note(0.39, 0.44, note_freq("C6"), square, 0.3, 0.005, 0.3)
    yield "win", win
    lose = Clip(0.85)
    for i, name in enumerate(["G4", "E4"]):
        lose.note(i * 0.18, 0.2, note_freq(name), square, 0.3, 0.003, 0.08)
    lose.note(0.36, 0.48, note_freq("C4"), square, 0.3, 0.005, 0.35, end_freq=note_freq("B3"))
    yield "lose", lose
    yield "music_level", music_loop(0.8, ["A2", "F2", "C3", "G2"],
                                    ["A4", "C5", "E5", "C5", "F4", "A4", "C5", "A4",
                                     "C5", "E5", "G5", "E5", "B4", "D5", "G5", None])
    yield "music_menu", music_loop(0.8, ["C3", "G2"],
                                   ["E5", None, "G5", None, "C5", None, "D5", None])


def write(path, pcm):
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(pcm)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    root = pathlib.Path(__file__).resolve().parent.parent
    parser.add_argument("--out", type=pathlib.Path, default=root / "content" / "audio")
    out = parser.parse_args().out
    out.mkdir(parents=True, exist_ok=True)
    for name, clip in clips():
        path = out / (name + ".wav")
        write(path, clip.pcm())
        size = path.stat().st_size
        if size >= MAX_BYTES:
            print(f"{path}: {size} bytes, more than the {MAX_BYTES} a clip may take",
                  file=sys.stderr)
            return 1
        print(f"{path}: {size} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
