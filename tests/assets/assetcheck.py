"""Helpers shared by the asset tests: where the asset folder is, reading a
picture's alpha, and mapping design points into a picture placed in a scene.

A node at design position P (anchor at its centre, scale s) maps design
point Q to image pixel ((Q.x - P.x) / s.x + w / 2, h / 2 - (Q.y - P.y) / s.y):
design y points up, image y down."""

import os
import sys
import unittest

from PIL import Image


def asset_dir():
    if len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
        return sys.argv.pop(1)
    d = os.environ.get("SHAADI_ASSET_DIR")
    if not d:
        sys.exit("usage: test_*.py ASSETDIR (or set SHAADI_ASSET_DIR)")
    return d


ASSETS = None


def main():
    global ASSETS
    ASSETS = asset_dir()
    unittest.main()


def path(name):
    return os.path.join(ASSETS, name)


_cache = {}


def image(name):
    if name not in _cache:
        _cache[name] = Image.open(path(name)).convert("RGBA")
    return _cache[name]


def size(name):
    return image(name).size


def to_pixel(name, pos, point, scale=(1.0, 1.0)):
    w, h = size(name)
    return ((point[0] - pos[0]) / scale[0] + w / 2.0, h / 2.0 - (point[1] - pos[1]) / scale[1])


def alpha_at(name, pos, point, scale=(1.0, 1.0)):
    """Alpha (0..255) of the picture placed at pos under design point; 0
    outside the picture."""
    x, y = to_pixel(name, pos, point, scale)
    w, h = size(name)
    xi, yi = int(x), int(y)
    if not (0 <= xi < w and 0 <= yi < h):
        return 0
    return image(name).getpixel((xi, yi))[3]


def rgb_at(name, pos, point):
    x, y = to_pixel(name, pos, point)
    return image(name).getpixel((int(x), int(y)))[:3]


def box(name, pos, scale=(1.0, 1.0)):
    """(x0, y0, x1, y1) of the picture's bounding box in its parent's space."""
    w, h = size(name)
    return (pos[0] - w * scale[0] / 2.0, pos[1] - h * scale[1] / 2.0,
            pos[0] + w * scale[0] / 2.0, pos[1] + h * scale[1] / 2.0)


def overlaps(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def inside(inner, outer):
    return inner[0] >= outer[0] and inner[1] >= outer[1] and inner[2] <= outer[2] and inner[3] <= outer[3]
