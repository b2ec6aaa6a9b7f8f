#!/usr/bin/env python3
"""The promotion server's pictures, drawn in code: the menu advertisement
(640x360) and three more-games tiles (256x256), as PNG files. The same bytes
every time: no clock, no randomness.

    make_pictures.py OUTPUT_FOLDER
"""

import math
import struct
import sys
import zlib
from pathlib import Path


def png(width, height, pixel):
    """PNG bytes of an RGB picture; pixel(x, y) gives (r, g, b) in 0..255."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def mix(a, b, t):
    t = min(max(t, 0.0), 1.0)
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def ride(width, height, sky_top, sky_bottom, ground, rail, hills, phase):
    """A sky, a rolling coaster track on trestles and a train on its crest."""
    horizon = int(height * 0.78)

    def track_y(x):
        wave = math.sin(x / width * hills * 2 * math.pi + phase)
        return height * 0.45 + wave * height * 0.18

    crest = max(range(width), key=lambda x: -track_y(x))

    def pixel(x, y):
        if y >= horizon:
            return mix(ground, (0, 0, 0), (y - horizon) / (height - horizon) * 0.5)
        colour = mix(sky_top, sky_bottom, y / horizon)
        ty = track_y(x)
        if abs(y - ty) < max(2.0, height / 90):
            return rail
        if y > ty and x % max(8, width // 24) < 2:
            return mix(rail, colour, 0.35)  # a trestle
        if abs(x - crest) < width / 18 and ty - height / 14 < y < ty - 2:
            return (220, 50, 47)  # the car
        return colour

    return pixel


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    pictures = {
        "menu_ad.png": (640, 360, ride(640, 360, (38, 70, 140), (250, 190, 120), (60, 110, 50),
                                       (245, 245, 245), 2.0, 0.4)),
        "mg1.png": (256, 256, ride(256, 256, (20, 24, 60), (90, 60, 140), (30, 40, 30),
                                   (255, 210, 80), 1.5, 0.0)),
        "mg2.png": (256, 256, ride(256, 256, (110, 70, 40), (230, 180, 110), (90, 60, 30),
                                   (60, 40, 30), 3.0, 1.0)),
        "mg3.png": (256, 256, ride(256, 256, (70, 150, 220), (200, 235, 250), (30, 90, 150),
                                   (250, 250, 250), 1.0, 2.0)),
    }
    for name, (width, height, pixel) in pictures.items():
        (out / name).write_bytes(png(width, height, pixel))


if __name__ == "__main__":
    main()
