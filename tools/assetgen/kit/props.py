"""Pieces of the game's interface: glossy buttons."""

from kit.paint import fill_lit, fill_shaded, outline, set_rgba, shape
from kit.paths import ellipse_path, rounded_rect_path
from kit.style import LINE, darken, lighten

__all__ = ["button", "circle_button", "round_button_base", "button_sign"]


def button(cr, w, h, color="rani", radius=None):
    """A glossy rounded button filling w x h (with room for the outline)."""
    m = LINE
    radius = radius if radius is not None else min(w, h) * 0.28
    rounded_rect_path(cr, m, m + 4, w - 2 * m, h - 2 * m - 4, radius)
    cr.set_source_rgba(0, 0, 0, 0.18)
    cr.fill()
    rounded_rect_path(cr, m, m, w - 2 * m, h - 2 * m - 4, radius)
    shape(cr, color, (0, 0, w * 0.4, h))
    rounded_rect_path(cr, m + 6, m + 5, w - 2 * m - 12, (h - 2 * m) * 0.38, radius * 0.7)
    cr.set_source_rgba(1, 1, 1, 0.3)
    cr.fill()


def circle_button(cr, cx, cy, r, color="rani", ring="gold"):
    """A round glossy button (drawn in round units) with a golden rim."""
    ellipse_path(cr, cx, cy + r * 0.08, r, r)
    cr.set_source_rgba(0, 0, 0, 0.2)
    cr.fill()
    ellipse_path(cr, cx, cy, r, r)
    shape(cr, ring, (cx - r, cy - r, cx + r, cy + r))
    ri = r * 0.84
    ellipse_path(cr, cx, cy, ri, ri)
    fill_lit(cr, cx, cy, ri, [(0, lighten(color, 0.35)), (0.6, color), (1, darken(color, 0.25))], reach=1.05)
    outline(cr, LINE * 0.75)
    ellipse_path(cr, cx - ri * 0.1, cy - ri * 0.48, ri * 0.62, ri * 0.34)
    cr.set_source_rgba(1, 1, 1, 0.35)
    cr.fill()


def round_button_base(cr, cx, cy, rx, ry, color, ring_inset, shadow=0.2):
    """A glossy round button without its sign: a drop shadow, the shaded
    disc with its outline and a thin gold ring inside."""
    ellipse_path(cr, cx, cy + 4, rx, ry)
    set_rgba(cr, (0, 0, 0), shadow)
    cr.fill()
    ellipse_path(cr, cx, cy, rx, ry)
    fill_shaded(cr, color, cx - rx, cy - ry, cx + rx, cy + ry)
    outline(cr)
    ellipse_path(cr, cx, cy, rx - ring_inset[0], ry - ring_inset[1])
    cr.set_line_width(3)
    set_rgba(cr, "gold_light")
    cr.stroke()


def button_sign(cr):
    """Paints the current path as the white sign on a button (an arrow, a
    tick), outlined."""
    set_rgba(cr, "white")
    cr.fill_preserve()
    outline(cr, 3)
