"""Scene geometry: how a picture is drawn so that it looks right where the
scene shows it.

In the default 9:16 window the 768 x 1024 design is stretched 1.333
vertically relative to horizontally; the banner room (0.89) and the layer's
own squeeze come on top. A picture drawn for a scene is pre-compensated by
that factor so that circles come out round on screen.
"""

__all__ = ["WINDOW_STRETCH", "VFACTOR", "round_space"]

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

