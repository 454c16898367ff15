#!/usr/bin/env python3
"""Writes the level table (assets/datas/level.json, one row a line) and the
board presets from 13 on (assets/BoardConfig/Level_N.json).

Levels 1 to 30 are set by hand below; from 31 on they are drawn from a seeded
random generator, so the same seed always writes the same files. Boards 1 to
12 are drawn by hand in their own files and only read here.

calibration.json beside this file eases single drawn levels that the level
bot found too hard for their place ({"level": factor on the piece goals});
tools/levels/calibrate.py rewrites it from a bot report.

    tools/levels/make_levels.py [--seed N] [--last 1400] [--assets DIR]
"""

import argparse
import json
import math
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))

FIRST_DRAWN_BOARD = 13
FIRST_DRAWN_LEVEL = 31
COLOURS = list(range(1, 12))  # Blue .. LightBlue
WOOD, THICK_ROOTS, YOUNG_ROOTS, BOTTLE = 101, 102, 103, 108
# Hits a preset obstacle yields its goal: thick roots count every hit.
GOAL_UNITS = {WOOD: 1, THICK_ROOTS: 3, YOUNG_ROOTS: 1, BOTTLE: 1}
MARKS = {"W": WOOD, "T": THICK_ROOTS, "t": YOUNG_ROOTS, "B": BOTTLE}

# ---------------------------------------------------------------------------
# Boards. A picture is one string a row, row 0 at the top, one character a
# column: '.' a hole, 'o' an empty cell, 'W' wood, 'T' thick roots, 't' young
# roots, 'B' a bottle. Odd rows sit half a column to the left.


def profile(widths, centre2):
    """A symmetric outline: one width a row around a centre given in half
    columns, as a picture of empty cells."""
    rows = []
    for r, w in enumerate(widths):
        left2 = centre2 - (w - 1)
        if r % 2:
            left2 += 1
        if left2 % 2:
            left2 += 1
        rows.append(set(range(left2 // 2, left2 // 2 + w)))
    lo = min(min(s) for s in rows)
    hi = max(max(s) for s in rows)
    return ["".join("o" if c in s else "." for c in range(lo, hi + 1)) for s in rows]


def rect(cols, rows):
    return ["o" * cols for _ in range(rows)]


def mark(picture, marks):
    """Puts marks ({(col, row): char}) on a picture; '.' makes a hole."""
    rows = [list(line) for line in picture]
    for (c, r), ch in marks.items():
        if rows[r][c] == "." and ch != ".":
            raise ValueError(f"mark on a hole at ({c},{r})")
        rows[r][c] = ch
    return ["".join(line) for line in rows]


def holes(picture, cells):
    return mark(picture, {cell: "." for cell in cells})


HEX37 = profile([4, 5, 6, 7, 6, 5, 4], 7)
HEX30 = profile([3, 4, 5, 6, 5, 4, 3], 6)
HEX44 = profile([5, 6, 7, 8, 7, 6, 5], 9)

# Boards 13 on, in number order.
DRAWN_BOARDS = [
    HEX37,  # 13
    HEX30,  # 14
    rect(6, 7),  # 15
    rect(5, 7),  # 16
    profile([3, 4, 5, 6, 7, 6, 5, 4, 3], 6),  # 17 diamond
    profile([5, 6, 7, 6, 5], 8),  # 18 wide hexagon
    profile([6, 5, 4, 3, 4, 5, 6], 6),  # 19 hourglass
    profile([7, 6, 5, 4, 3], 6),  # 20 funnel
    holes(rect(7, 8), [(2, 3), (4, 3), (2, 5), (4, 5)]),  # 21 four holes
    holes(rect(6, 8), [(2, 3), (3, 5)]),  # 22 two holes
    profile([4, 5, 4, 5, 4, 5, 4, 5, 4], 7),  # 23 tall column
    holes(rect(7, 7), [(3, 0)]),  # 24 notch at the top
    holes(HEX37, [(3, 2), (3, 3), (4, 3), (3, 4)]),  # 25 ring
    rect(8, 7),  # 26
    holes(rect(7, 7), [(0, 0), (1, 0), (5, 0), (6, 0), (0, 6), (1, 6), (5, 6), (6, 6)]),  # 27 cross
    holes(rect(6, 6), [(0, 0), (5, 0), (0, 5), (5, 5)]),  # 28 octagon
    HEX44,  # 29
    holes(rect(7, 8), [(3, 0), (3, 1), (3, 2), (3, 5), (3, 6), (3, 7)]),  # 30 twin towers
    profile([5, 6, 5, 6, 5, 6, 5], 8),  # 31 zigzag
    rect(5, 6),  # 32
    holes(rect(7, 9), [(1, 2), (5, 2), (3, 4), (1, 6), (5, 6)]),  # 33 dotted
    profile([3, 4, 5, 6, 7, 6, 5, 4], 6),  # 34 kite
    # Wood.
    mark(rect(6, 7), {(1, 2): "W", (4, 2): "W", (2, 4): "W", (3, 5): "W", (0, 6): "W"}),  # 35
    mark(HEX37, {(2, 2): "W", (5, 2): "W", (2, 4): "W", (5, 4): "W"}),  # 36
    mark(profile([3, 4, 5, 6, 7, 6, 5, 4, 3], 6), {(2, 3): "W", (4, 3): "W", (2, 5): "W", (4, 5): "W", (3, 4): "W"}),  # 37
    # Bottles.
    mark(rect(6, 8), {(1, 6): "B", (4, 6): "B"}),  # 38
    mark(HEX37, {(2, 5): "B", (5, 5): "B", (3, 4): "B"}),  # 39
    # Young roots.
    mark(rect(7, 7), {(1, 6): "t", (3, 6): "t", (5, 6): "t", (2, 4): "t", (4, 4): "t"}),  # 40
    mark(HEX37, {(1, 5): "t", (5, 5): "t", (3, 6): "t", (4, 6): "t"}),  # 41
    # Thick roots.
    mark(rect(6, 8), {(0, 7): "T", (2, 7): "T", (4, 7): "T"}),  # 42
    mark(HEX44, {(1, 6): "T", (5, 6): "T", (0, 3): "T", (7, 3): "T"}),  # 43
    # Mixed.
    mark(rect(7, 8), {(1, 2): "W", (5, 2): "W", (3, 4): "W", (1, 7): "t", (3, 7): "t", (5, 7): "t"}),  # 44
    mark(profile([5, 6, 7, 6, 5, 6, 7], 8), {(2, 5): "B", (4, 5): "B", (0, 6): "T", (3, 6): "T", (6, 6): "T"}),  # 45
    mark(HEX44, {(2, 2): "W", (6, 2): "W", (1, 5): "t", (5, 5): "t", (2, 6): "T", (4, 6): "T"}),  # 46
]


def board_json(picture):
    cells = []
    for r, line in enumerate(picture):
        for c, ch in enumerate(line):
            stacks = []
            if ch in MARKS:
                stacks.append({"color": 0, "count": 1, "isObstacle": True, "obstacleId": MARKS[ch]})
            cells.append({"Col": c, "Row": r, "IsPresent": ch != ".", "stacks": stacks})
    lines = ["{", f'  "columns": {len(picture[0])},', f'  "rows": {len(picture)},', '  "cells": [']
    for i, cell in enumerate(cells):
        lines.append("    " + json.dumps(cell) + ("," if i + 1 < len(cells) else ""))
    lines += ["  ]", "}"]
    return "\n".join(lines) + "\n"


class Board:
    """What the level maker needs to know of a board."""

    def __init__(self, number, preset):
        self.number = number
        present = [c for c in preset["cells"] if c.get("IsPresent", True)]
        self.cells = len(present)
        self.rows = len({c.get("Row", 0) for c in present})
        self.obstacles = {}  # id -> pieces on the board at the start
        self.colours = set()  # colours of preset pieces
        for cell in present:
            for layer in cell.get("stacks", []):
                if layer.get("count", 0) <= 0:
                    continue
                if layer.get("isObstacle"):
                    self.obstacles[layer["obstacleId"]] = self.obstacles.get(layer["obstacleId"], 0) + 1
                elif layer.get("color", 0):
                    self.colours.add(layer["color"])


def write_boards(assets):
    for i, picture in enumerate(DRAWN_BOARDS):
        widths = {len(line) for line in picture}
        if len(widths) != 1:
            raise ValueError(f"board {FIRST_DRAWN_BOARD + i}: rows of different widths")
        path = os.path.join(assets, "BoardConfig", f"Level_{FIRST_DRAWN_BOARD + i}.json")
        with open(path, "w", encoding="utf-8") as f:
            f.write(board_json(picture))


def read_boards(assets):
    boards = {}
    number = 1
    while True:
        path = os.path.join(assets, "BoardConfig", f"Level_{number}.json")
        if not os.path.exists(path):
            return boards
        with open(path, encoding="utf-8") as f:
            boards[number] = Board(number, json.load(f))
        number += 1


# ---------------------------------------------------------------------------
# Levels.


def row(level, board, goals, moves, colours, weights=(100, 0, 0), obstacles="", interval=""):
    """One level row. `goals` is a list of (type, count); `colours` a list of
    colours (equal shares) or of (colour, weight)."""
    pairs = [(c, 1) if isinstance(c, int) else c for c in colours]
    total = sum(w for _, w in pairs)
    shares = [(c, round(100 * w / total)) for c, w in pairs]
    return {
        "id": level,
        "map": board,
        "goal": ";".join(f"{t}_{n}" for t, n in goals),
        "moves": moves,
        "color_weight": ";".join(f"{c}:{w}" for c, w in shares),
        "easy_weight": weights[0],
        "normal_weight": weights[1],
        "hard_weight": weights[2],
        "Obstacle_weight": obstacles,
        "obstacle_refresh_interval_blocks": interval,
    }


B, R, Y, G, P, O = 1, 2, 3, 4, 5, 6
EASY, GENTLE, MIXED = (100, 0, 0), (70, 30, 0), (50, 40, 10)

# The first thirty: one new thing at a time. The hammer is offered from
# level 3, the bomb from 5 and the light ball from 8, so those levels bring
# no new obstacle (its introduction would push the notice back a level).
# Wood comes in on 10, bottles on 13, young roots on 16, thick roots on 20.
HAND_LEVELS = [
    row(1, 1, [(0, 180)], 15, [B, R, Y]),  # the first merge
    row(2, 2, [(R, 100), (B, 100)], 18, [B, R, Y]),  # colour goals
    row(3, 3, [(Y, 140), (0, 380)], 20, [B, R, Y], GENTLE),  # hammer
    row(4, 4, [(B, 70), (G, 70)], 20, [B, R, Y, G], GENTLE),
    row(5, 6, [(0, 320)], 22, [B, R, Y, G], GENTLE),  # bomb
    row(6, 13, [(R, 80), (Y, 80), (G, 80)], 24, [B, R, Y, G], GENTLE),
    row(7, 15, [(B, 90), (0, 300)], 22, [B, R, Y, G], GENTLE),
    row(8, 8, [(P, 40), (B, 40), (0, 220)], 25, [B, R, Y, G, P], GENTLE),  # light ball
    row(9, 14, [(G, 80), (0, 260)], 22, [B, R, Y, G], GENTLE),
    row(10, 5, [(WOOD, 8), (0, 300)], 22, [B, R, Y, G], GENTLE, "101:15", "6"),  # wood
    row(11, 16, [(R, 90), (G, 90)], 22, [B, R, Y, G], GENTLE),
    row(12, 35, [(WOOD, 9), (Y, 80)], 24, [B, R, Y, G], GENTLE, "101:15", "6"),
    row(13, 9, [(BOTTLE, 3), (0, 200)], 26, [B, R, Y, G], GENTLE, "108:10", "4"),  # bottles
    row(14, 17, [(B, 70), (P, 70), (0, 250)], 25, [B, R, Y, G, P], GENTLE),
    row(15, 10, [(WOOD, 6), (BOTTLE, 2), (0, 300)], 28, [B, R, Y, G], MIXED, "101:6;108:6", "101_6/108_6"),
    row(16, 11, [(YOUNG_ROOTS, 4), (0, 400)], 24, [B, R, Y, G], MIXED),  # young roots
    row(17, 18, [(O, 60), (0, 220)], 24, [R, Y, G, O], MIXED),
    row(18, 36, [(WOOD, 8), (G, 80)], 24, [B, R, Y, G], MIXED, "101:8", "5"),
    row(19, 38, [(BOTTLE, 2), (R, 60)], 26, [B, R, Y, G], MIXED, "108:8", "4"),
    row(20, 7, [(THICK_ROOTS, 9), (0, 350)], 24, [B, R, Y, G], MIXED),  # thick roots
    row(21, 22, [(B, 80), (O, 80)], 24, [B, R, O, G], MIXED),
    row(22, 40, [(YOUNG_ROOTS, 5), (Y, 70)], 25, [B, R, Y, G], MIXED),
    row(23, 19, [(0, 300)], 22, [B, R, Y, G, P], MIXED),
    row(24, 42, [(THICK_ROOTS, 9), (B, 70)], 26, [B, R, Y, G], MIXED),
    row(25, 12, [(THICK_ROOTS, 3), (YOUNG_ROOTS, 2), (WOOD, 5), (0, 250)], 30, [B, R, Y, G, P], MIXED, "101:5", "8"),
    row(26, 24, [(P, 60), (G, 60), (0, 260)], 25, [B, Y, G, P, 7], MIXED),
    row(27, 39, [(BOTTLE, 2), (0, 200)], 26, [R, Y, G, P], MIXED, "108:8", "4"),
    row(28, 44, [(YOUNG_ROOTS, 3), (WOOD, 6), (R, 60)], 26, [B, R, Y, G], MIXED, "101:6", "6"),
    row(29, 21, [(8, 70), (9, 70)], 24, [B, R, 8, 9], MIXED),
    row(30, 43, [(THICK_ROOTS, 10), (0, 300)], 26, [B, R, Y, G, 10], MIXED),
]

# How many pieces a move clears for a player who looks one move ahead, on a
# board of 30 cells of three colours with gentle piles; fewer colours, fewer
# cells and harder piles clear less.
BASE_RATE = 40.0
COLOUR_FALL = 0.62  # per colour beyond three, on a log scale
CELL_POWER = 0.7
HARD_FALL = {"gentle": 1.0, "mixed": 0.9, "hard": 0.85}

# A repeating pattern of strain: an easy level follows every hard one.
STRAIN = ["normal", "hard", "easy", "normal", "normal", "hard", "easy", "normal", "peak", "easy"]
# The part of the moves a one-move-ahead player needs for the piece goals.
GOAL_SHARE = {"easy": 0.85, "normal": 1.1, "hard": 1.1, "peak": 1.2}
PILE_WEIGHTS = {"easy": (70, 30, 0), "normal": (50, 40, 10), "hard": (40, 40, 20), "peak": (35, 45, 20)}
PILE_KIND = {"easy": "gentle", "normal": "mixed", "hard": "mixed", "peak": "hard"}

# How much faster or slower than the cell count says a board clears, as
# measured by the bot over the drawn levels.
BOARD_EASE = {
    2: 1.19, 3: 0.86, 4: 1.17, 5: 1.08, 6: 0.79, 7: 1.15, 8: 0.95, 9: 1.18, 10: 1.06, 11: 1.04, 12: 0.61,
    13: 1.15, 14: 1.2, 15: 1.05, 16: 1.11, 17: 1.2, 18: 1.12, 19: 1.07, 20: 1.05, 21: 0.6, 22: 0.9,
    23: 1.07, 24: 1.12, 25: 0.72, 26: 1.07, 27: 1.0, 28: 1.19, 29: 1.11, 30: 0.81, 31: 1.1, 32: 1.21,
    33: 0.72, 34: 1.2, 35: 1.13, 36: 1.17, 37: 1.07, 38: 0.83, 39: 0.81, 40: 0.91, 41: 0.99, 42: 1.02,
    43: 1.11, 44: 0.99, 45: 0.73, 46: 1.02,
}


def rate(board, colours, kind):
    ease = BOARD_EASE.get(board.number, 1.0)
    cells = (board.cells / 30.0) ** CELL_POWER
    return BASE_RATE * ease * cells * math.exp(-COLOUR_FALL * (colours - 3)) * HARD_FALL[kind]


def most_colours(cells):
    # More colours on a small board leave it without a merge too often.
    if cells < 25:
        return 3
    if cells < 36:
        return 4
    if cells < 46:
        return 5
    return 6


def rounded(n, step):
    return max(step, int(round(n / step)) * step)


class Maker:
    def __init__(self, seed, boards):
        self.rng = random.Random(seed)
        self.boards = boards
        self.pool = [n for n in sorted(boards) if n != 1]  # board 1 is the first lesson's
        self.deck = []
        self.colour_turn = 0

    def next_board(self, previous):
        # Every board once in each round, shuffled, never twice in a row.
        if not self.deck:
            self.deck = self.pool[:]
            self.rng.shuffle(self.deck)
            if self.deck[0] == previous:
                self.deck.append(self.deck.pop(0))
        return self.deck.pop(0)

    def colours(self, count, needed):
        # Colours taken in turn from all eleven, so each comes round often.
        chosen = list(sorted(needed))
        while len(chosen) < count:
            c = COLOURS[self.colour_turn % len(COLOURS)]
            self.colour_turn += 1
            if c not in chosen:
                chosen.append(c)
        self.rng.shuffle(chosen)
        return [(c, self.rng.randint(8, 12)) for c in chosen]

    def level(self, number, previous_board, ease=1.0):
        rng = self.rng
        strain = STRAIN[number % len(STRAIN)]
        board = self.boards[self.next_board(previous_board)]
        # More colours as the game goes on, within what the board can hold.
        band = min(1.0, (number - FIRST_DRAWN_LEVEL) / 600.0)
        low = 3 + int(band * 1.5 + rng.random() * 0.8)
        count = min(most_colours(board.cells), max(low, len(board.colours)), 3 + int(band * 3 + rng.random()))
        count = max(count, 3, len(board.colours))
        colours = self.colours(count, board.colours)
        moves = rng.randint(15, 30)
        kind = PILE_KIND[strain]
        per_move = rate(board, count, kind)
        share = GOAL_SHARE[strain]

        goals = []
        obstacles, interval = "", ""
        preset = sorted(board.obstacles)
        if preset:
            oid = rng.choice(preset)
            # A bottle takes too long to ride down a tall board to be a goal
            # there; it still drops out when it reaches the bottom.
            if oid != BOTTLE or board.rows <= 6:
                goals.append((oid, self.preset_goal(oid, board, strain)))
            if oid == WOOD and rng.random() < 0.5:
                # A quota above the preset wood lets more of it fall in.
                weight = (100 * board.obstacles[WOOD] + board.cells - 1) // board.cells + rng.randint(3, 6)
                obstacles, interval = f"101:{min(12, weight)}", str(rng.randint(5, 8))
            elif oid == BOTTLE:
                # More bottles fall in beside the preset ones.
                obstacles, interval = f"108:{rng.randint(8, 12)}", str(rng.randint(3, 4))
        elif rng.random() < 0.3:
            oid = rng.choice([WOOD, BOTTLE])
            if board.rows > 6:
                oid = WOOD  # a bottle takes too long to ride down a tall board
            weight = rng.randint(6, 10)
            every = rng.randint(4, 7)
            quota = max(1, board.cells * weight // 100)
            if oid == WOOD:
                obstacles, interval = f"{oid}:{weight}", str(every)
                tall = 0.75 if board.rows > 7 else 1.0  # wood that falls in high up is hit less
                goals.append((WOOD, max(2, int(quota * (0.5 + 0.7 * share) * tall))))
            else:
                # A bottle has the whole board to ride down: few of them, often.
                obstacles, interval = f"{oid}:{weight + 4}", str(max(3, every - 2))
                goals.append((BOTTLE, 2 if board.rows <= 5 else 1))
        # Piece goals: a level the bot found too hard is eased (calibration),
        # and a bottle goal leaves fewer moves for pieces.
        budget = per_move * moves * share * ease
        if ease < 1 and goals and goals[0][0] in GOAL_UNITS:
            goals[0] = (goals[0][0], max(1, goals[0][1] - (2 if ease < 0.6 else 1)))
        if any(t == BOTTLE for t, _ in goals):
            budget *= 0.7
        picks = rng.choice(["any", "colour", "colour+any", "two colours"] if not goals else ["any", "colour"])
        shares = {c: w / sum(w for _, w in colours) for c, w in colours}
        pick = [c for c, _ in colours]
        rng.shuffle(pick)
        if picks == "any":
            goals.append((0, rounded(budget, 10)))
        elif picks == "colour":
            c = pick[0]
            # One colour's supply varies more than the whole board's.
            goals.append((c, rounded(budget * shares[c] * (0.8 if count == 3 else 0.88), 5)))
        elif picks == "colour+any":
            c = pick[0]
            goals.append((c, rounded(budget * shares[c] * 0.9, 5)))
            goals.append((0, rounded(budget * 0.9, 10)))
        else:
            for c in pick[:2]:
                goals.append((c, rounded(budget * shares[c] * (0.75 if count == 3 else 0.85), 5)))
        return row(number, board.number, goals, moves, colours, PILE_WEIGHTS[strain], obstacles, interval)

    def preset_goal(self, oid, board, strain):
        on_board = board.obstacles[oid]
        units = on_board * GOAL_UNITS[oid]
        if oid == BOTTLE:
            return max(1, on_board - 1) if board.rows <= 5 else 1
        part = {"easy": 0.6, "normal": 0.75, "hard": 0.9, "peak": 1.0}[strain]
        if oid in (YOUNG_ROOTS, THICK_ROOTS):
            part -= 0.2
        return max(1, min(units, int(round(units * part))))


def write_levels(rows, assets):
    path = os.path.join(assets, "datas", "level.json")
    with open(path, "w", encoding="utf-8") as f:
        f.write("[\n")
        for i, r in enumerate(rows):
            f.write("  " + json.dumps(r, ensure_ascii=False) + ("," if i + 1 < len(rows) else "") + "\n")
        f.write("]\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seed", type=int, default=1400)
    parser.add_argument("--last", type=int, default=1400)
    parser.add_argument("--assets", default=ASSETS)
    args = parser.parse_args()

    write_boards(args.assets)
    boards = read_boards(args.assets)
    rows = [r for r in HAND_LEVELS if r["id"] <= args.last]
    maker = Maker(args.seed, boards)
    calibration = {}
    path = os.path.join(HERE, "calibration.json")
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            calibration = {int(k): v for k, v in json.load(f).items()}
    for number in range(FIRST_DRAWN_LEVEL, args.last + 1):
        rows.append(maker.level(number, rows[-1]["map"], calibration.get(number, 1.0)))
    write_levels(rows, args.assets)
    print(f"{len(rows)} levels on {len(boards)} boards")


if __name__ == "__main__":
    main()
