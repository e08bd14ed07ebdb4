"""The bride and the groom: one model of each, so that the same two people
are recognised in every scene that shows them (the title and loading
screens, the menus' thumbnails, the spa's close-up, the mehndi hand and
foot, the groom's haldi, the dress-ups, the gajra).

A model is the person's colours and looks: skin and its shade, hair, the
iris, lips, blush and the marks they wear. Every family draws its own
pictures at its own size and in its own space, but takes these from here,
and the small faces of the menus are drawn by `face_features` below.

    the bride  warm light skin, near-black hair with a centre parting,
               big dark-brown eyes with long lashes, rose-pink lips, a red
               bindi and, dressed as a bride, a gold maang tikka on the parting
    the groom  a shade deeper skin, short black hair parted at the side,
               dark-brown eyes, no moustache, a red tilak when dressed
"""

import math

import cairo

from kit.paint import outline
from kit.paths import ellipse_path
from kit.style import PALETTE, darken, rgb

__all__ = ["BRIDE", "GROOM", "face_features"]

BRIDE = {
    "skin": PALETTE["skin"],
    "skin_shade": PALETTE["skin_shade"],
    "hair": PALETTE["hair"],
    "iris": (0.36, 0.2, 0.11),
    "iris_dark": (0.16, 0.08, 0.04),
    "lips": darken("rani", 0.05),
    "lip_line": darken("rani", 0.4),
    "blush": (0.97, 0.5, 0.58),
    "bindi": darken("rani", 0.15),
    "lashes": True,
}

GROOM = {
    "skin": (0.9, 0.68, 0.52),
    "skin_shade": (0.76, 0.53, 0.38),
    "hair": (0.14, 0.09, 0.07),
    "iris": (0.3, 0.17, 0.09),
    "iris_dark": (0.13, 0.07, 0.03),
    "lips": (0.76, 0.4, 0.38),
    "lip_line": (0.45, 0.2, 0.16),
    "blush": (0.95, 0.55, 0.5),
    "tilak": PALETTE["rani"],
    "lashes": False,
}


def face_features(cr, cx, cy, r, who, smile=True, eyes_closed=False, bindi=True, nath=False):
    """The small face of the menus: big friendly eyes, brows, a small nose,
    a smile and blush, in the colours of `who` (BRIDE or GROOM); r is half
    the face's width."""
    ey = cy + r * 0.02
    for sx in (-1, 1):
        ex = cx + sx * r * 0.42
        # blush
        bx, by = ex + sx * r * 0.08, cy + r * 0.42
        g = cairo.RadialGradient(bx, by, 0, bx, by, r * 0.28)
        g.add_color_stop_rgba(0, *who["blush"], 0.55)
        g.add_color_stop_rgba(1, *who["blush"], 0.0)
        cr.set_source(g)
        ellipse_path(cr, bx, by, r * 0.3, r * 0.3)
        cr.fill()
        # brow: the groom's a little straighter and thicker
        lift = 0.46 if who["lashes"] else 0.42
        cr.move_to(ex - r * 0.2, ey - r * 0.36 + (0.04 * r if sx < 0 else 0))
        cr.curve_to(ex - r * 0.08, ey - r * lift, ex + r * 0.1, ey - r * lift, ex + r * 0.22, ey - r * 0.38)
        cr.set_source_rgb(*who["hair"])
        cr.set_line_width(max(1.5, r * (0.07 if who["lashes"] else 0.09)))
        cr.set_line_cap(cairo.LINE_CAP_ROUND)
        cr.stroke()
        if eyes_closed:
            cr.move_to(ex - r * 0.2, ey)
            cr.curve_to(ex - r * 0.1, ey + r * 0.12, ex + r * 0.1, ey + r * 0.12, ex + r * 0.2, ey)
            cr.set_source_rgb(*rgb("outline"))
            cr.set_line_width(max(1.5, r * 0.05))
            cr.stroke()
            continue
        ellipse_path(cr, ex, ey, r * 0.2, r * 0.24)
        cr.set_source_rgb(1, 1, 1)
        cr.fill_preserve()
        outline(cr, max(1.0, r * 0.035))
        ellipse_path(cr, ex + r * 0.02, ey + r * 0.03, r * 0.14, r * 0.18)
        g = cairo.LinearGradient(0, ey - r * 0.18, 0, ey + r * 0.2)
        g.add_color_stop_rgb(0, *who["iris"])
        g.add_color_stop_rgb(1, *who["iris_dark"])
        cr.set_source(g)
        cr.fill()
        for (dx, dy, rr) in ((-0.05, -0.06, 0.055), (0.06, 0.09, 0.025)):
            ellipse_path(cr, ex + r * dx, ey + r * dy, r * rr, r * rr)
            cr.set_source_rgb(1, 1, 1)
            cr.fill()
        # the upper lid, with a flick of lashes for the bride
        cr.move_to(ex - r * 0.22, ey - r * 0.06)
        cr.curve_to(ex - r * 0.15, ey - r * 0.3, ex + r * 0.15, ey - r * 0.3, ex + r * 0.22, ey - r * 0.06)
        cr.set_source_rgb(*who["hair"])
        cr.set_line_width(max(1.5, r * 0.06))
        cr.stroke()
        if who["lashes"]:
            cr.move_to(ex + sx * r * 0.2, ey - r * 0.12)
            cr.line_to(ex + sx * r * 0.29, ey - r * 0.2)
            cr.stroke()
    # nose
    cr.move_to(cx - r * 0.04, cy + r * 0.3)
    cr.curve_to(cx + r * 0.02, cy + r * 0.36, cx + r * 0.08, cy + r * 0.34, cx + r * 0.08, cy + r * 0.3)
    cr.set_source_rgb(*who["skin_shade"])
    cr.set_line_width(max(1.2, r * 0.04))
    cr.stroke()
    if nath:
        cr.arc(cx + r * 0.14, cy + r * 0.38, r * 0.09, -math.pi * 0.9, math.pi * 0.6)
        cr.set_source_rgb(*rgb("gold"))
        cr.set_line_width(max(1.2, r * 0.03))
        cr.stroke()
    # mouth
    if smile:
        cr.move_to(cx - r * 0.22, cy + r * 0.55)
        cr.curve_to(cx - r * 0.12, cy + r * 0.78, cx + r * 0.12, cy + r * 0.78, cx + r * 0.22, cy + r * 0.55)
        cr.curve_to(cx + r * 0.1, cy + r * 0.6, cx - r * 0.1, cy + r * 0.6, cx - r * 0.22, cy + r * 0.55)
        cr.close_path()
        cr.set_source_rgb(*who["lips"])
        cr.fill_preserve()
        outline(cr, max(1.0, r * 0.03))
    if bindi and "bindi" in who:
        ellipse_path(cr, cx, cy - r * 0.47, r * 0.06, r * 0.06)
        cr.set_source_rgb(*who["bindi"])
        cr.fill()
