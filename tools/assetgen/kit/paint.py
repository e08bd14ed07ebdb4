"""Filling and stroking the current path the game's way: shaded fills lit
from the top left, the one outline weight, gloss and soft shadows."""

import math

import cairo

from kit.style import LIGHT, LINE, darken, lighten, rgb
from kit.paths import ellipse_path

__all__ = ["set_rgba", "fill", "dot", "pen", "stroke", "outline", "double_stroke", "gilded_outline", "rod",
           "fill_shaded", "shape", "set_gradient", "fill_lit", "paint_union", "highlight", "drop_shadow",
           "drop_shadow_ellipse", "radial_shadow"]


def set_rgba(cr, color, a=1.0):
    """Sets a palette name or an (r, g, b) colour as the source."""
    cr.set_source_rgba(*rgb(color), a)


def fill(cr, color, a=1.0, preserve=False):
    """Fills the current path flat in one colour."""
    set_rgba(cr, color, a)
    if preserve:
        cr.fill_preserve()
    else:
        cr.fill()


def dot(cr, x, y, r, color, a=1.0):
    """A filled round dot."""
    ellipse_path(cr, x, y, r, r)
    fill(cr, color, a)


# --- Pens --------------------------------------------------------------------


def pen(cr, k=1.0):
    """The one line weight times k, in user units at the current transform;
    small thumbnails thin it a little so that drawings stay readable."""
    m = cr.get_matrix()
    s = math.hypot(m.xx, m.yx) or 1.0
    return LINE * k * max(0.55, min(1.0, s)) / s


def stroke(cr, color, width=LINE, a=1.0, preserve=False):
    """Strokes the current path with round joins and ends."""
    set_rgba(cr, color, a)
    cr.set_line_width(width)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    if preserve:
        cr.stroke_preserve()
    else:
        cr.stroke()


def outline(cr, width=LINE, color="outline"):
    """The dark outline of every shape."""
    stroke(cr, color, width)


def double_stroke(cr, outer, outer_width, inner, inner_width):
    """Strokes the current path twice, a wide rim and a fine line over it
    (gilded edges of frames, arches and panels), and clears the path."""
    cr.set_source_rgb(*rgb(outer))
    cr.set_line_width(outer_width)
    cr.stroke_preserve()
    cr.set_source_rgb(*rgb(inner))
    cr.set_line_width(inner_width)
    cr.stroke()


def gilded_outline(cr, color, width):
    """A band of `color` `width` wide along the current path with the
    outline over it (gilded frames and rims); clears the path."""
    cr.set_line_width(width)
    set_rgba(cr, color)
    cr.stroke_preserve()
    outline(cr)


def rod(cr, outer, outer_width, inner, inner_width):
    """A handle, an arm or a bar: the path stroked as a rimmed tube with
    round ends."""
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    double_stroke(cr, outer, outer_width, inner, inner_width)


# --- Fills ---------------------------------------------------------------------


def fill_shaded(cr, color, x0, y0, x1, y1):
    """Fills the current path with a flat colour lit from the top left: a
    linear gradient from a lighter tint to a slightly darker one across the
    given box. Keeps the path."""
    g = cairo.LinearGradient(x0, y0, x1, y1)
    g.add_color_stop_rgb(0.0, *lighten(color, 0.25))
    g.add_color_stop_rgb(0.55, *rgb(color))
    g.add_color_stop_rgb(1.0, *darken(color, 0.15))
    cr.set_source(g)
    cr.fill_preserve()


def shape(cr, color, box=None, line=True, width=LINE, line_color="outline"):
    """Fills the current path shaded over box = (x0, y0, x1, y1) (by default
    the path's own extents), then outlines it (unless line is false)."""
    fill_shaded(cr, color, *(cr.path_extents() if box is None else box))
    if line:
        outline(cr, width, line_color)
    else:
        cr.new_path()


def set_gradient(cr, x0, y0, x1, y1, stops):
    """Sets as the source a linear gradient from (x0, y0) to (x1, y1)
    through the (offset, colour) stops."""
    g = cairo.LinearGradient(x0, y0, x1, y1)
    for t, c in stops:
        g.add_color_stop_rgb(t, *rgb(c))
    cr.set_source(g)


def fill_lit(cr, x, y, r, stops, focus=(0.35, 0.4), reach=1.0):
    """Fills the current path, keeping it, as a round thing at (x, y) of
    radius r lit from the top left: a radial gradient of (offset, colour)
    stops from a spot `focus` radii up and left out to `reach` radii."""
    g = cairo.RadialGradient(x - r * focus[0], y - r * focus[1], r * 0.1, x, y, r * reach)
    for t, c in stops:
        g.add_color_stop_rgb(t, *rgb(c))
    cr.set_source(g)
    cr.fill_preserve()


def paint_union(cr, parts, color, box, line=LINE):
    """Fills several overlapping shapes as one body with a single outline:
    every part is stroked at twice the line weight first, then all are filled,
    so only the outer edge of the union keeps its line."""
    for p in parts:
        p(cr)
        cr.set_line_width(2 * line)
        set_rgba(cr, "outline")
        cr.set_line_join(cairo.LINE_JOIN_ROUND)
        cr.stroke()
    for p in parts:
        p(cr)
        fill_shaded(cr, color, *box)
        cr.new_path()


def highlight(cr, cx, cy, rx, ry, alpha=0.45):
    """The soft white gloss on the lit (top-left) side of a round shape."""
    cr.save()
    ellipse_path(cr, cx + LIGHT[0] * rx * 0.35, cy + LIGHT[1] * ry * 0.35, rx * 0.45, ry * 0.3)
    cr.set_source_rgba(1, 1, 1, alpha)
    cr.fill()
    cr.restore()


def drop_shadow(cr, path_fn, dx=0, dy=6, a=0.22):
    """The shape that path_fn() adds, offset by (dx, dy) and filled as a
    flat shadow."""
    cr.save()
    cr.translate(dx, dy)
    path_fn()
    cr.set_source_rgba(0, 0, 0, a)
    cr.fill()
    cr.restore()


def drop_shadow_ellipse(cr, cx, cy, rx, ry, alpha=0.18):
    """A soft contact shadow under an object standing on the floor or a panel."""
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, rx)
    g.add_color_stop_rgba(0, 0, 0, 0, alpha)
    g.add_color_stop_rgba(1, 0, 0, 0, 0)
    cr.save()
    cr.translate(cx, cy)
    cr.scale(1, ry / rx)
    cr.translate(-cx, -cy)
    cr.arc(cx, cy, rx, 0, 2 * math.pi)
    cr.set_source(g)
    cr.fill()
    cr.restore()


def radial_shadow(cr, cx, cy, rx, ry, alpha=0.25):
    """A warm brown shadow, densest in the middle, under a bowl or a plate."""
    cr.save()
    cr.translate(cx, cy)
    cr.scale(rx, ry)
    g = cairo.RadialGradient(0, 0, 0, 0, 0, 1)
    g.add_color_stop_rgba(0, 0.3, 0.12, 0.02, alpha)
    g.add_color_stop_rgba(0.7, 0.3, 0.12, 0.02, alpha * 0.6)
    g.add_color_stop_rgba(1, 0.3, 0.12, 0.02, 0)
    cr.set_source(g)
    cr.arc(0, 0, 1, 0, 2 * math.pi)
    cr.fill()
    cr.restore()
