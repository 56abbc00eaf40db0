#!/usr/bin/env python3
"""The four paid gull skins (Seagull_skin1.png .. Seagull_skin4.png), painted over the gull's
own UV layout: every texel of the atlas is traced back to the point of the mesh it covers
(read from content/models/Seagull.glb), and each skin colours that point by where it sits on
the bird: crown, face, throat, back, belly, wing coverts, flight feathers, tail.

    python3 tools/art/make-seagull-skins.py [--glb content/models/Seagull.glb]
        [--out content/textures/seagull]

Plain Python with numpy (Debian's python3-numpy); no Blender. Skin 0, the classic herring
gull, stays make-seagull.py's. Reruns give the same bytes."""
import json
import os
import struct
import sys
import zlib

import numpy as np

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
TEX = 512

# The atlas islands make-seagull.py lofts into (u, v with v up).
BODY_UV = (0.0, 0.0, 1.0, 0.46)
WING_UV = (0.0, 0.5, 1.0, 0.84)
TAIL_UV = (0.0, 0.88, 0.45, 1.0)
HEAD_UV = (0.55, 0.88, 1.0, 1.0)


def read_glb(path):
    data = open(path, "rb").read()
    if data[:4] != b"glTF":
        sys.exit(f"{path}: not a binary glTF file")
    jlen = struct.unpack("<I", data[12:16])[0]
    doc = json.loads(data[20:20 + jlen])
    bin_start = 20 + jlen + 8

    def accessor(i):
        a = doc["accessors"][i]
        view = doc["bufferViews"][a["bufferView"]]
        width = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4}[a["type"]]
        kind = {5126: np.float32, 5125: np.uint32, 5123: np.uint16, 5121: np.uint8}[a["componentType"]]
        offset = bin_start + view.get("byteOffset", 0) + a.get("byteOffset", 0)
        arr = np.frombuffer(data, dtype=kind, count=a["count"] * width, offset=offset)
        return arr.reshape(a["count"], width) if width > 1 else arr

    names = [m["name"] for m in doc["materials"]]
    for mesh in doc["meshes"]:
        for prim in mesh["primitives"]:
            if names[prim["material"]] == "GullBody":
                pos = accessor(prim["attributes"]["POSITION"]).astype(float)
                uv = accessor(prim["attributes"]["TEXCOORD_0"]).astype(float)
                idx = accessor(prim["indices"]).astype(np.int64).reshape(-1, 3)
                return pos, uv, idx
    sys.exit(f"{path}: no GullBody primitive")


def trace(pos, uv, tris):
    """For each texel: the mesh point it shows (x to the gull's left, y up, z forward) and
    whether any triangle covers it. Texels between islands take their nearest neighbour's
    point, so filtering at a seam never pulls in a foreign colour."""
    where = np.zeros((TEX, TEX, 3))
    hit = np.zeros((TEX, TEX), dtype=bool)
    px = uv * TEX - 0.5  # texel centres
    for t in tris:
        (x0, y0), (x1, y1), (x2, y2) = px[t]
        lo_x, hi_x = int(np.floor(min(x0, x1, x2))), int(np.ceil(max(x0, x1, x2)))
        lo_y, hi_y = int(np.floor(min(y0, y1, y2))), int(np.ceil(max(y0, y1, y2)))
        lo_x, lo_y = max(lo_x, 0), max(lo_y, 0)
        hi_x, hi_y = min(hi_x, TEX - 1), min(hi_y, TEX - 1)
        if hi_x < lo_x or hi_y < lo_y:
            continue
        det = (y1 - y2) * (x0 - x2) + (x2 - x1) * (y0 - y2)
        if abs(det) < 1e-12:
            continue
        ys, xs = np.mgrid[lo_y:hi_y + 1, lo_x:hi_x + 1]
        a = ((y1 - y2) * (xs - x2) + (x2 - x1) * (ys - y2)) / det
        b = ((y2 - y0) * (xs - x2) + (x0 - x2) * (ys - y2)) / det
        c = 1 - a - b
        inside = (a >= -1e-6) & (b >= -1e-6) & (c >= -1e-6)
        if not inside.any():
            continue
        p = a[..., None] * pos[t[0]] + b[..., None] * pos[t[1]] + c[..., None] * pos[t[2]]
        yy, xx = ys[inside], xs[inside]
        where[yy, xx] = p[inside]
        hit[yy, xx] = True
    for _ in range(6):  # bleed a few texels past every island's edge
        grow = ~hit
        if not grow.any():
            break
        for dy, dx in ((0, 1), (0, -1), (1, 0), (-1, 0)):
            src_hit = np.roll(np.roll(hit, dy, 0), dx, 1)
            src = np.roll(np.roll(where, dy, 0), dx, 1)
            take = grow & src_hit
            where[take] = src[take]
            hit = hit | take
            grow = grow & ~take
    return where


def islands():
    ys, xs = np.mgrid[0:TEX, 0:TEX]
    u = (xs + 0.5) / TEX
    v = 1 - (ys + 0.5) / TEX

    def inside(r):
        return (u >= r[0]) & (u <= r[2]) & (v >= r[1]) & (v <= r[3])

    return {"body": inside(BODY_UV), "wing": inside(WING_UV), "tail": inside(TAIL_UV), "head": inside(HEAD_UV)}


def soft(e0, e1, x):
    t = np.clip((x - e0) / (e1 - e0), 0, 1)
    return t * t * (3 - 2 * t)


class Canvas:
    def __init__(self, base):
        self.img = np.zeros((TEX, TEX, 3))
        self.img[:] = base

    def paint(self, mask, colour):
        m = np.clip(mask, 0, 1)[..., None]
        self.img = self.img * (1 - m) + np.array(colour, dtype=float) * m

    def png(self):
        return np.clip(np.round(self.img), 0, 255).astype(np.uint8)


# Where a texel sits on the bird, in the bind pose (wings spread): the parts each skin paints.
class Bird:
    def __init__(self, where, isl):
        x, y, z = where[..., 0], where[..., 1], where[..., 2]
        self.x, self.y, self.z = x, y, z
        self.span = np.abs(x)
        self.wing = isl["wing"]
        self.tail = isl["tail"]
        self.head_isl = isl["head"]
        self.body = isl["body"]
        # The neck shares the head's island and lies under it there, so the neck takes the
        # head's colours: the crown runs down the nape, the throat down the front.
        self.head = self.head_isl
        self.crown = self.head * soft(0.405, 0.42, y)
        self.throat = self.head * (1 - soft(0.36, 0.375, y))
        # A band through the eye (the eye sits at z 0.205, y 0.40), from the beak to the nape.
        self.eye_band = self.head * soft(0.013, 0.008, np.abs(y - 0.395)) * soft(0.12, 0.15, z)
        self.cheek = self.head * soft(0.024, 0.016, np.hypot(z - 0.19, y - 0.378))
        # Body: back against belly by height, the breast at the front.
        self.back = self.body * soft(0.29, 0.31, y)
        self.belly = self.body * (1 - soft(0.24, 0.27, y))
        self.breast = self.body * soft(0.04, 0.1, z) * (1 - soft(0.29, 0.31, y))
        # Wing: top against underside by the section's normal side (top is above the bone line),
        # inner arm, outer hand, leading and trailing edge by chord.
        self.wing_top = self.wing * soft(-0.002, 0.004, y - self._wing_mid_height())
        self.hand = self.wing * soft(0.38, 0.42, self.span)
        self.tip = self.wing * soft(0.57, 0.6, self.span)
        self.trailing = self.wing * soft(0.0, -0.035, z - self._wing_mid_chord())
        self.leading = self.wing * soft(0.0, 0.03, z - self._wing_mid_chord())
        # Tail tip and rump.
        self.tail_tip = self.tail * soft(-0.33, -0.355, z)

    def _wing_mid_height(self):
        # The wing section's centre line at each span: the mean height of the wing texels there.
        return _binned_mean(self.span, self.y, self.wing)

    def _wing_mid_chord(self):
        return _binned_mean(self.span, self.z, self.wing)


def _binned_mean(key, value, mask, bins=64):
    m = mask > 0
    edges = np.linspace(key[m].min(), key[m].max() + 1e-9, bins + 1)
    idx = np.clip(np.digitize(key, edges) - 1, 0, bins - 1)
    sums = np.bincount(idx[m], weights=value[m], minlength=bins)
    counts = np.bincount(idx[m], minlength=bins)
    means = np.where(counts > 0, sums / np.maximum(counts, 1), 0.0)
    return means[idx]


def stripes(coord, period, width):
    """1 on bands `width` wide every `period`, soft-edged."""
    d = np.abs(((coord / period) % 1.0) - 0.5) * period
    return soft(width / 2 + 0.002, width / 2 - 0.002, d)


def dots(a, b, period, radius, shift=0.5):
    """Round spots on a grid over (a, b), every other row shifted."""
    row = np.floor(b / period)
    a2 = a + (row % 2) * period * shift
    da = ((a2 / period) % 1.0 - 0.5) * period
    db = ((b / period) % 1.0 - 0.5) * period
    return soft(radius + 0.0015, radius - 0.0015, np.hypot(da, db))


WHITE = (246, 246, 243)
BLACK = (28, 28, 34)


def sky_blue(b):
    """Blue: a jay's colours. Deep blue crown and back, white face with a black eye mask,
    white belly, bright blue wings barred with black and tipped white, a black-banded tail."""
    c = Canvas(WHITE)
    blue, deep, bright = (44, 92, 196), (26, 52, 128), (74, 150, 236)
    c.paint(b.back, blue)
    c.paint(b.body * (1 - b.back) * (1 - b.belly), (150, 186, 232))  # flanks shade into the belly
    c.paint(b.crown, deep)
    c.paint(b.eye_band, BLACK)
    c.paint(b.wing * b.wing_top, bright)
    c.paint(b.wing * (1 - b.wing_top), (176, 200, 236))
    c.paint(b.wing_top * stripes(b.span, 0.06, 0.012) * (1 - b.hand), BLACK)
    c.paint(b.hand * b.wing_top, deep)
    c.paint(b.tip, WHITE)
    c.paint(b.tail, blue)
    c.paint(b.tail * stripes(b.z, 0.03, 0.008), BLACK)
    c.paint(b.tail_tip, WHITE)
    return c.png()


def flamingo_pink(b):
    """Pink: a flamingo's warmth. Pink all over, a rose back and crown, cream spots across
    the wings, dark berry flight feathers, a white cheek patch and a rose-tipped tail."""
    c = Canvas((244, 170, 196))
    rose, berry, cream = (222, 92, 146), (120, 26, 72), (255, 236, 226)
    c.paint(b.belly, (252, 206, 220))
    c.paint(b.back, rose)
    c.paint(b.crown, rose)
    c.paint(b.cheek, WHITE)
    c.paint(b.throat, (252, 214, 226))
    c.paint(b.wing * b.wing_top, (236, 128, 170))
    c.paint(b.wing * b.wing_top * (1 - b.hand) * dots(b.span, b.z, 0.045, 0.011), cream)
    c.paint(b.hand, berry)
    c.paint(b.hand * stripes(b.span, 0.04, 0.008), (180, 52, 110))
    c.paint(b.tail, rose)
    c.paint(b.tail_tip, berry)
    return c.png()


def parrot_green(b):
    """Green: a parrot. Leaf-green body and wings, a sunny yellow breast and face, a red crown,
    blue flight feathers and a yellow-edged green tail."""
    c = Canvas((76, 168, 72))
    leaf, dark, yellow, red, blue = (62, 150, 60), (34, 98, 44), (250, 206, 48), (222, 52, 40), (40, 96, 200)
    c.paint(b.back, dark)
    c.paint(b.breast + b.belly * 0.85, yellow)
    c.paint(b.head * (1 - b.crown), yellow)
    c.paint(b.crown, red)
    c.paint(b.eye_band * 0.6, (250, 250, 240))
    c.paint(b.wing, leaf)
    c.paint(b.wing * b.wing_top * b.leading * (1 - b.hand), (120, 200, 90))
    c.paint(b.hand, blue)
    c.paint(b.tip, (22, 50, 130))
    c.paint(b.wing * b.trailing * (1 - b.hand), dark)
    c.paint(b.tail, leaf)
    c.paint(b.tail_tip, yellow)
    return c.png()


def sparrow_brown(b):
    """Brown: a speckled sparrow. Warm brown back streaked darker, a chestnut cap, a cream
    face and belly freckled with brown, barred brown wings, a dark tail."""
    c = Canvas((238, 222, 196))
    brown, chestnut, dark, cream = (150, 104, 66), (128, 66, 34), (74, 48, 30), (244, 230, 204)
    c.paint(b.back, brown)
    c.paint(b.back * stripes(b.x, 0.03, 0.008), dark)
    c.paint(b.belly, cream)
    c.paint(b.belly * dots(b.x, b.z, 0.03, 0.0055), (160, 116, 76))
    c.paint(b.crown, chestnut)
    c.paint(b.eye_band * 0.8, dark)
    c.paint(b.wing, (196, 160, 120))
    c.paint(b.wing * b.wing_top, brown)
    c.paint(b.wing * b.wing_top * stripes(b.span, 0.05, 0.016), (196, 150, 100))
    c.paint(b.hand * b.wing_top, dark)
    c.paint(b.hand * b.wing_top * stripes(b.z, 0.025, 0.006), (196, 160, 120))
    c.paint(b.tail, dark)
    c.paint(b.tail_tip, (196, 150, 100))
    return c.png()


SKINS = [sky_blue, flamingo_pink, parrot_green, sparrow_brown]  # skins 1..4: Blue, Pink, Green, Brown


def write_png(path, rgb):
    h, w, _ = rgb.shape
    rows = b"".join(b"\x00" + rgb[y].tobytes() for y in range(h))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def main():
    args = dict(zip(sys.argv[1::2], sys.argv[2::2]))
    glb = args.get("--glb", os.path.join(ROOT, "content/models/Seagull.glb"))
    out = args.get("--out", os.path.join(ROOT, "content/textures/seagull"))
    pos, uv, tris = read_glb(glb)
    bird = Bird(trace(pos, uv, tris), islands())
    os.makedirs(out, exist_ok=True)
    for i, paint in enumerate(SKINS, start=1):
        write_png(os.path.join(out, "Seagull_skin%d.png" % i), paint(bird))


if __name__ == "__main__":
    main()
