"""The set pieces of the menu world: a tree, the nest, a rock and the beach shore.

blender -b --python tools/art/make-props.py -- [--outdir content/models] [--check DIR]

Low-poly and flat-shaded, coloured by vertex colours over plain materials; seeded, so reruns give
the same files. Heights are in metres with y up once exported; each model stands on its origin.
"""
import math
import os
import random
import sys

import bpy
from mathutils import Matrix, Vector

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib  # noqa: E402


def lin(rgb):
    return tuple(((c / 255) / 12.92 if c / 255 <= 0.04045 else ((c / 255 + 0.055) / 1.055) ** 2.4) for c in rgb)


def shade(rgb, k):
    return tuple(min(1.0, c * k) for c in rgb)


def jitter(mb, start, rng, amount, keep_low=None):
    """Nudges the vertices added since `start`, leaving those below keep_low (the ground) level.
    Vertices at the same place move together, so seams stay closed."""
    moves = {}
    for i in range(start, len(mb.verts)):
        v = mb.verts[i]
        key = tuple(round(c, 4) for c in v)
        if key not in moves:
            moves[key] = Vector((rng.uniform(-1, 1), rng.uniform(-1, 1), rng.uniform(-1, 1))) * amount
        d = moves[key].copy()
        if keep_low is not None and v.z <= keep_low:
            d.z = 0
        mb.verts[i] = v + d


def tube(mb, p0, p1, r0, r1, n, mat, color, smooth=False):
    axis = (p1 - p0).normalized()
    side = axis.cross(Vector((0, 0, 1)))
    if side.length < 1e-4:
        side = Vector((1, 0, 0))
    side.normalize()
    up = side.cross(axis)
    rings = [(p0, side, up, r0, r0, r0, r0), (p1, side, up, r1, r1, r1, r1)]
    mb.loft(rings, n, (0, 0, 1, 1), mat, lambda p, t: {}, color_fn=lambda c: color, smooth=smooth)


# ---------------------------------------------------------------- tree

def tree():
    rng = random.Random(7)
    mb = artlib.MeshBuilder()
    bark = lin((122, 84, 52))
    # Trunk: a slightly leaning, tapering column with a flared foot, and two short branches.
    pts = [Vector((0, 0, 0)), Vector((0.03, 0.0, 0.7)), Vector((0.08, -0.02, 1.4)), Vector((0.05, 0.0, 2.1))]
    radii = [0.26, 0.19, 0.15, 0.1]
    for a, b, ra, rb in zip(pts, pts[1:], radii, radii[1:]):
        tube(mb, a, b, ra, rb, 7, 0, bark)
    tube(mb, Vector((0.06, 0, 1.3)), Vector((0.6, 0.1, 1.9)), 0.08, 0.04, 5, 0, shade(bark, 0.9))
    tube(mb, Vector((0.04, 0, 1.5)), Vector((-0.5, -0.15, 2.1)), 0.07, 0.035, 5, 0, shade(bark, 0.9))
    # Crown: overlapping faceted blobs, lighter on top, darker underneath.
    greens = [lin((86, 160, 62)), lin((70, 140, 52)), lin((102, 172, 70))]
    blobs = [((0, 0, 2.55), 1.05), ((0.75, 0.2, 2.2), 0.72), ((-0.7, -0.2, 2.3), 0.75), ((0.1, 0.55, 2.25), 0.7),
             ((-0.1, -0.6, 2.35), 0.68), ((0.15, 0.05, 3.2), 0.72)]
    for k, (c, r) in enumerate(blobs):
        start = len(mb.verts)
        base = greens[k % 3]
        centre = Vector(c)

        def colour(p, base=base, centre=centre, r=r):
            lift = (p.z - centre.z) / r
            return shade(base, 0.8 + 0.25 * lift)

        artlib.sphere(mb, Matrix.Translation(centre) @ Matrix.Diagonal((r, r, r * 0.85, 1)), 1, 9, 6,
                      smooth=False, color_fn=colour)
        jitter(mb, start, rng, r * 0.1)
    return mb, [artlib.material("Bark", (1, 1, 1), 0.9, vertex_color=True),
                artlib.material("Leaves", (1, 1, 1), 0.8, vertex_color=True)]


# ---------------------------------------------------------------- nest

def nest():
    rng = random.Random(11)
    mb = artlib.MeshBuilder()
    twig = lin((132, 98, 60))
    # A rim of woven twigs round a shallow bowl; 0.8 m across, the gull sits in the bowl.
    rings = []
    for k in range(9):
        a = 2 * math.pi * k / 8
        rings.append(a)
    start = len(mb.verts)
    n = 22
    rim = []
    for i in range(n + 1):
        a = 2 * math.pi * i / n
        c = Vector((math.cos(a) * 0.3, math.sin(a) * 0.3, 0.085))
        out = Vector((math.cos(a), math.sin(a), 0))
        rim.append((c, out, Vector((0, 0, 1)), 0.1, 0.1, 0.07, 0.085))
    mb.loft(rim[:-1] + [rim[0]], 8, (0, 0, 1, 1), 0, lambda p, t: {},
            color_fn=lambda c: shade(twig, 0.85 + 0.3 * (c.z / 0.16)), caps=(False, False), smooth=False)
    jitter(mb, start, rng, 0.018, keep_low=0.001)
    # Bowl floor.
    start = len(mb.verts)
    floor = shade(twig, 0.7)
    centre = mb.vert(Vector((0, 0, 0.03)), {}, floor)
    ring = [mb.vert(Vector((math.cos(2 * math.pi * i / 12) * 0.26, math.sin(2 * math.pi * i / 12) * 0.26, 0.045)), {},
                    floor) for i in range(12)]
    for i in range(12):
        mb.face([centre, ring[i], ring[(i + 1) % 12]], [(0, 0)] * 3, 0, [shade(twig, 0.7)] * 3, smooth=False)
    # Loose sticks laid round the rim.
    for k in range(26):
        a = rng.uniform(0, 2 * math.pi)
        rr = rng.uniform(0.22, 0.38)
        h = rng.uniform(0.06, 0.17)
        tangent = Vector((-math.sin(a), math.cos(a), rng.uniform(-0.25, 0.25)))
        tangent.rotate(Matrix.Rotation(rng.uniform(-0.5, 0.5), 3, "Z"))
        mid = Vector((math.cos(a) * rr, math.sin(a) * rr, h))
        half = tangent.normalized() * rng.uniform(0.1, 0.18)
        tube(mb, mid - half, mid + half, 0.011, 0.008, 4, 0, shade(twig, rng.uniform(0.8, 1.15)))
    return mb, [artlib.material("Twigs", (1, 1, 1), 0.95, vertex_color=True)]


# ---------------------------------------------------------------- rock

def rock():
    rng = random.Random(3)
    mb = artlib.MeshBuilder()
    grey = lin((128, 126, 120))
    artlib.sphere(mb, Matrix.Translation((0, 0, 0.28)) @ Matrix.Diagonal((0.6, 0.45, 0.42, 1)), 0, 10, 6,
                  smooth=False, color_fn=lambda c: shade(grey, 0.8 + 0.35 * (c.z / 0.7)))
    jitter(mb, 0, rng, 0.07)
    for i, v in enumerate(mb.verts):  # flatten the base into the ground
        if v.z < 0.02:
            mb.verts[i] = Vector((v.x, v.y, max(v.z, -0.05)))
    return mb, [artlib.material("Rock", (1, 1, 1), 0.9, vertex_color=True)]


# ---------------------------------------------------------------- beach

SHORE_HALF_WIDTH = 12.0
LAND_END, SEA_END = -8.0, 8.0  # along the model's forward axis: land behind, the sea ahead


def beach_height(x, f):
    """Sand height at (x, f); f > 0 runs out to sea. The water line (height 0) sits near f = 0
    and wanders a little with x; the sand never levels off at the water's height."""
    shore = 0.35 * math.sin(x * 0.45) + 0.2 * math.sin(x * 1.3 + 1.0)
    d = f - shore
    if d < 0:  # dry sand: rises from the water line to a low dune plateau
        h = 0.3 * (1 - math.exp(d / 2.0)) + 0.05 * math.sin(x * 0.8 + f * 0.6) * min(1.0, -d / 3)
    else:  # under water: keeps falling away
        h = -0.09 * d - 0.02 * d * d
    return max(h, -1.2)


def beach():
    mb = artlib.MeshBuilder()
    dry, wet, deep = lin((236, 214, 160)), lin((196, 168, 118)), lin((150, 130, 96))
    def colour(h):
        if h > 0.06:
            return dry
        if h > -0.02:
            t = (h + 0.02) / 0.08
            return tuple(w + (d - w) * t for w, d in zip(wet, dry))
        return tuple(d + (w - d) * max(0.0, 1 + h) for w, d in zip(wet, deep))

    nx, nf = 24, 32
    ids = {}
    for j in range(nf + 1):
        f = LAND_END + (SEA_END - LAND_END) * j / nf
        for i in range(nx + 1):
            x = -SHORE_HALF_WIDTH + 2 * SHORE_HALF_WIDTH * i / nx
            # Blender forward is -y.
            h = beach_height(x, f)
            ids[i, j] = mb.vert(Vector((x, -f, h)), {}, colour(h))

    for j in range(nf):
        for i in range(nx):
            q = [ids[i, j], ids[i, j + 1], ids[i + 1, j + 1], ids[i + 1, j]]
            uv = [((i + a) / nx, (j + b) / nf) for a, b in ((0, 0), (0, 1), (1, 1), (1, 0))]
            mb.face(q, uv, 0, smooth=True)
    return mb, [artlib.material("Sand", (1, 1, 1), 0.95, vertex_color=True)]


PROPS = [("Tree", tree), ("Nest", nest), ("Rock", rock), ("Beach", beach)]


def main():
    args = artlib.script_args()
    outdir = os.path.abspath(args.get("outdir", os.path.join(artlib.ROOT, "content/models")))
    for name, maker in PROPS:
        artlib.reset_scene()
        mb, mats = maker()
        obj = mb.build(name, mats)
        path = os.path.join(outdir, name + ".glb")
        artlib.export_glb(path, selection=[obj])
        artlib.report(path)
        if "check" in args:
            size = {"Tree": 4.0, "Nest": 1.0, "Rock": 1.4, "Beach": 18.0}[name]
            h = {"Tree": 1.8, "Nest": 0.05, "Rock": 0.3, "Beach": 0.0}[name]
            if name == "Beach":
                bpy.ops.mesh.primitive_plane_add(size=30)
                bpy.context.object.data.materials.append(artlib.material("CheckWater", (0.1, 0.3, 0.6), 0.2))
            artlib.render_views(os.path.join(args["check"], name), (0, 0, h),
                                [("view", (size * 0.9, -size * 1.1, h + size * 0.55)), ("side", (size * 1.6, 0, h + size * 0.1))], size=(480, 360))


main()
