#!/usr/bin/env python3
"""Renders Tumblecomb's sound effects and menu music from the scores beside
this script, and checks the results.

Sounds, each loaded from Audios/Sound/<name>.ogg:
  btn                  a button press, on every screen
  close                a dialog's close or confirm button
  blockMerge           (loop) while cleared runs shrink away on the board
  block_fanzhuan_1..6  a piece flipping over as it flies in a merge; one long
                       flight counts up from 1, each note higher than the last
  obstacle_wood        a wooden obstacle breaks (obstacle table id 101)
  obstacle_root        roots break (ids 102 and 103)
  obstacle_bottle      a bottle reaches the bottom and is collected (id 108)
  com_game-2           the level is won; a win-streak reward box opens
  level_end_enter      the level success screen opens
  coin-2               coins fly into the coin counter
  Revive-2             a revive gives the player more moves
  block_up             a reward item pops up
  item_get             a reward item is collected
  spin_wheel           the wheel's pointer passes a segment
  wheel_end            the wheel stops
  unlock_build loop    (loop) while the win-streak ladder climbs to the step
                       reached
The obstacle sounds are named by the `sound` column of the obstacle table.

Music, loaded from Audios/song/bg_music.ogg:
  bg_music             the main menu's music, a calm 60 s seamless loop

Scores: effects.abc (one tune a sound, titled with the sound's name) and
bg_music.abc. Every score is in C major on marimba, glockenspiel, harp,
kalimba, plucked strings and wood blocks.

Each score goes abc2midi -> fluidsynth (General MIDI sound font) -> sox ->
oggenc. One-shot sounds are trimmed of silence, capped in length and faded a
few milliseconds at both ends. A loop's tune is exactly one pass: its
render, ringing tails and all, is folded onto the loop's length, so the end
runs on into the start as if it had played round before; loops get no
fades. Every file is then set to its role's loudness, as measure.py
measures it (a one-shot's loudest 400 ms, a loop's whole length), with its
true peak kept under PEAK_LIMIT, and measure.py checks the results.

Needs abcmidi, fluidsynth, fluid-soundfont-gm, sox and vorbis-tools (Debian
packages). Players need none of them: the rendered files are committed.

  python3 render.py                 render everything, then check it all
  python3 render.py btn coin-2      render only these, then check it all
  python3 render.py --check         only check the rendered files: what
                                    measure.py checks, and their lengths
"""

import argparse
import array
import os
import shutil
import subprocess
import sys
import tempfile
import zlib

import measure

HERE = os.path.dirname(os.path.abspath(__file__))
SOUND_DIR = os.path.join(HERE, "..", "Audios", "Sound")
SONG_DIR = os.path.join(HERE, "..", "Audios", "song")
SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"

RATE = 44100
OGG_QUALITY = 4
PEAK_LIMIT = -2.0  # dBTP before encoding; Vorbis may add a few tenths
FX_FADE_IN = 0.002  # seconds
FX_FADE_OUT = 0.005  # seconds, after a tail that died away by itself
SIZE_LIMIT = 3 * 1024 * 1024  # bytes, the whole audio folder

# One-shot sounds: the longest each may be (seconds). A sound still ringing
# at its cap fades out over its last quarter.
ONE_SHOTS = {
    "btn": 0.25,
    "close": 0.4,
    "block_fanzhuan_1": 0.25,
    "block_fanzhuan_2": 0.25,
    "block_fanzhuan_3": 0.25,
    "block_fanzhuan_4": 0.25,
    "block_fanzhuan_5": 0.25,
    "block_fanzhuan_6": 0.25,
    "obstacle_wood": 0.5,
    "obstacle_root": 0.55,
    "obstacle_bottle": 0.6,
    "com_game-2": 2.0,
    "level_end_enter": 1.4,
    "coin-2": 0.6,
    "Revive-2": 1.4,
    "block_up": 0.35,
    "item_get": 0.6,
    "spin_wheel": 0.08,
    "wheel_end": 1.0,
}

# Loops: their exact length (seconds), which the score's tempo gives.
LOOPS = {
    "blockMerge": 0.8,
    "unlock_build loop": 1.0,
}
MUSIC = {"bg_music": 60.0}

FX_REVERB = ["-o", "synth.reverb.room-size=0.3", "-o", "synth.reverb.level=0.25",
             "-o", "synth.reverb.damp=0.5", "-o", "synth.reverb.width=0.5"]
MUSIC_REVERB = ["-o", "synth.reverb.room-size=0.55", "-o", "synth.reverb.level=0.45",
                "-o", "synth.reverb.damp=0.4", "-o", "synth.reverb.width=0.8"]


def run(cmd, capture=False):
    """Runs a tool; stops the render with its message when it fails."""
    result = subprocess.run(cmd, stdout=subprocess.PIPE if capture else subprocess.DEVNULL,
                            stderr=subprocess.PIPE)
    if result.returncode != 0:
        sys.exit(f"failed: {' '.join(cmd)}\n{result.stderr.decode(errors='replace')}")
    return result


def length_s(path):
    return float(run(["sox", "--i", "-D", path], capture=True).stdout.decode().strip())


def tunes(abc_path):
    """Title -> X number of every tune in a score."""
    found, number = {}, None
    with open(abc_path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("X:"):
                number = line[2:].strip()
            elif line.startswith("T:") and number is not None:
                found.setdefault(line[2:].strip(), number)
    return found


def synth(abc, number, wav, reverb, tmp):
    mid = os.path.join(tmp, "score.mid")
    run(["abc2midi", abc, number, "-o", mid, "-silent"])
    run(["fluidsynth", "-n", "-i", "-q", "-C", "0", "-R", "1", *reverb, "-g", "0.5",
         "-r", str(RATE), "-T", "wav", "-O", "float", "-F", wav, SOUNDFONT, mid])


def loudness_gain(name, path, loop):
    """dB of gain that brings a file to its role's loudness, lowered to keep
    its true peak under PEAK_LIMIT."""
    m = measure.measure(path, loop)
    gain = measure.ROLE_TARGET[measure.ROLES[name]] - m["loud"]
    if gain > PEAK_LIMIT - m["tpeak"]:
        print(f"  {name}: {gain - (PEAK_LIMIT - m['tpeak']):.1f} dB short of its loudness, "
              "held back by its peak")
    return min(gain, PEAK_LIMIT - m["tpeak"])


def encode(wav, ogg, name):
    serial = zlib.crc32(name.encode()) & 0x7FFFFFFF  # same bytes on every render
    run(["oggenc", "-Q", "-q", str(OGG_QUALITY), "-s", str(serial), "-o", ogg, wav])


def render_one_shot(name, number, tmp):
    raw, a, b, c, d, e = (os.path.join(tmp, x + ".wav") for x in ("raw", "a", "b", "c", "d", "e"))
    synth(os.path.join(HERE, "effects.abc"), number, raw, FX_REVERB, tmp)
    f32 = ["-e", "floating-point", "-b", "32"]
    # Mono, no DC, then silence off both ends (relative to a -1 dB peak).
    run(["sox", "-V1", raw, *f32, a, "remix", "-", "highpass", "20", "norm", "-1",
         "silence", "1", "0.0005", "-50d", "reverse", "silence", "1", "0.0005", "-50d", "reverse"])
    cap = ONE_SHOTS[name]
    fade_out = FX_FADE_OUT
    if length_s(a) > cap:
        run(["sox", "-V1", a, *f32, b, "trim", "0", str(cap)])
        fade_out = max(cap * 0.25, FX_FADE_OUT)
    else:
        shutil.copy(a, b)
    run(["sox", "-V1", b, *f32, c, "fade", "h", str(FX_FADE_IN), "-0", str(fade_out)])
    gain = loudness_gain(name, c, False)
    # At its final level, a faded tail that has sunk under the silence
    # level is dead air: cut it, with a fade as short as the first.
    run(["sox", "-V1", "-D", c, *f32, d, "gain", f"{gain:.2f}", "reverse", "silence", "1", "0.0005",
         f"{measure.SILENCE}d", "reverse"])
    run(["sox", "-V1", "-D", d, "-b", "24", e, "fade", "h", "0", "-0", str(FX_FADE_OUT)])
    encode(e, os.path.join(SOUND_DIR, name + ".ogg"), name)


def midi_seconds(path):
    """How long a MIDI file's music lasts: its last note's end (one tempo)."""
    data = open(path, "rb").read()
    division = int.from_bytes(data[12:14], "big")
    tempo, longest, pos = 500000, 0, 14
    while pos + 8 <= len(data):
        size = int.from_bytes(data[pos + 4:pos + 8], "big")
        track, i, tick, status = data[pos + 8:pos + 8 + size], 0, 0, 0
        pos += 8 + size
        while i < len(track):
            delta = 0
            while True:
                delta = (delta << 7) | (track[i] & 0x7F)
                i += 1
                if not track[i - 1] & 0x80:
                    break
            tick += delta
            if track[i] & 0x80:
                status = track[i]
                i += 1
            if status == 0xFF:
                kind, length = track[i], track[i + 1]
                if kind == 0x51:
                    tempo = int.from_bytes(track[i + 2:i + 5], "big")
                i += 2 + length
            elif status in (0xF0, 0xF7):
                i += 1 + track[i]
            else:
                if status & 0xE0 == 0x80:  # a note starts or ends
                    longest = max(longest, tick)
                i += 1 if status & 0xE0 == 0xC0 else 2
    return longest * tempo / division / 1e6


def fold(src, dst, n, channels, tmp):
    """Folds everything past n frames back onto the start, as when the music
    plays round and round: the notes ringing at the end sound on over the
    start, and the end meets the start exactly."""
    raw = run(["sox", "-V1", src, "-t", "f32", "-"], capture=True).stdout
    x = array.array("f")
    x.frombytes(raw)
    size = n * channels
    out = x[:size]
    for start in range(size, len(x), size):
        for i, v in enumerate(x[start:start + size]):
            out[i] += v
    folded = os.path.join(tmp, "folded.f32")
    with open(folded, "wb") as f:
        out.tofile(f)
    run(["sox", "-V1", "-t", "f32", "-r", str(RATE), "-c", str(channels), folded,
         "-e", "floating-point", "-b", "32", dst])


def render_loop(name, abc, number, seconds, out_dir, music, tmp):
    raw, full, a, d = (os.path.join(tmp, x + ".wav") for x in ("raw", "full", "a", "d"))
    synth(abc, number, raw, MUSIC_REVERB if music else FX_REVERB, tmp)
    lasts = midi_seconds(os.path.join(tmp, "score.mid"))
    if abs(lasts - seconds) > 0.001:
        sys.exit(f"{name}: the tune lasts {lasts:.3f} s, the loop should be {seconds} s")
    channels = 2 if music else 1
    run(["sox", "-V1", raw, "-e", "floating-point", "-b", "32", full,
         *([] if music else ["remix", "-"]), "highpass", "20"])
    fold(full, a, round(seconds * RATE), channels, tmp)
    gain = loudness_gain(name, a, True)
    run(["sox", "-V1", "-D", a, "-b", "24", d, "gain", f"{gain:.2f}"])
    encode(d, os.path.join(out_dir, name + ".ogg"), name)


def render(names):
    fx_tunes = tunes(os.path.join(HERE, "effects.abc"))
    music_tunes = tunes(os.path.join(HERE, "bg_music.abc"))
    os.makedirs(SOUND_DIR, exist_ok=True)
    os.makedirs(SONG_DIR, exist_ok=True)
    for name in names:
        print(f"rendering {name}", flush=True)
        with tempfile.TemporaryDirectory() as tmp:
            if name in ONE_SHOTS or name in LOOPS:
                if name not in fx_tunes:
                    sys.exit(f"effects.abc has no tune titled {name!r}")
                if name in LOOPS:
                    render_loop(name, os.path.join(HERE, "effects.abc"), fx_tunes[name],
                                LOOPS[name], SOUND_DIR, False, tmp)
                else:
                    render_one_shot(name, fx_tunes[name], tmp)
            else:
                render_loop(name, os.path.join(HERE, "bg_music.abc"), music_tunes[name],
                            MUSIC[name], SONG_DIR, True, tmp)


def check(all_names):
    """measure.py's check, then what only the render knows: every file has a
    score, the lengths, and the whole audio folder's size."""
    ok = measure.check()
    files = measure.all_files()
    wrong = [f"{name}: no score renders it" for name in sorted(set(files) - set(all_names))]
    for name, path in files.items():
        seconds = length_s(path)
        if name in ONE_SHOTS and seconds > ONE_SHOTS[name] + 0.01:
            wrong.append(f"{name}: longer than {ONE_SHOTS[name]} s")
        rate = int(run(["soxi", "-r", path], capture=True).stdout)
        if rate != RATE:
            wrong.append(f"{name}: {rate} Hz, not {RATE}")
        loop = (LOOPS | MUSIC).get(name)
        if loop and abs(seconds - loop) > 1 / RATE:
            wrong.append(f"{name}: {seconds} s long, not the loop's {loop} s")
    total = sum(os.path.getsize(p) for p in files.values())
    print(f"total {total / 1024:.0f} KiB in {len(files)} files")
    if total > SIZE_LIMIT:
        wrong.append(f"the audio files take {total / 1024:.0f} KiB")
    for w in wrong:
        print("problem:", w)
    return ok and not wrong


def main():
    all_names = [*ONE_SHOTS, *LOOPS, *MUSIC]
    parser = argparse.ArgumentParser(description="Render and check the game's sounds and music.")
    parser.add_argument("names", nargs="*", help="sounds to render (default: all)")
    parser.add_argument("--check", action="store_true", help="only measure the rendered files")
    args = parser.parse_args()
    if not args.check:
        unknown = [n for n in args.names if n not in all_names]
        if unknown:
            sys.exit(f"unknown sound: {', '.join(unknown)}")
        for tool in ("abc2midi", "fluidsynth", "sox", "oggenc"):
            if not shutil.which(tool):
                sys.exit(f"{tool} is missing: apt-get install abcmidi fluidsynth "
                         "fluid-soundfont-gm sox vorbis-tools")
        if not os.path.exists(SOUNDFONT):
            sys.exit(f"no sound font at {SOUNDFONT}: apt-get install fluid-soundfont-gm")
        render(args.names or all_names)
    sys.exit(0 if check(all_names) else 1)


if __name__ == "__main__":
    main()
