#!/usr/bin/env python3
"""Measures every level headless (tools/levels/measure.py: throttle-only wins, the autopilot's
tolerance and its time) and writes the table of levels into content/levels/README.md, with the
medal times each level file carries. Build the game first (build/velkaro).

    tools/levels/level_table.py

It then checks the table against the rules the levels are made to: holding the throttle alone
wins no level past track 2 and no ramp level, and the autopilot's tolerance falls from track 1
to the last track with at most two steps back, each of one variant. A broken rule is named and
the tool exits with 1 (the table is written all the same).
"""
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from measure import LEVELS, ROOT, level_ids, measure, wins  # noqa: E402

README = os.path.join(LEVELS, "README.md")


def seconds(value):
    return "%.1f s" % value if isinstance(value, (int, float)) else "-"


def main():
    ids = level_ids([])
    figures = measure(ids, {"throttle", "tolerance", "autopilot"}, os.path.join(ROOT, "build", "velkaro"),
                      min(6, os.cpu_count() or 1))
    rows = ["| level | title | idea | throttle only | tolerance | autopilot | gold | silver |",
            "|---|---|---|---|---|---|---|---|"]
    for i in ids:
        doc = json.load(open(os.path.join(LEVELS, i + ".json")))
        f = figures[i]
        number = int(re.search(r"(\d+)", i).group(1))
        rows.append("| %s %d | %s | %s | %d of 21 | %d of 10 | %s | %s | %s |" % (
            doc["mode"], number, doc.get("title", ""), doc.get("idea", ""), wins(f["throttle"]),
            wins(f["tolerance"]), seconds(f.get("autopilot")) if f.get("autopilot") else "lost",
            seconds(doc.get("timeGold")), seconds(doc.get("timeSilver"))))

    text = open(README).read()
    start, end = "<!-- level table -->", "<!-- end of level table -->"
    before, rest = text.split(start)
    _, after = rest.split(end)
    open(README, "w").write(before + start + "\n" + "\n".join(rows) + "\n" + end + after)
    print("\n".join(rows))

    broken = broken_rules(ids, figures)
    for rule in broken:
        print("rule broken:", rule)
    if broken:
        sys.exit(1)
    print("every rule holds")


def broken_rules(ids, figures):
    out = []
    for i in ids:
        if wins(figures[i]["throttle"]) and i not in ("track_01", "track_02"):
            out.append("%s is won by the throttle alone (%d of 21)" % (i, wins(figures[i]["throttle"])))
    tracks = [i for i in ids if i.startswith("track")]
    steps_back = []
    for a, b in zip(tracks, tracks[1:]):
        rise = wins(figures[b]["tolerance"]) - wins(figures[a]["tolerance"])
        if rise > 1:
            out.append("%s tolerates %d more variants than %s" % (b, rise, a))
        elif rise == 1:
            steps_back.append(b)
    if len(steps_back) > 2:
        out.append("the tolerance steps back %d times (%s)" % (len(steps_back), ", ".join(steps_back)))
    return out


if __name__ == "__main__":
    main()
