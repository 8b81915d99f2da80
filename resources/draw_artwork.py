#!/usr/bin/env python3
"""Draws Brenko Tracelet's artwork and writes it beside this script:

  TextPage.bmp   42 x 48  a white page with a folded corner and grey lines of text, on white
  EmptyPage.bmp  42 x 48  the same page without the lines
  Arrow.bmp      24 x 24  a green arrow pointing right, on magenta (drawn transparent)
  TrayEnabled.ico  16 x 16  white mouse pointer, black outline, three motion strokes
  TrayDisabled.ico 16 x 16  the same pointer as a grey outline, no fill, no strokes
  Tracelet.ico   48, 32, 16  the application icon

Plain Python 3, no extra modules: run it again after changing a drawing, and commit the
outputs, so that the build needs no tool beyond windres.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

WHITE = (255, 255, 255)
MAGENTA = (255, 0, 255)


# ---- raster helpers ----------------------------------------------------------------------

def canvas(w, h, colour):
    return [[colour for _ in range(w)] for _ in range(h)]


def inside(poly, x, y):
    """Even-odd test of the point against the polygon."""
    hit = False
    n = len(poly)
    for i in range(n):
        x1, y1 = poly[i]
        x2, y2 = poly[(i + 1) % n]
        if (y1 > y) != (y2 > y):
            if x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
                hit = not hit
    return hit


def coverage(poly, x, y, samples=4):
    """The share of pixel (x, y) that the polygon covers."""
    count = 0
    for sy in range(samples):
        for sx in range(samples):
            if inside(poly, x + (sx + 0.5) / samples, y + (sy + 0.5) / samples):
                count += 1
    return count / (samples * samples)


def mask(poly, w, h):
    """Pixels whose centre lies inside the polygon."""
    return [[inside(poly, x + 0.5, y + 0.5) for x in range(w)] for y in range(h)]


def edge(m, x, y):
    """An inside pixel with a 4-neighbour outside."""
    h, w = len(m), len(m[0])
    if not m[y][x]:
        return False
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        nx, ny = x + dx, y + dy
        if nx < 0 or ny < 0 or nx >= w or ny >= h or not m[ny][nx]:
            return True
    return False


def line(img, x0, y0, x1, y1, colour):
    """A one-pixel line (Bresenham)."""
    dx, dy = abs(x1 - x0), -abs(y1 - y0)
    sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
    err = dx + dy
    while True:
        img[y0][x0] = colour
        if x0 == x1 and y0 == y1:
            return
        e2 = 2 * err
        if e2 >= dy:
            err += dy
            x0 += sx
        if e2 <= dx:
            err += dx
            y0 += sy


# ---- file writers ------------------------------------------------------------------------

def write_bmp(name, img):
    h, w = len(img), len(img[0])
    row = (w * 3 + 3) & ~3
    pixels = bytearray()
    for y in range(h - 1, -1, -1):
        line_bytes = bytearray()
        for r, g, b in img[y]:
            line_bytes += bytes((b, g, r))
        line_bytes += b"\0" * (row - len(line_bytes))
        pixels += line_bytes
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    head = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(head + info + pixels)


def icon_image(rgba):
    """One icon image: a 32-bit BGRA bitmap with alpha and its AND mask."""
    h, w = len(rgba), len(rgba[0])
    xor = bytearray()
    for y in range(h - 1, -1, -1):
        for r, g, b, a in rgba[y]:
            xor += bytes((b, g, r, a))
    mask_row = ((w + 31) // 32) * 4
    andmask = bytearray()
    for y in range(h - 1, -1, -1):
        bits = bytearray(mask_row)
        for x in range(w):
            if rgba[y][x][3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        andmask += bits
    info = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, len(xor) + len(andmask), 0, 0, 0, 0)
    return info + xor + andmask


def write_ico(name, images):
    head = struct.pack("<HHH", 0, 1, len(images))
    entries = bytearray()
    data = bytearray()
    offset = 6 + 16 * len(images)
    for rgba in images:
        blob = icon_image(rgba)
        size = len(rgba)
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(blob),
                               offset + len(data))
        data += blob
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(head + entries + data)


# ---- the history window's pictures -------------------------------------------------------

PAGE_OUTLINE = (96, 96, 96)
PAGE_SHADOW = (200, 200, 200)
PAGE_FOLD = (224, 224, 224)
TEXT_GREY = (150, 150, 150)


def page(with_text):
    img = canvas(42, 48, WHITE)
    left, top, right, bottom, fold = 5, 2, 35, 44, 9
    # Soft shadow to the right and below.
    for y in range(top + 2, bottom + 2):
        img[y][right + 1] = PAGE_SHADOW
    for x in range(left + 2, right + 2):
        img[bottom + 1][x] = PAGE_SHADOW
    # Outline with the cut corner.
    line(img, left, top, right - fold, top, PAGE_OUTLINE)
    line(img, right - fold, top, right, top + fold, PAGE_OUTLINE)
    line(img, right, top + fold, right, bottom, PAGE_OUTLINE)
    line(img, left, bottom, right, bottom, PAGE_OUTLINE)
    line(img, left, top, left, bottom, PAGE_OUTLINE)
    # The folded flap: a grey triangle under the cut, with its two edges.
    for y in range(top + 1, top + fold):
        for x in range(right - fold + 1, right - fold + (y - top)):
            img[y][x] = PAGE_FOLD
    line(img, right - fold, top, right - fold, top + fold, PAGE_OUTLINE)
    line(img, right - fold, top + fold, right, top + fold, PAGE_OUTLINE)
    if with_text:
        # Lines of text, ragged on the right; the first two stop short of the flap.
        lengths = [15, 17, 23, 20, 24, 22, 14, 23, 18]
        for i, length in enumerate(lengths):
            y = top + 7 + i * 4
            x0 = left + 4
            for x in range(x0, x0 + length):
                img[y][x] = TEXT_GREY
    return img


def arrow():
    img = canvas(24, 24, MAGENTA)
    poly = [(2, 8.5), (12, 8.5), (12, 3), (22, 12), (12, 21), (12, 15.5), (2, 15.5)]
    m = mask(poly, 24, 24)
    for y in range(24):
        for x in range(24):
            if m[y][x]:
                light = 1 - (y - 3) / 24  # lighter at the top
                img[y][x] = (int(40 * light), int(120 + 80 * light), int(40 * light))
                if edge(m, x, y):
                    img[y][x] = (0, 90, 0)
    # The bottom-left pixel gives the transparent colour: it must stay magenta.
    assert img[23][0] == MAGENTA
    return img


# ---- the tray images and the application icon --------------------------------------------

# A mouse pointer in a 16-pixel grid, tip at the top left: X outline, W fill.
POINTER_PIXELS = [
    "X...............",
    "XX..............",
    "XWX.............",
    "XWWX............",
    "XWWWX...........",
    "XWWWWX..........",
    "XWWWWWX.........",
    "XWWWWWWX........",
    "XWWWWWWWX.......",
    "XWWWWXXXXX......",
    "XWWXWWX.........",
    "XWX.XWWX........",
    "XX..XWWX........",
    "X....XWWX.......",
    ".....XWWX.......",
    "......XX........",
]
# The pointer's outline for the larger, smooth drawings.
POINTER = [(0.5, 0.5), (0.5, 13.5), (3.6, 10.6), (6, 15.5), (8.2, 14.6), (5.9, 9.8), (9.9, 9.8)]
# Three short motion strokes at the upper right, going up and to the right.
STROKES = [((7, 3), (9, 1)), ((9, 5), (12, 2)), ((11, 7), (14, 4))]


def scaled(poly, s):
    return [(x * s, y * s) for x, y in poly]


def pixel_pointer(img, outline, fill, strokes):
    for y, row in enumerate(POINTER_PIXELS):
        for x, c in enumerate(row):
            if c == "X":
                img[y][x] = outline
            elif c == "W" and fill:
                img[y][x] = fill
    if strokes:
        for (x0, y0), (x1, y1) in STROKES:
            line(img, x0, y0, x1, y1, strokes)


def tray(enabled):
    img = [[(0, 0, 0, 0) for _ in range(16)] for _ in range(16)]
    if enabled:
        pixel_pointer(img, (0, 0, 0, 255), (255, 255, 255, 255), (0, 0, 0, 255))
    else:
        pixel_pointer(img, (128, 128, 128, 255), None, None)
    return img


def blend(under, colour, alpha):
    """colour at alpha over an RGBA pixel."""
    r, g, b, a = under
    oa = alpha + a / 255 * (1 - alpha)
    if oa == 0:
        return (0, 0, 0, 0)
    mix = [(c * alpha + u * (a / 255) * (1 - alpha)) / oa for c, u in zip(colour, (r, g, b))]
    return (int(mix[0] + 0.5), int(mix[1] + 0.5), int(mix[2] + 0.5), int(oa * 255 + 0.5))


def app_icon(size):
    img = [[(0, 0, 0, 0) for _ in range(size)] for _ in range(size)]
    s = size / 16
    # A blue rounded square behind the pointer.
    r = 3 * s
    square = []
    import math
    for corner, (cx, cy) in enumerate(((size - r, r), (size - r, size - r), (r, size - r), (r, r))):
        for k in range(7):
            t = math.pi / 2 * (corner - 1 + k / 6)
            square.append((cx + r * math.cos(t), cy + r * math.sin(t)))
    for y in range(size):
        for x in range(size):
            c = coverage(square, x, y)
            if c:
                shade = 1 - y / size * 0.35
                img[y][x] = blend(img[y][x], (int(40 * shade), int(110 * shade), int(210 * shade)), c)
    if size == 16:
        pixel_pointer(img, (0, 0, 0, 255), (255, 255, 255, 255), (255, 215, 40, 255))
        return img
    # The pointer, a little inset: black outline as a grown copy, white fill on top.
    inset = [(x * 0.82 + 1.6, y * 0.82 + 1.2) for x, y in POINTER]
    outline_width = 0.9
    grown = []
    cx = sum(p[0] for p in inset) / len(inset)
    cy = sum(p[1] for p in inset) / len(inset)
    for x, y in inset:
        dx, dy = x - cx, y - cy
        d = math.hypot(dx, dy)
        grown.append((x + dx / d * outline_width, y + dy / d * outline_width))
    for poly, colour in ((scaled(grown, s), (0, 0, 0)), (scaled(inset, s), (255, 255, 255))):
        for y in range(size):
            for x in range(size):
                c = coverage(poly, x, y)
                if c:
                    img[y][x] = blend(img[y][x], colour, c)
    # Three yellow motion strokes at the upper right.
    for (x0, y0), (x1, y1) in STROKES:
        x0, y0, x1, y1 = x0 * 0.82 + 2.2, y0 * 0.82 + 1.2, x1 * 0.82 + 2.2, y1 * 0.82 + 1.2
        dx, dy = x1 - x0, y1 - y0
        length = math.hypot(dx, dy)
        nx, ny = -dy / length * 0.55, dx / length * 0.55
        poly = [(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)]
        for y in range(size):
            for x in range(size):
                c = coverage(scaled(poly, s), x, y)
                if c:
                    img[y][x] = blend(img[y][x], (255, 215, 40), c)
    return img


if __name__ == "__main__":
    write_bmp("TextPage.bmp", page(True))
    write_bmp("EmptyPage.bmp", page(False))
    write_bmp("Arrow.bmp", arrow())
    write_ico("TrayEnabled.ico", [tray(True)])
    write_ico("TrayDisabled.ico", [tray(False)])
    write_ico("Tracelet.ico", [app_icon(48), app_icon(32), app_icon(16)])
