"""Lettering in another language, shaped by Pango (HarfBuzz underneath).

Cairo's own text calls put one glyph after another in code-point order, which
breaks Devanagari: a vowel sign such as the i of "हि" is drawn after its
consonant, conjuncts come apart. ShapedContext stands in for a cairo.Context
and answers the text calls (select_font_face, set_font_size, text_extents,
text_path, show_text) with the word's translation laid out by Pango, so the
game's drawing functions draw their pictures in the language unchanged; every
other call goes to the real context.
"""

import os

import cairo
import gi

gi.require_version("Pango", "1.0")
gi.require_version("PangoCairo", "1.0")
from gi.repository import Pango, PangoCairo  # noqa: E402

__all__ = ["Words", "ShapedContext", "shaped_contexts", "layout_of"]

HERE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
WORDS_TSV = os.path.join(HERE, "words.tsv")

# Devanagari faces from Debian's fonts-noto-core, by the English face they stand for.
FACES = {"DejaVu Serif": "Noto Serif Devanagari"}
DEFAULT_FACE = "Noto Sans Devanagari"


class Words:
    """The words table: each English text with its translation."""

    def __init__(self, path=WORDS_TSV, column=1):
        self.table = {}
        with open(path, encoding="utf-8") as f:
            for line in f:
                line = line.rstrip("\n")
                if not line or line.startswith("#"):
                    continue
                cells = line.split("\t")
                english, translated = cells[0], cells[column]
                self.table[english] = english if translated == "=" else translated

    def translate(self, english):
        if english not in self.table:
            raise KeyError("no translation of %r in %s" % (english, WORDS_TSV))
        return self.table[english]


def layout_of(text, face, size, bold, slant):
    """A Pango layout of text in face at an em of `size` user units.

    Laid out in user space, whatever the context's transformation: a layout
    made for the context (PangoCairo.create_layout) takes its glyphs'
    advances from the device, so a picture stretched in one direction (the
    loading screen's round space) squeezed the letters together and hid the
    sign of aa under its neighbours. PangoCairo.layout_path draws it in
    any context."""
    context = PangoCairo.FontMap.get_default().create_context()
    options = cairo.FontOptions()
    options.set_hint_style(cairo.HINT_STYLE_NONE)
    options.set_hint_metrics(cairo.HINT_METRICS_OFF)
    PangoCairo.context_set_font_options(context, options)
    layout = Pango.Layout.new(context)
    desc = Pango.FontDescription()
    desc.set_family(face)
    desc.set_weight(Pango.Weight.BOLD if bold else Pango.Weight.NORMAL)
    desc.set_style(Pango.Style.NORMAL if slant == cairo.FONT_SLANT_NORMAL else Pango.Style.OBLIQUE)
    desc.set_absolute_size(size * Pango.SCALE)
    layout.set_font_description(desc)
    layout.set_text(text, -1)
    return layout


class ShapedContext:
    """A cairo.Context whose text calls draw the translation, shaped."""

    def __init__(self, cr, words, tally):
        self._cr = cr
        self._words = words
        self._tally = tally
        self._face = "DejaVu Sans"
        self._slant = cairo.FONT_SLANT_NORMAL
        self._bold = False
        self._size = 10.0

    def __getattr__(self, name):
        return getattr(self._cr, name)

    def select_font_face(self, family, slant=cairo.FONT_SLANT_NORMAL, weight=cairo.FONT_WEIGHT_NORMAL):
        self._face, self._slant = family, slant
        self._bold = weight == cairo.FONT_WEIGHT_BOLD
        self._cr.select_font_face(family, slant, weight)

    def set_font_size(self, size):
        self._size = size
        self._cr.set_font_size(size)

    def _layout(self, english):
        """The layout of the translation, or None where the word stays as it is."""
        translated = self._words.translate(english)
        if translated == english:
            return None
        face = FACES.get(self._face, DEFAULT_FACE)
        return layout_of(translated, face, self._size, self._bold, self._slant)

    def text_extents(self, english):
        layout = self._layout(english)
        if layout is None:
            return self._cr.text_extents(english)
        ink, logical = layout.get_extents()
        s = float(Pango.SCALE)
        baseline = layout.get_baseline() / s
        return cairo.TextExtents(ink.x / s, ink.y / s - baseline, ink.width / s, ink.height / s,
                                 logical.width / s, 0.0)

    def text_path(self, english):
        layout = self._layout(english)
        if layout is None:
            self._cr.text_path(english)
            return
        self._tally.append(english)
        x, y = self._cr.get_current_point()
        self._cr.move_to(x, y - layout.get_baseline() / float(Pango.SCALE))
        PangoCairo.layout_path(self._cr, layout)

    def show_text(self, english):
        if self._layout(english) is None:
            self._cr.show_text(english)
            return
        self.text_path(english)
        self._cr.fill()


class shaped_contexts:
    """While it lasts, every cairo.Context made is a ShapedContext, so the
    drawing code and its nested surfaces letter in the language; `tally`
    lists the words drawn since it was last cleared."""

    def __init__(self, words):
        self.words = words
        self.tally = []
        self._real = cairo.Context

    def __enter__(self):
        real, words, tally = self._real, self.words, self.tally
        cairo.Context = lambda surface: ShapedContext(real(surface), words, tally)
        return self

    def __exit__(self, *exc):
        cairo.Context = self._real
        return False
