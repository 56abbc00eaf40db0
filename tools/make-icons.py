#!/usr/bin/env python3
"""Draws the launcher icon under packaging/icons/: the gull's head in profile on a round sea-blue
badge, at 48, 64, 128, 256 and 512 pixels.

Needs Pillow (Debian: python3-pil). Each size is drawn once at 2048 px and scaled down, which is
the anti-aliasing; the outlines are thick enough to survive 48 px. The PNGs are committed; run
this only to change them."""
import os

from PIL import Image, ImageDraw, ImageFilter

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "packaging", "icons")
SIZES = (48, 64, 128, 256, 512)
WEB_SIZES = (192, 512)
N = 2048  # drawing size

SEA = (47, 128, 192, 255)
SEA_DEEP = (27, 82, 130, 255)
SKY = (120, 190, 235, 255)
GULL = (247, 247, 242, 255)
WING = (170, 182, 194, 255)
INK = (18, 50, 74, 255)
BEAK = (255, 201, 51, 255)
BEAK_DARK = (214, 150, 20, 255)
SPOT = (226, 70, 60, 255)


def p(v):
    return int(round(v * N))


def box(x0, y0, x1, y1):
    return (p(x0), p(y0), p(x1), p(y1))


def badge():
    img = Image.new("RGBA", (N, N), (0, 0, 0, 0))
    # A soft drop shadow under the disc, so it stands off a light panel too.
    shadow = Image.new("RGBA", (N, N), (0, 0, 0, 0))
    ImageDraw.Draw(shadow).ellipse(box(0.05, 0.07, 0.95, 0.97), fill=(0, 0, 0, 110))
    img = Image.alpha_composite(img, shadow.filter(ImageFilter.GaussianBlur(p(0.015))))
    d = ImageDraw.Draw(img)
    d.ellipse(box(0.04, 0.04, 0.96, 0.96), fill=GULL)  # the white rim
    d.ellipse(box(0.085, 0.085, 0.915, 0.915), fill=SEA_DEEP)
    # Sky over a sea line: light top half, mid-blue water with one lighter swell.
    sky = Image.new("RGBA", (N, N), (0, 0, 0, 0))
    sd = ImageDraw.Draw(sky)
    sd.rectangle(box(0, 0, 1, 0.62), fill=SKY)
    sd.rectangle(box(0, 0.62, 1, 1), fill=SEA)
    sd.ellipse(box(-0.2, 0.7, 0.7, 1.1), fill=SEA_DEEP)
    mask = Image.new("L", (N, N), 0)
    ImageDraw.Draw(mask).ellipse(box(0.095, 0.095, 0.905, 0.905), fill=255)
    img.paste(sky, (0, 0), mask)
    return img


def head(img):
    lay = Image.new("RGBA", (N, N), (0, 0, 0, 0))
    d = ImageDraw.Draw(lay)
    w = p(0.028)  # outline width: about 0.65 px at 48, still a visible edge
    # The neck and the grey back behind it, running out of the badge at the bottom left.
    d.polygon([(p(0.18), p(0.98)), (p(0.3), p(0.58)), (p(0.6), p(0.6)), (p(0.72), p(0.98))], fill=WING,
              outline=INK, width=w)
    d.polygon([(p(0.3), p(0.98)), (p(0.36), p(0.6)), (p(0.6), p(0.6)), (p(0.66), p(0.98))], fill=GULL)
    # The beak first, so the head's outline closes over its root.
    beak = [(p(0.6), p(0.41)), (p(0.92), p(0.46)), (p(0.95), p(0.51)), (p(0.87), p(0.57)), (p(0.6), p(0.58))]
    d.polygon(beak, fill=BEAK, outline=BEAK_DARK, width=w)
    d.line([(p(0.64), p(0.51)), (p(0.92), p(0.51))], fill=BEAK_DARK, width=w)
    d.ellipse(box(0.8, 0.515, 0.87, 0.57), fill=SPOT)
    # The head: a big round crown.
    d.ellipse(box(0.26, 0.2, 0.7, 0.66), fill=GULL, outline=INK, width=w)
    # The eye, with a highlight, and a brow line that gives it a gull's frown.
    d.ellipse(box(0.52, 0.33, 0.61, 0.42), fill=INK)
    d.ellipse(box(0.555, 0.345, 0.585, 0.375), fill=(255, 255, 255, 255))
    d.line([(p(0.49), p(0.315)), (p(0.63), p(0.34))], fill=INK, width=p(0.022))
    # Keep everything inside the badge.
    mask = Image.new("L", (N, N), 0)
    ImageDraw.Draw(mask).ellipse(box(0.085, 0.085, 0.915, 0.915), fill=255)
    clipped = Image.new("RGBA", (N, N), (0, 0, 0, 0))
    clipped.paste(lay, (0, 0), Image.composite(lay.getchannel("A"), Image.new("L", (N, N), 0), mask))
    return Image.alpha_composite(img, clipped)


def main():
    art = head(badge())
    os.makedirs(OUT, exist_ok=True)
    for size in SIZES:
        art.resize((size, size), Image.LANCZOS).save(os.path.join(OUT, f"{size}.png"), optimize=True)
    # The web page's manifest icons, from the same drawing.
    web = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web", "icons")
    os.makedirs(web, exist_ok=True)
    for size in WEB_SIZES:
        art.resize((size, size), Image.LANCZOS).save(os.path.join(web, f"icon-{size}.png"), optimize=True)


if __name__ == "__main__":
    main()
