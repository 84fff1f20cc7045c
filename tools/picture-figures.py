#!/usr/bin/env python3
"""Figures of the game's pictures (PNG files, 8-bit RGB or RGBA), with no
library beyond Python's own:
  picture-figures.py white PICTURE           share of pixels at 96 % white or above
  picture-figures.py error PICTURE REFERENCE mean absolute error of all channels, 0 to 1
  picture-figures.py side A B OUT [SCALE]    A and B side by side (each enlarged SCALE times)
"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG file")
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", chunk[:10])
            if depth != 8 or colour not in (2, 6):
                sys.exit(f"{path}: only 8-bit RGB and RGBA")
        elif kind == b"IDAT":
            idat += chunk
    raw = zlib.decompress(idat)
    bpp = 3 if colour == 2 else 4
    stride = width * bpp
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        kind = raw[i]
        line = bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rgb = bytes(line) if bpp == 3 else bytes(v for k, v in enumerate(line) if k % 4 != 3)
        rows.append(rgb)
        prev = line
    return width, height, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\0" + r for r in rows)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                  + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def main(argv):
    if len(argv) >= 2 and argv[0] == "white":
        width, height, rows = read_png(argv[1])
        limit = 0.96 * 255
        white = sum(1 for r in rows for x in range(width)
                    if min(r[3 * x], r[3 * x + 1], r[3 * x + 2]) >= limit)
        print(f"{100.0 * white / (width * height):.2f} % of the pixels at 96 % white or above")
    elif len(argv) >= 3 and argv[0] == "error":
        wa, ha, a = read_png(argv[1])
        wb, hb, b = read_png(argv[2])
        if (wa, ha) != (wb, hb):
            sys.exit("the pictures differ in size")
        total = sum(sum(abs(p - q) for p, q in zip(ra, rb)) for ra, rb in zip(a, b))
        print(f"{total / (255.0 * wa * ha * 3):.4f}")
    elif len(argv) >= 4 and argv[0] == "side":
        scale = int(argv[4]) if len(argv) > 4 else 1
        wa, ha, a = read_png(argv[1])
        wb, hb, b = read_png(argv[2])
        height = max(ha, hb) * scale
        gap = bytes(3 * 8)
        rows = []
        for y in range(height):
            line = b""
            for w, h, img in ((wa, ha, a), (wb, hb, b)):
                src = img[y // scale] if y // scale < h else bytes(3 * w)
                line += b"".join(src[3 * (x // scale):3 * (x // scale) + 3] for x in range(w * scale))
                line += gap
            rows.append(line[:-len(gap)])
        write_png(argv[3], (wa + wb) * scale + 8, height, rows)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
