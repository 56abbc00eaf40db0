#!/usr/bin/env python3
"""Writes content/prefabs/Shells.json: the 30 shells hidden around the play world for free
mode's exploration, spread over the town, the cliff, the beach and the sea's edge, some on
the ground for walking to and some up high for flying to.

Every place is checked against the solid boxes of content/prefabs/World.json (make-world.py
runs first): a shell inside a wall or a rock could never be picked up, so one is refused
with its name. Run again after changing the places or the world; the output is the same on
every machine."""

import json
import math
from pathlib import Path

import scenelib  # tools/, the folder of every generator, is on the import path

ROOT = Path(__file__).resolve().parent.parent / "content"
OUT = ROOT / "prefabs" / "Shells.json"

# (name, x, y, z): y is the shell's centre, about 0.7 m above what it rests on; the ones in
# the air hang where a gull in flight passes. Grouped by the part of the world they are in.
PLACES = {
    "town": [
        ("ByTheFountain", 6.5, 0.8, -33),
        ("HighStreet", 2.5, 0.8, -14),
        ("OverTheFountain", 0, 5.5, -38),
        ("WestLane", -30, 0.7, -46),
        ("EastLaneRoad", 49, 0.8, -40),
        ("Orchard", 85, 0.7, -46),
        ("BellTowerFoot", 4.5, 0.7, -75),
        ("AboveTheBellTower", 0, 25, -72),
        ("SquareCorner", -14, 0.8, -26),
        ("OverTheRoofs", 30, 14, -30),
    ],
    "cliff": [
        ("MeadowEdge", -66, 18.9, -30),
        ("MeadowMiddle", -95, 18.9, -55),
        ("MeadowFar", -110, 18.9, -80),
        ("CliffFoot", -64, 0.7, 20),
    ],
    "beach": [
        ("Boardwalk", -20, 1.0, 16),
        ("BySandcastle", -12.5, 0.75, 43),
        ("Lifeguard", 58, 0.75, 34),
        ("LifeguardRoof", 62, 5.2, 38),
        ("FarWest", -90, 0.75, 40),
        ("FarEast", 120, 0.75, 30),
        ("DunesEast", 95, 0.75, 55),
        ("OverTheBeach", -40, 10, 35),
    ],
    "sea": [
        ("Foam", 10, 0.6, 67),
        ("FoamWest", -60, 0.6, 66),
        ("FoamEast", 90, 0.6, 67),
        ("PierMiddle", 40, 2.7, 75),
        ("PierHead", 44, 2.7, 139),
        ("FerryBow", 54, 2.6, 141),
        ("OverTheWaves", -20, 6, 100),
        ("Buoy", -22, 3.5, 112),
    ],
}
REACH = 1.3  # the pick-up sphere's radius
CLEARANCE = 0.25  # a shell's centre stays this far out of any solid


def euler_matrix(rot):
    """Euler degrees (x pitch, y yaw, z roll) applied z, then x, then y."""
    x, y, z = (math.radians(a) for a in rot)
    cx, sx, cy, sy, cz, sz = math.cos(x), math.sin(x), math.cos(y), math.sin(y), math.cos(z), math.sin(z)
    rz = [[cz, -sz, 0], [sz, cz, 0], [0, 0, 1]]
    rx = [[1, 0, 0], [0, cx, -sx], [0, sx, cx]]
    ry = [[cy, 0, sy], [0, 1, 0], [-sy, 0, cy]]
    return mul(ry, mul(rx, rz))


def mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def apply(m, v):
    return [sum(m[i][k] * v[k] for k in range(3)) for i in range(3)]


def solids(node, parent=None):
    """World-space boxes (min, max) of every solid box collider under `node`."""
    m0, t0 = parent or ([[1, 0, 0], [0, 1, 0], [0, 0, 1]], [0, 0, 0])
    tr = node.get("transform", {})
    pos = tr.get("position", [0, 0, 0])
    rot = euler_matrix(tr.get("rotation", [0, 0, 0]))
    scale = tr.get("scale", [1, 1, 1])
    local = [[rot[i][j] * scale[j] for j in range(3)] for i in range(3)]
    m = mul(m0, local)
    t = [a + b for a, b in zip(t0, apply(m0, pos))]
    out = []
    for c in node.get("components", []):
        if c.get("type") == "BoxCollider" and not c.get("isTrigger"):
            size = c.get("size", [1, 1, 1])
            centre = c.get("center", [0, 0, 0])
            corners = [apply(m, [centre[k] + s * size[k] / 2 for k, s in enumerate(sign)]) for sign in
                       [(a, b, c2) for a in (-1, 1) for b in (-1, 1) for c2 in (-1, 1)]]
            lo = [min(p[k] for p in corners) + t[k] for k in range(3)]
            hi = [max(p[k] for p in corners) + t[k] for k in range(3)]
            out.append((node.get("name", "?"), lo, hi))
    for child in node.get("children", []):
        out += solids(child, (m, t))
    return out


def read_world():
    text = (ROOT / "prefabs" / "World.json").read_text()
    return json.loads("\n".join(line for line in text.splitlines() if not line.startswith("//")))


def check(places, boxes):
    faults = []
    for region, spots in places.items():
        for name, x, y, z in spots:
            for solid, lo, hi in boxes:
                if solid in ("Grass", "SeaFloor", "Sand", "WetSand") and y > hi[1]:
                    continue
                inside = all(lo[k] - CLEARANCE < p < hi[k] + CLEARANCE for k, p in enumerate((x, y, z)))
                # The invisible world limits are tall thin walls: what they hold is open air.
                if inside and solid not in ("West", "East", "North", "South"):
                    faults.append(f"{region}/{name} at ({x}, {y}, {z}) is inside {solid}")
    return faults


def shell(i, name, x, y, z):
    # A big scallop stood on edge, bobbing and turning, with a glint that catches the eye from
    # a distance: at phone size it has to read from where the gull usually is.
    return scenelib.obj(f"Shell{i:02d}", (x, y, z), children=[
        scenelib.obj("Bob", components=[
            {"type": "Tween", "id": "bob", "kind": "Move", "from": [0, 0, 0], "to": [0, 0.3, 0], "duration": 1.2,
             "ease": "InOutSine", "loop": "PingPong", "playOnStart": True}], children=[
            scenelib.obj("Spin", components=[
                {"type": "Tween", "id": "spin", "kind": "Rotate", "from": [0, 0, 0], "to": [0, 360, 0],
                 "duration": 3.0, "loop": "Loop", "playOnStart": True}], children=[
                scenelib.obj("Model", (0, -0.3, 0.05), rot=(-75, 0, 0), scale=(5.5, 5.5, 5.5),
                             components=[{"type": "MeshRenderer", "model": "models/Shell.glb"}])])]),
        scenelib.obj("Glint", components=[
            {"type": "ParticleEmitter", "kind": "Burst", "shape": "Sphere", "shapeSize": [0.5, 0.4, 0.5],
             "looping": True, "rate": 6, "lifetime": 0.9, "speed": 0.5, "size": 0.28, "color": "#FFF6C8",
             "endColor": [1, 1, 0.9, 0], "gravity": -0.4, "maxParticles": 8}])],
        components=[{"type": "SphereCollider", "isTrigger": True, "radius": REACH},
                    {"type": "Shell", "id": i}])


def main():
    spots = [s for region in PLACES.values() for s in region]
    assert len(spots) == 30, f"{len(spots)} shells: the store keeps one bit for each of 30"
    assert len({s[0] for s in spots}) == len(spots), "two shells share a name"
    faults = check(PLACES, solids(read_world()))
    if faults:
        raise SystemExit("make-shells.py: a shell no gull can reach:\n  " + "\n  ".join(faults))
    children = [shell(i, *s) for i, s in enumerate(spots)]
    prefab = {"name": "Shells", "children": children}
    header = ("// Generated by tools/make-shells.py: the 30 shells of free mode's exploration, each found once;\n"
              "// " + ", ".join(f"{len(v)} {k}" for k, v in PLACES.items()) + ".\n")
    OUT.write_text(header + json.dumps(prefab, separators=(",", ":")) + "\n")


if __name__ == "__main__":
    main()
