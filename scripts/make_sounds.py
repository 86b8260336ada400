#!/usr/bin/env python3
"""Composes the default music (bgm.mid, a looping General MIDI tune) and effect (fanfare.wav).

Usage: make_sounds.py OUTPUT_DIR

Standard library only; the output is the same on every run.
"""

import array
import math
import os
import struct
import sys
import wave

# ---- The tune -------------------------------------------------------------------------------

TICKS_PER_QUARTER = 480
EIGHTH = TICKS_PER_QUARTER // 2
BAR = 8 * EIGHTH
TEMPO_BPM = 112

NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def pitch(name):
    """'C5' -> 72, 'F#4' -> 66; octave 4 holds middle C."""
    step = NOTE_NAMES[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        step += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        step -= 1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + step


# Each bar of the melody: notes as NAME:EIGHTHS, R for a rest; eight eighths a bar.
MELODY = [
    "E5:2 G5:1 E5:1 D5:2 C5:2",
    "C5:2 E5:2 A5:3 G5:1",
    "F5:2 A5:1 G5:1 F5:2 E5:2",
    "D5:2 E5:1 F5:1 G5:4",
    "E5:2 G5:1 E5:1 C6:2 B5:1 A5:1",
    "A5:2 E5:2 C5:3 D5:1",
    "F5:2 E5:1 D5:1 A5:2 F5:2",
    "G5:2 F5:1 E5:1 D5:4",
    "A5:2 C6:2 A5:1 G5:1 F5:2",
    "G5:2 B5:2 D6:3 B5:1",
    "G5:2 E5:1 G5:1 B5:2 G5:2",
    "A5:2 C6:1 B5:1 A5:4",
    "F5:2 A5:1 F5:1 D5:2 F5:2",
    "G5:1 A5:1 B5:1 G5:1 D6:4",
    "C6:2 G5:1 E5:1 G5:2 C5:2",
    "D5:2 F5:1 E5:1 D5:2 R:2",
]

# The harmony of each bar: chord tones for the arpeggio and the bass root. The last bar leads
# back into the first, so the tune loops without a seam.
CHORDS = [
    ("C4 E4 G4", "C3"), ("A3 C4 E4", "A2"), ("F3 A3 C4", "F2"), ("G3 B3 D4", "G2"),
    ("C4 E4 G4", "C3"), ("A3 C4 E4", "A2"), ("D4 F4 A4", "D3"), ("G3 B3 D4", "G2"),
    ("F3 A3 C4", "F2"), ("G3 B3 D4", "G2"), ("E4 G4 B4", "E2"), ("A3 C4 E4", "A2"),
    ("D4 F4 A4", "D3"), ("G3 B3 D4", "G2"), ("C4 E4 G4", "C3"), ("G3 B3 F4", "G2"),
]

FLUTE, PIANO, FINGERED_BASS = 73, 0, 33
KICK, SIDE_STICK, CLOSED_HAT = 36, 37, 42
DRUM_CHANNEL = 9


def melody_notes():
    notes = []  # (start tick, length, pitch, velocity)
    for bar, text in enumerate(MELODY):
        tick = bar * BAR
        for token in text.split():
            name, eighths = token.split(":")
            length = int(eighths) * EIGHTH
            if name != "R":
                # Slightly detached, so repeated and stepwise notes stay distinct.
                notes.append((tick, length - 30, pitch(name), 92))
            tick += length
        assert tick == (bar + 1) * BAR, f"bar {bar + 1} of the melody does not fill the bar"
    return notes


def arpeggio_notes():
    notes = []
    for bar, (chord, _) in enumerate(CHORDS):
        tones = [pitch(n) for n in chord.split()]
        order = [0, 1, 2, 1, 0, 1, 2, 1]
        for i, index in enumerate(order):
            accent = 62 if i % 2 == 0 else 52
            notes.append((bar * BAR + i * EIGHTH, EIGHTH * 2 - 20, tones[index], accent))
    return notes


def bass_notes():
    notes = []
    for bar, (_, root_name) in enumerate(CHORDS):
        root = pitch(root_name)
        start = bar * BAR
        pattern = [(0, 3, root), (3, 1, root + 7), (4, 2, root + 12), (6, 2, root + 7)]
        for at, eighths, p in pattern:
            notes.append((start + at * EIGHTH, eighths * EIGHTH - 40, p, 80))
    return notes


def drum_notes():
    notes = []
    for bar in range(len(MELODY)):
        start = bar * BAR
        for i in range(8):
            notes.append((start + i * EIGHTH, 60, CLOSED_HAT, 44 if i % 2 == 0 else 30))
        notes.append((start, 60, KICK, 70))
        notes.append((start + 4 * EIGHTH, 60, KICK, 60))
        notes.append((start + 2 * EIGHTH, 60, SIDE_STICK, 50))
        notes.append((start + 6 * EIGHTH, 60, SIDE_STICK, 50))
    return notes


def var_len(value):
    assert value >= 0, "a delta time runs backwards"
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def track_chunk(events, end_tick):
    """events: (tick, order, bytes); note-offs sort before note-ons at the same tick."""
    data = bytearray()
    last = 0
    for tick, _, payload in sorted(events, key=lambda e: (e[0], e[1])):
        data += var_len(tick - last) + payload
        last = tick
    # Every track ends exactly at the end of the last bar: the loop's length is the tune's.
    data += var_len(end_tick - last) + b"\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(data)) + bytes(data)


def note_events(channel, notes, end_tick):
    events = []
    for start, length, p, velocity in notes:
        events.append((start, 1, bytes([0x90 | channel, p, velocity])))
        # A note that rings across the loop point is released at it.
        events.append((min(start + length, end_tick), 0, bytes([0x80 | channel, p, 0])))
    return events


def instrument_track(channel, program, volume, pan, notes, end_tick):
    setup = [
        (0, -3, bytes([0xC0 | channel, program])),
        (0, -2, bytes([0xB0 | channel, 7, volume])),
        (0, -1, bytes([0xB0 | channel, 10, pan])),
        (0, -1, bytes([0xB0 | channel, 91, 40])),  # a little reverb
    ]
    return track_chunk(setup + note_events(channel, notes, end_tick), end_tick)


def make_midi():
    end_tick = len(MELODY) * BAR
    micros = round(60_000_000 / TEMPO_BPM)
    conductor = track_chunk([
        (0, 0, b"\xff\x03" + var_len(len(b"Plavendo")) + b"Plavendo"),
        (0, 0, b"\xff\x58\x04\x04\x02\x18\x08"),
        (0, 0, b"\xff\x51\x03" + micros.to_bytes(3, "big")),
    ], end_tick)
    tracks = [
        conductor,
        instrument_track(0, FLUTE, 100, 64, melody_notes(), end_tick),
        instrument_track(1, PIANO, 78, 44, arpeggio_notes(), end_tick),
        instrument_track(2, FINGERED_BASS, 96, 70, bass_notes(), end_tick),
        track_chunk([(0, -1, bytes([0xB0 | DRUM_CHANNEL, 7, 70]))]
                    + note_events(DRUM_CHANNEL, drum_notes(), end_tick), end_tick),
    ]
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), TICKS_PER_QUARTER)
    return header + b"".join(tracks)


# ---- The fanfare ----------------------------------------------------------------------------

RATE = 44100
FANFARE_SECONDS = 2.0
# Relative strength of the first harmonics: a soft, brass-like tone.
HARMONICS = [1.0, 0.55, 0.35, 0.22, 0.12, 0.06]


def frequency(midi_pitch):
    return 440.0 * 2.0 ** ((midi_pitch - 69) / 12.0)


def envelope(t, length, attack=0.015, decay=0.08, sustain=0.72, release=0.12):
    if t < 0 or t >= length:
        return 0.0
    if t < attack:
        level = t / attack
    elif t < attack + decay:
        level = 1.0 - (1.0 - sustain) * (t - attack) / decay
    else:
        level = sustain
    left = length - t
    if left < release:
        level *= left / release
    return level


def add_note(samples, start, length, midi_pitch, gain, vibrato=0.0):
    base = frequency(midi_pitch)
    first = int(start * RATE)
    count = min(int(length * RATE), len(samples) - first)
    for i in range(count):
        t = i / RATE
        level = envelope(t, length) * gain
        if level == 0.0:
            continue
        # Vibrato grows in after the attack, as a player would lean into a held note.
        wobble = vibrato * min(1.0, t / 0.4) * math.sin(2 * math.pi * 5.5 * t)
        phase = 2 * math.pi * base * t + wobble
        # Upper harmonics fade faster, so the note mellows as it rings.
        value = 0.0
        for n, strength in enumerate(HARMONICS, start=1):
            value += strength * math.exp(-t * 0.9 * (n - 1)) * math.sin(n * phase)
        samples[first + i] += level * value


def make_fanfare():
    samples = [0.0] * int(FANFARE_SECONDS * RATE)
    # A rising call on the notes of the chord, then the whole chord held.
    call = [("G4", 0.00, 0.16), ("C5", 0.14, 0.16), ("E5", 0.28, 0.16), ("G5", 0.42, 0.30)]
    for name, start, length in call:
        add_note(samples, start, length, pitch(name), 0.30)
    held_start = 0.70
    held_length = FANFARE_SECONDS - held_start - 0.02
    for name, gain in [("C5", 0.22), ("E5", 0.20), ("G5", 0.20), ("C6", 0.24)]:
        add_note(samples, held_start, held_length, pitch(name), gain, vibrato=0.02)
    peak = max(abs(s) for s in samples)
    scale = 0.8 * 32767 / peak  # about -2 dB at the loudest point
    pcm = array.array("h", (int(round(s * scale)) for s in samples))
    if sys.byteorder == "big":
        pcm.byteswap()
    return pcm.tobytes()


def main(argv):
    if len(argv) != 2:
        print("usage: make_sounds.py OUTPUT_DIR", file=sys.stderr)
        return 2
    out = argv[1]
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "bgm.mid"), "wb") as f:
        f.write(make_midi())
    with wave.open(os.path.join(out, "fanfare.wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(make_fanfare())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
