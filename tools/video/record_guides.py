#!/usr/bin/env python3
"""Records the two guide videos from the game's own renderer.

Each clip is a small board made for it, played through the driver: one tap,
a screenshot every second frame, then the frames cropped to the board,
scaled to a square and encoded as H.264 in MP4.

    tools/video/record_guides.py [--build BUILD] [--out assets/Videos] [--keep FOLDER] [NAME...]

  video_bottle.mp4  a merge empties a bottom cell; the pile above slides
                    down and its bottle is collected
  video_wood.mp4    a clear next to two wood crates breaks them both

Needs BUILD/drive (built when missing) and the ffmpeg program (installed
with apt-get when missing). The results are committed, so players and the
build need neither.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
LEVEL = 2  # the level whose row and board the clips replace
FPS = 30  # pictures a second: a shot every second frame of the driver
SCREEN = (720, 1280)
SIDE = 480  # pixels of the square clip
SEED = 7

# Colours of the pieces (1 red, 2 blue, 3 green, 4 yellow, ...) and the
# obstacle ids, as in the tables.
WOOD, BOTTLE = 101, 108


def Run(cells):
    """A pile: (colour, count) runs, bottom first; an obstacle id counts once."""
    runs = []
    for colour, count in cells:
        if colour >= 100:
            runs.append({"color": 0, "count": 1, "isObstacle": True, "obstacleId": colour})
        else:
            runs.append({"color": colour, "count": count, "isObstacle": False, "obstacleId": 0})
    return runs


def Board(columns, rows, piles):
    cells = []
    for row in range(rows):
        for col in range(columns):
            cells.append({"Col": col, "Row": row, "IsPresent": True, "stacks": Run(piles.get((col, row), []))})
    return {"columns": columns, "rows": rows, "cells": cells}


# Rows count from the top; odd rows sit half a cell to the left, so below
# (col, row) on an even row lie (col, row+1) and (col+1, row+1), and on an
# odd row (col-1, row+1) and (col, row+1).
CLIPS = {
    "video_wood": {
        # Tapping (2, 2) pulls the five red pieces of (3, 2) onto its six:
        # eleven clear, and the crates above, at (2, 1) and on (3, 1), break.
        "board": Board(5, 4, {
            (0, 0): [(2, 2), (4, 2)], (1, 0): [(3, 3)], (2, 0): [(4, 2), (2, 1)], (3, 0): [(3, 2), (4, 2)],
            (4, 0): [(2, 3)],
            (0, 1): [(4, 3)], (1, 1): [(2, 2), (3, 1)], (2, 1): [(WOOD, 1)], (3, 1): [(3, 2), (WOOD, 1)],
            (4, 1): [(4, 1), (2, 2)],
            (0, 2): [(3, 2), (4, 1)], (1, 2): [(4, 2), (3, 2)], (2, 2): [(2, 2), (1, 6)], (3, 2): [(4, 2), (1, 5)],
            (4, 2): [(2, 3)],
            (0, 3): [(2, 1), (3, 2)], (1, 3): [(4, 3)], (2, 3): [(3, 2), (2, 2)], (3, 3): [(2, 2), (4, 1)],
            (4, 3): [(3, 3)],
        }),
        "goal": f"{WOOD}_10;0_999",
        "tap": (2, 2),
    },
    "video_bottle": {
        # Tapping (2, 3) pulls the four red pieces of (3, 3) onto its seven:
        # eleven clear, both bottom cells empty, and the pile at (3, 2)
        # slides down with its bottle, which is collected. (The tapped
        # cell's neighbours with obstacles stay put during the move, so the
        # bottle sits one cell away.)
        "board": Board(5, 4, {
            (0, 0): [(2, 2), (4, 2)], (1, 0): [(3, 3)], (2, 0): [(4, 2), (2, 1)], (3, 0): [(3, 2), (4, 2)],
            (4, 0): [(2, 3)],
            (0, 1): [(4, 3)], (1, 1): [(2, 2), (3, 1)], (2, 1): [(3, 2), (4, 2)], (3, 1): [(4, 1), (2, 2)],
            (4, 1): [(3, 3)],
            (0, 2): [(3, 2), (4, 1)], (1, 2): [(4, 2), (3, 2)], (2, 2): [(3, 3), (2, 1)],
            (3, 2): [(2, 2), (3, 1), (BOTTLE, 1)], (4, 2): [(2, 3)],
            (0, 3): [(2, 1), (3, 2)], (1, 3): [(4, 3)], (2, 3): [(1, 7)], (3, 3): [(1, 4)],
            (4, 3): [(3, 3)],
        }),
        "goal": f"{BOTTLE}_10;0_999",
        "tap": (2, 3),
    },
}

STILL_BEFORE = 0.6  # seconds of the board before the tap
AFTER = 4.0  # seconds after it: the merge, the clear, the refill


def EnsureFfmpeg():
    if shutil.which("ffmpeg"):
        return
    sudo = [] if os.geteuid() == 0 else ["sudo"]
    subprocess.run(sudo + ["apt-get", "install", "-y", "ffmpeg"], check=True,
                   env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"))


def EnsureDrive(build):
    drive = build / "drive"
    if drive.exists() and os.access(drive, os.X_OK):
        return drive
    subprocess.run(["cmake", "-S", str(ROOT), "-B", str(build), "-G", "Ninja", "-DCMAKE_BUILD_TYPE=RelWithDebInfo"],
                   check=True)
    subprocess.run(["ninja", "-C", str(build), "drive"], check=True)
    return drive


def WriteAssets(folder, clip):
    """The level row and board of a clip, in place of the shipped ones."""
    rows = json.loads((ROOT / "assets/datas/level.json").read_text())
    for row in rows:
        if row["id"] == LEVEL:
            row.update({"map": LEVEL, "goal": clip["goal"], "moves": 30, "color_weight": "1:25;2:25;3:25;4:25",
                        "easy_weight": 100, "normal_weight": 0, "hard_weight": 0, "Obstacle_weight": "",
                        "obstacle_refresh_interval_blocks": ""})
    (folder / "datas").mkdir(parents=True)
    (folder / "datas/level.json").write_text(json.dumps(rows, indent=1))
    (folder / "BoardConfig").mkdir()
    (folder / f"BoardConfig/Level_{LEVEL}.json").write_text(json.dumps(clip["board"], indent=1))


def Record(drive, clip, work):
    assets = work / "assets"
    frames = work / "frames"
    frames.mkdir(parents=True)
    WriteAssets(assets, clip)
    step = 1.0 / FPS
    lines = ["wait 3"]
    n = 0

    def Shots(seconds):
        nonlocal n
        for _ in range(round(seconds * FPS)):
            lines.append(f"shot {frames / f'f{n:04d}.png'}")
            lines.append(f"wait {step:.6f}")
            n += 1

    Shots(STILL_BEFORE)
    lines.append("cell %d %d" % clip["tap"])
    Shots(AFTER)
    lines.append("state")
    # The obstacles' guides marked as seen, or the first would open over the board.
    seen = [arg for obstacle in (WOOD, BOTTLE) for arg in ("--record", f"special_block_guide_{obstacle}_shown=1")]
    out = subprocess.run([str(drive), "--seed", str(SEED), "--size", "%dx%d" % SCREEN, "--assets", str(assets),
                          "--record", f"CurPlayLevel={LEVEL}"] + seen,
                         input="\n".join(lines) + "\n", capture_output=True, text=True)
    answers = [json.loads(line) for line in out.stdout.splitlines() if line.strip()]
    failed = [a for a in answers if not a.get("ok")]
    if out.returncode != 0 or failed:
        sys.exit(f"the driver failed: {failed[:3]} {out.stderr[-2000:]}")
    return frames


def Encode(frames, crop, file):
    x, y, side = crop
    file.parent.mkdir(parents=True, exist_ok=True)
    subprocess.run(["ffmpeg", "-hide_banner", "-loglevel", "error", "-y", "-framerate", str(FPS),
                    "-i", str(frames / "f%04d.png"),
                    "-vf", f"crop={side}:{side}:{x}:{y},scale={SIDE}:{SIDE}:flags=lanczos",
                    "-c:v", "libx264", "-preset", "slow", "-crf", "30", "-profile:v", "main", "-pix_fmt", "yuv420p",
                    # One reference picture and no reordering: the player's
                    # decoder then holds two pictures, not seven.
                    "-refs", "1", "-bf", "0",
                    "-movflags", "+faststart", "-an", str(file)], check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", type=Path, default=ROOT / "build", help="the build folder holding drive")
    parser.add_argument("--out", type=Path, default=ROOT / "assets/Videos", help="where the clips go")
    parser.add_argument("--keep", type=Path, help="keep the frames in this folder")
    parser.add_argument("names", nargs="*", choices=[[]] + list(CLIPS), help="the clips to record; none: all")
    parser.add_argument("--crop", default="0,280,720", help="x,y,side of the square taken from each shot")
    args = parser.parse_args()
    EnsureFfmpeg()
    drive = EnsureDrive(args.build.resolve())
    crop = tuple(int(v) for v in args.crop.split(","))
    for name, clip in CLIPS.items():
        if args.names and name not in args.names:
            continue
        with tempfile.TemporaryDirectory(prefix="guide-") as tmp:
            work = args.keep / name if args.keep else Path(tmp)
            if args.keep and work.exists():
                shutil.rmtree(work)
            frames = Record(drive, clip, work)
            file = args.out / f"{name}.mp4"
            Encode(frames, crop, file)
            print(f"{file}: {file.stat().st_size} bytes")


if __name__ == "__main__":
    main()
