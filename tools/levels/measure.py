#!/usr/bin/env python3
"""Measures how hard the levels are, by playing them headless through the game binary.

    tools/levels/measure.py                  every level, every measure
    tools/levels/measure.py track_03 ramp_02 some levels
    tools/levels/measure.py --only throttle  one measure (throttle, tolerance, autopilot)
    tools/levels/measure.py --json out.json  also write the figures as JSON

Three measures, each a batch of independent runs spread over the processors:

- throttle: a player who only holds the throttle. The intro is skipped at 21 different moments
  (every 0.3 s from its start), then the throttle is held to the end; wins of 21.
- tolerance: the share of ten imperfect autopilots that still win: the speed targets scaled by
  0.8 to 1.3 and the driving line moved 2 to 3.5 m to either side (VARIANTS below).
- autopilot: the autopilot's own winning time, from the moment it takes the wheel.

Every run has its own data folder, so no run sees another's ghost or profile.
"""
import argparse
import concurrent.futures
import glob
import json
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
LEVELS = os.path.join(ROOT, "content", "levels")

# (speed factor, metres to the right): each pair moves both, so every variant is a driver who
# is off in two ways at once, as players are. tests/app/LevelTableTest.cpp makes the same runs
# to hold the README's table to the game: keep the two in step.
VARIANTS = [(0.8, 2.0), (0.85, -2.5), (0.9, 3.5), (0.95, -3.0), (1.05, 2.5),
            (1.1, -3.5), (1.15, 3.0), (1.2, -2.0), (1.25, 2.0), (1.3, -2.5)]
SKIP_MOMENTS = [k * 15 for k in range(21)]  # frames after the intro starts, 0.3 s apart
STEP = 0.02
FRAMES = 6000  # two minutes of play: more than any level's budget and its intro


def level_ids(names):
    ids = sorted(os.path.basename(p)[:-5] for p in glob.glob(os.path.join(LEVELS, "*.json")))
    ids.sort(key=lambda i: (i.startswith("ramp"), i))
    if names:
        unknown = [n for n in names if n not in ids]
        if unknown:
            sys.exit("no such level: " + ", ".join(unknown))
        ids = [i for i in ids if i in names]
    return ids


def level_arg(level_id):
    mode, number = level_id.split("_")
    return "%s:%d" % (mode, int(number))


def result_prefix(level_id):
    mode, number = level_id.split("_")
    return "level %s %d: " % (mode, int(number))


def play(binary, level_id, script, extra):
    """One headless run; returns (won, seconds) from the game's result line."""
    with tempfile.TemporaryDirectory(prefix="velkaro-measure-") as data:
        path = os.path.join(data, "run.script")
        with open(path, "w") as f:
            # End the run as soon as the game reports the result (logged at the info level).
            f.write("0 timeout %d\n%s+0 log %s\n+0 quit\n" % (FRAMES, script, result_prefix(level_id)))
        cmd = [binary, "--headless", "--data-dir", os.path.join(data, "d"), "--level", level_arg(level_id),
               "--fixed-dt", str(STEP), "--frames", str(FRAMES + 100), "--log-level", "info",
               "--script", path] + extra
        out = subprocess.run(cmd, capture_output=True, text=True).stdout
    m = re.search(re.escape(result_prefix(level_id)) + r"(won in|lost at) ([\d.]+) s", out)
    if not m:
        return False, None
    return m.group(1) == "won in", float(m.group(2))


def throttle_run(binary, level_id, moment):
    script = "+0 wait SKIP\n+%d press SKIP\n+0 key UpArrow down\n" % moment
    return play(binary, level_id, script, [])


def autopilot_run(binary, level_id, variant=None):
    extra = ["--autopilot"]
    if variant:
        extra += ["--autopilot-variant", "%g,%g" % variant]
    return play(binary, level_id, "", extra)


def measure(ids, which, binary, jobs, variants=VARIANTS):
    figures = {i: {} for i in ids}
    tasks = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for i in ids:
            if "autopilot" in which:
                tasks[pool.submit(autopilot_run, binary, i)] = (i, "autopilot", None)
            if "throttle" in which:
                for k in SKIP_MOMENTS:
                    tasks[pool.submit(throttle_run, binary, i, k)] = (i, "throttle", k)
            if "tolerance" in which:
                for v in variants:
                    tasks[pool.submit(autopilot_run, binary, i, v)] = (i, "tolerance", v)
        for future in concurrent.futures.as_completed(tasks):
            i, kind, key = tasks[future]
            won, seconds = future.result()
            f = figures[i]
            if kind == "autopilot":
                f["autopilot"] = seconds if won else None
            else:
                f.setdefault(kind, []).append((key, won))
    for f in figures.values():
        for kind in ("throttle", "tolerance"):
            if kind in f:
                f[kind] = sorted(f[kind])
    return figures


def wins(runs):
    return sum(1 for _, won in runs if won)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("levels", nargs="*", help="level ids (track_01 ...); all when none")
    ap.add_argument("--only", action="append", choices=["throttle", "tolerance", "autopilot"])
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "velkaro"))
    ap.add_argument("--jobs", type=int, default=min(6, os.cpu_count() or 1))
    ap.add_argument("--json", help="write the figures to this file")
    ap.add_argument("--verbose", action="store_true", help="which moments and variants win")
    ap.add_argument("--variant", action="append", metavar="SPEED,SHIFT",
                    help="measure the tolerance with these variants instead (repeatable)")
    args = ap.parse_args()
    which = set(args.only or ["throttle", "tolerance", "autopilot"])
    ids = level_ids(args.levels)
    variants = [tuple(float(x) for x in v.split(",")) for v in args.variant] if args.variant else VARIANTS
    figures = measure(ids, which, args.binary, args.jobs, variants)
    for i in ids:
        f = figures[i]
        parts = [i]
        if "throttle" in f:
            parts.append("throttle %2d/21" % wins(f["throttle"]))
        if "tolerance" in f:
            parts.append("tolerance %2d/%d" % (wins(f["tolerance"]), len(variants)))
        if "autopilot" in which:
            parts.append("autopilot " + ("%.1f s" % f["autopilot"] if f.get("autopilot") else "LOST"))
        print("  ".join(parts))
        if args.verbose:
            for kind in ("throttle", "tolerance"):
                if kind in f:
                    print("    %s wins: %s" % (kind, " ".join(str(k) for k, won in f[kind] if won)))
                    print("    %s losses: %s" % (kind, " ".join(str(k) for k, won in f[kind] if not won)))
    if args.json:
        with open(args.json, "w") as out:
            json.dump(figures, out, indent=1)


if __name__ == "__main__":
    main()
