"""Contact sheets for review: one PNG per scene family with every picture and
its file name under it, written beside the assets as contact_<scene>.png.

Before and after a change of the generator, side by side:

    contact_sheet.py BEFORE_DIR AFTER_DIR OUTDIR [MOST]

writes OUTDIR/before-after_<scene>.png for every scene family with redrawn
pictures: each redrawn picture as it was, then as it is (the largest first,
at most MOST of a family, 24 unless given), so that a change can be judged
at a glance."""

import io
import json
import math
import os
import sys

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


def write_sheet(outdir, scene, entries, name=None, folders=None):
    """The sheet of the entries' pictures, eight to a row; `folders` gives
    each entry's folder (the outdir unless given)."""
    cols = min(8, max(1, len(entries)))
    rows = math.ceil(len(entries) / cols)
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, cols * CELL, rows * (CELL + LABEL))
    cr = cairo.Context(surface)
    cr.set_source_rgb(0.92, 0.92, 0.9)
    cr.paint()
    for i, e in enumerate(entries):
        folder = folders[i] if folders else outdir
        x, y = (i % cols) * CELL, (i // cols) * (CELL + LABEL)
        # A checkerboard shows transparency.
        for cy in range(0, CELL, 20):
            for cx in range(0, CELL, 20):
                shade = 0.85 if (cx // 20 + cy // 20) % 2 else 0.97
                cr.set_source_rgb(shade, shade, shade)
                cr.rectangle(x + cx, y + cy, 20, 20)
                cr.fill()
        img = picture(os.path.join(folder, e["name"]))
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
        label = "%s%s %dx%d" % (e.get("label", ""), e["name"], e.get("width", 0), e.get("height", 0))
        cr.move_to(x + 4, y + CELL + 12)
        cr.show_text(label[:34])
        if len(label) > 34:
            cr.move_to(x + 4, y + CELL + 25)
            cr.show_text(label[34:68])
    surface.write_to_png(os.path.join(outdir, name or "contact_%s.png" % scene))


def manifest_of(folder):
    with open(os.path.join(folder, "manifest.json")) as f:
        return {e["name"]: e for e in json.load(f)["files"]}


def write_before_after(before, after, outdir, most=24):
    """One sheet per scene family of the pictures redrawn between the two
    asset folders, each as it was and then as it is; returns the sheets'
    names."""
    old, new = manifest_of(before), manifest_of(after)
    changed = {}
    for name, e in sorted(new.items()):
        if e["kind"] == "image" and name in old and old[name].get("sha256") != e.get("sha256"):
            changed.setdefault(e["scene"], []).append(e)
    os.makedirs(outdir, exist_ok=True)
    sheets = []
    for scene, entries in sorted(changed.items()):
        # the largest pictures first: the figures before their thumbnails
        entries.sort(key=lambda e: (-e.get("width", 0) * e.get("height", 0), e["name"]))
        cells, folders = [], []
        for e in entries[:most]:
            cells += [dict(old[e["name"]], label="before "), dict(e, label="after ")]
            folders += [before, after]
        sheet = "before-after_%s.png" % scene
        write_sheet(outdir, scene, cells, sheet, folders)
        sheets.append((sheet, len(entries)))
    return sheets


if __name__ == "__main__":
    if len(sys.argv) not in (4, 5):
        print("usage: contact_sheet.py BEFORE_DIR AFTER_DIR OUTDIR [MOST]", file=sys.stderr)
        sys.exit(2)
    try:
        for sheet, count in write_before_after(sys.argv[1], sys.argv[2], sys.argv[3],
                                               int(sys.argv[4]) if len(sys.argv) == 5 else 24):
            print("%s: %d pictures redrawn" % (sheet, count))
    except (OSError, ValueError, KeyError) as e:
        print("cannot compare the asset folders: %s" % e, file=sys.stderr)
        sys.exit(2)
