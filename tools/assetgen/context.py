"""What a family module writes through: one call per output file, so that the
manifest lists every file with its kind, size and SHA-256 (comparing two
manifests shows which files a change of the generator redrew)."""

import hashlib
import os

import cairo


class Context:
    def __init__(self, outdir, family):
        self.outdir = outdir
        self.family = family
        self.entries = []

    def path(self, name):
        return os.path.join(self.outdir, name)

    def png(self, name, width, height, draw, scene=None):
        """Draws a transparent width x height picture with draw(cr, width, height)
        and writes it as PNG. `scene` names the scene family for the contact sheet."""
        surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(width), int(height))
        cr = cairo.Context(surface)
        draw(cr, width, height)
        surface.flush()
        surface.write_to_png(self.path(name))
        self.entries.append({"name": name, "kind": "image", "width": int(width),
                             "height": int(height), "scene": scene or self.family,
                             "sha256": self.sha256(name)})

    def file(self, name, data, kind, **extra):
        """Writes bytes produced elsewhere (a JPEG, an MP3, a property list)."""
        mode = "wb" if isinstance(data, (bytes, bytearray)) else "w"
        with open(self.path(name), mode) as f:
            f.write(data)
        entry = {"name": name, "kind": kind, "scene": extra.pop("scene", self.family),
                 "sha256": self.sha256(name)}
        entry.update(extra)
        self.entries.append(entry)

    def sha256(self, name):
        with open(self.path(name), "rb") as f:
            return hashlib.sha256(f.read()).hexdigest()
