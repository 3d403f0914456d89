#!/usr/bin/env python3
"""The layer check on a temporary copy of the tree: clean as it is, and failing on each planted
include that runs upward or across (the copy is changed, never the checkout)."""
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CHECK = os.path.join(ROOT, "tools", "check-layers.py")


def copy_tree(into):
    for top in ("engine", "game", "scenes", "app"):
        shutil.copytree(os.path.join(ROOT, top), os.path.join(into, top),
                        ignore=shutil.ignore_patterns("*.txt", "*.json", "*.png"))
    os.makedirs(os.path.join(into, "tools"))
    shutil.copy(os.path.join(ROOT, "tools", "layers.txt"), os.path.join(into, "tools"))


def run(root):
    done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
    return done.returncode, done.stdout


def plant(root, path, line):
    with open(os.path.join(root, path), "a", encoding="utf-8") as f:
        f.write(line + "\n")


# (what, file to change, line appended, text the report must hold)
UPWARD = [
    ("render includes the interface", "engine/render/Camera.cpp",
     '#include "engine/ui/Button.h"', "engine/render may not include engine/ui"),
    ("the store looks the engine up", "engine/store/KeyValueStore.cpp",
     '#include "engine/core/Engine.h"', "engine/store may not include engine/core"),
    ("the engine includes the game", "engine/core/Engine.h",
     '#include "game/profile/UserData.h"', "engine/core may not include game"),
    ("the game includes a scene", "game/session/GameManager.cpp",
     '#include "scenes/play/PlayScene.h"', "game may not include scenes/play"),
    ("play and menu stay apart", "scenes/play/PlayRun.cpp",
     '#include "scenes/menu/MenuWorld.h"', "scenes/play may not include scenes/menu"),
    ("a relative include is resolved", "engine/physics/Collider.cpp",
     '#include "../vehicle/CarController.h"', "engine/physics may not include engine/vehicle"),
]


def main():
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        clean = os.path.join(tmp, "clean")
        copy_tree(clean)
        code, out = run(clean)
        if code != 0:
            failures.append(f"the unchanged tree fails the check:\n{out}")
        for what, path, line, expected in UPWARD:
            root = os.path.join(tmp, "case")
            shutil.copytree(clean, root)
            plant(root, path, line)
            code, out = run(root)
            if code == 0 or expected not in out or path not in out:
                failures.append(f"{what}: exit {code}, expected '{expected}' in:\n{out}")
            shutil.rmtree(root)

        # A folder the table does not know, and a table naming a folder above the one using it.
        root = os.path.join(tmp, "case")
        shutil.copytree(clean, root)
        os.makedirs(os.path.join(root, "engine", "newfolder"))
        plant(root, "engine/newfolder/Thing.h", "#pragma once")
        table = os.path.join(root, "tools", "layers.txt")
        with open(table, encoding="utf-8") as f:
            rows = f.read()
        with open(table, "w", encoding="utf-8") as f:
            f.write("engine/first engine/ui\n" + rows + "engine/log engine/math\n")
        code, out = run(root)
        for expected in ("engine/newfolder/Thing.h: its folder is not in tools/layers.txt",
                         "engine/first names engine/ui, which is not listed above it",
                         "engine/log is listed twice"):
            if code == 0 or expected not in out:
                failures.append(f"exit {code}, expected '{expected}' in:\n{out}")
    for failure in failures:
        print("FAIL:", failure)
    print(f"check-layers test: {len(UPWARD) + 4 - len(failures)} of {len(UPWARD) + 4} passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
