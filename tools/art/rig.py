"""Armatures and keyed clips shared by the actor scripts (people, animals, the bike). Runs inside
Blender. Bones carry no rest rotation, as on the gull: a bone's local axes are the model's, so a
rotation reads the same on every bone (x pitches, y rolls, z turns)."""
import math

import bpy
from mathutils import Quaternion, Vector

import artlib
from artlib import P

FPS = 24
TAU = 2 * math.pi


def E(pitch=0.0, roll=0.0, turn=0.0):
    """Degrees: pitch about x (a limb hanging down swings back for +), roll about the backward
    axis (a limb hanging down swings to the model's right for +), turn about up (to the left for
    +); applied pitch, then roll, then turn."""
    qx = Quaternion((1, 0, 0), math.radians(pitch))
    qy = Quaternion((0, 1, 0), math.radians(roll))
    qz = Quaternion((0, 0, 1), math.radians(turn))
    return qz @ qy @ qx


def build_armature(name, joints, order, mesh_obj):
    """joints: bone -> (parent or None, (x, fwd, up)); order: bone names, parents first."""
    data = bpy.data.armatures.new(name + "Rig")
    arm = bpy.data.objects.new(name, data)
    bpy.context.collection.objects.link(arm)
    bpy.context.view_layer.objects.active = arm
    bpy.ops.object.mode_set(mode="EDIT")
    for bone in order:
        eb = data.edit_bones.new(bone)
        eb.head = P(*joints[bone][1])
        eb.tail = eb.head + Vector((0, 0.03, 0))
        eb.roll = 0
    for bone in order:
        parent = joints[bone][0]
        if parent:
            data.edit_bones[bone].parent = data.edit_bones[parent]
    bpy.ops.object.mode_set(mode="OBJECT")
    mesh_obj.parent = arm
    mod = mesh_obj.modifiers.new("Armature", "ARMATURE")
    mod.object = arm
    for pb in arm.pose.bones:
        pb.rotation_mode = "QUATERNION"
    return arm


def mix(a, b, t):
    """Blends two dicts of bone -> (pitch, roll, turn) or a Quaternion, offset tuples and numbers."""
    out = {}
    for k in set(a) | set(b):
        va, vb = a.get(k), b.get(k)
        if va is None:
            va = Quaternion() if isinstance(vb, Quaternion) else (1.0,) * len(vb) if k.endswith("_scale") \
                else (0.0,) * len(vb) if isinstance(vb, tuple) else 0.0
        if vb is None:
            vb = Quaternion() if isinstance(va, Quaternion) else (1.0,) * len(va) if k.endswith("_scale") \
                else (0.0,) * len(va) if isinstance(va, tuple) else 0.0
        if isinstance(va, Quaternion) or isinstance(vb, Quaternion):
            qa = va if isinstance(va, Quaternion) else E(*va)
            qb = vb if isinstance(vb, Quaternion) else E(*vb)
            out[k] = qa.slerp(qb, t)
        elif isinstance(va, tuple):
            out[k] = tuple(x + (y - x) * t for x, y in zip(va, vb))
        else:
            out[k] = va + (vb - va) * t
    return out


def keyed(keys, ease=True):
    """A clip function from (time, pose dict) keys, eased between them."""
    def f(t):
        for (t0, a), (t1, b) in zip(keys, keys[1:]):
            if t0 <= t <= t1:
                x = (t - t0) / (t1 - t0) if t1 > t0 else 1.0
                return mix(a, b, x * x * (3 - 2 * x) if ease else x)
        return dict(keys[-1][1])
    return f


def to_bones(pose, bones):
    """A pose dict ("bone": angles, "bone_at": offset, "bone_scale": scale) to bone ->
    (quaternion, offset, scale) for every bone."""
    out = {}
    for b in bones:
        r = pose.get(b, (0, 0, 0))
        out[b] = (r.copy() if isinstance(r, Quaternion) else E(*r), pose.get(b + "_at", (0, 0, 0)),
                  pose.get(b + "_scale", (1, 1, 1)))
    return out


def key_clips(arm, clips, bones, step=1):
    """clips: (name, seconds, t -> pose dict). Every clip keys every bone, as the gull's do."""
    arm.animation_data_create()
    for name, length, fn in clips:
        action = bpy.data.actions.new(name)
        arm.animation_data.action = action
        last = max(1, int(round(length * FPS)))
        frames = list(range(0, last, step)) + [last]
        prev = {}
        for fr in frames:
            for bname, (q, at, sc) in to_bones(fn(fr / last * length), bones).items():
                pb = arm.pose.bones[bname]
                q = q.normalized()
                if bname in prev and prev[bname].dot(q) < 0:
                    q = -q
                prev[bname] = q
                pb.rotation_quaternion = q
                pb.location = P(*at)
                pb.scale = sc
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
    clear_pose(arm)


def clear_pose(arm):
    for pb in arm.pose.bones:
        pb.rotation_quaternion = (1, 0, 0, 0)
        pb.location = (0, 0, 0)
        pb.scale = (1, 1, 1)


def show(arm, clip, t):
    """Poses the armature at `t` seconds into `clip` (None: the rest pose), for check renders."""
    if clip is None:
        arm.animation_data.action = None
        clear_pose(arm)
    else:
        arm.animation_data.action = bpy.data.actions[clip]
        bpy.context.scene.frame_set(int(round(t * FPS)))


# ---------------------------------------------------------------- mesh parts

def tube(mb, a, b, ra, rb, mat, weights, n=8, color=None, smooth=True, caps=(True, True), squash=1.0):
    """A tapered closed tube from a to b (Blender coordinates), rigidly weighted."""
    axis = (b - a).normalized()
    side = axis.cross(Vector((0, 0, 1)))
    if side.length < 1e-4:
        side = Vector((1, 0, 0))
    side.normalize()
    up = side.cross(axis)
    rings = [(a, side, up, ra, ra, ra * squash, ra * squash), (b, side, up, rb, rb, rb * squash, rb * squash)]
    w = dict(weights)
    mb.loft(rings, n, (0, 0, 1, 1), mat, lambda p, t: w, caps=caps,
            color_fn=(lambda c: color) if color else None, smooth=smooth)


def ball(mb, centre, radii, mat, weights, seg=12, rings=8, color=None, smooth=True, tilt=None, color_fn=None):
    from mathutils import Matrix
    m = Matrix.Translation(centre)
    if tilt is not None:
        m = m @ tilt.to_matrix().to_4x4()
    m = m @ Matrix.Diagonal((radii[0], radii[1], radii[2], 1))
    artlib.sphere(mb, m, mat, seg, rings, weights=dict(weights), color=color, smooth=smooth, color_fn=color_fn)


def box(mb, centre, size, mat, weights, color=None, tilt=None):
    """An axis-aligned box (Blender axes) with flat faces."""
    from mathutils import Matrix
    hx, hy, hz = (s / 2 for s in size)
    m = Matrix.Translation(centre)
    if tilt is not None:
        m = m @ tilt.to_matrix().to_4x4()
    corners = [m @ Vector((x * hx, y * hy, z * hz)) for x in (-1, 1) for y in (-1, 1) for z in (-1, 1)]
    ids = [mb.vert(c, weights, color) for c in corners]
    quads = [(0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)]
    for q in quads:
        mb.face([ids[i] for i in q], [(0, 0)] * 4, mat, [color] * 4 if color else None, smooth=False)


def world(pose, joints, bone):
    """Rotation and head position (model coordinates, as P() vectors) of `bone` under `pose`."""
    parent, rest = joints[bone]
    r = pose.get(bone, (0, 0, 0))
    q = r.copy() if isinstance(r, Quaternion) else E(*r)
    at = P(*pose.get(bone + "_at", (0, 0, 0)))
    if parent is None:
        return q, P(*rest) + at
    pq, ph = world(pose, joints, parent)
    return pq @ q, ph + pq @ (P(*rest) - P(*joints[parent][1]) + at)


def two_bone(pose, joints, upper, lower, end, target, pole):
    """Sets pose[upper] and pose[lower] (quaternions) so the head of `end` reaches `target`
    (a P() vector), the middle joint bending towards `pole` (a direction)."""
    pq, root = world(pose, joints, joints[upper][0])
    a = P(*joints[upper][1])
    l1 = (P(*joints[lower][1]) - a).length
    l2 = (P(*joints[end][1]) - P(*joints[lower][1])).length
    _, s = world(pose, joints, upper)
    d = target - s
    dist = min(max(d.length, 1e-4), (l1 + l2) * 0.999)
    dn = d.normalized()
    cos_a = (l1 * l1 + dist * dist - l2 * l2) / (2 * l1 * dist)
    sin_a = math.sqrt(max(0.0, 1 - cos_a * cos_a))
    side = (Vector(pole) - dn * dn.dot(Vector(pole))).normalized()
    mid = s + dn * (l1 * cos_a) + side * (l1 * sin_a)
    rest1 = (P(*joints[lower][1]) - a).normalized()
    rest2 = (P(*joints[end][1]) - P(*joints[lower][1])).normalized()
    w1 = (pq @ rest1).rotation_difference((mid - s).normalized()) @ pq
    q1 = pq.inverted() @ w1
    w2 = (w1 @ rest2).rotation_difference((s + d.normalized() * dist - mid).normalized()) @ w1
    pose[upper] = q1
    pose[lower] = w1.inverted() @ w2
    return pose


def build_mesh(mb, name, materials, vertex_colors=True):
    """MeshBuilder.build with split normals: Blender's plain vertex normals can differ in the last
    bit from run to run, its split normals do not, so reruns give the same bytes. Faces marked flat
    stay flat."""
    obj = mb.build(name, materials, vertex_colors=vertex_colors)
    obj.data.use_auto_smooth = True
    obj.data.auto_smooth_angle = math.pi
    return obj
