#!/usr/bin/env python3
"""Plays each career level's route (tests/e2e/levels/routes/level<N>.json) headless from its
level map, stops at the success box and prints how much of the level's clock the route used.

Usage: tools/level-route-times.py [BINARY] [LEVEL ...]
       (default: build/default/marlowind, every level on the three maps; 12 carries on into 13
       instead of showing the success box, so its clock is read as the ferry is boarded)

A route knows where everything is: a player's first try takes longer by the searching."""

import json
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
LEVELS = ROOT / "tests" / "e2e" / "levels"
MAPS = [("Nest", "CurrentNestMode", range(0, 7)), ("Beach", "CurrentBeachMode", range(10, 18)),
        ("Sea", "CurrentSeaMode", range(20, 24))]


def limits():
    text = re.sub(r"^\s*//.*$", "", (ROOT / "content" / "levels" / "levels.json").read_text(), flags=re.M)
    return {row["level"]: row.get("timeLimit") for row in json.loads(text)["levels"]}


def timer(node):
    if isinstance(node, dict):
        if node.get("name") == "TimerText":
            for c in node.get("components", []):
                if c.get("type") == "Text":
                    return c.get("text")
        node = list(node.values())
    if isinstance(node, list):
        for v in node:
            t = timer(v)
            if t:
                return t
    return None


def run(binary, mode, key, level, limit, work):
    steps = [{"include": str(LEVELS / "common" / "boot.json")}, {"setPref": key, "int": level},
             {"include": str(LEVELS / "common" / f"{mode.lower()}-map.json")},
             {"click": f"Canvas/{mode}/Buttons/Level{level}"}, {"include": str(LEVELS / "common" / "start-box.json")},
             {"include": str(LEVELS / "routes" / f"level{level}.json")}, {"include": str(LEVELS / "common" / "won.json")}]
    if level == 12:
        steps[-1] = {"wait": 0.1}  # boarding the ferry: the clock read before level 13 loads
    script, dump, data = work / f"level{level}.json", work / f"level{level}-scene.json", work / f"data{level}"
    script.write_text(json.dumps(steps))
    out = subprocess.run([binary, "--headless", "--script", str(script), "--data-dir", str(data), "--seconds", "1500",
                          "--dump", str(dump)], capture_output=True, text=True)
    if "script passed" not in out.stdout + out.stderr:
        return f"level {level}: the route failed"
    minutes, seconds = timer(json.loads(dump.read_text())).split(":")
    return f"level {level}: {limit - (int(minutes) * 60 + int(seconds))} s of {limit} s"


def main():
    args = sys.argv[1:]
    binary = args.pop(0) if args and not args[0].isdigit() else str(ROOT / "build" / "default" / "marlowind")
    wanted = {int(a) for a in args}
    table = limits()
    work = Path(tempfile.mkdtemp(prefix="route-times-"))
    try:
        for mode, key, levels in MAPS:
            for level in levels:
                if wanted and level not in wanted:
                    continue
                print(run(binary, mode, key, level, table[level], work), flush=True)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
