#!/usr/bin/env python3
"""Writes the shipped level files (content/levels/*.json) from the descriptions below.

Run it after changing a description; the JSON files are what the game reads and what is
reviewed. Distances are metres along the route from its first point.
"""
import sys

from levelkit import Level, piece, length, at_x

H = 60  # course height above the sea


def track_01():
    L = Level("track", 1, "First Drive", "A wide walled road with one long bend: throttle and steering.", sky=20)
    pts = [[0, H, 0], [70, H, 0], [140, H, 15], [195, H, 60], [220, H, 125], [218, H, 185]]
    L.spline("main", pts, [piece("asphaltWall", pts, 0, None, count=16)])
    L.hint(0, 24).hint(length(pts) - 25, 12)
    L.budget = 40
    return L


def track_02():
    L = Level("track", 2, "Switchbacks", "Walled S-bends that dip and climb: steer early, ease off in the turns.", sky=140)
    pts = [[0, H, 0], [60, H, 0], [110, H - 2, -25], [140, H - 5, -75], [185, H - 7, -110],
           [240, H - 6, -100], [275, H - 3, -55], [290, H, 5], [320, H + 2, 55], [370, H + 2, 75], [420, H, 70]]
    L.spline("main", pts, [piece("asphaltWall", pts, 0, None, count=22,
                                 colorA=[0.2, 0.6, 0.95], colorB=[0.55, 0.8, 1])])
    n = length(pts)
    L.hint(0, 20).hint(n - 25, 12)
    L.budget = 50
    return L


def track_03():
    L = Level("track", 3, "First Gap", "A kicker at full speed and a gap in the road: the first jump.", sky=250)
    pts = [[0, H, 0], [80, H, 0], [125, H, 0], [150, H + 6, 0], [168, H + 7.5, 0], [185, H + 4, 0],
           [210, H + 1, 0], [260, H, 10], [300, H, 40], [330, H, 85]]
    take, land = at_x(pts, 150), at_x(pts, 178)
    L.spline("main", pts, [piece("asphaltWall", pts, 0, take, count=10),
                           piece("asphaltWall", pts, land, None, count=10,
                                 colorA=[0.95, 0.3, 0.3], colorB=[1, 0.7, 0.4])])
    n = length(pts)
    L.hint(0, 22).hint(take - 70, 28, launch=True).hint(land + 10, 20).hint(n - 25, 12)
    L.budget = 40
    return L


LEVELS = [track_01, track_02, track_03]

if __name__ == "__main__":
    only = set(sys.argv[1:])
    for make in LEVELS:
        level = make()
        if not only or level.id in only:
            level.write()
            print("wrote", level.id)
