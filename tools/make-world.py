#!/usr/bin/env python3
"""Writes the play scene's coastal world: content/prefabs/World.json and its flat-colour
materials content/materials/World*.json.

The town and the gull's cliff lie inland (-z), the beach along z 9..63, the sea beyond.
Every big surface has its own height (grass 0, paving 0.08/0.12, sand 0.05, water -0.25) so
no two of them fight for the same depth. Run again after changing the layout; the output is
the same on every machine (fixed seed)."""

import json
import math
import random
from pathlib import Path

import scenelib  # tools/, the folder of every generator, is on the import path

ROOT = Path(__file__).resolve().parent.parent / "content"
rng = random.Random(7)

MATERIALS = {
    "Grass": "#7DBA5A", "GrassDark": "#5E9E48", "Sand": "#EED9A4", "WetSand": "#CDB07A",
    "Water": "#3E9BD1", "Rock": "#8C8A86", "RockDark": "#6E6B68", "RockLight": "#A7A39C",
    "Cobble": "#BDB3A5", "Paving": "#D9CFBF", "Wood": "#B07D4F", "WoodDark": "#7A5334",
    "RoofRed": "#C8553D", "RoofTerracotta": "#D9774B", "RoofBlue": "#4F6D8F", "RoofSlate": "#5B6470",
    "WallWhite": "#F4F1EA", "WallCream": "#F2E3C2", "WallPink": "#F2BFC0", "WallBlue": "#BFD9EA",
    "WallYellow": "#F5D98B", "WallMint": "#C3E5CF", "Window": "#3D5A73", "Door": "#8A4F33",
    "Metal": "#9AA3AA", "BinGreen": "#3F7F4F", "Red": "#D93B3B", "White": "#FFFFFF",
    "Yellow": "#F2C230", "Blue": "#3A78C2", "Orange": "#F28A30", "Teal": "#2FA5A0",
    "Leaves": "#4E9A3E", "Trunk": "#7A5434", "Nest": "#8A6236", "NestDark": "#5E4124",
    "Egg": "#E6EEF0", "Hull": "#2F5D8A", "Black": "#2A2A2A", "Cloud": "#FFFFFF",
    "Lamp": "#FFE9A8", "Flower": "#A77BD6", "Foam": "#E8F4FA",
}


def mat(name):
    return f"materials/World{name}.json"


def obj(name, pos=(0, 0, 0), rot=None, scale=None, mesh=None, material=None, collider=False, trigger=False,
        children=None, tag=None, components=None, active=None):
    return scenelib.obj(name, pos, rot, scale, components, children, tag, active, mesh, mesh and mat(material),
                        collider, trigger)


def box(name, center, size, material, rot=None, collider=False):
    return obj(name, center, rot, size, "Cube", material, collider)


def group(name, pos=(0, 0, 0), children=(), rot=None, components=None):
    return obj(name, pos, rot, children=list(children), components=components)


def solid(size, center=(0, 0, 0)):
    # A box the gull bumps into and the camera's line of sight stops at, for props whose look
    # is made of many small parts.
    return {"type": "BoxCollider", "size": [round(v, 3) for v in size], "center": [round(v, 3) for v in center]}


# ---- pieces ---------------------------------------------------------------------------


def gable_roof(name, width, depth, height, y, material):
    # A prism: a cube turned 45 degrees about z inside a parent squashed to the roof height.
    a = width / math.sqrt(2)
    return obj(name, (0, y, 0), scale=(1, 2 * height / width, 1), children=[
        obj("Ridge", rot=(0, 0, 45), scale=(a, a, depth + 0.5), mesh="Cube", material=material)])


def roof_slopes(width, depth, height, y):
    """Colliders along the two faces of a gable roof: the prism's own parent is squashed, which a
    box collider cannot follow, and without them the camera looked through roofs from outside."""
    half = width / 2
    length = math.hypot(half, height)
    tilt = math.degrees(math.atan2(height, half))
    t = 0.3
    # Each slab's top face lies on the roof: its centre sits half a thickness under the slope.
    nx, ny = height / length, half / length
    out = []
    for side in (-1, 1):
        cx = side * half / 2 - side * nx * t / 2
        cy = y + height / 2 - ny * t / 2
        out.append(obj(f"RoofSlope{'L' if side < 0 else 'R'}", (cx, cy, 0), (0, 0, -side * tilt),
                       (length, t, depth + 0.5), collider=True))
    return out


def window_row(front_z, width, floors, floor_h, base, facing=1):
    out = []
    n = max(1, int(width // 2.2))
    for f in range(floors):
        y = base + f * floor_h + floor_h * 0.55
        for i in range(n):
            x = -width / 2 + width * (i + 0.5) / n
            if f == 0 and i == n // 2:
                continue  # the door goes here
            out.append(box(f"Window{f}{i}", (x, y, front_z + 0.04 * facing), (0.9, 1.1, 0.1), "Window"))
            out.append(box(f"Sill{f}{i}", (x, y - 0.62, front_z + 0.1 * facing), (1.1, 0.12, 0.2), "WallWhite"))
    return out


def house(name, pos, yaw, width, depth, floors, wall, roof, flat=False, extras=()):
    floor_h = 2.8
    h = floors * floor_h
    parts = [box("Walls", (0, h / 2, 0), (width, h, depth), wall, collider=True)]
    parts += window_row(depth / 2, width, floors, floor_h, 0)
    parts += window_row(-depth / 2, width, floors, floor_h, 0, -1)
    parts.append(box("Door", (0, 1.05, depth / 2 + 0.05), (1.1, 2.1, 0.12), "Door"))
    parts.append(box("Step", (0, 0.08, depth / 2 + 0.5), (1.6, 0.16, 0.8), "Cobble"))
    if flat:
        # A roof terrace a gull can land on: a low parapet round the top.
        parts.append(box("Parapet", (0, h + 0.25, depth / 2 - 0.1), (width, 0.5, 0.2), wall, collider=True))
        parts.append(box("ParapetBack", (0, h + 0.25, -depth / 2 + 0.1), (width, 0.5, 0.2), wall, collider=True))
        parts.append(box("ParapetL", (-width / 2 + 0.1, h + 0.27, 0), (0.2, 0.54, depth), wall, collider=True))
        parts.append(box("ParapetR", (width / 2 - 0.1, h + 0.27, 0), (0.2, 0.54, depth), wall, collider=True))
        parts.append(box("RoofTop", (0, h + 0.02, 0), (width - 0.4, 0.04, depth - 0.4), roof))
        parts.append(box("Tank", (width * 0.25, h + 0.6, -depth * 0.2), (1.0, 1.2, 1.0), "Metal", collider=True))
    else:
        rh = width * 0.32
        parts.append(gable_roof("Roof", width + 0.6, depth, rh, h, roof))
        parts += roof_slopes(width + 0.6, depth, rh, h)
        # Landing ledge along the ridge: the gull stands on the roof.
        parts.append(obj("RoofLedge", (0, h + rh * 0.55, 0), scale=(width * 0.5, rh * 1.1, depth), collider=True))
        parts.append(box("Chimney", (width * 0.28, h + rh * 0.8, -depth * 0.2), (0.7, 1.6, 0.7), "WallWhite",
                         collider=True))
    parts += list(extras)
    return group(name, pos, parts, rot=(0, yaw, 0))


def tree(name, pos, s=1.0):
    return obj(name, pos, (0, rng.uniform(0, 360), 0), (s, s, s),
               components=[{"type": "MeshRenderer", "model": "models/Tree.json"}],
               children=[obj("Trunk", (0, 1, 0), scale=(0.4, 2, 0.4), collider=True),
                         obj("Crown", (0, 2.4, 0), scale=(1.7, 2.2, 1.7), collider=True)])


def tuft(name, pos, material="GrassDark"):
    s = rng.uniform(0.35, 0.6)
    return obj(name, pos, (0, rng.uniform(0, 360), rng.uniform(-8, 8)), (s, s * 1.4, s), "Cone", material)


def rock(name, pos, s, material="Rock", collider=True):
    return obj(name, pos, (rng.uniform(0, 30), rng.uniform(0, 360), rng.uniform(0, 30)),
               (s * rng.uniform(0.8, 1.3), s * rng.uniform(0.5, 0.8), s * rng.uniform(0.8, 1.2)), "Sphere", material,
               collider)


def umbrella(name, pos, colour):
    return group(name, pos, [
        obj("Pole", (0, 1.1, 0), scale=(0.08, 1.1, 0.08), mesh="Cylinder", material="White"),
        obj("Canopy", (0, 1.9, 0), scale=(3.0, 0.6, 3.0), mesh="Cone", material=colour),
        obj("Tip", (0, 2.52, 0), scale=(0.14, 0.14, 0.14), mesh="Sphere", material="White"),
    ])


def deckchair(name, pos, yaw, colour):
    # Pushed about by the gull: a light body on the sand.
    return obj(name, pos, (0, yaw, 0), tag="Dragable", components=[
        {"type": "BoxCollider", "size": [0.8, 0.7, 1.4], "center": [0, 0.35, 0]},
        {"type": "Rigidbody", "mass": 8, "drag": 1.5, "angularDrag": 2}], children=[
        box("Frame", (0, 0.2, 0), (0.8, 0.08, 1.3), "Wood"),
        box("Seat", (0, 0.3, 0.25), (0.7, 0.06, 0.8), colour, rot=(-12, 0, 0)),
        box("Back", (0, 0.62, -0.42), (0.7, 0.06, 0.75), colour, rot=(-60, 0, 0)),
        box("LegF", (0, 0.1, 0.55), (0.8, 0.2, 0.06), "Wood"),
        box("LegB", (0, 0.25, -0.55), (0.8, 0.5, 0.06), "Wood"),
    ])


def lamp_post(name, pos):
    return group(name, pos, [
        obj("Post", (0, 1.6, 0), scale=(0.12, 1.6, 0.12), mesh="Cylinder", material="Black", collider=True),
        obj("Lamp", (0, 3.35, 0), scale=(0.45, 0.45, 0.45), mesh="Sphere", material="Lamp"),
        obj("Cap", (0, 3.55, 0), scale=(0.5, 0.25, 0.5), mesh="Cone", material="Black"),
    ])


def bench(name, pos, yaw):
    return group(name, pos, components=[solid((1.8, 1.0, 0.55), (0, 0.5, -0.02))], children=[
        box("Seat", (0, 0.45, 0), (1.8, 0.08, 0.5), "Wood"),
        box("Back", (0, 0.8, -0.22), (1.8, 0.4, 0.06), "Wood"),
        box("LegL", (-0.8, 0.22, 0), (0.08, 0.45, 0.45), "Black"),
        box("LegR", (0.8, 0.22, 0), (0.08, 0.45, 0.45), "Black"),
    ], rot=(0, yaw, 0))


def fence(name, start, end, h=0.9, material="WallWhite"):
    sx, sz = start
    ex, ez = end
    length = math.hypot(ex - sx, ez - sz)
    yaw = math.degrees(math.atan2(ex - sx, ez - sz))
    n = max(2, int(length / 1.5))
    parts = [box("RailTop", (0, h, length / 2), (0.08, 0.08, length), material),
             box("RailMid", (0, h * 0.5, length / 2), (0.08, 0.08, length), material)]
    parts += [box(f"Post{i}", (0, h / 2, length * i / n), (0.12, h, 0.12), material) for i in range(n + 1)]
    return group(name, (sx, 0, sz), parts, rot=(0, yaw, 0), components=[solid((0.15, h, length), (0, h / 2, length / 2))])


def flowers(name, pos, width):
    parts = [box("Box", (0, 0.25, 0), (width, 0.5, 0.6), "Wood", collider=True)]
    for i in range(int(width / 0.4)):
        parts.append(obj(f"Bloom{i}", (-width / 2 + 0.2 + i * 0.4, 0.58, rng.uniform(-0.15, 0.15)),
                         scale=(0.28, 0.24, 0.28), mesh="Sphere",
                         material=rng.choice(["Flower", "Yellow", "White", "Red"])))
    return group(name, pos, parts)


# ---- areas -----------------------------------------------------------------------------


def ground():
    return group("Ground", children=[
        box("Grass", (0, -1, -55), (1000, 2, 130), "Grass", collider=True),
        box("Square", (0, 0.03, -38), (34, 0.1, 30), "Cobble", collider=True),
        box("HighStreet", (0, 0.03, -12), (8, 0.1, 22), "Cobble", collider=True),
        box("Promenade", (0, 0.04, 5), (240, 0.16, 8), "Paving", collider=True),
        box("Kerb", (0, 0.14, 9.1), (240, 0.1, 0.3), "WallWhite"),
        box("Sand", (0, -0.45, 36), (1000, 1, 54), "Sand", collider=True),
        box("WetSand", (0, -0.57, 69), (1000, 0.6, 12), "WetSand", rot=(3, 0, 0), collider=True),
        box("Foam", (0, -0.225, 68.8), (1000, 0.01, 0.5), "Foam"),
        obj("Sea", (0, -0.25, 400), scale=(170, 1, 70), mesh="Plane", material="Water"),
        # The gull may walk on the water's face; nothing sinks through it.
        obj("SeaFloor", (0, -1.25, 400), scale=(1700, 2, 700), collider=True),
    ])


def town():
    kids = []
    walls = ["WallWhite", "WallCream", "WallPink", "WallBlue", "WallYellow", "WallMint"]
    roofs = ["RoofRed", "RoofTerracotta", "RoofBlue", "RoofSlate"]
    # North side of the square, facing the sea.
    for i, x in enumerate([-13.5, -5, 3.5, 12.5]):
        kids.append(house(f"SquareNorth{i}", (x, 0.08, -57), 0, 7.6 + (i % 2) * 0.8, 7, 2 + (i % 3 == 1),
                          walls[i % 6], roofs[i % 4], flat=(i == 2)))
    # The blue house with the balloons (level 4) on the west side; more west houses.
    kids.append(house("BlueHouse", (-21, 0.08, -44), 90, 8, 7, 3, "WallBlue", "RoofSlate"))
    kids.append(house("WestHouse", (-21, 0.08, -31), 90, 7, 7, 2, "WallCream", "RoofRed"))
    # The shop on the east side: awning and sign over the door.
    shop_extras = [
        box("Awning", (0, 2.9, 4.3), (6.5, 0.12, 1.8), "Red", rot=(15, 0, 0)),
        box("AwningStripe1", (-1.6, 2.92, 4.3), (0.8, 0.13, 1.81), "White", rot=(15, 0, 0)),
        box("AwningStripe2", (1.6, 2.92, 4.3), (0.8, 0.13, 1.81), "White", rot=(15, 0, 0)),
        box("Sign", (0, 3.9, 3.6), (4, 0.8, 0.15), "Yellow"),
        box("SignText", (0, 3.9, 3.69), (3.2, 0.35, 0.02), "Red"),
        box("Stall", (2.4, 0.5, 4.6), (1.6, 1.0, 0.9), "Wood", collider=True),
        obj("Apples", (2.1, 1.1, 4.6), scale=(0.4, 0.3, 0.4), mesh="Sphere", material="Red"),
        obj("Oranges", (2.7, 1.1, 4.6), scale=(0.4, 0.3, 0.4), mesh="Sphere", material="Orange"),
    ]
    kids.append(house("Shop", (21, 0.08, -40), -90, 8, 7, 2, "WallYellow", "RoofTerracotta", extras=shop_extras))
    kids.append(house("EastHouse", (21, 0.08, -28), -90, 7, 7, 3, "WallPink", "RoofBlue", flat=True))
    # Seafront terrace facing the beach: the rooftops a gull loves.
    x = -54
    i = 0
    while x < 56:
        w = rng.choice([6.5, 7, 7.5, 8])
        if abs(x + w / 2) < 6:
            x += 12  # leave the high street open
            continue
        floors = rng.choice([2, 2, 3, 3, 4])
        kids.append(house(f"Seafront{i}", (x + w / 2, 0.08, -6), 0, w, 7, floors, walls[(i + 2) % 6],
                          roofs[(i * 3) % 4], flat=(i % 4 == 3)))
        x += w + 0.6
        i += 1
    for i in range(16):
        hx = -52 + i * 7
        if abs(hx) < 6:
            continue
        kids.append(box(f"Hedge{i}", (hx, 0.35, -1.2), (4.5, 0.7, 0.8), "Leaves", collider=True))
    # Behind the square: the bell tower, the town's landmark.
    kids.append(group("BellTower", (0, 0, -72), [
        box("Tower", (0, 8, 0), (5, 16, 5), "WallCream", collider=True),
        box("Belfry", (0, 17.5, 0), (5.6, 3, 5.6), "WallWhite", collider=True),
        box("Arch", (0, 17.3, 2.81), (2, 2, 0.05), "Window"),
        box("ArchBack", (0, 17.3, -2.81), (2, 2, 0.05), "Window"),
        obj("Spire", (0, 19, 0), rot=(0, 45, 0), scale=(5.6, 6, 5.6), mesh="Cone", material="RoofSlate"),
        obj("SpireSolid", (0, 20.5, 0), scale=(2.6, 3, 2.6), collider=True),
        obj("Clock", (0, 13, 2.52), rot=(90, 0, 0), scale=(2, 0.05, 2), mesh="Cylinder", material="White"),
        box("Hand", (0, 13.3, 2.6), (0.12, 0.8, 0.05), "Black"),
    ]))
    # Backstreets: a few more roofs to the north so the town runs on into the hills.
    for i in range(10):
        bx = -45 + i * 10 + rng.uniform(-2, 2)
        bz = -88 + rng.uniform(-6, 6)
        if abs(bx) < 6:
            continue
        kids.append(house(f"Back{i}", (bx, 0, bz), rng.choice([0, 180]), rng.uniform(6, 8), 6, rng.choice([2, 3]),
                          walls[i % 6], roofs[(i + 1) % 4]))
    # East lane: a second street of cottages running up from the seafront, and an orchard.
    for i in range(6):
        kids.append(house(f"EastLane{i}", (40, 0, -22 - i * 10), -90, 7, 6, rng.choice([1, 2, 2]), walls[(i + 4) % 6],
                          roofs[i % 4], flat=(i == 4)))
        kids.append(house(f"EastLaneB{i}", (58, 0, -26 - i * 10), 90, 7, 6, rng.choice([1, 2]), walls[(i + 1) % 6],
                          roofs[(i + 2) % 4]))
    kids.append(box("EastLaneRoad", (49, 0.03, -45), (8, 0.1, 60), "Cobble", collider=True))
    for i in range(12):
        kids.append(tree(f"Orchard{i}", (75 + (i % 4) * 7, 0, -30 - (i // 4) * 8), 0.9))
    kids.append(fence("OrchardFence", (70, -22), (100, -22)))
    for i in range(5):
        kids.append(house(f"WestLane{i}", (-38, 0, -22 - i * 11), 90, 7, 6, rng.choice([1, 2, 3]), walls[(i + 3) % 6],
                          roofs[(i + 1) % 4]))
    # The fountain in the middle of the square.
    kids.append(group("Fountain", (0, 0.08, -38), [
        obj("Basin", (0, 0.35, 0), scale=(6, 0.35, 6), mesh="Cylinder", material="RockLight", collider=True),
        obj("Pool", (0, 0.72, 0), scale=(5.2, 0.02, 5.2), mesh="Cylinder", material="Water"),
        obj("Column", (0, 1.6, 0), scale=(0.7, 0.9, 0.7), mesh="Cylinder", material="RockLight", collider=True),
        obj("Bowl", (0, 2.5, 0), scale=(2, 0.2, 2), mesh="Cylinder", material="RockLight"),
        obj("Spout", (0, 2.9, 0), scale=(0.4, 0.4, 0.4), mesh="Sphere", material="Water"),
        obj("Spray", (0, 2.9, 0), components=[{"type": "ParticleEmitter", "kind": "Splash", "shape": "Cone",
                                                "rate": 12, "lifetime": 1.0, "speed": 2.2, "size": 0.16,
                                                "color": "#CFEFFF", "gravity": 0.5}]),
    ]))
    for i, (bx, bz, yaw) in enumerate([(-8, -30, 180), (8, -30, 180), (-8, -46, 0), (8, -46, 0)]):
        kids.append(bench(f"Bench{i}", (bx, 0.08, bz), yaw))
    for i, (lx, lz) in enumerate([(-15, -25), (15, -25), (-15, -51), (15, -51)]):
        kids.append(lamp_post(f"SquareLamp{i}", (lx, 0.08, lz)))
    for i, (fx, fz) in enumerate([(-10, -53.5), (0, -53.5), (10, -53.5)]):
        kids.append(flowers(f"Planter{i}", (fx, 0.08, fz), 3))
    kids.append(tree("SquareTree0", (-14, 0.08, -34), 1.1))
    kids.append(tree("SquareTree1", (14, 0.08, -47), 1.2))
    # Hills behind the town.
    for i in range(9):
        hx = -140 + i * 35
        kids.append(obj(f"Hill{i}", (hx, -6, -125 + rng.uniform(-8, 8)),
                        scale=(rng.uniform(60, 90), rng.uniform(28, 45), 50), mesh="Sphere",
                        material="GrassDark" if i % 2 else "Grass"))
    for i in range(26):
        tx = rng.uniform(-58, 150)
        tz = rng.uniform(-112, -64)
        if -50 < tx < 50 and tz > -95:
            continue
        kids.append(tree(f"Tree{i}", (tx, 0, tz), rng.uniform(1.0, 1.8)))
    for i in range(24):
        kids.append(tuft(f"Tuft{i}", (rng.uniform(-55, 100), 0, rng.uniform(-100, -16))))
    return group("Town", children=kids)


def cliff():
    kids = [box("Mass", (-90, 9, -41), (60, 18, 98), "RockDark", collider=True),
            box("Meadow", (-90, 18.1, -41), (58.5, 0.2, 96.5), "Grass", collider=True)]
    # Crags on the faces so the cliff reads as rock, not a block.
    for i in range(22):
        face = i % 3
        if face == 0:  # seaward face
            p = (rng.uniform(-118, -62), rng.uniform(1, 16), 7 + rng.uniform(0, 1.5))
        elif face == 1:  # town face
            p = (-60 + rng.uniform(0, 1.5), rng.uniform(1, 16), rng.uniform(-86, 4))
        else:
            p = (rng.uniform(-118, -62), rng.uniform(14, 17.6), rng.uniform(-86, 6))
            if face == 2 and rng.random() < 0.5:
                p = (-60 + rng.uniform(-1, 1), rng.uniform(12, 17.4), rng.uniform(-86, 4))
        s = rng.uniform(4, 8)
        if p[1] > 13 and p[0] < -62:
            kids.append(rock(f"Crag{i}", (p[0], 18.0, p[2]), s * 0.5, "RockLight"))
            continue
        kids.append(obj(f"Crag{i}", p, (rng.uniform(-10, 10), rng.uniform(0, 90), rng.uniform(-10, 10)),
                        (s, s * rng.uniform(0.8, 1.4), s * rng.uniform(0.6, 1)), "Cube",
                        rng.choice(["Rock", "RockLight", "RockDark"])))
    for i in range(10):
        kids.append(rock(f"FootRock{i}", (rng.uniform(-118, -58), 0, rng.uniform(9, 16)), rng.uniform(1.2, 3.5)))
    # The gull's nest near the cliff edge, looking out to sea.
    nest = [obj("Base", (0, 0.15, 0), scale=(2.2, 0.15, 2.2), mesh="Cylinder", material="NestDark")]
    for k in range(12):
        a = k * 30
        r = 1.05
        nest.append(obj(f"Twig{k}", (r * math.sin(math.radians(a)), 0.35, r * math.cos(math.radians(a))),
                        (rng.uniform(-20, 20), a + 90, 90), (0.13, 0.42, 0.13), "Cylinder",
                        "Nest" if k % 2 else "NestDark"))
    for k, (ex, ez) in enumerate([(0.2, 0.1), (-0.3, 0.2), (0.0, -0.35)]):
        nest.append(obj(f"Egg{k}", (ex, 0.42, ez), (10, k * 40, 0), (0.32, 0.42, 0.32), "Sphere", "Egg"))
    kids.append(group("Nest", (-80, 18.2, -12), nest))
    # The lighthouse on the cliff's seaward tip.
    lh = []
    for k in range(5):
        lh.append(obj(f"Band{k}", (0, 1.6 + k * 3.2, 0), scale=(4.2 - k * 0.3, 1.6, 4.2 - k * 0.3),
                      mesh="Cylinder", material="Red" if k % 2 else "White", collider=True))
    lh += [obj("Gallery", (0, 16.2, 0), scale=(4.4, 0.2, 4.4), mesh="Cylinder", material="Black"),
           obj("Lantern", (0, 17.4, 0), scale=(2.2, 1.0, 2.2), mesh="Cylinder", material="Lamp", collider=True),
           obj("Cap", (0, 18.4, 0), scale=(3, 2, 3), mesh="Cone", material="Red")]
    kids.append(group("Lighthouse", (-104, 18.2, -2), lh))
    kids.append(group("Cottage", (-100, 18.2, -14), [house("Keeper", (0, 0, 0), 90, 6, 5, 1, "WallWhite", "RoofRed")]))
    kids.append(fence("EdgeFence", (-118, 4.5), (-84, 4.5)))
    kids[-1]["transform"]["position"][1] = 18.2
    for i in range(16):
        kids.append(tuft(f"Tuft{i}", (rng.uniform(-116, -64), 18.2, rng.uniform(-86, 4)), "GrassDark"))
    for i in range(6):
        kids.append(tree(f"Pine{i}", (rng.uniform(-116, -88), 18.2, rng.uniform(-86, -40)), rng.uniform(1.2, 1.6)))
    # Round the nest: bushes, wild flowers and stones, so the walk has things to pass.
    for i in range(14):
        a = rng.uniform(0, 2 * math.pi)
        r = rng.uniform(5, 16)
        bx, bz = -80 + r * math.cos(a), -14 + r * math.sin(a) * 0.8
        if bz > 4:
            continue
        s = rng.uniform(0.8, 1.6)
        kids.append(obj(f"Bush{i}", (bx, 18.2 + s * 0.3, bz), scale=(s * 1.3, s, s * 1.2), mesh="Sphere",
                        material=rng.choice(["Leaves", "GrassDark"]), components=[solid((0.85, 0.85, 0.85))]))
    for i in range(40):
        a = rng.uniform(0, 2 * math.pi)
        r = rng.uniform(3, 20)
        fx, fz = -80 + r * math.cos(a), -14 + r * math.sin(a)
        if fz > 5:
            continue
        kids.append(obj(f"Flower{i}", (fx, 18.3, fz), scale=(0.22, 0.2, 0.22), mesh="Sphere",
                        material=rng.choice(["Flower", "Yellow", "White", "Blue"])))
        kids.append(obj(f"Stem{i}", (fx, 18.22, fz), scale=(0.04, 0.1, 0.04), mesh="Cylinder", material="GrassDark"))
    for i in range(8):
        a = rng.uniform(0, 2 * math.pi)
        r = rng.uniform(4, 12)
        kids.append(rock(f"NestStone{i}", (-80 + r * math.cos(a), 18.2, -14 + r * math.sin(a) * 0.7),
                         rng.uniform(0.4, 0.9), "RockLight"))
    kids.append(bench("ViewBench", (-90, 18.2, 1), 0))
    for i in range(5):
        kids.append(rock(f"TopRock{i}", (rng.uniform(-112, -70), 18.2, rng.uniform(-80, -25)), rng.uniform(0.8, 1.6),
                         "RockLight"))
    return group("Cliff", children=kids)


def beach():
    kids = []
    # The boardwalk: low enough to step onto from the sand.
    kids.append(box("Boardwalk", (10, 0.2, 16), (130, 0.2, 4), "Wood", collider=True))
    for i in range(27):
        kids.append(box(f"PlankGap{i}", (-54 + i * 5, 0.305, 16), (0.08, 0.02, 4.0), "WoodDark"))
    for i in range(14):
        kids.append(lamp_post(f"PromLamp{i}", (-60 + i * 10, 0.12, 8.4)))
    for i in range(5):
        kids.append(bench(f"PromBench{i}", (-45 + i * 22, 0.12, 7.6), 180))
    # Beach huts behind the boardwalk.
    hut_cols = ["Red", "Blue", "Yellow", "Teal", "Orange", "WallPink"]
    for i in range(6):
        hx = -50 + i * 4.2
        kids.append(group(f"Hut{i}", (hx, 0.05, 12), [
            box("Body", (0, 1.3, 0), (3.2, 2.6, 2.4), hut_cols[i], collider=True),
            box("Door", (0, 1.0, 1.23), (1.1, 1.9, 0.06), "White"),
            gable_roof("Roof", 3.6, 2.6, 1.0, 2.6, "WallWhite"),
        ]))
    # Umbrellas, deckchairs, towels.
    spots = [(-28, 32), (-16, 36), (-4, 31), (8, 38), (20, 33), (30, 40)]
    cols = ["Red", "Yellow", "Blue", "Teal", "Orange", "Red"]
    for i, (ux, uz) in enumerate(spots):
        kids.append(umbrella(f"Umbrella{i}", (ux, 0.05, uz), cols[i]))
        kids.append(deckchair(f"Deckchair{i}a", (ux - 1.2, 0.1, uz + 1.5), 180 + rng.uniform(-15, 15), cols[(i + 2) % 6]))
        if i % 2 == 0:
            kids.append(deckchair(f"Deckchair{i}b", (ux + 1.2, 0.1, uz + 1.6), 180 + rng.uniform(-15, 15),
                                  cols[(i + 3) % 6]))
        kids.append(box(f"Towel{i}", (ux + 2.5, 0.07, uz - 1.5), (1.0, 0.04, 1.9), cols[(i + 1) % 6],
                        rot=(0, rng.uniform(-20, 20), 0)))
    # Further along, more umbrellas and towels so the whole beach is in use.
    for i, (ux, uz) in enumerate([(-48, 30), (-40, 45), (50, 29), (76, 45), (90, 31), (-56, 52)]):
        kids.append(umbrella(f"FarUmbrella{i}", (ux, 0.05, uz), cols[(i + 1) % 6]))
        kids.append(box(f"FarTowel{i}", (ux + 2.2, 0.07, uz - 1.2), (1.0, 0.04, 1.9), cols[(i + 4) % 6],
                        rot=(0, rng.uniform(-25, 25), 0)))
    # A sandcastle, a bucket and spade, a beach ball.
    kids.append(group("Sandcastle", (-10, 0.05, 46), [
        box("Keep", (0, 0.4, 0), (1.6, 0.8, 1.6), "WetSand", collider=True),
        obj("TowerA", (-0.8, 0.6, -0.8), scale=(0.6, 0.6, 0.6), mesh="Cylinder", material="WetSand"),
        obj("TowerB", (0.8, 0.6, -0.8), scale=(0.6, 0.6, 0.6), mesh="Cylinder", material="WetSand"),
        obj("TowerC", (-0.8, 0.6, 0.8), scale=(0.6, 0.6, 0.6), mesh="Cylinder", material="WetSand"),
        obj("TowerD", (0.8, 0.6, 0.8), scale=(0.6, 0.6, 0.6), mesh="Cylinder", material="WetSand"),
        box("Flag", (0, 1.2, 0), (0.02, 0.7, 0.02), "White"),
        box("Pennant", (0.15, 1.45, 0), (0.3, 0.18, 0.02), "Red"),
    ]))
    kids.append(group("Bucket", (-8, 0.05, 47.5), [
        obj("Pail", (0, 0.22, 0), scale=(0.4, 0.22, 0.4), mesh="Cylinder", material="Blue"),
        box("Spade", (0.4, 0.3, 0.1), (0.08, 0.6, 0.04), "Yellow", rot=(0, 0, 20))]))
    kids.append(group("BeachBall", (14, 0.4, 44), children=[
        obj("Ball", (0, 0, 0), scale=(0.7, 0.7, 0.7), mesh="Sphere", material="White"),
        obj("StripeR", (0, 0, 0), rot=(0, 0, 0), scale=(0.72, 0.72, 0.2), mesh="Sphere", material="Red"),
        obj("StripeB", (0, 0, 0), rot=(0, 90, 0), scale=(0.72, 0.72, 0.2), mesh="Sphere", material="Blue")]))
    # The lifeguard's tower.
    kids.append(group("Lifeguard", (62, 0.05, 38), components=[solid((2.2, 2.4, 2.2), (0, 1.2, 0))], children=[
        box("LegFL", (-1, 1.2, 1), (0.2, 2.4, 0.2), "White"), box("LegFR", (1, 1.2, 1), (0.2, 2.4, 0.2), "White"),
        box("LegBL", (-1, 1.2, -1), (0.2, 2.4, 0.2), "White"), box("LegBR", (1, 1.2, -1), (0.2, 2.4, 0.2), "White"),
        box("Hut", (0, 3.4, 0), (2.6, 2.0, 2.6), "Red", collider=True),
        box("Window", (0, 3.6, 1.31), (1.8, 0.8, 0.04), "Window"),
        gable_roof("Roof", 3, 2.8, 0.8, 4.4, "White"),
        box("Pole", (1.6, 5.0, 0), (0.08, 3.0, 0.08), "White"),
        box("Flag", (2.0, 6.1, 0), (0.8, 0.5, 0.03), "Red"),
        box("Ramp", (0, 1.2, 2.6), (0.8, 0.08, 3.2), "Wood", rot=(-45, 0, 0))]))
    # Litter: cans and wrappers for a tidy-up, and the bin by the boardwalk.
    for i in range(7):
        lx, lz = rng.uniform(-40, 50), rng.uniform(22, 58)
        if i % 2:
            kids.append(obj(f"Can{i}", (lx, 0.12, lz), (90, rng.uniform(0, 360), 0), (0.14, 0.12, 0.14), "Cylinder",
                            rng.choice(["Red", "Blue", "Teal"])))
        else:
            kids.append(box(f"Wrapper{i}", (lx, 0.07, lz), (0.35, 0.03, 0.25), rng.choice(["Yellow", "White"]),
                            rot=(0, rng.uniform(0, 360), 0)))
    kids.append(group("Bin", (12, 0.3, 19.2), [
        obj("Body", (0, 0.55, 0), scale=(0.9, 0.55, 0.9), mesh="Cylinder", material="BinGreen", collider=True),
        obj("Lid", (0, 1.15, 0), scale=(1.0, 0.1, 1.0), mesh="Cylinder", material="Metal"),
        box("Label", (0, 0.6, 0.46), (0.4, 0.3, 0.02), "White")]))
    kids.append(group("PromBin", (-30, 0.12, 7.2), [
        obj("Body", (0, 0.5, 0), scale=(0.7, 0.5, 0.7), mesh="Cylinder", material="BinGreen", collider=True)]))
    # Dune grass and rocks at the back of the beach.
    for i in range(30):
        kids.append(tuft(f"DuneGrass{i}", (rng.uniform(-58, 90), 0.05, rng.uniform(10, 13.5))))
    for i in range(6):
        kids.append(rock(f"Rock{i}", (rng.uniform(70, 110), 0.05, rng.uniform(20, 60)), rng.uniform(1.0, 2.6)))
    for i in range(10):
        kids.append(obj(f"Shell{i}", (rng.uniform(-40, 60), 0.08, rng.uniform(55, 62)), (0, rng.uniform(0, 360), 0),
                        (0.18, 0.06, 0.22), "Sphere", rng.choice(["White", "WallPink", "Egg"])))
    return group("Beach", children=kids)


def sea():
    kids = []
    # The pier: a ramp up from the boardwalk, a long deck on posts and a platform at its end.
    kids.append(box("PierRamp", (40, 1.15, 24), (5, 0.3, 12.2), "Wood", rot=(-8, 0, 0), collider=True))
    kids.append(box("PierDeck", (40, 1.85, 80), (5, 0.3, 100), "Wood", collider=True))
    kids.append(box("PierHead", (40, 1.85, 136), (14, 0.3, 12), "Wood", collider=True))
    for i in range(14):
        z = 34 + i * 7.5
        for sx in (-2.3, 2.3):
            kids.append(obj(f"Post{i}{'L' if sx < 0 else 'R'}", (40 + sx, -0.6, z), scale=(0.35, 2.4, 0.35),
                            mesh="Cylinder", material="WoodDark", collider=True))
        kids.append(box(f"Rail{i}L", (37.6, 2.5, z), (0.12, 1.0, 0.12), "White"))
        kids.append(box(f"Rail{i}R", (42.4, 2.5, z), (0.12, 1.0, 0.12), "White"))
    kids.append(box("HandrailL", (37.6, 3.0, 82), (0.12, 0.1, 96), "White", collider=True))
    kids.append(box("HandrailR", (42.4, 3.0, 82), (0.12, 0.1, 96), "White", collider=True))
    for i, (px, pz) in enumerate([(34, 131), (46, 131), (34, 141), (46, 141)]):
        kids.append(obj(f"HeadPost{i}", (px, -0.6, pz), scale=(0.5, 2.4, 0.5), mesh="Cylinder", material="WoodDark",
                        collider=True))
    kids.append(group("PierHut", (36, 2.0, 139), [
        box("Body", (0, 1.3, 0), (3.5, 2.6, 3), "WallBlue", collider=True),
        box("Window", (0, 1.5, 1.51), (1.6, 0.8, 0.04), "Window"),
        gable_roof("Roof", 4, 3.2, 1.1, 2.6, "RoofRed")]))
    kids.append(lamp_post("PierLamp0", (42.4, 2.0, 60)))
    kids.append(lamp_post("PierLamp1", (42.4, 2.0, 100)))
    kids.append(lamp_post("PierLamp2", (46, 2.0, 141)))
    # The ferry moored at the pier head.
    kids.append(group("Ferry", (54, -0.25, 136), [
        box("Hull", (0, 0.9, 0), (6, 2.2, 18), "White", collider=True),
        box("HullStripe", (0, 0.5, 0), (6.05, 0.5, 18.05), "Blue"),
        obj("Bow", (0, 0.88, 9), rot=(0, 45, 0), scale=(4.24, 2.16, 4.24), mesh="Cube", material="White", collider=True),
        box("Deck", (0, 2.1, -1), (5.6, 0.2, 14), "WoodDark", collider=True),
        box("Cabin", (0, 3.3, -2), (4.6, 2.2, 7), "WallWhite", collider=True),
        box("CabinWindows", (0, 3.5, -2), (4.65, 0.7, 6.5), "Window"),
        box("Bridge", (0, 4.9, 0.5), (3.4, 1.0, 2.4), "WallWhite", collider=True),
        obj("Funnel", (0, 5.6, -4), scale=(1.2, 1.2, 1.2), mesh="Cylinder", material="Red", collider=True),
        obj("FunnelTop", (0, 6.85, -4), scale=(1.25, 0.1, 1.25), mesh="Cylinder", material="Black")]))
    # The buoy, rocking a little off the beach.
    kids.append(group("Buoy", (-22, -0.25, 112), [
        obj("Float", (0, 0.5, 0), scale=(2.2, 0.6, 2.2), mesh="Cylinder", material="Red", collider=True),
        obj("Band", (0, 1.15, 0), scale=(1.4, 0.2, 1.4), mesh="Cylinder", material="White"),
        obj("Cage", (0, 2.0, 0), scale=(1.2, 1.6, 1.2), mesh="Cone", material="Red"),
        obj("CageSolid", (0, 2.5, 0), scale=(0.7, 1.0, 0.7), collider=True),
        obj("Light", (0, 3.0, 0), scale=(0.4, 0.4, 0.4), mesh="Sphere", material="Lamp")]))
    # The fishing boat out at sea.
    kids.append(group("FishingBoat", (8, -0.25, 168), [
        box("Hull", (0, 0.8, 0), (4, 1.8, 11), "Hull", collider=True),
        box("Gunwale", (0, 1.75, 0), (4.1, 0.15, 11.1), "White"),
        obj("Bow", (0, 0.78, 5.5), rot=(0, 45, 0), scale=(2.83, 1.76, 2.83), mesh="Cube", material="Hull", collider=True),
        box("Deck", (0, 1.7, 0), (3.8, 0.1, 10.5), "Wood", collider=True),
        box("Wheelhouse", (0, 2.8, -2.5), (2.6, 2.2, 2.6), "WallWhite", collider=True),
        box("Glass", (0, 3.2, -1.19), (2.2, 0.7, 0.04), "Window"),
        box("Mast", (0, 5, 1.5), (0.2, 6, 0.2), "WoodDark", collider=True),
        box("Boom", (0, 3.5, 3.2), (0.12, 0.12, 3.4), "WoodDark"),
        box("Net", (1.1, 1.95, 3.4), (1.4, 0.4, 2.4), "Nest"),
        obj("FloatA", (1.9, 1.6, 2), scale=(0.3, 0.3, 0.3), mesh="Sphere", material="Orange"),
        obj("FloatB", (-1.9, 1.6, 2), scale=(0.3, 0.3, 0.3), mesh="Sphere", material="Orange")], rot=(0, 25, 0)))
    # Sailing boats further out.
    for i, (bx, bz, yaw, sail) in enumerate([(-60, 150, 70, "White"), (95, 205, -40, "Red"), (-130, 230, 20, "Yellow")]):
        kids.append(group(f"Sailboat{i}", (bx, -0.25, bz), [
            box("Hull", (0, 0.4, 0), (1.6, 0.8, 5), "White", collider=True),
            box("Keel", (0, 0.1, 0), (1.62, 0.3, 5.02), "Blue"),
            box("Mast", (0, 3.6, 0.4), (0.12, 6, 0.12), "WoodDark", collider=True),
            obj("Sail", (0, 1.0, -0.6), scale=(0.06, 5.6, 3.2), mesh="Cone", material=sail),
        ], rot=(0, yaw, 0)))
    # Rocks in the sea and an island on the horizon.
    for i, (rx, rz, s) in enumerate([(-70, 95, 5), (-64, 102, 3), (95, 88, 4), (120, 150, 6), (-110, 180, 7)]):
        kids.append(rock(f"SeaRock{i}", (rx, -0.5, rz), s))
    kids.append(group("Island", (150, -0.25, 420), [
        obj("Beach", (0, -3, 0), scale=(190, 8, 120), mesh="Sphere", material="Sand"),
        obj("Hill", (0, 0, 0), scale=(160, 50, 95), mesh="Sphere", material="GrassDark"),
        obj("Peak", (-20, 18, 0), scale=(70, 30, 50), mesh="Sphere", material="Grass")]))
    kids.append(obj("FarIsland", (-260, -2, 520), scale=(200, 36, 90), mesh="Sphere", material="GrassDark"))
    return group("Sea", children=kids)


def sky():
    kids = []
    for i in range(12):
        cx, cy, cz = rng.uniform(-200, 250), rng.uniform(60, 85), rng.uniform(-120, 400)
        puffs = []
        for k in range(4):
            s = rng.uniform(8, 14)
            puffs.append(obj(f"Puff{k}", (k * 7 - 10, rng.uniform(-1, 2), rng.uniform(-3, 3)), scale=(s, s * 0.55, s),
                             mesh="Sphere", material="Cloud"))
        kids.append(group(f"Cloud{i}", (cx, cy, cz), puffs))
    return group("Clouds", children=kids)


def locals_():
    # Other gulls about town: on the pier rail, the lighthouse gallery, the boat and a rooftop.
    spots = [((42.4, 3.05, 70), 80), ((42.4, 3.05, 96), -100), ((-104, 34.5, -0.2), 160), ((8, 1.7, 168), 40),
             ((-13.5, 8.3, -57), 180), ((36, 5.3, 139), 200)]
    return group("LocalGulls", children=[
        {"prefab": "Seagull", "name": f"Gull{i}", "transform": {"position": list(p), "rotation": [0, yaw, 0],
                                                                "scale": [1.3, 1.3, 1.3]}}
        for i, (p, yaw) in enumerate(spots)])


def limits():
    # Invisible walls keep the gull over the town, the beach and the near sea; the soft top
    # stops its climb (a solid lid would catch the gull's mover from below).
    wall = lambda name, c, s: obj(name, c, scale=s, collider=True)
    limits = group("Limits", children=[
        wall("West", (-152, 40, 70), (4, 100, 380)),
        wall("East", (152, 40, 70), (4, 100, 380)),
        wall("North", (0, 40, -122), (308, 100, 4)),
        wall("South", (0, 40, 262), (308, 100, 4)),
    ])
    limits["components"] = [{"type": "WorldLimits", "ceiling": 66}]
    return limits


def main():
    for name, colour in MATERIALS.items():
        m = {"color": colour}
        if name in ("Cloud", "Lamp"):
            m["unlit"] = True
        (ROOT / "materials" / f"World{name}.json").write_text(json.dumps(m) + "\n")
    world = {"name": "World", "children": [ground(), town(), cliff(), beach(), sea(), sky(), locals_(), limits()]}
    text = ("// Generated by tools/make-world.py: the one coastal world every level shares.\n" +
            json.dumps(world, separators=(",", ":")) + "\n")
    (ROOT / "prefabs" / "World.json").write_text(text)

    def count(o):
        return 1 + sum(count(c) for c in o.get("children", []))

    print("objects:", count(world))


if __name__ == "__main__":
    main()
