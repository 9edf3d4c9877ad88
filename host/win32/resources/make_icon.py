#!/usr/bin/env python3
"""Draws the Kivora icon (a rounded brand-blue square with a white K) and writes the Windows icon group
(16 to 256 pixels, 32-bit) and a 256-pixel PNG for the Linux tray. Standard library only.

Usage: make_icon.py <out.ico> <out.png>"""
import struct
import sys
import zlib

SIZES = [16, 20, 24, 32, 40, 48, 64, 96, 128, 256]
BRAND = (0x00, 0x3C, 0x67)
WHITE = (0xFF, 0xFF, 0xFF)


def coverage(size, inside, samples=4):
    """Anti-aliased coverage of a shape given as inside(x, y) over the unit square."""
    grid = []
    for py in range(size):
        row = []
        for px in range(size):
            hit = 0
            for sy in range(samples):
                for sx in range(samples):
                    x = (px + (sx + 0.5) / samples) / size
                    y = (py + (sy + 0.5) / samples) / size
                    hit += inside(x, y)
            row.append(hit / (samples * samples))
        grid.append(row)
    return grid


def in_rounded_square(x, y, r=0.22, m=0.04):
    lo, hi = m, 1 - m
    if x < lo or x > hi or y < lo or y > hi:
        return False
    cx = min(max(x, lo + r), hi - r)
    cy = min(max(y, lo + r), hi - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def near_segment(x, y, ax, ay, bx, by, w):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    px, py = ax + t * dx, ay + t * dy
    return (x - px) ** 2 + (y - py) ** 2 <= w * w


def in_letter(x, y):
    w = 0.075
    return (near_segment(x, y, 0.34, 0.25, 0.34, 0.75, w)
            or near_segment(x, y, 0.37, 0.53, 0.68, 0.25, w)
            or near_segment(x, y, 0.45, 0.46, 0.70, 0.75, w))


def render(size):
    bg = coverage(size, in_rounded_square)
    fg = coverage(size, in_letter)
    pixels = []
    for py in range(size):
        row = []
        for px in range(size):
            a, f = bg[py][px], fg[py][px] * bg[py][px]
            if a == 0:
                row.append((0, 0, 0, 0))
                continue
            rgb = tuple(round(BRAND[i] * (1 - f / a) + WHITE[i] * (f / a)) for i in range(3))
            row.append(rgb + (round(255 * a),))
        pixels.append(row)
    return pixels


def png(pixels):
    size = len(pixels)
    raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def dib(pixels):
    size = len(pixels)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    xor = b"".join(bytes((p[2], p[1], p[0], p[3])) for row in reversed(pixels) for p in row)
    mask_row = ((size + 31) // 32) * 4
    return header + xor + b"\x00" * (mask_row * size)


def main(ico_path, png_path):
    images = []
    for size in SIZES:
        pixels = render(size)
        images.append((size, png(pixels) if size == 256 else dib(pixels)))
        if size == 256:
            with open(png_path, "wb") as f:
                f.write(png(pixels))
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in images:
        dim = 0 if size == 256 else size
        out += struct.pack("<BBBBHHII", dim, dim, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    out += b"".join(data for _, data in images)
    with open(ico_path, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
