#!/usr/bin/env python3
"""Writes the flown e2e route tests/e2e/play/level4-level15.json from the level zones in
content/prefabs/Levels.json: level 4's balloons and level 15's bottles and glasses, visited
nearest first. Run it again when the zones move.

The route is dead reckoning: turns at 80 deg/s, walking 4 m/s, flying 10 m/s, climbs and
descents 5 m/s, every hold a whole number of 1/60 s frames; each leg is aimed from where the
last one really ends."""

import json
import math
import re
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
OUT = ROOT / "tests" / "e2e" / "play" / "level4-level15.json"
FPS = 60


def load(path):
    text = re.sub(r"^\s*//.*$", "", path.read_text(), flags=re.M)
    return json.loads(text)


def level(levels, n):
    return next(c for c in levels["children"] if c["name"] == "Level%d" % n)


def drifts(o):
    return any(c.get("type") == "Tween" and c.get("kind") == "Move" for c in o.get("components", []))


def zone_points(lv, tags, moving=False):
    """Where the level's goals of these tags are, and where it starts; goals that drift on a tween
    are left out (or, with `moving`, the only ones given): dead reckoning cannot aim at them."""
    zone, start = lv["children"][0], lv["children"][1]
    pts = []

    def walk(o, base):
        p = o.get("transform", {}).get("position", [0, 0, 0])
        w = [base[i] + p[i] for i in range(3)]
        if o.get("tag") in tags and drifts(o) == moving:
            pts.append(w)
        for c in o.get("children", []):
            walk(c, w)

    walk(zone, [0, 0, 0])
    t = start["transform"]
    return pts, t["position"], t.get("rotation", [0, 0, 0])[1]


def nearest_first(start, pts):
    out, left, at = [], list(pts), start
    while left:
        nxt = min(left, key=lambda p: math.hypot(p[0] - at[0], p[2] - at[2]))
        left.remove(nxt)
        out.append(nxt)
        at = nxt
    return out


class Gull:
    def __init__(self, pos, heading):
        self.x, self.y, self.z = pos
        self.head = heading
        self.steps = []

    def hold(self, seconds_exact):
        # A hold just short of the last frame's end lasts exactly that many frames.
        frames = round(seconds_exact * FPS)
        return frames, round((frames - 0.5) / FPS, 4)

    def climb(self, dy):
        frames, s = self.hold(abs(dy) / 5.0)
        if frames:
            key = "q" if dy > 0 else "e"
            self.steps += [{"keyDown": key}, {"wait": s}, {"keyUp": key}]
            self.y += math.copysign(frames * 5.0 / FPS, dy)

    def go(self, x, z, speed):
        h = math.degrees(math.atan2(x - self.x, z - self.z))
        t = (h - self.head + 180) % 360 - 180
        frames, s = self.hold(abs(t) / 80.0)
        if frames:
            self.steps.append({"joystick": [1 if t > 0 else -1, 0], "seconds": s})
            self.head += math.copysign(frames * 80.0 / FPS, t)
        frames, s = self.hold(math.hypot(x - self.x, z - self.z) / speed)
        self.steps += [{"joystick": [0, 1], "seconds": s}, {"joystick": [0, 0], "seconds": 0.2}]
        self.x += math.sin(math.radians(self.head)) * frames * speed / FPS
        self.z += math.cos(math.radians(self.head)) * frames * speed / FPS


def open_level(mode, key, n):
    return [{"waitObject": "MainCanvas/Play", "timeout": 10}, {"wait": 0.02},
            {"setPref": key, "int": n},
            {"click": "MainCanvas/" + mode}, {"click": "MainCanvas/Play"},
            {"waitScene": "InAppPurchase", "timeout": 1}, {"click": "Canvas/Skin/Play"},
            {"waitScene": "CrazyLevelScene", "timeout": 1},
            {"waitObject": "Canvas/%s/Buttons/Level%d" % (mode, n), "timeout": 0.5},
            {"click": "Canvas/%s/Buttons/Level%d" % (mode, n)},
            {"waitScene": "MainScene", "timeout": 10},
            {"waitObject": "Canvas/infoBox/infoBoxOk", "timeout": 2}, {"wait": 1.5},
            {"click": "Canvas/infoBox/infoBoxOk"}, {"closeAdvert": True}, {"wait": 0.3}]


def hit(button):
    return [{"expectActive": button, "active": True}, {"click": button}, {"wait": 0.05}]


def balloons(levels):
    pts, start, yaw = zone_points(level(levels, 4), {"DestroyBallon"})
    g = Gull(start, yaw)
    order = nearest_first(start, pts)
    g.steps += [{"expectActive": "Canvas/FlyonButton", "active": True}, {"click": "Canvas/FlyonButton"},
                {"expectActive": "Canvas/FlyoffButton", "active": True}]
    g.y += 1
    for i, p in enumerate(order):
        if i == len(order) - 1:
            # Back to where it took off, land there and take off again for the last one.
            g.go(start[0], start[2], 10)
            g.steps += [{"click": "Canvas/FlyoffButton"}, {"waitObject": "Canvas/FlyonButton", "timeout": 6},
                        {"expectActive": "Canvas/FlyoffButton", "active": False}, {"wait": 0.2},
                        {"click": "Canvas/FlyonButton"}]
            g.y = start[1] + 1
        g.climb(p[1] - g.y)
        g.go(p[0], p[2], 10)
        g.steps += hit("Canvas/DesBallon_Button")
    # A drifting one is chased by steering at it: the last left, its path names it alone.
    for _ in zone_points(level(levels, 4), {"DestroyBallon"}, moving=True)[0]:
        g.steps += [{"wait": 0.6}, {"flyTo": "Levels/Level4/Zone/Ballon", "timeout": 30}]
        g.steps += hit("Canvas/DesBallon_Button")
    g.steps += [{"waitObject": "Canvas/successBox", "timeout": 4}, {"click": "Canvas/successBox/Home"},
                {"waitScene": "MainMenu", "timeout": 1}]
    return g.steps


def bottles(levels):
    pts, start, yaw = zone_points(level(levels, 15), {"DesObj"})
    g = Gull(start, yaw)
    # They lie all over, on roofs and by the pier: flown above every roof, and down to each from
    # straight over it, close enough to reach its zone.
    g.steps += [{"expectActive": "Canvas/CountPanel", "active": True}, {"click": "Canvas/FlyonButton"},
                {"wait": 0.3}]
    g.y += 1
    cruise = 15
    for p in nearest_first(start, pts):
        g.climb(cruise - g.y)
        g.go(p[0], p[2], 10)
        g.climb(p[1] + 1.2 - g.y)  # above the bench or the sand: touching down lands the gull
        g.steps += hit("Canvas/DesBottle_Button")
    g.steps += [{"waitObject": "Canvas/successBox", "timeout": 4}]
    return g.steps


def main():
    levels = load(ROOT / "content" / "prefabs" / "Levels.json")
    second = load(ROOT / "tests" / "e2e" / "second-start.json")
    route = second[:second.index({"click": "MainCanvas/Nest"})]

    def dump(steps):
        return ",\n".join("  " + json.dumps(s) for s in steps)

    OUT.write_text(
        "// Generated by tools/make-play-routes.py. Level 4 flown: take off, climb to the balloons over the\n"
        "// town and pop them, come back, land, take off for the last one; the drifting one is chased.\n"
        "// Then level 15 round the beach: smash the bottles and glasses the minimap marks, the count\n"
        "// panel running up to 10.\n[\n"
        + dump(route) + ",\n\n  // Level 4.\n" + dump(open_level("Nest", "CurrentNestMode", 4) + balloons(levels))
        + ",\n\n  // Level 15.\n" + dump(open_level("Beach", "CurrentBeachMode", 15) + bottles(levels)) + "\n]\n")


if __name__ == "__main__":
    main()
