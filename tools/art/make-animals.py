"""The animals: the cat and the crow (the enemies), the dolphin, a fish and a crab. Each is one
skinned mesh, vertex-coloured over white materials, with its own small rig and clips.

blender -b --python tools/art/make-animals.py -- [--outdir content/models] [--check DIR] [--only Cat,...]

Model space as the gull's: facing forward (+Z once exported), _L is the animal's own left. Land
animals stand on their origin; the dolphin and the fish have it at their middle (the game swims
them). No clip moves the root: the game moves the animal.
"""
import math
import os
import sys

import bpy
from mathutils import Quaternion, Vector

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib  # noqa: E402
import rig  # noqa: E402
from artlib import P, catmull, smoothstep  # noqa: E402
from rig import TAU, ball, keyed, tube  # noqa: E402


def lin(rgb):
    return tuple(((c / 255) / 12.92 if c / 255 <= 0.04045 else ((c / 255 + 0.055) / 1.055) ** 2.4) for c in rgb)


def fwd_rings(ctrl, count, x=0.0):
    """Rings across the forward axis from (fwd, up, half width, top, bottom) rows."""
    return [(P(x, f, u), Vector((1, 0, 0)), Vector((0, 0, 1)), rx, rx, rt, rb)
            for f, u, rx, rt, rb in catmull(ctrl, count)]


def Q(axis, deg):
    return Quaternion(axis, math.radians(deg))


def blend(pairs):
    """Normalised weights from (bone, weight) pairs."""
    w = {}
    for b, v in pairs:
        if v > 0:
            w[b] = w.get(b, 0) + v
    return w or {pairs[0][0]: 1.0}


# ---------------------------------------------------------------- cat

CAT_J = {
    "root": (None, (0, 0, 0)),
    "body": ("root", (0, -0.09, 0.2)),
    "chest": ("body", (0, 0.1, 0.21)),
    "neck": ("chest", (0, 0.19, 0.25)),
    "head": ("neck", (0, 0.23, 0.3)),
    "tail_1": ("body", (0, -0.22, 0.24)),
    "tail_2": ("tail_1", (0, -0.3, 0.3)),
    "tail_3": ("tail_2", (0, -0.33, 0.4)),
    "leg_FL": ("chest", (0.055, 0.14, 0.17)),
    "leg_FR": ("chest", (-0.055, 0.14, 0.17)),
    "leg_BL": ("body", (0.06, -0.15, 0.18)),
    "leg_BR": ("body", (-0.06, -0.15, 0.18)),
}
CAT_B = ["root", "body", "chest", "neck", "head", "tail_1", "tail_2", "tail_3", "leg_FL", "leg_FR", "leg_BL", "leg_BR"]


def cat():
    mb = artlib.MeshBuilder()
    FUR, EYES = 0, 1
    ginger, light, dark = lin((236, 142, 62)), lin((250, 226, 196)), lin((196, 98, 38))
    pink = lin((240, 150, 160))

    def fur(p):
        fwd = -p.y
        if p.z < 0.165 and fwd > -0.15:
            return light  # pale belly
        stripe = 0.5 + 0.5 * math.sin(fwd * 55)
        return dark if stripe > 0.8 and p.z > 0.22 else ginger

    body = [(-0.25, 0.22, 0.01, 0.01, 0.01), (-0.22, 0.215, 0.06, 0.06, 0.065), (-0.12, 0.205, 0.078, 0.065, 0.07),
            (0.02, 0.205, 0.072, 0.06, 0.07), (0.13, 0.215, 0.074, 0.065, 0.07), (0.2, 0.23, 0.055, 0.05, 0.05),
            (0.22, 0.24, 0.01, 0.01, 0.01)]

    def body_w(p, t):
        f = -p.y
        c = smoothstep(-0.05, 0.08, f)
        return blend([("body", 1 - c), ("chest", c)])

    mb.loft(fwd_rings(body, 11), 14, (0, 0, 1, 1), FUR, body_w, color_fn=fur)
    tube(mb, P(0, 0.16, 0.23), P(0, 0.23, 0.3), 0.045, 0.04, FUR, {"neck": 1.0}, n=8, color=ginger)
    hc = P(0, 0.26, 0.33)
    ball(mb, hc, (0.085, 0.075, 0.07), FUR, {"head": 1.0}, seg=14, rings=8, color_fn=None, color=ginger)
    ball(mb, hc + P(0, 0.055, -0.02), (0.045, 0.035, 0.03), FUR, {"head": 1.0}, seg=10, rings=6, color=light)
    ball(mb, hc + P(0, 0.088, -0.005), (0.012, 0.008, 0.009), FUR, {"head": 1.0}, seg=6, rings=4, color=pink)
    for s in (1, -1):
        tube(mb, hc + P(0.045 * s, -0.005, 0.045), hc + P(0.06 * s, -0.01, 0.11), 0.028, 0.002, FUR,
             {"head": 1.0}, n=4, color=ginger, smooth=False, squash=0.45)
        ball(mb, hc + P(0.035 * s, 0.062, 0.018), (0.02, 0.012, 0.024), EYES, {"head": 1.0}, seg=8, rings=5)
        for k in (-1, 1):  # whiskers
            tube(mb, hc + P(0.03 * s, 0.08, -0.015), hc + P(0.1 * s, 0.085, -0.015 + 0.012 * k), 0.0025, 0.0015,
                 FUR, {"head": 1.0}, n=3, color=light, caps=(False, False))
    for leg in ("FL", "FR", "BL", "BR"):
        x, f, u = CAT_J["leg_" + leg][1]
        top = P(x, f, u + 0.02)
        foot = P(x * 1.05, f + 0.01, 0.02)
        tube(mb, top, foot, 0.032, 0.024, FUR, {"leg_" + leg: 1.0}, n=8, color=ginger)
        ball(mb, foot + P(0, 0.01, 0.0), (0.028, 0.036, 0.022), FUR, {"leg_" + leg: 1.0}, seg=8, rings=5, color=light)
    chain = [("tail_1", "tail_2"), ("tail_2", "tail_3")]
    for a, b in chain:
        tube(mb, P(*CAT_J[a][1]), P(*CAT_J[b][1]), 0.022, 0.019, FUR, {a: 1.0}, n=7, color=ginger)
        ball(mb, P(*CAT_J[b][1]), (0.019,) * 3, FUR, {b: 1.0}, seg=7, rings=4, color=ginger)
    tip = P(0, -0.32, 0.5)
    tube(mb, P(*CAT_J["tail_3"][1]), tip, 0.019, 0.012, FUR, {"tail_3": 1.0}, n=7, color=dark)
    mats = [artlib.material("Fur", (1, 1, 1), 0.85, vertex_color=True), artlib.material("Eyes", lin((120, 200, 60)), 0.3)]
    # Slit pupils on the eyes, in the fur's dark.
    for s in (1, -1):
        ball(mb, hc + P(0.036 * s, 0.072, 0.018), (0.005, 0.004, 0.017), FUR, {"head": 1.0}, seg=6, rings=4,
             color=(0.02, 0.02, 0.02))
    return mb, mats


def cat_legs(t, period, amp, pairs):
    p = TAU * t / period
    out = {}
    for leg, phase in pairs.items():
        out["leg_" + leg] = (-amp * math.sin(p + phase), 0, 0)
    return out


CAT_LOOK = keyed([(0, {"head": (0, 0, 0)}), (0.6, {"head": (0, 0, 25)}), (1.1, {"head": (0, 0, 25)}),
                  (1.5, {"head": (-8, 0, -10)}), (2.0, {"head": (0, 0, 0)})])


def cat_idle(t):
    b = 0.5 - 0.5 * math.cos(TAU * t / 2.0)
    out = {"body_at": (0, 0, 0.003 * b), "tail_1": (10 * math.sin(TAU * t / 2), 0, 12 * math.sin(TAU * t / 2)),
           "tail_2": (0, 0, 18 * math.sin(TAU * t / 2 - 0.8)), "tail_3": (0, 0, 20 * math.sin(TAU * t / 2 - 1.6))}
    out["head"] = CAT_LOOK(t)["head"]
    return out


def cat_walk(t):
    out = cat_legs(t, 0.8, 22, {"FL": 0, "BR": 0, "FR": math.pi, "BL": math.pi})
    p = TAU * t / 0.8
    out.update({"body_at": (0, 0, 0.005 * math.cos(2 * p)), "head": (3 * math.cos(2 * p), 0, 0),
                "tail_1": (-15, 0, 10 * math.sin(p)), "tail_2": (10, 0, 14 * math.sin(p - 1)),
                "tail_3": (0, 0, 16 * math.sin(p - 2))})
    return out


def cat_flee(t):
    p = TAU * t / 0.4
    s = math.sin(p)
    out = {"leg_FL": (-40 * s, 0, 0), "leg_FR": (-40 * math.sin(p + 0.4), 0, 0),
           "leg_BL": (40 * s, 0, 0), "leg_BR": (40 * math.sin(p + 0.4), 0, 0),
           "body": (6 * s, 0, 0), "chest": (-6 * s, 0, 0), "body_at": (0, 0, 0.02 * abs(math.cos(p))),
           "head": (10, 0, 0), "tail_1": (55, 0, 0), "tail_2": (-20 + 10 * s, 0, 0), "tail_3": (-10, 0, 0)}
    return out


HISS = {"body_at": (0, 0.01, 0.04), "body": (-8, 0, 0), "chest": (10, 0, 0), "head": (-20, 0, 0),
        "neck": (10, 0, 0), "tail_1": (-40, 0, 0), "tail_2": (-25, 0, 0), "tail_3": (-15, 0, 0),
        "leg_FL": (-12, 0, 0), "leg_FR": (-12, 0, 0), "leg_BL": (14, 0, 0), "leg_BR": (14, 0, 0),
        "body_scale": (1.08, 1.0, 1.08)}
CAT_CLIPS = [
    ("idle", 2.0, cat_idle),
    ("walk", 0.8, cat_walk),
    ("hit", 0.5, keyed([(0, {}), (0.1, {"body_at": (0, -0.04, -0.03), "body": (10, 0, 0), "head": (25, 0, 18),
                                       "tail_1": (40, 0, 0), "body_scale": (1.1, 0.9, 0.85)}),
                        (0.25, HISS), (0.5, {})])),
    ("flee", 0.4, cat_flee),
]


# ---------------------------------------------------------------- crow

CROW_J = {
    "root": (None, (0, 0, 0)),
    "body": ("root", (0, 0, 0.13)),
    "neck": ("body", (0, 0.06, 0.18)),
    "head": ("neck", (0, 0.08, 0.22)),
    "wing_L": ("body", (0.05, 0.05, 0.18)),
    "wing_R": ("body", (-0.05, 0.05, 0.18)),
    "tail": ("body", (0, -0.1, 0.15)),
    "leg_L": ("root", (0.025, 0.0, 0.1)),
    "leg_R": ("root", (-0.025, 0.0, 0.1)),
}
CROW_B = ["root", "body", "neck", "head", "wing_L", "wing_R", "tail", "leg_L", "leg_R"]


def crow():
    mb = artlib.MeshBuilder()
    FEATH, BEAK, EYES = 0, 1, 2
    black, sheen, grey = lin((38, 40, 52)), lin((58, 64, 92)), lin((70, 70, 76))
    body = [(-0.12, 0.15, 0.01, 0.01, 0.01), (-0.09, 0.15, 0.04, 0.035, 0.035), (-0.02, 0.145, 0.058, 0.055, 0.06),
            (0.05, 0.16, 0.055, 0.055, 0.05), (0.09, 0.185, 0.04, 0.04, 0.035), (0.11, 0.2, 0.01, 0.01, 0.01)]
    mb.loft(fwd_rings(body, 9), 12, (0, 0, 1, 1), FEATH, lambda p, t: {"body": 1.0},
            color_fn=lambda p: sheen if p.z > 0.18 else black)
    hc = P(0, 0.1, 0.235)
    ball(mb, hc, (0.038, 0.045, 0.038), FEATH, {"head": 1.0}, seg=12, rings=7, color=black)
    tube(mb, P(0, 0.07, 0.19), P(0, 0.095, 0.225), 0.032, 0.03, FEATH, {"neck": 1.0}, n=8, color=black)
    tube(mb, hc + P(0, 0.03, -0.003), hc + P(0, 0.085, -0.01), 0.015, 0.002, BEAK, {"head": 1.0}, n=6,
         squash=0.9)
    for s in (1, -1):
        ball(mb, hc + P(0.028 * s, 0.018, 0.01), (0.008, 0.008, 0.009), EYES, {"head": 1.0}, seg=6, rings=4)
        # Wing: folded along the side, top of the back; spreading turns it out to the side.
        root = P(0.05 * s, 0.05, 0.18)
        pts = [(0.0, 0.0, 0.0, 0.012), (-0.05, 0.035, 0.008, 0.01), (-0.13, 0.03, 0.006, 0.006),
               (-0.2, 0.015, 0.002, 0.002)]
        rings = []
        for fwd, half, th, _ in pts:
            rings.append((root + P(0.008 * s, fwd, fwd * 0.22), Vector((1, 0, 0)), Vector((0, 0, 1)),
                          half, half, th + 0.003, th + 0.003))
        w = "wing_" + ("L" if s > 0 else "R")
        mb.loft(rings, 8, (0, 0, 1, 1), FEATH, lambda p, t, w=w: {w: 1.0}, color_fn=lambda p: black)
        for i in range(3):  # primary feathers at the tip, fanning when spread
            a = root + P(0.008 * s, -0.15, -0.032)
            b = root + P((0.008 + 0.012 * (i - 1)) * s, -0.24 - 0.01 * i, -0.05)
            tube(mb, a, b, 0.012, 0.004, FEATH, {w: 1.0}, n=4, color=black, squash=0.3)
        leg = "leg_" + ("L" if s > 0 else "R")
        tube(mb, P(0.025 * s, 0.0, 0.11), P(0.025 * s, 0.005, 0.008), 0.006, 0.005, BEAK, {leg: 1.0}, n=5)
        for k in (-1, 0, 1):
            tube(mb, P(0.025 * s, 0.005, 0.006), P((0.025 + 0.015 * k) * s, 0.035, 0.004), 0.004, 0.003, BEAK,
                 {leg: 1.0}, n=4)
    tube(mb, P(0, -0.09, 0.15), P(0, -0.2, 0.13), 0.028, 0.04, FEATH, {"tail": 1.0}, n=6, color=black, squash=0.25)
    mats = [artlib.material("Feathers", (1, 1, 1), 0.6, vertex_color=True),
            artlib.material("Beak", lin((46, 44, 46)), 0.4), artlib.material("Eyes", lin((14, 12, 12)), 0.2)]
    return mb, mats


def spread(side, flap, sweep=0.0):
    """A spread wing: turned out to the side, then raised by `flap` degrees (down for -)."""
    s = 1 if side == "L" else -1
    return Q((0, 1, 0), -flap * s) @ Q((0, 0, 1), (-90 + sweep) * s)


def crow_flap(t, period=0.36):
    p = TAU * t / period
    f = 38 * math.sin(p)
    return {"wing_L": spread("L", f, 8 * math.cos(p)), "wing_R": spread("R", f, 8 * math.cos(p)),
            "leg_L": (70, 0, 0), "leg_R": (70, 0, 0), "body": (-8 + 4 * math.cos(p), 0, 0), "head": (8, 0, 0),
            "body_at": (0, 0, 0.02 + 0.01 * math.cos(p)), "tail": (-8, 0, 0)}


def crow_walk(t):
    p = TAU * t / 0.6
    return {"leg_L": (-25 * math.sin(p), 0, 0), "leg_R": (25 * math.sin(p), 0, 0),
            "body_at": (0, 0, 0.006 * math.cos(2 * p)), "body": (0, 4 * math.sin(p), 0),
            "neck": (8 * math.sin(2 * p), 0, 0), "head_at": (0, 0.012 * math.sin(2 * p), 0),
            "tail": (-5 * math.cos(2 * p), 0, 0)}


CROW_CLIPS = [
    ("idle", 2.0, keyed([(0, {}), (0.4, {"head": (0, 0, 30)}), (0.8, {"head": (0, 0, 30)}),
                         (1.0, {"head": (25, 0, 0), "neck": (10, 0, 0)}), (1.2, {}),
                         (1.6, {"head": (0, 10, -30)}), (2.0, {})])),
    ("walk", 0.6, crow_walk),
    ("hit", 0.5, keyed([(0, {}), (0.08, {"body_at": (0, -0.03, 0.03), "body": (-20, 0, 0), "head": (-20, 0, 0),
                                        "wing_L": spread("L", 40, 30), "wing_R": spread("R", 40, 30),
                                        "body_scale": (1.15, 0.9, 1.1), "tail": (-30, 0, 0)}),
                        (0.22, {"body": (6, 0, 0), "wing_L": spread("L", -10, 50), "wing_R": spread("R", -10, 50),
                                "body_scale": (1.1, 1.0, 1.05)}),
                        (0.5, {})])),
    ("flee", 0.36, crow_flap),
]


# ---------------------------------------------------------------- dolphin

DOL_J = {
    "root": (None, (0, 0, 0)),
    "body": ("root", (0, 0.0, 0.0)),
    "head": ("body", (0, 0.45, 0.02)),
    "tail_1": ("body", (0, -0.35, 0.0)),
    "tail_2": ("tail_1", (0, -0.75, 0.0)),
    "fin_L": ("body", (0.16, 0.25, -0.08)),
    "fin_R": ("body", (-0.16, 0.25, -0.08)),
}
DOL_B = ["root", "body", "head", "tail_1", "tail_2", "fin_L", "fin_R"]


def dolphin():
    mb = artlib.MeshBuilder()
    SKIN, EYES = 0, 1
    top, side, belly = lin((84, 110, 140)), lin((130, 156, 182)), lin((228, 232, 236))

    def colour(p):
        if p.z < -0.09 + 0.03 * math.sin(-p.y * 4):
            return belly
        return top if p.z > 0.08 else side

    ctrl = [(-1.05, 0.0, 0.03, 0.025, 0.025), (-0.85, 0.0, 0.09, 0.08, 0.08), (-0.5, 0.01, 0.2, 0.19, 0.18),
            (-0.1, 0.02, 0.28, 0.28, 0.26), (0.3, 0.02, 0.27, 0.27, 0.26), (0.58, 0.02, 0.2, 0.21, 0.19),
            (0.76, -0.01, 0.12, 0.12, 0.11), (0.86, -0.04, 0.065, 0.05, 0.055), (1.05, -0.06, 0.045, 0.035, 0.035),
            (1.1, -0.06, 0.006, 0.006, 0.006)]

    def w(p, t):
        f = -p.y
        wh = smoothstep(0.3, 0.6, f)
        w2 = smoothstep(-0.55, -0.85, f)
        w1 = smoothstep(-0.15, -0.45, f) - w2
        return blend([("head", wh), ("tail_1", w1), ("tail_2", w2), ("body", 1 - wh - w1 - w2)])

    mb.loft(fwd_rings(ctrl, 18), 16, (0, 0, 1, 1), SKIN, w, color_fn=colour)
    # Dorsal fin, flippers and flukes: flat ellipsoids, turned to lie in their planes.
    ball(mb, P(0, -0.12, 0.3), (0.025, 0.13, 0.15), SKIN, {"body": 1.0}, seg=10, rings=6, color=top,
         tilt=Q((1, 0, 0), 35))
    for s in (1, -1):
        fin = "fin_" + ("L" if s > 0 else "R")
        ball(mb, P(0.28 * s, 0.16, -0.15), (0.16, 0.075, 0.018), SKIN, {fin: 1.0}, seg=10, rings=6, color=side,
             tilt=Q((0, 0, 1), 35 * s) @ Q((0, 1, 0), 25 * s))
        ball(mb, P(0.17 * s, -1.12, 0.0), (0.2, 0.085, 0.022), SKIN, {"tail_2": 1.0}, seg=10, rings=6, color=top,
             tilt=Q((0, 0, 1), -30 * s))
        ball(mb, P(0.145 * s, 0.66, 0.05), (0.03, 0.035, 0.032), EYES, {"head": 1.0}, seg=8, rings=5)
    mats = [artlib.material("Skin", (1, 1, 1), 0.35, vertex_color=True), artlib.material("Eyes", lin((16, 18, 24)), 0.2)]
    return mb, mats


def dolphin_swim(t, period=1.0, amp=1.0):
    p = TAU * t / period
    return {"tail_1": (14 * amp * math.sin(p), 0, 0), "tail_2": (24 * amp * math.sin(p - 1.0), 0, 0),
            "body": (-3 * amp * math.sin(p + 1.0), 0, 0), "head": (2 * amp * math.sin(p + 2.0), 0, 0),
            "fin_L": (0, -6 * math.sin(p), 0), "fin_R": (0, 6 * math.sin(p), 0)}


def dolphin_leap(t):
    # Nose up out of the water, level at the top of the arc, nose down back in; the tail
    # beats hard on the way out and trails on the way down.
    arc = keyed([(0, {"body": (-35, 0, 0)}), (0.8, {"body": (0, 0, 0)}), (1.6, {"body": (45, 0, 0)})], ease=False)(t)
    out = dolphin_swim(t, 0.4, 1.4 * max(0.0, 1 - t / 0.6) + 0.3)
    out["body"] = (arc["body"][0] + out["body"][0], 0, 0)
    out["tail_1"] = (out["tail_1"][0] + 10 * smoothstep(0.8, 1.6, t), 0, 0)
    return out


DOL_CLIPS = [("swim", 1.0, dolphin_swim), ("leap", 1.6, dolphin_leap)]


# ---------------------------------------------------------------- fish

FISH_J = {"root": (None, (0, 0, 0)), "body": ("root", (0, 0.03, 0)), "tail": ("body", (0, -0.07, 0))}
FISH_B = ["root", "body", "tail"]


def fish():
    mb = artlib.MeshBuilder()
    SCALES, EYES = 0, 1
    back, flank, belly, fin = lin((62, 120, 170)), lin((170, 200, 216)), lin((236, 240, 240)), lin((240, 168, 60))

    def colour(p):
        if p.z > 0.02:
            return back
        return belly if p.z < -0.02 else flank

    ctrl = [(-0.15, 0.0, 0.008, 0.012, 0.012), (-0.12, 0.0, 0.016, 0.022, 0.02), (-0.04, 0.0, 0.032, 0.05, 0.045),
            (0.06, 0.0, 0.036, 0.055, 0.05), (0.13, -0.004, 0.025, 0.035, 0.03), (0.17, -0.008, 0.004, 0.004, 0.004)]

    def w(p, t):
        wt = smoothstep(-0.03, -0.12, -p.y)
        return blend([("body", 1 - wt), ("tail", wt)])

    mb.loft(fwd_rings(ctrl, 12), 12, (0, 0, 1, 1), SCALES, w, color_fn=colour)
    for u in (1, -1):  # tail lobes and the dorsal fin: flat, upright ellipsoids
        ball(mb, P(0, -0.18, 0.026 * u), (0.005, 0.035, 0.014), SCALES, {"tail": 1.0}, seg=8, rings=5, color=fin,
             tilt=Q((1, 0, 0), -50 * u))
    ball(mb, P(0, -0.01, 0.05), (0.005, 0.05, 0.022), SCALES, {"body": 1.0}, seg=8, rings=5, color=fin,
         tilt=Q((1, 0, 0), 20))
    for s in (1, -1):
        ball(mb, P(0.026 * s, 0.11, 0.01), (0.008, 0.01, 0.01), EYES, {"body": 1.0}, seg=8, rings=5)
        tube(mb, P(0.03 * s, 0.07, -0.02), P(0.06 * s, 0.03, -0.03), 0.012, 0.004, SCALES, {"body": 1.0}, n=4,
             color=fin, squash=0.2)
    mats = [artlib.material("Scales", (1, 1, 1), 0.3, vertex_color=True), artlib.material("Eyes", lin((16, 16, 20)), 0.2)]
    return mb, mats


def fish_swim(t, period=0.5, amp=1.0):
    p = TAU * t / period
    return {"tail": (0, 0, 28 * amp * math.sin(p)), "body": (0, 0, -7 * amp * math.sin(p - 0.6))}


def fish_leap(t):
    out = fish_swim(t, 0.25, 1.3)
    arc = keyed([(0, {"b": (-50, 0, 0)}), (0.5, {"b": (0, 0, 0)}), (1.0, {"b": (60, 0, 0)})], ease=False)(t)["b"]
    out["body"] = (arc[0], 0, out["body"][2])
    return out


FISH_CLIPS = [("swim", 0.5, fish_swim), ("leap", 1.0, fish_leap)]


# ---------------------------------------------------------------- crab

CRAB_J = {"root": (None, (0, 0, 0)), "body": ("root", (0, 0, 0.08)),
          "claw_L": ("body", (0.09, 0.06, 0.08)), "claw_R": ("body", (-0.09, 0.06, 0.08)),
          "legs_L": ("body", (0.09, -0.01, 0.07)), "legs_R": ("body", (-0.09, -0.01, 0.07))}
CRAB_B = ["root", "body", "claw_L", "claw_R", "legs_L", "legs_R"]


def crab():
    mb = artlib.MeshBuilder()
    SHELL, EYES = 0, 1
    red, pale, dark = lin((226, 86, 58)), lin((246, 190, 150)), lin((176, 56, 40))
    ball(mb, P(0, 0, 0.08), (0.1, 0.075, 0.04), SHELL, {"body": 1.0}, seg=14, rings=8,
         color_fn=lambda p: red if p.z > 0.075 else pale)
    for s in (1, -1):
        side = "L" if s > 0 else "R"
        # Eyes on stalks.
        tube(mb, P(0.025 * s, 0.065, 0.1), P(0.03 * s, 0.085, 0.14), 0.006, 0.005, SHELL, {"body": 1.0}, n=5, color=red)
        ball(mb, P(0.03 * s, 0.087, 0.145), (0.012,) * 3, EYES, {"body": 1.0}, seg=8, rings=5)
        # Claw arm and a big pincer.
        c = "claw_" + side
        a = P(0.09 * s, 0.06, 0.08)
        b = P(0.14 * s, 0.11, 0.09)
        tube(mb, a, b, 0.014, 0.012, SHELL, {c: 1.0}, n=6, color=red)
        ball(mb, b + P(0.0, 0.035, 0.005), (0.03, 0.045, 0.022), SHELL, {c: 1.0}, seg=10, rings=6, color=red)
        tube(mb, b + P(-0.008 * s, 0.06, 0.012), b + P(-0.02 * s, 0.1, 0.015), 0.012, 0.003, SHELL, {c: 1.0}, n=5,
             color=dark)
        tube(mb, b + P(0.012 * s, 0.06, -0.004), b + P(0.0, 0.095, -0.004), 0.01, 0.003, SHELL, {c: 1.0}, n=5,
             color=dark)
        # Three legs a side.
        lg = "legs_" + side
        for k in range(3):
            f = 0.02 - 0.035 * k
            knee = P(0.15 * s, f - 0.01, 0.1)
            tube(mb, P(0.08 * s, f, 0.07), knee, 0.01, 0.008, SHELL, {lg: 1.0}, n=5, color=red)
            tube(mb, knee, P(0.2 * s, f - 0.02, 0.0), 0.008, 0.003, SHELL, {lg: 1.0}, n=5, color=red)
    mats = [artlib.material("Shell", (1, 1, 1), 0.5, vertex_color=True), artlib.material("Eyes", lin((16, 16, 20)), 0.2)]
    return mb, mats


def crab_walk(t):
    p = TAU * t / 0.5
    return {"legs_L": (0, -12 * math.sin(p), 10 * math.cos(p)), "legs_R": (0, -12 * math.sin(p + math.pi), -10 * math.cos(p)),
            "body_at": (0, 0, 0.006 * abs(math.sin(p))), "body": (0, 5 * math.sin(p), 0),
            "claw_L": (-10 * math.sin(p), 0, 0), "claw_R": (10 * math.sin(p), 0, 0)}


CRAB_CLIPS = [
    ("walk", 0.5, crab_walk),
    ("idle", 2.0, keyed([(0, {}), (0.3, {"claw_L": (-35, -15, 0)}), (0.55, {"claw_L": (-10, 0, 0)}),
                         (0.8, {"claw_L": (-35, -15, 0)}), (1.05, {}), (1.5, {"claw_R": (-30, 15, 0)}),
                         (2.0, {})])),
]


ANIMALS = [("Cat", cat, CAT_J, CAT_B, CAT_CLIPS, 0.6), ("Crow", crow, CROW_J, CROW_B, CROW_CLIPS, 0.45),
           ("Dolphin", dolphin, DOL_J, DOL_B, DOL_CLIPS, 2.6), ("Fish", fish, FISH_J, FISH_B, FISH_CLIPS, 0.45),
           ("Crab", crab, CRAB_J, CRAB_B, CRAB_CLIPS, 0.45)]


def main():
    args = artlib.script_args()
    outdir = os.path.abspath(args.get("outdir", os.path.join(artlib.ROOT, "content/models")))
    only = args.get("only")
    for name, maker, joints, bones, clips, size in ANIMALS:
        if only and name not in only.split(","):
            continue
        artlib.reset_scene()
        mb, mats = maker()
        mesh = rig.build_mesh(mb, name + "Mesh", mats)
        arm = rig.build_armature(name, joints, bones, mesh)
        rig.key_clips(arm, clips, bones)
        path = os.path.join(outdir, name + ".glb")
        artlib.export_glb(path, animations=True, skins=True)
        artlib.report(path)
        if "check" in args:
            folder = args["check"]
            bpy.ops.mesh.primitive_plane_add(size=size * 4, location=(0, 0, 0 if name not in ("Dolphin", "Fish") else -size * 0.3))
            bpy.context.object.data.materials.append(artlib.material("CheckGround", (0.55, 0.5, 0.4)))
            mid = size * (0.25 if name not in ("Dolphin", "Fish") else 0.0)
            paths = []
            shots = [(None, 0)] + [(c[0], c[1] * f) for c in clips for f in (0.25, 0.6)]
            for clip, t in shots:
                rig.show(arm, clip, t)
                prefix = os.path.join(folder, "%s-%s-%s" % (name, clip, round(t, 2)))
                views = [("f", P(size * 1.1, size * 1.2, mid + size * 0.6))]
                if clip is None:
                    views.append(("s", P(-size * 1.8, 0, mid + size * 0.2)))
                artlib.render_views(prefix, P(0, 0, mid), views, size=(280, 240))
                paths += ["%s-%s.png" % (prefix, v[0]) for v in views]
            artlib.contact_sheet(paths, 5, os.path.join(folder, "sheet-%s.png" % name))


main()
