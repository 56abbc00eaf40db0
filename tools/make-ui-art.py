#!/usr/bin/env python3
"""Draws the menu art under content/sprites/ui/ and content/sprites/map/: rounded panels and
buttons in the game's palette, the small icons (coin, padlock, star, tick, play, back arrow,
gull), the level-map stops, the logo title and one top-down map picture per career mode.

Needs Pillow (Debian: python3-pil). Icons and buttons are drawn at twice the size they are shown
at; everything is drawn four times larger again and scaled down, which is the anti-aliasing.
The PNGs are committed; run this only to change them. The map stop positions printed at the
end are the level buttons' anchoredPosition values in CrazyLevelScene.json."""
import math
import os
import random

from PIL import Image, ImageDraw, ImageFilter, ImageFont

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
FONT = os.path.join(ROOT, "fonts", "DejaVuSans.ttf")
BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
SS = 4  # supersampling factor

SEA = (47, 128, 192)
SEA_DARK = (27, 82, 130)
SAND = (242, 217, 160)
SAND_DARK = (214, 178, 112)
GULL = (247, 247, 242)
CORAL = (240, 106, 90)
SUN = (255, 201, 51)
SUN_DARK = (214, 150, 20)
INK = (18, 50, 74)
GREY = (150, 158, 166)
GREEN = (84, 178, 98)


def save(img, path):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    img.save(full, optimize=True)


class Canvas:
    """A transparent picture of w x h final pixels, drawn in supersampled units (s(x))."""

    def __init__(self, w, h, bg=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.img = Image.new("RGBA", (w * SS, h * SS), bg)
        self.d = ImageDraw.Draw(self.img)

    def done(self, path):
        save(self.img.resize((self.w, self.h), Image.LANCZOS), path)

    def layer(self):
        return Image.new("RGBA", self.img.size, (0, 0, 0, 0))

    def paste(self, layer):
        self.img = Image.alpha_composite(self.img, layer)
        self.d = ImageDraw.Draw(self.img)

    def shadow(self, draw_fn, offset=(0, 6), blur=8, alpha=90):
        lay = self.layer()
        draw_fn(ImageDraw.Draw(lay), (0, 0, 0, alpha), offset)
        self.paste(lay.filter(ImageFilter.GaussianBlur(blur * SS)))


def s(v):
    return int(round(v * SS))


def box(x0, y0, x1, y1, dx=0, dy=0):
    return (s(x0 + dx), s(y0 + dy), s(x1 + dx), s(y1 + dy))


def rounded_button(path, w, h, face, dark, radius=None, outline=GULL):
    """A pill or rounded box with a darker lip below, a soft shadow and a white rim."""
    r = radius if radius is not None else h * 0.32
    c = Canvas(w, h)
    m = h * 0.07
    c.shadow(lambda d, col, o: d.rounded_rectangle(box(m, m + 4, w - m, h - m, *o), s(r), fill=col), (0, 3), 4, 110)
    c.d.rounded_rectangle(box(m, m + h * 0.06, w - m, h - m), s(r), fill=dark + (255,))
    c.d.rounded_rectangle(box(m, m, w - m, h - m - h * 0.06), s(r), fill=face + (255,), outline=outline + (255,),
                          width=s(max(2, h * 0.035)))
    # A light band across the top half: the glossy look of a casual game's buttons.
    lay = c.layer()
    ImageDraw.Draw(lay).rounded_rectangle(box(m + h * 0.08, m + h * 0.07, w - m - h * 0.08, h * 0.45), s(r * 0.7),
                                          fill=(255, 255, 255, 60))
    c.paste(lay)
    c.done(path)


def panel(path, w, h, face, alpha=235):
    c = Canvas(w, h)
    m = 14
    c.shadow(lambda d, col, o: d.rounded_rectangle(box(m, m, w - m, h - m, *o), s(36), fill=col), (0, 8), 10, 120)
    c.d.rounded_rectangle(box(m, m, w - m, h - m), s(36), fill=face + (alpha,), outline=GULL + (255,), width=s(5))
    c.done(path)


def disc(c, cx, cy, r, face, dark, rim=GULL):
    c.shadow(lambda d, col, o: d.ellipse(box(cx - r, cy - r, cx + r, cy + r, *o), fill=col), (0, r * 0.08), r * 0.08, 110)
    c.d.ellipse(box(cx - r, cy - r + r * 0.08, cx + r, cy + r), fill=dark + (255,))
    c.d.ellipse(box(cx - r, cy - r, cx + r, cy + r - r * 0.08), fill=face + (255,), outline=rim + (255,),
                width=s(r * 0.1))
    lay = c.layer()
    ImageDraw.Draw(lay).ellipse(box(cx - r * 0.62, cy - r * 0.78, cx + r * 0.62, cy - r * 0.1), fill=(255, 255, 255, 55))
    c.paste(lay)


def padlock(c, cx, cy, size, body=SUN, shackle=GULL, dark=SUN_DARK):
    w, h = size * 0.8, size * 0.6
    top = cy - size * 0.05
    # Shackle: a thick arc above the body.
    c.d.arc(box(cx - w * 0.33, top - h * 0.75, cx + w * 0.33, top + h * 0.25), 180, 360, fill=shackle + (255,),
            width=s(size * 0.12))
    c.d.line([(s(cx - w * 0.33 + size * 0.06), s(top - h * 0.25)), (s(cx - w * 0.33 + size * 0.06), s(top + 2))],
             fill=shackle + (255,), width=s(size * 0.12))
    c.d.line([(s(cx + w * 0.33 - size * 0.06), s(top - h * 0.25)), (s(cx + w * 0.33 - size * 0.06), s(top + 2))],
             fill=shackle + (255,), width=s(size * 0.12))
    c.d.rounded_rectangle(box(cx - w / 2, top, cx + w / 2, top + h), s(size * 0.1), fill=body + (255,),
                          outline=dark + (255,), width=s(size * 0.04))
    # Keyhole.
    kr = size * 0.08
    ky = top + h * 0.42
    c.d.ellipse(box(cx - kr, ky - kr, cx + kr, ky + kr), fill=INK + (255,))
    c.d.polygon([(s(cx - kr * 0.6), s(ky)), (s(cx + kr * 0.6), s(ky)), (s(cx + kr * 0.4), s(ky + h * 0.33)),
                 (s(cx - kr * 0.4), s(ky + h * 0.33))], fill=INK + (255,))


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((s(cx + r * math.cos(a)), s(cy + r * math.sin(a))))
    return pts


def star(c, cx, cy, r, face=SUN, rim=SUN_DARK):
    c.shadow(lambda d, col, o: d.polygon(star_points(cx + o[0], cy + o[1], r, r * 0.48), fill=col), (0, r * 0.1), r * 0.08)
    c.d.polygon(star_points(cx, cy, r, r * 0.48), fill=face + (255,), outline=rim + (255,), width=s(r * 0.08))
    c.d.polygon(star_points(cx, cy - r * 0.05, r * 0.55, r * 0.26), fill=(255, 232, 140, 255))


def gull_shape(d, cx, cy, span, col, flap=0.0):
    """A gull seen from the front-below: two curved wings in an M, raised by flap (-1..1)."""
    lift = span * 0.18 * flap
    pts = []
    for side in (-1, 1):
        tip = (cx + side * span / 2, cy - span * 0.12 - lift)
        elbow = (cx + side * span * 0.22, cy - span * 0.2 - lift * 0.6)
        pts.append((tip, elbow))
    wing = span * 0.1
    for (tip, elbow), side in zip(pts, (-1, 1)):
        body = (cx, cy)
        poly = [body, (elbow[0], elbow[1] - wing * 0.6), tip, (elbow[0] + side * -wing * 0.2, elbow[1] + wing * 1.3),
                (cx + side * wing * 0.7, cy + wing)]
        d.polygon([(s(x), s(y)) for x, y in poly], fill=col)
    d.ellipse(box(cx - wing * 0.9, cy - wing * 0.9, cx + wing * 0.9, cy + wing * 1.4), fill=col)


def icons():
    # Coin: shown at 64, drawn at 128.
    c = Canvas(128, 128)
    disc(c, 64, 64, 54, SUN, SUN_DARK, rim=(255, 236, 150))
    c.d.ellipse(box(30, 30, 98, 94), outline=SUN_DARK + (255,), width=s(5))
    f = ImageFont.truetype(BOLD, s(52))
    c.d.text((s(64), s(62)), "C", font=f, fill=SUN_DARK + (255,), anchor="mm")
    c.done("sprites/ui/coin.png")

    c = Canvas(128, 128)
    padlock(c, 64, 70, 100)
    c.done("sprites/ui/padlock.png")

    c = Canvas(128, 128)
    star(c, 64, 66, 56)
    c.done("sprites/ui/star.png")

    c = Canvas(128, 128)
    disc(c, 64, 64, 54, GREEN, (50, 120, 60))
    c.d.line([(s(38), s(66)), (s(56), s(84)), (s(92), s(44))], fill=GULL + (255,), width=s(13), joint="curve")
    c.done("sprites/ui/tick.png")

    c = Canvas(128, 128)
    disc(c, 64, 64, 54, GREEN, (50, 120, 60))
    c.d.polygon([(s(50), s(38)), (s(50), s(90)), (s(92), s(64))], fill=GULL + (255,))
    c.done("sprites/ui/play.png")

    c = Canvas(128, 128)
    disc(c, 64, 64, 54, SEA, SEA_DARK)
    c.d.polygon([(s(30), s(62)), (s(60), s(36)), (s(60), s(52)), (s(94), s(52)), (s(94), s(72)), (s(60), s(72)),
                 (s(60), s(88))], fill=GULL + (255,))
    c.done("sprites/ui/back.png")

    glyph_icons()

    for i, flap in enumerate((1.0, 0.0, -0.8)):
        c = Canvas(96, 64)
        c.shadow(lambda d, col, o, f=flap: gull_shape(d, 48 + o[0], 38 + o[1], 84, col, f), (0, 2), 2, 80)
        gull_shape(c.d, 48, 38, 84, GULL + (255,), flap)
        c.done(f"sprites/ui/gull{i}.png")

    c = Canvas(512, 320)
    gull_shape(c.d, 256, 190, 460, GULL + (255,), 0.5)
    c.done("sprites/ui/gull_big.png")


def glyph_icons():
    """Round icons with a white glyph, shown at 64, drawn at 128: sound, shop, exit, home, pause,
    info and camera."""
    W = GULL + (255,)

    def icon(name, face, dark, draw):
        c = Canvas(128, 128)
        disc(c, 64, 64, 54, face, dark)
        draw(c.d)
        c.done(f"sprites/ui/{name}.png")

    def sound(d):
        d.polygon([(s(34), s(52)), (s(48), s(52)), (s(66), s(36)), (s(66), s(92)), (s(48), s(76)), (s(34), s(76))], fill=W)
        for r in (14, 26):
            d.arc(box(66 - r, 64 - r, 66 + r, 64 + r), -45, 45, fill=W, width=s(6))

    def shop(d):  # a shopping cart
        d.line([(s(28), s(38)), (s(40), s(38)), (s(50), s(78)), (s(88), s(78))], fill=W, width=s(7), joint="curve")
        d.polygon([(s(42), s(46)), (s(98), s(46)), (s(90), s(72)), (s(49), s(72))], fill=W)
        d.ellipse(box(48, 82, 60, 94), fill=W)
        d.ellipse(box(78, 82, 90, 94), fill=W)

    def exit_(d):
        d.rounded_rectangle(box(36, 34, 70, 94), s(5), outline=W, width=s(7))
        d.polygon([(s(58), s(58)), (s(78), s(58)), (s(78), s(46)), (s(98), s(64)), (s(78), s(82)), (s(78), s(70)),
                   (s(58), s(70))], fill=W)

    def home(d):
        d.polygon([(s(64), s(30)), (s(98), s(62)), (s(30), s(62))], fill=W)
        d.rectangle(box(40, 60, 88, 94), fill=W)
        d.rectangle(box(57, 72, 71, 94), fill=SEA_DARK + (255,))

    def pause(d):
        d.rounded_rectangle(box(44, 38, 58, 90), s(4), fill=W)
        d.rounded_rectangle(box(70, 38, 84, 90), s(4), fill=W)

    def info(d):
        d.ellipse(box(57, 32, 71, 46), fill=W)
        d.rounded_rectangle(box(57, 54, 71, 94), s(4), fill=W)

    def camera(d):
        d.rounded_rectangle(box(30, 46, 98, 90), s(10), fill=W)
        d.rounded_rectangle(box(50, 38, 76, 50), s(4), fill=W)
        d.ellipse(box(50, 52, 78, 80), fill=SEA_DARK + (255,))
        d.ellipse(box(56, 58, 72, 74), fill=W)

    icon("sound", SEA, SEA_DARK, sound)
    icon("shop", SEA, SEA_DARK, shop)
    icon("exit", CORAL, (190, 70, 60), exit_)
    icon("home", SEA, SEA_DARK, home)
    icon("pause", SEA, SEA_DARK, pause)
    icon("info", SEA, SEA_DARK, info)
    icon("camera", SEA, SEA_DARK, camera)


def buttons():
    # Shown at 360 x 120 and 600 x 400; drawn at twice that.
    for name, face, dark in (("blue", SEA, SEA_DARK), ("sand", SAND, SAND_DARK), ("coral", CORAL, (190, 70, 60)),
                             ("yellow", SUN, SUN_DARK), ("green", GREEN, (50, 120, 60))):
        rounded_button(f"sprites/ui/button_{name}.png", 720, 240, face, dark)
    panel("sprites/ui/panel_ink.png", 1200, 800, INK, 225)
    panel("sprites/ui/panel_sand.png", 1200, 800, SAND, 245)
    panel("sprites/ui/dialog_ink.png", 1800, 920, INK, 245)  # a 900 x 460 dialog box
    panel("sprites/ui/card_ink.png", 600, 760, INK, 225)  # a 300 x 380 shop card
    # The loading bar: a rounded track and its fill, shown at 1000 x 56.
    rounded_button("sprites/ui/bar_track.png", 2000, 112, (12, 34, 51), (8, 22, 34), radius=50, outline=GULL)
    c = Canvas(2000, 112)
    c.d.rounded_rectangle(box(16, 16, 1984, 90), s(37), fill=SUN + (255,))
    lay = c.layer()
    ImageDraw.Draw(lay).rounded_rectangle(box(30, 22, 1970, 48), s(13), fill=(255, 255, 255, 90))
    c.paste(lay)
    c.done("sprites/ui/bar_fill.png")


def swatches():
    # The wardrobe's colour choices for each gadget, shown at 130: a glossy rounded tile.
    for v, face in enumerate(((200, 40, 40), (40, 90, 200), (240, 200, 40))):
        dark = tuple(int(c * 0.7) for c in face)
        for gadget in ("Cap", "Bell", "Glasses", "Chooker"):
            rounded_button(f"sprites/wardrobe/{gadget}{v}.png", 260, 260, face, dark, radius=60)


def stops():
    # Level stops, shown at 150: an open stop per mode colour, the next one in sun yellow, and the
    # locked stop, grey with a padlock.
    for name, face, dark in (("nest", CORAL, (190, 70, 60)), ("beach", SEA, SEA_DARK), ("sea", (240, 140, 50),
                                                                                         (190, 100, 30))):
        c = Canvas(300, 300)
        disc(c, 150, 150, 120, face, dark)
        c.done(f"sprites/map/stop_{name}.png")
    c = Canvas(300, 300)
    disc(c, 150, 150, 120, SUN, SUN_DARK)
    c.done("sprites/map/stop_next.png")
    c = Canvas(300, 300)
    disc(c, 150, 150, 120, GREY, (100, 106, 112), rim=(215, 218, 222))
    padlock(c, 150, 160, 150, body=SUN, shackle=(235, 238, 240))
    c.done("sprites/map/stop_locked.png")


def gull_profile(c, body, wing, belly, marks=None):
    """A sitting gull in profile on a round plinth, facing right, for the class previews."""
    w, h = c.w, c.h
    c.d.ellipse(box(w * 0.18, h * 0.8, w * 0.82, h * 0.92), fill=(95, 150, 190, 255))
    # Tail, body, wing, head, beak, eye.
    c.d.polygon([(s(w * 0.12), s(h * 0.5)), (s(w * 0.34), s(h * 0.52)), (s(w * 0.32), s(h * 0.66))], fill=wing + (255,))
    c.d.ellipse(box(w * 0.2, h * 0.38, w * 0.74, h * 0.84), fill=body + (255,), outline=INK + (255,), width=s(3))
    c.d.ellipse(box(w * 0.3, h * 0.56, w * 0.7, h * 0.84), fill=belly + (255,))
    c.d.chord(box(w * 0.16, h * 0.36, w * 0.62, h * 0.76), 180, 20, fill=wing + (255,), outline=INK + (255,),
              width=s(3))
    c.d.ellipse(box(w * 0.54, h * 0.16, w * 0.84, h * 0.46), fill=body + (255,), outline=INK + (255,), width=s(3))
    c.d.polygon([(s(w * 0.8), s(h * 0.3)), (s(w * 0.97), s(h * 0.33)), (s(w * 0.8), s(h * 0.37))], fill=SUN + (255,),
                outline=SUN_DARK + (255,))
    c.d.ellipse(box(w * 0.7, h * 0.24, w * 0.75, h * 0.29), fill=INK + (255,))
    c.d.ellipse(box(w * 0.715, h * 0.25, w * 0.73, h * 0.265), fill=(255, 255, 255, 255))
    c.d.rectangle(box(w * 0.4, h * 0.82, w * 0.43, h * 0.88), fill=(240, 150, 60, 255))
    c.d.rectangle(box(w * 0.52, h * 0.82, w * 0.55, h * 0.88), fill=(240, 150, 60, 255))
    if marks:
        marks(c, w, h)


def class_previews():
    # Shown at 260 x 250 on the class screen, drawn at twice that on a sky-blue card.
    def speckles(col):
        def draw(c, w, h):
            rng = random.Random(3)
            for _ in range(40):
                x, y = rng.uniform(0.28, 0.66) * w, rng.uniform(0.45, 0.78) * h
                c.d.ellipse(box(x - 5, y - 4, x + 5, y + 4), fill=col + (255,))
        return draw

    def stars(c, w, h):
        for x, y in ((0.36, 0.55), (0.5, 0.68), (0.6, 0.52), (0.44, 0.45)):
            c.d.polygon(star_points(x * w, y * h, 14, 6), fill=SUN + (255,))

    def shine(c, w, h):
        lay = c.layer()
        ImageDraw.Draw(lay).ellipse(box(w * 0.34, h * 0.42, w * 0.5, h * 0.52), fill=(255, 255, 255, 150))
        ImageDraw.Draw(lay).ellipse(box(w * 0.6, h * 0.19, w * 0.68, h * 0.25), fill=(255, 255, 255, 170))
        c.paste(lay)

    looks = [((244, 244, 240), (170, 180, 190), (255, 255, 255), None),
             ((154, 167, 181), (90, 100, 112), (210, 216, 222), None),
             ((217, 179, 108), (150, 110, 60), (240, 220, 170), speckles((140, 100, 55))),
             ((75, 93, 140), (40, 52, 90), (120, 140, 190), stars),
             ((224, 180, 58), (180, 130, 30), (250, 220, 120), shine)]
    for n, (body, wing, belly, marks) in enumerate(looks, start=1):
        c = Canvas(520, 500)
        c.d.rounded_rectangle(box(0, 0, 520, 500), s(40), fill=(150, 205, 235, 255))
        c.d.ellipse(box(-80, 330, 600, 640), fill=(120, 180, 215, 255))
        gull_profile(c, body, wing, belly, marks)
        c.done(f"sprites/ui/class{n}.png")


def title():
    c = Canvas(1400, 300)
    f = ImageFont.truetype(BOLD, s(170))
    x, y = s(700), s(150)
    lay = c.layer()
    ImageDraw.Draw(lay).text((x, y + s(12)), "Marlowind", font=f, fill=(0, 0, 0, 120), anchor="mm")
    c.paste(lay.filter(ImageFilter.GaussianBlur(s(6))))
    c.d.text((x, y), "Marlowind", font=f, fill=GULL + (255,), anchor="mm", stroke_width=s(14),
             stroke_fill=SEA_DARK + (255,))
    # Sun-yellow lower half of the letters: a two-tone title.
    grad = c.layer()
    ImageDraw.Draw(grad).text((x, y), "Marlowind", font=f, fill=SUN + (255,), anchor="mm")
    mask = Image.new("L", c.img.size, 0)
    ImageDraw.Draw(mask).rectangle((0, y + s(8), c.img.size[0], c.img.size[1]), fill=255)
    c.img.paste(grad, (0, 0), Image.composite(grad, Image.new("RGBA", grad.size), mask).split()[3])
    c.done("sprites/ui/title.png")


# --- Maps: 2400 x 1440, wider and taller than the 1920 x 1080 reference screen, so that
# 19.5:9 phones and 4:3 tablets see map, not border. Drawn at 1x (a background), sampled at 2x.
MW, MH = 2400, 1440
MS = 2


def m(v):
    return int(round(v * MS))


def path_points(ctrl, n=400):
    """A Catmull-Rom curve through the control points, in map pixels."""
    pts = [ctrl[0]] + ctrl + [ctrl[-1]]
    out = []
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        for k in range(n // (len(ctrl) - 1)):
            t = k / (n // (len(ctrl) - 1))
            out.append(tuple(0.5 * ((2 * p1[j]) + (-p0[j] + p2[j]) * t + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t * t
                                    + (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t ** 3) for j in range(2)))
    out.append(ctrl[-1])
    return out


def stop_positions(count):
    """Stops along a gentle wave from left to right inside the reference screen."""
    xs = [-690 + 1380 * i / (count - 1) for i in range(count)]
    return [(round(x), round(-150 + 200 * math.sin(i * 1.35 + 0.3))) for i, x in enumerate(xs)]


def to_map(p):
    return (MW / 2 + p[0], MH / 2 - p[1])


def draw_path(d, stops_ref, col, dash=34, gap=22, width=18):
    pts = path_points([to_map(p) for p in stops_ref])
    run, on = 0.0, True
    seg = [pts[0]]
    for a, b in zip(pts, pts[1:]):
        run += math.dist(a, b)
        seg.append(b)
        if run >= (dash if on else gap):
            if on:
                d.line([(m(x), m(y)) for x, y in seg], fill=col, width=m(width), joint="curve")
            seg, run, on = [b], 0.0, not on


def spot(rng, count, x0, x1, y0, y1, room):
    """A random place for a map decoration that keeps room pixels clear of the stops' path."""
    path = path_points([to_map(p) for p in stop_positions(count)], 120)
    for _ in range(200):
        x, y = rng.randint(x0, x1), rng.randint(y0, y1)
        if min(math.dist((x, y), q) for q in path) > room:
            return x, y
    return x, y


def map_base(sky_top, sky_bottom):
    img = Image.new("RGBA", (m(MW), m(MH)))
    d = ImageDraw.Draw(img)
    for y in range(m(MH)):
        t = y / m(MH)
        d.line([(0, y), (m(MW), y)], fill=tuple(int(a + (b - a) * t) for a, b in zip(sky_top, sky_bottom)) + (255,))
    return img, d


def finish_map(img, name):
    save(img.resize((MW, MH), Image.LANCZOS).convert("RGB"), f"sprites/map/{name}.png")


def nest_map(count, rng):
    img, d = map_base((132, 120, 104), (112, 98, 84))  # slate rooftops
    # Rooftops: rows of tiled roofs with ridges and chimneys, seen from above.
    for row in range(8):
        y0 = row * 180 - 40
        x = -rng.randint(0, 200)
        while x < MW:
            w = rng.randint(220, 380)
            tone = rng.choice([(176, 92, 70), (160, 80, 62), (120, 110, 104), (188, 120, 84), (140, 130, 120)])
            d.rectangle((m(x + 8), m(y0 + 10), m(x + w - 8), m(y0 + 170)), fill=tuple(int(c * 0.7) for c in tone) + (255,))
            d.rectangle((m(x + 12), m(y0 + 12), m(x + w - 12), m(y0 + 88)), fill=tone + (255,))
            d.rectangle((m(x + 12), m(y0 + 92), m(x + w - 12), m(y0 + 166)),
                        fill=tuple(int(c * 0.86) for c in tone) + (255,))
            for ty in range(int(y0 + 24), int(y0 + 166), 16):
                d.line((m(x + 12), m(ty), m(x + w - 12), m(ty)), fill=tuple(int(c * 0.78) for c in tone) + (255,),
                       width=m(2))
            d.line((m(x + 12), m(y0 + 90), m(x + w - 12), m(y0 + 90)), fill=(90, 60, 50, 255), width=m(5))
            if rng.random() < 0.5:
                cx = x + rng.randint(40, w - 60)
                d.rectangle((m(cx), m(y0 + 40), m(cx + 34), m(y0 + 74)), fill=(110, 70, 60, 255))
                d.rectangle((m(cx + 6), m(y0 + 46), m(cx + 28), m(y0 + 68)), fill=(40, 30, 28, 255))
            x += w
    # The cliff and the sea along the top edge.
    d.polygon([(0, 0), (m(MW), 0), (m(MW), m(150)), (m(1800), m(200)), (m(1200), m(150)), (m(600), m(210)),
               (0, m(160))], fill=(120, 150, 90, 255))
    d.polygon([(0, 0), (m(MW), 0), (m(MW), m(90)), (m(1700), m(120)), (m(1000), m(80)), (m(400), m(125)),
               (0, m(95))], fill=(60, 130, 185, 255))
    # Nests on the ridges.
    for _ in range(9):
        x, y = spot(rng, count, 100, MW - 100, 260, MH - 80, 120)
        d.ellipse((m(x - 38), m(y - 26), m(x + 38), m(y + 26)), fill=(150, 115, 70, 255), outline=(110, 80, 45, 255),
                  width=m(6))
        for e in range(3):
            d.ellipse((m(x - 18 + e * 12), m(y - 8), m(x - 6 + e * 12), m(y + 8)), fill=(236, 232, 216, 255))
    return img, d


def beach_map(count, rng):
    img, d = map_base((238, 212, 150), (246, 226, 176))
    # The sea along the bottom and its surf line.
    wave = [(m(x), m(1120 + 34 * math.sin(x / 140))) for x in range(0, MW + 20, 20)]
    d.polygon(wave + [(m(MW), m(MH)), (0, m(MH))], fill=(64, 150, 205, 255))
    d.line(wave, fill=(248, 250, 250, 255), width=m(14))
    wave2 = [(m(x), m(1190 + 20 * math.sin(x / 90 + 1))) for x in range(0, MW + 20, 20)]
    d.line(wave2, fill=(140, 200, 230, 255), width=m(6))
    # Wet sand band.
    d.line([(m(x), m(1080 + 30 * math.sin(x / 140))) for x in range(0, MW + 20, 20)], fill=(220, 190, 130, 255),
           width=m(40))
    # The boardwalk across the top, with its planks.
    d.rectangle((0, m(150), m(MW), m(300)), fill=(150, 104, 62, 255))
    for x in range(0, MW, 46):
        d.line((m(x), m(150), m(x), m(300)), fill=(112, 76, 44, 255), width=m(4))
    d.rectangle((0, m(140), m(MW), m(156)), fill=(96, 64, 36, 255))
    d.rectangle((0, m(296), m(MW), m(310)), fill=(96, 64, 36, 255))
    d.rectangle((0, 0, m(MW), m(140)), fill=(110, 160, 90, 255))  # the dunes' grass behind it
    # Umbrellas and towels.
    for _ in range(10):
        x, y = spot(rng, count, 80, MW - 80, 380, 1000, 190)
        col = rng.choice([CORAL, SUN, SEA, GREEN, (235, 110, 170)])
        towel = tuple(min(255, c + 40) for c in col) + (255,)
        d.rounded_rectangle((m(x + 10), m(y + 5), m(x + 130), m(y + 65)), m(8), fill=towel)
        for k in range(3):
            d.line((m(x + 30 + k * 35), m(y + 5), m(x + 30 + k * 35), m(y + 65)), fill=GULL + (255,), width=m(6))
        d.ellipse((m(x - 60), m(y - 60), m(x + 60), m(y + 60)), fill=col + (255,))
        for k in range(6):
            a = k * math.pi / 3
            d.line((m(x), m(y), m(x + 60 * math.cos(a)), m(y + 60 * math.sin(a))), fill=GULL + (255,), width=m(4))
    for _ in range(40):
        x, y = rng.randint(0, MW), rng.randint(330, 1060)
        d.ellipse((m(x - 5), m(y - 4), m(x + 5), m(y + 4)), fill=(210, 180, 120, 255))
    return img, d


def sea_map(count, rng):
    img, d = map_base((40, 118, 180), (28, 88, 146))
    for _ in range(120):
        x, y = rng.randint(0, MW), rng.randint(0, MH)
        w = rng.randint(30, 80)
        d.arc((m(x - w), m(y - 12), m(x + w), m(y + 12)), 200, 340, fill=(120, 180, 225, 255), width=m(4))
    # Boats with wakes, buoys with rings.
    for _ in range(5):
        x, y = spot(rng, count, 150, MW - 150, 120, MH - 120, 300)
        a = rng.uniform(0, math.pi * 2)
        ca, sa = math.cos(a), math.sin(a)

        def rot(px, py):
            return (m(x + px * ca - py * sa), m(y + px * sa + py * ca))

        d.polygon([rot(-260, -30), rot(-90, -8), rot(-90, 8), rot(-260, 30)], fill=(200, 230, 245, 255))
        d.polygon([rot(-90, -34), rot(60, -34), rot(110, 0), rot(60, 34), rot(-90, 34)], fill=GULL + (255,))
        d.polygon([rot(-70, -22), rot(40, -22), rot(40, 22), rot(-70, 22)], fill=(190, 70, 60, 255))
        d.polygon([rot(-50, -14), rot(10, -14), rot(10, 14), rot(-50, 14)], fill=(240, 240, 232, 255))
    for _ in range(8):
        x, y = spot(rng, count, 100, MW - 100, 100, MH - 100, 130)
        d.ellipse((m(x - 44), m(y - 44), m(x + 44), m(y + 44)), outline=(160, 205, 235, 255), width=m(4))
        d.ellipse((m(x - 22), m(y - 22), m(x + 22), m(y + 22)), fill=CORAL + (255,), outline=GULL + (255,), width=m(6))
    # A rocky islet in one corner.
    d.ellipse((m(1980), m(-120), m(2520), m(260)), fill=(232, 212, 160, 255))
    d.ellipse((m(2060), m(-80), m(2460), m(200)), fill=(120, 150, 90, 255))
    return img, d


def sky_backdrop():
    """The logo and loading backdrop: a morning sky over the sea, a low sun, far gulls."""
    img, d = map_base((120, 190, 235), (232, 244, 250))
    d.ellipse((m(1880), m(300), m(2160), m(580)), fill=(255, 236, 150, 255))
    d.ellipse((m(1915), m(335), m(2125), m(545)), fill=(255, 214, 90, 255))
    horizon = 900
    d.rectangle((0, m(horizon), m(MW), m(MH)), fill=(47, 128, 192, 255))
    d.rectangle((0, m(horizon), m(MW), m(horizon + 10)), fill=(110, 175, 220, 255))
    rng = random.Random(11)
    for _ in range(70):
        x, y = rng.randint(0, MW), rng.randint(horizon + 30, MH)
        w = rng.randint(30, 90) * (0.5 + (y - horizon) / (MH - horizon))
        d.arc((m(x - w), m(y - 10), m(x + w), m(y + 10)), 200, 340, fill=(150, 205, 235, 255), width=m(4))
    for cx, cy, r in ((420, 300, 90), (560, 270, 120), (700, 310, 80), (1900, 200, 70), (2030, 180, 100)):
        d.ellipse((m(cx - r * 1.4), m(cy - r * 0.7), m(cx + r * 1.4), m(cy + r * 0.7)), fill=(255, 255, 255, 230))
    finish_map(img, "sky")
    # Far gulls, drawn on the saved picture at its own scale.
    pic = Image.open(os.path.join(ROOT, "sprites/map/sky.png")).convert("RGBA")
    lay = Image.new("RGBA", pic.size, (0, 0, 0, 0))
    global SS
    keep, SS = SS, 1
    for x, y, span in ((880, 330, 70), (980, 280, 46), (1420, 430, 56), (300, 520, 40)):
        gull_shape(ImageDraw.Draw(lay), x, y, span, (70, 100, 130, 255), 0.6)
    SS = keep
    save(Image.alpha_composite(pic, lay).convert("RGB"), "sprites/map/sky.png")


def maps():
    rng = random.Random(7)
    out = {}
    for name, count, fn, col in (("nest", 7, nest_map, (250, 240, 220, 235)), ("beach", 8, beach_map,
                                                                                 (150, 100, 60, 230)),
                                 ("sea", 4, sea_map, (250, 250, 245, 220))):
        img, d = fn(count, rng)
        if name == "beach":  # the wardrobe-side screens' backdrop: the beach without the path
            finish_map(img.copy(), "beach_plain")
        st = stop_positions(count)
        draw_path(d, st, (0, 0, 0, 60), width=22)  # a faint shadow under the dashes
        draw_path(d, st, col)
        # A soft darkening under the title band so the heading reads over any map.
        lay = Image.new("RGBA", img.size, (0, 0, 0, 0))
        ImageDraw.Draw(lay).rectangle((0, 0, m(MW), m(MH / 2 - 540 + 230)), fill=(10, 30, 50, 110))
        img = Image.alpha_composite(img, lay.filter(ImageFilter.GaussianBlur(m(30))))
        finish_map(img, name)
        out[name] = st
    return out


if __name__ == "__main__":
    icons()
    buttons()
    stops()
    swatches()
    class_previews()
    title()
    sky_backdrop()
    for mode, st in maps().items():
        print(mode, st)
