"""One rig and one mesh generator for every person in the world: a Person is a handful of numbers
and choices (height, head size, build, hair, hat, outfit, colours); build() turns it into a
skinned mesh on the shared rig, and CLIPS gives every person the same clips.

Model space as the gull's: facing forward (+Z once exported), feet on the ground at the origin,
_L is the person's own left. Chunky proportions (big head, short limbs) so a person reads at phone
size from the gull's height."""
import math
from dataclasses import dataclass, field

from mathutils import Quaternion, Vector

import artlib
import rig
from artlib import P
from rig import TAU, ball, box, keyed, tube

BONES = ["root", "hips", "spine", "chest", "neck", "head", "upperarm_L", "forearm_L", "hand_L", "upperarm_R",
         "forearm_R", "hand_R", "thigh_L", "shin_L", "foot_L", "thigh_R", "shin_R", "foot_R"]
MATERIALS = ["Skin", "Hair", "Top", "Bottoms", "Shoes", "Eyes", "Accent"]
SKIN, HAIR, TOP, BOTTOMS, SHOES, EYES, ACCENT = range(7)


def lin(rgb):
    return tuple(((c / 255) / 12.92 if c / 255 <= 0.04045 else ((c / 255 + 0.055) / 1.055) ** 2.4) for c in rgb)


@dataclass
class Person:
    name: str
    height: float = 1.75
    head: float = 0.17  # head radius
    hip: float = 0.5  # hip joint height, as a share of the height
    shoulders: float = 0.2  # half width at the shoulder joints
    hips_w: float = 0.13
    belly: float = 1.0  # front depth of the torso
    limb: float = 1.0  # thickness of arms and legs
    hair: str = "short"  # short, long, bald, none
    hat: str = ""  # cap, beret, bucket
    face: str = ""  # moustache, beard
    glasses: bool = False
    outfit: list = field(default_factory=list)  # apron, dress, scarf, bib, shorts, short_sleeves
    colours: dict = field(default_factory=dict)  # material name -> sRGB


def joints(p):
    h = p.height
    k = h / 1.75
    head_c = h - p.head * 1.05
    head_j = head_c - p.head * 0.75
    neck = head_j - 0.07 * k
    sh = neck - 0.015 * k
    hip = p.hip * h
    ankle = 0.075 * k
    knee = ankle + (hip - ankle) * 0.5
    torso = sh - hip
    wrist = hip - 0.02 * k
    elbow = sh - (sh - wrist) * 0.48
    palm = wrist - 0.045 * k
    j = {
        "root": (None, (0, 0, 0)),
        "hips": ("root", (0, 0, hip + 0.03 * k)),
        "spine": ("hips", (0, 0, hip + torso * 0.3)),
        "chest": ("spine", (0, 0, hip + torso * 0.62)),
        "neck": ("chest", (0, 0, neck)),
        "head": ("neck", (0, 0, head_j)),
        "upperarm_L": ("chest", (p.shoulders, 0, sh)),
        "forearm_L": ("upperarm_L", (p.shoulders + 0.02 * k, 0, elbow)),
        "hand_L": ("forearm_L", (p.shoulders + 0.035 * k, 0.005, palm)),
        "thigh_L": ("hips", (p.hips_w * 0.62, 0, hip)),
        "shin_L": ("thigh_L", (p.hips_w * 0.62, 0.005, knee)),
        "foot_L": ("shin_L", (p.hips_w * 0.62, 0, ankle)),
    }
    for name in [n for n in j if n.endswith("_L")]:
        parent, (x, f, u) = j[name]
        j[name.replace("_L", "_R")] = (parent.replace("_L", "_R"), (-x, f, u))
    return j, dict(head_c=head_c, sh=sh, hip=hip, ankle=ankle, knee=knee, k=k)


def smooth(e0, e1, x):
    return artlib.smoothstep(e0, e1, x)


def build(p):
    """The person's mesh builder and materials; the mesh is in the rest pose of joints(p)."""
    j, m = joints(p)
    k, r = m["k"], p.head
    mb = artlib.MeshBuilder()
    J = {n: P(*v[1]) for n, v in j.items()}

    # Pelvis and torso: elliptic rings up the body, weighted hips -> spine -> chest by height.
    hip, sh = m["hip"], m["sh"]
    z_sp, z_ch = J["spine"].z, J["chest"].z

    def torso_w(pt, t):
        z = pt.z
        wc = smooth(z_sp, z_ch + 0.04 * k, z)
        wh = 1 - smooth(hip, z_sp + 0.03 * k, z)
        return {"hips": wh, "spine": max(0.0, 1 - wc - wh), "chest": wc}

    def rings(rows):
        out = []
        for z, half, front, back in rows:
            out.append((P(0, 0, z), Vector((1, 0, 0)), Vector((0, -1, 0)), half, half, front, back))
        return out

    hw, sw = p.hips_w, p.shoulders
    d = 0.11 * k
    pelvis = [(hip - 0.07 * k, hw * 0.55, d * 0.6, d * 0.6), (hip - 0.03 * k, hw + 0.02 * k, d * 0.9, d),
              (hip + 0.05 * k, hw + 0.035 * k, d * p.belly, d * 1.05), (z_sp + 0.02 * k, hw + 0.012 * k, d * 0.88 * p.belly, d * 0.88)]
    mb.loft(rings(pelvis), 14, (0, 0, 1, 1), BOTTOMS, torso_w)
    body = [(z_sp - 0.03 * k, hw + 0.04 * k, d * 1.05 * p.belly, d * 1.03),
            (z_sp + (z_ch - z_sp) * 0.5, (hw + sw) * 0.5 + 0.035 * k, d * 1.12 * p.belly, d * 1.02),
            (z_ch, sw * 0.9 + 0.03 * k, d * 1.05 * (1 + (p.belly - 1) * 0.5), d * 0.95),
            (sh - 0.01 * k, sw * 0.88, d * 0.85, d * 0.8), (sh + 0.035 * k, sw * 0.55, d * 0.6, d * 0.55)]
    mb.loft(rings(body), 14, (0, 0, 1, 1), TOP, torso_w)

    # Neck and head.
    tube(mb, J["neck"] - Vector((0, 0, 0.03 * k)), J["head"] + Vector((0, 0, 0.04 * k)), 0.045 * k, 0.042 * k,
         SKIN, {"neck": 1.0}, n=8)
    hc = P(0, 0, m["head_c"])
    H = {"head": 1.0}

    def at(x, f, u):  # a point on the head, in head radii
        return hc + P(x * r, f * r, u * r)

    ball(mb, hc, (r * 0.96, r * 0.93, r * 1.04), SKIN, H, seg=16, rings=10)
    for s in (1, -1):
        ball(mb, at(0.34 * s, 0.83, 0.1), (0.12 * r, 0.08 * r, 0.17 * r), EYES, H, seg=8, rings=6)
        ball(mb, at(0.93 * s, -0.02, 0.0), (0.09 * r, 0.12 * r, 0.17 * r), SKIN, H, seg=8, rings=5)
    ball(mb, at(0, 0.93, -0.12), (0.11 * r, 0.1 * r, 0.1 * r), SKIN, H, seg=8, rings=5)
    if p.face != "beard":
        ball(mb, at(0, 0.82, -0.42), (0.16 * r, 0.06 * r, 0.04 * r), EYES, H, seg=8, rings=4)
    if p.glasses:
        for s in (1, -1):
            ball(mb, at(0.35 * s, 0.9, 0.1), (0.27 * r, 0.06 * r, 0.19 * r), EYES, H, seg=10, rings=5)
        tube(mb, at(0.1, 0.96, 0.14), at(-0.1, 0.96, 0.14), 0.025 * r, 0.025 * r, EYES, H, n=5)
        for s in (1, -1):
            tube(mb, at(0.6 * s, 0.86, 0.16), at(0.95 * s, 0.1, 0.16), 0.03 * r, 0.03 * r, EYES, H, n=5)

    if p.hair in ("short", "long"):
        ball(mb, at(0, -0.15, 0.17), (1.04 * r, 1.0 * r, 0.98 * r), HAIR, H, seg=16, rings=10)
    if p.hair == "long":
        ball(mb, at(0, -0.42, -0.45), (0.98 * r, 0.62 * r, 1.05 * r), HAIR, H, seg=14, rings=8)
        for s in (1, -1):
            ball(mb, at(0.72 * s, 0.05, -0.35), (0.3 * r, 0.45 * r, 0.8 * r), HAIR, H, seg=8, rings=6)
    if p.hair == "bald":
        ball(mb, at(0, -0.22, -0.05), (1.03 * r, 0.86 * r, 0.55 * r), HAIR, H, seg=14, rings=8)
    if p.face == "moustache":
        for s in (1, -1):
            ball(mb, at(0.17 * s, 0.9, -0.28), (0.2 * r, 0.09 * r, 0.08 * r), HAIR, H, seg=8, rings=5,
                 tilt=Quaternion((0, 1, 0), -0.35 * s))
    if p.face == "beard":
        ball(mb, at(0, 0.42, -0.5), (0.82 * r, 0.58 * r, 0.62 * r), HAIR, H, seg=12, rings=8)
        ball(mb, at(0, 0.9, -0.27), (0.34 * r, 0.1 * r, 0.09 * r), HAIR, H, seg=8, rings=5)

    if p.hat == "cap":
        ball(mb, at(0, -0.1, 0.32), (1.03 * r, 1.0 * r, 0.78 * r), ACCENT, H, seg=16, rings=9)
        ball(mb, at(0, 0.85, 0.42), (0.72 * r, 0.5 * r, 0.07 * r), ACCENT, H, seg=12, rings=4,
             tilt=Quaternion((1, 0, 0), -0.12))
    if p.hat == "beret":
        ball(mb, at(0.12, -0.08, 0.78), (1.1 * r, 1.05 * r, 0.36 * r), ACCENT, H, seg=16, rings=7,
             tilt=Quaternion((0, 1, 0), 0.22))
        tube(mb, at(0.3, -0.08, 1.05), at(0.33, -0.08, 1.2), 0.05 * r, 0.02 * r, ACCENT, H, n=5)
    if p.hat == "bucket":
        tube(mb, at(0, -0.08, 0.38), at(0, -0.08, 1.12), 1.0 * r, 0.82 * r, ACCENT, H, n=16)
        tube(mb, at(0, -0.05, 0.34), at(0, -0.05, 0.42), 1.42 * r, 1.2 * r, ACCENT, H, n=16)

    # Arms: a rounded shoulder, sleeve, elbow, forearm and a mitten hand, each on its bone.
    lk = p.limb * k
    for s in ("L", "R"):
        ua, fa, hd = J["upperarm_" + s], J["forearm_" + s], J["hand_" + s]
        short = "short_sleeves" in p.outfit
        ball(mb, ua, (0.072 * lk, 0.072 * lk, 0.076 * lk), TOP, {"upperarm_" + s: 1.0}, seg=10, rings=6)
        if short:  # a flared sleeve over the bare arm
            tube(mb, ua, ua + (fa - ua) * 0.5, 0.068 * lk, 0.066 * lk, TOP, {"upperarm_" + s: 1.0}, n=9)
            tube(mb, ua + (fa - ua) * 0.3, fa, 0.054 * lk, 0.048 * lk, SKIN, {"upperarm_" + s: 1.0}, n=8)
        else:
            tube(mb, ua, fa, 0.066 * lk, 0.056 * lk, TOP, {"upperarm_" + s: 1.0}, n=9)
        ball(mb, fa, (0.046 * lk,) * 3, SKIN if short else TOP, {"forearm_" + s: 1.0}, seg=8, rings=5)
        tube(mb, fa, hd + (fa - hd).normalized() * 0.035 * k, 0.052 * lk, 0.044 * lk, SKIN if short else TOP,
             {"forearm_" + s: 1.0}, n=8)
        ball(mb, hd, (0.05 * lk, 0.044 * lk, 0.058 * lk), SKIN, {"hand_" + s: 1.0}, seg=10, rings=6)

    # Legs and shoes.
    shorts = "shorts" in p.outfit
    for s in ("L", "R"):
        th, sn, ft = J["thigh_" + s], J["shin_" + s], J["foot_" + s]
        if shorts:  # wide legs ending above the knee, bare legs below
            tube(mb, th + Vector((0, 0, 0.03 * k)), th + (sn - th) * 0.6, 0.096 * lk, 0.094 * lk, BOTTOMS,
                 {"thigh_" + s: 1.0}, n=10)
            tube(mb, th + (sn - th) * 0.4, sn, 0.072 * lk, 0.066 * lk, SKIN, {"thigh_" + s: 1.0}, n=9)
        else:
            tube(mb, th + Vector((0, 0, 0.03 * k)), sn, 0.094 * lk, 0.074 * lk, BOTTOMS, {"thigh_" + s: 1.0}, n=10)
        ball(mb, sn, (0.062 * lk,) * 3, SKIN if shorts else BOTTOMS, {"shin_" + s: 1.0},
             seg=8, rings=5)
        tube(mb, sn, ft + Vector((0, 0, 0.02 * k)), 0.068 * lk, 0.056 * lk, SKIN if shorts else BOTTOMS,
             {"shin_" + s: 1.0}, n=9)
        if shorts:
            tube(mb, ft + Vector((0, 0, 0.075 * k)), ft + Vector((0, 0, 0.01 * k)), 0.058 * lk, 0.058 * lk, SHOES,
                 {"shin_" + s: 1.0}, n=9)
        ball(mb, ft + P(0, 0.045 * k, -0.03 * k), (0.07 * lk, 0.12 * k, 0.05 * k), SHOES, {"foot_" + s: 1.0},
             seg=10, rings=6)

    # Outfits.
    if "dress" in p.outfit:
        top, hem = z_sp + 0.02 * k, m["knee"] + 0.02 * k
        rows = []
        for i in range(5):
            t = i / 4
            z = top + (hem - top) * t
            half = hw + 0.04 * k + 0.13 * k * t ** 1.3
            rows.append((z, half, d * (1.0 + 0.9 * t), d * (1.0 + 0.8 * t)))

        def skirt_w(pt, t):
            side = "thigh_L" if pt.x > 0 else "thigh_R"
            w = 0.45 * t * min(1.0, abs(pt.x) / (hw + 0.05))
            return {"hips": 1 - w, side: w}

        mb.loft(rings(rows), 16, (0, 0, 1, 1), TOP, skirt_w, caps=(True, True))
    if "apron" in p.outfit:
        f = d * p.belly
        z0, z1 = hip - 0.28 * k, z_ch + 0.05 * k
        rows = []
        for i in range(6):
            t = i / 5
            z = z0 + (z1 - z0) * t
            bulge = f * (1.12 + 0.1 * math.sin(math.pi * min(1.0, t * 1.3))) if t > 0.35 else f * (1.1 + (0.35 - t) * 0.8)
            rows.append((z, (hw + 0.02 * k) * (1.0 - 0.25 * t), bulge))
        ids = []
        cols = 5
        for z, half, fr in rows:
            row = []
            for c in range(cols):
                x = -half + 2 * half * c / (cols - 1)
                pt = P(x, fr * (1 - 0.35 * (x / half) ** 2) + 0.008, z)
                row.append(mb.vert(pt, torso_w(pt, 0) if z > hip else {"hips": 1.0}))
            ids.append(row)
        for a in range(len(rows) - 1):
            for c in range(cols - 1):
                q = [ids[a][c], ids[a][c + 1], ids[a + 1][c + 1], ids[a + 1][c]]
                mb.face(q, [(0, 0)] * 4, ACCENT)  # one-sided, facing out: its back is against the body
    if "bib" in p.outfit:
        f = d * p.belly
        rows = [(z_sp, hw + 0.045 * k, f * 1.1 + 0.006), (z_ch + 0.06 * k, sw * 0.62, f * 1.05 + 0.006)]
        ids = []
        for z, half, fr in rows:
            ids.append([mb.vert(P(x, fr * (1 - 0.3 * (x / half) ** 2), z), torso_w(P(0, 0, z), 0))
                        for x in (-half, -half / 2, 0, half / 2, half)])
        for c in range(4):
            q = [ids[0][c], ids[0][c + 1], ids[1][c + 1], ids[1][c]]
            mb.face(q, [(0, 0)] * 4, BOTTOMS)
        for s in (1, -1):
            tube(mb, P(s * sw * 0.45, f * 1.0, z_ch + 0.06 * k), P(s * sw * 0.5, -d * 0.6, sh + 0.02 * k),
                 0.018 * k, 0.018 * k, BOTTOMS, {"chest": 1.0}, n=5)
    if "belt" in p.outfit:
        n = 16
        zb = hip + 0.05 * k
        ring = []
        for i in range(n + 1):
            a = TAU * i / n
            c = P(math.cos(a) * (hw + 0.045 * k), math.sin(a) * (d * (p.belly if math.sin(a) > 0 else 1.05) + 0.012), zb)
            out = Vector((math.cos(a), -math.sin(a), 0))
            ring.append((c, out, Vector((0, 0, 1)), 0.012 * k, 0.012 * k, 0.024 * k, 0.024 * k))
        mb.loft(ring[:-1] + [ring[0]], 6, (0, 0, 1, 1), ACCENT, lambda pt, t: torso_w(pt, t), caps=(False, False))
        box(mb, P(0, d * p.belly + 0.024, zb), (0.06 * k, 0.014, 0.045 * k), SHOES, torso_w(P(0, 0, zb), 0))
    if "flower" in p.outfit:  # a flower tucked over the left ear
        centre = at(0.9, 0.1, 0.58)
        for i in range(5):
            a = TAU * i / 5
            ball(mb, centre + P(0.03 * r, 0.14 * math.cos(a) * r, 0.14 * math.sin(a) * r), (0.1 * r, 0.16 * r, 0.16 * r),
                 ACCENT, H, seg=8, rings=5)
        ball(mb, centre + P(0.1 * r, 0, 0), (0.09 * r,) * 3, SHOES, H, seg=8, rings=5)
    if "scarf" in p.outfit:
        n = 12
        ring = []
        zc = J["neck"].z + 0.005 * k
        for i in range(n + 1):
            a = TAU * i / n
            c = P(math.cos(a) * 0.062 * k, math.sin(a) * 0.062 * k, zc)
            out = Vector((math.cos(a), -math.sin(a), 0))
            ring.append((c, out, Vector((0, 0, 1)), 0.03 * k, 0.03 * k, 0.035 * k, 0.035 * k))
        mb.loft(ring[:-1] + [ring[0]], 6, (0, 0, 1, 1), ACCENT, lambda pt, t: {"chest": 1.0}, caps=(False, False))
        tube(mb, P(0.05 * k, d * 0.95, zc - 0.02 * k), P(0.07 * k, d * 1.05 * p.belly + 0.02, zc - 0.25 * k),
             0.035 * k, 0.03 * k, ACCENT, {"chest": 1.0}, n=6, squash=0.45)

    mats = [artlib.material(name, lin(p.colours[name]), 0.35 if name == "Eyes" else 0.75)
            for name in MATERIALS]
    return mb, mats, j


# ---------------------------------------------------------------- clips
# A clip is (name, seconds, f(t, person joints) -> pose dict); rig.key_clips calls them with t.

def breathe(t, period):
    return 0.5 - 0.5 * math.cos(TAU * t / period)


def stand(t=0.0):
    b = breathe(t, 2.0)
    return {"chest": (-1.5 * b, 0, 0), "upperarm_L": (0, -4 - 1.5 * b, 0), "upperarm_R": (0, 4 + 1.5 * b, 0),
            "forearm_L": (-10, 0, 0), "forearm_R": (-10, 0, 0), "head": (1.0 * b, 0, 0)}


def idle(j):
    look = keyed([(0, {"head": (0, 0, 0)}), (0.5, {"head": (0, 0, 18)}), (0.9, {"head": (0, 0, 18)}),
                  (1.3, {"head": (4, 0, -10)}), (1.7, {"head": (4, 0, -10)}), (2.0, {"head": (0, 0, 0)})])

    def f(t):
        out = stand(t)
        out["neck"] = look(t)["head"]
        return out
    return f


def gait(period, stride, knee, arm, elbow, lean, bob, lift):
    def f(t):
        p = TAU * t / period
        s, c = math.sin(p), math.cos(p)
        out = {}
        for side, sign in (("L", 1), ("R", -1)):
            ss, cc = s * sign, c * sign
            out["thigh_" + side] = (-stride * ss - lift * max(0.0, cc) ** 2, 0, 0)
            bend = knee * max(0.0, cc) ** 1.5 + 6
            out["shin_" + side] = (bend, 0, 0)
            out["foot_" + side] = (-0.4 * bend + 0.5 * stride * ss * 0.4, 0, 0)
            out["upperarm_" + side] = (arm * ss, -4 * sign, 0)
            out["forearm_" + side] = (-elbow - 0.3 * elbow * max(0.0, -ss), 0, 0)
        out["hips_at"] = (0, 0, -bob + bob * math.cos(2 * p))
        out["hips"] = (0, 0, 4 * s)
        out["chest"] = (lean, 0, -7 * s)
        out["head"] = (-lean * 0.6, 0, 3 * s)
        return out
    return f


def throw_clip(t):
    k = keyed([
        (0.0, {**stand(), "upperarm_R": (0, 4, 0)}),
        (0.35, {"upperarm_R": (150, 22, 0), "forearm_R": (60, 0, 0), "upperarm_L": (-70, -15, 0),
                "forearm_L": (-20, 0, 0), "chest": (-8, 0, -28), "hips": (0, 0, -10), "thigh_L": (-25, 0, 0),
                "shin_L": (20, 0, 0), "thigh_R": (12, 0, 0), "shin_R": (8, 0, 0), "hips_at": (0, 0, -0.02)}),
        (0.45, {"upperarm_R": (235, 12, 0), "forearm_R": (-5, 0, 0), "upperarm_L": (-20, -10, 0),
                "forearm_L": (-30, 0, 0), "chest": (12, 0, 20), "hips": (0, 0, 8), "thigh_L": (-25, 0, 0),
                "shin_L": (20, 0, 0), "thigh_R": (10, 0, 0), "shin_R": (15, 0, 0), "hips_at": (0, 0, -0.03)}),
        (0.62, {"upperarm_R": (300, -12, 0), "forearm_R": (-25, 0, 0), "upperarm_L": (15, -8, 0),
                "forearm_L": (-25, 0, 0), "chest": (20, 0, 28), "hips": (0, 0, 10), "thigh_L": (-20, 0, 0),
                "shin_L": (18, 0, 0), "thigh_R": (8, 0, 0), "shin_R": (18, 0, 0), "hips_at": (0, 0, -0.03)}),
        (1.0, {**stand(), "upperarm_R": (360, 4, 0)}),
    ])
    return k(t)


def clap(j):
    """Three claps a second in front of the chest, found by reaching each hand to its mark."""
    chest = P(*j["chest"][1])
    sw = j["upperarm_L"][1][0]

    def f(t):
        x = 0.5 - 0.5 * math.cos(TAU * 3 * t)  # 0 = hands together, 1 = apart
        out = stand(t)
        out["chest"] = (3, 0, 0)
        out["head"] = (-6 + 4 * math.sin(TAU * t), 0, 0)
        k = sw / 0.2
        for side, sign in (("L", 1), ("R", -1)):
            target = chest + P(sign * (0.038 + 0.1 * x) * k, 0.3 * k, 0.04 * k)
            rig.two_bone(out, j, "upperarm_" + side, "forearm_" + side, "hand_" + side, target,
                         P(sign * 0.6, -0.2, -1.0))
        return out
    return f


def sit(j):
    hip = j["thigh_L"][1][2]
    knee = j["shin_L"][1][2]
    seat = dict(stand())
    seat.update({"hips_at": (0, -0.03, -(hip - knee)), "thigh_L": (-88, -4, 0), "thigh_R": (-88, 4, 0),
                 "shin_L": (86, 0, 0), "shin_R": (86, 0, 0), "foot_L": (2, 0, 0), "foot_R": (2, 0, 0),
                 "chest": (-4, 0, 0), "upperarm_L": (-28, 4, 0), "upperarm_R": (-28, -4, 0),
                 "forearm_L": (-38, 0, 0), "forearm_R": (-38, 0, 0), "spine": (4, 0, 0)})
    return keyed([(0, stand()), (0.5, seat), (1.0, seat)])


def talk(t):
    p = TAU * t / 2.0
    out = stand(t)
    g = 0.5 - 0.5 * math.cos(2 * p)
    out.update({
        "upperarm_R": (-32 - 14 * g, 14 + 4 * math.sin(p), 0), "forearm_R": (-55 - 25 * g, 0, 10 * math.sin(2 * p)),
        "upperarm_L": (-12 - 10 * (0.5 - 0.5 * math.cos(p)), -10, 0), "forearm_L": (-30 - 20 * (0.5 - 0.5 * math.cos(p)), 0, 0),
        "head": (5 * math.sin(2 * p) ** 2 - 2, 4 * math.sin(p), 8 * math.sin(p)),
        "chest": (0, 0, 5 * math.sin(p)),
    })
    return out


def joy(j):
    """Cheering: two hops a second with both arms up in a V; the feet are reached to the ground
    (or just above it in the air), so they never sink."""
    def f(t):
        p = TAU * t / 0.5
        up = max(0.0, math.sin(p))
        crouch = max(0.0, -math.sin(p))
        k = j["thigh_L"][1][2] / 0.875
        out = {"hips_at": (0, 0, (0.07 * up - 0.07 * crouch) * k), "chest": (-6 * up + 6 * crouch, 0, 0),
               "head": (-12, 0, 0),
               "upperarm_L": (-20, -150 - 12 * up, 0), "upperarm_R": (-20, 150 + 12 * up, 0),
               "forearm_L": (-15, -10 * up, 0), "forearm_R": (-15, 10 * up, 0)}
        for side in ("L", "R"):
            x, fwd, u = j["foot_" + side][1]
            rig.two_bone(out, j, "thigh_" + side, "shin_" + side, "foot_" + side,
                         P(x, fwd + 0.01, u + 0.05 * up * k), P(0, 1, 0))
            out["foot_" + side] = (-10 * up, 0, 0)
        return out
    return f


def clips(j):
    return [
        ("idle", 2.0, idle(j)),
        ("walk", 1.0, gait(1.0, 26, 38, 22, 18, 3, 0.012, 6)),
        ("run", 0.625, gait(0.625, 44, 88, 42, 80, 12, 0.03, 22)),
        ("throw", 1.0, throw_clip),
        ("clap", 1.0, clap(j)),
        ("sit", 1.0, sit(j)),
        ("talk", 2.0, talk),
        ("joy", 1.0, joy(j)),
    ]
