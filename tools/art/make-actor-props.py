"""The small things the levels hand round: cake, present, key, shell, litter bag, bin, bottle,
glass, balloon and coin.

blender -b --python tools/art/make-actor-props.py -- [--outdir content/models] [--check DIR]

Vertex-coloured over one white material each, named after the prop, so the game can tint it (the
balloons). Each stands on its origin except the coin, which stands upright round its centre and
has a `spin` clip on its `coin` bone. The bottle and the glass are flat-faced with few sides, so
the pieces they shatter into look like the whole.
"""
import math
import os
import random
import sys

import bpy
from mathutils import Matrix, Quaternion, Vector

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


PROPS = [cake, present, key, shell, litter_bag, bin_, bottle, glass_, balloon, coin]


def main():
    args = artlib.script_args()
    outdir = os.path.abspath(args.get("outdir", os.path.join(artlib.ROOT, "content/models")))
    folder = args.get("check")
    shots = []
    for maker in PROPS:
        artlib.reset_scene()
        mb, name = maker()
        obj = mb.build(name, [artlib.material(name, (1, 1, 1), 0.3 if name in ("Bottle", "Glass", "Balloon") else 0.7,
                                              vertex_color=True)])
        path = os.path.join(outdir, name + ".glb")
        if name == "Coin":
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
