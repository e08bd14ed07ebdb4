"""Scene geometry: how a picture is drawn so that it looks right where the
scene shows it.

In the default 9:16 window the 768 x 1024 design is stretched 1.333
vertically relative to horizontally; the banner room (0.89) and the layer's
own squeeze come on top. A picture drawn for a scene is pre-compensated by
that factor so that circles come out round on screen.
"""

from kit.paths import ellipse_path

__all__ = ["WINDOW_STRETCH", "VFACTOR", "round_space", "round_height", "DESIGN_H", "SQUASH", "design_point", "placed",
           "squashed", "screen_oval", "side_edges", "BANNER_SQUEEZE", "BLEED_H", "BLEED", "SEEN_TOP",
           "full_bleed", "bleed_top", "bleed_bottom", "seen_top"]

WINDOW_STRETCH = (960.0 / 1024.0) / (540.0 / 768.0)
VFACTOR = {
    "loading": WINDOW_STRETCH * 1.2,             # loading screen, layer 1.2, no banner
    "squeezed": WINDOW_STRETCH * 0.8 * 0.89,     # title, sub-selects, spa, ring layer
    "squeezed_bg": WINDOW_STRETCH * 0.89,        # their backgrounds (x 1.25)
    "plain": WINDOW_STRETCH * 0.89,              # scenes with an unsqueezed layer
    "plain_small": WINDOW_STRETCH * 0.89 * 0.8,  # nodes of those at vertical scale 0.8
}


def round_space(cr, height, factor):
    """Scales the context so that what is drawn round in the returned
    coordinates comes out round on screen; returns the height of the picture
    in those round units (the width stays the same)."""
    cr.scale(1.0, 1.0 / factor)
    return height * factor


def round_height(width, factor):
    """The picture height, in pixels, at which something `width` across and
    drawn round (see round_space) shows as tall as it is wide."""
    return int(round(width / factor))


def side_edges(w):
    """The left and right edges of a picture w wide, each with the direction
    (1 or -1) that points inwards: for drapes and pillars drawn on both
    sides."""
    return ((0, 1), (w, -1))


# --- Pictures drawn in a scene's design space -------------------------------
#
# The haldi and mehndi pictures are drawn in the scene's own design space
# (768 x 1024, y down from the top) and cut out where the scene places them,
# so that pictures lying on each other line up exactly. Those scenes are seen
# stretched by VFACTOR["plain"], so round things in them are drawn flattened
# by SQUASH.
DESIGN_H = 1024
SQUASH = 1.0 / VFACTOR["plain"]


def design_point(x, y):
    """A design point (y up) in the y-down drawing space."""
    return x, DESIGN_H - y


def placed(at, draw):
    """Wraps draw(cr) written in design space into a picture centred at the
    design point `at` (y up)."""

    def wrapped(cr, w, h):
        cr.translate(w / 2.0 - at[0], h / 2.0 - (DESIGN_H - at[1]))
        draw(cr)

    return wrapped


def squashed(cr, x, y):
    """Moves the origin to (x, y) and flattens by SQUASH, so that what is
    drawn round there comes out round on screen; pair with cr.restore()."""
    cr.save()
    cr.translate(x, y)
    cr.scale(1, SQUASH)


def screen_oval(cr, cx, cy, rx, ry=None):
    """An ellipse that reads as rx x ry on screen (a circle without ry)."""
    ellipse_path(cr, cx, cy, rx, (rx if ry is None else ry) * SQUASH)


# --- Full-screen backgrounds ------------------------------------------------
#
# From the title screen on, every scene is squeezed to 0.89 of its height
# about the centre to leave room for the banner; a background only as tall as
# the 768 x 1024 design frame would leave a dead band above and below the
# squeezed scene. So every full-screen background bleeds: it is BLEED_H tall
# (enough for a squeeze down to 0.85), the same width, and its centre stays
# at the frame's centre. Its art is still laid out in the design frame; the
# fills reach out to the picture's edges, and what hangs from the top of the
# screen (torans, valances) hangs from where the screen's top edge falls
# once the scene is squeezed (SEEN_TOP, above the design frame's top).
BANNER_SQUEEZE = 0.89
BLEED_H = 1208                                   # >= 1024 / 0.85
BLEED = (BLEED_H - DESIGN_H) / 2.0               # rows above and below the frame
SEEN_TOP = -(DESIGN_H / 2.0) * (1.0 / BANNER_SQUEEZE - 1.0)   # frame y (down), about -63


def full_bleed(draw):
    """Wraps draw(cr, w, h), written for the design frame (h = DESIGN_H, y
    down from the frame's top), into a picture BLEED_H tall with the frame in
    its middle: the draw paints on from bleed_top() to bleed_bottom()."""

    def wrapped(cr, w, h):
        cr.translate(0, (h - DESIGN_H) / 2.0)
        draw(cr, w, DESIGN_H)

    return wrapped


def bleed_top(factor=1.0):
    """The picture's top edge in the frame's coordinates (round units of
    `factor`, design points by default): above the frame, negative."""
    return -BLEED * factor


def bleed_bottom(factor=1.0):
    """The picture's bottom edge in the frame's coordinates."""
    return (DESIGN_H + BLEED) * factor


def seen_top(factor=1.0):
    """Where the screen's top edge falls on the squeezed scene, in the
    frame's coordinates: what hangs from the top of the screen starts here."""
    return SEEN_TOP * factor
