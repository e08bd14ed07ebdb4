"""The one art direction of the game, shared by every family module.

Flat vector illustration: flat fills with one soft highlight, one outline
weight, light from the top left everywhere. Colours come from the warm
wedding palette below; families add their own shapes on top of these helpers.
"""

import math

import cairo


def hex_rgb(h):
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
    if isinstance(name_or_tuple, str):
        return PALETTE[name_or_tuple]
    return name_or_tuple


def lighten(c, k=0.35):
    c = rgb(c)
    return tuple(v + (1 - v) * k for v in c)


def darken(c, k=0.25):
    c = rgb(c)
    return tuple(v * (1 - k) for v in c)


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


def outline(cr, width=LINE, color="outline"):
    cr.set_source_rgb(*rgb(color))
    cr.set_line_width(width)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.stroke()


def shape(cr, color, box, line=True):
    """Fills the current path shaded over box = (x0, y0, x1, y1), then outlines it."""
    fill_shaded(cr, color, *box)
    if line:
        outline(cr)
    else:
        cr.new_path()


def ellipse_path(cr, cx, cy, rx, ry):
    cr.save()
    cr.translate(cx, cy)
    cr.scale(max(rx, 1e-3), max(ry, 1e-3))
    cr.arc(0, 0, 1, 0, 2 * math.pi)
    cr.restore()


def rounded_rect_path(cr, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    cr.new_sub_path()
    cr.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    cr.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    cr.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    cr.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    cr.close_path()


def highlight(cr, cx, cy, rx, ry, alpha=0.45):
    """The soft white gloss on the lit (top-left) side of a round shape."""
    cr.save()
    ellipse_path(cr, cx + LIGHT[0] * rx * 0.35, cy + LIGHT[1] * ry * 0.35, rx * 0.45, ry * 0.3)
    cr.set_source_rgba(1, 1, 1, alpha)
    cr.fill()
    cr.restore()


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


def marigold(cr, cx, cy, r, color="marigold"):
    """A marigold flower: layered petals around a darker heart."""
    for layer, (k, c) in enumerate(((1.0, darken(color, 0.1)), (0.72, color), (0.45, lighten(color, 0.2)))):
        n = 12 - layer * 2
        for i in range(n):
            a = 2 * math.pi * i / n + layer * 0.3
            ellipse_path(cr, cx + math.cos(a) * r * k * 0.55, cy + math.sin(a) * r * k * 0.55,
                         r * k * 0.42, r * k * 0.42)
            cr.set_source_rgb(*rgb(c))
            cr.fill()
    ellipse_path(cr, cx, cy, r * 0.2, r * 0.2)
    cr.set_source_rgb(*darken(color, 0.35))
    cr.fill()


def paisley_path(cr, cx, cy, size, angle=0.0):
    """A paisley (mango) drop: round body with a curled tip."""
    cr.save()
    cr.translate(cx, cy)
    cr.rotate(angle)
    s = size
    cr.move_to(0, s * 0.5)
    cr.curve_to(-s * 0.55, s * 0.5, -s * 0.6, -s * 0.15, -s * 0.15, -s * 0.35)
    cr.curve_to(s * 0.15, -s * 0.5, s * 0.35, -s * 0.7, s * 0.2, -s * 0.95)
    cr.curve_to(s * 0.65, -s * 0.6, s * 0.6, s * 0.5, 0, s * 0.5)
    cr.close_path()
    cr.restore()


def star_path(cr, cx, cy, r_out, r_in, points=5, rotation=-math.pi / 2):
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rotation + math.pi * i / points
        x, y = cx + math.cos(a) * r, cy + math.sin(a) * r
        if i == 0:
            cr.move_to(x, y)
        else:
            cr.line_to(x, y)
    cr.close_path()


# --- Scene geometry -------------------------------------------------------
#
# In the default 9:16 window the 768 x 1024 design is stretched 1.333
# vertically relative to horizontally; the banner room (0.89) and the layer's
# own squeeze come on top. A picture drawn for a scene is pre-compensated by
# that factor so that circles come out round on screen.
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


def font(cr, size, bold=True, family="DejaVu Sans"):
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


def circle_button(cr, cx, cy, r, color="rani", ring="gold"):
    """A round glossy button (drawn in round units) with a golden rim."""
    ellipse_path(cr, cx, cy + r * 0.08, r, r)
    cr.set_source_rgba(0, 0, 0, 0.2)
    cr.fill()
    ellipse_path(cr, cx, cy, r, r)
    shape(cr, ring, (cx - r, cy - r, cx + r, cy + r))
    ri = r * 0.84
    ellipse_path(cr, cx, cy, ri, ri)
    g = cairo.RadialGradient(cx - ri * 0.35, cy - ri * 0.4, ri * 0.1, cx, cy, ri * 1.05)
    g.add_color_stop_rgb(0, *lighten(color, 0.35))
    g.add_color_stop_rgb(0.6, *rgb(color))
    g.add_color_stop_rgb(1, *darken(color, 0.25))
    cr.set_source(g)
    cr.fill_preserve()
    outline(cr, LINE * 0.75)
    ellipse_path(cr, cx - ri * 0.1, cy - ri * 0.48, ri * 0.62, ri * 0.34)
    cr.set_source_rgba(1, 1, 1, 0.35)
    cr.fill()


def sunburst(cr, cx, cy, r, n=16, color="turmeric", alpha=0.5, inner=0.0):
    """Alternating rays around a point, fading outwards."""
    g = cairo.RadialGradient(cx, cy, r * inner, cx, cy, r)
    c = rgb(color)
    g.add_color_stop_rgba(0, c[0], c[1], c[2], alpha)
    g.add_color_stop_rgba(1, c[0], c[1], c[2], 0.0)
    for i in range(n):
        a0 = 2 * math.pi * i / n
        a1 = a0 + math.pi / n
        cr.move_to(cx, cy)
        cr.arc(cx, cy, r, a0, a1)
        cr.close_path()
    cr.set_source(g)
    cr.fill()


def mandala(cr, cx, cy, r, colors=("gold", "saffron", "rani"), alpha=1.0, rings=3):
    """A flat mandala of petal rings and dot rings, drawn in round units."""
    for k in range(rings, 0, -1):
        rr = r * k / rings
        n = 8 + 4 * k
        c = rgb(colors[k % len(colors)])
        for i in range(n):
            a = 2 * math.pi * i / n + (k % 2) * math.pi / n
            cr.save()
            cr.translate(cx + math.cos(a) * rr * 0.72, cy + math.sin(a) * rr * 0.72)
            cr.rotate(a)
            ellipse_path(cr, 0, 0, rr * 0.3, rr * 0.12)
            cr.restore()
            cr.set_source_rgba(c[0], c[1], c[2], alpha)
            cr.fill()
        for i in range(n):
            a = 2 * math.pi * (i + 0.5) / n + (k % 2) * math.pi / n
            ellipse_path(cr, cx + math.cos(a) * rr, cy + math.sin(a) * rr, rr * 0.04 + 1, rr * 0.04 + 1)
            cr.set_source_rgba(c[0], c[1], c[2], alpha)
            cr.fill()
    ellipse_path(cr, cx, cy, r * 0.16, r * 0.16)
    c = rgb(colors[0])
    cr.set_source_rgba(c[0], c[1], c[2], alpha)
    cr.fill()


def garland(cr, x0, y0, x1, y1, sag, r, colors=("marigold", "saffron")):
    """A sagging string of marigolds from (x0, y0) to (x1, y1)."""
    length = math.hypot(x1 - x0, y1 - y0) + sag
    n = max(2, int(length / (r * 1.5)))
    for i in range(n + 1):
        t = i / n
        x = x0 + (x1 - x0) * t
        y = y0 + (y1 - y0) * t + sag * 4 * t * (1 - t)
        marigold(cr, x, y, r, colors[i % len(colors)])


def hanging_strand(cr, x, y0, length, r, colors=("marigold", "saffron"), leaf=True):
    """A vertical string of marigolds ending in a small leaf (a toran strand)."""
    n = max(1, int(length / (r * 1.5)))
    for i in range(n):
        marigold(cr, x, y0 + i * r * 1.5, r, colors[i % len(colors)])
    if leaf:
        y = y0 + n * r * 1.5
        cr.move_to(x, y - r * 0.6)
        cr.curve_to(x + r * 0.9, y, x + r * 0.3, y + r * 1.2, x, y + r * 1.5)
        cr.curve_to(x - r * 0.3, y + r * 1.2, x - r * 0.9, y, x, y - r * 0.6)
        cr.set_source_rgb(*rgb("leaf"))
        cr.fill()


def diya(cr, cx, cy, s, flame=1.0):
    """An oil lamp: a clay bowl and a flame; flame scales the flame's height."""
    # flame glow
    g = cairo.RadialGradient(cx, cy - s * 0.55, 0, cx, cy - s * 0.55, s * 0.9)
    g.add_color_stop_rgba(0, 1, 0.85, 0.4, 0.55)
    g.add_color_stop_rgba(1, 1, 0.7, 0.2, 0.0)
    cr.set_source(g)
    ellipse_path(cr, cx, cy - s * 0.55, s * 0.9, s * 0.9)
    cr.fill()
    fh = s * 0.6 * flame
    cr.move_to(cx, cy - s * 0.2 - fh)
    cr.curve_to(cx + s * 0.22, cy - s * 0.2 - fh * 0.4, cx + s * 0.16, cy - s * 0.18, cx, cy - s * 0.18)
    cr.curve_to(cx - s * 0.16, cy - s * 0.18, cx - s * 0.22, cy - s * 0.2 - fh * 0.4, cx, cy - s * 0.2 - fh)
    g = cairo.LinearGradient(cx, cy - s * 0.2 - fh, cx, cy - s * 0.18)
    g.add_color_stop_rgb(0, 1, 0.95, 0.5)
    g.add_color_stop_rgb(1, *rgb("saffron"))
    cr.set_source(g)
    cr.fill()
    cr.move_to(cx - s * 0.5, cy - s * 0.2)
    cr.curve_to(cx - s * 0.45, cy + s * 0.3, cx + s * 0.45, cy + s * 0.3, cx + s * 0.5, cy - s * 0.2)
    cr.curve_to(cx + s * 0.2, cy - s * 0.08, cx - s * 0.2, cy - s * 0.08, cx - s * 0.5, cy - s * 0.2)
    cr.close_path()
    shape(cr, "saffron", (cx - s * 0.5, cy - s * 0.2, cx + s * 0.5, cy + s * 0.2))
    for i in range(5):
        ellipse_path(cr, cx - s * 0.3 + i * s * 0.15, cy + s * 0.02, s * 0.035, s * 0.035)
        cr.set_source_rgb(*rgb("turmeric"))
        cr.fill()


def sparkle(cr, cx, cy, r, color=(1, 1, 1), alpha=1.0):
    """A four-pointed twinkle."""
    c = rgb(color)
    cr.move_to(cx, cy - r)
    cr.curve_to(cx + r * 0.1, cy - r * 0.1, cx + r * 0.1, cy - r * 0.1, cx + r, cy)
    cr.curve_to(cx + r * 0.1, cy + r * 0.1, cx + r * 0.1, cy + r * 0.1, cx, cy + r)
    cr.curve_to(cx - r * 0.1, cy + r * 0.1, cx - r * 0.1, cy + r * 0.1, cx - r, cy)
    cr.curve_to(cx - r * 0.1, cy - r * 0.1, cx - r * 0.1, cy - r * 0.1, cx, cy - r)
    cr.close_path()
    cr.set_source_rgba(c[0], c[1], c[2], alpha)
    cr.fill()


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


def double_stroke(cr, outer, outer_width, inner, inner_width):
    """Strokes the current path twice, a wide rim and a fine line over it
    (gilded edges of frames, arches and panels), and clears the path."""
    cr.set_source_rgb(*rgb(outer))
    cr.set_line_width(outer_width)
    cr.stroke_preserve()
    cr.set_source_rgb(*rgb(inner))
    cr.set_line_width(inner_width)
    cr.stroke()
