"""The wardrobe's gadgets: cap, bell, glasses and choker, each a static mesh in the local space of
the gull bone it hangs on (cap and glasses: head; bell and choker: neck), read from Seagull.glb, so a
child of that bone's node with an identity transform sits right on the gull in its rest pose.

blender -b --python tools/art/make-gadgets.py -- [--gull content/models/Seagull.glb]
  [--outdir content/models] [--check DIR]
Each gadget has the material "GadgetPaint" (white; the game tints it) and may have untinted details.
"""
import math
import os
import sys

import bpy
from mathutils import Matrix, Quaternion, Vector

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib  # noqa: E402
from artlib import P  # noqa: E402

# glTF axes from Blender's: (x, y, z) -> (x, z, -y).
TO_GLTF = Matrix(((1, 0, 0, 0), (0, 0, 1, 0), (0, -1, 0, 0), (0, 0, 0, 1)))


def node_globals(gltf):
    """Rest-pose global matrix (glTF space) of every named node."""
    parents = {}
    for i, n in enumerate(gltf["nodes"]):
        for c in n.get("children", []):
            parents[c] = i

    def local(n):
        t = Matrix.Translation(Vector(n.get("translation", (0, 0, 0))))
        x, y, z, w = n.get("rotation", (0, 0, 0, 1))
        r = Quaternion((w, x, y, z)).to_matrix().to_4x4()
        s = Matrix.Diagonal((*n.get("scale", (1, 1, 1)), 1))
        return t @ r @ s

    out = {}
    for i, n in enumerate(gltf["nodes"]):
        m = local(n)
        j = i
        while j in parents:
            j = parents[j]
            m = local(gltf["nodes"][j]) @ m
        out[n.get("name")] = m
    return out


def part(op, matrix, mat, **kw):
    op(**kw)
    obj = bpy.context.object
    obj.data.transform(matrix)
    obj.matrix_world = Matrix()
    obj.data.materials.append(mat)
    for poly in obj.data.polygons:
        poly.use_smooth = True
    return obj


def ball(matrix, mat, segments=16, rings=8):
    mb = artlib.MeshBuilder()
    artlib.sphere(mb, matrix, 0, segments, rings)
    return mb.build("Ball", [mat], vertex_colors=False)


def at(pos, rot=None, scale=(1, 1, 1)):
    r = rot.to_matrix().to_4x4() if rot is not None else Matrix()
    return Matrix.Translation(pos) @ r @ Matrix.Diagonal((*scale, 1))


def facing(direction):
    """Rotation that turns +z toward direction."""
    return Vector((0, 0, 1)).rotation_difference(Vector(direction).normalized())


def cap(paint, detail):
    parts = [
        # Crown: a flattened dome over the skull.
        ball(at(P(0, 0.142, 0.43), scale=(0.058, 0.064, 0.042)), paint,
             20, 10),
        # Visor, pointing forward above the beak.
        part(bpy.ops.mesh.primitive_cylinder_add,
             at(P(0, 0.205, 0.44), Quaternion((1, 0, 0), math.radians(-10)), (0.05, 0.055, 0.004)), paint,
             vertices=20, depth=1.0),
        ball(at(P(0, 0.142, 0.473), scale=(0.009, 0.009, 0.006)), detail,
             10, 5),
    ]
    return parts


def glasses(paint, lens):
    parts = []
    for side in (1, -1):
        centre = P(side * 0.05, 0.195, 0.413)
        rot = facing(P(side * 0.75, 0.6, 0.0))
        parts.append(part(bpy.ops.mesh.primitive_torus_add, at(centre, rot), paint, major_radius=0.02,
                          minor_radius=0.0035, major_segments=20, minor_segments=6))
        parts.append(part(bpy.ops.mesh.primitive_cylinder_add, at(centre, rot, (0.019, 0.019, 0.003)), lens,
                          vertices=16, depth=1.0))
        # Temple back over the side of the head.
        parts.append(part(bpy.ops.mesh.primitive_cube_add,
                          at(P(side * 0.05, 0.15, 0.418), Quaternion((0, 0, 1), math.radians(-side * 8)),
                             (0.003, 0.04, 0.003)), paint, size=1.0))
    # Bridge over the top of the beak.
    parts.append(part(bpy.ops.mesh.primitive_torus_add,
                      at(P(0, 0.215, 0.407), Quaternion((1, 0, 0), math.radians(70)), (1.0, 1.0, 1.0)), paint,
                      major_radius=0.03, minor_radius=0.003, major_segments=20, minor_segments=5))
    return parts


NECK_RING = (P(0, 0.146, 0.358), P(0, 0.058, 0.115))  # centre and axis of the visible neck


def collar(paint, radius, tube):
    centre, axis = NECK_RING
    return part(bpy.ops.mesh.primitive_torus_add, at(centre, facing(axis), (1.0, 1.0, 0.8)), paint,
                major_radius=radius, minor_radius=tube, major_segments=24, minor_segments=8)


def bell(paint, strap):
    centre, axis = NECK_RING
    front = P(0, 0.205, 0.34)
    return [
        collar(strap, 0.05, 0.0065),
        # Bell body: a squat sphere with a flared rim and a clapper slit.
        ball(at(front + P(0, 0.004, -0.012), scale=(0.021, 0.021, 0.02)),
             paint, 16, 8),
        part(bpy.ops.mesh.primitive_torus_add, at(front + P(0, 0.004, -0.022)), paint, major_radius=0.018,
             minor_radius=0.005, major_segments=16, minor_segments=6),
        part(bpy.ops.mesh.primitive_torus_add, at(front + P(0, -0.004, 0.01), facing(P(1, 0, 0))), paint,
             major_radius=0.006, minor_radius=0.0022, major_segments=10, minor_segments=5),
        ball(at(front + P(0, 0.01, -0.03), scale=(0.005, 0.005, 0.005)),
             strap, 8, 4),
    ]


def choker(paint, gem):
    centre, axis = NECK_RING
    parts = [collar(paint, 0.049, 0.009)]
    # A heart-ish pendant at the throat and small studs round the band.
    front = P(0, 0.197, 0.343)
    parts.append(ball(at(front, facing(P(0, 1, -0.5)), (0.012, 0.012, 0.006)), gem, 12, 6))
    ring_rot = facing(axis)
    for k in range(8):
        a = 2 * math.pi * k / 8
        local = Vector((math.cos(a) * 0.058, math.sin(a) * 0.058, 0))
        if abs(a - math.pi / 2) < 0.5:
            continue  # the pendant sits there
        parts.append(ball(at(centre + ring_rot @ local,
                                                                    scale=(0.0045, 0.0045, 0.0045)), paint,
                          8, 4))
    return parts


GADGETS = [("Gadget_Cap", "head", cap, (1.0, 1.0, 1.0)), ("Gadget_Glasses", "head", glasses, (0.06, 0.08, 0.1)),
           ("Gadget_Bell", "neck", bell, (0.35, 0.08, 0.05)), ("Gadget_Chooker", "neck", choker, (0.9, 0.05, 0.1))]


def build(name, bone, maker, detail_colour, bone_global):
    paint = artlib.material("GadgetPaint", (1, 1, 1), 0.45)
    detail = artlib.material(name.replace("Gadget_", "") + "Detail", detail_colour, 0.3)
    parts = maker(paint, detail)
    bpy.ops.object.select_all(action="DESELECT")
    for p in parts:
        p.select_set(True)
    bpy.context.view_layer.objects.active = parts[0]
    bpy.ops.object.join()
    obj = bpy.context.object
    obj.name = name
    obj.data.name = name
    # Modelled in the gull's Blender space; move into the bone's local glTF space, then back to
    # Blender axes so the exporter's axis swap lands it there exactly.
    obj.data.transform(TO_GLTF.inverted() @ bone_global.inverted() @ TO_GLTF @ artlib.gull_fit_matrix())
    bpy.ops.object.shade_smooth()
    return obj


def main():
    args = artlib.script_args()
    gull = os.path.abspath(args.get("gull", os.path.join(artlib.ROOT, "content/models/Seagull.glb")))
    outdir = os.path.abspath(args.get("outdir", os.path.join(artlib.ROOT, "content/models")))
    globals_ = node_globals(artlib.read_glb(gull))
    for name, bone, maker, colour in GADGETS:
        artlib.reset_scene()
        obj = build(name, bone, maker, colour, globals_[bone])
        path = os.path.join(outdir, name + ".glb")
        artlib.export_glb(path, selection=[obj])
        artlib.report(path)
        if "check" in args:
            check(path, gull, globals_[bone], args["check"], name)


def check(path, gull, bone_global, folder, name):
    """Renders the gadget worn by the gull in its rest pose (folded wings come from idle's first frame)."""
    artlib.reset_scene()
    import numpy
    if not hasattr(numpy, "bool"):
        numpy.bool = bool  # Blender 3.4's glTF importer still uses the alias newer numpy dropped
    bpy.ops.import_scene.gltf(filepath=gull)
    arm = [o for o in bpy.context.scene.objects if o.type == "ARMATURE"][0]
    if arm.animation_data is None:
        arm.animation_data_create()
    arm.animation_data.action = bpy.data.actions.get("idle") or next(
        a for a in bpy.data.actions if a.name.startswith("idle"))
    bpy.context.scene.frame_set(0)
    bpy.ops.import_scene.gltf(filepath=path)
    for o in bpy.context.selected_objects:
        o.matrix_world = TO_GLTF.inverted() @ bone_global @ TO_GLTF @ o.matrix_world
        for m in o.material_slots:
            if m.material and m.material.name.startswith("GadgetPaint"):
                m.material.node_tree.nodes["Principled BSDF"].inputs["Base Color"].default_value = (0.1, 0.35, 0.9, 1)
    os.makedirs(folder, exist_ok=True)
    artlib.render_views(os.path.join(folder, name), P(0, 0.15, 0.38),
                        [("front34", P(0.55, 0.75, 0.5)), ("side", P(-0.9, 0.15, 0.42))], size=(400, 300))


main()
