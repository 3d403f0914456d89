#!/usr/bin/env python3
"""Which garage car the autopilot wins which level with: runs the car matrix cases of the test
program headless, side by side, and prints a table (cars down, levels across; a dot for a win,
F for a fall, T for a level not finished in time) and then how each loss went.

    tools/cars/car_matrix.py                 # every car on every level, 6 processes
    tools/cars/car_matrix.py -j 4 Mule ramp  # cars and levels whose names contain the words
    tools/cars/car_matrix.py --build build-other
    tools/cars/car_matrix.py --trace Mule ramp_02   # one case, its pose and commands 5 times a second
"""
import argparse
import json
import os
import re
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
LINE = re.compile(r"^matrix (.+?) ((?:track|ramp)_\d+): (.*)$")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("words", nargs="*", help="keep only the cases whose car or level contains one of these")
    ap.add_argument("-j", type=int, default=6, help="processes at once (default 6)")
    ap.add_argument("--build", default=os.path.join(ROOT, "build"), help="build folder (default build/)")
    ap.add_argument("--trace", action="store_true", help="run the one case named by a car and a level, traced")
    args = ap.parse_args()
    binary = os.path.join(args.build, "tests", "velkaro_tests")
    if not os.path.exists(binary):
        sys.exit("no test program at %s: build first" % binary)
    if args.trace:
        if len(args.words) != 2:
            sys.exit("--trace takes a car and a level: --trace Mule ramp_02")
        car = re.sub(r"[^A-Za-z0-9]", "", args.words[0])
        env = dict(os.environ, VELKARO_MATRIX_TRACE="1")
        out = subprocess.run([binary, "--gtest_filter=Garage/CarMatrix.*_%s_%s" % (car, args.words[1])],
                             env=env, capture_output=True, text=True).stdout
        lines = [l for l in out.splitlines() if l.startswith(("trace ", "matrix "))]
        print("\n".join(lines) if lines else "no such case: %s on %s" % (args.words[0], args.words[1]))
        return 0
    shards = []
    for i in range(args.j):
        env = dict(os.environ, GTEST_TOTAL_SHARDS=str(args.j), GTEST_SHARD_INDEX=str(i))
        pattern = ":".join("Garage/CarMatrix.*%s*" % re.sub(r"[^A-Za-z0-9_]", "", w) for w in args.words)
        shards.append(subprocess.Popen([binary, "--gtest_filter=" + (pattern or "Garage/CarMatrix.*"), "--gtest_brief=1"],
                                       env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True))
    results = {}
    for p in shards:
        out, _ = p.communicate()
        for line in out.splitlines():
            m = LINE.match(line)
            if m:
                results[(m.group(1), m.group(2))] = m.group(3)
    if args.words:
        results = {k: v for k, v in results.items() if any(w.lower() in (k[0] + " " + k[1]).lower() for w in args.words)}
    if not results:
        sys.exit("no matrix lines: is the matrix in this build?")

    with open(os.path.join(ROOT, "content", "cars.json")) as f:
        roster = [c.get("name", c["id"]) for c in json.load(f)["cars"]]
    cars = sorted({k[0] for k in results}, key=lambda c: roster.index(c) if c in roster else len(roster))
    levels = sorted({k[1] for k in results}, key=lambda l: (l.startswith("track"), l))
    width = max(len(c) for c in cars)
    head = " " * width + "  " + " ".join(l.replace("track_", "t").replace("ramp_", "r") for l in levels)
    print(head)
    fails = []
    for car in cars:
        cells = []
        for level in levels:
            r = results.get((car, level))
            if r is None:
                cells.append(" " * 3)
            elif r.startswith("won"):
                cells.append(" . ")
            else:
                cells.append(" F " if r.startswith("fell") else " T ")
                fails.append("%s %s: %s" % (car, level, r))
        print(car.ljust(width) + "  " + "".join(cells))
    won = sum(1 for r in results.values() if r.startswith("won"))
    print("\n%d of %d won" % (won, len(results)))
    for f in fails:
        print("  " + f)
    return 0 if won == len(results) else 1


if __name__ == "__main__":
    sys.exit(main())
