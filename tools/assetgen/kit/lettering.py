"""The game's lettering: bold titles and small outlined labels."""

import cairo

from kit.paint import fill_shaded
from kit.style import rgb

__all__ = ["font", "text_path_centered", "title_text", "plain_text"]


def font(cr, size, bold=True, family="DejaVu Sans"):
    """Selects the game's typeface (bold unless told otherwise) at `size`."""
    cr.select_font_face(family, cairo.FONT_SLANT_NORMAL,
                        cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    cr.set_font_size(size)


def text_path_centered(cr, s, cx, cy):
    """Adds the glyph outlines of s centred on (cx, cy) to the path."""
    ext = cr.text_extents(s)
    cr.move_to(cx - ext.x_advance / 2.0, cy - ext.y_bearing - ext.height / 2.0)
    cr.text_path(s)


def title_text(cr, s, cx, cy, size, color="rani", edge="white", shadow=True, bold=True):
    """Bold game lettering: a fat light rim, a dark outline and a shaded fill."""
    font(cr, size, bold)
    if shadow:
        cr.save()
        cr.translate(size * 0.04, size * 0.07)
        text_path_centered(cr, s, cx, cy)
        cr.set_source_rgba(0, 0, 0, 0.25)
        cr.set_line_width(size * 0.22)
        cr.set_line_join(cairo.LINE_JOIN_ROUND)
        cr.stroke_preserve()
        cr.fill()
        cr.restore()
    text_path_centered(cr, s, cx, cy)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    cr.set_source_rgb(*rgb("outline"))
    cr.set_line_width(size * 0.22)
    cr.stroke_preserve()
    cr.set_source_rgb(*rgb(edge))
    cr.set_line_width(size * 0.12)
    cr.stroke_preserve()
    ext = cr.text_extents(s)
    fill_shaded(cr, color, cx, cy - ext.height / 2, cx, cy + ext.height / 2)
    cr.new_path()


def plain_text(cr, s, cx, cy, size, color="white", edge="outline", edge_width=None, bold=True):
    """Small outlined lettering for labels on buttons and ribbons."""
    font(cr, size, bold)
    text_path_centered(cr, s, cx, cy)
    if edge:
        cr.set_line_join(cairo.LINE_JOIN_ROUND)
        cr.set_source_rgb(*rgb(edge))
        cr.set_line_width(edge_width or size * 0.18)
        cr.stroke_preserve()
    cr.set_source_rgb(*rgb(color))
    cr.fill()
