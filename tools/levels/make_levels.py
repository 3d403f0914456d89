#!/usr/bin/env python3
"""Writes the shipped level files (content/levels/*.json) from the descriptions below.

Run it after changing a description; the JSON files are what the game reads and what is
reviewed. Distances are metres along the route from its first point.
"""
import math
import sys

from levelkit import Level, along, at_x, heading, length, piece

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


def track_04():
    L = Level("track", 4, "Open Edges", "No walls any more: an open asphalt ribbon where a wide line falls off.", sky=75)
    pts = [[0, H, 0], [60, H, 0], [110, H + 3, 25], [150, H + 5, 75], [200, H + 4, 100], [255, H + 2, 85],
           [290, H, 40], [330, H - 2, 10], [380, H - 2, 20], [420, H, 60]]
    L.spline("main", pts, [piece("asphaltSurface", pts, 0, None, count=18)])
    L.hint(0, 17).hint(length(pts) - 25, 11)
    L.budget = 55
    return L


def track_05():
    L = Level("track", 5, "Crate Alley", "A dotted road between low bars, piled with crates to plough through.", sky=310)
    pts = [[0, H, 0], [80, H, 0], [150, H, 10], [210, H + 2, 45], [250, H + 3, 100], [300, H + 3, 130],
           [360, H + 1, 125], [410, H, 100]]
    L.spline("main", pts, [piece("dot", pts, 0, None, count=20)])
    for m, side in ((90, 0), (190, -2), (300, 1.5), (380, 0)):
        p = L.route_points()
        L.prop(kind="crates", name="Crates%d" % m, position=along(pts, m, side), rotation=[0, heading(pts, m) + 90, 0],
               count=6, mass=12, color=[0.78, 0.58, 0.32])
    L.prop(kind="mine", name="Mine", position=along(pts, 240, 4.5, 0.05), radius=6, power=60000,
           color=[0.9, 0.2, 0.15])
    L.hint(0, 16).hint(length(pts) - 25, 11)
    L.budget = 60
    return L


def track_06():
    L = Level("track", 6, "Gutter Run", "A narrow green gutter over rolling hills: the sides hold you if you trust them.", sky=200)
    pts = [[0, H, 0], [60, H, 0], [110, H + 8, 5], [160, H + 4, 20], [210, H + 12, 25], [260, H + 6, 10],
           [310, H + 2, -20], [360, H + 6, -30], [410, H + 4, -10]]
    L.spline("main", pts, [piece("gutter", pts, 0, None, count=14)])
    L.hint(0, 18).hint(length(pts) - 25, 11)
    L.budget = 55
    return L


def track_07():
    L = Level("track", 7, "Rainbow Wind", "A narrow rainbow deck past wind turbines whose blades sweep the edge.", sky=40)
    pts = [[0, H, 0], [70, H, 0], [140, H, -10], [200, H + 2, -45], [250, H + 4, -40], [300, H + 4, -5],
           [360, H + 2, 10], [420, H, 0]]
    L.spline("main", pts, [piece("metalRainbow", pts, 0, None, count=24)])
    for m, side in ((110, -9), (225, 9), (330, -9)):
        L.prop(kind="turbine", name="Turbine%d" % m, position=along(pts, m, side, -14), rotation=[0, heading(pts, m), 0],
               size=[7, 22, 1], speed=45 if side < 0 else -45, color=[0.95, 0.95, 0.98])
    L.hint(0, 17).hint(length(pts) - 25, 11)
    L.look_ahead = 7
    L.budget = 60
    return L


def track_08():
    L = Level("track", 8, "Ring Tube", "Into a glowing tube of rings, round its bends, and out onto the target.", sky=160)
    pts = [[0, H, 0], [70, H, 0], [130, H, 10], [180, H + 2, 40], [215, H + 3, 90], [230, H + 3, 150],
           [260, H + 2, 200], [310, H, 215], [360, H, 205]]
    n = length(pts)
    L.spline("main", pts, [piece("asphaltWall", pts, 0, 110, count=6),
                           piece("tube", pts, 110, n - 90, count=12, rings=10),
                           piece("asphaltWall", pts, n - 90, None, count=6)])
    L.hint(0, 20).hint(100, 17).hint(n - 30, 11)
    L.budget = 60
    return L


def track_09():
    L = Level("track", 9, "Banked Bowl", "A fast road that leans into one long banked turn and back.", sky=285)
    bank = 0.36
    pts = [[0, H, 0], [80, H, 0], [150, H + 2, 0],
           {"position": [205, H + 4, 20], "normal": [-0.2, 1, 0.2]},
           {"position": [240, H + 6, 70], "normal": [-bank, 1, 0]},
           {"position": [225, H + 6, 130], "normal": [-0.25, 1, -0.25]},
           {"position": [170, H + 4, 150], "normal": [0, 1, -bank]},
           {"position": [115, H + 2, 135], "normal": [0.2, 1, -0.2]},
           [90, H, 95], [95, H, 45]]
    L.spline("main", pts, [piece("asphaltSurface", pts, 0, None, count=20)])
    L.hint(0, 24).hint(length(pts) - 25, 11)
    L.budget = 45
    return L


def track_10():
    L = Level("track", 10, "Platform Hop", "Jump onto a steel island, cross it, and drop back onto the road.", sky=100)
    pts = [[0, H, 0], [70, H, 0], [125, H, 0], [150, H + 6, 0], [168, H + 7.5, 0], [190, H + 4, 0], [204, H + 2, 0],
           [220, H + 2, 0], [260, H + 2, 15], [300, H + 2, 50], [320, H + 2, 100]]
    take, off = at_x(pts, 150), at_x(pts, 208)
    L.spline("main", pts, [piece("asphaltWall", pts, 0, take, count=10, colorA=[0.3, 0.75, 0.4], colorB=[0.7, 1, 0.6]),
                           piece("asphaltWall", pts, off, None, count=10, colorA=[0.3, 0.75, 0.4], colorB=[0.7, 1, 0.6],
                                 baseHeight=H - 1)])
    L.prop(kind="platform", name="Island", position=[190, H + 4, 0], size=[2, 1, 2])
    n = length(pts)
    L.hint(0, 22).hint(take - 70, 28, launch=True).hint(take + 30, 16).hint(off + 10, 18).hint(n - 25, 11)
    L.budget = 45
    return L


def track_11():
    L = Level("track", 11, "Meteor Shower", "Rocks rain on a long walled road while blocks beside it shudder.", sky=330)
    pts = [[0, H, 0], [80, H, 0], [160, H + 2, -20], [230, H + 4, -10], [300, H + 4, 25], [370, H + 2, 30],
           [440, H, 10], [500, H, 20]]
    L.spline("main", pts, [piece("asphaltWall", pts, 0, None, count=24, colorA=[0.55, 0.5, 0.5], colorB=[0.9, 0.45, 0.2])])
    for m, side, height in ((120, 0, 70), (200, 5, 95), (260, -4, 110), (330, 2, 130), (400, -3, 150), (460, 4, 165)):
        L.prop(kind="meteorite", name="Meteorite%d" % m, position=along(pts, m, side, height), radius=1.6, mass=400,
               color=[0.35, 0.28, 0.25])
    for m, side in ((150, -12), (280, 12), (420, -12)):
        L.prop(kind="shaking", name="Shaker%d" % m, position=along(pts, m, side, 1), size=[3, 5, 3],
               duration=600, amplitude=0.25, color=[0.85, 0.35, 0.2])
    L.hint(0, 22).hint(length(pts) - 25, 11)
    L.budget = 50
    return L


def track_12():
    L = Level("track", 12, "Wrecking Walls", "Brick walls across the road to smash, between bobbing blocks.", sky=215)
    pts = [[0, H, 0], [80, H, 0], [150, H, 20], [210, H + 2, 60], [270, H + 3, 80], [340, H + 3, 70],
           [400, H + 1, 40], [450, H, 45]]
    L.spline("main", pts, [piece("asphaltWall", pts, 0, None, count=20, colorA=[0.8, 0.25, 0.6], colorB=[1, 0.6, 0.85])])
    for m in (110, 230, 360):
        L.prop(kind="breakable", name="Wall%d" % m, position=along(pts, m, 0, 1.6), rotation=[0, heading(pts, m), 0],
               size=[13, 3.2, 0.6], rows=4, columns=9, mass=6, wallMass=40, threshold=8, color=[0.75, 0.32, 0.25])
    for m, side in ((170, -11), (175, 11), (300, -11), (305, 11)):
        L.prop(kind="oscillating", name="Bobber%d" % m, position=along(pts, m, side, 2), size=[3, 3, 3],
               amplitude=3, k=40, springMass=1, drag=0, color=[0.3, 0.7, 0.95])
    L.hint(0, 20).hint(length(pts) - 25, 11)
    L.budget = 55
    return L


def track_13():
    L = Level("track", 13, "Step Down", "The road ends twice: drop onto the section below and keep going.", sky=60)
    a = [[0, H, 0], [80, H, 0], [150, H, 0]]
    b = [[140, H - 8, 0], [200, H - 8, 0], [250, H - 8, 15], [285, H - 8, 50], [300, H - 8, 95]]
    c = [[300, H - 16, 82], [300, H - 16, 140], [320, H - 16, 185], [360, H - 16, 210], [410, H - 16, 215]]
    line = [[0, H, 0], [80, H, 0], [150, H, 0], [165, H - 6, 0], [200, H - 8, 0], [250, H - 8, 15],
            [285, H - 8, 50], [300, H - 9, 95], [300, H - 15, 110], [300, H - 16, 140], [320, H - 16, 185],
            [360, H - 16, 210], [410, H - 16, 215]]
    L.spline("main", line, [])
    L.spline("upper", a, [piece("asphaltWall", a, 0, None, count=6, baseHeight=H - 3)])
    L.spline("middle", b, [piece("dot", b, 0, None, count=10)])
    L.spline("lower", c, [piece("asphaltSurface", c, 0, None, count=10)])
    n = length(line)
    L.hint(0, 20).hint(130, 17).hint(175, 15).hint(260, 13).hint(n - 25, 11)
    L.budget = 50
    return L


def track_14():
    L = Level("track", 14, "Grand Tour", "Every road of the kit in one run: walls, rainbow deck, tube, gutter and a jump.", sky=120)
    pts = [[0, H, 0], [70, H, 0], [130, H + 2, 20], [180, H + 4, 60], [240, H + 4, 80], [300, H + 3, 70],
           [350, H + 2, 40], [400, H + 2, 30], [450, H + 1, 45], [490, H, 85], [505, H + 5, 130], [510, H + 9, 150],
           [512, H + 10, 162], [514, H + 7, 178], [518, H + 3, 200], [530, H + 1, 240], [560, H, 270]]
    n = length(pts)
    take = 0
    for m in range(300, int(n)):
        from levelkit import along as _a
        if _a(pts, m)[2] >= 150:
            take = m
            break
    L.spline("main", pts, [
        piece("asphaltWall", pts, 0, 110, count=6),
        piece("metalRainbow", pts, 110, 220, count=12),
        piece("tube", pts, 220, 330, count=8, rings=8),
        piece("gutter", pts, 330, take, count=10),
        piece("asphaltWall", pts, take + 26, None, count=6, colorA=[0.9, 0.3, 0.3], colorB=[1, 0.75, 0.4])])
    L.hint(0, 18).hint(100, 16).hint(take - 90, 28, launch=True).hint(take + 40, 18).hint(n - 25, 11)
    L.budget = 60
    return L


def track_15():
    L = Level("track", 15, "Bullseye", "Two jumps, a banked turn, and a last leap straight onto the target.", sky=300)
    pts = [[0, H, 0], [80, H, 0], [125, H, 0], [150, H + 6, 0], [168, H + 7.5, 0], [185, H + 4, 0],
           [215, H + 1, 0], [260, H, 15],
           {"position": [300, H + 1, 50], "normal": [-0.25, 1, 0]},
           {"position": [300, H + 2, 100], "normal": [-0.2, 1, -0.2]},
           [260, H + 2, 130], [210, H + 2, 135], [170, H + 6, 135], [150, H + 8, 135]]
    take1, land1 = at_x(pts, 150), at_x(pts, 178)
    n = length(pts)
    L.spline("main", pts, [piece("asphaltWall", pts, 0, take1, count=8, colorA=[0.95, 0.85, 0.2], colorB=[1, 1, 0.6]),
                           piece("asphaltSurface", pts, land1, None, count=12)])
    L.landing_at = [106, H - 2, 135]
    L.landing_scale = 1.2
    L.hint(0, 22).hint(take1 - 70, 28, launch=True).hint(land1 + 10, 20).hint(n - 80, 26, launch=True)
    L.budget = 45
    return L


def ramp(number, title, idea, drop, run, kick, sky, landing_at=None, scale=2.0, obstacles=(), budget=30,
         smooth=False):
    """A ramp level: a flat start, a steep descent of `drop` over `run` metres, a kicker rising
    `kick` metres, and the flight to a landing platform of `scale` far below. `smooth` shapes the
    descent as half a cosine wave sampled every 20 m, for the highest drops: the car reaches the
    foot fastest there, and any kink in the curve would bottom its suspension out."""
    L = Level("ramp", number, title, idea, sky=sky)
    top = H + drop
    if smooth:
        steps = int(run // 20)
        pts = [[0, top, 0]] + [[30 + run * k / steps, round(H + drop * (1 + math.cos(math.pi * k / steps)) / 2, 2), 0]
                               for k in range(steps + 1)]
        pts += [[30 + run + 20, H, 0], [30 + run + 45, H + kick * 0.2, 0], [30 + run + 65, H + kick * 0.55, 0],
                [30 + run + 80, H + kick, 0]]
    else:
        # The foot of the ramp is a long, gentle curve: a sharp one bottoms the suspension out
        # and takes the speed the flight needs.
        pts = [[0, top, 0], [30, top, 0], [30 + run * 0.3, top - drop * 0.2, 0], [30 + run * 0.65, top - drop * 0.7, 0],
               [30 + run * 0.88, H + drop * 0.05, 0], [30 + run + 10, H, 0], [30 + run + 35, H + kick * 0.35, 0],
               [30 + run + 55, H + kick, 0]]
    L.spline("main", pts, [piece("asphaltWall", pts, 0, None, count=14, baseHeight=H - 4,
                                 colorA=[0.95, 0.75, 0.15], colorB=[1, 0.95, 0.5])])
    L.landing_scale = scale
    L.landing_at = landing_at or [30 + run + 200, H - 30, 0]
    for o in obstacles:
        L.prop(**o)
    L.hint(0, 30).hint(25, 45, launch=True)
    L.budget = budget
    return L


def ramp_01():
    return ramp(1, "Big Air", "A steep launch ramp, a long flight and a wide target far below.", 70, 160, 8, 10,
                landing_at=[353, H - 18, 0])


def ramp_02():
    walls = [dict(kind="breakable", name="Curtain%d" % i, position=[x, y, 0], rotation=[0, 90, 0], size=[10, 6, 0.5],
                  rows=4, columns=6, mass=5, wallMass=25, threshold=10, color=c)
             for i, (x, y, c) in enumerate(((290, H + 14, [0.6, 0.85, 1]), (340, H, [0.95, 0.6, 0.9])))]
    return ramp(2, "Glass Curtains", "Two hanging walls in the flight path: smash through on the way down.", 80, 170, 9,
                130, landing_at=[376, H - 18, 0], obstacles=walls)


def crate_cloud(name, x, y, count=10):
    return dict(kind="crates", name=name, position=[x, y - 2, 0], rotation=[0, 0, 0], size=[1.2, 1.2, 1.2],
                count=count, mass=6, color=[0.8, 0.6, 0.3])


def ramp_03():
    clouds = [crate_cloud("CrateCloud1", 290, H + 14), crate_cloud("CrateCloud2", 325, H + 7.7, 6)]
    return ramp(3, "Crate Cloud", "Piles of crates hang in the air: plough through them and still hit the target.",
                80, 170, 9, 250, landing_at=[376, H - 18, 0], obstacles=clouds)


def ramp_04():
    # Nothing in the way: the flight itself is the test.
    return ramp(4, "Long Shot", "The highest ramp, the longest flight and a smaller target.", 90, 260, 12, 170,
                landing_at=[480, H, 0], scale=1.6, budget=35, smooth=True)


def ramp_05():
    obstacles = [dict(kind="breakable", name="Gate1", position=[400, H + 19, 0], rotation=[0, 90, 0], size=[9, 6, 0.5],
                      rows=4, columns=6, mass=5, wallMass=25, threshold=10, color=[1, 0.5, 0.2]),
                 crate_cloud("CrateCloud", 450, H + 15.5, 10),
                 dict(kind="breakable", name="Gate2", position=[472, H + 4, 0], rotation=[0, 90, 0], size=[9, 6, 0.5],
                      rows=4, columns=6, mass=5, wallMass=25, threshold=10, color=[1, 0.85, 0.2])]
    return ramp(5, "Gauntlet", "Walls, crates and walls again on the way down to a narrow target.", 90, 260, 12, 300,
                landing_at=[492, H - 5, 0], scale=1.5, obstacles=obstacles, budget=35, smooth=True)


LEVELS = [ramp_01, ramp_02, ramp_03, ramp_04, ramp_05, track_01, track_02, track_03, track_04, track_05, track_06, track_07, track_08, track_09,
          track_10, track_11, track_12, track_13, track_14, track_15]

if __name__ == "__main__":
    only = set(sys.argv[1:])
    for make in LEVELS:
        level = make()
        if not only or level.id in only:
            level.write()
            print("wrote", level.id)
