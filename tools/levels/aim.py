#!/usr/bin/env python3
"""Where a level's car comes down: runs the level headless with the autopilot and prints the
first traced position below `height` after the car has been airborne (for placing targets).
The showcase drives the garage's first car, as the play scene does; the play scene's intro can
still shift a flight through floating obstacles by a few metres, so confirm a placement with the
level checks (`velkaro_tests --gtest_filter=Shipped/LevelPlay.*`).

    tools/levels/aim.py ramp_02 30
"""
import os
import re
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
level, height = sys.argv[1], float(sys.argv[2])
env = dict(os.environ, VELKARO_SHOWCASE_LEVEL=level, VELKARO_SHOWCASE_TRACE="1")
out = subprocess.run([os.path.join(ROOT, "build", "velkaro"), "--headless", "--scene", "levels", "--autopilot",
                      "--frames", "1500", "--fixed-dt", "0.02"], env=env, capture_output=True, text=True).stderr
prev, airborne = None, False
for line in out.splitlines():
    m = re.search(r"t=([\d.]+) pos=\(([-\d.]+), ([-\d.]+), ([-\d.]+)\) speed=([-\d.]+) grounded=(\d)", line)
    if not m:
        continue
    t, x, y, z, v, g = (float(m.group(i)) for i in range(1, 7))
    if g == 0 and y > height + 5:
        airborne = True
    if airborne and prev and prev[2] >= height + 0.6 > y:
        k = (prev[2] - height - 0.6) / (prev[2] - y)
        print("comes down at x=%.1f z=%.1f t=%.1f speed=%.1f" % (prev[1] + (x - prev[1]) * k, prev[3] + (z - prev[3]) * k, t, v))
        break
    prev = (t, x, y, z)
else:
    print("never came down to", height)
