#!/usr/bin/env python3
"""Writes a PNG of an Xvfb screen: the XWD file Xvfb keeps in its -fbdir folder (Xvfb_screen0), or any ZPixmap
XWD of 24 or 32 bits per pixel.

    tools/xvfb/xwd_png.py FBDIR/Xvfb_screen0 out.png [x,y,w,h]
"""
import struct
import sys
import zlib


def read_xwd(path):
    data = open(path, "rb").read()
    # The header's byte order is the writer's: the version (7) tells which.
    order = ">" if struct.unpack(">I", data[4:8])[0] == 7 else "<"
    fields = struct.unpack(order + "25I", data[:100])
    header_size, _, pixmap_format, _, width, height = fields[:6]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    ncolors = fields[19]
    if pixmap_format != 2 or bits_per_pixel not in (24, 32):
        raise SystemExit("only ZPixmap XWD files of 24 or 32 bits per pixel")
    start = header_size + ncolors * 12
    step = bits_per_pixel // 8
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line: start + y * bytes_per_line + width * step]
        if byte_order == 0:  # least significant byte first: B, G, R(, X)
            rgb = bytearray(width * 3)
            rgb[0::3], rgb[1::3], rgb[2::3] = line[2::step], line[1::step], line[0::step]
        else:
            off = step - 3
            rgb = bytearray(width * 3)
            rgb[0::3], rgb[1::3], rgb[2::3] = line[off::step], line[off + 1::step], line[off + 2::step]
        rows.append(bytes(rgb))
    return width, height, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    raw = b"".join(b"\0" + row for row in rows)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        out.write(chunk(b"IEND", b""))


def main():
    if len(sys.argv) not in (3, 4):
        raise SystemExit(__doc__)
    width, height, rows = read_xwd(sys.argv[1])
    if len(sys.argv) == 4:
        x, y, w, h = (int(v) for v in sys.argv[3].split(","))
        rows = [row[x * 3:(x + w) * 3] for row in rows[y:y + h]]
        width, height = w, h
    write_png(sys.argv[2], width, height, rows)


if __name__ == "__main__":
    main()
