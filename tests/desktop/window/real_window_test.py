#!/usr/bin/env python3
"""The game in a real X window, as a player has it.

On a virtual X server of its own (Xvfb), a new player opens the game on a
fresh data folder and plays level 1 with real mouse clicks (X test events,
as from a mouse), the window changing shape and back part way; leaves the
success screen with Escape; resizes the main menu to two shapes; opens the
settings with a click and closes them with Escape; and closes the window as
a window manager does. Checks: the board looks as the driver draws it after
the same taps and the same resize and back (a refit frames the piles that
stand on the board then), the menu looks as the driver draws it at each
shape, the game
exits with 0 and logs nothing but info lines, and its saved records show
level 1 passed.

Where to click comes from the driver: the same seed at the same size plays
the same level, so its `cell` replies give the points and its `ui` the
buttons' rects.

    real_window_test.py --game build/tumblecomb --drive build/drive \\
        --close build/tests/close_request [--shots DIR]

Exits 0 when every check passes, 1 with the failures on stderr.
"""

import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

SEED = 20261229
SCREEN = (1280, 1024)  # the virtual display; the window takes 90% of its height
# After this many taps of level 1, the window takes this shape for a while.
RESIZE_AFTER, LEVEL_SHAPE = 3, (720, 600)
# The main menu's shapes: landscape, then tall and narrow.
SHAPES = [(800, 600), (360, 900)]
# Pixels whose channels differ by more than this count as different.
CHANNEL_TOLERANCE = 16
# Of a window, the share of different pixels that still reads as the same picture.
SAME_PICTURE = 0.01

failures = []
started = time.monotonic()


def Say(text):
    print(f"{time.monotonic() - started:6.1f} s  {text}", flush=True)


def Check(ok, what):
    if not ok:
        failures.append(what)
        print("FAILED: " + what, file=sys.stderr, flush=True)
    return ok


class Failed(Exception):
    pass


def Need(ok, what):
    if not ok:
        raise Failed(what)


def WaitFor(test, seconds, step=0.1):
    """Polls until test() gives something true; returns it, or None."""
    end = time.monotonic() + seconds
    while True:
        value = test()
        if value or time.monotonic() > end:
            return value
        time.sleep(step)


class XServer:
    """Xvfb on the first free display from 40 on. A display in use makes
    Xvfb exit at once; a started one writes its number when it is ready."""

    def __init__(self):
        self.process = None
        for number in range(40, 100):
            read, write = os.pipe()
            screen = f"{SCREEN[0]}x{SCREEN[1]}x24"
            process = subprocess.Popen(
                ["Xvfb", f":{number}", "-screen", "0", screen, "-nolisten", "tcp", "-noreset", "-displayfd",
                 str(write)], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, pass_fds=(write,))
            os.close(write)
            with os.fdopen(read) as ready:
                answer = ready.readline().strip()  # empty when Xvfb exits
            if answer == str(number) and process.poll() is None:
                self.process, self.display = process, f":{number}"
                return
            process.kill()
            process.wait()
        raise Failed("no free display for Xvfb from :40 to :99")

    def Env(self):
        return dict(os.environ, DISPLAY=self.display)

    def Stop(self):
        if self.process:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


class Driver:
    """build/drive, one command a line, one JSON reply a line."""

    def __init__(self, drive, size, data=None, draw=False):
        args = [drive, "--seed", str(SEED), "--size", f"{size[0]}x{size[1]}"]
        if data:
            args += ["--data-dir", str(data)]
        if not draw:
            args.append("--no-draw")
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        self.process = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                        text=True, env=env)

    def Do(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        reply = json.loads(self.process.stdout.readline())
        Need(reply.get("ok"), f"the driver's `{line}`: {reply}")
        return reply

    def Close(self):
        self.process.stdin.close()
        return self.process.wait(60)


def PlanLevelOne(drive, size):
    """Cells whose taps win level 1 at this seed, [(col, row)], and the points
    they were tapped at at this size. The first is the pile the guide points
    at; each next one gathers the most pieces of one colour."""
    driver = Driver(drive, size)
    driver.Do("wait 4")
    cells, points = [(2, 2)], []
    while True:
        points.append(Tap(driver, cells[-1]))
        state = driver.Do("state")
        if state["over"] or len(cells) == 40:
            break
        cells.append(RichestTap(state["cells"]))
    won = all(goal["progress"] >= goal["target"] for goal in state["goals"])
    driver.Close()
    Need(won, f"the driver's {len(cells)} taps did not win level 1")
    return cells, points


def RichestTap(board):
    """The pile whose tap gathers the most pieces: the top runs of the piles
    joined to it by the same top colour. Odd rows sit half a cell left."""
    tops = {}
    for cell in board:
        pile = cell["pile"]
        if pile:
            run = next((i for i, c in enumerate(reversed(pile)) if c != pile[-1]), len(pile))
            tops[(cell["col"], cell["row"])] = (pile[-1], run)

    def Neighbours(col, row):
        side = -1 if row % 2 else 1
        return [(col - 1, row), (col + 1, row), (col, row - 1), (col, row + 1), (col + side, row - 1),
                (col + side, row + 1)]

    best, most = None, -1
    for start in tops:
        colour, seen, todo = tops[start][0], {start}, [start]
        while todo:
            for n in Neighbours(*todo.pop()):
                if n in tops and n not in seen and tops[n][0] == colour:
                    seen.add(n)
                    todo.append(n)
        gathered = sum(tops[c][1] for c in seen) if len(seen) > 1 else 0
        if gathered > most:
            best, most = start, gathered
    return best


def Tap(driver, cell):
    """Taps a cell and waits until the board is still, refill and all; the
    point tapped, in pixels from the top left."""
    at = driver.Do(f"cell {cell[0]} {cell[1]}")["at"]
    driver.Do("settle")
    driver.Do("wait 1")
    return at


class Game:
    """build/tumblecomb in the X server, its standard error kept."""

    def __init__(self, path, data, server, log):
        env = server.Env()
        env.pop("SDL_VIDEODRIVER", None)  # the real X window, not the off-screen one
        env["SDL_AUDIODRIVER"] = "dummy"
        self.log_path = log
        self.log = open(log, "w")
        self.process = subprocess.Popen([path, "--data-dir", str(data), "--seed", str(SEED)], stdout=subprocess.DEVNULL,
                                        stderr=self.log, env=env)

    def Lines(self):
        return Path(self.log_path).read_text(errors="replace").splitlines()

    def WaitForLog(self, text, seconds):
        return WaitFor(lambda: any(text in line for line in self.Lines()) or self.process.poll() is not None,
                       seconds) and any(text in line for line in self.Lines())

    def Kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.log.close()


class X:
    """The X tools, on one window."""

    def __init__(self, server):
        self.env = server.Env()

    def Run(self, *args, timeout=20):
        done = subprocess.run(list(args), env=self.env, capture_output=True, text=True, timeout=timeout)
        Need(done.returncode == 0, f"{' '.join(args)}: {done.stderr.strip()}")
        return done.stdout

    def FindWindow(self):
        return int(self.Run("xdotool", "search", "--sync", "--onlyvisible", "--name", "^Tumblecomb$", timeout=60).split()[0])

    def Geometry(self, window):
        info = self.Run("xwininfo", "-id", str(window))
        field = lambda name: int(re.search(name + r":\s+(-?\d+)", info).group(1))
        return field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height")

    def Click(self, window, x, y):
        self.Run("xdotool", "mousemove", "--window", str(window), str(int(x)), str(int(y)), "click", "1")

    def Key(self, window, key):
        self.Run("xdotool", "windowfocus", "--sync", str(window))
        self.Run("xdotool", "key", key)  # through the X test extension, as from a keyboard

    def Resize(self, window, size):
        self.Run("xdotool", "windowsize", "--sync", str(window), str(size[0]), str(size[1]))

    def WindowBytes(self, window):
        return subprocess.run(["xwd", "-id", str(window), "-silent"], env=self.env, capture_output=True).stdout

    def Capture(self, window):
        """The window as it shows on the screen: (width, height, RGB bytes).
        Cut from the root window, whose visual is the screen's own."""
        x, y, w, h = self.Geometry(window)
        xwd = subprocess.run(["xwd", "-root", "-silent"], env=self.env, capture_output=True, check=True).stdout
        width, height, rgb = ReadPnm(subprocess.run(["xwdtopnm"], input=xwd, capture_output=True, check=True).stdout)
        rows = [rgb[((y + row) * width + x) * 3:((y + row) * width + x + w) * 3] for row in range(h)]
        return w, h, b"".join(rows)

    def WaitStill(self, window, quiet=0.6, seconds=30):
        """Waits until the window has not changed for `quiet` seconds."""
        last, since, end = None, time.monotonic(), time.monotonic() + seconds
        while time.monotonic() < end:
            digest = hashlib.sha1(self.WindowBytes(window)).digest()
            if digest != last:
                last, since = digest, time.monotonic()
            elif time.monotonic() - since >= quiet:
                return True
            time.sleep(0.1)
        return False


def ReadPnm(data):
    """A binary PPM: (width, height, RGB bytes, 8 bits a channel)."""
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at)
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    Need(fields[0] == b"P6" and fields[3] in (b"255", b"65535"), f"not a binary PPM: {data[:20]}")
    width, height = int(fields[1]), int(fields[2])
    if fields[3] == b"255":
        return width, height, data[at + 1:at + 1 + width * height * 3]
    # Two bytes a channel, the high one first: keep that one.
    return width, height, data[at + 1:at + 1 + width * height * 6:2]


def ReadPng(path):
    return ReadPnm(subprocess.run(["pngtopnm", str(path)], capture_output=True, check=True).stdout)


def DifferentShare(a, b):
    """The share of pixels that differ, 1 when the sizes do."""
    if a[:2] != b[:2]:
        return 1.0
    pa, pb = a[2], b[2]
    different = sum(1 for i in range(0, len(pa), 3)
                    if max(abs(pa[i] - pb[i]), abs(pa[i + 1] - pb[i + 1]), abs(pa[i + 2] - pb[i + 2])) > CHANNEL_TOLERANCE)
    return different / max(1, a[0] * a[1])


def SavePng(picture, path):
    w, h, rgb = picture
    ppm = b"P6\n%d %d\n255\n" % (w, h) + rgb
    Path(path).write_bytes(subprocess.run(["pnmtopng"], input=ppm, capture_output=True, check=True).stdout)


def DriverLevelResized(drive, size, cells, work):
    """What the driver draws of level 1 after the first RESIZE_AFTER of these
    taps at `size`, a while at LEVEL_SHAPE and back at `size`."""
    driver = Driver(drive, size, draw=True)
    driver.Do("wait 4")
    for cell in cells[:RESIZE_AFTER]:
        Tap(driver, cell)
    driver.Do("resize %dx%d" % LEVEL_SHAPE)
    driver.Do("wait 1")
    driver.Do("resize %dx%d" % size)
    driver.Do("wait 1")
    shot = Path(tempfile.mkdtemp(dir=work)) / "level.png"
    driver.Do(f"shot {shot}")
    driver.Close()
    return ReadPng(shot)


def DriverMenu(drive, data, size, work):
    """What the driver draws of this player's main menu at `size`, and the
    rect of the settings button. The records are copied: the game holds its
    data folder."""
    copy = Path(tempfile.mkdtemp(dir=work))
    shutil.copy(Path(data) / "preferences.json", copy / "preferences.json")
    driver = Driver(drive, size, data=copy, draw=True)
    driver.Do("wait 5")
    shot = copy / "menu.png"
    driver.Do(f"shot {shot}")
    gear = [o["rect"] for o in driver.Do("ui")["objects"] if o["path"] == "MainLayer/top/btn_set" and o["pressable"]]
    layers = driver.Do("state")["layers"]
    driver.Close()
    Need(layers == ["MainLayer"], f"the driver's menu at {size} shows {layers}")
    return ReadPng(shot), gear[0] if gear else None


def Play(args, work, pool):
    server = XServer()
    game = None
    try:
        x = X(server)
        data = Path(work) / "data"
        data.mkdir()
        game = Game(args.game, data, server, Path(work) / "game.log")
        window = x.FindWindow()
        _, _, width, height = x.Geometry(window)
        size = (width, height)
        shots = Path(args.shots) if args.shots else None
        if shots:
            shots.mkdir(parents=True, exist_ok=True)

        # Level 1, tapped where the driver tapped at this size; the driver
        # plans while the game loads. Part way the window changes shape and
        # back, and the board must look as the driver's does after the same.
        planning = pool.submit(PlanLevelOne, args.drive, size)
        Need(game.WaitForLog("ShowLayer------GameUILayer", 60), "level 1 did not open")
        cells, points = planning.result()
        Say(f"level 1 open at {size}; {len(cells)} taps planned")
        resized = pool.submit(DriverLevelResized, args.drive, size, cells, work)
        Need(x.WaitStill(window), "level 1 never stood still")
        won = lambda: game.WaitForLog("ShowLayer------LevelSuccessLayer", 0)
        for i, point in enumerate(points):
            if i == RESIZE_AFTER:
                x.Resize(window, LEVEL_SHAPE)
                Need(x.WaitStill(window), f"level 1 never stood still at {LEVEL_SHAPE}")
                if shots:
                    SavePng(x.Capture(window), shots / "level.png")
                x.Resize(window, size)
                Need(x.WaitStill(window), f"level 1 never stood still back at {size}")
                share = DifferentShare(x.Capture(window), resized.result())
                Check(share <= SAME_PICTURE,
                      f"after a resize and back level 1 differs from the driver's in {share:.1%} of its pixels")
            x.Click(window, *point)
            time.sleep(0.5)
            # A cascade has short pauses between its steps, and a slow machine
            # stretches them: the board counts as still after 1.5 s unchanged.
            Need(WaitFor(lambda: won() or x.WaitStill(window, quiet=1.5, seconds=3), 60, step=0),
                 "the board never stood still after a tap")
            Say(f"tapped {cells[i]}")
            if won():
                break
        Need(game.WaitForLog("ShowLayer------LevelSuccessLayer", 30), "level 1 was not won by the driver's taps")
        Say("level 1 won")
        if shots:
            time.sleep(1)
            SavePng(x.Capture(window), shots / "success.png")

        # Escape is the back key: the success screen goes on to the main menu.
        def Escaped():
            x.Key(window, "Escape")
            return game.WaitForLog("ShowLayer------MainLayer", 1)

        Need(WaitFor(Escaped, 30, step=0), "Escape did not leave the success screen")
        Need(x.WaitStill(window), "the main menu never stood still")
        Say("on the main menu")

        # Every shape draws what the driver draws at that size.
        menus = [pool.submit(DriverMenu, args.drive, data, shape, work) for shape in SHAPES]
        gear = None
        for shape, menu in zip(SHAPES, menus):
            x.Resize(window, shape)
            Need(x.WaitStill(window), f"the window never stood still at {shape}")
            Check(x.Geometry(window)[2:] == shape, f"the window is {x.Geometry(window)[2:]}, not {shape}")
            seen = x.Capture(window)
            expected, gear = menu.result()
            share = DifferentShare(seen, expected)
            if shots:
                SavePng(seen, shots / f"menu_{shape[0]}x{shape[1]}.png")
            Check(share <= SAME_PICTURE,
                  f"at {shape} the window differs from the driver's menu in {share:.1%} of its pixels")

        # A click on the settings' gear at the last shape, and Escape closes them.
        Need(gear, "the driver's menu has no settings button")
        before = x.Capture(window)
        x.Click(window, gear[0] + gear[2] / 2, gear[1] + gear[3] / 2)
        Check(game.WaitForLog("ShowLayer------SetLayer", 10), "a click on the gear did not open the settings")
        Need(x.WaitStill(window), "the settings never stood still")
        if shots:
            SavePng(x.Capture(window), shots / "settings.png")
        x.Key(window, "Escape")
        Need(x.WaitStill(window, quiet=1.0), "the menu never stood still after the settings")
        share = DifferentShare(x.Capture(window), before)
        Check(share <= SAME_PICTURE, f"after Escape the settings still cover {share:.1%} of the menu")
        Say("resized, and the settings opened and closed")

        # Closed as a window manager closes it.
        x.Run(args.close, str(window))
        try:
            code = game.process.wait(60)
        except subprocess.TimeoutExpired:
            code = None
        Check(code == 0, f"the game exited with {code} after the close request")
        game.log.flush()
        unexpected = [line for line in game.Lines() if not line.startswith("tumblecomb: info: ")]
        Check(not unexpected, "the game logged:\n  " + "\n  ".join(unexpected[:20]))
        Check(any("OnActivityDestroy" in line for line in game.Lines()), "the game did not end as a closed activity")
    finally:
        if game:
            game.Kill()
        server.Stop()

    # The records, read back through the game's own reader.
    reader = Driver(args.drive, (360, 640), data=data)
    level = reader.Do("get CurPlayLevel")["value"]
    first = reader.Do("get IsFirstOpen")["value"]
    reader.Close()
    Check(level == "2", f"the saved level is {level}, not 2")
    Check(first == "0", f"the saved first-open mark is {first}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", required=True)
    parser.add_argument("--drive", required=True)
    parser.add_argument("--close", required=True, help="the close request's program")
    parser.add_argument("--shots", help="keep the screenshots here")
    args = parser.parse_args()
    missing = [tool for tool in ("Xvfb", "xdotool", "xwd", "xwininfo", "xwdtopnm", "pngtopnm", "pnmtopng")
               if not shutil.which(tool)]
    if missing:
        print("missing: " + " ".join(missing) + " (tools/packages.txt lists their packages)", file=sys.stderr)
        return 1
    work = tempfile.mkdtemp(prefix="tumblecomb-window-")
    try:
        with concurrent.futures.ThreadPoolExecutor() as pool:
            Play(args, work, pool)
    except (Failed, subprocess.TimeoutExpired) as failed:
        failures.append(str(failed))
        print("FAILED: " + str(failed), file=sys.stderr)
    if failures:
        log = Path(work) / "game.log"
        if log.exists():
            print("the game's log, last lines:\n" + "\n".join(log.read_text(errors="replace").splitlines()[-30:]),
                  file=sys.stderr)
    shutil.rmtree(work, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
