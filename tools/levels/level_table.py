#!/usr/bin/env python3
"""Plays every level headless with the autopilot through the play scene (the level checks of
the test program, in the garage's first car) and writes the table of levels with their idea and
winning time into content/levels/README.md."""
import glob
import json
import os
import re
import subprocess

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
README = os.path.join(ROOT, "content", "levels", "README.md")

out = subprocess.run([os.path.join(ROOT, "build", "tests", "velkaro_tests"),
                      "--gtest_filter=Shipped/LevelPlay.AutopilotWinsWithinTheBudget/*"],
                     capture_output=True, text=True).stdout
times = {}
for mode, number, result in re.findall(r"^level (track|ramp) (\d+): (.*)$", out, re.M):
    times[(mode, int(number))] = result

rows = ["| level | title | idea | autopilot |", "|---|---|---|---|"]
for path in sorted(glob.glob(os.path.join(ROOT, "content", "levels", "*.json")),
                   key=lambda p: (os.path.basename(p).startswith("ramp"), p)):
    doc = json.load(open(path))
    mode = doc["mode"]
    number = int(re.search(r"(\d+)", doc["id"]).group(1))
    rows.append("| %s %d | %s | %s | %s |" % (mode, number, doc.get("title", ""), doc.get("idea", ""),
                                              times.get((mode, number), "not run")))

text = open(README).read()
start, end = "<!-- level table -->", "<!-- end of level table -->"
before, rest = text.split(start)
_, after = rest.split(end)
open(README, "w").write(before + start + "\n" + "\n".join(rows) + "\n" + end + after)
print("\n".join(rows))
