"""Shared helpers of the art scripts: an empty scene, meshes built from lofted rings, materials,
PNG writing, glTF export and a look inside the exported file. Runs inside Blender."""
import json
import math
import os
import struct
import sys
import zlib

import bmesh
import bpy
import numpy as np
from mathutils import Matrix, Quaternion, Vector

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


# The gull's upper body is lowered and the whole bird scaled after modelling (make-seagull.py);
# the gadgets, modelled around the same shapes, follow.
GULL_DROP = 0.03
GULL_SCALE = 1.065


def gull_fit_matrix():
    return Matrix.Scale(GULL_SCALE, 4) @ Matrix.Translation((0, 0, -GULL_DROP))


def script_args():
    """Arguments after Blender's `--`, as a dict of --key value pairs."""
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    out = {}
    i = 0
    while i < len(argv):
        key = argv[i].lstrip("-")
        if i + 1 < len(argv) and not argv[i + 1].startswith("--"):
            out[key] = argv[i + 1]
            i += 2
        else:
            out[key] = "1"
            i += 1
    return out


def reset_scene():
    bpy.ops.wm.read_factory_settings(use_empty=True)
    scene = bpy.context.scene
    scene.render.fps = 24
    scene.frame_start = 0
    return scene


def P(x, fwd, up):
    """Model coordinates (x to the gull's left, fwd ahead, up) to Blender's (ahead is -Y)."""
    return Vector((x, -fwd, up))


class MeshBuilder:
    """Collects vertices, faces with per-corner UVs and colours, material slots and bone weights."""

    def __init__(self):
        self.verts = []
        self.weights = []
        self.colors = []
        self.faces = []

    def vert(self, co, weights, color=None):
        self.verts.append(Vector(co))
        self.weights.append(dict(weights))
        self.colors.append(tuple(color) if color else (1.0, 1.0, 1.0))
        return len(self.verts) - 1

    def face(self, idx, uvs, mat, colors=None, smooth=True):
        self.faces.append((list(idx), list(uvs), mat, colors, smooth))

    def loft(self, rings, n, rect, mat, weight_fn, caps=(True, True), color_fn=None, smooth=True, u0=0.0, vs=None):
        """rings: list of (center, a_dir, b_dir, ra_pos, ra_neg, rb_pos, rb_neg). A ring point at
        angle t is center + a*ra*sin(t) + b*rb*cos(t), so t = 0 lies on +b. UVs: u around the ring,
        v along the rings (or the given vs), both squeezed into rect = (u_min, v_min, u_max, v_max)."""
        vs = vs if vs is not None else [k / (len(rings) - 1) for k in range(len(rings))]
        u_min, v_min, u_max, v_max = rect
        ids = []
        for k, (c, a, b, rap, ran, rbp, rbn) in enumerate(rings):
            row = []
            for i in range(n):
                t = 2 * math.pi * (i / n + u0)
                s, co = math.sin(t), math.cos(t)
                p = c + a * ((rap if s >= 0 else ran) * s) + b * ((rbp if co >= 0 else rbn) * co)
                row.append(self.vert(p, weight_fn(p, k / (len(rings) - 1)), color_fn(p) if color_fn else None))
            ids.append(row)

        def uv(i, k):
            return (u_min + (u_max - u_min) * i / n, v_min + (v_max - v_min) * vs[k])

        for k in range(len(rings) - 1):
            for i in range(n):
                j = (i + 1) % n
                quad = [ids[k][i], ids[k][j], ids[k + 1][j], ids[k + 1][i]]
                uvq = [uv(i, k), uv(i + 1, k), uv(i + 1, k + 1), uv(i, k + 1)]
                col = color_fn(sum((self.verts[q] for q in quad), Vector()) / 4) if color_fn else None
                self.face(quad, uvq, mat, [col] * 4 if col else None, smooth)
        for end, on in ((0, caps[0]), (len(rings) - 1, caps[1])):
            if not on:
                continue
            c = rings[end][0]
            centre = self.vert(c, weight_fn(c, end / (len(rings) - 1)), color_fn(c) if color_fn else None)
            for i in range(n):
                j = (i + 1) % n
                tri = [ids[end][i], ids[end][j], centre] if end else [ids[end][j], ids[end][i], centre]
                uvs = [uv(i, end), uv(i + 1, end), uv(i + 0.5, end)] if end else [uv(i + 1, end), uv(i, end), uv(i + 0.5, end)]
                col = color_fn(c) if color_fn else None
                self.face(tri, uvs, mat, [col] * 3 if col else None, smooth)

    def build(self, name, materials, vertex_colors=True):
        mesh = bpy.data.meshes.new(name)
        mesh.from_pydata([tuple(v) for v in self.verts], [], [f[0] for f in self.faces])
        for m in materials:
            mesh.materials.append(m)
        uv = mesh.uv_layers.new(name="UVMap")
        # Colours per vertex: Blender 3.4's exporter reads per-corner colours by vertex index.
        if vertex_colors:
            col = mesh.color_attributes.new("Col", "BYTE_COLOR", "POINT")
            for i, c in enumerate(self.colors):
                col.data[i].color = (*c, 1.0)
        loop = 0
        for poly, (idx, uvs, mat, colors, smooth) in zip(mesh.polygons, self.faces):
            poly.material_index = mat
            poly.use_smooth = smooth
            for c in range(len(idx)):
                uv.data[loop + c].uv = uvs[c]
            loop += len(idx)
        mesh.validate()
        # Faces out on every closed part, whichever way a loft ran; open sheets keep the winding
        # they were given.
        bm = bmesh.new()
        bm.from_mesh(mesh)
        seen = set()
        for start in bm.faces:
            if start.index in seen:
                continue
            island, todo = [], [start]
            seen.add(start.index)
            while todo:
                f = todo.pop()
                island.append(f)
                for e in f.edges:
                    for g in e.link_faces:
                        if g.index not in seen:
                            seen.add(g.index)
                            todo.append(g)
            if all(len(e.link_faces) == 2 for f in island for e in f.edges):
                bmesh.ops.recalc_face_normals(bm, faces=island)
        bm.to_mesh(mesh)
        bm.free()
        mesh.update()
        obj = bpy.data.objects.new(name, mesh)
        bpy.context.collection.objects.link(obj)
        groups = {}
        for i, w in enumerate(self.weights):
            total = sum(w.values())
            for bone, value in w.items():
                if value <= 0:
                    continue
                if bone not in groups:
                    groups[bone] = obj.vertex_groups.new(name=bone)
                groups[bone].add([i], value / total, "REPLACE")
        return obj


def material(name, color, roughness=0.8, image=None, vertex_color=False):
    mat = bpy.data.materials.new(name)
    mat.use_nodes = True
    nodes = mat.node_tree.nodes
    bsdf = nodes["Principled BSDF"]
    bsdf.inputs["Base Color"].default_value = (*color, 1.0)
    bsdf.inputs["Roughness"].default_value = roughness
    mat.use_backface_culling = True  # exported as single-sided: every mesh here is closed
    if image is not None:
        tex = nodes.new("ShaderNodeTexImage")
        tex.image = image
        tex.interpolation = "Linear"
        mat.node_tree.links.new(tex.outputs["Color"], bsdf.inputs["Base Color"])
    elif vertex_color:
        vc = nodes.new("ShaderNodeVertexColor")
        vc.layer_name = "Col"
        mat.node_tree.links.new(vc.outputs["Color"], bsdf.inputs["Base Color"])
    mat.diffuse_color = (*color, 1.0)
    return mat


def write_png(path, rgb):
    """Writes an HxWx3 (or 4) uint8 array as a PNG with no timestamp, so reruns give equal bytes."""
    h, w, ch = rgb.shape
    rows = b"".join(b"\x00" + rgb[y].tobytes() for y in range(h))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6 if ch == 4 else 2, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def export_glb(path, animations=False, skins=False, selection=None):
    if selection is not None:
        bpy.ops.object.select_all(action="DESELECT")
        for o in selection:
            o.select_set(True)
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    bpy.ops.export_scene.gltf(
        filepath=path, export_format="GLB", export_yup=True, export_apply=True,
        export_animations=animations, export_skins=skins, export_nla_strips=True,
        export_force_sampling=True, export_optimize_animation_size=False,
        export_def_bones=False, export_cameras=False, export_lights=False, export_colors=True,
        export_extras=False, export_image_format="AUTO", export_copyright="",
        use_selection=selection is not None)


def read_glb(path):
    with open(path, "rb") as f:
        data = f.read()
    length = struct.unpack_from("<I", data, 12)[0]
    gltf = json.loads(data[20:20 + length])
    return gltf


def triangle_count(gltf):
    tris = 0
    for mesh in gltf.get("meshes", []):
        for prim in mesh["primitives"]:
            tris += gltf["accessors"][prim["indices"]]["count"] // 3
    return tris


def report(path):
    g = read_glb(path)
    print("GLB", os.path.basename(path), os.path.getsize(path), "bytes,", triangle_count(g), "triangles")
    print("  materials:", [m["name"] for m in g.get("materials", [])])
    for a in g.get("animations", []):
        acc = g["accessors"][a["samplers"][0]["input"]]
        interp = sorted({s.get("interpolation", "LINEAR") for s in a["samplers"]})
        print("  anim %-22s %.3fs %s" % (a["name"], acc["max"][0], interp))
    for s in g.get("skins", []):
        print("  joints:", [g["nodes"][j]["name"] for j in s["joints"]])
    return g


def catmull(points, count):
    """Samples a Catmull-Rom curve through tuples of numbers at `count` evenly spaced parameters."""
    pts = [np.array(p, dtype=float) for p in points]
    pts = [2 * pts[0] - pts[1]] + pts + [2 * pts[-1] - pts[-2]]
    out = []
    segs = len(pts) - 3
    for k in range(count):
        t = k / (count - 1) * segs
        i = min(int(t), segs - 1)
        f = t - i
        p0, p1, p2, p3 = pts[i:i + 4]
        out.append(0.5 * ((2 * p1) + (-p0 + p2) * f + (2 * p0 - 5 * p1 + 4 * p2 - p3) * f * f
                          + (-p0 + 3 * p1 - 3 * p2 + p3) * f * f * f))
    return out


def smoothstep(e0, e1, x):
    t = min(max((x - e0) / (e1 - e0), 0.0), 1.0)
    return t * t * (3 - 2 * t)


def look_at(obj, target):
    d = Vector(target) - obj.location
    obj.rotation_euler = d.to_track_quat("-Z", "Y").to_euler()


def render_views(path_prefix, target, views, size=(640, 480), engine="BLENDER_EEVEE"):
    """Renders the scene from each (name, camera position) into path_prefix-name.png, for checks."""
    scene = bpy.context.scene
    scene.render.engine = engine
    scene.render.resolution_x, scene.render.resolution_y = size
    scene.render.film_transparent = False
    scene.view_settings.view_transform = "Standard"
    if engine == "BLENDER_EEVEE":
        scene.eevee.taa_render_samples = 16
        scene.eevee.use_soft_shadows = True
    if scene.world is None:
        scene.world = bpy.data.worlds.new("World")
    scene.world.use_nodes = True
    bg = scene.world.node_tree.nodes["Background"]
    bg.inputs["Color"].default_value = (0.62, 0.7, 0.8, 1)
    bg.inputs["Strength"].default_value = 0.55
    if "CheckSun" not in bpy.data.objects:
        sun = bpy.data.objects.new("CheckSun", bpy.data.lights.new("CheckSun", "SUN"))
        sun.data.energy = 4.0
        sun.rotation_euler = (math.radians(50), math.radians(10), math.radians(-30))
        scene.collection.objects.link(sun)
        cam = bpy.data.objects.new("CheckCam", bpy.data.cameras.new("CheckCam"))
        cam.data.lens = 50
        scene.collection.objects.link(cam)
        scene.camera = cam
    cam = bpy.data.objects["CheckCam"]
    for name, pos in views:
        cam.location = Vector(pos)
        look_at(cam, target)
        scene.render.filepath = "%s-%s.png" % (path_prefix, name)
        bpy.ops.render.render(write_still=True)


def sphere(mb, matrix, mat, segments=16, rings=8, weights=None, rect=(0, 0, 1, 1), color=None, smooth=True,
           color_fn=None):
    """A unit sphere through `matrix` into mb: closed with fans at the poles (Blender's own UV
    sphere is not the same from run to run)."""
    w = weights or {}
    pts = []
    for k in range(1, rings):
        a = math.pi * k / rings
        pts.append((Vector((0, 0, math.cos(a))), math.sin(a)))
    rs = [(matrix @ c, (matrix.to_3x3() @ Vector((1, 0, 0))), (matrix.to_3x3() @ Vector((0, 1, 0))), r, r, r, r)
          for c, r in pts]
    # The axes are scaled by the matrix already, so the ring radii stay unit.
    rs = [(c, a, b, r, r, r, r) for (c, a, b, r, _, _, _) in rs]
    top, bottom = matrix @ Vector((0, 0, 1)), matrix @ Vector((0, 0, -1))
    if color_fn is None and color:
        color_fn = lambda c: color  # noqa: E731
    mb.loft(rs, segments, rect, mat, lambda p, t: w, caps=(False, False), color_fn=color_fn, smooth=smooth)
    n = segments
    first = len(mb.verts) - n * len(rs)
    last = len(mb.verts) - n
    t = mb.vert(top, w, color_fn(top) if color_fn else None)
    b = mb.vert(bottom, w, color_fn(bottom) if color_fn else None)
    for i in range(n):
        j = (i + 1) % n
        for tri, pole in (([first + i, first + j, t][::-1], top), ([last + i, last + j, b], bottom)):
            col = color_fn(pole) if color_fn else None
            mb.face(tri, [(0, 0)] * 3, mat, [col] * 3 if col else None, smooth)


def contact_sheet(paths, cols, out):
    """Tiles equal-sized check renders into one PNG, row by row, for looking at many at once."""
    imgs = []
    for p in paths:
        im = bpy.data.images.load(p)
        w, h = im.size
        a = np.array(im.pixels[:], dtype=np.float32).reshape(h, w, 4)[::-1, :, :3]
        imgs.append((np.clip(a, 0, 1) * 255).astype(np.uint8))
        bpy.data.images.remove(im)
    h, w, _ = imgs[0].shape
    rows = (len(imgs) + cols - 1) // cols
    sheet = np.full((rows * h, cols * w, 3), 40, np.uint8)
    for i, a in enumerate(imgs):
        r, c = divmod(i, cols)
        sheet[r * h:(r + 1) * h, c * w:(c + 1) * w] = a
    write_png(out, sheet)
