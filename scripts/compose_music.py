#!/usr/bin/env python3
"""Writes data/audio/music.json: the game's music loops as sound recipes.

Each track is a few bars over a chord progression, played by layers (a pad, a bass line, an
arpeggio, a lead and drums) that this script turns into the recipes' tones. A track's
`loopLength` is its bars exactly: notes that ring past the end are heard again from the start,
so the loop joins without a gap. Run it again after changing a track:

    scripts/compose_music.py            # rewrites data/audio/music.json
"""
import json
import os
import random

NOTE = {"C": 0, "C#": 1, "Db": 1, "D": 2, "D#": 3, "Eb": 3, "E": 4, "F": 5, "F#": 6, "Gb": 6,
        "G": 7, "G#": 8, "Ab": 8, "A": 9, "A#": 10, "Bb": 10, "B": 11}
QUALITY = {"m": [0, 3, 7], "": [0, 4, 7], "7": [0, 4, 7, 10], "m7": [0, 3, 7, 10], "sus": [0, 5, 7],
           "5": [0, 7, 12]}


def chord(name, octave):
    root = name[:2] if len(name) > 1 and name[1] in "#b" else name[:1]
    quality = name[len(root):]
    base = 12 * (octave + 1) + NOTE[root]
    return [base + i for i in QUALITY[quality]]


def hz(midi):
    return round(440.0 * 2 ** ((midi - 69) / 12.0), 2)


def tone(wave, start, duration, frequency, volume, **extra):
    t = {"wave": wave, "start": round(start, 4), "duration": round(duration, 4), "frequency": frequency,
         "volume": round(volume, 3)}
    t.update(extra)
    return t


def compose(name, bpm, progression, bars_per_chord=1, passes=2, pad="triangle", pad_volume=0.07,
            bass="square", bass_pattern="8", bass_volume=0.14, arp=None, arp_volume=0.05,
            lead=None, lead_volume=0.08, drums="", taiko=False, volume=1.8, seed=1):
    beat = 60.0 / bpm
    bar = 4 * beat
    rng = random.Random(seed)
    tones = []
    chords = [c for c in progression for _ in range(bars_per_chord)] * passes
    for i, c in enumerate(chords):
        t0 = i * bar
        # The pad holds the chord over the bar and rings into the next.
        for m in chord(c, 3):
            tones.append(tone(pad, t0, bar * 0.9, hz(m), pad_volume, attack=0.25, decay=0.4,
                              sustain=0.8, release=0.5, lowpass=0.35, vibrato=0.08, vibratoRate=5))
        root = chord(c, 1)[0]
        if bass_pattern == "8":
            hits = [(k * beat / 2, beat * 0.4, root + (12 if k % 4 == 3 else 0)) for k in range(8)]
        elif bass_pattern == "16":
            hits = [(k * beat / 4, beat * 0.2, root + (7 if k % 8 == 6 else 0)) for k in range(16)]
        elif bass_pattern == "4":
            hits = [(k * beat, beat * 0.8, root) for k in range(4)]
        else:  # "2": long notes for calm tracks
            hits = [(0, beat * 1.8, root), (2 * beat, beat * 1.8, root + 7)]
        for at, length, m in hits:
            tones.append(tone(bass, t0 + at, length, hz(m), bass_volume, attack=0.005, decay=0.08,
                              sustain=0.6, release=0.06, lowpass=0.12))
        if arp:
            notes = chord(c, 4)
            notes = notes + [notes[0] + 12]
            steps = 8 if arp == "8" else 16
            step = bar / steps
            order = [0, 1, 2, 3, 2, 1] if len(notes) > 3 else [0, 1, 2, 1]
            for k in range(steps):
                m = notes[order[k % len(order)] % len(notes)]
                tones.append(tone("triangle", t0 + k * step, step * 0.6, hz(m), arp_volume, attack=0.004,
                                  decay=0.05, sustain=0.4, release=0.05, lowpass=0.6))
        if lead:
            scale = sorted(set(n % 12 for n in chord(c, 4)))
            rhythm = {"slow": [(0, 1.5), (2, 1.0), (3, 0.9)], "busy": [(0, 0.5), (0.5, 0.5), (1, 1), (2.5, 0.5),
                                                                      (3, 0.9)]}[lead]
            for at, length in rhythm:
                if rng.random() < 0.2:
                    continue
                m = 12 * 5 + rng.choice(scale) + (12 if rng.random() < 0.25 else 0)
                tones.append(tone("square", t0 + at * beat, length * beat * 0.85, hz(m), lead_volume,
                                  attack=0.01, decay=0.1, sustain=0.5, release=0.12, lowpass=0.25,
                                  vibrato=0.15, vibratoRate=6))
        for k in range(4):
            at = t0 + k * beat
            if "k" in drums and (k % 2 == 0 or "K" in drums):
                tones.append(tone("sine", at, 0.1, 120, 0.32, frequencyEnd=45, attack=0.002, decay=0.08,
                                  sustain=0.3, release=0.05))
            if "s" in drums and k % 2 == 1:
                tones.append(tone("noise", at, 0.08, 5000, 0.14, attack=0.002, decay=0.06, sustain=0.2,
                                  release=0.06, lowpass=0.45))
                tones.append(tone("triangle", at, 0.05, 190, 0.1, frequencyEnd=150, attack=0.002, decay=0.04,
                                  sustain=0.2, release=0.03))
            if "h" in drums:
                for half in (0, 0.5):
                    tones.append(tone("noise", at + half * beat, 0.02, 11000, 0.045 if half else 0.06,
                                      attack=0.001, decay=0.015, sustain=0.1, release=0.02, lowpass=0.9))
        if taiko:
            for at in ([0, 1.5, 2, 3] if i % 2 == 0 else [0, 2, 2.5, 3.25, 3.5]):
                tones.append(tone("sine", t0 + at * beat, 0.18, 95, 0.3, frequencyEnd=58, attack=0.003,
                                  decay=0.12, sustain=0.3, release=0.12))
                tones.append(tone("noise", t0 + at * beat, 0.04, 900, 0.06, attack=0.001, decay=0.03,
                                  sustain=0.1, release=0.03, lowpass=0.3))
    return {"name": name, "volume": volume, "loopLength": round(len(chords) * bar, 6), "tones": tones}


TRACKS = [
    # The menu and the end: calm, no drums.
    compose("music_menu", 84, ["Am", "F", "C", "G"], pad="sine", pad_volume=0.09, bass="triangle",
            bass_pattern="2", bass_volume=0.16, arp="8", arp_volume=0.05, seed=3),
    compose("music_end", 76, ["C", "G", "Am", "F"], pad="sine", pad_volume=0.09, bass="triangle",
            bass_pattern="2", bass_volume=0.16, lead="slow", lead_volume=0.06, seed=5),
    # Training: light and steady.
    compose("music_tutorial", 96, ["C", "Am", "F", "G"], pad="triangle", bass_pattern="4", arp="8",
            drums="h", seed=7),
    # The three floors, each its own key and pulse.
    compose("music_floor", 108, ["Dm", "Bb", "F", "C"], bass_pattern="8", arp="16", arp_volume=0.04,
            drums="ksh", seed=11),
    compose("music_floor2", 100, ["Em", "C", "D", "B7"], pad="saw", pad_volume=0.05, bass="saw",
            bass_pattern="8", lead="slow", drums="ks", seed=13),
    compose("music_floor3", 116, ["F#m", "D", "A", "E"], bass_pattern="8", arp="16", arp_volume=0.035,
            lead="slow", lead_volume=0.06, drums="kshK", seed=17),
    # The Oni's floor before its fight: drums of its own.
    compose("music_samurai", 92, ["Dm", "Dm", "C", "Am"], pad="sine", pad_volume=0.08, bass="triangle",
            bass_pattern="2", bass_volume=0.16, lead="slow", lead_volume=0.05, taiko=True, seed=19),
    # The bosses: fast, a driving bass.
    compose("music_boss", 140, ["Cm", "Ab", "Bb", "G"], pad="saw", pad_volume=0.045, bass="saw",
            bass_pattern="16", bass_volume=0.12, arp="16", arp_volume=0.035, drums="kshK", seed=23),
    compose("music_oni", 132, ["Dm", "Bb", "C", "Am"], pad="saw", pad_volume=0.045, bass="square",
            bass_pattern="16", bass_volume=0.12, lead="busy", lead_volume=0.06, drums="sh", taiko=True, seed=29),
    compose("music_meat", 126, ["Gm", "Eb", "F", "D7"], pad="saw", pad_volume=0.045, bass="saw",
            bass_pattern="8", bass_volume=0.14, lead="busy", lead_volume=0.06, drums="kshK", seed=31),
    # The scientist's lab: a restless minor with a ticking arpeggio.
    compose("music_scientist", 120, ["Bm", "G", "Em", "F#7"], pad="square", pad_volume=0.035, bass="triangle",
            bass_pattern="16", bass_volume=0.16, arp="16", arp_volume=0.045, lead="slow", lead_volume=0.05,
            drums="ksh", seed=41),
    compose("music_pc", 150, ["Am", "F", "G", "E7"], pad="square", pad_volume=0.035, bass="square",
            bass_pattern="16", bass_volume=0.11, arp="16", arp_volume=0.04, drums="kshK", seed=37),
]


def main():
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "audio", "music.json")
    with open(path, "w") as f:
        f.write('{"sounds": [\n')
        for n, track in enumerate(TRACKS):
            head = {k: v for k, v in track.items() if k != "tones"}
            f.write(json.dumps(head)[:-1] + ', "tones": [\n')
            f.write(",\n".join("  " + json.dumps(t) for t in track["tones"]))
            f.write("\n]}" + (",\n" if n + 1 < len(TRACKS) else "\n"))
        f.write("]}\n")


if __name__ == "__main__":
    main()
