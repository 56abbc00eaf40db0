"""The vehicles: a small car, a bicycle with its rider, a fishing boat and the ferry.

blender -b --python tools/art/make-vehicles.py -- [--outdir content/models] [--check DIR] [--only Car,...]

Toy-like rounded shapes in plain materials. Facing forward (+Z once exported). The car and the bike
stand on their origin; the boats have it at the water line, their keels below. The boats are
static; the car turns its wheels in `drive`; the bike is one skinned model, its rider on the
people's rig, with `ride` and `idle`.
"""
import math
import os
import sys

import bpy
from mathutils import Vector

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib  # noqa: E402
import humanoid  # noqa: E402
import rig  # noqa: E402
from artlib import P  # noqa: E402
from humanoid import Person, lin  # noqa: E402
from rig import TAU, ball, box, tube  # noqa: E402


def sloft(mb, rows, n, mat, weights=None, power=0.35, color_fn=None, smooth=True):
    """A closed shape lofted along the forward axis through rounded-rectangle rings: rows are
    (fwd, up, half width, half height[, bottom half height]); power < 1 squares the corners."""
    w = weights or {}
    ids = []
    for row in rows:
        f, u, hw, ht = row[:4]
        hb = row[4] if len(row) > 4 else ht
        ring = []
        for i in range(n):
            a = TAU * i / n
            s, c = math.sin(a), math.cos(a)
            x = hw * math.copysign(abs(s) ** power, s)
            z = (ht if c >= 0 else hb) * math.copysign(abs(c) ** power, c)
            p = P(x, f, u + z)
            ring.append(mb.vert(p, w, color_fn(p) if color_fn else None))
        ids.append(ring)
    for k in range(len(rows) - 1):
        for i in range(n):
            j = (i + 1) % n
            q = [ids[k][i], ids[k][j], ids[k + 1][j], ids[k + 1][i]]
            col = color_fn(sum((mb.verts[v] for v in q), Vector()) / 4) if color_fn else None
            mb.face(q, [(0, 0)] * 4, mat, [col] * 4 if col else None, smooth)
    for end in (0, len(rows) - 1):
        f, u = rows[end][:2]
        c = mb.vert(P(0, f, u), w, color_fn(P(0, f, u)) if color_fn else None)
        for i in range(n):
            j = (i + 1) % n
            tri = [ids[end][i], ids[end][j], c] if end else [ids[end][j], ids[end][i], c]
            mb.face(tri, [(0, 0)] * 3, mat, None, smooth)


def wheel(mb, centre, radius, width, tyre, hub, weights=None, n=16, axis=Vector((1, 0, 0))):
    w = weights or {}
    half = axis * (width / 2)
    tube(mb, centre - half, centre + half, radius, radius, tyre, w, n=n)
    tube(mb, centre - half * 1.08, centre + half * 1.08, radius * 0.55, radius * 0.55, hub, w, n=n)


def ring(mb, centre, radius, thickness, mat, weights, n=20, m=6):
    """A torus standing in the forward/up plane (a bike tyre)."""
    rings = []
    for i in range(n + 1):
        a = TAU * i / n
        c = centre + P(0, math.cos(a) * radius, math.sin(a) * radius)
        out = P(0, math.cos(a), math.sin(a))
        rings.append((c, out, Vector((1, 0, 0)), thickness, thickness, thickness * 0.9, thickness * 0.9))
    w = dict(weights)
    mb.loft(rings[:-1] + [rings[0]], m, (0, 0, 1, 1), mat, lambda p, t: w, caps=(False, False))


def mats(rows, painted=()):
    """Materials from (name, sRGB, roughness); the `painted` ones show the vertex colours."""
    return [artlib.material(name, (1, 1, 1) if name in painted else lin(rgb), rough, vertex_color=name in painted)
            for name, rgb, rough in rows]


# ---------------------------------------------------------------- car

CAR_WHEELS = {"wheel_FL": (0.74, 1.15, 0.33), "wheel_FR": (-0.74, 1.15, 0.33), "wheel_BL": (0.74, -1.15, 0.33),
              "wheel_BR": (-0.74, -1.15, 0.33)}
CAR_JOINTS = {"root": (None, (0, 0, 0)), "body": ("root", (0, 0, 0.6)),
              **{n: ("root", c) for n, c in CAR_WHEELS.items()}}
CAR_BONES = ["root", "body"] + list(CAR_WHEELS)


def car_clips():
    # `drive`: the wheels roll two turns a second and the body bobs a little; `idle`: engine running.
    def drive(t):
        out = {n: (720 * t, 0, 0) for n in CAR_WHEELS}
        out["body_at"] = (0, 0, 0.008 * math.sin(TAU * 2 * t))
        return out

    def idle(t):
        return {"body_at": (0, 0, 0.004 * math.sin(TAU * 8 * t)), "body": (0, 0.3 * math.sin(TAU * 4 * t), 0)}
    return [("drive", 1.0, drive), ("idle", 1.0, idle)]


def car():
    mb = artlib.MeshBuilder()
    PAINT, GLASS, TYRE, CHROME, LIGHTS = range(5)
    body = [(-1.8, 0.58, 0.66, 0.16), (-1.76, 0.58, 0.78, 0.27), (-1.55, 0.6, 0.82, 0.33),
            (1.3, 0.58, 0.82, 0.31), (1.72, 0.52, 0.78, 0.24), (1.8, 0.5, 0.66, 0.14)]
    B = {"body": 1.0}
    sloft(mb, body, 24, PAINT, B)
    cabin = [(-1.3, 1.02, 0.62, 0.04, 0.1), (-1.2, 1.05, 0.7, 0.3, 0.2), (0.35, 1.05, 0.7, 0.3, 0.2),
             (0.75, 0.95, 0.68, 0.06, 0.1)]
    sloft(mb, cabin, 20, GLASS, B, power=0.45)
    roof = [(-1.14, 1.34, 0.66, 0.06), (-1.05, 1.36, 0.7, 0.07), (0.25, 1.36, 0.7, 0.07), (0.38, 1.34, 0.64, 0.05)]
    sloft(mb, roof, 16, PAINT, B, power=0.3)
    for x in (0.69, -0.69):  # pillars between the windows
        for f0, f1 in ((-1.12, -1.1), (-0.45, -0.43), (0.33, 0.55)):
            box(mb, P(x, (f0 + f1) / 2 + (0.05 if f1 > 0.5 else 0), 1.06), (0.06, abs(f1 - f0) + 0.08, 0.5),
                PAINT, B)
    for name, c in CAR_WHEELS.items():
        w = {name: 1.0}
        wheel(mb, P(*c), 0.33, 0.26, TYRE, CHROME, w)
        side = 1 if c[0] > 0 else -1
        for a in (0.0, math.pi / 2):  # a cross on the hubcap, so the turning shows
            box(mb, P(*c) + P(0.14 * side, 0, 0), (0.02, 0.3 * abs(math.cos(a)) + 0.04, 0.3 * abs(math.sin(a)) + 0.04),
                TYRE, w)
    for x in (0.52, -0.52):
        ball(mb, P(x, 1.76, 0.66), (0.13, 0.06, 0.1), CHROME, B, seg=10, rings=6)
        ball(mb, P(x, 1.79, 0.66), (0.09, 0.04, 0.07), LIGHTS, B, seg=10, rings=6)
        box(mb, P(x, -1.79, 0.72), (0.22, 0.06, 0.12), LIGHTS, B)
    sloft(mb, [(1.72, 0.36, 0.8, 0.07), (1.88, 0.36, 0.76, 0.07)], 12, CHROME, B, power=0.3)
    sloft(mb, [(-1.88, 0.38, 0.76, 0.07), (-1.72, 0.38, 0.8, 0.07)], 12, CHROME, B, power=0.3)
    return mb, mats([("Paint", (230, 70, 64), 0.35), ("Glass", (150, 200, 230), 0.1), ("Tyre", (40, 40, 44), 0.9),
                     ("Chrome", (220, 222, 226), 0.2), ("Lights", (255, 236, 150), 0.3)])


# ---------------------------------------------------------------- boats

def hull_rows(length, beam, draft, freeboard, count=9):
    """Rows of a boat hull: full astern, pointed at the bow, the keel below the water line."""
    rows = []
    for k in range(count):
        t = k / (count - 1)  # 0 stern .. 1 bow
        f = -length / 2 + length * t
        width = beam / 2 * (1 - max(0.0, (t - 0.55) / 0.45) ** 1.8 * 0.96)
        if t < 0.04:
            width *= 0.92
        sheer = freeboard + 0.25 * freeboard * max(0.0, t - 0.6) / 0.4
        top = (sheer + draft) / 2
        rows.append((f, sheer - top, max(width, 0.02), top, top * (1 - 0.3 * t)))
    return rows


def hull_colour(stripe, above, below):
    def f(p):
        if p.z < 0.05:
            return below
        return stripe if 0.35 < p.z < 0.5 else above
    return f


def fishing_boat():
    mb = artlib.MeshBuilder()
    HULL, DECK, CABIN, GLASS = range(4)
    sloft(mb, hull_rows(6.0, 2.2, 0.6, 0.8, 11), 20, HULL, power=0.6,
          color_fn=hull_colour(lin((250, 250, 246)), lin((40, 110, 180)), lin((196, 58, 44))))
    sloft(mb, [(-2.85, 0.78, 0.95, 0.04), (1.8, 0.78, 0.8, 0.04), (2.5, 0.78, 0.3, 0.04)], 12, DECK, power=0.5)
    # Wheelhouse towards the stern, windows all round, a mast with a lamp, nets on the stern.
    box(mb, P(0, -0.8, 1.55), (1.3, 1.4, 1.5), CABIN, {})
    box(mb, P(0, -0.8, 2.36), (1.5, 1.65, 0.14), DECK, {})
    box(mb, P(0, -0.08, 1.75), (1.1, 0.04, 0.55), GLASS, {})
    for x in (0.66, -0.66):
        box(mb, P(x, -0.8, 1.75), (0.04, 1.0, 0.5), GLASS, {})
    tube(mb, P(0, 0.9, 0.8), P(0, 0.9, 4.0), 0.06, 0.045, CABIN, {}, n=8)
    tube(mb, P(0, 0.9, 2.2), P(0, -0.2, 2.6), 0.04, 0.035, CABIN, {}, n=6)
    ball(mb, P(0, 0.9, 4.05), (0.09, 0.09, 0.09), GLASS, {}, seg=8, rings=5)
    ball(mb, P(0, -2.2, 1.05), (0.75, 0.4, 0.28), DECK, {}, seg=12, rings=6)
    for x, f in ((1.08, 0.6), (-1.08, 0.6), (1.06, -1.6), (-1.06, -1.6)):
        ball(mb, P(x, f, 0.75), (0.08, 0.2, 0.08), HULL, {}, seg=8, rings=5, color=lin((250, 140, 40)))
    return mb, mats([("Hull", (255, 255, 255), 0.5), ("Deck", (176, 126, 80), 0.8), ("Cabin", (246, 244, 236), 0.6),
                     ("Glass", (120, 180, 220), 0.1)], painted=("Hull",))


def ferry():
    mb = artlib.MeshBuilder()
    HULL, DECK, CABIN, GLASS, FUNNEL = range(5)
    sloft(mb, hull_rows(16.0, 5.0, 1.2, 1.6, 13), 24, HULL, power=0.5,
          color_fn=lambda p: lin((30, 60, 110)) if p.z < 0.1 else lin((250, 250, 246)) if p.z > 0.9
          else lin((40, 92, 170)))
    sloft(mb, [(-7.9, 1.58, 2.3, 0.06), (4.0, 1.58, 2.2, 0.06), (6.5, 1.58, 0.8, 0.06)], 14, DECK, power=0.5)
    # Two cabin decks with a band of windows each, a bridge forward, a funnel aft.
    for level, (f0, f1, half, z0) in enumerate(((-6.5, 4.2, 2.2, 1.6), (-5.0, 2.8, 1.9, 3.0))):
        box(mb, P(0, (f0 + f1) / 2, z0 + 0.7), (half * 2, f1 - f0, 1.4), CABIN, {})
        box(mb, P(0, (f0 + f1) / 2, z0 + 1.46), (half * 2 + 0.3, f1 - f0 + 0.3, 0.12), DECK, {})
        for x in (half + 0.01, -half - 0.01):
            box(mb, P(x, (f0 + f1) / 2, z0 + 0.85), (0.04, f1 - f0 - 0.6, 0.5), GLASS, {})
        box(mb, P(0, f1 + 0.01, z0 + 0.85), (half * 2 - 0.6, 0.04, 0.5), GLASS, {})
    box(mb, P(0, 1.6, 5.0), (2.6, 1.6, 1.0), CABIN, {})
    box(mb, P(0, 2.41, 5.1), (2.2, 0.04, 0.45), GLASS, {})
    tube(mb, P(0, -3.5, 4.4), P(0, -3.8, 7.0), 0.75, 0.65, FUNNEL, {}, n=14,
         color=None)
    tube(mb, P(0, -3.81, 6.6), P(0, -3.85, 7.05), 0.67, 0.66, CABIN, {}, n=14)
    for x in (2.45, -2.45):  # lifebuoys on the rails
        for f in (-4.0, 0.0):
            ball(mb, P(x, f, 2.3), (0.06, 0.3, 0.3), FUNNEL, {}, seg=10, rings=6)
    return mb, mats([("Hull", (255, 255, 255), 0.5), ("Deck", (150, 150, 156), 0.8), ("Cabin", (248, 248, 244), 0.6),
                     ("Glass", (90, 150, 200), 0.1), ("Funnel", (220, 60, 52), 0.5)], painted=("Hull",))


# ---------------------------------------------------------------- bike and rider

RIDER = Person("Rider", 1.72, 0.165, shoulders=0.195, hips_w=0.13, hair="short", hat="cap", outfit=["short_sleeves"],
               colours={"Skin": (226, 176, 136), "Hair": (64, 44, 34), "Top": (246, 150, 40), "Bottoms": (52, 58, 80),
                        "Shoes": (230, 230, 230), "Eyes": (30, 26, 28), "Accent": (40, 150, 200)})
WHEEL_R = 0.33
WHEEL_F, WHEEL_B, CRANK = (0, 0.55, WHEEL_R), (0, -0.5, WHEEL_R), (0, 0.0, 0.3)
SADDLE = (0, -0.24, 0.86)
BARS = (0, 0.4, 1.0)
CRANK_LEN = 0.16
BIKE_BONES = humanoid.BONES + ["bike", "wheel_F", "wheel_B", "pedals"]


def bike_joints():
    j, _ = humanoid.joints(RIDER)
    j["bike"] = ("root", (0, 0, 0))
    j["wheel_F"] = ("bike", WHEEL_F)
    j["wheel_B"] = ("bike", WHEEL_B)
    j["pedals"] = ("bike", CRANK)
    return j


def bike(mb):
    FRAME, TYRE = 7, 8
    B = {"bike": 1.0}
    for name, c in (("wheel_F", WHEEL_F), ("wheel_B", WHEEL_B)):
        w = {name: 1.0}
        ring(mb, P(*c), WHEEL_R - 0.025, 0.025, TYRE, w)
        for k in range(4):
            a = math.pi * k / 4
            d = P(0, math.cos(a), math.sin(a)) * (WHEEL_R - 0.04)
            tube(mb, P(*c) - d, P(*c) + d, 0.006, 0.006, FRAME, w, n=4)
        tube(mb, P(*c) - Vector((0.03, 0, 0)), P(*c) + Vector((0.03, 0, 0)), 0.03, 0.03, FRAME, w, n=8)
    seat = P(*SADDLE) - P(0, -0.02, 0.1)
    head_top, head_low = P(0, 0.42, 0.86), P(0, 0.45, 0.74)
    for a, b in ((P(*CRANK), seat), (seat + P(0, 0.02, -0.04), head_top), (P(*CRANK), head_low),
                 (P(*CRANK), P(*WHEEL_B)), (seat, P(*WHEEL_B)), (head_top + P(0, -0.01, 0.05), P(*WHEEL_F)),
                 (head_top, P(*BARS))):
        tube(mb, a, b, 0.022, 0.022, FRAME, B, n=7)
    tube(mb, P(*BARS) + P(0.26, 0, 0), P(*BARS) + P(-0.26, 0, 0), 0.016, 0.016, FRAME, B, n=6)
    for s in (1, -1):
        tube(mb, P(*BARS) + P(0.2 * s, 0, 0), P(*BARS) + P(0.3 * s, 0, 0), 0.024, 0.024, TYRE, B, n=6)
    ball(mb, P(*SADDLE), (0.08, 0.14, 0.035), TYRE, B, seg=10, rings=5)
    tube(mb, P(*SADDLE) + P(0, 0, -0.02), seat, 0.015, 0.015, FRAME, B, n=5)
    ball(mb, P(0, 0.47, 0.82), (0.05, 0.03, 0.04), TYRE, B, seg=8, rings=5)  # lamp
    W = {"pedals": 1.0}
    tube(mb, P(*CRANK) + P(0.1, 0, 0), P(*CRANK) + P(-0.1, 0, 0), 0.02, 0.02, FRAME, W, n=6)
    ball(mb, P(*CRANK) + P(0.05, 0, 0), (0.015, 0.09, 0.09), FRAME, W, seg=10, rings=6)
    for s in (1, -1):
        end = P(*CRANK) + P(0.1 * s, 0, -CRANK_LEN * s)
        tube(mb, P(*CRANK) + P(0.1 * s, 0, 0), end, 0.012, 0.012, FRAME, W, n=5)
        box(mb, end + P(0.04 * s, 0, 0), (0.08, 0.1, 0.025), TYRE, W)


def ride_pose(j, crank_deg, lean=22.0, t=0.0):
    hip = j["thigh_L"][1][2]
    pose = {"hips_at": (0, SADDLE[1] + 0.02, SADDLE[2] + 0.07 - hip), "hips": (lean * 0.4, 0, 0),
            "spine": (lean * 0.35, 0, 0), "chest": (lean * 0.25, 0, 0), "head": (-lean * 0.9, 0, 0)}
    for side, s in (("L", 1), ("R", -1)):
        a = math.radians(crank_deg + (0 if s > 0 else 180))
        pedal = P(0, 0, 0) + P(j["foot_" + side][1][0], CRANK[1] + math.sin(a) * CRANK_LEN,
                               CRANK[2] - math.cos(a) * CRANK_LEN + 0.075)
        rig.two_bone(pose, j, "thigh_" + side, "shin_" + side, "foot_" + side, pedal, P(0, 1, 0.2))
        grip = P(0.24 * s, BARS[1] - 0.02, BARS[2] + 0.02)
        rig.two_bone(pose, j, "upperarm_" + side, "forearm_" + side, "hand_" + side, grip, P(0.6 * s, -1, -0.5))
    return pose


def bike_clips(j):
    def ride(t):
        pose = ride_pose(j, 360 * t, t=t)
        pose["wheel_F"] = pose["wheel_B"] = (720 * t, 0, 0)
        pose["pedals"] = (360 * t, 0, 0)
        return pose

    def idle(t):
        # Stopped astride: left foot down beside the bike, right on the raised pedal.
        pose = ride_pose(j, 0.0, lean=8.0)
        pose["hips_at"] = (0.02, SADDLE[1] + 0.1, pose["hips_at"][2] - 0.12)
        pose["pedals"] = (90, 0, 0)
        rig.two_bone(pose, j, "thigh_L", "shin_L", "foot_L", P(0.24, -0.05, 0.075), P(0, 1, 0))
        rig.two_bone(pose, j, "thigh_R", "shin_R", "foot_R", P(-0.1, CRANK[1] + CRANK_LEN, CRANK[2] + 0.075),
                     P(0, 1, 0.3))
        pose["head"] = (-4, 0, 20 * math.sin(TAU * t / 2.0))
        return pose
    return [("ride", 1.0, ride), ("idle", 2.0, idle)]


def bike_with_rider(outdir):
    artlib.reset_scene()
    mb, materials, _ = humanoid.build(RIDER)
    bike(mb)
    materials += mats([("BikeFrame", (40, 170, 160), 0.35), ("Tyre", (36, 36, 40), 0.9)])
    j = bike_joints()
    mesh = rig.build_mesh(mb, "BikeMesh", materials, vertex_colors=False)
    arm = rig.build_armature("Bike", j, BIKE_BONES, mesh)
    rig.key_clips(arm, bike_clips(j), BIKE_BONES)
    path = os.path.join(outdir, "Bike.glb")
    artlib.export_glb(path, animations=True, skins=True)
    artlib.report(path)
    return arm


STATIC = [("Car", car, 4.5), ("FishingBoat", fishing_boat, 7.0), ("Ferry", ferry, 19.0)]
RIGGED = {"Car": (CAR_JOINTS, CAR_BONES, car_clips)}


def main():
    args = artlib.script_args()
    outdir = os.path.abspath(args.get("outdir", os.path.join(artlib.ROOT, "content/models")))
    only = args.get("only")
    folder = args.get("check")
    for name, maker, size in STATIC:
        if only and name not in only.split(","):
            continue
        artlib.reset_scene()
        mb, materials = maker()
        obj = rig.build_mesh(mb, name, materials, vertex_colors=name != "Car")
        path = os.path.join(outdir, name + ".glb")
        if name in RIGGED:
            joints, bones, clips = RIGGED[name]
            arm = rig.build_armature(name, joints, bones, obj)
            rig.key_clips(arm, clips(), bones)
            artlib.export_glb(path, animations=True, skins=True)
        else:
            artlib.export_glb(path, selection=[obj])
        artlib.report(path)
        if folder:
            bpy.ops.mesh.primitive_plane_add(size=size * 4)
            bpy.context.object.data.materials.append(artlib.material("CheckGround", (0.3, 0.45, 0.6)))
            artlib.render_views(os.path.join(folder, name), P(0, 0, size * 0.12),
                                [("f", P(size * 0.9, size * 0.9, size * 0.5)), ("s", P(-size * 1.5, -size * 0.4, size * 0.3))],
                                size=(360, 270))
    if not only or "Bike" in only:
        arm = bike_with_rider(outdir)
        if folder:
            bpy.ops.mesh.primitive_plane_add(size=6)
            bpy.context.object.data.materials.append(artlib.material("CheckGround", (0.55, 0.5, 0.4)))
            for clip, t in (("ride", 0.0), ("ride", 0.25), ("idle", 0.0)):
                rig.show(arm, clip, t)
                artlib.render_views(os.path.join(folder, "Bike-%s-%s" % (clip, t)), P(0, 0, 0.8),
                                    [("f", P(2.2, 2.0, 1.4)), ("s", P(-3.0, 0.0, 0.9))], size=(360, 270))


main()
