"""Props drawn alike in several scenes: glossy buttons and the bowls of paste."""

from kit.paint import drop_shadow_ellipse, fill_lit, fill_shaded, highlight, outline, set_rgba, shape
from kit.paths import ellipse_path, paisley_path, rounded_rect_path
from kit.style import LINE, darken, lighten, rgb

__all__ = ["button", "circle_button", "round_button_base", "button_sign", "sign_button", "brass_bowl",
           "paste_bowl"]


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


def brass_bowl(cr, cx, rim, bottom, half, rim_ry, belly, foot):
    """A small brass katori, its rim `half` wide each side of cx at height
    rim: the belly bulging (belly = how far in and how far down its control
    point lies) to the foot at `bottom`, then the ring of the rim. The paste
    or powder inside is the caller's."""
    cr.move_to(cx - half, rim)
    cr.curve_to(cx - (half - belly[0]), rim + belly[1], cx - foot, bottom - 2, cx, bottom)
    cr.curve_to(cx + foot, bottom - 2, cx + (half - belly[0]), rim + belly[1], cx + half, rim)
    cr.close_path()
    shape(cr, "gold")
    ellipse_path(cr, cx, rim, half, rim_ry)
    shape(cr, "gold_light")


def paste_bowl(cr, cx, cy, r, paste, bowl_color, shadow=True):
    """A round bowl r wide each side, heaped with glossy paste, gold
    paisleys round its belly; standing on a soft contact shadow."""
    if shadow:
        drop_shadow_ellipse(cr, cx, cy + r * 0.72, r * 1.05, r * 1.05 * 0.2, 0.25)
    ellipse_path(cr, cx, cy - r * 0.05, r, r * 0.3)
    shape(cr, paste, (cx - r, cy - r * 0.35, cx + r, cy + r * 0.2))
    for i in range(6):
        ellipse_path(cr, cx - r * 0.6 + i * r * 0.25, cy - r * 0.08 + (i % 2) * 6, r * 0.12, r * 0.05)
        cr.set_source_rgba(1, 1, 1, 0.35)
        cr.fill()
    cr.move_to(cx - r, cy)
    cr.curve_to(cx - r * 0.95, cy + r * 0.85, cx + r * 0.95, cy + r * 0.85, cx + r, cy)
    cr.curve_to(cx + r * 0.6, cy + r * 0.22, cx - r * 0.6, cy + r * 0.22, cx - r, cy)
    cr.close_path()
    shape(cr, bowl_color, (cx - r, cy, cx + r, cy + r * 0.7))
    for i in range(6):
        paisley_path(cr, cx - r * 0.55 + i * r * 0.22, cy + r * 0.42, r * 0.1, 0.4)
        cr.set_source_rgb(*rgb("gold_light"))
        cr.fill()


def sign_button(cr, cx, cy, rx, ry, color, ring_inset, sign, gloss=0.35):
    """The round glossy button (see round_button_base) with a white sign on
    it: sign(cr) adds the sign's path. The gloss goes over the sign."""
    round_button_base(cr, cx, cy, rx, ry, color, ring_inset)
    sign(cr)
    button_sign(cr)
    highlight(cr, cx, cy, rx, ry, gloss)
