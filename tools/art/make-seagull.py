"""The herring gull: a skinned low-poly mesh, its plumage texture, the rig and every clip.

blender -b --python tools/art/make-seagull.py -- --out content/models/Seagull.glb
  [--skins content/textures/seagull] [--check DIR]   (DIR gets check renders; keep it outside the repo)
Writes skin 0; the paid skins 1..4 are painted over this mesh's UVs by make-seagull-skins.py.

Model space: the gull faces forward, stands on the ground between its feet, 0.45 m tall. The mesh is
bound with the wings spread (that is the bind pose); every ground clip folds them along the back.
"""
import math
import os
import sys

import bpy
import numpy as np
from mathutils import Matrix, Quaternion, Vector

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib  # noqa: E402
from artlib import P, catmull, smoothstep  # noqa: E402

FPS = 24
TEX = 512

# Texture atlas, in UV space (v up). Both wings share one island so skins stay symmetric.
BODY_UV = (0.0, 0.0, 1.0, 0.46)
WING_UV = (0.0, 0.5, 1.0, 0.84)
TAIL_UV = (0.0, 0.88, 0.45, 1.0)
HEAD_UV = (0.55, 0.88, 1.0, 1.0)

# Joint positions (model coordinates: x to the gull's left, forward, up).
SHOULDER = (0.104, 0.075, 0.27)
JOINTS = {
    "root": (None, (0, 0, 0)),
    "body": ("root", (0, 0.0, 0.265)),
    "neck": ("body", (0, 0.11, 0.30)),
    "head": ("neck", (0, 0.15, 0.39)),
    "beak": ("head", (0, 0.222, 0.386)),
    "tail": ("body", (0, -0.19, 0.285)),
    "wing_L_1": ("body", SHOULDER),
    "wing_L_2": ("wing_L_1", (SHOULDER[0] + 0.15, SHOULDER[1], SHOULDER[2])),
    "wing_L_3": ("wing_L_2", (SHOULDER[0] + 0.29, SHOULDER[1], SHOULDER[2])),
    "leg_L": ("root", (0.042, 0.0, 0.20)),
    "foot_L": ("leg_L", (0.046, 0.012, 0.014)),
}
for name in [n for n in JOINTS if n.endswith("_L") or "_L_" in n]:
    parent, (x, f, u) = JOINTS[name]
    JOINTS[name.replace("_L", "_R")] = (parent.replace("_L", "_R") if parent else None, (-x, f, u))

# The shapes below are drawn on a taller-legged gull; the whole upper body then comes down by
# GULL_DROP (shortening the legs) and everything grows by GULL_SCALE, back to 0.45 m. The
# gadgets use the same two numbers.
def fit(co, kind):
    """co in Blender axes; kind: 'upper', 'leg' (drops with its height), 'foot' or 'root'."""
    x, y, z = co
    hip, ankle = JOINTS["leg_L"][1][2], JOINTS["foot_L"][1][2]
    if kind == "upper":
        z -= artlib.GULL_DROP
    elif kind == "leg":
        z -= artlib.GULL_DROP * min(1.0, max(0.0, (z - ankle) / (hip - ankle)))
    return Vector((x, y, z)) * artlib.GULL_SCALE


def joint_kind(name):
    return "root" if name == "root" else "foot" if name.startswith("foot") else "upper"


def vertex_kind(weights):
    if any(b.startswith("foot") for b in weights):
        return "foot"
    return "leg" if any(b.startswith("leg") for b in weights) else "upper"


BONES = ["root", "body", "neck", "head", "beak", "wing_L_1", "wing_L_2", "wing_L_3", "wing_R_1", "wing_R_2",
         "wing_R_3", "tail", "leg_L", "leg_R", "foot_L", "foot_R"]

# Colours: texture bytes are sRGB, material factors are linear.
WHITE = (246, 246, 243)
GREY = (138, 154, 176)
BLACK = (28, 28, 34)
SPOT = (242, 242, 240)
SKINS = [GREY]  # back and wing colour of skin 0, the classic gull; make-seagull-skins.py paints 1..4
YELLOW = (0.93, 0.62, 0.05)
RED = (0.75, 0.03, 0.02)


def lin(v):
    return tuple(((c / 255) / 12.92 if c / 255 <= 0.04045 else ((c / 255 + 0.055) / 1.055) ** 2.4) for c in v)


# ---------------------------------------------------------------- geometry

def along_fwd_rings(ctrl, count):
    """Rings across the forward axis from (fwd, up, half width, top, bottom) control rows."""
    rings = []
    for fwd, up, rx, rt, rb in catmull(ctrl, count):
        rings.append((P(0, fwd, up), Vector((1, 0, 0)), Vector((0, 0, 1)), rx, rx, rt, rb))
    return rings


def body_weights(p, t):
    fwd = -p.y
    w_tail = 0.6 * smoothstep(-0.16, -0.26, fwd)
    w_neck = 0.5 * smoothstep(0.12, 0.19, fwd) * smoothstep(0.27, 0.33, p.z)
    return {"body": 1 - w_tail - w_neck, "tail": w_tail, "neck": w_neck}


def build_gull():
    mb = artlib.MeshBuilder()
    BODY, BEAK, FEET, EYE = 0, 1, 2, 3

    body = [(-0.275, 0.29, 0.006, 0.006, 0.006), (-0.235, 0.287, 0.032, 0.026, 0.026),
            (-0.17, 0.278, 0.062, 0.05, 0.062), (-0.09, 0.266, 0.082, 0.064, 0.09),
            (0.0, 0.262, 0.087, 0.07, 0.096), (0.07, 0.27, 0.087, 0.072, 0.092),
            (0.125, 0.29, 0.075, 0.064, 0.074), (0.165, 0.305, 0.045, 0.04, 0.042),
            (0.185, 0.312, 0.006, 0.006, 0.006)]
    mb.loft(along_fwd_rings(body, 17), 22, BODY_UV, BODY, body_weights, caps=(True, True), u0=0.5)

    # Neck: a tube from inside the chest up into the head, hidden at both ends.
    base, top = P(0, 0.10, 0.27), P(0, 0.158, 0.386)
    axis = (top - base).normalized()
    side = Vector((1, 0, 0))
    front = axis.cross(side).normalized()
    rings = []
    for k, r in enumerate([0.062, 0.054, 0.05, 0.046, 0.04]):
        c = base + (top - base) * (k / 4)
        rings.append((c, side, front, r, r, r * 1.05, r))
    mb.loft(rings, 14, HEAD_UV, BODY, lambda p, t: {"body": max(0.0, 1 - 2 * t), "neck": 1 - abs(2 * t - 1) * 0.5,
                                                    "head": max(0.0, 2 * t - 1)})

    # Head: round crown, forehead sloping into the beak.
    head = [(0.1, 0.398, 0.006, 0.006, 0.006), (0.115, 0.4, 0.036, 0.038, 0.04),
            (0.14, 0.402, 0.05, 0.05, 0.05), (0.172, 0.4, 0.05, 0.046, 0.049),
            (0.2, 0.394, 0.043, 0.035, 0.044), (0.222, 0.389, 0.031, 0.025, 0.033),
            (0.236, 0.387, 0.022, 0.019, 0.025), (0.246, 0.386, 0.0135, 0.0125, 0.016)]
    mb.loft(along_fwd_rings(head, 11), 16, HEAD_UV, BODY, lambda p, t: {"head": 1.0}, u0=0.5)

    # Beak: deep at the base, the upper mandible hooks over the tip, a bulge (gonys) with the red spot.
    beak = [(0.212, 0.388, 0.017, 0.016, 0.02), (0.24, 0.386, 0.0145, 0.0135, 0.017),
            (0.268, 0.385, 0.0115, 0.0115, 0.0135), (0.29, 0.384, 0.0095, 0.0105, 0.015),
            (0.306, 0.382, 0.008, 0.011, 0.009), (0.319, 0.378, 0.0065, 0.0095, 0.0055),
            (0.328, 0.371, 0.0045, 0.0065, 0.003), (0.332, 0.363, 0.0015, 0.0015, 0.0015)]

    # GullBeak's own colour is yellow; the vertex colours only redden the spot, so the beak
    # stays yellow where vertex colours are not drawn.
    def beak_colour(c):
        spot = 0.283 < -c.y < 0.31 and c.z < 0.379 and abs(c.x) < 0.012
        return tuple(r / y for r, y in zip(RED, YELLOW)) if spot else (1.0, 1.0, 1.0)

    mb.loft(along_fwd_rings(beak, 10), 10, HEAD_UV, BEAK, lambda p, t: {"beak": 1.0}, color_fn=beak_colour,
            u0=0.5)

    # Eyes.
    for side in (1, -1):
        c = P(side * 0.0385, 0.192, 0.405)
        rings = []
        for k in range(5):
            a = math.pi * (k + 0.5) / 5
            rings.append((c + Vector((side * 0.011 * math.cos(a), 0, 0)), Vector((0, 1, 0)), Vector((0, 0, 1)),
                          0.011 * math.sin(a), 0.011 * math.sin(a), 0.011 * math.sin(a), 0.011 * math.sin(a)))
        mb.loft(rings, 8, HEAD_UV, EYE, lambda p, t: {"head": 1.0})

    build_wings(mb, BODY)
    build_tail(mb, BODY)
    build_legs(mb, FEET)
    mb.verts = [fit(v, vertex_kind(w)) for v, w in zip(mb.verts, mb.weights)]
    return mb


WING_CTRL = [  # span fraction, chord, leading edge (fwd offset from the shoulder), thickness,
#   lift (the section sits that far above the shoulder, so the folded wing clears the body)
    (0.0, 0.05, -0.01, 0.012, 0.014), (0.07, 0.1, 0.0, 0.024, 0.018), (0.15, 0.112, 0.006, 0.02, 0.022), (0.33, 0.112, 0.0, 0.016, 0.02),
    (0.5, 0.105, -0.01, 0.013, 0.014), (0.65, 0.088, -0.024, 0.011, 0.008), (0.8, 0.068, -0.045, 0.009, 0.006),
    (0.92, 0.042, -0.072, 0.006, 0.004), (1.0, 0.01, -0.1, 0.003, 0.001)]
WING_LEN = 0.48


def build_wings(mb, mat):
    rows = catmull(WING_CTRL, 17)
    for side in (1, -1):
        sx, f0, u0 = SHOULDER
        names = ["wing_%s_%d" % ("L" if side > 0 else "R", i) for i in (1, 2, 3)]
        rings = []
        for s, chord, le, thick, lift in rows:
            x = -0.025 + s * (WING_LEN + 0.025)
            c = P(side * (sx + x), f0 + le - chord / 2, u0 + lift)
            rings.append((c, Vector((0, -1, 0)), Vector((0, 0, 1)), chord / 2, chord / 2, thick / 2, thick / 2))

        def weights(p, t, names=names):
            x = abs(p.x) - sx
            w2 = smoothstep(0.12, 0.17, x)
            w3 = smoothstep(0.27, 0.31, x)
            return {names[0]: 1 - w2, names[1]: w2 - w3, names[2]: w3}

        mb.loft(rings, 10, WING_UV, mat, weights, vs=[r[0] for r in rows])


def build_tail(mb, mat):
    ctrl = [(-0.185, 0.29, 0.03, 0.01, 0.01), (-0.23, 0.288, 0.045, 0.008, 0.008),
            (-0.28, 0.284, 0.062, 0.007, 0.006), (-0.325, 0.279, 0.074, 0.005, 0.005),
            (-0.342, 0.277, 0.06, 0.004, 0.004), (-0.35, 0.276, 0.02, 0.003, 0.003)]
    rings = along_fwd_rings(ctrl, 8)
    mb.loft(rings, 12, TAIL_UV, mat, lambda p, t: {"tail": 1.0 if t > 0.2 else 0.7, "body": 0.0 if t > 0.2 else 0.3},
            u0=0.5)


def build_legs(mb, mat):
    for side in (1, -1):
        L = "L" if side > 0 else "R"
        hip = Vector(JOINTS["leg_" + L][1])
        ankle = Vector(JOINTS["foot_" + L][1])
        rings = []
        for k in range(4):
            t = k / 3
            x, f, u = hip.lerp(ankle, t)
            r = 0.015 * (1 - t) + 0.0095 * t
            rings.append((P(x, f, u), Vector((1, 0, 0)), Vector((0, 1, 0)), r, r, r, r))
        mb.loft(rings, 6, HEAD_UV, mat, lambda p, t, L=L: {"leg_" + L: 1.0})
        # Webbed foot: three toes joined by webs, a flat plate around the ankle.
        ax, af, au = ankle
        outline = [(0.0, -0.014), (0.022, 0.03), (0.034, 0.066), (0.015, 0.05), (0.003, 0.08),
                   (-0.01, 0.05), (-0.027, 0.062), (-0.016, 0.026)]
        top, bot = [], []
        w = {"foot_" + L: 1.0}
        for ox, of in outline:
            top.append(mb.vert(P(ax + side * ox, af + of, 0.009), w))
            bot.append(mb.vert(P(ax + side * ox, af + of, 0.001), w))
        ct = mb.vert(P(ax, af + 0.03, 0.01), w)
        cb = mb.vert(P(ax, af + 0.03, 0.001), w)
        n = len(outline)
        uv = [(0.6, 0.9)] * 4
        for i in range(n):
            j = (i + 1) % n
            a, b = (i, j) if side < 0 else (j, i)
            mb.face([top[a], top[b], ct], uv[:3], mat, smooth=False)
            mb.face([bot[b], bot[a], cb], uv[:3], mat, smooth=False)
            mb.face([top[b], top[a], bot[a], bot[b]], uv, mat, smooth=False)


# ---------------------------------------------------------------- texture

def paint_plumage(back):
    """The GullBody texture: white head, body and tail, a grey mantle, grey wings with black tips,
    white mirrors and a white trailing edge. `back` is the colour of mantle and wings."""
    h = w = TEX
    img = np.zeros((h, w, 3), dtype=float)
    img[:] = WHITE
    ys, xs = np.mgrid[0:h, 0:w]
    u = (xs + 0.5) / w
    v = 1 - (ys + 0.5) / h
    back = np.array(back, dtype=float)
    white = np.array(WHITE, dtype=float)
    black = np.array(BLACK, dtype=float)
    spot = np.array(SPOT, dtype=float)

    def blend(mask, colour):
        m = mask[..., None]
        img[:] = img * (1 - m) + colour * m

    def soft(e0, e1, x):
        t = np.clip((x - e0) / (e1 - e0), 0, 1)
        return t * t * (3 - 2 * t)

    # Body island: u runs round the body (0.5 = the spine), v from the rump to the breast.
    u0, v0, u1, v1 = BODY_UV
    inb = (v >= v0) & (v <= v1)
    bu = (u - u0) / (u1 - u0)
    bv = (v - v0) / (v1 - v0)
    mantle = soft(0.2, 0.12, np.abs(bu - 0.5)) * soft(0.1, 0.22, bv) * soft(0.8, 0.66, bv)
    blend(mantle * inb, back)

    # Wing island: u round the section (0 and 1 = top middle, 0.25 leading edge, 0.5 underside,
    # 0.75 trailing edge), v from the root to the tip.
    u0, v0, u1, v1 = WING_UV
    inw = (v >= v0) & (v <= v1)
    wu = (u - u0) / (u1 - u0)
    wv = (v - v0) / (v1 - v0)
    top = (wu < 0.25) | (wu > 0.75)
    d_trail = np.abs(wu - 0.75)
    upper = np.where(top, 1.0, 0.0)
    # Underwing: pale grey.
    under = np.array(WHITE) * 0.55 + back * 0.45
    blend(inw * 1.0, under)
    blend(inw * upper, back)
    # Feather rows: two faint lines along the span over the coverts.
    rows = ((np.abs(wu - 0.08) < 0.012) | (np.abs(wu - 0.92) < 0.012) | (np.abs(wu - 0.2) < 0.01)) & (wv < 0.66)
    blend(inw * rows * 0.1, black)
    # White trailing edge on the arm.
    blend(inw * soft(0.09, 0.05, d_trail) * soft(0.66, 0.58, wv), white)
    # Black hand with white mirrors and a white fringe at the very tip.
    tip = soft(0.68, 0.74, wv)
    blend(inw * tip, black)
    mirror = ((wv - 0.9) / 0.035) ** 2 + ((np.minimum(np.abs(wu - 0.0), np.abs(wu - 1.0)) * 1.0 - 0.0) / 0.12) ** 2
    blend(inw * top * (mirror < 1.0), spot)
    mirror2 = ((wv - 0.9) / 0.035) ** 2 + ((wu - 0.5) / 0.12) ** 2
    blend(inw * (mirror2 < 1.0), spot)
    blend(inw * soft(0.975, 0.99, wv), spot)

    # Tail island: white. Head island: white.
    img = np.clip(np.round(img), 0, 255).astype(np.uint8)
    return img


# ---------------------------------------------------------------- rig and clips

def build_armature(mesh_obj):
    data = bpy.data.armatures.new("SeagullRig")
    arm = bpy.data.objects.new("Seagull", data)
    bpy.context.collection.objects.link(arm)
    bpy.context.view_layer.objects.active = arm
    bpy.ops.object.mode_set(mode="EDIT")
    # Every bone points backward with no roll, so all bones share the model's axes: a bone's
    # rotation reads the same on every bone (x pitches, z turns, y rolls) and nodes need no
    # rest rotation.
    for name in BONES:
        parent, pos = JOINTS[name]
        eb = data.edit_bones.new(name)
        eb.head = fit(P(*pos), joint_kind(name))
        eb.tail = eb.head + Vector((0, 0.03, 0))
        eb.roll = 0
    for name in BONES:
        parent = JOINTS[name][0]
        if parent:
            data.edit_bones[name].parent = data.edit_bones[parent]
    bpy.ops.object.mode_set(mode="OBJECT")
    mesh_obj.parent = arm
    mod = mesh_obj.modifiers.new("Armature", "ARMATURE")
    mod.object = arm
    for pb in arm.pose.bones:
        pb.rotation_mode = "QUATERNION"
    return arm


def E(pitch=0.0, roll=0.0, turn=0.0):
    """Rotation in degrees: pitch nose-down about x, roll left-side-down about y, turn to the left
    about z (applied in that order: pitch, roll, turn)."""
    qx = Quaternion((1, 0, 0), math.radians(pitch))
    qy = Quaternion((0, 1, 0), math.radians(roll))
    qz = Quaternion((0, 0, 1), math.radians(turn))
    return qz @ qy @ qx


def frame_quat(span, dorsal):
    """The rotation that takes the spread wing (span along +x, top facing +z) to `span`, `dorsal`."""
    s = Vector(span).normalized()
    d = (Vector(dorsal) - s * s.dot(Vector(dorsal))).normalized()
    y = d.cross(s)
    return Matrix((s, y, d)).transposed().to_quaternion()


# Folded left wing: span back along the body, slightly in and down; top surface out and up.
FOLD_1 = frame_quat(P(-0.1, -1.0, -0.12), P(0.72, 0.0, 0.7))
FOLD_2 = E(roll=-4, turn=3)
FOLD_3 = E(roll=-6, turn=5)


def mirror(q):
    return Quaternion((q.w, q.x, -q.y, -q.z))


def wing(fold=1.0, flap=0.0, sweep=0.0, bend=0.0, twist=0.0, tip=None):
    """Left-wing bone rotations: fold 1 = folded on the back, 0 = spread; flap raises the wing (deg);
    sweep swings it back; bend raises the outer segments; twist pitches the leading edge down."""
    tip = bend if tip is None else tip
    q1 = Quaternion().slerp(FOLD_1, fold) @ E(roll=-flap, turn=sweep, pitch=twist)
    q2 = Quaternion().slerp(FOLD_2, fold) @ E(roll=-bend, turn=sweep * 0.5)
    q3 = Quaternion().slerp(FOLD_3, fold) @ E(roll=-tip, turn=sweep * 0.5)
    return q1, q2, q3


def pose(body=(0, 0, 0), body_at=(0, 0, 0), neck=(0, 0, 0), head=(0, 0, 0), head_at=(0, 0, 0), beak=0.0,
         wl=None, wr=None, tail=(0, 0, 0), spread=1.0, leg_l=0.0, leg_r=0.0, foot_l=0.0, foot_r=0.0,
         root=(0, 0, 0), root_at=(0, 0, 0), legs_at=(0, 0, 0), legs_scale=1.0):
    """A whole-body pose from a few readable numbers. Rotations are (pitch, roll, turn) in degrees,
    positions are (x, forward, up) offsets in metres; wl/wr are wing() keyword dicts (wr defaults
    to the mirror of wl)."""
    ql = wing(**(wl or {}))
    qr = [mirror(q) for q in wing(**(wr if wr is not None else (wl or {})))]
    ls = (legs_scale,) * 3
    out = {
        "root": (E(*root), root_at), "body": (E(*body), body_at), "neck": (E(*neck), (0, 0, 0)),
        "head": (E(*head), head_at), "beak": (E(pitch=beak), (0, 0, 0)),
        "tail": (E(*tail), (0, 0, 0), (spread, 1, spread ** 0.5)),
        "leg_L": (E(pitch=leg_l), legs_at, ls), "leg_R": (E(pitch=leg_r), legs_at, ls),
        "foot_L": (E(pitch=foot_l), (0, 0, 0)), "foot_R": (E(pitch=foot_r), (0, 0, 0)),
    }
    for i in range(3):
        out["wing_L_%d" % (i + 1)] = (ql[i], (0, 0, 0))
        out["wing_R_%d" % (i + 1)] = (qr[i], (0, 0, 0))
    return out


def mix(a, b, t):
    """Blends two keyword dicts of pose() numbers (wing dicts too) for in-between keys."""
    out = {}
    for k in set(a) | set(b):
        va, vb = a.get(k), b.get(k)
        if isinstance(va, dict) or isinstance(vb, dict):
            out[k] = mix(va or {}, vb or {}, t)
        else:
            za = va if va is not None else (0.0 if not isinstance(vb, tuple) else (0,) * len(vb))
            zb = vb if vb is not None else (0.0 if not isinstance(va, tuple) else (0,) * len(va))
            if k in ("spread", "legs_scale", "fold"):
                za = 1.0 if va is None else va
                zb = 1.0 if vb is None else vb
            if isinstance(za, tuple):
                out[k] = tuple(x + (y - x) * t for x, y in zip(za, zb))
            else:
                out[k] = za + (zb - za) * t
    return out


# ---------------------------------------------------------------- the clips
# Each clip is (name, length in seconds, function t -> pose() keywords, key step in frames).
TAU = 2 * math.pi
FLY_LEGS = dict(leg_l=78, leg_r=78, foot_l=60, foot_r=60)


def breathe(t, period=2.0):
    return (0, 0, 0.0035 * (0.5 - 0.5 * math.cos(TAU * t / period)))


def keyed(keys):
    """A clip function from (time, keywords) keys, eased between them."""
    def f(t):
        for (t0, a), (t1, b) in zip(keys, keys[1:]):
            if t0 <= t <= t1:
                x = (t - t0) / (t1 - t0) if t1 > t0 else 1.0
                return mix(a, b, x * x * (3 - 2 * x))
        return keys[-1][1]
    return f


def idle(t):
    k = keyed([(0, {}), (0.35, {"head": (0, 0, 32)}), (0.8, {"head": (6, 0, 32)}), (1.0, {}),
               (1.3, {"head": (-4, 4, -34), "neck": (-4, 0, 0)}), (1.7, {"head": (0, 0, -30)}), (2.0, {})])(t)
    k["body_at"] = breathe(t)
    k["body"] = (-1.5 * (0.5 - 0.5 * math.cos(TAU * t / 2.0)), 0, 0)
    return k


def walk_cycle(t, period, swing, roll, bob, lean=0.0, wings=None):
    ph = TAU * t / period
    s = math.sin(ph)
    lift_l = max(0.0, -math.cos(ph)) * 14
    lift_r = max(0.0, math.cos(ph)) * 14
    return {
        "leg_l": swing * s - lift_l * 0.3, "leg_r": -swing * s - lift_r * 0.3,
        "foot_l": -swing * s * 0.8 - lift_l, "foot_r": swing * s * 0.8 - lift_r,
        "body": (lean, roll * s, 3 * s), "body_at": (0, 0, bob * abs(math.cos(ph)) - bob * 0.5),
        "neck": (6 * math.cos(2 * ph), 0, -2 * s), "head": (-6 * math.cos(2 * ph) - lean, -roll * s, -3 * s),
        "head_at": (0, 0.014 * math.cos(2 * ph), 0),
        "tail": (0, 0, -7 * s), "wl": wings or {},
    }


def flap(t, period=0.5, amp=42.0):
    ph = TAU * t / period
    w = {"fold": 0.0, "flap": 8 + amp * math.cos(ph), "bend": 6 + 18 * math.cos(ph - 0.7),
         "tip": 4 + 28 * math.cos(ph - 1.2), "sweep": 8 * max(0.0, math.sin(ph)), "twist": -6 * math.sin(ph)}
    return w, -0.012 * math.cos(ph + 0.6)


def fly(t):
    w, bob = flap(t)
    return dict(FLY_LEGS, wl=w, body_at=(0, 0, bob), neck=(10, 0, 0), head=(-10, 0, 0), tail=(-4, 0, 0),
                spread=1.15)


def glide(t):
    ph = TAU * t / 2.0
    w = {"fold": 0.0, "flap": 9 + 2 * math.sin(ph), "bend": -10, "tip": -6 + 2 * math.sin(ph), "twist": -3}
    return dict(FLY_LEGS, wl=w, body=(0, 5 * math.sin(ph), 0), body_at=(0, 0, 0.006 * math.sin(2 * ph)),
                neck=(10, 0, 0), head=(-10, -5 * math.sin(ph), 0), tail=(-2, 0, 4 * math.sin(ph)), spread=1.25)


def dance(t):
    ph = TAU * t  # one second
    bounce = abs(math.sin(2 * ph))
    return {
        "body_at": (0, 0, 0.022 * bounce - 0.01), "body": (-4 * bounce, 8 * math.sin(ph), 0),
        "neck": (-6 * bounce, 0, 0), "head": (0, -10 * math.sin(ph), 22 * math.sin(ph)),
        "wl": {"fold": 0.72, "flap": 16 + 14 * math.sin(2 * ph), "bend": -6},
        "wr": {"fold": 0.72, "flap": 16 - 14 * math.sin(2 * ph), "bend": -6},
        "leg_l": 10 * math.sin(2 * ph), "leg_r": -10 * math.sin(2 * ph),
        "tail": (-6, 0, 12 * math.sin(ph)), "spread": 1.2,
    }


def shake(t):
    damp = math.sin(math.pi * t / 0.8)
    ph = TAU * t * 6
    return {
        "body": (0, 14 * damp * math.sin(ph), 0), "head": (0, 0, 26 * damp * math.sin(ph + 0.8)),
        "neck": (-4 * damp, 0, 0),
        "wl": {"fold": 1 - 0.15 * damp, "flap": 14 * damp * (0.5 + 0.5 * math.sin(ph))},
        "tail": (-8 * damp, 0, 16 * damp * math.sin(ph + 1.6)), "spread": 1 + 0.25 * damp,
    }


WALK, RUN = 16 / FPS, 10 / FPS  # whole frames, so the loops close


def run(t):
    return walk_cycle(t, RUN, 40, 4, 0.03, lean=12, wings={"fold": 0.8, "flap": 18})


STAND = {}
CROUCH = {"body_at": (0, 0, -0.03), "body": (12, 0, 0), "neck": (-10, 0, 0), "head": (-2, 0, 0),
          "wl": {"fold": 0.7, "flap": 28}, "tail": (-10, 0, 0)}
PECK = {"body": (34, 0, 0), "body_at": (0, 0.01, -0.02), "neck": (52, 0, 0), "head": (14, 0, 0),
        "tail": (-18, 0, 0), "leg_l": -8, "leg_r": -8, "foot_l": 8, "foot_r": 8}
PECK_UP = dict(PECK, neck=(38, 0, 0), head=(4, 0, 0))
DEAD = {"root": (0, 84, 0), "root_at": (-0.24, 0, 0.088), "neck": (24, 0, -18), "head": (10, 8, -10),
        "wl": {"fold": 1.0}, "wr": {"fold": 0.8, "flap": -6, "bend": -8}, "leg_l": 25, "leg_r": 40,
        "foot_l": 30, "foot_r": 40, "tail": (0, 0, 8)}
SELFIE = {"body": (-14, 0, 0), "body_at": (0, 0, 0.01), "neck": (-12, 0, 0), "head": (-6, 6, -18),
          "wl": {"fold": 0.9, "flap": 6},
          "wr": {"fold": 0.25, "flap": 66, "sweep": -18, "bend": -25, "tip": -30, "twist": -20},
          "tail": (-6, 0, 0), "spread": 1.2}
SIT = {"body_at": (0, 0, -0.118), "legs_at": (0, 0, -0.108), "legs_scale": 0.35, "neck": (-6, 0, 0),
       "head_at": (0, -0.006, -0.012), "head": (4, 0, 0), "tail": (-4, 0, 0)}

CLIPS = [
    ("idle", 2.0, idle, 2),
    ("walk", WALK, lambda t: walk_cycle(t, WALK, 26, 7, 0.012), 1),
    ("run", RUN, run, 1),
    ("eat", 1.2, keyed([(0, STAND), (0.28, PECK), (0.38, PECK_UP), (0.48, PECK), (0.62, PECK_UP),
                        (0.95, {"head": (-22, 0, 0), "neck": (-6, 0, 0)}), (1.2, STAND)]), 1),
    ("attack", 0.6, keyed([(0, STAND),
                           (0.15, {"body": (-10, 0, 0), "neck": (-22, 0, 0), "head": (6, 0, 0),
                                   "wl": {"fold": 0.6, "flap": 30}, "tail": (-12, 0, 0), "spread": 1.3}),
                           (0.3, {"body": (22, 0, 0), "body_at": (0, 0.06, -0.01), "neck": (28, 0, 0),
                                  "head": (-14, 0, 0), "wl": {"fold": 0.25, "flap": 48, "sweep": -8},
                                  "tail": (-20, 0, 0), "spread": 1.4, "leg_l": -15, "leg_r": 10}),
                           (0.42, {"body": (18, 0, 0), "body_at": (0, 0.05, -0.01), "neck": (22, 0, 0),
                                   "head": (-10, 0, 0), "wl": {"fold": 0.3, "flap": 44}, "tail": (-16, 0, 0),
                                   "spread": 1.35, "leg_l": -15, "leg_r": 10}),
                           (0.6, STAND)]), 1),
    ("Duck_animation", 0.5, keyed([(0, STAND), (0.08, dict(CROUCH, head_at=(0, -0.02, -0.01),
                                                             wl={"fold": 0.82, "flap": 22})),
                                   (0.25, dict(CROUCH, head_at=(0, -0.02, -0.01), wl={"fold": 0.88, "flap": 14})),
                                   (0.5, STAND)]), 1),
    ("Duck_Death_animation", 1.0, keyed([(0, STAND), (0.18, {"root": (0, 18, 0), "neck": (20, 0, 10),
                                                             "wl": {"fold": 0.7, "flap": 25},
                                                             "wr": {"fold": 0.6, "flap": 35}}),
                                         (0.5, dict(DEAD, root=(0, 90, 0), root_at=(-0.25, 0, 0.095))),
                                         (0.65, DEAD), (1.0, DEAD)]), 1),
    ("takeoff", 0.6, keyed([(0, STAND), (0.15, CROUCH),
                            (0.3, dict(FLY_LEGS, leg_l=30, leg_r=30, body=(-14, 0, 0), body_at=(0, 0, 0.03),
                                       wl={"fold": 0.0, "flap": 62, "bend": 10, "tip": 10}, spread=1.3)),
                            (0.45, dict(FLY_LEGS, body=(-6, 0, 0), body_at=(0, 0, 0.02),
                                        wl={"fold": 0.0, "flap": -30, "bend": -12, "tip": -16}, spread=1.2)),
                            (0.6, fly(0))]), 1),
    ("fly", 0.5, fly, 1),
    ("glide", 2.0, glide, 2),
    ("land", 0.7, keyed([(0, glide(0)),
                         (0.18, {"body": (-30, 0, 0), "body_at": (0, 0, 0.06), "wl": {"fold": 0.0, "flap": 62, "sweep": -12, "bend": 12},
                                 "leg_l": -30, "leg_r": -30, "foot_l": 20, "foot_r": 20, "tail": (-20, 0, 0),
                                 "spread": 1.4, "neck": (14, 0, 0), "head": (18, 0, 0)}),
                         (0.36, {"body": (-18, 0, 0), "body_at": (0, 0, 0.035), "wl": {"fold": 0.0, "flap": -18, "sweep": -10, "tip": -12},
                                 "leg_l": -18, "leg_r": -18, "tail": (-16, 0, 0), "spread": 1.35,
                                 "head": (10, 0, 0)}),
                         (0.52, {"body": (8, 0, 0), "body_at": (0, 0, -0.02), "wl": {"fold": 0.45, "flap": 40},
                                 "tail": (-8, 0, 0), "spread": 1.1}),
                         (0.7, STAND)]), 1),
    ("sit", 1.5, lambda t: dict(keyed([(0, STAND), (0.5, SIT), (1.5, SIT)])(t), body=(-1.5 * math.sin(math.pi * max(0, t - 0.5)), 0, 0)), 2),
    ("dance", 1.0, dance, 1),
    ("shake", 0.8, shake, 1),
    ("selfie", 1.0, keyed([(0, STAND), (0.4, SELFIE), (1.0, SELFIE)]), 2),
]


def key_clips(arm):
    arm.animation_data_create()
    for name, length, fn, step in CLIPS:
        action = bpy.data.actions.new(name)
        arm.animation_data.action = action
        last = int(round(length * FPS))
        frames = list(range(0, last, step)) + [last]
        prev = {}
        for fr in frames:
            bones = pose(**fn(fr / last * length))  # the last frame is the clip's end exactly
            for bname, value in bones.items():
                pb = arm.pose.bones[bname]
                q = value[0].normalized()
                if bname in prev and prev[bname].dot(q) < 0:
                    q = -q
                prev[bname] = q
                pb.rotation_quaternion = q
                pb.location = P(*value[1])
                pb.scale = value[2] if len(value) > 2 else (1, 1, 1)
                for path in ("rotation_quaternion", "location", "scale"):
                    pb.keyframe_insert(path, frame=fr, group=bname)
        for fc in action.fcurves:
            for kp in fc.keyframe_points:
                kp.interpolation = "LINEAR"
        track = arm.animation_data.nla_tracks.new()
        track.name = name
        strip = track.strips.new(name, 0, action)
        strip.action_frame_end = last
        track.mute = True
    arm.animation_data.action = None


def clear_pose(arm):
    for pb in arm.pose.bones:
        pb.rotation_quaternion = (1, 0, 0, 0)
        pb.location = (0, 0, 0)
        pb.scale = (1, 1, 1)


def main():
    args = artlib.script_args()
    out = os.path.abspath(args.get("out", os.path.join(artlib.ROOT, "content/models/Seagull.glb")))
    skins = os.path.abspath(args.get("skins", os.path.join(artlib.ROOT, "content/textures/seagull")))
    artlib.reset_scene()
    for i, colour in enumerate(SKINS):
        artlib.write_png(os.path.join(skins, "Seagull_skin%d.png" % i), paint_plumage(colour))
    image = bpy.data.images.load(os.path.join(skins, "Seagull_skin0.png"))
    image.name = "Seagull_skin0"
    mats = [artlib.material("GullBody", (1, 1, 1), 0.85, image=image),
            artlib.material("GullBeak", YELLOW, 0.5),
            artlib.material("GullFeet", lin((244, 164, 138)), 0.7),
            artlib.material("GullEye", (0.015, 0.012, 0.012), 0.25)]
    mb = build_gull()
    mesh = mb.build("SeagullMesh", mats)
    mesh.data.use_auto_smooth = True
    mesh.data.auto_smooth_angle = math.radians(70)
    arm = build_armature(mesh)
    key_clips(arm)
    clear_pose(arm)
    artlib.export_glb(out, animations=True, skins=True)
    artlib.report(out)
    if "check" in args:
        check(arm, args["check"], args.get("shots"), skins if "skinshots" in args else None)


def check(arm, folder, shots_arg=None, skins_dir=None):
    os.makedirs(folder, exist_ok=True)
    bpy.ops.mesh.primitive_plane_add(size=4)
    bpy.context.object.data.materials.append(artlib.material("CheckGround", (0.55, 0.5, 0.4)))
    target = P(0, 0.0, 0.24)
    views = [("front34", P(1.1, 1.3, 0.55)), ("side", P(-1.7, 0.0, 0.3)), ("back34", P(-1.0, -1.3, 0.9)),
             ("top", P(0.01, 0.0, 1.9))]
    shots = [("rest", None), ("idle", 0.0), ("walk", 0.17), ("fly", 0.0), ("fly", 0.25), ("eat", 0.28),
             ("selfie", 1.0), ("Duck_Death_animation", 1.0), ("sit", 1.5), ("glide", 0.0), ("attack", 0.3)]
    if shots_arg:
        shots = [(c, float(t) if t != "rest" else None) for c, t in (x.split(":") for x in shots_arg.split(","))]
    for clip, t in shots:
        if t is None:
            arm.animation_data.action = None
            clear_pose(arm)
        else:
            arm.animation_data.action = bpy.data.actions[clip]
            bpy.context.scene.frame_set(int(round(t * FPS)))
        vs = views if clip in ("idle", "fly", "rest") else views[:2]
        if clip.startswith("Duck_Death"):
            vs = [("high", P(-0.9, 1.0, 1.1)), ("high2", P(0.9, 1.0, 1.1))]
        artlib.render_views(os.path.join(folder, "gull-%s-%s" % (clip, t)), target if vs[0][0] != "high" else P(0, 0, 0.1), vs, size=(480, 360))
    arm.animation_data.action = bpy.data.actions["idle"]
    bpy.context.scene.frame_set(0)
    artlib.render_views(os.path.join(folder, "head"), P(0, 0.2, 0.4),
                        [("side", P(-0.6, 0.25, 0.45)), ("front34", P(0.35, 0.6, 0.5)), ("front", P(0, 0.8, 0.42))],
                        size=(400, 300))
    if skins_dir:
        arm.animation_data.action = bpy.data.actions["idle"]
        bpy.context.scene.frame_set(0)
        tex = [n for n in bpy.data.materials["GullBody"].node_tree.nodes if n.type == "TEX_IMAGE"][0]
        for i in range(5):
            tex.image = bpy.data.images.load(os.path.join(skins_dir, "Seagull_skin%d.png" % i))
            artlib.render_views(os.path.join(folder, "skin%d" % i), target, views[:1], size=(320, 240))


main()
