#!/usr/bin/env python3
"""Draws the game's default picture, a flower in a sunny garden, as a 640 x 480 24-bit BMP.

Usage: make_picture.py OUTPUT.bmp

Standard library only, deterministic. Every shape is a signed field (negative inside); pixels
near an edge are supersampled 4 x 4, the rest take one sample, which keeps the run short.
"""

import math
import os
import random
import struct
import sys

W, H = 640, 480
SUB = [((i + 0.5) / 4 - 0.5, (j + 0.5) / 4 - 0.5) for j in range(4) for i in range(4)]


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def rotated_box(ox, oy, ca, sa, u0, u1, v0, v1):
    """The screen box round the local rectangle u0..u1 (along the axis) by v0..v1."""
    xs, ys = [], []
    for u in (u0, u1):
        for v in (v0, v1):
            xs.append(ox + u * ca - v * sa)
            ys.append(oy + u * sa + v * ca)
    return min(xs), min(ys), max(xs), max(ys)


def mix(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t)


def smooth(t):
    t = clamp(t)
    return t * t * (3 - 2 * t)


def hexc(s):
    return (int(s[0:2], 16) / 255, int(s[2:4], 16) / 255, int(s[4:6], 16) / 255)


class Canvas:
    def __init__(self):
        self.r = [0.0] * (W * H)
        self.g = [0.0] * (W * H)
        self.b = [0.0] * (W * H)

    def blend(self, i, col, a):
        self.r[i] += (col[0] - self.r[i]) * a
        self.g[i] += (col[1] - self.g[i]) * a
        self.b[i] += (col[2] - self.b[i]) * a

    def shape(self, box, field, shade, shadow=0.0, shadow_alpha=0.0, margin=1.6):
        """Paints the shape `field` < 0 in the colours of `shade`; a soft shadow of width
        `shadow` falls around it onto what is already there."""
        x0, y0, x1, y1 = (int(max(0, math.floor(box[0] - shadow))),
                          int(max(0, math.floor(box[1] - shadow))),
                          int(min(W, math.ceil(box[2] + shadow))),
                          int(min(H, math.ceil(box[3] + shadow))))
        for y in range(y0, y1):
            py = y + 0.5
            row = y * W
            for x in range(x0, x1):
                px = x + 0.5
                d, info = field(px, py)
                i = row + x
                if d >= margin:
                    if d < shadow:
                        k = shadow_alpha * (1 - d / shadow) ** 2
                        self.r[i] *= 1 - k
                        self.g[i] *= 1 - k * 0.95
                        self.b[i] *= 1 - k * 0.85
                    continue
                if d <= -margin:
                    a = 1.0
                else:
                    a = sum(1 for ox, oy in SUB if field(px + ox, py + oy)[0] < 0) / 16
                    if shadow and a < 1:
                        k = shadow_alpha * (1 - a)
                        self.r[i] *= 1 - k
                        self.g[i] *= 1 - k * 0.95
                        self.b[i] *= 1 - k * 0.85
                    if a == 0:
                        continue
                self.blend(i, shade(px, py, info), a)

    def write_bmp(self, path):
        rng = random.Random(7)
        stride = W * 3
        rows = []
        for y in range(H - 1, -1, -1):  # bottom-up, as the format stores it
            row = bytearray(stride)
            base = y * W
            for x in range(W):
                i = base + x
                # A little dither keeps the wide gradients free of bands.
                n = rng.random() - 0.5
                row[x * 3] = int(clamp(self.b[i] * 255 + n + 0.5, 0, 255))
                row[x * 3 + 1] = int(clamp(self.g[i] * 255 + n + 0.5, 0, 255))
                row[x * 3 + 2] = int(clamp(self.r[i] * 255 + n + 0.5, 0, 255))
            rows.append(bytes(row))
        pixels = b"".join(rows)
        header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(pixels), 0, 0, 14 + 40)
        info = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
        os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
        tmp = path + ".tmp"
        with open(tmp, "wb") as f:
            f.write(header + info + pixels)
        os.replace(tmp, path)


# ---------------------------------------------------------------------------------------------
# Background: a warm sky that turns into a green meadow, with out-of-focus light.

def background(c, rng):
    top, middle, bottom = hexc("bfe3f0"), hexc("f4efd2"), hexc("8dbf6a")
    for y in range(H):
        t = y / (H - 1)
        base = mix(top, middle, smooth(t / 0.55)) if t < 0.55 else \
            mix(middle, bottom, smooth((t - 0.55) / 0.45))
        row = y * W
        for x in range(W):
            # The sun stands top left: light there, a soft vignette in the far corners.
            dx, dy = (x - 120) / W, (y - 60) / H
            glow = math.exp(-(dx * dx + dy * dy) * 6) * 0.22
            vx, vy = (x - W / 2) / (W / 2), (y - H / 2) / (H / 2)
            vig = 1 - 0.18 * clamp((vx * vx + vy * vy - 0.5) / 1.5)
            i = row + x
            c.r[i] = (base[0] + (1 - base[0]) * glow) * vig
            c.g[i] = (base[1] + (1 - base[1]) * glow) * vig
            c.b[i] = (base[2] + (1 - base[2]) * glow * 0.7) * vig
    # Distant blurred foliage low in the picture, then circles of light.
    for _ in range(26):
        cx, cy = rng.uniform(-20, W + 20), rng.uniform(H * 0.55, H + 30)
        r = rng.uniform(40, 110)
        col = mix(hexc("5f9a48"), hexc("a9cf6f"), rng.random())
        soft_disc(c, cx, cy, r, col, rng.uniform(0.25, 0.45), r * 0.6)
    for _ in range(34):
        cx, cy = rng.uniform(0, W), rng.uniform(0, H * 0.8)
        r = rng.uniform(8, 34)
        col = mix(hexc("fff7d6"), hexc("ffd6e6"), rng.random())
        soft_disc(c, cx, cy, r, col, rng.uniform(0.12, 0.3), 2.5, rim=0.18)


def soft_disc(c, cx, cy, r, col, alpha, blur, rim=0.0):
    x0, x1 = max(0, int(cx - r - blur)), min(W, int(cx + r + blur) + 1)
    y0, y1 = max(0, int(cy - r - blur)), min(H, int(cy + r + blur) + 1)
    for y in range(y0, y1):
        for x in range(x0, x1):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy) - r
            a = 1 - smooth((d + blur) / (2 * blur))
            if a <= 0:
                continue
            edge = rim * math.exp(-((d + 2) / 2.5) ** 2) if rim else 0
            c.blend(y * W + x, col, clamp(alpha * a + edge))


# ---------------------------------------------------------------------------------------------
# Stem and leaves.

def stem(c, x_top, y_top, x_bottom, bend, width_top, width_bottom):
    def centre(y):
        t = (y - y_top) / (H + 10 - y_top)
        return x_top + (x_bottom - x_top) * t + bend * math.sin(math.pi * t), t

    def field(px, py):
        if py < y_top:
            return 99.0, None
        xc, t = centre(py)
        half = width_top + (width_bottom - width_top) * t
        return abs(px - xc) - half, (px - xc) / half

    dark, light = hexc("3f7a2c"), hexc("8cc45a")

    def shade(px, py, s):
        # Round in section, lit from the left.
        return mix(dark, light, clamp(0.65 - 0.55 * s - 0.3 * s * s))

    xs = [centre(y)[0] for y in range(int(y_top), H)]
    c.shape((min(xs) - width_bottom - 2, y_top, max(xs) + width_bottom + 2, H), field, shade,
            shadow=6, shadow_alpha=0.25)


def leaf(c, bx, by, angle, length, width, curl, dark, light):
    ca, sa = math.cos(angle), math.sin(angle)

    def field(px, py):
        dx, dy = px - bx, py - by
        u = dx * ca + dy * sa
        v = -dx * sa + dy * ca
        t = u / length
        if t <= 0 or t >= 1:
            return 99.0, None
        v -= curl * length * t * t  # the leaf bends away from its axis toward the tip
        w = width * math.sin(math.pi * t ** 0.8) ** 0.9 * (1 - 0.15 * t)
        return abs(v) - w, (t, v / w if w > 0 else 0.0)

    def shade(px, py, info):
        t, s = info
        col = mix(dark, light, clamp(0.25 + 0.6 * t))
        # One half faces the light, the other the shade; the midrib and side veins are paler.
        col = mix(col, (0.02, 0.15, 0.02), 0.28 if s > 0 else 0.0)
        vein = math.exp(-(s * width / 1.6) ** 2) * (1 - t) * 0.55
        side = (0.5 + 0.5 * math.cos((t * 11 - abs(s) * 1.6) * math.pi * 2)) ** 6 * 0.18
        side *= clamp(1 - abs(s)) * (1 - t)
        col = mix(col, hexc("d9f0a6"), clamp(vein + side))
        return mix(col, (0.05, 0.2, 0.05), 0.35 * smooth((abs(s) - 0.7) / 0.3))

    bend = curl * length
    box = rotated_box(bx, by, ca, sa, 0, length, -width + min(0, bend), width + max(0, bend))
    c.shape(box, field, shade, shadow=8, shadow_alpha=0.22)


# ---------------------------------------------------------------------------------------------
# The flower: layers of petals round a golden disc of florets.

def petal(c, cx, cy, angle, length, width, base_col, tip_col, edge_col, cup=0.0):
    ca, sa = math.cos(angle), math.sin(angle)
    inner = length * 0.12

    def field(px, py):
        dx, dy = px - cx, py - cy
        u = dx * ca + dy * sa
        v = -dx * sa + dy * ca
        t = (u - inner) / (length - inner)
        if t <= 0 or t >= 1:
            return 99.0, None
        # Broad and rounded at the tip, narrow at the base, with a small notch in the tip.
        w = width * math.sin(math.pi * 0.5 * min(1.0, t / 0.72)) ** 0.9
        if t > 0.72:
            w *= math.sqrt(max(0.0, 1 - ((t - 0.72) / 0.28) ** 2))
        notch = 0.05 * length * math.exp(-(v / (width * 0.22)) ** 2)
        d = max(abs(v) - w, (t - 1) * (length - inner) + notch)
        return d, (t, v / width)

    def shade(px, py, info):
        t, s = info
        col = mix(base_col, tip_col, smooth(t * 1.1))
        # Fine grooves along the petal and a lit midline give it its curve.
        groove = 0.06 * math.cos(s * math.pi * 7) * smooth(t * 2)
        light = 0.12 * math.exp(-((s + 0.15) / 0.35) ** 2) * (1 - cup)
        col = mix(col, (1, 1, 1), clamp(light + groove)) if groove > -light else \
            mix(col, edge_col, clamp(-groove - light))
        return mix(col, edge_col, 0.55 * smooth((abs(s) - 0.55) / 0.45) + 0.25 * (1 - t) ** 4)

    box = rotated_box(cx, cy, ca, sa, inner, length, -width, width)
    c.shape(box, field, shade, shadow=9, shadow_alpha=0.3)


def flower(c, cx, cy, size, palette, rot, rng):
    layers = [  # petals, length, width, rotation, colour shift
        (10, 1.00, 0.29, 0.0, 0.0),
        (9, 0.84, 0.29, 0.5, 0.3),
        (7, 0.60, 0.28, 0.25, 0.6),
    ]
    base, tip, edge, deep = palette
    for n, length, width, shift, lighten in layers:
        for k in range(n):
            a = rot + (k + shift) * 2 * math.pi / n + rng.uniform(-0.08, 0.08)
            ln = size * length * rng.uniform(0.93, 1.05)
            wd = size * width * rng.uniform(0.92, 1.06)
            petal(c, cx, cy, a, ln, wd, mix(deep, base, 0.6 + 0.4 * lighten),
                  mix(tip, (1, 1, 1), lighten * 0.35), edge)
    disc(c, cx, cy, size * 0.2)


def disc(c, cx, cy, r):
    def field(px, py):
        d = math.hypot(px - cx, py - cy)
        return d - r, d / r

    def shade(px, py, s):
        col = mix(hexc("7a3d0c"), hexc("e39a1c"), smooth(s * 1.25))
        lit = clamp(0.5 - ((px - cx) + (py - cy)) / (2.8 * r))
        return mix(col, hexc("ffe27a"), 0.35 * lit * s)

    c.shape((cx - r, cy - r, cx + r, cy + r), field, shade, shadow=10, shadow_alpha=0.35)
    # Florets on the golden-angle spiral, smaller toward the middle.
    golden = math.pi * (3 - math.sqrt(5))
    n = int(r * r / 9)
    for k in range(1, n):
        rr = r * 0.93 * math.sqrt(k / n)
        a = k * golden
        fx, fy = cx + rr * math.cos(a), cy + rr * math.sin(a)
        fr = 1.1 + 1.5 * (rr / r)
        floret(c, fx, fy, fr, rr / r)


def floret(c, fx, fy, fr, s):
    def field(px, py):
        return math.hypot(px - fx, py - fy) - fr, None

    top = mix(hexc("ffd54a"), hexc("fff0a0"), s)

    def shade(px, py, _):
        lit = clamp(0.5 - ((px - fx) + (py - fy)) / (3 * fr))
        return mix(hexc("c26a10"), top, lit)

    c.shape((fx - fr, fy - fr, fx + fr, fy + fr), field, shade, shadow=1.5, shadow_alpha=0.35,
            margin=1.0)


def bud(c, cx, cy, r, angle, palette):
    _, tip, edge, deep = palette
    ca, sa = math.cos(angle), math.sin(angle)

    def field(px, py):
        dx, dy = px - cx, py - cy
        u = dx * ca + dy * sa
        v = -dx * sa + dy * ca
        t = u / r  # -1 at the stem, 1 at the point
        if t <= -1 or t >= 1.5:
            return 99.0, None
        w = r * (math.sqrt(max(0.0, 1 - t * t)) if t < 0 else 1 - (t / 1.5) ** 1.6)
        return abs(v) - w, (t, v / r)

    def shade(px, py, info):
        t, s = info
        col = mix(deep, tip, smooth((t + 1) / 2.2))
        fold = 0.25 * math.exp(-((s - 0.1 * t) / 0.08) ** 2)  # where two petals meet
        col = mix(col, edge, fold)
        return mix(col, (1, 1, 1), 0.25 * math.exp(-((s + 0.35) / 0.25) ** 2))

    c.shape(rotated_box(cx, cy, ca, sa, -r, 1.5 * r, -r, r), field, shade,
            shadow=6, shadow_alpha=0.25)
    # The green cup the bud sits in.
    for k in (-1, 0, 1):
        leaf(c, cx - ca * r * 0.9, cy - sa * r * 0.9, angle + k * 0.55, r * 1.1, r * 0.32, 0.05,
             hexc("3d7329"), hexc("7fb650"))


def meadow(c, rng):
    """Grass blades along the bottom edge and small white daisies in it."""
    for _ in range(60):
        bx = rng.uniform(-10, W + 10)
        angle = math.radians(-90 + rng.uniform(-28, 28))
        dark = mix(hexc("3c7a2a"), hexc("5b9a3c"), rng.random())
        light = mix(hexc("8fc85c"), hexc("b5dc7a"), rng.random())
        leaf(c, bx, H + 4, angle, rng.uniform(40, 95), rng.uniform(3, 5.5),
             rng.uniform(-0.25, 0.25), dark, light)
    white = (hexc("f4f1f6"), hexc("ffffff"), hexc("b9b2cc"), hexc("dcd6e6"))
    for cx, cy, size in ((262, 452, 20), (470, 440, 24), (540, 468, 17), (96, 470, 15),
                         (612, 420, 19), (24, 440, 16)):
        for k in range(12):
            a = k * math.pi / 6 + rng.uniform(-0.1, 0.1)
            petal(c, cx, cy, a, size, size * 0.22, white[3], white[1], white[2])
        disc(c, cx, cy, size * 0.28)


def line(c, x0, y0, x1, y1, half, col):
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy

    def field(px, py):
        t = clamp(((px - x0) * dx + (py - y0) * dy) / length2)
        return math.hypot(px - x0 - t * dx, py - y0 - t * dy) - half, None

    c.shape((min(x0, x1) - half, min(y0, y1) - half, max(x0, x1) + half, max(y0, y1) + half),
            field, lambda px, py, _: col, margin=1.0)


def butterfly(c, cx, cy, tilt):
    """A small butterfly with open wings, seen from above."""
    upper = (hexc("f7a21b"), hexc("ffd86b"), hexc("4a2006"), hexc("e0780e"))
    lower = (hexc("f28a1a"), hexc("ffc95a"), hexc("4a2006"), hexc("d0640c"))
    up = tilt - math.pi / 2
    for side in (-1, 1):
        petal(c, cx, cy, up + side * 2.15, 40, 17, lower[3], lower[1], lower[2])
    for side in (-1, 1):
        petal(c, cx, cy, up + side * 0.95, 58, 23, upper[3], upper[1], upper[2])
        a = up + side * 1.0
        for dist, r in ((47, 3.4), (38, 2.4)):
            soft_disc(c, cx + dist * math.cos(a), cy + dist * math.sin(a), r, (1, 1, 1), 0.9, 0.8)
    ca, sa = math.cos(up), math.sin(up)

    def body(px, py):
        dx, dy = px - cx, py - cy
        u = dx * ca + dy * sa
        v = -dx * sa + dy * ca
        half = 13 if u > 0 else 17
        return (math.sqrt((u / half) ** 2 + (v / 3.2) ** 2) - 1) * 3.2, v / 3.2

    def body_shade(px, py, s):
        return mix(hexc("6a5846"), hexc("20160e"), clamp(0.5 + 0.5 * s))

    c.shape(rotated_box(cx, cy, ca, sa, -18, 14, -4, 4), body, body_shade,
            shadow=3, shadow_alpha=0.3)
    hx, hy = cx + 12 * ca, cy + 12 * sa
    for side in (-1, 1):
        a = up + side * 0.38
        ex, ey = hx + 24 * math.cos(a), hy + 24 * math.sin(a)
        line(c, hx, hy, ex, ey, 0.6, hexc("20160e"))
        soft_disc(c, ex, ey, 1.8, hexc("20160e"), 1.0, 0.7)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_picture.py OUTPUT.bmp")
    rng = random.Random(20261216)
    c = Canvas()
    background(c, rng)

    pink = (hexc("e0306f"), hexc("ffb0ca"), hexc("9c1648"), hexc("a8164f"))
    peach = (hexc("f08a4b"), hexc("ffe0b8"), hexc("c2522a"), hexc("d9612e"))

    # Square boards show the centred 480 x 480 square, so everything that matters is in it.
    # Behind: the stems, then the leaves that frame the flowers.
    stem(c, 336, 230, 318, -30, 5, 8)
    stem(c, 150, 380, 128, 10, 4, 6)
    stem(c, 530, 100, 556, 24, 3, 5)
    leaf(c, 322, 432, math.radians(-154), 230, 48, -0.10, hexc("2f6b25"), hexc("8cc65a"))
    leaf(c, 326, 402, math.radians(-22), 240, 46, 0.14, hexc("2d6623"), hexc("93cc5e"))
    leaf(c, 548, 330, math.radians(-128), 110, 24, -0.10, hexc("35742a"), hexc("86bf55"))
    leaf(c, 132, 450, math.radians(-40), 110, 24, 0.10, hexc("35742a"), hexc("86bf55"))
    meadow(c, rng)

    bud(c, 530, 84, 21, math.radians(-95), pink)
    flower(c, 150, 372, 82, peach, 0.3, rng)
    flower(c, 336, 204, 172, pink, -0.2, rng)
    butterfly(c, 146, 92, math.radians(-18))

    c.write_bmp(sys.argv[1])


if __name__ == "__main__":
    main()
