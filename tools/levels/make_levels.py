#!/usr/bin/env python3
"""Writes the shipped level files (content/levels/*.json) from the descriptions below.

Run it after changing a description; the JSON files are what the game reads and what is
reviewed. Distances are metres along the route from its first point.
"""
import math
import sys

from levelkit import Level, along, at_x, heading, length, piece

H = 60  # course height above the sea


def sized(points, size):
    """The points with the road's width scaled by `size` (a point keeps its own normal)."""
    out = []
    for p in points:
        q = dict(p) if isinstance(p, dict) else {"position": p}
        q["size"] = size
        out.append(q)
    return out


def first_drive(n):
    L = Level("track", n, "First Drive", "A wide walled road with one long bend: throttle and steering.", sky=20)
    pts = [[0, H, 0], [70, H, 0], [140, H, 15], [195, H, 60], [220, H, 125], [218, H, 185]]
    L.spline("main", pts, [piece("asphaltWall", pts, 0, None, count=16)])
    L.hint(0, 24).hint(length(pts) - 25, 12)
    L.budget = 40
    return L


def switchbacks(n):
    L = Level("track", n, "Switchbacks", "Walled S-bends that dip and climb: steer early, ease off in the turns.", sky=140)
    pts = [[0, H, 0], [60, H, 0], [110, H - 2, -25], [140, H - 5, -75], [185, H - 7, -110],
           [240, H - 6, -100], [275, H - 3, -55], [290, H, 5], [320, H + 2, 55], [370, H + 2, 75], [420, H, 70]]
    L.spline("main", pts, [piece("asphaltWall", pts, 0, None, count=22,
                                 colorA=[0.2, 0.6, 0.95], colorB=[0.55, 0.8, 1])])
    n = length(pts)
    L.hint(0, 20).hint(n - 25, 12)
    L.budget = 50
    return L


def first_gap(n):
    L = Level("track", n, "First Gap", "A right-hand sweep onto a kicker and a gap in the road: the first jump, and an open road after it.", sky=250)
    z = -40  # the kicker's line, after the sweep
    pts = [[0, H, 0], [50, H, 0], [100, H, -12], [150, H, -34], [200, H, z], [240, H, z], [265, H + 6, z],
           [283, H + 7.5, z], [300, H + 4, z], [325, H + 1, z], [375, H, z + 10], [415, H, z + 40], [445, H, z + 85]]
    take, land = at_x(pts, 265), at_x(pts, 293)
    # Past the gap the road is open: a car that lands crooked goes over the edge.
    L.spline("main", pts, [piece("asphaltWall", pts, 0, take, count=12),
                           piece("asphaltSurface", pts, land, None, count=10,
                                 colorA=[0.95, 0.3, 0.3], colorB=[1, 0.7, 0.4])])
    n_ = length(pts)
    L.hint(0, 20).hint(take - 70, 28, launch=True).hint(land + 10, 20).hint(n_ - 25, 12)
    L.budget = 40
    return L


def open_edges(n):
    L = Level("track", n, "Open Edges", "No walls any more: an open asphalt ribbon where a wide line falls off.", sky=75)
    pts = [[0, H, 0], [60, H, 0], [110, H + 3, 25], [150, H + 5, 75], [200, H + 4, 100], [255, H + 2, 85],
           [290, H, 40], [330, H - 2, 10], [380, H - 2, 20], [420, H, 60]]
    L.spline("main", pts, [piece("asphaltSurface", pts, 0, None, count=18)])
    L.hint(0, 17).hint(length(pts) - 25, 11)
    L.budget = 55
    return L


def crate_alley(n):
    L = Level("track", n, "Crate Alley", "A dotted road between low bars, piled with crates to plough through.", sky=310)
    pts = sized([[0, H, 0], [80, H, 0], [150, H, 10], [210, H + 2, 45], [250, H + 3, 100], [300, H + 3, 130],
                 [360, H + 1, 125], [410, H, 100]], 0.8)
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


def gutter_run(n):
    L = Level("track", n, "Gutter Run", "A narrow green gutter over rolling hills: the sides hold you if you trust them.", sky=200)
    pts = [[0, H, 0], [60, H, 0], [110, H + 8, 5], [160, H + 4, 20], [210, H + 12, 25], [260, H + 6, 10],
           [310, H + 2, -20], [360, H + 6, -30], [410, H + 4, -10]]
    L.spline("main", pts, [piece("gutter", pts, 0, None, count=14)])
    L.hint(0, 21).hint(length(pts) - 25, 11)
    L.budget = 55
    return L


def rainbow_wind(n):
    L = Level("track", n, "Rainbow Wind", "A narrow rainbow deck past wind turbines whose blades sweep the edge.", sky=40)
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


def ring_tube(n):
    L = Level("track", n, "Ring Tube", "Into a glowing tube of rings, round its bends, and out onto the target.", sky=160)
    # The road dives into the tube, which runs level under the start and climbs out to the target.
    pts = [[0, H, 0], [70, H, 0], [130, H - 10, 10], [180, H - 11, 40], [215, H - 11, 90], [230, H - 9, 150],
           [260, H - 6, 200], [310, H - 2, 215], [360, H, 205]]
    n = length(pts)
    L.spline("main", pts, [piece("asphaltWall", pts, 0, 110, count=6),
                           piece("tube", pts, 110, n - 90, count=12, rings=10),
                           piece("asphaltWall", pts, n - 90, None, count=6)])
    L.hint(0, 20).hint(100, 17).hint(n - 30, 11)
    L.budget = 60
    return L


def banked_bowl(n):
    L = Level("track", n, "Banked Bowl", "A fast road that leans into one long banked turn and back.", sky=285)
    bank = 0.36
    pts = [[0, H, 0], [80, H, 0], [150, H + 2, 0],
           {"position": [205, H + 4, 20], "normal": [-0.2, 1, 0.2]},
           {"position": [240, H + 6, 70], "normal": [-bank, 1, 0]},
           {"position": [225, H + 6, 130], "normal": [-0.25, 1, -0.25]},
           {"position": [170, H + 4, 150], "normal": [0, 1, -bank]},
           {"position": [115, H + 2, 135], "normal": [0.2, 1, -0.2]},
           [90, H, 95], [95, H, 45]]
    pts = sized(pts, 0.65)
    L.spline("main", pts, [piece("asphaltSurface", pts, 0, None, count=20)])
    L.hint(0, 28).hint(length(pts) - 25, 11)
    L.budget = 45
    return L


def platform_hop(n):
    L = Level("track", n, "Platform Hop", "A climb to the left, a jump onto a steel island, and a drop back onto the road.", sky=100)
    z, y = 30, H + 3  # the kicker's line and height, after the climb
    pts = [[0, H, 0], [60, H, 0], [120, H + 2, 18], [170, y, z], [215, y, z], [240, y + 6, z], [258, y + 7.5, z],
           [280, y + 4, z], [294, y + 2, z], [310, y + 2, z]] + sized([[350, y + 2, z + 15], [390, y + 2, z + 50],
                                                                       [410, y + 2, z + 100]], 0.55)
    take, off = at_x(pts, 240), at_x(pts, 298)
    color = dict(colorA=[0.3, 0.75, 0.4], colorB=[0.7, 1, 0.6])
    n_ = length(pts)
    L.spline("main", pts, [piece("asphaltWall", pts, 0, take, count=12, **color),
                           piece("asphaltWall", pts, off, n_ - 90, count=4, baseHeight=y - 1, **color),
                           piece("asphaltSurface", pts, n_ - 90, None, count=6, **color)])
    L.prop(kind="platform", name="Island", position=[280, y + 4, z], size=[2, 1, 2])
    n_ = length(pts)
    L.hint(0, 22).hint(take - 70, 28, launch=True).hint(take + 30, 16).hint(off + 10, 18).hint(n_ - 25, 11)
    L.budget = 45
    return L


def meteor_shower(n):
    L = Level("track", n, "Meteor Shower", "Rocks rain on a long walled road while blocks beside it shudder.", sky=330)
    # The walls end before a last hook to the left: a car that rides them falls off the open end.
    pts = [[0, H, 0], [80, H, 0], [160, H + 2, -20], [230, H + 4, -10], [300, H + 4, 25], [370, H + 2, 30],
           [430, H, 5], [475, H, 10], [500, H, 40]]
    n_ = length(pts)
    colors = dict(colorA=[0.55, 0.5, 0.5], colorB=[0.9, 0.45, 0.2])
    L.spline("main", pts, [piece("asphaltWall", pts, 0, n_ - 100, count=20, **colors),
                           piece("asphaltSurface", pts, n_ - 100, None, count=4, **colors)])
    for m, side, height in ((120, 0, 70), (200, 5, 95), (260, -4, 110), (330, 2, 130), (400, -3, 150), (460, 4, 165)):
        L.prop(kind="meteorite", name="Meteorite%d" % m, position=along(pts, m, side, height), radius=1.6, mass=400,
               color=[0.35, 0.28, 0.25])
    for m, side in ((150, -12), (280, 12), (420, -12)):
        L.prop(kind="shaking", name="Shaker%d" % m, position=along(pts, m, side, 1), size=[3, 5, 3],
               duration=600, amplitude=0.25, color=[0.85, 0.35, 0.2])
    L.hint(0, 24).hint(length(pts) - 25, 11)
    L.budget = 50
    return L


def wrecking_walls(n):
    L = Level("track", n, "Wrecking Walls", "Brick walls across the road to smash, between bobbing blocks.", sky=215)
    # Uphill to the first walls: they are met slower than on the flat.
    pts = [[0, H, 0], [80, H, 0], [150, H + 9, 20], [210, H + 15, 60], [270, H + 14, 80], [340, H + 10, 70],
           [400, H + 4, 40], [450, H, 45]]
    n_ = length(pts)
    colors = dict(colorA=[0.8, 0.25, 0.6], colorB=[1, 0.6, 0.85])
    # The walls stop after the last brick wall: the run to the target is on an open deck.
    L.spline("main", pts, [piece("asphaltWall", pts, 0, 390, count=16, **colors),
                           piece("asphaltSurface", pts, 390, None, count=4, **colors)])
    for m in (110, 230, 360):
        L.prop(kind="breakable", name="Wall%d" % m, position=along(pts, m, 0, 1.6), rotation=[0, heading(pts, m), 0],
               size=[13, 3.2, 0.6], rows=4, columns=9, mass=6, wallMass=40, threshold=8, color=[0.75, 0.32, 0.25])
    for m, side in ((170, -11), (175, 11), (300, -11), (305, 11)):
        L.prop(kind="oscillating", name="Bobber%d" % m, position=along(pts, m, side, 2), size=[3, 3, 3],
               amplitude=3, k=40, springMass=1, drag=0, color=[0.3, 0.7, 0.95])
    L.hint(0, 20).hint(length(pts) - 25, 11)
    L.budget = 55
    return L


def step_down(n):
    L = Level("track", n, "Step Down", "The road ends twice: drop onto the section below and keep going.", sky=60)
    # The top road jinks left and runs straight to the first edge; what follows lies along that line.
    jink = [[0, H, 0], [40, H, 0], [80, H, 10], [115, H, 20], [150, H, 20]]
    a = jink

    def shifted(points):
        return [[x, y, z + 20] for x, y, z in points]

    b = shifted([[140, H - 8, 0], [200, H - 8, 0], [250, H - 8, 15], [285, H - 8, 50], [300, H - 8, 95]])
    c = shifted([[300, H - 16, 82], [300, H - 16, 140], [320, H - 16, 185], [360, H - 16, 210], [410, H - 16, 215]])
    line = jink + shifted([[165, H - 6, 0], [200, H - 8, 0], [250, H - 8, 15],
                           [285, H - 8, 50], [300, H - 9, 95], [300, H - 15, 110], [300, H - 16, 140], [320, H - 16, 185],
                           [360, H - 16, 210], [410, H - 16, 215]])
    L.spline("main", line, [])
    L.spline("upper", a, [piece("asphaltWall", a, 0, None, count=6, baseHeight=H - 3)])
    b, c = sized(b, 0.85), sized(c, 0.75)
    L.spline("middle", b, [piece("dot", b, 0, None, count=10)])
    L.spline("lower", c, [piece("asphaltSurface", c, 0, None, count=10)])
    n = length(line)
    L.hint(0, 20).hint(130, 17).hint(175, 15).hint(260, 13).hint(n - 25, 11)
    L.budget = 50
    return L


def grand_tour(n):
    L = Level("track", n, "Grand Tour", "Every road of the kit in one run: walls, rainbow deck, tube, gutter and a jump.", sky=120)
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


def bullseye(n):
    L = Level("track", n, "Bullseye", "A dip to the right, two jumps, a banked turn, and a last leap straight onto the target.",
              sky=300)
    z, y = -30, H - 3  # the first kicker's line and height, after the dip
    pts = [[0, H, 0], [40, H, 0], [90, H - 2, -16], [140, y, z], [180, y, z], [205, y + 6, z],
           [223, y + 7.5, z], [240, y + 4, z], [270, y + 1, z], [315, y, z + 15],
           {"position": [355, y + 1, z + 50], "normal": [-0.25, 1, 0]},
           {"position": [355, y + 2, z + 100], "normal": [-0.2, 1, -0.2]},
           [315, y + 2, z + 130], [265, y + 2, z + 135], [225, y + 6, z + 135], [205, y + 8, z + 135]]
    take1, land1 = at_x(pts, 205), at_x(pts, 233)
    n_ = length(pts)
    L.spline("main", pts, [piece("asphaltWall", pts, 0, take1, count=8, colorA=[0.95, 0.85, 0.2], colorB=[1, 1, 0.6]),
                           piece("asphaltSurface", pts, land1, None, count=12)])
    L.landing_at = [161, y - 2, z + 135]
    L.landing_scale = 1.2
    L.hint(0, 22).hint(take1 - 70, 28, launch=True).hint(land1 + 10, 20).hint(n_ - 80, 26, launch=True)
    L.budget = 45
    return L


RAMP_COLORS = dict(colorA=[0.95, 0.75, 0.15], colorB=[1, 0.95, 0.5])


def drop(x0, top, run, bottom, z=0.0, step=20):
    """A descent from `top` at x0 to `bottom` over `run` metres along +X, shaped as half a cosine
    wave sampled every `step` metres: steepest in the middle and easing out at the foot, since a
    kink there bottoms the suspension out and takes the speed the flight needs."""
    steps = max(2, int(run // step))
    return [[round(x0 + run * k / steps, 2), round(bottom + (top - bottom) * (1 + math.cos(math.pi * k / steps)) / 2, 2), z]
            for k in range(1, steps + 1)]


def ramp_01():
    # Speed control: the target lies where a car launched at a moderate speed comes down; the
    # full speed of the drop carries it far past. Straight along +X to the lip at x = 245.
    L = Level("ramp", 1, "Speed Trap", "A long drop builds more speed than the jump wants: brake before the kicker or fly past the target.",
              sky=10)
    top = H + 70
    pts = [[0, top, 0], [30, top, 0]] + drop(30, top, 160, H) + \
        [[210, H, 0], [228, H + 3, 0], [245, H + 8, 0]]
    L.spline("main", pts, [piece("asphaltWall", pts, 0, None, count=14, baseHeight=H - 4, **RAMP_COLORS)])
    # A wide target: the car comes down on its near half and has room to stop.
    L.landing_scale = 2.0
    L.landing_at = [313, H - 8, 0]
    # Slow over the crest (faster, the car leaves the road there), then held for the kicker.
    L.hint(0, 14).hint(45, 24)
    L.budget = 30
    return L


def ramp_02():
    # A pitch correction: the steep kicker throws the car nose high, and it must be brought level
    # in the air to come down on its wheels on the raised target.
    L = Level("ramp", 2, "Nose Up", "A short drop into a steep kicker: the car leaves nose high and must be brought level in the air.",
              sky=130)
    top = H + 45
    pts = [[0, top, 0], [30, top, 0]] + drop(30, top, 120, H) + \
        [[165, H, 0], [185, H + 1.5, 0], [198, H + 4.5, 0], [208, H + 9, 0]]
    L.spline("main", pts, [piece("asphaltWall", pts, 0, None, count=12, baseHeight=H - 4,
                                 colorA=[0.35, 0.7, 0.95], colorB=[0.7, 0.9, 1])])
    L.landing_scale = 1.6
    L.landing_at = [262, H - 2, 0]
    L.hint(0, 14).hint(45, 25)
    L.budget = 30
    return L


def ramp_03():
    # A moving obstacle: blocks bob up and down over one half of the run-in, each on the other
    # side; the line weaves past them (or under one that is up) before the drop.
    L = Level("ramp", 3, "Bobbing Blocks", "Blocks bob over the run-in, one side and then the other: weave past them, then drop and fly.",
              sky=250)
    top = H + 55
    pts = [[0, top, 0], [60, top, 0], [170, top, 0]] + drop(170, top, 130, H) + \
        [[320, H, 0], [340, H + 2.5, 0], [358, H + 7, 0]]
    colors = dict(colorA=[0.55, 0.85, 0.35], colorB=[0.85, 1, 0.6])
    # The run-in has open edges: a car the blocks knock aside goes over.
    L.spline("main", pts, [piece("asphaltSurface", pts, 0, 165, count=6, **colors),
                           piece("asphaltWall", pts, 165, None, count=10, baseHeight=H - 4, **colors)])
    line = [[0, top, 0], [25, top, 0], [55, top, -4], [95, top, 4], [135, top, -4], [165, top, 0], [175, top, 0]] + \
        drop(175, top, 125, H) + [[320, H, 0], [340, H + 2.5, 0], [358, H + 7, 0]]
    L.spline("line", line, [])
    L.route = "line"
    for k, (x, side) in enumerate(((55, 4.5), (95, -4.5), (135, 4.5))):
        L.prop(kind="oscillating", name="Bobber%d" % (k + 1), position=[x, top + 1.5 + 2.5, side], size=[6.5, 3, 3],
               amplitude=2.5, k=6, springMass=1, drag=0, color=[0.95, 0.45, 0.25])
    L.landing_scale = 2.0
    L.landing_at = [428, H - 8, 0]
    L.hint(0, 16).hint(150, 14).hint(215, 25)
    L.budget = 32
    return L


def ramp_04():
    # A step-down: the first jump lands on a lower deck, which ends at a plain edge over the target.
    L = Level("ramp", 4, "Two Steps", "Jump down onto a lower deck, land on the wheels, and roll off its edge onto the target.",
              sky=170)
    top = H + 60
    # A long top before the drop, so the level opens unlike the other straight drops.
    s = 50
    upper = [[0, top, 0], [30 + s, top, 0]] + drop(30 + s, top, 120, H + 20) + \
        [[170 + s, H + 20, 0], [190 + s, H + 22, 0], [205 + s, H + 25, 0]]
    lower = [[245 + s, H + 8, 0], [275 + s, H + 3, 0], [300 + s, H, 0], [340 + s, H, 0], [380 + s, H, 0]]
    L.spline("upper", upper, [piece("asphaltWall", upper, 0, None, count=10, baseHeight=H + 16, **RAMP_COLORS)])
    L.spline("lower", lower, [piece("asphaltWall", lower, 0, None, count=8, baseHeight=H - 4,
                                    colorA=[0.9, 0.45, 0.2], colorB=[1, 0.75, 0.45])])
    line = upper + [[250 + s, H + 8, 0], [275 + s, H + 3, 0], [300 + s, H, 0], [340 + s, H, 0], [380 + s, H, 0]]
    L.spline("line", line, [])
    L.route = "line"
    L.landing_scale = 1.4
    L.landing_at = [407 + s, H - 14, 0]
    L.hint(0, 14).hint(45 + s, 24).hint(260 + s, 14)
    L.budget = 35
    return L


def ramp_05():
    # A narrow target: the start bends to the left before the drop, so the kicker points off the
    # start's line, and the target at the end of the flight is small.
    L = Level("ramp", 5, "Pinpoint", "A bend to the left at the top, a long drop, and a small target at the end of the flight.",
              sky=300)
    top = H + 75
    a = math.radians(35)
    d = [math.cos(a), math.sin(a)]
    bend = [[0, top, 0], [30, top, 0], [60, top, 3], [85, top, 12], [105, top, 25]]
    start = bend[-1]
    profile = [(10 + m, y) for m, y, _ in [[0, top, 0]] + drop(0, top, 200, H)]
    profile += [(228, H + 1.5), (242, H + 4.5), (256, H + 8)]
    rest = [[round(start[0] + d[0] * m, 2), y, round(start[2] + d[1] * m, 2)] for m, y in profile]
    pts = bend + rest
    L.spline("main", pts, [piece("asphaltWall", pts, 0, None, count=16, baseHeight=H - 4,
                                 colorA=[0.8, 0.35, 0.9], colorB=[1, 0.7, 1])])
    lip = rest[-1]
    L.landing_scale = 1.5
    L.landing_at = [round(lip[0] + d[0] * 65, 2), H - 6, round(lip[2] + d[1] * 65, 2)]
    L.hint(0, 14).hint(215, 25)
    L.budget = 32
    return L


# The track levels in the order they are played: the road gets narrower, faster and busier,
# and the jumps come once the steering is learnt.
TRACKS = [first_drive, switchbacks, open_edges, meteor_shower, crate_alley, gutter_run, first_gap, platform_hop,
          banked_bowl, step_down, rainbow_wind, bullseye, wrecking_walls, ring_tube, grand_tour]


def levels():
    return [ramp_01, ramp_02, ramp_03, ramp_04, ramp_05] + \
        [lambda make=make, n=n: make(n) for n, make in enumerate(TRACKS, 1)]

if __name__ == "__main__":
    only = set(sys.argv[1:])
    for make in levels():
        level = make()
        if not only or level.id in only:
            level.write()
            print("wrote", level.id)
