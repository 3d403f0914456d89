#!/usr/bin/env python3
"""Looks for a small change of one car's handling that lets the autopilot win every level with it,
when a change to a level or to the driving has cost that car one (tools/cars/car_matrix.py says
which). It tries random nudges of the car's pull, brakes, tail, weight, springs, air turning and
grip (never its top speed, which holds the garage's order), keeps those that leave the bar totals
of the cash cars rising with price, drives the car through every level with each, and prints the
ones that win all of them. A winner is checked again with each changed value nudged a step
either way: "steady" means those win too, so the next small change elsewhere is less likely to
undo it.

    tools/cars/retune.py Tempest                 # 40 tries
    tools/cars/retune.py Tempest --tries 80 --seed 3 --only suspensionTravel,grip

It rewrites content/cars.json while it runs (the test program reads the content folder) and puts
it back at the end. Copy the change you choose into content/cars.json and content/cars.md by
hand, then run build/bench/velkaro_carstats to measure the bars again.
"""
import argparse
import json
import os
import random
import re
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CARS = os.path.join(ROOT, "content", "cars.json")
KEYS = ["power", "brake", "drift", "mass", "suspensionTravel", "airTurn", "grip"]
DEFAULTS = {"airTurn": 7, "grip": 1}
# How far one try moves a value, and the step of the steadiness check.
SPREAD = {"power": 12, "brake": 12, "drift": 12, "mass": 0.1, "suspensionTravel": 0.06, "airTurn": 2, "grip": 0.06}
STEP = {"power": 2, "brake": 2, "drift": 2, "mass": 20, "suspensionTravel": 0.01, "airTurn": 0.5, "grip": 0.01}
LIMITS = {"power": (0, 100), "brake": (0, 100), "drift": (0, 100), "mass": (400, 5000),
          "suspensionTravel": (0.1, 0.8), "airTurn": (1, 30), "grip": (0.5, 1.5)}


def with_handling(text, name, handling):
    """The catalogue's text with one car's handling replaced, every other line as it was."""
    out = []
    for line in text.split("\n"):
        if '"name": "%s"' % name in line:
            car = json.loads(line.strip().rstrip(","))
            car["handling"].update(handling)
            line = "    " + json.dumps(car) + ("," if line.rstrip().endswith(",") else "")
        out.append(line)
    return "\n".join(out)


def clamp(key, value):
    lo, hi = LIMITS[key]
    value = min(hi, max(lo, value))
    if key in ("power", "brake", "drift"):
        return int(round(value))
    if key == "mass":
        return int(round(value / 10) * 10)
    return round(value * 2) / 2 if key == "airTurn" else round(value, 2)


def ladder_holds(build):
    out = subprocess.run([os.path.join(build, "bench", "velkaro_carstats"), CARS, os.devnull],
                         capture_output=True, text=True).stdout
    totals = {}
    for line in out.splitlines():
        fields = line.split()
        if len(fields) >= 6 and re.fullmatch(r"\d+/\d+/\d+/\d+", fields[5]):
            totals[fields[0]] = sum(int(b) for b in fields[5].split("/"))
    last = -1
    for car in json.load(open(CARS))["cars"]:
        if car["priceCash"] <= 0:
            continue
        if totals.get(car["id"], -1) <= last:
            return False
        last = totals[car["id"]]
    return True


def wins(build, name):
    out = subprocess.run([sys.executable, os.path.join(ROOT, "tools", "cars", "car_matrix.py"), "--build", build,
                          "-j", "6", name], capture_output=True, text=True).stdout
    lost = re.findall(r"^  .+ ((?:track|ramp)_\d+): ", out, re.M)
    return re.search(r"\d+ of \d+ won", out) is not None and not lost, lost


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("car", help="the car's name as the garage shows it")
    ap.add_argument("--tries", type=int, default=40)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--only", help="comma-separated handling keys to nudge (default: all of %s)" % ",".join(KEYS))
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    args = ap.parse_args()
    keys = args.only.split(",") if args.only else KEYS
    original = open(CARS).read()
    base = next((c["handling"] for c in json.loads(original)["cars"] if c.get("name", c["id"]) == args.car), None)
    if base is None:
        sys.exit("no car named %s" % args.car)
    rng = random.Random(args.seed)
    try:
        for _ in range(args.tries):
            change = {}
            for key in rng.sample(keys, rng.randint(1, min(3, len(keys)))):
                now = base.get(key, DEFAULTS.get(key))
                spread = SPREAD[key] * (now if key == "mass" else 1)
                change[key] = clamp(key, now + rng.uniform(-spread, spread))
            change = {k: v for k, v in change.items() if v != base.get(k, DEFAULTS.get(k))}
            if not change:
                continue
            open(CARS, "w").write(with_handling(original, args.car, change))
            if not ladder_holds(args.build):
                continue
            won, lost = wins(args.build, args.car)
            if not won:
                print("loses %-28s with %s" % (" ".join(lost), json.dumps(change)), flush=True)
                continue
            steady = True
            for key, value in change.items():
                for sign in (-1, 1):
                    nudged = dict(change, **{key: clamp(key, value + sign * STEP[key])})
                    open(CARS, "w").write(with_handling(original, args.car, nudged))
                    steady = steady and wins(args.build, args.car)[0]
            print("WINS %-6s with %s" % ("steady" if steady else "", json.dumps(change)), flush=True)
    finally:
        open(CARS, "w").write(original)
    return 0


if __name__ == "__main__":
    sys.exit(main())
