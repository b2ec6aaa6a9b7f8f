#!/usr/bin/env python3
"""Remakes the promotion pictures the configuration scenarios serve (the
same bytes every time): small PNGs of one colour each, with a lighter band
across the middle so that a picture shown upside down or squeezed is easy to
tell in a screenshot.

    tests/scenarios/promo/pictures/make-pictures.py
"""

import struct
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent

PICTURES = {
    "menu_ad.png": (64, 36, (38, 70, 140)),
    "mg1.png": (16, 16, (200, 60, 40)),
    "mg2.png": (16, 16, (40, 160, 70)),
    "mg3.png": (16, 16, (220, 180, 30)),
}


def png(width, height, colour):
    band = tuple(min(255, c + 90) for c in colour)
    rows = b""
    for y in range(height):
        pixel = band if height // 3 <= y < 2 * height // 3 else colour
        rows += b"\x00" + bytes(pixel) * width

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def main():
    for name, (width, height, colour) in PICTURES.items():
        (HERE / name).write_bytes(png(width, height, colour))


if __name__ == "__main__":
    main()
