"""Helpers that write level files in the format content/levels/README.md describes.

A level is described by its course (splines with pieces), props and the driver's hints; the
kit adds what every level has in the same way: the start platform behind the spawn, the
landing platform past the end of the route, the finish trigger over it, the sea and the
out-of-zone volume under the whole course, and an intro flythrough framed on the course.
"""
import json
import re
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "content", "levels"))
# The medal times measured by medal_times.py, per level id.
TIMES = os.path.join(HERE, "medal_times.json")


def medal_times(level_id, budget):
    """The level's measured medal times; a level not measured yet gets times from its budget
    until medal_times.py measures it."""
    times = json.load(open(TIMES)) if os.path.exists(TIMES) else {}
    if level_id in times:
        return times[level_id]
    return {"timeAuthor": budget, "timeGold": round(budget * 0.9, 1), "timeSilver": round(budget * 1.25, 1)}


def sub(a, b):
    return [a[0] - b[0], a[1] - b[1], a[2] - b[2]]


def add(a, b):
    return [a[0] + b[0], a[1] + b[1], a[2] + b[2]]


def mul(a, k):
    return [a[0] * k, a[1] * k, a[2] * k]


def norm(a):
    length = math.sqrt(a[0] ** 2 + a[1] ** 2 + a[2] ** 2)
    return [a[0] / length, a[1] / length, a[2] / length]


def r(v, digits=2):
    return [round(x, digits) for x in v]


def pos(p):
    return p["position"] if isinstance(p, dict) else p


class Level:
    def __init__(self, mode, number, title, idea, sky=0, sun=None, ocean=None):
        self.mode = mode
        self.number = number
        self.id = "%s_%02d" % (mode, number)
        self.title = title
        self.idea = idea
        # The play scene's sky is chosen by level index mod 4 (clear day, sunset, night,
        # overcast); the sun and the sea follow it.
        look = (number - 1) % 4
        suns = [{"rotation": [48, 35, 0], "color": [1, 0.96, 0.88], "intensity": 1.15},
                {"rotation": [18, 250, 0], "color": [1, 0.72, 0.5], "intensity": 1.05},
                {"rotation": [60, 140, 0], "color": [0.6, 0.7, 1], "intensity": 0.7},
                {"rotation": [65, 20, 0], "color": [0.92, 0.94, 1], "intensity": 0.9}]
        seas = [[0.08, 0.36, 0.55], [0.25, 0.22, 0.4], [0.03, 0.07, 0.18], [0.22, 0.33, 0.38]]
        self.world = {"skyboxRotation": sky}
        self.world["sun"] = sun or suns[look]
        self.world["ocean"] = ocean or {"height": 0, "color": seas[look]}
        self.splines = []
        self.props = []
        self.finishes = []
        self.hints = []
        self.route = "main"
        self.landing_scale = 1.0
        self.landing_at = None
        self.budget = 60
        self.look_ahead = 8
        self.offset = 0
        self.start_platform = True
        self.intro = None

    def spline(self, name, points, pieces):
        self.splines.append({"name": name, "points": points, "pieces": pieces})
        return self

    def prop(self, **values):
        self.props.append(values)
        return self

    def hint(self, at, speed, launch=False):
        h = {"at": at, "speed": speed}
        if launch:
            h["launch"] = True
        self.hints.append(h)
        return self

    def route_points(self):
        for s in self.splines:
            if s["name"] == self.route:
                return [pos(p) for p in s["points"]]
        raise KeyError(self.route)

    def all_points(self):
        return [pos(p) for s in self.splines for p in s["points"]]

    def write(self):
        pts = self.route_points()
        first, second = pts[0], pts[1]
        start_dir = norm(sub(second, first))
        assert abs(start_dir[0]) > 0.99, self.id + ": the route must start along +X"
        spawn = add(first, [-4, 0.6, 0])
        props = list(self.props)
        if self.start_platform:
            props.insert(0, {"kind": "platform", "name": "StartPlatform", "position": r(add(first, [-6, 0, 0]))})

        end = pts[-1]
        end_dir = norm(sub(pts[-1], pts[-2]))
        flat = norm([end_dir[0], 0, end_dir[2]])
        landing = self.landing_at or add(end, mul(flat, 8 * self.landing_scale + 0.5))
        landing = r(landing)
        land = {"position": landing, "effects": [[1, 0.85, 0.2], [0.3, 0.8, 1], [1, 0.35, 0.3], [0.5, 1, 0.4]]}
        if self.landing_scale != 1:
            land["scale"] = self.landing_scale
        finishes = [{"name": "Finish", "position": r(add(landing, [0, 1.5, 0])),
                     "size": r([14 * self.landing_scale, 3, 14 * self.landing_scale])}] + self.finishes

        every = self.all_points() + [landing]
        lo = [min(p[i] for p in every) for i in range(3)]
        hi = [max(p[i] for p in every) for i in range(3)]
        mid = mul(add(lo, hi), 0.5)
        extent = max(hi[0] - lo[0], hi[2] - lo[2], 60)
        sea = self.world["ocean"]["height"]
        top = min(lo[1] - 25, sea + 30)
        outzones = [{"name": "Sea", "position": r([mid[0], top - 20, mid[2]]),
                     "size": r([extent + 1200, 40, extent + 1200])}]

        intro = self.intro or [
            {"from": {"position": r(add(first, [-extent * 0.35, extent * 0.35 + 25, -extent * 0.4])), "lookAt": r(mid)},
             "to": {"position": r(add(mid, [-extent * 0.1, extent * 0.45 + 30, -extent * 0.55])), "lookAt": r(landing)},
             "duration": 3.5, "endDelay": 0.3},
            {"from": {"position": r(add(landing, [flat[0] * 30 - flat[2] * 20, 22, flat[2] * 30 + flat[0] * 20])), "lookAt": r(landing)},
             "to": {"position": r(add(landing, [flat[0] * 10 - flat[2] * 35, 30, flat[2] * 10 + flat[0] * 35])), "lookAt": r(first)},
             "duration": 3, "ease": "InOutSine", "endDelay": 0.2},
        ]

        doc = {
            "format": 1,
            "id": self.id,
            "mode": self.mode,
            "title": self.title,
            "idea": self.idea,
            **medal_times(self.id, self.budget),
            "spawn": r(spawn),
            "world": self.world,
            "splines": self.splines,
            "props": props,
            "landing": land,
            "finishes": finishes,
            "outZones": outzones,
            "intro": intro,
            "autopilot": {"route": self.route, "lookAhead": self.look_ahead, "timeBudget": self.budget,
                          "hints": self.hints},
        }
        if self.offset:
            doc["autopilot"]["offset"] = self.offset
        with open(os.path.join(OUT, self.id + ".json"), "w") as f:
            f.write(dump(doc) + "\n")


def dump(doc):
    """JSON with lists of numbers on one line, so the files read well."""
    text = json.dumps(doc, indent=2)
    return re.sub(r"\[\s+([-0-9.,\se]+?)\s+\]",
                  lambda m: "[" + ", ".join(x.strip() for x in m.group(1).split(",")) + "]", text)


def curve(points, steps=40):
    """Dense samples of the open uniform Catmull-Rom curve the game builds through `points`."""
    pts = [pos(p) for p in points]
    n = len(pts)

    def control(i):
        if i < 0:
            return sub(mul(pts[0], 2), pts[1])
        if i >= n:
            return sub(mul(pts[n - 1], 2), pts[n - 2])
        return pts[i]

    out = []
    for k in range(n - 1):
        p0, p1, p2, p3 = control(k - 1), control(k), control(k + 1), control(k + 2)
        for j in range(steps):
            u = j / steps
            q = []
            for i in range(3):
                a = 2 * p1[i]
                b = p2[i] - p0[i]
                c = 2 * p0[i] - 5 * p1[i] + 4 * p2[i] - p3[i]
                d = -p0[i] + 3 * p1[i] - 3 * p2[i] + p3[i]
                q.append(0.5 * (a + u * (b + u * (c + u * d))))
            out.append(q)
    out.append(pts[-1])
    return out


def lengths(samples):
    acc = [0.0]
    for a, b in zip(samples, samples[1:]):
        acc.append(acc[-1] + math.dist(a, b))
    return acc


def length(points):
    return lengths(curve(points))[-1]


def frac(points, metres):
    """The fraction of the curve's length at `metres` from its start."""
    return round(min(1.0, max(0.0, metres / length(points))), 4)


def at_x(points, x):
    """Metres along the curve to where it first reaches `x`."""
    samples = curve(points)
    acc = lengths(samples)
    for s, d in zip(samples, acc):
        if s[0] >= x:
            return round(d, 1)
    return round(acc[-1], 1)


def piece(kind, points, m0, m1, **extra):
    """A piece over metres [m0, m1] of the curve through `points` (None = to the end)."""
    p = {"kind": kind, "from": frac(points, m0), "to": 1.0 if m1 is None else frac(points, m1)}
    p.update(extra)
    return p


def frame_at(points, metres):
    """Position, flat forward and flat right of the curve at `metres` along it."""
    samples = curve(points)
    acc = lengths(samples)
    for i in range(1, len(samples)):
        if acc[i] >= metres or i == len(samples) - 1:
            a, b = samples[i - 1], samples[i]
            t = 0 if acc[i] == acc[i - 1] else min(1, max(0, (metres - acc[i - 1]) / (acc[i] - acc[i - 1])))
            p = add(a, mul(sub(b, a), t))
            f = sub(b, a)
            f = norm([f[0], 0, f[2]])
            right = [f[2], 0, -f[0]]  # +Y up, left-handed: right = up x forward
            return p, f, right
    raise ValueError


def along(points, metres, side=0.0, up=0.0):
    """A point `metres` along the curve, `side` to the right of it and `up` above it."""
    p, f, right = frame_at(points, metres)
    return r(add(add(p, mul(right, side)), [0, up, 0]))


def heading(points, metres):
    """Yaw in degrees that turns +Z onto the curve's direction at `metres`."""
    _, f, _ = frame_at(points, metres)
    return round(math.degrees(math.atan2(f[0], f[2])), 1)
