"""The pictures drawn again in another language: each family whose pictures
carry words runs once more with its lettering shaped in the language (see
kit/shaping.py), and only the pictures that drew words are written, into a
folder of the language's code under the same names ("hi/MS_Title1.png"). The
folder's index.txt lists them: the game takes a listed name from the folder
and logs a listed picture that is missing."""

import os

import cairo

from context import Context

# The language codes, with their column in words.tsv and the families whose
# pictures carry words (the app's icon stays as the launcher shows it).
LANGUAGES = {"hi": {"column": 1, "families": ["menus", "hints", "ceremonies"]}}


def jobs(outdir):
    """One (family, outdir, language) job per family of each language."""
    return [(f, outdir, code) for code, spec in sorted(LANGUAGES.items()) for f in spec["families"]]


class LanguageContext(Context):
    """Writes a family's pictures that drew words, under the language's
    folder; the words drawn since the last picture are in `tally`."""

    def __init__(self, outdir, family, code, tally):
        Context.__init__(self, outdir, family)
        self.code = code
        self.tally = tally
        os.makedirs(os.path.join(outdir, code), exist_ok=True)

    def png(self, name, width, height, draw, scene=None):
        surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(width), int(height))
        draw(cairo.Context(surface), width, height)
        if self.took_words():
            surface.flush()
            surface.write_to_png(self.path(self.named(name)))
            self.entries.append({"name": self.named(name), "kind": "image", "width": int(width),
                                 "height": int(height), "scene": self.scene(scene),
                                 "sha256": self.sha256(self.named(name))})

    def file(self, name, data, kind, **extra):
        if self.took_words():
            extra["scene"] = self.scene(extra.get("scene"))
            Context.file(self, self.named(name), data, kind, **extra)

    def took_words(self):
        took = bool(self.tally)
        del self.tally[:]
        return took

    def named(self, name):
        return self.code + "/" + name

    def scene(self, scene):
        return self.code + "-" + (scene or self.family)


def run(module, outdir, family, code):
    """Runs a family's build in the language; returns its manifest entries."""
    from kit.shaping import Words, shaped_contexts

    with shaped_contexts(Words(column=LANGUAGES[code]["column"])) as shaped:
        ctx = LanguageContext(outdir, family, code, shaped.tally)
        module.build(ctx)
    return ctx.entries


def write_indexes(outdir, entries):
    """Each language folder's index.txt, the names it holds, one a line; and
    its words.tsv, every English text a tab and its translation, for the
    words the game draws at run time."""
    from kit.shaping import Words

    for code, spec in LANGUAGES.items():
        prefix = code + "/"
        names = sorted(e["name"][len(prefix):] for e in entries if e["name"].startswith(prefix))
        with open(os.path.join(outdir, code, "index.txt"), "w") as f:
            f.write("".join(n + "\n" for n in names))
        words = Words(column=spec["column"]).table
        with open(os.path.join(outdir, code, "words.tsv"), "w", encoding="utf-8") as f:
            f.write("".join("%s\t%s\n" % (en, words[en]) for en in sorted(words)
                            if words[en] != en))
