"""The one art direction of the game, shared by every family module.

Flat vector illustration: flat fills with one soft highlight, one outline
weight, light from the top left everywhere. Colours come from the warm
wedding palette below.
"""

__all__ = ["hex_rgb", "PALETTE", "LINE", "LIGHT", "rgb", "lighten", "darken"]


def hex_rgb(h):
    """"#RRGGBB" as an (r, g, b) of 0..1."""
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


PALETTE = {
    "marigold": hex_rgb("#F6A019"),
    "saffron": hex_rgb("#F47C20"),
    "turmeric": hex_rgb("#F2C230"),
    "rani": hex_rgb("#E0218A"),
    "maroon": hex_rgb("#7A1E3A"),
    "gold": hex_rgb("#D9A441"),
    "gold_light": hex_rgb("#F3D27A"),
    "emerald": hex_rgb("#1E9E6A"),
    "peacock": hex_rgb("#0E7C9B"),
    "cream": hex_rgb("#FFF4DC"),
    "ivory": hex_rgb("#FFFBF0"),
    "rose": hex_rgb("#F7A1B5"),
    "skin": hex_rgb("#F1C19B"),
    "skin_shade": hex_rgb("#D99C74"),
    "hair": hex_rgb("#2B1A14"),
    "outline": hex_rgb("#4A2316"),
    "white": (1.0, 1.0, 1.0),
    "leaf": hex_rgb("#3F8F3A"),
    "mehndi": hex_rgb("#8A3B12"),
    "sky": hex_rgb("#9ED8E8"),
    "water": hex_rgb("#5BC0EB"),
}

# One line weight, in points, for every outline of the game's art.
LINE = 4.0
# Light comes from the top left; highlights sit there, shades bottom right.
LIGHT = (-0.6, -0.8)  # direction towards the light, in image space (y down)


def rgb(name_or_tuple):
    """A palette name or an (r, g, b) as (r, g, b)."""
    if isinstance(name_or_tuple, str):
        return PALETTE[name_or_tuple]
    return name_or_tuple


def lighten(c, k=0.35):
    """The colour k of the way towards white."""
    c = rgb(c)
    return tuple(v + (1 - v) * k for v in c)


def darken(c, k=0.25):
    """The colour k of the way towards black."""
    c = rgb(c)
    return tuple(v * (1 - k) for v in c)
