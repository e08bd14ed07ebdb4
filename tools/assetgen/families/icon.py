"""The game's icon for the desktop's menus and docks (the hicolor theme):
the title's lettering on a rani tile under a marigold garland, with the
title screen's sunburst and a golden mandala behind it. Drawn in a 256-unit
square and rendered afresh at every size, so small icons stay sharp."""

import math

import cairo

import kit
from kit import rgb, rounded_rect_path

SIZES = (48, 64, 128, 256)
# The web page's home-screen icons (its app manifest): the icon at the sizes
# browsers ask for, and a maskable one whose ground fills the square and whose
# tile keeps to the middle 80 %, the circle every launcher's mask leaves.
WEB_SIZES = (192, 512)
MASKABLE_SIZE = 512
MASKABLE_SAFE = 0.8
UNIT = 256.0


def icon_name(size):
    """The generated file of one size; the install gives it the theme's name."""
    return "icon_%d.png" % size


def maskable_icon_name(size):
    return "icon_maskable_%d.png" % size


def tile_path(cr):
    rounded_rect_path(cr, 8, 8, UNIT - 16, UNIT - 16, 52)


def draw_icon(cr, w, h):
    cr.scale(w / UNIT, h / UNIT)
    # the tile: rani at the top deepening to maroon
    tile_path(cr)
    g = cairo.LinearGradient(0, 8, 0, UNIT - 8)
    g.add_color_stop_rgb(0, *kit.lighten("rani", 0.1))
    g.add_color_stop_rgb(1, *rgb("maroon"))
    cr.set_source(g)
    cr.fill()
    cr.save()
    tile_path(cr)
    cr.clip()
    kit.sunburst(cr, UNIT / 2, UNIT * 0.58, UNIT * 0.75, 18, "turmeric", 0.45)
    kit.petal_mandala(cr, UNIT / 2, UNIT * 0.6, UNIT * 0.42, "gold", alpha=0.45)
    kit.garland(cr, -6, 34, UNIT + 6, 34, 26, 13)
    cr.restore()
    kit.title_text(cr, "Shaadi", UNIT / 2, UNIT * 0.5, 54, "rani", "ivory")
    kit.title_text(cr, "Prep", UNIT / 2, UNIT * 0.75, 54, "turmeric", "ivory")
    for sx in (-1, 1):
        kit.sparkle(cr, UNIT / 2 + sx * 92, UNIT * 0.73, 11, (1, 1, 0.85))
    tile_path(cr)
    kit.double_stroke(cr, "gold", 9, "gold_light", 3)
    # the tile's own outline, so the icon holds on a light panel too
    rounded_rect_path(cr, 3.5, 3.5, UNIT - 7, UNIT - 7, 56)
    cr.set_source_rgb(*rgb("outline"))
    cr.set_line_width(3)
    cr.stroke()


def draw_maskable_icon(cr, w, h):
    g = cairo.LinearGradient(0, 0, 0, h)
    g.add_color_stop_rgb(0, *kit.lighten("rani", 0.1))
    g.add_color_stop_rgb(1, *rgb("maroon"))
    cr.rectangle(0, 0, w, h)
    cr.set_source(g)
    cr.fill()
    margin = (1 - MASKABLE_SAFE) / 2
    cr.translate(w * margin, h * margin)
    draw_icon(cr, w * MASKABLE_SAFE, h * MASKABLE_SAFE)


def build(ctx):
    for size in SIZES:
        ctx.png(icon_name(size), size, size, draw_icon, scene="icon")
    # A contact sheet of their own, so the desktop icons' sheet stays as it was.
    for size in WEB_SIZES:
        ctx.png(icon_name(size), size, size, draw_icon, scene="web_icon")
    ctx.png(maskable_icon_name(MASKABLE_SIZE), MASKABLE_SIZE, MASKABLE_SIZE, draw_maskable_icon,
            scene="web_icon")
