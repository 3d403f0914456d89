#!/usr/bin/env python3
"""Runs the speed and memory measurements and rewrites the table in bench/README.md.

    python3 bench/refresh.py [--build build]
        [--skip physics,render,journey,memory,headless,level,busy,startup]

Physics and the headless frame are counted in instructions under callgrind (noise-free);
render frames are timed (wall and whole-process CPU) through SDL's offscreen driver with
Mesa's software rasteriser held to four threads; memory is the peak resident size of the
game itself (GNU time). Nothing here runs more than four threads at once.
"""
import argparse
import datetime
import json
import os
import platform
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
README = os.path.join(ROOT, "bench", "README.md")
BEGIN, END = "<!-- figures:begin -->", "<!-- figures:end -->"
HEADLESS_FRAMES = 300
ENV = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy",
           LP_NUM_THREADS=os.environ.get("LP_NUM_THREADS", "4"))


def callgrind(cmd, toggle):
    """Instructions executed inside functions matching `toggle`."""
    with tempfile.NamedTemporaryFile(prefix="cg.", delete=False) as f:
        out = f.name
    try:
        subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out,
                        "--toggle-collect=" + toggle] + cmd, env=ENV,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        with open(out) as f:
            for line in f:
                if line.startswith("summary:"):
                    return int(line.split()[1])
    finally:
        os.unlink(out)
    return 0


LEVEL_STEPS = 300  # kMeasureSteps in level_step_bench.cpp
LEVEL_CASES = [("track_01", 0), ("track_01", 50), ("track_01", 200), ("track_01", 800),
               ("track_13", 0)]


def physics(build):
    """The real level's step against its raw twin copied from our live world, while driving."""
    bench = os.path.join(build, "bench", "velkaro_bench")
    rows = []
    for level, crates in LEVEL_CASES:
        cmd = [bench, "--benchmark_filter=^LevelStepOnce/%s/%d/" % (level, crates)]
        ours = callgrind(cmd, "*RunOurLevelSteps*") / LEVEL_STEPS
        raw = callgrind(cmd, "*RunRawLevelSteps*") / LEVEL_STEPS
        rows.append((level, crates, ours, raw))
        print("physics %s + %d crates: %.0fk vs %.0fk" % (level, crates, ours / 1e3, raw / 1e3),
              flush=True)
    return rows


def render(build, threads, level="low"):
    """Every scene's frame at the low (or high) graphics level with `threads` raster threads."""
    bench = os.path.join(build, "bench", "velkaro_bench")
    env = dict(ENV, LP_NUM_THREADS=str(threads))
    res = subprocess.run([bench, "--benchmark_filter=SceneFrame/.*_" + level,
                          "--benchmark_format=json"],
                         env=env, capture_output=True, text=True, check=False)
    data = json.loads(res.stdout)
    rows = []
    for b in data["benchmarks"]:
        if "error_occurred" in b and b["error_occurred"]:
            continue
        name = b["name"].split("/")[1]
        rows.append((name, b["ms_per_frame"], b["cpu_ms_per_frame"], b["share_outside_gl"],
                     int(b["quality"]), threads))
        print("render %s at %d threads: %.1f ms" % (name, threads, b["ms_per_frame"]),
              flush=True)
    return rows


JOURNEYS = os.path.join(ROOT, "bench", "journeys")
MEASURE = re.compile(r"measure (\w+): quality (\d), (\d+) frames, mean ([\d.]+) ms, median "
                     r"([\d.]+) ms, fastest ([\d.]+) ms, cpu ([\d.]+) ms, peak (\d+) MB")


def warmed(build):
    """A data folder as a first session leaves it: the day's reward claimed and the level
    pictures cached. The car thumbnails are made in the journey's own visit to the garage, as
    on a player's first one."""
    data = tempfile.mkdtemp(prefix="velkaro-journey.")
    subprocess.run([os.path.join(build, "velkaro"), "--fixed-dt", "0.016", "--size", "1280x720",
                    "--data-dir", data, "--log-level", "error", "--script",
                    os.path.join(JOURNEYS, "warm.script")], env=ENV, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=False)
    return data


def journey(build, threads, warm, quality=0):
    """A new player's way through the menu (home, level list, garage, customise, play, level
    complete) rendered at `quality` with `threads` raster threads, on a copy of the `warm`
    data folder: each scene's frame times and the whole process's peak resident size when
    that scene was measured."""
    game = os.path.join(build, "velkaro")
    data = tempfile.mkdtemp(prefix="velkaro-journey.")
    shutil.rmtree(data)
    shutil.copytree(warm, data)
    env = dict(ENV, LP_NUM_THREADS=str(threads))
    common = ["--fixed-dt", "0.016", "--size", "1280x720", "--data-dir", data,
              "--log-level", "error"]
    with open(os.path.join(JOURNEYS, "menu.script")) as f:
        lines = f.read().splitlines()
    # The graphics level from the first frame on (the first command line is the timeout).
    first = next(i for i, l in enumerate(lines) if l.strip() and not l.startswith("#"))
    lines.insert(first + 1, "0 quality %d" % quality)
    with tempfile.NamedTemporaryFile("w", suffix=".script", delete=False) as f:
        f.write("\n".join(lines) + "\n")
        script = f.name
    try:
        res = subprocess.run(["/usr/bin/time", "-f", "PEAK %M", game, "--autopilot"] + common +
                             ["--script", script], env=env, capture_output=True, text=True,
                             check=False)
    finally:
        os.unlink(script)
    rows = []
    for m in MEASURE.finditer(res.stdout + res.stderr):
        rows.append((m.group(1), float(m.group(4)), float(m.group(5)), float(m.group(7)),
                     int(m.group(8)), threads, quality))
        print("journey %s at %d threads, quality %d: %.1f ms, peak %d MB" %
              (m.group(1), threads, quality, float(m.group(4)), int(m.group(8))), flush=True)
    peak = re.search(r"PEAK (\d+)", res.stderr)
    return rows, (int(peak.group(1)) / 1024 if peak else 0)


def peak_kb(args):
    res = subprocess.run(["/usr/bin/time", "-f", "PEAK %M"] + args, env=ENV,
                         capture_output=True, text=True, check=False)
    m = re.search(r"PEAK (\d+)", res.stderr)
    return int(m.group(1)) if m else 0


def memory(build, data_dir):
    """Each scene started directly (not through the menu), rendered and headless."""
    game = os.path.join(build, "velkaro")
    rows = []
    for scene in ("menu", "play", "sandbox", "courses", "gallery"):
        common = ["--scene", scene, "--frames", "300", "--fixed-dt", "0.016",
                  "--data-dir", data_dir, "--log-level", "error"]
        rows.append((scene, peak_kb([game] + common) / 1024,
                     peak_kb([game, "--headless"] + common) / 1024))
        print("memory %s: %.0f MB" % (scene, rows[-1][1]), flush=True)
    return rows


def headless(build, data_dir):
    game = os.path.join(build, "velkaro")
    total = callgrind([game, "--headless", "--scene", "sandbox", "--frames",
                       str(HEADLESS_FRAMES), "--fixed-dt", "0.016", "--data-dir", data_dir],
                      "engine::Engine::Frame*")
    ui = callgrind([game, "--headless", "--scene", "sandbox", "--frames",
                    str(HEADLESS_FRAMES), "--fixed-dt", "0.016", "--data-dir", data_dir],
                   "engine::UiSystem::AfterLateUpdate*")
    return total / HEADLESS_FRAMES, ui / HEADLESS_FRAMES


def wall(args):
    t0 = datetime.datetime.now()
    subprocess.run(args, env=ENV, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   check=False)
    return (datetime.datetime.now() - t0).total_seconds()


def busy_level(build, data_dir):
    """Headless frames a second on track 13 with the autopilot (its walls break on the way):
    the steady rate, start-up taken out (a 3000-frame run less a 100-frame one), best of 3."""
    game = os.path.join(build, "velkaro")
    common = ["--headless", "--level", "track:13", "--autopilot", "--fixed-dt", "0.02",
              "--data-dir", data_dir, "--log-level", "error"]
    best = 0
    for _ in range(3):
        long = wall([game] + common + ["--frames", "3000"])
        short = wall([game] + common + ["--frames", "100"])
        best = max(best, 2900 / max(1e-6, long - short))
    print("track 13 headless: %.0f frames/s" % best, flush=True)
    return best


def startup(build, data_dir):
    """Wall seconds of a run that quits after its first frame, best of 5: headless and rendered."""
    game = os.path.join(build, "velkaro")
    out = []
    for extra in (["--headless"], []):
        out.append(min(wall([game] + extra + ["--frames", "1", "--data-dir", data_dir,
                                              "--log-level", "error"]) for _ in range(5)))
    print("start-up: %.0f ms headless, %.0f ms rendered" % (out[0] * 1e3, out[1] * 1e3),
          flush=True)
    return out


PLAY_FRAMES = 600  # headless play scene, level 1, at 0.016 s a frame: 480 physics steps


def inclusive(profile, patterns):
    """Inclusive instructions of the first function matching each pattern in a callgrind file."""
    res = subprocess.run(["callgrind_annotate", "--inclusive=yes", "--threshold=100", profile],
                         capture_output=True, text=True, check=False)
    found = {}
    for line in res.stdout.splitlines():
        m = re.match(r"\s*([\d,]+) \(", line)
        if not m:
            continue
        for key, pat in patterns.items():
            if key not in found and re.search(pat, line):
                found[key] = int(m.group(1).replace(",", ""))
    return found


def play_level(build, data_dir):
    """The play scene on its first real level, headless: the world step, Bullet's own
    stepSimulation inside it, and the car's work (its components run outside the step)."""
    game = os.path.join(build, "velkaro")
    with tempfile.NamedTemporaryFile(prefix="cg.", delete=False) as f:
        out = f.name
    try:
        subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out,
                        "--toggle-collect=engine::Engine::Frame*", game, "--headless", "--scene",
                        "play", "--frames", str(PLAY_FRAMES), "--fixed-dt", "0.016",
                        "--data-dir", data_dir, "--log-level", "error"], env=ENV,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        got = inclusive(out, {
            "frame": r"engine::Engine::Frame\(",
            "step": r"engine::PhysicsWorld::FixedStep\(",
            "bullet": r"btDiscreteDynamicsWorld::stepSimulation\(",
            "car": r"engine::CarController::FixedUpdate\(\) \[/",
        })
    finally:
        os.unlink(out)
    steps = round(PLAY_FRAMES * 0.016 / 0.02)
    per = {k: v / steps for k, v in got.items()}
    per["frame"] = got.get("frame", 0) / PLAY_FRAMES
    print("play level: %s" % per, flush=True)
    return per


def machine(build, data_dir):
    cpu = platform.processor() or "?"
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    cpu = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    # The game logs the renderer it got at start-up.
    gl = "?"
    res = subprocess.run([os.path.join(build, "velkaro"), "--frames", "1", "--scene", "play",
                          "--data-dir", data_dir, "--log-level", "info"], env=ENV,
                         capture_output=True, text=True, check=False)
    m = re.search(r"GL renderer (.*?)( \(software|$)", res.stdout + res.stderr, re.M)
    gl = m.group(1) if m else gl
    return "%s, %d CPUs, %s" % (cpu, os.cpu_count(), gl)


def table(phys, rend, mem, head, where, level=None, busy=None, start=None, trip=None):
    now = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")
    out = [BEGIN, "", "Refreshed %s on %s; software GL: Mesa llvmpipe through the offscreen "
           "driver, LP_NUM_THREADS=%s." % (now, where, ENV["LP_NUM_THREADS"]), ""]
    if phys:
        out += ["**Physics step on the real level while driving** (instructions per step, "
                "callgrind, %d steps after 250 of settling; the raw twin is copied from our live "
                "Bullet world: every shape, pose, mass, velocity and activation, a "
                "`btRaycastVehicle` on the same chassis whose ray caster skips that chassis, "
                "ghost triggers). Crates rest on a yard beside the course. Goal: within 1.2x, "
                "flat." % LEVEL_STEPS, "",
                "| level | crates | ours | raw Bullet | ratio |", "|---|---:|---:|---:|---:|"]
        for lvl, crates, ours, raw in phys:
            out.append("| %s | %d | %.0fk | %.0fk | %.2fx |" % (lvl, crates, ours / 1e3,
                                                              raw / 1e3,
                                                              ours / raw if raw else 0))
        out.append("")
    if level:
        world = level.get("step", 0)
        bullet = level.get("bullet", 0)
        out += ["**Play step on a real level** (the play scene headless on level 1, %d frames, "
                "callgrind; per physics step): world step %.0fk instructions, of which Bullet's "
                "own `stepSimulation` %.0fk (%.2fx); the car's suspension and drive (its wheel "
                "ray casts included) %.0fk; a whole headless frame %.0fk, start-up included." %
                (PLAY_FRAMES, world / 1e3, bullet / 1e3, world / bullet if bullet else 0,
                 level.get("car", 0) / 1e3, level.get("frame", 0) / 1e3), ""]
    if rend:
        out += ["**Frame at 1280x720, low graphics level** (wall ms per frame with the driver's "
                "queue drained; CPU ms of all threads; share of the frame outside the GL "
                "driver), at 4 and at 2 raster threads, and the high level at 4 (the benchmark "
                "has no medium case). Goal: 16.7 ms at 4, 33 ms at 2, at the low level.", "",
                "| scene | threads | wall ms | CPU ms | outside GL |", "|---|---:|---:|---:|---:|"]
        for name, ms, cpu, share, _, threads in rend:
            out.append("| %s | %d | %.1f | %.1f | %.1f%% |" % (name, threads, ms, cpu,
                                                             share * 100))
        out.append("")
    if trip:
        rows, peaks = trip
        names = ["low", "medium", "high"]
        out += ["**Through the menu as a player goes** (`bench/journeys/menu.script` after "
                "`warm.script`: home, level list, garage, customise, play on track 1 with the "
                "autopilot, level complete; 90 frames a scene after its opening, the driver "
                "drained after each, 1280x720): mean and median wall ms a frame, CPU ms of all "
                "threads, and the process's peak resident MB when the scene was measured. Goal: "
                "16.7 ms at 4 raster threads, 33 ms at 2, 150 MB at the low level.", "",
                "| scene | level | threads | mean ms | median ms | CPU ms | peak MB |",
                "|---|---|---:|---:|---:|---:|---:|"]
        for name, mean, median, cpu, peak, threads, quality in rows:
            out.append("| %s | %s | %d | %.1f | %.1f | %.1f | %d |" %
                       (name, names[quality], threads, mean, median, cpu, peak))
        out.append("")
        out += ["Whole-run peak resident size: " +
                ", ".join("%s at %d threads %.0f MB" % (names[q], t, mb)
                          for (t, q), mb in peaks) + ".", ""]
    if mem:
        out += ["**Peak memory, each scene started directly** (MB resident, 300 frames; not "
                "the player's way, see above for that). Goal: 40 headless.", "",
                "| scene | rendered | headless |", "|---|---:|---:|"]
        for scene, rendered, hl in mem:
            out.append("| %s | %.0f | %.0f |" % (scene, rendered, hl))
        out.append("")
    if head:
        total, ui = head
        out += ["**Headless sandbox frame**: %.0fk instructions per frame, of which the "
                "interface %.0fk (%.0f%%), averaged over %d frames from the start." %
                (total / 1e3, ui / 1e3, 100 * ui / total if total else 0, HEADLESS_FRAMES), ""]
    if busy:
        out += ["**Headless frames a second, track 13 with the autopilot** (steady rate, "
                "start-up taken out): %.0fk. Goal: 10k." % (busy / 1e3), ""]
    if start:
        out += ["**Start to the first frame** (whole process, best of 5): headless %.0f ms, "
                "rendered %.0f ms. Goal: 100 and 300 ms." % (start[0] * 1e3, start[1] * 1e3),
                ""]
    out.append(END)
    return "\n".join(out)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("--skip", default="")
    a = ap.parse_args()
    skip = set(filter(None, a.skip.split(",")))
    data_dir = tempfile.mkdtemp(prefix="velkaro-bench.")
    phys = physics(a.build) if "physics" not in skip else []
    rend = (render(a.build, 4) + render(a.build, 2) + render(a.build, 4, "high")
            if "render" not in skip else [])
    trip = None
    if "journey" not in skip:
        warm = warmed(a.build)
        rows, peaks = [], []
        for threads, quality in [(4, 0), (2, 0)]:
            r, peak = journey(a.build, threads, warm, quality)
            rows += r
            peaks.append(((threads, quality), peak))
        trip = (rows, peaks)
    mem = memory(a.build, data_dir) if "memory" not in skip else []
    head = headless(a.build, data_dir) if "headless" not in skip else None
    level = play_level(a.build, data_dir) if "level" not in skip else None
    busy = busy_level(a.build, data_dir) if "busy" not in skip else None
    boot = startup(a.build, data_dir) if "startup" not in skip else None
    text = open(README).read() if os.path.exists(README) else BEGIN + "\n" + END + "\n"
    if BEGIN not in text:
        text += "\n" + BEGIN + "\n" + END + "\n"
    start, end = text.index(BEGIN), text.index(END) + len(END)
    text = text[:start] + table(phys, rend, mem, head, machine(a.build, data_dir), level,
                                      busy, boot, trip) + text[end:]
    with open(README, "w") as f:
        f.write(text)
    print("wrote " + README)
    return 0


if __name__ == "__main__":
    sys.exit(main())
