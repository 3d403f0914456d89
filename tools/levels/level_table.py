#!/usr/bin/env python3
"""Measures every level headless (tools/levels/measure.py: throttle-only wins, the autopilot's
tolerance and its time) and writes the table of levels into content/levels/README.md, with the
medal times each level file carries. Build the game first (build/velkaro).

    tools/levels/level_table.py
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


if __name__ == "__main__":
    main()
