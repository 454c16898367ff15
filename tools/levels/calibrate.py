#!/usr/bin/env python3
"""Rewrites calibration.json from a level bot report: a drawn level that the
one-move-ahead player won too rarely gets its piece goals eased, one that an
earlier pass eased and is now won easily keeps what it has.

    levelbot --policy greedy --json report.json
    tools/levels/calibrate.py report.json && tools/levels/make_levels.py
"""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
FIRST_DRAWN_LEVEL = 31
# Win rate below which a level is eased, and by how much at the worst.
TOO_HARD = 0.35
MOST_EASING = 0.7


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with open(sys.argv[1], encoding="utf-8") as f:
        report = json.load(f)
    path = os.path.join(HERE, "calibration.json")
    calibration = {}
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            calibration = {int(k): v for k, v in json.load(f).items()}
    for level in report["levels"]:
        if level["policy"] != "greedy" or level["level"] < FIRST_DRAWN_LEVEL:
            continue
        rate = level["winRate"]
        if rate < TOO_HARD:
            factor = 1.0 - (1.0 - MOST_EASING) * (TOO_HARD - rate) / TOO_HARD
            calibration[level["level"]] = round(calibration.get(level["level"], 1.0) * factor, 3)
    with open(path, "w", encoding="utf-8") as f:
        json.dump({str(k): calibration[k] for k in sorted(calibration)}, f, indent=0)
        f.write("\n")
    print(f"{len(calibration)} levels eased")


if __name__ == "__main__":
    main()
