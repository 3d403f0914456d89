#!/usr/bin/env python3
"""Makes the human-like gold runs: for each level (track_01, track_02 and track_03 when none is
named) a script of arrow keys, held and released at tenths of a second as a player presses
them, that wins the level at or under its gold time.

    python3 tools/levels/gold_runs.py [track_01 ...]

Run it from a built tree after the levels, their medal times (medal_times.py) or the car's
physics change. For each level it lets build/tools/goldruns/velkaro_gold_runs drive a faster
variant of the autopilot through keys (its speed targets scaled, its line shifted), replays the
keys through the game itself (build/velkaro --script), and keeps the fastest replay that wins
within the gold time as tests/app/goldruns/<level>.script, which GoldRun.* in the test program
plays again. A level no variant takes to gold is reported and its old run is left as it was.
"""
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
GAME = os.path.join(ROOT, "build", "velkaro")
MAKER = os.path.join(ROOT, "build", "tools", "goldruns", "velkaro_gold_runs")
OUT = os.path.join(ROOT, "tests", "app", "goldruns")
LEVELS = os.path.join(ROOT, "content", "levels")

SPEEDS = [1.2, 1.25, 1.3, 1.35, 1.4, 1.5, 1.6, 1.7]
SHIFTS = [0, -1, 1]


def replay(level, script):
    """The replayed run's outcome and seconds, as the game keeps it in its run file."""
    mode, number = level.split("_")
    with tempfile.TemporaryDirectory(prefix="velkaro_goldcheck_") as data:
        subprocess.run([GAME, "--headless", "--fixed-dt", "0.02", "--data-dir", data, "--level",
                        "%s:%d" % (mode, int(number)), "--script", script],
                       capture_output=True, text=True, check=False)
        path = os.path.join(data, "runs", "last_%s_%s.json" % (mode, number))
        if not os.path.exists(path):
            return None, None
        with open(path) as f:
            result = json.load(f)["result"]
    return result["outcome"], result["seconds"]


def make(level):
    mode, number = level.split("_")
    with open(os.path.join(LEVELS, level + ".json")) as f:
        gold = json.load(f)["timeGold"]
    best = None
    with tempfile.TemporaryDirectory(prefix="velkaro_goldruns_") as work:
        for speed in SPEEDS:
            for shift in SHIFTS:
                variant = "%g,%g" % (speed, shift)
                script = os.path.join(work, "%s_%s.script" % (level, variant))
                subprocess.run([MAKER, "--level", "%s:%d" % (mode, int(number)), "--variant", variant,
                                "--out", script], capture_output=True, text=True, check=False)
                if not os.path.exists(script):
                    continue
                outcome, seconds = replay(level, script)
                print("  %s variant %-8s %s %s" % (level, variant, outcome, seconds))
                if outcome == "won" and round(seconds * 100) <= round(gold * 100) and \
                        (best is None or seconds < best[0]):
                    best = (seconds, variant, open(script).read())
    if best is None:
        print("%s: no variant wins within gold (%.2f s); the old run is left" % (level, gold))
        return False
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, level + ".script"), "w") as f:
        f.write(best[2])
    print("%s: %.2f s with variant %s (gold %.2f s)" % (level, best[0], best[1], gold))
    return True


def main(names):
    for tool in (GAME, MAKER):
        if not os.path.exists(tool):
            sys.exit("build first: %s is missing" % tool)
    ok = all([make(level) for level in (names or ["track_01", "track_02", "track_03"])])
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
