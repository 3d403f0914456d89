#!/usr/bin/env python3
"""Fails on any #include that runs from a lower layer to a higher one.

The layers are the table in tools/layers.txt. Every quoted #include in engine/, game/, scenes/
and app/ is resolved to the folder it names (relative includes too) and must stay inside the
including folder or reach a folder that folder may include. A folder missing from the table is
an error too, so a new folder gets its place in the table before it gets code.

Usage: tools/check-layers.py [ROOT]   (ROOT defaults to the repository holding this script)
"""
import os
import re
import sys

CHECKED = ("engine", "game", "scenes", "app")
ROOTS = tuple(top + "/" for top in CHECKED)
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def read_table(path):
    """Returns {folder: set of folders it may include directly}, checking the table's order."""
    table, problems = {}, []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            folder, uses = words[0], words[1:]
            if folder in table:
                problems.append(f"{path}:{number}: {folder} is listed twice")
            for used in uses:
                # Naming only folders listed earlier keeps the table free of cycles.
                if used not in table:
                    problems.append(f"{path}:{number}: {folder} names {used}, which is not "
                                    "listed above it")
            table[folder] = set(uses)
    return table, problems


def reachable(table):
    """Each folder's direct uses and everything below them."""
    closure = {}
    for folder in table:  # bottom up, so every folder used is done already
        below = set()
        for used in table[folder]:
            below |= {used} | closure.get(used, set())
        closure[folder] = below
    return closure


def folder_of(path, table):
    """The table's folder for a repository path: the longest listed prefix, or None."""
    parts = path.split("/")[:-1]
    while parts:
        candidate = "/".join(parts)
        if candidate in table:
            return candidate
        parts.pop()
    return None


def check(root):
    table, problems = read_table(os.path.join(root, "tools", "layers.txt"))
    closure = reachable(table)
    for top in CHECKED:
        for directory, _, files in sorted(os.walk(os.path.join(root, top))):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.relpath(os.path.join(directory, name), root).replace(os.sep, "/")
                mine = folder_of(path, table)
                if mine is None:
                    problems.append(f"{path}: its folder is not in tools/layers.txt")
                    continue
                with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        target = match.group(1)
                        if not target.startswith(ROOTS):
                            # Relative to the including file, when it is not a root path.
                            target = os.path.normpath(
                                os.path.join(os.path.dirname(path), target)).replace(os.sep, "/")
                        if not target.startswith(ROOTS):
                            continue  # a third-party header or one outside the layers
                        theirs = folder_of(target, table)
                        if theirs == mine or theirs in closure[mine]:
                            continue
                        problems.append(f"{path}:{number}: includes {match.group(1)}: {mine} may "
                                        f"not include {theirs or 'a folder outside the table'}")
    return problems


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(
        os.path.dirname(os.path.abspath(__file__)))
    problems = check(root)
    for problem in problems:
        print(problem)
    if problems:
        print(f"check-layers: {len(problems)} include(s) against the layers of tools/layers.txt")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
