"""Contact sheets for review: one PNG per scene family with every picture and
its file name under it, written beside the assets as contact_<scene>.png."""

import io
import math
import os

import cairo
from PIL import Image

CELL = 200
LABEL = 28


def write_all(outdir, manifest):
    by_scene = {}
    for e in manifest["files"]:
        if e["kind"] == "image":
            by_scene.setdefault(e["scene"], []).append(e)
    for scene, entries in sorted(by_scene.items()):
        write_sheet(outdir, scene, entries)


def picture(path):
    """The picture at path as a cairo surface (PNG directly, JPEG through
    Pillow), or None when it cannot be read: the cell stays empty."""
    try:
        if path.endswith(".png"):
            return cairo.ImageSurface.create_from_png(path)
        with Image.open(path) as img:
            out = io.BytesIO()
            img.convert("RGBA").save(out, "PNG")
        out.seek(0)
        return cairo.ImageSurface.create_from_png(out)
    except (OSError, cairo.Error):
        return None


def write_sheet(outdir, scene, entries):
    cols = min(8, max(1, len(entries)))
    rows = math.ceil(len(entries) / cols)
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, cols * CELL, rows * (CELL + LABEL))
    cr = cairo.Context(surface)
    cr.set_source_rgb(0.92, 0.92, 0.9)
    cr.paint()
    for i, e in enumerate(entries):
        x, y = (i % cols) * CELL, (i // cols) * (CELL + LABEL)
        # A checkerboard shows transparency.
        for cy in range(0, CELL, 20):
            for cx in range(0, CELL, 20):
                shade = 0.85 if (cx // 20 + cy // 20) % 2 else 0.97
                cr.set_source_rgb(shade, shade, shade)
                cr.rectangle(x + cx, y + cy, 20, 20)
                cr.fill()
        img = picture(os.path.join(outdir, e["name"]))
        if img is not None:
            w, h = img.get_width(), img.get_height()
            s = min((CELL - 8) / w, (CELL - 8) / h, 1.0)
            cr.save()
            cr.translate(x + (CELL - w * s) / 2, y + (CELL - h * s) / 2)
            cr.scale(s, s)
            cr.set_source_surface(img, 0, 0)
            cr.paint()
            cr.restore()
        cr.set_source_rgb(0.1, 0.1, 0.1)
        cr.select_font_face("DejaVu Sans")
        cr.set_font_size(11)
        label = "%s %dx%d" % (e["name"], e.get("width", 0), e.get("height", 0))
        cr.move_to(x + 4, y + CELL + 12)
        cr.show_text(label[:34])
        if len(label) > 34:
            cr.move_to(x + 4, y + CELL + 25)
            cr.show_text(label[34:68])
    surface.write_to_png(os.path.join(outdir, "contact_%s.png" % scene))
