#!/usr/bin/env python3
"""Draws the images of the :/KXData/ resource folder (run once; the PNGs are kept).

Plain Python: shapes are signed distance functions, sampled 4x4 per pixel.
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SS = 4  # samples per pixel along each axis


def write_png(path, width, height, pixels):
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(pixels[y * width + x])

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


# ---- shapes: f(x, y) -> distance, negative inside ---------------------------
def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, w):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - w / 2


def rrect(x0, y0, x1, y1, r):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2

    def f(x, y):
        qx, qy = abs(x - cx) - hx + r, abs(y - cy) - hy + r
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r

    return f


def segment(ax, ay, bx, by, w):
    def f(x, y):
        px, py, dx, dy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * dx + py * dy) / (dx * dx + dy * dy)))
        return math.hypot(px - dx * t, py - dy * t) - w / 2

    return f


def ellipse(cx, cy, rx, ry):
    # Not exact, but fine for coverage at this size.
    return lambda x, y: (math.hypot((x - cx) / rx, (y - cy) / ry) - 1) * min(rx, ry)


def union(*fs):
    return lambda x, y: min(f(x, y) for f in fs)


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def intersect(a, b):
    return lambda x, y: max(a(x, y), b(x, y))


def half_below(y0):
    return lambda x, y: y0 - y


def gap_top(cx, cy, half):
    # Everything except a vertical band above the centre (the power sign's gap).
    return lambda x, y: (half - abs(x - cx)) if y < cy else -1.0


# ---- painting -----------------------------------------------------------------
def blend(dst, src):
    sa = src[3] / 255.0
    da = dst[3] / 255.0
    oa = sa + da * (1 - sa)
    if oa <= 0:
        return (0, 0, 0, 0)
    out = [int(round((src[i] * sa + dst[i] * da * (1 - sa)) / oa)) for i in range(3)]
    return tuple(out) + (int(round(oa * 255)),)


def render(size, layers):
    """layers: (shape, colour) or (shape, colour_fn(x, y)) from the bottom up."""
    w, h = size
    pixels = []
    for py in range(h):
        for px in range(w):
            out = (0, 0, 0, 0)
            for shape, colour in layers:
                hits = 0
                for sy in range(SS):
                    for sx in range(SS):
                        if shape(px + (sx + 0.5) / SS, py + (sy + 0.5) / SS) <= 0:
                            hits += 1
                if hits:
                    c = colour(px + 0.5, py + 0.5) if callable(colour) else colour
                    out = blend(out, c[:3] + (int(c[3] * hits / (SS * SS)),))
            pixels.append(out)
    return pixels


def vertical(top, bottom, height):
    def f(x, y):
        t = max(0.0, min(1.0, y / height))
        return tuple(int(top[i] + (bottom[i] - top[i]) * t) for i in range(3)) + (255,)

    return f


WHITE = (255, 255, 255, 255)
BLUE = (45, 140, 240, 255)
RED = (229, 72, 77, 255)
AMBER = (245, 166, 35, 255)


def logo():
    # A rounded square with an open book.
    book = union(
        segment(5.5, 8, 12, 9.5, 1.6), segment(12, 9.5, 18.5, 8, 1.6),
        segment(5.5, 8, 5.5, 16, 1.6), segment(18.5, 8, 18.5, 16, 1.6),
        segment(5.5, 16, 12, 17.5, 1.6), segment(12, 17.5, 18.5, 16, 1.6),
        segment(12, 9.5, 12, 17.5, 1.4))
    return render((24, 24), [(rrect(0.5, 0.5, 23.5, 23.5, 5), vertical((64, 160, 255), (20, 90, 200), 24)),
                             (book, WHITE)])


def switch_desktop():
    screen = subtract(rrect(1, 2, 15, 12, 1.5), rrect(2.6, 3.6, 13.4, 10.4, 0.5))
    stand = union(segment(8, 12, 8, 14, 1.4), segment(5, 14.3, 11, 14.3, 1.4))
    arrow = union(segment(5, 7, 11, 7, 1.3), segment(8.5, 4.8, 11, 7, 1.3), segment(8.5, 9.2, 11, 7, 1.3))
    return render((16, 16), [(union(screen, stand), BLUE), (arrow, BLUE)])


def exit_exam():
    arc = intersect(ring(8, 8.8, 5.6, 1.8), gap_top(8, 8.8, 2.6))
    bar = segment(8, 1.6, 8, 7.6, 1.8)
    return render((16, 16), [(union(arc, bar), RED)])


def mini_blue():
    return render((16, 16), [(segment(3.5, 11, 12.5, 11, 2.0), BLUE)])


def exit_exercise():
    cross = union(segment(3.5, 3.5, 12.5, 12.5, 2.0), segment(12.5, 3.5, 3.5, 12.5, 2.0))
    return render((16, 16), [(cross, RED)])


def enter_num_tip():
    dot = circle(8, 4.6, 1.2)
    bar = segment(8, 7.2, 8, 11.8, 2.0)
    return render((16, 16), [(circle(8, 8, 7.5), AMBER), (union(dot, bar), WHITE)])


def photo():
    head = circle(48, 36, 17)
    body = intersect(ellipse(48, 92, 34, 32), half_below(58))
    return render((96, 96), [(rrect(0, 0, 96, 96, 0.01), vertical((214, 222, 232), (176, 188, 204), 96)),
                             (union(head, body), (246, 248, 251, 255))])


IMAGES = {
    "logo.png": ((24, 24), logo),
    "SwitchDesktop.png": ((16, 16), switch_desktop),
    "ExitExam.png": ((16, 16), exit_exam),
    "Mini_Blue.png": ((16, 16), mini_blue),
    "ExitExercise.png": ((16, 16), exit_exercise),
    "EnterNumTip.png": ((16, 16), enter_num_tip),
    "tx.png": ((96, 96), photo),
}

if __name__ == "__main__":
    for name, (size, draw) in IMAGES.items():
        write_png(os.path.join(HERE, name), size[0], size[1], draw())
        print(name)
