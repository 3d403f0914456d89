#!/usr/bin/env python3
"""Measures the autopilot's time on each level and writes the level's medal times.

    python3 tools/levels/medal_times.py [track_01 ramp_02 ...]

Run it from a built tree (it plays build/velkaro headless) after changing a level or the car's
physics. For every level named (all of them when none is) it plays the level with the autopilot
in the garage's first car, exactly as `velkaro --headless --autopilot --level ...` does, and
takes the run's time from the moment the car could be driven to the landing: that is the
level's `timeAuthor`. From it:

    timeGold   = the author time x GOLD_SHARE, down to a tenth: a good player's line beats the
                 autopilot's plain one (the human-like gold runs show it, see README.md);
    timeSilver = the author time x SILVER_SHARE, up to half a second: the autopilot's own
                 line earns silver.

The times go into tools/levels/medal_times.json, which make_levels.py reads, and into the level
files themselves (only those three keys change, the rest of the file stays as it is).
"""
import json
import math
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
LEVELS = os.path.join(ROOT, "content", "levels")
TIMES = os.path.join(HERE, "medal_times.json")
GAME = os.path.join(ROOT, "build", "velkaro")

GOLD_SHARE = 0.93
SILVER_SHARE = 1.2

sys.path.insert(0, HERE)
from levelkit import dump, medal_times as placeholder_times  # noqa: E402


def load_times():
    if not os.path.exists(TIMES):
        return {}
    with open(TIMES) as f:
        return json.load(f)


def save_times(times):
    with open(TIMES, "w") as f:
        f.write(json.dumps(dict(sorted(times.items())), indent=2) + "\n")


def medal_times(author):
    gold = math.floor(author * GOLD_SHARE * 10 + 1e-6) / 10
    silver = math.ceil(author * SILVER_SHARE * 2 - 1e-6) / 2
    return {"timeAuthor": round(author, 2), "timeGold": round(gold, 1), "timeSilver": silver}


def measure(level_id):
    """The autopilot's winning time on the level, None when it does not win."""
    mode, number = level_id.split("_")
    with tempfile.TemporaryDirectory(prefix="velkaro_medals_") as data:
        subprocess.run([GAME, "--headless", "--data-dir", data, "--level", "%s:%d" % (mode, int(number)),
                        "--autopilot", "--frames", "9000", "--fixed-dt", "0.02"],
                       capture_output=True, text=True, check=False)
        path = os.path.join(data, "runs", "last_%s_%s.json" % (mode, number))
        if not os.path.exists(path):
            return None
        with open(path) as f:
            result = json.load(f)["result"]
    return result["seconds"] if result["outcome"] == "won" else None


def write_into_level(level_id, values):
    """Puts the three times into the level file after its "idea", keeping everything else."""
    path = os.path.join(LEVELS, level_id + ".json")
    with open(path) as f:
        doc = json.load(f)
    out = {}
    for key, value in doc.items():
        if key in values:
            continue
        out[key] = value
        if key == "idea":
            out.update(values)
    with open(path, "w") as f:
        f.write(dump(out) + "\n")


def main(names):
    if not os.path.exists(GAME):
        sys.exit("build the game first (build/velkaro is missing)")
    ids = names or sorted(os.path.splitext(n)[0] for n in os.listdir(LEVELS) if n.endswith(".json"))
    times = load_times()
    failed = []
    for level_id in ids:
        # A level the game cannot read yet for want of its times gets them from its budget
        # first, so it can be played and measured.
        with open(os.path.join(LEVELS, level_id + ".json")) as f:
            doc = json.load(f)
        if any(key not in doc for key in ("timeAuthor", "timeGold", "timeSilver")):
            write_into_level(level_id, placeholder_times(level_id, doc["autopilot"].get("timeBudget", 60)))
        author = measure(level_id)
        if author is None:
            failed.append(level_id)
            print("%s: the autopilot does not win; its times are left as they were" % level_id)
            continue
        times[level_id] = medal_times(author)
        write_into_level(level_id, times[level_id])
        print("%s: author %.2f s, gold %.1f s, silver %.1f s" % (
            level_id, author, times[level_id]["timeGold"], times[level_id]["timeSilver"]))
    save_times(times)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
