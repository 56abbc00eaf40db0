"""The small things the levels hand round: cake, present, key, shell, litter bag, bin, bottle,
glass, balloon, coin, the boy's stone, a sandwich, the fisherman's bucket and rod, a party hat, the
cake knife, a worm, a bench, a market stall, the costume booth, and shards of the bottle and the glass.

blender -b --python tools/art/make-actor-props.py -- [--outdir content/models] [--check DIR]

Vertex-coloured over one white material each, named after the prop, so the game can tint it (the
balloons). Each stands on its origin except the coin, which stands upright round its centre and
has a `spin` clip on its `coin` bone, and the rod, held at its grip. The worm `wiggle`s on three
bones. The bottle and the glass are flat-faced with few sides, so
the pieces they shatter into look like the whole.
"""
import math
import os
import random
import sys

import bpy
from mathutils import Quaternion, Vector

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib  # noqa: E402
import rig  # noqa: E402
from artlib import P  # noqa: E402
from humanoid import lin  # noqa: E402
from rig import TAU, ball, box, tube  # noqa: E402

UP = Vector((0, 0, 1))


def cyl(mb, z0, z1, r0, r1, colour, n=16, smooth=True, weights=None):
    tube(mb, P(0, 0, z0), P(0, 0, z1), r0, r1, 0, weights or {}, n=n, color=colour, smooth=smooth)


def cake():
    mb = artlib.MeshBuilder()
    sponge, cream, pink, red, wax = lin((236, 196, 140)), lin((252, 246, 236)), lin((246, 160, 190)), \
        lin((214, 30, 46)), lin((120, 190, 240))
    cyl(mb, 0.0, 0.02, 0.19, 0.19, lin((240, 240, 244)), n=20)  # plate
    cyl(mb, 0.02, 0.13, 0.17, 0.17, pink, n=20)
    cyl(mb, 0.125, 0.145, 0.175, 0.172, cream, n=20)
    cyl(mb, 0.145, 0.23, 0.11, 0.11, sponge, n=18)
    cyl(mb, 0.225, 0.245, 0.115, 0.112, cream, n=18)
    for k in range(8):  # cream blobs round the top tier and cherries
        a = TAU * k / 8
        ball(mb, P(math.cos(a) * 0.14, math.sin(a) * 0.14, 0.155), (0.022,) * 3, 0, {}, seg=8, rings=5, color=cream)
        if k % 2 == 0:
            ball(mb, P(math.cos(a) * 0.07, math.sin(a) * 0.07, 0.26), (0.018,) * 3, 0, {}, seg=8, rings=5, color=red)
    cyl(mb, 0.24, 0.31, 0.008, 0.008, wax, n=8)
    ball(mb, P(0, 0, 0.325), (0.01, 0.01, 0.018), 0, {}, seg=8, rings=5, color=lin((255, 190, 60)))
    return mb, "Cake"


def present():
    mb = artlib.MeshBuilder()
    paper, ribbon = lin((70, 130, 220)), lin((250, 210, 60))
    box(mb, P(0, 0, 0.13), (0.28, 0.28, 0.26), 0, {}, color=paper)
    box(mb, P(0, 0, 0.27), (0.3, 0.3, 0.04), 0, {}, color=paper)  # lid
    box(mb, P(0, 0, 0.145), (0.06, 0.305, 0.3), 0, {}, color=ribbon)
    box(mb, P(0, 0, 0.145), (0.305, 0.06, 0.3), 0, {}, color=ribbon)
    for s in (1, -1):
        ball(mb, P(0.055 * s, 0, 0.315), (0.06, 0.025, 0.04), 0, {}, seg=10, rings=6, color=ribbon,
             tilt=Quaternion((0, 1, 0), 0.5 * s))
    ball(mb, P(0, 0, 0.305), (0.025,) * 3, 0, {}, seg=8, rings=5, color=ribbon)
    return mb, "Present"


def key():
    mb = artlib.MeshBuilder()
    gold = lin((240, 196, 70))
    # Lying flat, pointing forward: the bow (a ring) behind, the shaft and teeth ahead.
    n, R, r = 16, 0.032, 0.01
    rings = []
    for i in range(n + 1):
        a = TAU * i / n
        c = P(math.cos(a) * R, -0.045 + math.sin(a) * R, r)
        rings.append((c, P(math.cos(a), math.sin(a), 0), UP, r, r, r, r))
    mb.loft(rings[:-1] + [rings[0]], 6, (0, 0, 1, 1), 0, lambda p, t: {}, caps=(False, False),
            color_fn=lambda p: gold)
    tube(mb, P(0, -0.012, r), P(0, 0.1, r), 0.008, 0.008, 0, {}, n=8, color=gold)
    for f, d in ((0.075, 0.025), (0.092, 0.018)):
        box(mb, P(0.014, f, r), (d, 0.012, 0.012), 0, {}, color=gold)
    return mb, "Key"


def shell():
    mb = artlib.MeshBuilder()
    # A scallop: a fan of ribs lying on the sand, hinge behind.
    n = 9
    for k in range(n):
        a = math.radians(-70 + 140 * k / (n - 1))
        tip = P(math.sin(a) * 0.06, math.cos(a) * 0.06 - 0.02, 0.008)
        mid = P(math.sin(a) * 0.03, math.cos(a) * 0.03 - 0.02, 0.022)
        col = lin((250, 200, 180)) if k % 2 else lin((244, 160, 130))
        ball(mb, (mid + tip) / 2 + P(0, 0, -0.004), (0.011, 0.036, 0.012), 0, {}, seg=8, rings=5, color=col,
             tilt=Quaternion((0, 0, 1), a))
    box(mb, P(0, -0.03, 0.008), (0.035, 0.02, 0.014), 0, {}, color=lin((236, 150, 120)))
    return mb, "Shell"


def litter_bag():
    mb = artlib.MeshBuilder()
    rng = random.Random(5)
    bag = lin((50, 56, 62))
    start = len(mb.verts)
    ball(mb, P(0, 0, 0.2), (0.2, 0.18, 0.2), 0, {}, seg=12, rings=8, smooth=False,
         color_fn=lambda p: bag if p.z > 0.06 else lin((40, 44, 50)))
    for i in range(start, len(mb.verts)):
        v = mb.verts[i]
        if v.z < 0.02:
            mb.verts[i] = Vector((v.x * 1.1, v.y * 1.1, 0.0))
        elif 0.05 < v.z < 0.38:
            mb.verts[i] = v + Vector((rng.uniform(-1, 1), rng.uniform(-1, 1), rng.uniform(-1, 1))) * 0.018
    cyl(mb, 0.37, 0.45, 0.05, 0.02, bag, n=8, smooth=False)
    for s in (1, -1):
        ball(mb, P(0.04 * s, 0, 0.47), (0.05, 0.02, 0.03), 0, {}, seg=8, rings=5, color=bag, smooth=False,
             tilt=Quaternion((0, 1, 0), 0.6 * s))
    return mb, "LitterBag"


def bin_():
    mb = artlib.MeshBuilder()
    green, dark, lid = lin((60, 140, 80)), lin((40, 96, 56)), lin((70, 160, 92))
    cyl(mb, 0.0, 0.8, 0.24, 0.28, green, n=16)
    for z in (0.15, 0.45, 0.75):
        cyl(mb, z - 0.02, z + 0.02, 0.26 + z * 0.05, 0.26 + z * 0.05, dark, n=16)
    cyl(mb, 0.8, 0.86, 0.3, 0.3, lid, n=16)
    cyl(mb, 0.86, 0.9, 0.25, 0.12, lid, n=16)
    box(mb, P(0, 0, 0.93), (0.14, 0.03, 0.04), 0, {}, color=dark)
    return mb, "Bin"


def bottle():
    mb = artlib.MeshBuilder()
    glass, label, cap = lin((80, 170, 110)), lin((246, 236, 200)), lin((210, 190, 60))
    n = 8
    cyl(mb, 0.0, 0.18, 0.04, 0.04, glass, n=n, smooth=False)
    cyl(mb, 0.07, 0.14, 0.0415, 0.0415, label, n=n, smooth=False)
    cyl(mb, 0.18, 0.23, 0.04, 0.014, glass, n=n, smooth=False)
    cyl(mb, 0.23, 0.285, 0.014, 0.013, glass, n=n, smooth=False)
    cyl(mb, 0.285, 0.3, 0.017, 0.017, cap, n=n, smooth=False)
    return mb, "Bottle"


def glass_():
    mb = artlib.MeshBuilder()
    clear, drink = lin((196, 226, 240)), lin((250, 170, 60))
    n = 8
    cyl(mb, 0.0, 0.015, 0.04, 0.041, clear, n=n, smooth=False)
    cyl(mb, 0.015, 0.1, 0.041, 0.047, drink, n=n, smooth=False)
    cyl(mb, 0.1, 0.14, 0.047, 0.05, clear, n=n, smooth=False)
    return mb, "Glass"


def balloon():
    mb = artlib.MeshBuilder()
    red, string = lin((236, 52, 64)), lin((245, 245, 245))
    ball(mb, P(0, 0, 0.98), (0.2, 0.2, 0.24), 0, {}, seg=16, rings=10, color=red)
    cyl(mb, 0.72, 0.76, 0.012, 0.03, red, n=8)
    ball(mb, P(0.06, 0.03, 1.05), (0.035, 0.02, 0.06), 0, {}, seg=8, rings=5, color=lin((250, 170, 176)),
         tilt=Quaternion((0, 1, 0), 0.3))  # shine
    pts = [P(0.03 * math.sin(k * 1.3), 0, 0.72 - 0.72 * k / 6) for k in range(7)]
    for a, b in zip(pts, pts[1:]):
        tube(mb, a, b, 0.003, 0.003, 0, {}, n=4, color=string, caps=(False, False))
    return mb, "Balloon"


def coin():
    mb = artlib.MeshBuilder()
    gold, rim, shine = lin((250, 200, 50)), lin((226, 160, 30)), lin((255, 236, 140))
    W = {"coin": 1.0}
    c = P(0, 0, 0)
    tube(mb, c + P(0, -0.015, 0), c + P(0, 0.015, 0), 0.15, 0.15, 0, W, n=24, color=rim, smooth=False)
    for s in (1, -1):  # a raised star on both faces
        pts = []
        for k in range(10):
            a = TAU * k / 10 + math.pi / 2
            rr = 0.085 if k % 2 == 0 else 0.036
            pts.append(c + P(math.cos(a) * rr, 0.018 * s, math.sin(a) * rr))
        ids = [mb.vert(p, W, shine) for p in pts]
        mid = mb.vert(c + P(0, 0.022 * s, 0), W, shine)
        for k in range(10):
            tri = [ids[k], ids[(k + 1) % 10], mid]
            mb.face(tri if s > 0 else tri[::-1], [(0, 0)] * 3, 0, None, smooth=False)
        tube(mb, c + P(0, 0.0, 0), c + P(0, 0.017 * s, 0), 0.12, 0.12, 0, W, n=24, color=gold, smooth=False)
    return mb, "Coin"


def stone():
    mb = artlib.MeshBuilder()
    rng = random.Random(17)
    grey = lin((150, 146, 138))
    ball(mb, P(0, 0, 0.035), (0.045, 0.04, 0.035), 0, {}, seg=9, rings=6, smooth=False,
         color_fn=lambda p: tuple(c * (0.85 + 2.5 * (p.z - 0.02)) for c in grey))
    for i, v in enumerate(mb.verts):
        mb.verts[i] = Vector((v.x, v.y, max(0.0, v.z))) + Vector([rng.uniform(-1, 1) * 0.004 for _ in range(3)])
    return mb, "Stone"


def sandwich():
    mb = artlib.MeshBuilder()
    bread, crust, lettuce, cheese, tomato = lin((246, 222, 170)), lin((200, 146, 80)), lin((110, 196, 80)), \
        lin((252, 206, 70)), lin((226, 64, 52))
    # A triangle sandwich lying on its side: two slices with the filling peeping out.
    def slab(z0, z1, scale, colour):
        pts = [P(-0.07 * scale, -0.05 * scale, 0), P(0.07 * scale, -0.05 * scale, 0), P(0, 0.07 * scale, 0)]
        lo = [mb.vert(p + P(0, 0, z0), {}, colour) for p in pts]
        hi = [mb.vert(p + P(0, 0, z1), {}, colour) for p in pts]
        mb.face(lo[::-1], [(0, 0)] * 3, 0)
        mb.face(hi, [(0, 0)] * 3, 0)
        for i in range(3):
            j = (i + 1) % 3
            mb.face([lo[i], lo[j], hi[j], hi[i]], [(0, 0)] * 4, 0)
    slab(0.0, 0.018, 1.0, bread)
    slab(0.018, 0.026, 1.06, lettuce)
    slab(0.026, 0.031, 1.03, cheese)
    slab(0.031, 0.036, 0.98, tomato)
    slab(0.036, 0.054, 1.0, bread)
    return mb, "Sandwich"


def bucket():
    mb = artlib.MeshBuilder()
    blue, rim, water, fish = lin((70, 130, 200)), lin((50, 100, 170)), lin((90, 160, 200)), lin((170, 200, 216))
    cyl(mb, 0.0, 0.3, 0.13, 0.17, blue, n=14)
    cyl(mb, 0.29, 0.31, 0.175, 0.175, rim, n=14)
    cyl(mb, 0.28, 0.285, 0.165, 0.165, water, n=14)
    # A fish tail and a head sticking out, and the handle.
    tube(mb, P(0.03, 0.02, 0.25), P(0.09, 0.07, 0.4), 0.025, 0.008, 0, {}, n=6, color=fish)
    ball(mb, P(0.1, 0.08, 0.42), (0.008, 0.03, 0.035), 0, {}, seg=6, rings=4, color=lin((240, 168, 60)),
         tilt=Quaternion((0, 0, 1), 0.8))
    ball(mb, P(-0.06, -0.04, 0.3), (0.035, 0.06, 0.025), 0, {}, seg=8, rings=5, color=fish,
         tilt=Quaternion((0, 1, 0), 0.4))
    pts = [P(0.17 * math.cos(a), 0, 0.3 + 0.17 * math.sin(a)) for a in [math.pi * k / 8 for k in range(9)]]
    for a, b in zip(pts, pts[1:]):
        tube(mb, a, b, 0.006, 0.006, 0, {}, n=4, color=lin((200, 200, 206)))
    return mb, "Bucket"


def fishing_rod():
    mb = artlib.MeshBuilder()
    # Held at the origin (the grip, for a hand bone), the rod pointing forward and up; the reel
    # below the grip and a line hanging from the tip.
    grip, rod, reel = lin((60, 50, 44)), lin((220, 200, 150)), lin((200, 60, 50))
    d = P(0, 0.8, 0.6).normalized()
    tube(mb, P(0, 0, 0) - d * 0.15, P(0, 0, 0) + d * 0.12, 0.016, 0.014, 0, {}, n=6, color=grip)
    tube(mb, P(0, 0, 0) + d * 0.12, P(0, 0, 0) + d * 1.9, 0.01, 0.004, 0, {}, n=6, color=rod)
    ball(mb, P(0, 0, 0) + d * 0.05 + P(0, 0, -0.04), (0.02, 0.035, 0.035), 0, {}, seg=8, rings=5, color=reel)
    tip = P(0, 0, 0) + d * 1.9
    tube(mb, tip, tip + P(0, 0, -1.0), 0.0015, 0.0015, 0, {}, n=3, color=lin((240, 240, 240)), caps=(False, False))
    ball(mb, tip + P(0, 0, -1.0), (0.015, 0.015, 0.02), 0, {}, seg=6, rings=4, color=reel)
    return mb, "FishingRod"


def party_hat():
    mb = artlib.MeshBuilder()
    stripes = [lin((236, 64, 120)), lin((250, 214, 70))]
    rows = 6
    for k in range(rows):  # a striped cone, 0.1 m tall, sized for the gull's head
        z0, z1 = 0.1 * k / rows, 0.1 * (k + 1) / rows
        r0, r1 = 0.04 * (1 - k / rows), 0.04 * (1 - (k + 1) / rows) + 0.0005
        tube(mb, P(0, 0, z0), P(0, 0, z1), r0, r1, 0, {}, n=12, color=stripes[k % 2])
    ball(mb, P(0, 0, 0.105), (0.012,) * 3, 0, {}, seg=8, rings=5, color=lin((120, 200, 250)))
    return mb, "PartyHat"


def knife():
    mb = artlib.MeshBuilder()
    # A cake knife lying flat, the blade ahead of the handle; origin at the handle's end.
    box(mb, P(0, 0.05, 0.008), (0.022, 0.1, 0.016), 0, {}, color=lin((70, 50, 40)))
    box(mb, P(0, 0.17, 0.006), (0.03, 0.14, 0.004), 0, {}, color=lin((220, 224, 230)))
    return mb, "Knife"


def worm():
    mb = artlib.MeshBuilder()
    pink, dark = lin((232, 140, 150)), lin((206, 110, 124))
    names = ["w1", "w2", "w3"]
    for i in range(9):
        f = -0.06 + 0.015 * i
        bone = names[min(2, i // 3)]
        ball(mb, P(0, f, 0.012), (0.011, 0.012, 0.011), 0, {bone: 1.0}, seg=8, rings=5,
             color=dark if i == 5 else pink)
    for s in (1, -1):
        ball(mb, P(0.006 * s, 0.064, 0.017), (0.003,) * 3, 0, {"w3": 1.0}, seg=6, rings=4, color=(0.02, 0.02, 0.02))
    return mb, "Worm"


def bench():
    mb = artlib.MeshBuilder()
    wood, iron = lin((176, 120, 70)), lin((60, 62, 70))
    # Seat top at 0.39 m, 1.6 m long: an adult sat at the origin by the people's `sit` clip rests on it.
    for k in range(3):
        box(mb, P(0, 0.12 - 0.12 * k, 0.375), (1.6, 0.1, 0.03), 0, {}, color=wood)
    for k in range(2):
        box(mb, P(0, -0.2, 0.55 + 0.13 * k), (1.6, 0.03, 0.09), 0, {}, color=wood, tilt=Quaternion((1, 0, 0), 0.15))
    for x in (0.7, -0.7):
        box(mb, P(x, 0.12, 0.18), (0.05, 0.05, 0.36), 0, {}, color=iron)
        box(mb, P(x, -0.16, 0.38), (0.05, 0.05, 0.76), 0, {}, color=iron, tilt=Quaternion((1, 0, 0), 0.12))
        box(mb, P(x, -0.02, 0.345), (0.05, 0.34, 0.04), 0, {}, color=iron)
        box(mb, P(x, 0.0, 0.58), (0.05, 0.32, 0.04), 0, {}, color=iron)
    return mb, "Bench"


def stall():
    mb = artlib.MeshBuilder()
    wood, top, red, white = lin((160, 110, 66)), lin((200, 150, 96)), lin((226, 66, 60)), lin((248, 246, 240))
    # A market stall 2 m wide: a counter in front, posts, and a striped awning; faces forward.
    box(mb, P(0, 0.3, 0.45), (2.0, 0.6, 0.9), 0, {}, color=wood)
    box(mb, P(0, 0.3, 0.92), (2.1, 0.7, 0.05), 0, {}, color=top)
    for x in (0.98, -0.98):
        for f, h in ((0.58, 2.04), (-0.3, 2.3)):  # up to the sloping awning
            box(mb, P(x, f, h / 2), (0.06, 0.06, h), 0, {}, color=wood)
    n = 8
    for k in range(n):
        x0 = -1.1 + 2.2 * k / n
        # The awning slopes down towards the front and ends in a short valance.
        box(mb, P(x0 + 1.1 / n, 0.2, 2.2), (2.2 / n + 0.002, 1.2, 0.05), 0, {}, color=red if k % 2 == 0 else white,
            tilt=Quaternion((1, 0, 0), 0.27))
        box(mb, P(x0 + 1.1 / n, 0.78, 1.94), (2.2 / n + 0.002, 0.03, 0.2), 0, {}, color=white if k % 2 == 0 else red)
    for k, colour in enumerate([lin((250, 200, 60)), lin((120, 200, 80)), lin((240, 120, 40)), lin((220, 50, 60))]):
        ball(mb, P(-0.6 + 0.4 * k, 0.35, 1.0), (0.08, 0.08, 0.06), 0, {}, seg=8, rings=5, color=colour)
    return mb, "Stall"


def booth():
    mb = artlib.MeshBuilder()
    cloth, stripe, pole = lin((120, 90, 200)), lin((250, 214, 70)), lin((240, 240, 236))
    # The costume booth: a round striped tent, 2.4 m tall, its curtain open at the front.
    n = 12
    for k in range(n):
        a0, a1 = TAU * k / n, TAU * (k + 1) / n
        if k in (2, 3):  # the doorway, facing forward
            continue
        mid = (a0 + a1) / 2
        c = P(math.cos(mid) * 0.7, math.sin(mid) * 0.7, 0.9)
        box(mb, c, (2 * 0.7 * math.sin(math.pi / n) + 0.02, 0.04, 1.8), 0, {}, color=cloth if k % 2 else stripe,
            tilt=Quaternion((0, 0, 1), -(mid + math.pi / 2)))
    tube(mb, P(0, 0, 1.78), P(0, 0, 2.4), 0.8, 0.03, 0, {}, n=n, color=cloth, smooth=False)
    tube(mb, P(0, 0, 2.38), P(0, 0, 2.6), 0.015, 0.015, 0, {}, n=5, color=pole)
    ball(mb, P(0, 0, 2.62), (0.05,) * 3, 0, {}, seg=8, rings=5, color=stripe)
    return mb, "Booth"


def shard(name, colour, seed):
    """A piece of broken glass about 5 cm across, lying flat: a shattered bottle or glass can drop
    a handful of these."""
    def make():
        mb = artlib.MeshBuilder()
        rng = random.Random(seed)
        pts = []
        for k in range(5):
            a = TAU * k / 5 + rng.uniform(-0.3, 0.3)
            r = rng.uniform(0.015, 0.03)
            pts.append(P(math.cos(a) * r, math.sin(a) * r, 0))
        lo = [mb.vert(p + P(0, 0, 0.0), {}, colour) for p in pts]
        hi = [mb.vert(p * 0.9 + P(0, 0, 0.006), {}, tuple(min(1.0, c * 1.25) for c in colour)) for p in pts]
        mb.face(lo[::-1], [(0, 0)] * 5, 0, smooth=False)
        mb.face(hi, [(0, 0)] * 5, 0, smooth=False)
        for i in range(5):
            j = (i + 1) % 5
            mb.face([lo[i], lo[j], hi[j], hi[i]], [(0, 0)] * 4, 0, smooth=False)
        return mb, name
    make.__name__ = name
    return make


PROPS = [cake, present, key, shell, litter_bag, bin_, bottle, glass_, balloon, coin, stone, sandwich, bucket,
         fishing_rod, party_hat, knife, worm, bench, stall, booth,
         shard("BottleShard", lin((80, 170, 110)), 41), shard("GlassShard", lin((196, 226, 240)), 43)]


def main():
    args = artlib.script_args()
    outdir = os.path.abspath(args.get("outdir", os.path.join(artlib.ROOT, "content/models")))
    folder = args.get("check")
    shots = []
    for maker in PROPS:
        artlib.reset_scene()
        mb, name = maker()
        obj = rig.build_mesh(mb, name, [artlib.material(name, (1, 1, 1), 0.3 if name in ("Bottle", "Glass", "Balloon", "BottleShard", "GlassShard") else 0.7,
                                              vertex_color=True)])
        path = os.path.join(outdir, name + ".glb")
        if name == "Worm":
            # Three bones down its length; `wiggle` waves it side to side, the head leading.
            joints = {"root": (None, (0, 0, 0)), "w1": ("root", (0, -0.03, 0.012)), "w2": ("w1", (0, 0.0, 0.012)),
                      "w3": ("w2", (0, 0.03, 0.012))}
            bones = ["root", "w1", "w2", "w3"]
            arm = rig.build_armature("Worm", joints, bones, obj)
            rig.key_clips(arm, [("wiggle", 1.0, lambda t: {
                "w1": (0, 0, 18 * math.sin(TAU * t - 1.2)), "w2": (0, 0, -22 * math.sin(TAU * t - 0.6)),
                "w3": (-8 * max(0.0, math.sin(TAU * t)), 0, 26 * math.sin(TAU * t))})], bones)
            artlib.export_glb(path, animations=True, skins=True)
        elif name == "Coin":
            # Upright round its centre, on a bone the `spin` clip turns once a second.
            joints = {"root": (None, (0, 0, 0)), "coin": ("root", (0, 0, 0))}
            arm = rig.build_armature("Coin", joints, ["root", "coin"], obj)
            rig.key_clips(arm, [("spin", 1.0, lambda t: {"coin": (0, 0, 360 * t)})], ["root", "coin"])
            artlib.export_glb(path, animations=True, skins=True)
        else:
            artlib.export_glb(path, selection=[obj])
        artlib.report(path)
        if folder:
            dims = [max(v[i] for v in mb.verts) - min(v[i] for v in mb.verts) for i in range(3)]
            size = max(dims)
            h = dims[2] * 0.5
            bpy.ops.mesh.primitive_plane_add(size=size * 6, location=(0, 0, min(v.z for v in mb.verts)))
            bpy.context.object.data.materials.append(artlib.material("CheckGround", (0.55, 0.5, 0.4)))
            prefix = os.path.join(folder, "prop-" + name)
            artlib.render_views(prefix, (0, 0, h), [("f", (size * 1.3, -size * 1.6, h + size * 0.9))], size=(240, 240))
            shots.append(prefix + "-f.png")
    if folder:
        artlib.contact_sheet(shots, 5, os.path.join(folder, "sheet-props.png"))


main()
