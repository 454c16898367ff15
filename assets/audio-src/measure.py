#!/usr/bin/env python3
"""Measures Tumblecomb's rendered sounds and music, and checks them.

For every Ogg file under Audios/Sound/ and Audios/song/ it prints:
  len      length in seconds
  ch       channels
  loud     loudness as played, LUFS (ITU-R BS.1770 K-weighting; a mono
           effect counts as it sounds, on both speakers): a one-shot's
           loudest 400 ms, a loop's and the music's whole gated length
  tpeak    true peak, dBTP (four times oversampled)
  lead     silence before the sound first reaches -60 dBFS, ms
  tail     silence after it last does, ms
  edges    the first and last samples, dBFS: a one-shot that starts or
           stops away from zero clicks
  pitch    the flips only: the pitch they start on, Hz, which must rise
           from one to the next
  seam     loops only: the level step over the seam (the 400 ms after the
           loop point against the 400 ms before it) and the largest such
           step at any other point of the loop, dB; then the sample jump
           across the seam over the largest jump near it (a click shows
           as a ratio well above 1)

and checks the limits below. The loudness targets are by role, and every
file must be within EFFECT_SPREAD of its role's: the effects stay within a
few dB of each other, and the music sits under them.

  python3 measure.py            measure and check everything
  python3 measure.py btn ...    measure only these

Needs sox (Debian package). The render script runs it after each render.
"""

import array
import math
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SOUND_DIR = os.path.join(HERE, "..", "Audios", "Sound")
SONG_DIR = os.path.join(HERE, "..", "Audios", "song")

# Loudness targets by role, LUFS as played.
ROLE_TARGET = {
    "tap": -18.0,  # buttons and flips: short and frequent
    "tick": -20.0,  # the wheel's pointer, many a second while it spins
    "event": -17.0,  # board events and rewards
    "fanfare": -16.0,  # win, success, revive, the wheel's stop
    "loop": -20.0,  # effects that keep sounding under the others
    "music": -22.0,  # the menu music, under every effect
}
ROLES = {
    "btn": "tap", "close": "tap", "spin_wheel": "tick",
    **{f"block_fanzhuan_{i}": "tap" for i in range(1, 7)},
    "obstacle_wood": "event", "obstacle_root": "event", "obstacle_bottle": "event",
    "coin-2": "event", "block_up": "event", "item_get": "event",
    "com_game-2": "fanfare", "level_end_enter": "fanfare", "Revive-2": "fanfare",
    "wheel_end": "fanfare",
    "blockMerge": "loop", "unlock_build loop": "loop",
    "bg_music": "music",
}
LOOPS = {"blockMerge", "unlock_build loop", "bg_music"}
EFFECT_SPREAD = 1.0  # LU each file may stray from its role's target
MAX_TRUE_PEAK = -1.0  # dBTP
SILENCE = -60.0  # dBFS, the level under which a sound is silent
MAX_LEAD_MS = 5.0  # a one-shot must sound at once
MAX_TAIL_MS = 50.0  # and not end on dead air
# dBFS, a one-shot's first and last samples. The fades start and end at
# zero; the codec leaves a little noise there.
MAX_EDGE = -40.0
FLIPS = [f"block_fanzhuan_{i}" for i in range(1, 7)]  # each higher than the last
MAX_SEAM_CLICK = 1.5  # jump across the seam / largest jump near it
SEAM_SLACK = 1.0  # dB a seam's level step may exceed the loop's own largest
MIN_SEAM_LEVEL = -60.0  # dBFS, a loop quieter than this at its seam has a gap


def sox_samples(path, effects=()):
    """The file's samples, interleaved floats, after sox effects; and its
    channel count and rate."""
    def info(flag):
        return int(subprocess.run(["soxi", flag, path], stdout=subprocess.PIPE, text=True,
                                  check=True).stdout)

    channels, rate = info("-c"), info("-r")
    raw = subprocess.run(["sox", "-V1", path, "-t", "f32", "-", *effects], stdout=subprocess.PIPE,
                         check=True).stdout
    x = array.array("f")
    x.frombytes(raw)  # sox writes raw samples in the machine's byte order
    return x, channels, rate


def k_weighting(rate):
    """The two BS.1770 pre-filter stages for a sample rate, as sox biquad
    arguments (b0 b1 b2 a0 a1 a2)."""
    k = math.tan(math.pi * 1681.974450955533 / rate)
    q = 0.7071752369554196
    vh = 10 ** (3.999843853973347 / 20)
    vb = vh ** 0.4996667741545416
    a0 = 1 + k / q + k * k
    shelf = [(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
             1.0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0]
    k = math.tan(math.pi * 38.13547087602444 / rate)
    q = 0.5003270373238773
    a0 = 1 + k / q + k * k
    highpass = [1.0, -2.0, 1.0, 1.0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0]
    return shelf, highpass


def block_powers(weighted, channels, rate, block, hop, wrap=False):
    """Mean square (summed over channels) of every block of `block` frames,
    hop frames apart; around the end and back to the start when wrap."""
    frames = len(weighted) // channels
    sums = [0.0]
    for i in range(frames):
        s = 0.0
        for c in range(channels):
            v = weighted[i * channels + c]
            s += v * v
        sums.append(sums[-1] + s)

    def energy(a, b):  # frames a..b, b may run past the end on a loop
        if b <= frames:
            return sums[b] - sums[a]
        return sums[frames] - sums[a] + sums[b - frames]

    last = frames if wrap else frames - block + 1
    if last <= 0:  # shorter than a block: the block holds it all
        return [sums[frames] / block]
    return [energy(a, a + block) / block for a in range(0, last, hop)]


def lufs(power, channels):
    # A mono file plays on both speakers: it counts twice, as BS.1770's
    # dual-mono case.
    p = power * (2 if channels == 1 else 1)
    return -0.691 + 10 * math.log10(p) if p > 0 else -math.inf


def gated_loudness(powers, channels):
    """BS.1770 integrated loudness of 400 ms block powers (75 % overlap)."""
    kept = [p for p in powers if lufs(p, channels) > -70]
    if not kept:
        return -math.inf
    relative = lufs(sum(kept) / len(kept), channels) - 10
    kept = [p for p in kept if lufs(p, channels) > relative]
    return lufs(sum(kept) / len(kept), channels)


def db(x):
    return 20 * math.log10(x) if x > 0 else -math.inf


def measure(path, loop):
    x, channels, rate = sox_samples(path)
    frames = len(x) // channels
    mono = [sum(x[i * channels:(i + 1) * channels]) / channels for i in range(frames)]
    shelf, highpass = k_weighting(rate)
    # Headroom in front of the filters: sox works in fixed point inside.
    weighted, _, _ = sox_samples(path, ["gain", "-12", "biquad", *map(str, shelf),
                                        "biquad", *map(str, highpass), "gain", "12"])
    block, hop = int(0.4 * rate), int(0.1 * rate)
    powers = block_powers(weighted, channels, rate, block, hop, wrap=loop)
    loud = gated_loudness(powers, channels) if loop else lufs(max(powers), channels)
    over, _, _ = sox_samples(path, ["gain", "-6", "rate", "-v", str(4 * rate)])
    true_peak = db(max(map(abs, over))) + 6
    level = 10 ** (SILENCE / 20)
    loud_at = [i for i, v in enumerate(mono) if abs(v) >= level]
    lead = (loud_at[0] if loud_at else frames) / rate * 1000
    tail = (frames - 1 - loud_at[-1] if loud_at else frames) / rate * 1000
    result = {"len": frames / rate, "ch": channels, "rate": rate, "loud": loud, "tpeak": true_peak,
              "lead": lead, "tail": tail, "first": db(abs(mono[0])), "last": db(abs(mono[-1])),
              "dc": sum(mono) / frames}
    result["pitch"] = pitch(mono, rate, loud_at[0] if loud_at else 0)
    if loop:
        result.update(seam(weighted, mono, channels, rate))
    return result


def pitch(mono, rate, onset, low=150.0, high=1200.0):
    """The pitch (Hz) of the note a sound starts on: the strongest
    autocorrelation of 50 ms from 10 ms after its onset."""
    start = onset + rate // 100
    x = mono[start:start + rate // 20]
    lags = range(int(rate / high), int(rate / low) + 1)
    if len(x) < 2 * lags[-1]:
        return 0.0
    n = len(x) - lags[-1]

    def corr(lag):
        a, b = x[:n], x[lag:lag + n]
        dot = sum(p * q for p, q in zip(a, b))
        return dot / math.sqrt(sum(q * q for q in b) * sum(p * p for p in a) or 1)

    best = max(lags, key=corr)
    return rate / best


def seam(weighted, mono, channels, rate):
    """How the loop's end meets its start."""
    frames = len(mono)
    # Level of the 400 ms on each side of every point, 50 ms apart, around
    # the loop; the step at the seam against the steps everywhere else.
    block, hop = int(0.4 * rate), int(0.05 * rate)
    if frames < 2 * block:
        block = frames // 2
    powers = block_powers(weighted, channels, rate, block, hop, wrap=True)
    n = len(powers)
    step = [abs(lufs(powers[i], channels) - lufs(powers[(i - block // hop) % n], channels))
            for i in range(n)]
    # The 50 ms either side of the seam: no gap, no click.
    w = rate // 20
    near = mono[-w:] + mono[:w]
    jumps = [abs(near[i + 1] - near[i]) for i in range(len(near) - 1)]
    across = jumps.pop(w - 1)
    quiet = min(db(math.sqrt(sum(v * v for v in mono[-w:]) / w)),
                db(math.sqrt(sum(v * v for v in mono[:w]) / w)))
    return {"seam_step": step[0], "inner_step": max(step[1:]) if n > 1 else 0.0,
            "seam_click": across / max(max(jumps), 1e-9), "seam_level": quiet}


def problems_of(name, m):
    found = []
    role = ROLES.get(name)
    if role is None:
        return [f"{name}: no role, so no loudness target"]
    if abs(m["loud"] - ROLE_TARGET[role]) > EFFECT_SPREAD:
        found.append(f"{name}: {m['loud']:.1f} LUFS, the {role} target is {ROLE_TARGET[role]}")
    if m["tpeak"] > MAX_TRUE_PEAK:
        found.append(f"{name}: true peak {m['tpeak']:.2f} dBTP")
    if abs(m["dc"]) > 0.001:
        found.append(f"{name}: DC offset {m['dc']:.5f}")
    if name in LOOPS:
        if m["seam_click"] > MAX_SEAM_CLICK:
            found.append(f"{name}: a click at the loop point (x{m['seam_click']:.2f})")
        if m["seam_step"] > m["inner_step"] + SEAM_SLACK:
            found.append(f"{name}: the level jumps {m['seam_step']:.1f} dB at the loop point")
        if m["seam_level"] < MIN_SEAM_LEVEL:
            found.append(f"{name}: a gap at the loop point")
    else:
        if m["lead"] > MAX_LEAD_MS:
            found.append(f"{name}: {m['lead']:.0f} ms of silence before it")
        if m["tail"] > MAX_TAIL_MS:
            found.append(f"{name}: {m['tail']:.0f} ms of silence after it")
        if max(m["first"], m["last"]) > MAX_EDGE:
            found.append(f"{name}: starts or stops away from zero "
                         f"({m['first']:.0f}, {m['last']:.0f} dBFS)")
    return found


def all_files():
    files = {}
    for folder in (SOUND_DIR, SONG_DIR):
        for entry in sorted(os.listdir(folder), key=str.lower):
            if entry.endswith(".ogg"):
                files[entry[:-4]] = os.path.join(folder, entry)
    return files


def check(names=None):
    """Measures the files (all, or those named), prints the table and every
    problem; True when there is none."""
    files = all_files()
    problems = [f"{n}: missing" for n in ROLES if n not in files and (not names or n in names)]
    print(f"{'file':<20}{'role':>8}{'len s':>8}{'ch':>3}{'loud':>7}{'tpeak':>7}{'lead':>6}"
          f"{'tail':>6}   edges  pitch  seam (step, inner; click)")
    measured = {}
    for name, path in files.items():
        if names and name not in names:
            continue
        m = measured[name] = measure(path, name in LOOPS)
        seam_text = ""
        if name in LOOPS:
            seam_text = f"{m['seam_step']:.1f}, {m['inner_step']:.1f} dB; x{m['seam_click']:.2f}"
        pitch_text = f"{m['pitch']:5.0f}" if name in FLIPS else ""
        print(f"{name:<20}{ROLES.get(name, '?'):>8}{m['len']:>8.3f}{m['ch']:>3}{m['loud']:>7.1f}"
              f"{m['tpeak']:>7.1f}{m['lead']:>6.1f}{m['tail']:>6.1f} {m['first']:>5.0f},{m['last']:>4.0f}"
              f"{pitch_text:>7}  {seam_text}", flush=True)
        problems += problems_of(name, m)
    flips = [measured[n]["pitch"] for n in FLIPS if n in measured]
    if any(b <= a * 1.02 for a, b in zip(flips, flips[1:])):  # each at least a third of a tone up
        problems.append("the flips do not rise in pitch: " + ", ".join(f"{f:.0f}" for f in flips))
    loud = [measured[n]["loud"] for n in measured if ROLES.get(n) not in (None, "music")]
    if loud:
        print(f"effects from {min(loud):.1f} to {max(loud):.1f} LUFS", end="")
        if "bg_music" in measured:
            print(f", music {measured['bg_music']['loud']:.1f}", end="")
        print()
    for p in problems:
        print("problem:", p)
    return not problems


if __name__ == "__main__":
    sys.exit(0 if check(sys.argv[1:]) else 1)
