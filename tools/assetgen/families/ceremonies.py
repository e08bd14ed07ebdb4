"""Pictures of the four ceremony activities: the ring ceremony's memory cards,
the gajra choice, the mandap decoration and the invitation card designer.

Each picture is drawn in screen units (where a circle is round on a 9:16
phone) and squashed vertically by the scene's vertical factor, so that the
scene's stretch brings it back to shape. Every set of choices varies colour
and motif together so that no two designs can be confused at a glance.
"""

import functools
import math
import random

import cairo

import kit
from kit import LINE, VFACTOR, button_sign, darken, dot, drop_shadow, ellipse_path, fill, fill_shaded
from kit import highlight, lighten, marigold, midrib_path, outline, paisley_path, rgb, round_button_base
from kit import round_space, rounded_rect_path, set_gradient, set_rgba, shape, star_path, stroke

VF = VFACTOR["plain"]          # gajra, mandap, invitation (and the ring's background)
VF_RING = VF * 0.8             # ring ceremony layer, squeezed on tall phones

TAU = 2 * math.pi

# The ceremonies string their marigolds a little looser than the menus.
garland = functools.partial(kit.garland, spacing=1.6)

# Layout of the scenes, in design points (origin bottom-left), as the game places them.
RING_CARD = (140, 136)
RING_PICTURE = ((383, 560), (620, 560))

GAJRA_PANEL = ((384, 107), (760, 290), 1.15)
GAJRA_BRIDE = ((379, 483), (560, 720))
GAJRA_WORN = ((360, 537), (320, 400))
GAJRA_THUMB = (190, 160)
GAJRA_ARROW = (96, 82)

MANDAP_WALL = ((384, 801), (768, 660))
MANDAP_CARPET = ((384, 236), (768, 490))
MANDAP_PILLAR_BACK = ((384, 624), (768, 560))
MANDAP_PILLAR = ((384, 574), (768, 700))
MANDAP_KUND = ((360, 272), (320, 200))
MANDAP_FIRE = ((382, 380), (140, 180))
MANDAP_DECORATION = ((378, 604), (740, 520))
MANDAP_PANEL = ((383, 116), (768, 160), 1.5)
MANDAP_ARROW = (92, 92)
MANDAP_BUTTON = (136, 120)

INVITE_FRAME = ((384, 549), (700, 630))
INVITE_CARD = ((384, 557), (600, 576))
INVITE_CARD_TOP_PAD = 16       # the paper sits 8 points lower than the card node: centred on the frame
INVITE_STICKER = ((384, 716), (230, 180))
INVITE_TEXT = ((400, 345), (520, 124))
INVITE_TOOL = (150, 96)


# ---------------------------------------------------------------- plumbing

def picture(ctx, name, size, vf, art, scene):
    """Writes `name` of size (w, h); art(cr, w, H) draws in screen units, where
    H = h * vf is the height the picture has on screen."""
    w, h = size
    ctx.png(name, w, h, lambda cr, w, h: art(cr, w, round_space(cr, h, vf)), scene=scene)


def background(ctx, name, art, scene):
    """Writes the full-screen background `name`: art(cr, w, H) draws the
    design frame H tall in screen units and paints on beyond it, up to
    kit.bleed_top(VF) and down to kit.bleed_bottom(VF) (see kit.full_bleed)."""
    ctx.png(name, 768, kit.BLEED_H, kit.full_bleed(lambda cr, w, h: art(cr, w, round_space(cr, h, VF))),
            scene=scene)


def node_to_screen(vf, node_pos, size, point):
    """Design point -> screen-unit point inside a picture of a node at node_pos."""
    (px, py), (w, h) = node_pos, size
    x, y = point
    return (x - px + w / 2, (h / 2 - (y - py)) * vf)


def radial(cr, cx, cy, r, inner, outer, a_in=1.0, a_out=1.0):
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
    g.add_color_stop_rgba(0, *rgb(inner), a_in)
    g.add_color_stop_rgba(1, *rgb(outer), a_out)
    cr.set_source(g)


# ---------------------------------------------------------------- motifs

def petal_path(cr, cx, cy, length, width, angle):
    """A pointed petal from (cx, cy) outwards along `angle`."""
    cr.save()
    cr.translate(cx, cy)
    cr.rotate(angle)
    cr.move_to(0, 0)
    cr.curve_to(length * 0.3, -width, length * 0.75, -width * 0.8, length, 0)
    cr.curve_to(length * 0.75, width * 0.8, length * 0.3, width, 0, 0)
    cr.close_path()
    cr.restore()


def leaf(cr, x, y, length, angle, color="leaf", line=True):
    petal_path(cr, x, y, length, length * 0.32, angle)
    fill_shaded(cr, color, x - length, y - length, x + length, y + length)
    if line:
        outline(cr, LINE * 0.5)
    else:
        cr.new_path()
    midrib_path(cr, x, y, length, angle)
    stroke(cr, darken(color, 0.3), 1.2)


def lotus_mandala(cr, cx, cy, r, colors, rings=3, petals=12, line=True, alpha=1.0):
    """Concentric rings of pointed, outlined petals around a dot (the
    ceremonies' mandala; the kit's are flatter)."""
    for i in range(rings, 0, -1):
        k = i / rings
        n = petals if i % 2 else petals // 2 * 2 + 4
        c = colors[i % len(colors)]
        for j in range(n):
            a = TAU * j / n + (0.5 * TAU / n if i % 2 == 0 else 0)
            petal_path(cr, cx, cy, r * k, r * k * 0.22 * (1 + 0.6 / rings), a)
            set_rgba(cr, c, alpha)
            cr.fill_preserve()
            if line:
                stroke(cr, darken(c, 0.35), max(1.0, LINE * 0.3 * k), alpha)
            else:
                cr.new_path()
    dot(cr, cx, cy, r * 0.16, colors[0], alpha)
    if line:
        ellipse_path(cr, cx, cy, r * 0.16, r * 0.16)
        stroke(cr, darken(colors[0], 0.4), 1.5, alpha)


def rangoli(cr, cx, cy, r, colors):
    """A round rangoli: a ring of coloured petals, dots around it, a flower heart."""
    n = 16
    for j in range(n):
        a = TAU * j / n
        petal_path(cr, cx, cy, r, r * 0.2, a)
        fill(cr, colors[j % 2])
    for j in range(n):
        a = TAU * (j + 0.5) / n
        petal_path(cr, cx, cy, r * 0.7, r * 0.18, a)
        fill(cr, colors[2 % len(colors)])
    ellipse_path(cr, cx, cy, r * 0.42, r * 0.42)
    fill(cr, colors[3 % len(colors)])
    for j in range(8):
        a = TAU * j / 8
        petal_path(cr, cx, cy, r * 0.38, r * 0.12, a)
        fill(cr, "white")
    dot(cr, cx, cy, r * 0.1, "turmeric")
    for j in range(24):
        a = TAU * j / 24
        dot(cr, cx + math.cos(a) * r * 1.12, cy + math.sin(a) * r * 1.12, r * 0.045, "white")


def flame(cr, cx, base_y, w, h, phase=0.0):
    """A flame standing on (cx, base_y), height h, with a yellow heart."""
    sway = math.sin(phase) * w * 0.18
    cr.move_to(cx, base_y)
    cr.curve_to(cx - w * 0.6, base_y - h * 0.05, cx - w * 0.55, base_y - h * 0.55, cx + sway, base_y - h)
    cr.curve_to(cx + w * 0.55, base_y - h * 0.55, cx + w * 0.6, base_y - h * 0.05, cx, base_y)
    cr.close_path()
    set_gradient(cr, 0, base_y, 0, base_y - h, [(0, "saffron"), (0.6, "marigold"), (1, "turmeric")])
    cr.fill()
    cr.move_to(cx, base_y - h * 0.05)
    cr.curve_to(cx - w * 0.3, base_y - h * 0.1, cx - w * 0.25, base_y - h * 0.45, cx + sway * 0.6, base_y - h * 0.62)
    cr.curve_to(cx + w * 0.25, base_y - h * 0.45, cx + w * 0.3, base_y - h * 0.1, cx, base_y - h * 0.05)
    cr.close_path()
    fill(cr, (1.0, 0.95, 0.6))


def fire_diya(cr, cx, cy, s, color="saffron"):
    """A clay lamp centred on (cx, cy), s wide, burning with the mandap
    fire's flame (the ceremonies' own lamp; the menus' is kit.diya)."""
    flame(cr, cx + s * 0.12, cy - s * 0.08, s * 0.28, s * 0.5)
    cr.move_to(cx - s * 0.5, cy - s * 0.1)
    cr.curve_to(cx - s * 0.45, cy + s * 0.3, cx + s * 0.45, cy + s * 0.3, cx + s * 0.5, cy - s * 0.1)
    cr.curve_to(cx + s * 0.3, cy - s * 0.02, cx - s * 0.3, cy - s * 0.02, cx - s * 0.5, cy - s * 0.1)
    cr.close_path()
    shape(cr, color, (cx - s / 2, cy - s * 0.1, cx + s / 2, cy + s * 0.3))
    for i in range(3):
        dot(cr, cx - s * 0.2 + i * s * 0.2, cy + s * 0.1, s * 0.04, "turmeric")


def jasmine(cr, x, y, r, angle=0.0, tint="white"):
    """A jasmine flower seen from above: five soft petals and a green heart."""
    for i in range(5):
        a = angle + TAU * i / 5
        ellipse_path(cr, x + math.cos(a) * r * 0.5, y + math.sin(a) * r * 0.5, r * 0.5, r * 0.5)
        fill(cr, tint)
    for i in range(5):
        a = angle + TAU * i / 5
        ellipse_path(cr, x + math.cos(a) * r * 0.5, y + math.sin(a) * r * 0.5, r * 0.5, r * 0.5)
        stroke(cr, darken(tint, 0.3), 1.0)
    dot(cr, x, y, r * 0.22, (0.85, 0.86, 0.5))


def bud(cr, x, y, r, angle, tint="white"):
    """A closed jasmine bud pointing along `angle`."""
    petal_path(cr, x, y, r * 2.2, r * 0.8, angle)
    fill_shaded(cr, tint, x - r, y - r, x + r, y + r)
    stroke(cr, darken(tint, 0.35), 1.4)


def rose(cr, x, y, r, color="rani"):
    ellipse_path(cr, x, y, r, r)
    fill_shaded(cr, color, x - r, y - r, x + r, y + r)
    outline(cr, LINE * 0.4, darken(color, 0.45))
    for k in (0.7, 0.42):
        cr.arc(x, y, r * k, 0.3 + k, 0.3 + k + 4.2)
        stroke(cr, darken(color, 0.35), 1.6)
    highlight(cr, x, y, r, r, 0.35)


def strand(cr, x, y0, y1, r, colors=("marigold", "saffron"), tassel="rani"):
    """A hanging string of marigolds ending in a tassel."""
    n = max(1, int((y1 - y0) / (r * 1.6)))
    for i in range(n + 1):
        marigold(cr, x, y0 + (y1 - y0) * i / n, r, colors[i % len(colors)])
    bell(cr, x, y1 + r * 1.2, r * 0.9, tassel)


def bell(cr, x, y, r, color="gold"):
    cr.move_to(x - r, y + r)
    cr.curve_to(x - r, y - r * 0.2, x - r * 0.5, y - r, x, y - r)
    cr.curve_to(x + r * 0.5, y - r, x + r, y - r * 0.2, x + r, y + r)
    cr.close_path()
    shape(cr, color, (x - r, y - r, x + r, y + r))
    dot(cr, x, y + r * 1.15, r * 0.28, darken(color, 0.3))


def tassel(cr, x, y, length, color="rani"):
    dot(cr, x, y, length * 0.18, "gold")
    cr.move_to(x - length * 0.18, y + length * 0.15)
    cr.line_to(x + length * 0.18, y + length * 0.15)
    cr.line_to(x + length * 0.28, y + length)
    cr.line_to(x - length * 0.28, y + length)
    cr.close_path()
    shape(cr, color, (x - length * 0.3, y, x + length * 0.3, y + length), line=False)


def kalash(cr, x, y, k, color):
    """A kalash k times the mandap's size around (x, y): the pot with a red
    band, mango leaves and a coconut in its mouth."""
    ellipse_path(cr, x, y, 34 * k, 36 * k)
    shape(cr, color, (x - 34 * k, y - 36 * k, x + 34 * k, y + 36 * k))
    cr.rectangle(x - 20 * k, y - 44 * k, 40 * k, 12 * k)
    shape(cr, "gold", (x - 20 * k, y - 44 * k, x + 20 * k, y - 32 * k))
    for i in range(-2, 3):
        leaf(cr, x + i * 6 * k, y - 44 * k, 36 * k, -math.pi / 2 + i * 0.45)
    ellipse_path(cr, x, y - 58 * k, 18 * k, 20 * k)
    shape(cr, (0.6, 0.38, 0.2), (x - 18 * k, y - 78 * k, x + 18 * k, y - 38 * k))
    cr.rectangle(x - 33 * k, y - 6 * k, 66 * k, 12 * k)
    fill(cr, "rani")
    for i in range(-2, 3):
        dot(cr, x + i * 12 * k, y, 3 * k, "gold_light")


def arch_path(cr, x, y, w, h, cusp=0.22):
    """A Mughal arch standing on (x, y) (bottom-left), w wide, h tall, pointed top."""
    shoulder = y - h + w * 0.55
    cr.move_to(x, y)
    cr.line_to(x, shoulder)
    cr.curve_to(x, shoulder - w * 0.35, x + w * (0.5 - cusp), y - h + w * 0.12, x + w / 2, y - h)
    cr.curve_to(x + w * (0.5 + cusp), y - h + w * 0.12, x + w, shoulder - w * 0.35, x + w, shoulder)
    cr.line_to(x + w, y)
    cr.close_path()


def gem(cr, cx, cy, r, color, cut="round"):
    """A faceted stone; `cut` is round, heart, square, oval or pearl."""
    c = rgb(color)
    if cut == "heart":
        cr.move_to(cx, cy + r)
        cr.curve_to(cx - r * 1.5, cy - r * 0.1, cx - r * 0.7, cy - r * 1.3, cx, cy - r * 0.45)
        cr.curve_to(cx + r * 0.7, cy - r * 1.3, cx + r * 1.5, cy - r * 0.1, cx, cy + r)
        cr.close_path()
    elif cut == "square":
        cr.move_to(cx - r * 0.6, cy - r * 0.85)
        cr.line_to(cx + r * 0.6, cy - r * 0.85)
        cr.line_to(cx + r * 0.85, cy - r * 0.6)
        cr.line_to(cx + r * 0.85, cy + r * 0.6)
        cr.line_to(cx + r * 0.6, cy + r * 0.85)
        cr.line_to(cx - r * 0.6, cy + r * 0.85)
        cr.line_to(cx - r * 0.85, cy + r * 0.6)
        cr.line_to(cx - r * 0.85, cy - r * 0.6)
        cr.close_path()
    elif cut == "oval":
        ellipse_path(cr, cx, cy, r * 0.72, r)
    else:
        ellipse_path(cr, cx, cy, r, r)
    if cut == "pearl":
        radial(cr, cx - r * 0.35, cy - r * 0.4, r * 1.3, "white", darken(color, 0.1))
        cr.fill_preserve()
        outline(cr, min(LINE * 0.6, r * 0.25), darken("gold", 0.2) if r < 8 else "outline")
        highlight(cr, cx, cy, r, r, 0.8)
        return
    radial(cr, cx - r * 0.3, cy - r * 0.35, r * 1.4, lighten(c, 0.55), darken(c, 0.2))
    cr.fill_preserve()
    outline(cr, LINE * 0.6)
    # facets
    if cut == "square":
        cr.rectangle(cx - r * 0.45, cy - r * 0.45, r * 0.9, r * 0.9)
        stroke(cr, lighten(c, 0.5), 1.5, 0.8)
    elif cut != "heart":
        cr.save()
        cr.translate(cx, cy)
        cr.scale(0.72 if cut == "oval" else 1.0, 1.0)
        star_path(cr, 0, 0, r * 0.62, r * 0.38, 8, 0)
        cr.restore()
        stroke(cr, lighten(c, 0.5), 1.5, 0.7)
    highlight(cr, cx, cy, r, r, 0.7)
    star_path(cr, cx - r * 0.4, cy - r * 0.45, r * 0.3, r * 0.07, 4, 0)
    fill(cr, "white", 0.9)


def twinkle(cr, x, y, r, a=0.95):
    """A thin white four-pointed star."""
    star_path(cr, x, y, r, r * 0.22, 4, 0)
    fill(cr, "white", a)


# ---------------------------------------------------------------- ring ceremony

SILVER = (0.80, 0.83, 0.88)
ROSE_GOLD = (0.90, 0.62, 0.52)

# band, stone colour, cut, card tint: every design differs in stone, cut and card colour.
RING_DESIGNS = {
    1: ("gold", (0.75, 0.92, 1.0), "round", (0.84, 0.94, 0.98)),
    2: ("gold", (0.86, 0.08, 0.22), "heart", (0.98, 0.83, 0.89)),
    3: ("gold", "emerald", "square", (0.83, 0.95, 0.88)),
    4: (SILVER, "peacock", "oval", (0.89, 0.85, 0.97)),
    5: (ROSE_GOLD, "rani", "flower", (1.0, 0.88, 0.78)),
    6: ("gold", "saffron", "trio", (1.0, 0.95, 0.72)),
    7: (SILVER, (0.97, 0.95, 0.9), "pearl", (0.88, 0.88, 0.89)),
    8: ("gold", "rani", "kundan", (1.0, 0.98, 0.93)),
}


def ring_band(cr, cx, cy, r, band, thickness=0.2):
    t = r * thickness
    cr.new_path()
    ellipse_path(cr, cx, cy, r, r)
    ellipse_path(cr, cx, cy, r - t, r - t)
    cr.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    set_gradient(cr, cx - r, cy - r, cx + r, cy + r, [(0, lighten(band, 0.55)), (0.45, band),
                                                      (0.7, lighten(band, 0.3)), (1, darken(band, 0.3))])
    cr.fill_preserve()
    outline(cr, LINE * 0.7)
    cr.set_fill_rule(cairo.FILL_RULE_WINDING)
    cr.arc(cx, cy, r - t * 0.5, math.pi * 1.05, math.pi * 1.45)
    stroke(cr, "white", max(1.5, t * 0.25), 0.7)


def ring(cr, cx, cy, r, design):
    """An upright ring of band radius r centred on (cx, cy), its stone on top."""
    band, stone, cut, _ = RING_DESIGNS[design]
    ring_band(cr, cx, cy, r, band, 0.24 if cut == "kundan" else 0.2)
    top = cy - r
    # the setting holding the stone
    cr.move_to(cx - r * 0.32, top + r * 0.12)
    cr.line_to(cx + r * 0.32, top + r * 0.12)
    cr.line_to(cx + r * 0.18, top - r * 0.12)
    cr.line_to(cx - r * 0.18, top - r * 0.12)
    cr.close_path()
    shape(cr, band, (cx - r * 0.3, top - r * 0.1, cx + r * 0.3, top + r * 0.1))
    gy = top - r * 0.5
    if cut == "flower":
        for i in range(6):
            a = TAU * i / 6 - math.pi / 2
            gem(cr, cx + math.cos(a) * r * 0.38, gy + math.sin(a) * r * 0.38, r * 0.24, stone, "round")
        gem(cr, cx, gy, r * 0.2, (0.95, 0.97, 1.0), "round")
    elif cut == "trio":
        gem(cr, cx - r * 0.5, gy + r * 0.2, r * 0.26, (0.8, 0.93, 1.0), "round")
        gem(cr, cx + r * 0.5, gy + r * 0.2, r * 0.26, (0.8, 0.93, 1.0), "round")
        gem(cr, cx, gy - r * 0.04, r * 0.4, stone, "round")
    elif cut == "kundan":
        ellipse_path(cr, cx, gy, r * 0.72, r * 0.55)
        shape(cr, "gold", (cx - r * 0.7, gy - r * 0.5, cx + r * 0.7, gy + r * 0.5))
        for i in range(8):
            a = TAU * i / 8
            gem(cr, cx + math.cos(a) * r * 0.5, gy + math.sin(a) * r * 0.36, r * 0.12,
                "emerald" if i % 2 else "white", "round")
        gem(cr, cx, gy, r * 0.26, stone, "round")
        for i in (-1, 0, 1):
            dot(cr, cx + i * r * 0.22, gy + r * 0.55, r * 0.07, "white")
            ellipse_path(cr, cx + i * r * 0.22, gy + r * 0.55, r * 0.07, r * 0.07)
            outline(cr, 1.0)
    elif cut == "pearl":
        gem(cr, cx, gy + r * 0.02, r * 0.46, stone, "pearl")
    else:
        gem(cr, cx, gy, r * 0.48, stone, cut)


def card_outline_path(cr, x, y, w, h, r=16):
    rounded_rect_path(cr, x, y, w, h, r)


def ring_card_face(design):
    tint = RING_DESIGNS[design][3]
    dark = sum(rgb(tint)) < 1.5

    def art(cr, w, h):
        m = LINE / 2 + 1
        drop_shadow(cr, lambda: card_outline_path(cr, m, m + 3, w - 2 * m, h - 2 * m - 3), 0, 0, 0.2)
        card_outline_path(cr, m, m, w - 2 * m, h - 2 * m - 3)
        radial(cr, w * 0.35, h * 0.3, w * 0.9, lighten(tint, 0.5), tint)
        cr.fill_preserve()
        outline(cr, LINE, "gold" if dark else "outline")
        card_outline_path(cr, m + 7, m + 7, w - 2 * m - 14, h - 2 * m - 17, 10)
        stroke(cr, "gold", 2.5)
        for (x, y) in ((m + 18, m + 17), (w - m - 18, m + 17), (m + 18, h - m - 20), (w - m - 18, h - m - 20)):
            star_path(cr, x, y, 6, 2.5, 4, 0)
            fill(cr, "gold")
        twinkle(cr, w * 0.78, h * 0.3, 7)
        ring(cr, w / 2, h * 0.63, w * 0.2, design)

    return art


def ring_card_cover(cr, w, h):
    m = LINE / 2 + 1
    drop_shadow(cr, lambda: card_outline_path(cr, m, m + 3, w - 2 * m, h - 2 * m - 3), 0, 0, 0.2)
    card_outline_path(cr, m, m, w - 2 * m, h - 2 * m - 3)
    radial(cr, w * 0.35, h * 0.3, w * 0.9, "rani", "maroon")
    cr.fill_preserve()
    outline(cr)
    card_outline_path(cr, m + 7, m + 7, w - 2 * m - 14, h - 2 * m - 17, 10)
    stroke(cr, "gold", 3)
    cx, cy = w / 2, (h - 3) / 2
    lotus_mandala(cr, cx, cy, min(w, h) * 0.34, ["gold_light", "gold", "marigold", "rani"], rings=3, petals=12)
    for i, (x, y) in enumerate(((m + 20, m + 20), (w - m - 20, m + 20), (m + 20, h - m - 23), (w - m - 20, h - m - 23))):
        paisley_path(cr, x, y, 14, i * math.pi / 2 + math.pi / 4)
        shape(cr, "gold_light", (x - 7, y - 7, x + 7, y + 7), line=False)


def ring_picture(cr, w, h):
    """The engagement rings on a velvet heart cushion, uncovered when all pairs are found."""
    cx, cy = w / 2, h * 0.52
    # glow
    radial(cr, cx, cy, w * 0.5, "gold_light", "gold_light", 0.7, 0.0)
    cr.paint()
    # heart cushion
    def heart(s, dy=0):
        cr.move_to(cx, cy + s * 0.95 + dy)
        cr.curve_to(cx - s * 1.6, cy + s * 0.05 + dy, cx - s * 0.95, cy - s * 1.15 + dy, cx, cy - s * 0.5 + dy)
        cr.curve_to(cx + s * 0.95, cy - s * 1.15 + dy, cx + s * 1.6, cy + s * 0.05 + dy, cx, cy + s * 0.95 + dy)
        cr.close_path()
    s = h * 0.42
    heart(s, 12)
    set_rgba(cr, (0, 0, 0), 0.25)
    cr.fill()
    heart(s)
    radial(cr, cx - s * 0.4, cy - s * 0.5, s * 1.8, (0.86, 0.12, 0.2), darken((0.6, 0.05, 0.12), 0.2))
    cr.fill_preserve()
    outline(cr)
    heart(s * 0.97)
    stroke(cr, "gold", 5)
    heart(s * 0.86)
    cr.set_dash([6, 8])
    stroke(cr, "gold_light", 3)
    cr.set_dash([])
    # petals
    rnd = random.Random(71)
    for _ in range(18):
        a = rnd.uniform(0, TAU)
        d = rnd.uniform(s * 1.1, s * 1.45)
        x, y = cx + math.cos(a) * d * 1.15, cy + math.sin(a) * d * 0.75
        petal_path(cr, x, y, 26, 11, rnd.uniform(0, TAU))
        fill(cr, rnd.choice(["rose", "rani", "marigold"]))
    # two rings leaning together
    cr.save()
    cr.translate(cx - s * 0.32, cy - s * 0.05)
    cr.rotate(-0.25)
    ring(cr, 0, 0, s * 0.45, 1)
    cr.restore()
    cr.save()
    cr.translate(cx + s * 0.38, cy + s * 0.1)
    cr.rotate(0.2)
    ring_band(cr, 0, 0, s * 0.4, "gold", 0.26)
    cr.restore()
    for (x, y, r) in ((cx - s * 0.9, cy - s * 0.95, 16), (cx + s * 0.8, cy - s * 0.9, 12),
                      (cx + s * 1.25, cy + s * 0.2, 10), (cx - s * 0.2, cy - s * 1.1, 9)):
        twinkle(cr, x, y, r)


def ring_background(cr, w, h):
    radial(cr, w / 2, h * 0.45, h * 0.75, lighten("rani", 0.1), "maroon")
    cr.paint()
    # a faint big mandala and a jali of small stars behind the grid
    lotus_mandala(cr, w / 2, h * 0.48, w * 0.62, [lighten("rani", 0.25), "rani", lighten("maroon", 0.2)],
            rings=4, petals=16, line=False, alpha=0.35)
    top, bottom, seen = kit.bleed_top(VF), kit.bleed_bottom(VF), kit.seen_top(VF)
    for j in range(-2, 16):
        for i in range(0, 10):
            x, y = i * 84 + (42 if j % 2 else 0), j * 96 + 40
            star_path(cr, x, y, 7, 2.5, 4, 0)
            fill(cr, "gold_light", 0.18)
    # table at the bottom
    ty = h * 0.8
    cr.rectangle(0, ty, w, bottom - ty)
    set_gradient(cr, 0, ty, 0, h, [(0, lighten("maroon", 0.15)), (1, darken("maroon", 0.35))])
    cr.fill()
    cr.rectangle(0, ty, w, 16)
    fill(cr, "gold")
    for i in range(0, w // 32 + 1):
        cr.move_to(i * 32, ty + 16)
        cr.curve_to(i * 32 + 4, ty + 34, i * 32 + 28, ty + 34, i * 32 + 32, ty + 16)
        fill(cr, "gold")
    for x in (80, w - 80, w * 0.3, w * 0.7):
        fire_diya(cr, x, ty + 110, 90)
    rnd = random.Random(5)
    for _ in range(26):
        x, y = rnd.uniform(20, w - 20), rnd.uniform(ty + 60, h - 20)
        petal_path(cr, x, y, 24, 10, rnd.uniform(0, TAU))
        fill(cr, rnd.choice(["rose", "rani", "marigold", "saffron"]))
    # marigold toran along the screen's top edge and strings at the sides
    for i in range(4):
        garland(cr, i * w / 4, seen + 20, (i + 1) * w / 4, seen + 20, 90, 20)
    for x in (24, w - 24):
        strand(cr, x, seen + 40, h * 0.62 - seen, 18)
    for i in range(4):
        x = (i + 0.5) * w / 4
        leaf(cr, x, seen + 100, 40, math.pi / 2 + 0.3)
        leaf(cr, x, seen + 100, 40, math.pi / 2 - 0.3)


def build_ring(ctx):
    scene = "ring"
    background(ctx, "RingCere_Bg.png", ring_background, scene)
    picture(ctx, "RingCere_ring.png", RING_PICTURE[1], VF_RING, ring_picture, scene)
    picture(ctx, "RingCere_Close.png", RING_CARD, VF_RING, ring_card_cover, scene)
    for p in range(1, 9):
        picture(ctx, "EV_RingCere_%d.png" % p, RING_CARD, VF_RING, ring_card_face(p), scene)


# ---------------------------------------------------------------- gajra

GAJRA_BUN_R = 80.0


def flower_ring(cr, cx, cy, R, n, draw_one, start=0.0, span=TAU):
    for i in range(n):
        a = start + span * (i + 0.5) / n
        draw_one(i, a, cx + math.cos(a) * R, cy + math.sin(a) * R)


def bud_ring(cr, cx, cy, R, tint="white", rows=2, n=26):
    """Rows of jasmine buds strung round the bun, lying thick like a real gajra."""
    for row in range(rows):
        rr = R * (0.98 + 0.2 * row)
        flower_ring(cr, cx, cy, rr, n, lambda i, a, x, y: bud(cr, x, y, R * 0.13, a + (0.6 if row else -0.6), tint),
                    start=row * 0.12)
    flower_ring(cr, cx, cy, R * 1.06, n // 3, lambda i, a, x, y: jasmine(cr, x, y, R * 0.13, a, tint), start=0.05)


def hanging_chain(cr, x, y0, y1, r, draw_one):
    n = max(1, int((y1 - y0) / (r * 1.7)))
    for i in range(n + 1):
        draw_one(x + math.sin(i * 1.3) * r * 0.15, y0 + (y1 - y0) * i / n)


def pearl_loop(cr, cx, cy, R, depth, color=(0.97, 0.95, 0.9)):
    n = 14
    for i in range(n + 1):
        t = i / n
        x = cx - R + 2 * R * t
        y = cy + depth * math.sin(math.pi * t)
        gem(cr, x, y, R * 0.07, color, "pearl")


def gajra(cr, cx, cy, R, design):
    """Gajra `design` around a bun of radius R centred on (cx, cy)."""
    if design == 1:       # two rows of jasmine buds
        bud_ring(cr, cx, cy, R * 0.95)
        flower_ring(cr, cx, cy, R * 0.95, 11, lambda i, a, x, y: jasmine(cr, x, y, R * 0.11, a))
    elif design == 2:     # jasmine ring with three red roses
        bud_ring(cr, cx, cy, R * 0.95)
        for i, a in enumerate((-2.3, -1.7, -1.1)):
            x, y = cx + math.cos(a) * R * 1.02, cy + math.sin(a) * R * 1.02
            leaf(cr, x, y, R * 0.35, a - 1.2)
            rose(cr, x, y, R * 0.22, (0.85, 0.1, 0.18))
    elif design == 3:     # jasmine ring with hanging strings and pink tassels
        for x in (-0.45, 0.0, 0.45):
            hanging_chain(cr, cx + x * R, cy + R * 0.9, cy + R * (2.1 - abs(x)), R * 0.12,
                          lambda px, py: bud(cr, px, py, R * 0.11, math.pi / 2 + 0.3))
            tassel(cr, cx + x * R, cy + R * (2.2 - abs(x)), R * 0.45, "rani")
        bud_ring(cr, cx, cy, R * 0.95)
    elif design == 4:     # marigolds all round
        flower_ring(cr, cx, cy, R * 1.0, 12, lambda i, a, x, y: marigold(cr, x, y, R * 0.3,
                                                                         "marigold" if i % 2 else "saffron"))
    elif design == 5:     # jasmine and pink roses with leaves
        flower_ring(cr, cx, cy, R * 1.05, 8, lambda i, a, x, y: leaf(cr, x, y, R * 0.42, a + 0.9))
        flower_ring(cr, cx, cy, R * 1.0, 16, lambda i, a, x, y: (
            rose(cr, x, y, R * 0.2, "rose") if i % 2 else jasmine(cr, x, y, R * 0.17, a)))
    elif design == 6:     # orange crossandra above, jasmine below
        flower_ring(cr, cx, cy, R * 0.98, 9, lambda i, a, x, y: jasmine(cr, x, y, R * 0.2, a, "saffron"),
                    start=math.pi, span=math.pi)
        flower_ring(cr, cx, cy, R * 0.98, 9, lambda i, a, x, y: jasmine(cr, x, y, R * 0.19, a),
                    start=0, span=math.pi)
    elif design == 7:     # a spiral of pink buds over the whole bun
        n = 40
        for i in range(n):
            t = i / n
            a = t * TAU * 2.6
            rr = R * (1.05 - 0.85 * t)
            bud(cr, cx + math.cos(a) * rr, cy + math.sin(a) * rr, R * 0.12, a + 1.9, "rose")
        jasmine(cr, cx, cy, R * 0.18, 0)
    elif design == 8:     # red rose crown with gold pins
        flower_ring(cr, cx, cy, R * 1.02, 10, lambda i, a, x, y: star_path(cr, x, y, R * 0.12, R * 0.04, 4, a)
                    or shape(cr, "gold", (x - 5, y - 5, x + 5, y + 5), line=False), start=0.31)
        flower_ring(cr, cx, cy, R * 0.98, 10, lambda i, a, x, y: rose(cr, x, y, R * 0.21, (0.8, 0.06, 0.15)))
    elif design == 9:     # a long veni of jasmine with leaves, down the back
        hanging_chain(cr, cx, cy + R * 0.9, cy + R * 2.15, R * 0.16,
                      lambda px, py: (leaf(cr, px - R * 0.05, py, R * 0.25, math.pi * 0.85, "emerald"),
                                      leaf(cr, px + R * 0.05, py, R * 0.25, math.pi * 0.15, "emerald"),
                                      jasmine(cr, px, py, R * 0.16, py)))
        tassel(cr, cx, cy + R * 2.3, R * 0.45, "gold")
        flower_ring(cr, cx, cy, R * 0.98, 14, lambda i, a, x, y: jasmine(cr, x, y, R * 0.17, a),
                    start=0, span=TAU)
    elif design == 10:    # jasmine with peacock-blue beads and pearl loops
        pearl_loop(cr, cx, cy + R * 0.6, R * 0.8, R * 0.9)
        pearl_loop(cr, cx, cy + R * 0.6, R * 0.55, R * 0.55)
        flower_ring(cr, cx, cy, R * 0.98, 12, lambda i, a, x, y: jasmine(cr, x, y, R * 0.18, a))
        flower_ring(cr, cx, cy, R * 1.2, 12, lambda i, a, x, y: gem(cr, x, y, R * 0.07, "peacock", "round"),
                    start=TAU / 24)


def bun(cr, cx, cy, R):
    ellipse_path(cr, cx, cy, R, R)
    radial(cr, cx - R * 0.4, cy - R * 0.4, R * 1.5, lighten("hair", 0.25), darken("hair", 0.3))
    cr.fill_preserve()
    outline(cr)
    for k in (0.75, 0.5, 0.25):
        cr.arc(cx, cy, R * k, 3.6 + k * 2, 3.6 + k * 2 + 3.8)
        stroke(cr, lighten("hair", 0.35), 2.5, 0.8)
    highlight(cr, cx, cy, R, R, 0.2)


def bride_back(cr, w, h):
    """The bride seen from behind: hair pulled into a low bun where the gajra sits."""
    bx, by = node_to_screen(VF, GAJRA_BRIDE[0], GAJRA_BRIDE[1], GAJRA_WORN[0])
    R = GAJRA_BUN_R
    hx, hy = bx + 14, by - 125
    # neck, under the hair and over the back
    cr.move_to(hx - 52, hy + 120)
    cr.line_to(hx - 56, 480)
    cr.line_to(hx + 56, 480)
    cr.line_to(hx + 52, hy + 120)
    cr.close_path()
    shape(cr, "skin_shade", (hx - 50, hy, hx + 50, 480))
    # back and shoulders in a deep-back blouse
    cr.move_to(20, h)
    cr.curve_to(20, 640, 40, 560, 130, 530)
    cr.curve_to(190, 515, 215, 490, hx - 55, 465)
    cr.line_to(hx + 55, 465)
    cr.curve_to(w - 215, 490, w - 190, 515, w - 130, 530)
    cr.curve_to(w - 40, 560, w - 20, 640, w - 20, h)
    cr.close_path()
    shape(cr, "skin", (0, 460, w, h))
    cr.move_to(20, h)
    cr.curve_to(20, 640, 40, 560, 130, 530)
    cr.curve_to(170, 520, 185, 515, 200, 508)
    cr.curve_to(210, 600, 240, 650, hx, 655)
    cr.curve_to(w - 240, 650, w - 210, 600, w - 200, 508)
    cr.curve_to(w - 185, 515, w - 170, 520, w - 130, 530)
    cr.curve_to(w - 40, 560, w - 20, 640, w - 20, h)
    cr.close_path()
    shape(cr, "rani", (0, 500, w, h))
    cr.move_to(200, 508)
    cr.curve_to(210, 600, 240, 650, hx, 655)
    cr.curve_to(w - 240, 650, w - 210, 600, w - 200, 508)
    stroke(cr, "gold", 10)
    for i in range(12):
        t = (i + 0.5) / 12
        x = 200 + (w - 400) * t
        y = 508 + 147 * math.sin(math.pi * t) ** 0.6
        dot(cr, x, y, 3, "gold_light")
    # the blouse tie with latkan tassels
    cr.move_to(215, 610)
    cr.curve_to(260, 640, w - 260, 640, w - 215, 610)
    stroke(cr, "gold", 3)
    for x in (hx - 30, hx + 30):
        cr.move_to(hx, 635)
        cr.line_to(x, 700)
        stroke(cr, "gold", 2.5)
        tassel(cr, x, 700, 40, "marigold")
    # sheer dupatta over the right shoulder
    cr.move_to(w - 150, 525)
    cr.curve_to(w - 100, 515, w - 50, 540, w - 30, 600)
    cr.line_to(w - 10, h)
    cr.line_to(w - 120, h)
    cr.curve_to(w - 110, 650, w - 140, 580, w - 150, 525)
    cr.close_path()
    set_rgba(cr, "maroon", 0.55)
    cr.fill_preserve()
    outline(cr, LINE * 0.6)
    cr.move_to(w - 150, 525)
    cr.curve_to(w - 140, 580, w - 110, 650, w - 120, h)
    stroke(cr, "gold", 7)
    # ears standing out beside the hair, seen from behind, and the jhumkas
    # hanging from their lobes
    for sx in (-1, 1):
        ex, ey = hx + sx * 166, hy + 30
        kit.ear(cr, ex, ey + 28, 64, sx, kit.BRIDE, line=LINE)
        cr.move_to(ex, ey + 28)
        cr.line_to(ex, ey + 50)
        stroke(cr, "gold", 3)
        cr.move_to(ex - 18, ey + 80)
        cr.curve_to(ex - 18, ey + 55, ex + 18, ey + 55, ex + 18, ey + 80)
        cr.close_path()
        shape(cr, "gold", (ex - 18, ey + 50, ex + 18, ey + 80))
        for i in range(5):
            gem(cr, ex - 14 + i * 7, ey + 86, 3.4, (0.97, 0.95, 0.9), "pearl")
        gem(cr, ex, ey + 48, 7, "rani", "round")
    # head of hair
    ellipse_path(cr, hx, hy, 162, 172)
    radial(cr, hx - 60, hy - 80, 260, lighten("hair", 0.3), darken("hair", 0.2))
    cr.fill_preserve()
    outline(cr)
    for i in range(-4, 5):
        cr.move_to(hx + i * 30, hy - 168 + abs(i) * 6)
        cr.curve_to(hx + i * 40, hy - 60, bx + i * 18, by - R - 40, bx + i * 9, by - R * 0.6)
        stroke(cr, lighten("hair", 0.22), 2.2, 0.7)
    cr.arc(hx - 20, hy - 40, 120, math.pi * 1.1, math.pi * 1.45)
    stroke(cr, "white", 10, 0.12)
    # a gold chain across the crown
    for i in range(15):
        t = i / 14
        a = math.pi * (1.08 + 0.84 * t)
        dot(cr, hx + math.cos(a) * 150, hy - 20 + math.sin(a) * 115, 4.5, "gold")
    gem(cr, hx, hy - 135, 9, "rani", "round")
    bun(cr, bx, by, R)


def gajra_worn(design):
    def art(cr, w, h):
        gajra(cr, w / 2, h / 2, GAJRA_BUN_R, design)
    return art


def gajra_thumb(design):
    def art(cr, w, h):
        m = LINE / 2 + 1
        rounded_rect_path(cr, m, m + 4, w - 2 * m, h - 2 * m - 4, 24)
        fill(cr, (0, 0, 0), 0.2)
        rounded_rect_path(cr, m, m, w - 2 * m, h - 2 * m - 4, 24)
        # a rose card deep enough for white jasmine to stand out on it
        radial(cr, w * 0.35, h * 0.3, w * 0.8, (0.96, 0.72, 0.74), (0.80, 0.42, 0.52))
        cr.fill_preserve()
        outline(cr)
        rounded_rect_path(cr, m + 8, m + 8, w - 2 * m - 16, h - 2 * m - 20, 16)
        stroke(cr, "gold", 3)
        below = {3: 2.65, 9: 2.75, 10: 1.6}.get(design, 1.35)
        R = min(52.0, (h - 34) / (1.35 + below))
        cy = 17 + 1.35 * R + ((h - 34) - (1.35 + below) * R) / 2
        bun(cr, w / 2, cy, R)
        gajra(cr, w / 2, cy, R, design)
    return art


def maroon_panel(cr, w, h, top, height, inner_height, radius, lace_inset):
    """The ceremonies' tool shelf: maroon silk with a gold inner line and a
    scalloped gold lace along its top edge, `top` below the picture's top."""
    m = LINE / 2 + 1
    rounded_rect_path(cr, m, m + top, w - 2 * m, height, radius)
    set_gradient(cr, 0, 0, 0, h, [(0, lighten("maroon", 0.2)), (1, darken("maroon", 0.3))])
    cr.fill_preserve()
    outline(cr)
    rounded_rect_path(cr, m + 12, m + top + 12, w - 2 * m - 24, inner_height, radius - 10)
    stroke(cr, "gold", 5)
    for i in range(0, int(w // 38) + 1):
        x = lace_inset + i * 38
        if x > w - lace_inset:
            break
        cr.arc(x, m + top, 12, 0, math.pi)
        fill(cr, "gold")


def gajra_panel(cr, w, h):
    # The panel stands low (its centre at design y 107, its picture 1.15 times
    # as tall as drawn), and everything under design y 0 lies under the
    # banner's band: the shelf ends, its rim and its ornaments whole, just
    # above that band.
    (_, centre_y), (_, picture_h), stretch = GAJRA_PANEL
    under_band = (picture_h * stretch / 2 - centre_y) / (picture_h * stretch)
    seen = h * (1 - under_band)
    maroon_panel(cr, w, h, 10, seen - 16, seen - 40, 36, 24)
    for i, x in enumerate((130, 379, 628)):
        paisley_path(cr, x, seen - 50, 44, math.pi / 2 * (1 if i % 2 else -1))
        shape(cr, "gold", (x - 20, seen - 70, x + 20, seen - 30), line=False)
    for x in (40, w - 40):
        lotus_mandala(cr, x, seen - 44, 26, ["gold_light", "gold"], rings=2, petals=10, line=False)


def round_arrow(direction, color="saffron"):
    def art(cr, w, h):
        cx, cy, r = w / 2, h / 2 - 2, min(w, h) / 2 - LINE
        round_button_base(cr, cx, cy, r, r, color, (7, 7), shadow=0.22)
        highlight(cr, cx, cy, r, r, 0.4)
        s = r * 0.55 * direction
        cr.move_to(cx + s, cy)
        cr.line_to(cx - s * 0.35, cy - r * 0.55)
        cr.line_to(cx - s * 0.35, cy - r * 0.22)
        cr.line_to(cx - s * 0.8, cy - r * 0.22)
        cr.line_to(cx - s * 0.8, cy + r * 0.22)
        cr.line_to(cx - s * 0.35, cy + r * 0.22)
        cr.line_to(cx - s * 0.35, cy + r * 0.55)
        cr.close_path()
        button_sign(cr)
    return art


def drape(cr, x0, x1, top, length, color, flip=False):
    """A curtain gathered at the top, tied back towards the outside."""
    inner = x1 if not flip else x0
    outer = x0 if not flip else x1
    cr.move_to(outer, top)
    cr.line_to(inner, top)
    cr.curve_to(inner, top + length * 0.3, outer + (inner - outer) * 0.3, top + length * 0.5,
                outer + (inner - outer) * 0.12, top + length * 0.62)
    cr.curve_to(outer + (inner - outer) * 0.3, top + length * 0.75, outer + (inner - outer) * 0.35,
                top + length * 0.9, outer + (inner - outer) * 0.45, top + length)
    cr.line_to(outer, top + length)
    cr.close_path()
    shape(cr, color, (min(x0, x1), top, max(x0, x1), top + length))
    for k in (0.3, 0.55, 0.8):
        cr.move_to(outer + (inner - outer) * k, top)
        cr.curve_to(outer + (inner - outer) * k * 0.8, top + length * 0.35, outer + (inner - outer) * 0.15,
                    top + length * 0.55, outer + (inner - outer) * 0.14, top + length * 0.62)
        stroke(cr, darken(color, 0.2), 2.5, 0.8)
    tx = outer + (inner - outer) * 0.12
    ellipse_path(cr, tx, top + length * 0.62, 14, 10)
    shape(cr, "gold", (tx - 14, top + length * 0.6, tx + 14, top + length * 0.64))
    tassel(cr, tx, top + length * 0.62 + 8, 46, "gold")


def gajra_background(cr, w, h):
    set_gradient(cr, 0, 0, 0, h, [(0, (0.99, 0.86, 0.83)), (1, (0.96, 0.72, 0.7))])
    cr.paint()
    # damask dots on the wall
    top, bottom, seen = kit.bleed_top(VF), kit.bleed_bottom(VF), kit.seen_top(VF)
    for j in range(-2, 18):
        for i in range(0, 10):
            x, y = i * 84 + (42 if j % 2 else 0), j * 84 + 30
            paisley_path(cr, x, y, 22, 0.4)
            fill(cr, "rani", 0.09)
    # a big cream arch behind the bride
    cr.save()
    arch_path(cr, 110, h * 0.78, w - 220, h * 0.66)
    shape(cr, (1.0, 0.95, 0.86), (110, h * 0.1, w - 110, h * 0.8))
    arch_path(cr, 134, h * 0.78, w - 268, h * 0.63)
    stroke(cr, "gold", 6)
    cr.restore()
    lotus_mandala(cr, w / 2, h * 0.42, 200, [(1.0, 0.88, 0.75), (0.99, 0.8, 0.7), "gold_light"], rings=3,
            petals=16, line=False, alpha=0.8)
    # floor
    cr.rectangle(0, h * 0.76, w, bottom - h * 0.76)
    set_gradient(cr, 0, h * 0.76, 0, h, [(0, (0.85, 0.55, 0.35)), (1, (0.62, 0.35, 0.22))])
    cr.fill()
    # curtains and a marigold toran from the screen's top edge
    drape(cr, 0, 150, top, h * 0.8 - top, "rani")
    drape(cr, w - 150, w, top, h * 0.8 - top, "rani", flip=True)
    cr.rectangle(0, top, w, seen + 40 - top)
    fill(cr, "maroon")
    for i in range(5):
        garland(cr, i * w / 5, seen + 34, (i + 1) * w / 5, seen + 34, 60, 17)
    for i in range(6):
        x = i * w / 5
        strand(cr, x, seen + 40, 150 + (i % 2) * 40, 15)


def build_gajra(ctx):
    scene = "gajra"
    background(ctx, "gajara_bg.png", gajra_background, scene)
    picture(ctx, "gajara_penal.png", GAJRA_PANEL[1], VF * GAJRA_PANEL[2], gajra_panel, scene)
    picture(ctx, "character_gajra.png", GAJRA_BRIDE[1], VF, bride_back, scene)
    for d in range(1, 11):
        picture(ctx, "Panle_item_%d.png" % d, GAJRA_THUMB, VF, gajra_thumb(d), scene)
        picture(ctx, "gajara_use_%d.png" % d, GAJRA_WORN[1], VF, gajra_worn(d), scene)
    picture(ctx, "r-arrow.png", GAJRA_ARROW, VF, round_arrow(1), scene)
    picture(ctx, "l-arrow.png", GAJRA_ARROW, VF, round_arrow(-1), scene)


# ---------------------------------------------------------------- mandap

FRONT_PILLARS_X = (95, 673)
FRONT_PILLAR = (245, 880, 70)       # base, top (design y), width
BACK_PILLARS_X = (215, 553)
BACK_PILLAR = (372, 812, 50)
FLOOR_LINE = 480
KUND_MOUTH = (382, 318)             # where the fire stands, in design points


def at(node):
    """Maps design points to screen units inside the picture of `node`."""
    return lambda x, y: node_to_screen(VF, node[0], node[1], (x, y))


# Per-design colours of the mandap, one look per design number.
WALLS = {
    1: ("rani", "gold_light"),
    2: ("saffron", "marigold"),
    3: ("peacock", "gold"),
    4: ("maroon", "gold"),
    5: ("ivory", "rose"),
}


def wall_art(design):
    base, accent = WALLS[design]

    def art(cr, w, h):
        P = at(MANDAP_WALL)
        set_gradient(cr, 0, 0, 0, h, [(0, darken(base, 0.15)), (0.6, base), (1, lighten(base, 0.15))])
        cr.paint()
        top = max(0.0, P(0, 1090)[1])   # the top of the squeezed screen
        if design == 1:       # pink damask with two glowing jharokha windows
            for j in range(12):
                for i in range(9):
                    x, y = i * 96 + (48 if j % 2 else 0), j * 80 + 20
                    paisley_path(cr, x, y, 30, 0.5 if j % 2 else -0.5)
                    fill(cr, accent, 0.3)
            for x in (0.2, 0.8):
                cx = w * x
                arch_path(cr, cx - 70, P(0, 640)[1], 140, 260)
                shape(cr, "gold", (cx - 70, 300, cx + 70, 600))
                arch_path(cr, cx - 55, P(0, 640)[1] - 10, 110, 235)
                radial(cr, cx, P(0, 720)[1], 160, (1.0, 0.97, 0.8), "marigold")
                cr.fill()
                cr.move_to(cx, P(0, 640)[1] - 10)
                cr.line_to(cx, P(0, 640)[1] - 200)
                stroke(cr, "gold", 5)
        elif design == 2:     # a curtain of marigold strings
            for i in range(14):
                x = 28 + i * (w - 56) / 13
                n = 13 + (i % 3)
                for j in range(n):
                    marigold(cr, x, top + 20 + j * 42, 19, "marigold" if (i + j) % 2 else "saffron")
                leaf(cr, x, top + 20 + n * 42 - 10, 26, math.pi / 2, "leaf")
            cr.rectangle(0, top, w, 30)
            fill(cr, "maroon")
            for i in range(8):
                garland(cr, i * w / 8, top + 30, (i + 1) * w / 8, top + 30, 40, 14, ("rani", "rose"))
        elif design == 3:     # peacock blue with a gold mandala and feathers
            lotus_mandala(cr, w / 2, P(0, 700)[1], 330, [lighten(base, 0.2), "gold", lighten(base, 0.35),
                                                  "gold_light"], rings=4, petals=16, line=False, alpha=0.85)
            # a rising column of peacock eyes on each side
            for i in range(10):
                for side in (-1, 1):
                    fx, fy = w / 2 + side * (320 - i * 6), h - 80 - i * 55
                    ellipse_path(cr, fx, fy, 18, 26)
                    fill(cr, "emerald", 0.8)
                    ellipse_path(cr, fx, fy, 10, 15)
                    fill(cr, darken("peacock", 0.4))
                    ellipse_path(cr, fx, fy, 4, 6)
                    fill(cr, "gold_light")
        elif design == 4:     # maroon with a gold jali and fairy lights
            for j in range(16):
                for i in range(10):
                    x, y = i * 84 + (42 if j % 2 else 0), j * 60 + top
                    cr.save()
                    cr.translate(x, y)
                    for k in range(4):
                        ellipse_path(cr, math.cos(k * math.pi / 2) * 14, math.sin(k * math.pi / 2) * 14, 12, 12)
                    cr.restore()
                    stroke(cr, accent, 2.5, 0.6)
            for row in range(3):
                y0 = top + 60 + row * 110
                for i in range(24):
                    x = i * w / 23
                    y = y0 + 40 * math.sin(math.pi * (i % 6) / 6)
                    dot(cr, x, y, 9, "turmeric", 0.35)
                    dot(cr, x, y, 4.5, (1.0, 0.97, 0.75))
        elif design == 5:     # ivory with pink swags and rose roundels
            for row in range(3):
                y0 = top + 10 + row * 170
                for i in range(4):
                    x0, x1 = i * w / 4, (i + 1) * w / 4
                    cr.move_to(x0, y0)
                    cr.curve_to(x0 + 40, y0 + 110, x1 - 40, y0 + 110, x1, y0)
                    cr.curve_to(x1 - 40, y0 + 70, x0 + 40, y0 + 70, x0, y0)
                    shape(cr, accent if row % 2 == 0 else "rani", (x0, y0, x1, y0 + 100))
                for i in range(5):
                    rose(cr, i * w / 4, y0, 20, "rani" if row % 2 == 0 else "rose")
        # a skirting band where the wall meets the floor
        yb = P(0, FLOOR_LINE)[1]
        cr.rectangle(0, yb - 34, w, 34)
        fill(cr, darken(base, 0.3))
        cr.rectangle(0, yb - 34, w, 6)
        fill(cr, "gold")
    return art


CARPETS = {
    1: ((0.55, 0.3, 0.18), (0.8, 0.1, 0.15), "gold"),
    2: ((0.95, 0.93, 0.9), (0.95, 0.93, 0.9), "rani"),
    3: ((0.86, 0.75, 0.55), "emerald", "gold_light"),
    4: ((0.7, 0.45, 0.25), "saffron", "marigold"),
    5: ((0.93, 0.9, 0.95), darken("peacock", 0.2), "rose"),
}


def carpet_art(design):
    floor, rug, border = CARPETS[design]

    def art(cr, w, h):
        P = at(MANDAP_CARPET)
        y_back = P(0, FLOOR_LINE)[1]
        cr.rectangle(0, y_back, w, h - y_back)
        set_gradient(cr, 0, y_back, 0, h, [(0, darken(floor, 0.12)), (1, lighten(floor, 0.1))])
        cr.fill()
        if design in (2, 5):   # marble tiles in perspective
            vx = w / 2
            for i in range(-10, 11):
                cr.move_to(vx + i * 40, y_back)
                cr.line_to(vx + i * 140, h)
                stroke(cr, darken(floor, 0.15), 2)
            for j in range(1, 8):
                y = y_back + (h - y_back) * (j / 8) ** 1.6
                cr.move_to(0, y)
                cr.line_to(w, y)
                stroke(cr, darken(floor, 0.15), 2)
        # the rug: a trapezoid in perspective
        yb, yf = P(0, 440)[1], h - 10
        def rug_path(k):
            cr.move_to(w / 2 - 250 * k, yb + (1 - k) * 30)
            cr.line_to(w / 2 + 250 * k, yb + (1 - k) * 30)
            cr.line_to(w / 2 + 420 * k, yf - (1 - k) * 60)
            cr.line_to(w / 2 - 420 * k, yf - (1 - k) * 60)
            cr.close_path()
        if design != 2:
            rug_path(1.0)
            shape(cr, border, (0, yb, w, yf))
            rug_path(0.9)
            fill_shaded(cr, rug, 0, yb, w, yf)
            cr.new_path()
            rug_path(0.8)
            cr.set_dash([14, 10])
            stroke(cr, border, 4)
            cr.set_dash([])
        kx, ky = P(360, 272)
        cr.save()
        cr.translate(kx, ky)
        cr.scale(1, 0.42)
        if design == 1:
            for i in range(12):
                a = TAU * i / 12
                paisley_path(cr, math.cos(a) * 270, math.sin(a) * 270, 60, a + math.pi / 2)
                fill(cr, border)
        elif design == 2:
            rangoli(cr, 0, 0, 300, ["rani", "marigold", "emerald", "peacock"])
        elif design == 3:
            lotus_mandala(cr, 0, 0, 320, ["gold_light", "gold", lighten("emerald", 0.3)], rings=3, petals=16, line=False)
        elif design == 5:
            for i in range(16):
                a = TAU * i / 16
                rose(cr, math.cos(a) * 300, math.sin(a) * 300, 26, "rose" if i % 2 else "rani")
        cr.restore()
        if design == 4:       # petals strewn over the cloth
            rnd = random.Random(44)
            for _ in range(120):
                x, y = rnd.uniform(40, w - 40), rnd.uniform(yb + 10, yf)
                petal_path(cr, x, y, 24, 11, rnd.uniform(0, TAU))
                fill(cr, rnd.choice(["marigold", "turmeric", "rani", "rose", "white"]))
        # a soft shadow at the back edge
        cr.rectangle(0, y_back, w, 30)
        g = cairo.LinearGradient(0, y_back, 0, y_back + 30)
        g.add_color_stop_rgba(0, 0, 0, 0, 0.3)
        g.add_color_stop_rgba(1, 0, 0, 0, 0)
        cr.set_source(g)
        cr.fill()
    return art


PILLARS = {
    1: ("gold", (0.8, 0.1, 0.15)),
    2: ("leaf", "marigold"),
    3: ((0.97, 0.96, 0.94), "rose"),
    4: ("maroon", "gold"),
    5: ("peacock", "gold_light"),
}


def pillar(cr, x, top, bottom, width, design, front=True):
    """One pillar of the mandap, from `top` to `bottom` in screen units."""
    body, trim = PILLARS[design]
    half = width / 2
    cap = width * 0.5
    # base and capital blocks
    cr.rectangle(x - half * 1.45, bottom - cap, width * 1.45, cap)
    shape(cr, trim if design != 4 else "gold", (x - half, bottom - cap, x + half, bottom))
    cr.rectangle(x - half * 1.45, top, width * 1.45, cap)
    shape(cr, trim if design != 4 else "gold", (x - half, top, x + half, top + cap))
    cr.rectangle(x - half, top + cap, width, bottom - top - 2 * cap)
    shape(cr, body, (x - half, top, x + half, top + width))
    y0, y1 = top + cap, bottom - cap
    if design == 1:      # carved gold with red bands
        for k in range(1, 6):
            y = y0 + (y1 - y0) * k / 6
            cr.rectangle(x - half, y - 6, width, 12)
            shape(cr, trim, (x - half, y - 6, x + half, y + 6), line=False)
            dot(cr, x, y, 4, "gold_light")
        cr.move_to(x - half * 0.4, y0 + 8)
        cr.line_to(x - half * 0.4, y1 - 8)
        stroke(cr, "gold_light", 3, 0.7)
    elif design == 2:    # banana stems wrapped in marigolds
        for k in range(0, 3):
            cr.move_to(x - half + k * width / 3 + 6, y0)
            cr.line_to(x - half + k * width / 3 + 6, y1)
            stroke(cr, darken(body, 0.25), 2)
        n = int((y1 - y0) / (width * 0.34))
        for i in range(n):
            t = i / max(1, n - 1)
            y = y0 + (y1 - y0) * t
            xx = x + math.sin(t * TAU * 3) * half * 0.8
            marigold(cr, xx, y, width * 0.2, "marigold" if i % 2 else "saffron")
        for sx in (-1, 1):
            leaf(cr, x + sx * half, y0 + 10, width * 1.1, -math.pi / 2 + sx * 0.6, "leaf")
    elif design == 3:    # white marble wrapped in roses
        n = int((y1 - y0) / (width * 0.55))
        for i in range(n):
            t = (i + 0.5) / n
            y = y0 + (y1 - y0) * t
            xx = x + (half * 0.5 if i % 2 else -half * 0.5)
            leaf(cr, xx, y, width * 0.35, 0.6 if i % 2 else math.pi - 0.6, "leaf")
            rose(cr, xx, y, width * 0.2, "rose" if i % 2 else "rani")
    elif design == 4:    # maroon and gold twisted stripes
        cr.save()
        cr.rectangle(x - half, y0, width, y1 - y0)
        cr.clip()
        for i in range(int((y1 - y0) / 26) + 3):
            y = y0 + i * 26 - width
            cr.move_to(x - half, y)
            cr.line_to(x + half, y + width * 0.6)
            cr.line_to(x + half, y + width * 0.6 + 10)
            cr.line_to(x - half, y + 10)
            cr.close_path()
            fill(cr, "gold")
        cr.restore()
        cr.rectangle(x - half, y0, width, y1 - y0)
        outline(cr)
    elif design == 5:    # peacock blue with gold rings and lotus
        for k in range(1, 5):
            y = y0 + (y1 - y0) * k / 5
            cr.rectangle(x - half, y - 8, width, 16)
            shape(cr, "gold", (x - half, y - 8, x + half, y + 8))
            petal_path(cr, x, y - 8, width * 0.6, width * 0.15, -math.pi / 2)
            fill(cr, "gold_light", 0.9)
    # light from the top left: a sheen on the left side
    cr.rectangle(x - half + 5, y0 + 4, width * 0.16, y1 - y0 - 8)
    fill(cr, "white", 0.18)


def canopy(cr, x0, x1, y, thick, design, crown_h):
    """The beam across the pillar tops with its crown above."""
    body, trim = PILLARS[design]
    beam_color = {1: (0.8, 0.1, 0.15), 2: "marigold", 3: (0.97, 0.96, 0.94), 4: "maroon", 5: "peacock"}[design]
    cx = (x0 + x1) / 2
    # crown
    if design in (1, 4):       # a domed chhatri
        cr.move_to(cx - crown_h * 1.6, y)
        cr.curve_to(cx - crown_h * 1.6, y - crown_h * 0.9, cx - crown_h * 0.4, y - crown_h * 0.95, cx, y - crown_h)
        cr.curve_to(cx + crown_h * 0.4, y - crown_h * 0.95, cx + crown_h * 1.6, y - crown_h * 0.9, cx + crown_h * 1.6, y)
        cr.close_path()
        shape(cr, "gold" if design == 1 else "maroon", (cx - crown_h, y - crown_h, cx + crown_h, y))
        for i in range(-3, 4):
            cr.move_to(cx + i * crown_h * 0.42, y)
            cr.curve_to(cx + i * crown_h * 0.35, y - crown_h * 0.5, cx + i * crown_h * 0.1, y - crown_h * 0.9,
                        cx, y - crown_h)
            stroke(cr, "gold_light" if design == 1 else "gold", 2, 0.7)
    elif design == 2:          # mango leaves fanned above the beam
        for i in range(-7, 8):
            a = -math.pi / 2 + i * 0.2
            leaf(cr, cx + i * 6, y, crown_h * (1.1 - abs(i) * 0.05), a, "leaf")
        for i in range(-6, 7):
            marigold(cr, cx + i * (x1 - x0) / 13, y - 6, 16, "saffron" if i % 2 else "marigold")
    elif design == 3:          # a white scalloped pediment
        cr.move_to(x0 + 60, y)
        cr.line_to(cx, y - crown_h)
        cr.line_to(x1 - 60, y)
        cr.close_path()
        shape(cr, body, (x0, y - crown_h, x1, y))
        rose(cr, cx, y - crown_h * 0.45, crown_h * 0.25, "rani")
    elif design == 5:          # tiered peacock blue crown with finials
        for k in range(3):
            ww = (x1 - x0) * (0.4 - k * 0.1)
            cr.rectangle(cx - ww / 2, y - (k + 1) * crown_h / 3.2, ww, crown_h / 3.2)
            shape(cr, "peacock" if k % 2 == 0 else "gold", (cx - ww / 2, y - crown_h, cx + ww / 2, y))
        gem(cr, cx, y - crown_h - 10, 12, "white", "round")
    if design in (1, 4):
        gem(cr, cx, y - crown_h - 8, 10, "gold_light", "round")
    # the beam
    cr.rectangle(x0, y, x1 - x0, thick)
    shape(cr, beam_color, (x0, y, x1, y + thick))
    cr.rectangle(x0, y + thick - 8, x1 - x0, 8)
    fill(cr, "gold")
    for i in range(int((x1 - x0) / 40)):
        dot(cr, x0 + 20 + i * 40, y + thick / 2 - 3, 4, "gold_light" if design != 2 else "maroon")


def pillars_front_art(design):
    def art(cr, w, h):
        P = at(MANDAP_PILLAR)
        base, top, width = FRONT_PILLAR
        beam_y = P(0, top)[1] - 30
        canopy(cr, 30, w - 30, beam_y, 36, design, beam_y - 6)
        for x in FRONT_PILLARS_X:
            px, py_bot = P(x, base)
            ellipse_path(cr, px, py_bot - 4, width * 0.9, 10)
            fill(cr, (0, 0, 0), 0.25)
            pillar(cr, px, beam_y + 36, py_bot, width, design)
    return art


def pillars_back_art(design):
    def art(cr, w, h):
        P = at(MANDAP_PILLAR_BACK)
        base, top, width = BACK_PILLAR
        beam_y = P(0, top)[1] - 24
        x0, x1 = P(BACK_PILLARS_X[0] - 60, 0)[0], P(BACK_PILLARS_X[1] + 60, 0)[0]
        # a sheer back drape between the back pillars
        cr.rectangle(x0 + 30, beam_y + 20, x1 - x0 - 60, P(0, base)[1] - beam_y - 40)
        body, trim = PILLARS[design]
        set_rgba(cr, lighten(trim, 0.5), 0.45)
        cr.fill()
        for i in range(9):
            xx = x0 + 40 + i * (x1 - x0 - 80) / 8
            cr.move_to(xx, beam_y + 24)
            cr.line_to(xx, P(0, base)[1] - 24)
            stroke(cr, lighten(trim, 0.2), 2, 0.5)
        canopy(cr, x0, x1, beam_y, 26, design, min(beam_y - 4, 70))
        for x in BACK_PILLARS_X:
            px, py_bot = P(x, base)
            pillar(cr, px, beam_y + 26, py_bot, width, design)
        # shade the back structure a little: it stands further away
        cr.set_operator(cairo.OPERATOR_ATOP)
        cr.rectangle(0, 0, w, h)
        set_rgba(cr, (0.2, 0.05, 0.1), 0.18)
        cr.fill()
        cr.set_operator(cairo.OPERATOR_OVER)
    return art


KUNDS = {
    1: ((0.72, 0.28, 0.18), "white"),
    2: ("gold", "maroon"),
    3: ((0.96, 0.95, 0.92), "rani"),
    4: ((0.78, 0.45, 0.25), "marigold"),
    5: ("turmeric", "rani"),
}


def kund_art(design):
    color, trim = KUNDS[design]

    def art(cr, w, h):
        P = at(MANDAP_KUND)
        mx, my = P(*KUND_MOUTH)
        # three steps, each a box seen a little from above: top face and front face
        for k, (half, depth, tall) in enumerate(((128, 34, 40), (104, 28, 36), (82, 22, 34))):
            ty = my + 64 - k * 34
            cr.move_to(mx - half, ty)
            cr.line_to(mx - half + depth, ty - depth)
            cr.line_to(mx + half - depth, ty - depth)
            cr.line_to(mx + half, ty)
            cr.close_path()
            shape(cr, lighten(color, 0.25), (mx - half, ty - depth, mx + half, ty))
            cr.rectangle(mx - half, ty, half * 2, tall)
            shape(cr, color, (mx - half, ty, mx + half, ty + tall))
            if design == 1:
                for i in range(int(half * 2 / 24)):
                    cr.move_to(mx - half + 12 + i * 24, ty + 6)
                    cr.line_to(mx - half + 12 + i * 24, ty + tall - 6)
                    stroke(cr, trim, 2, 0.6)
            elif design == 2:
                for i in range(int(half * 2 / 30)):
                    star_path(cr, mx - half + 15 + i * 30, ty + tall / 2, 7, 3, 4, 0)
                    fill(cr, trim)
            elif design == 3:
                for i in range(int(half * 2 / 36)):
                    jasmine(cr, mx - half + 18 + i * 36, ty + tall / 2, 8, 0, trim)
            elif design == 4:
                for i in range(int(half * 2 / 26)):
                    marigold(cr, mx - half + 13 + i * 26, ty + tall * 0.5, 11, trim if i % 2 else "saffron")
            elif design == 5:
                for i in range(int(half * 2 / 20)):
                    dot(cr, mx - half + 10 + i * 20, ty + tall / 2, 4.5, ["rani", "emerald", "peacock"][i % 3])
        # the pit mouth
        ellipse_path(cr, mx, my - 4, 52, 14)
        fill(cr, (0.25, 0.1, 0.05))
        radial(cr, mx, my - 4, 50, "marigold", "saffron", 0.7, 0.0)
        ellipse_path(cr, mx, my - 4, 52, 14)
        cr.fill()
        # a kalash with mango leaves and a coconut on the left
        kx, ky = P(232, 300)
        kalash(cr, kx, ky, 1, "gold" if design != 2 else (0.78, 0.45, 0.25))
    return art


def fire_art(frame):
    def art(cr, w, h):
        base = h - 26
        phase = frame * TAU / 5
        # logs
        for sx in (-1, 1):
            cr.save()
            cr.translate(w / 2, base + 6)
            cr.rotate(sx * 0.35)
            rounded_rect_path(cr, -48, -8, 96, 16, 8)
            shape(cr, (0.45, 0.25, 0.12), (-48, -8, 48, 8))
            cr.restore()
        glow = 0.5 + 0.15 * math.sin(phase)
        radial(cr, w / 2, base - 60, 90, "turmeric", "saffron", glow, 0.0)
        cr.paint()
        flame(cr, w / 2 - 28, base, 48, 90 + 14 * math.sin(phase + 1), phase + 2)
        flame(cr, w / 2 + 28, base, 48, 96 + 14 * math.sin(phase + 3), phase + 4)
        flame(cr, w / 2, base + 2, 74, 160 + 16 * math.sin(phase), phase)
        for i in range(3):
            t = (frame / 5 + i / 3) % 1.0
            dot(cr, w / 2 + math.sin(phase + i * 2) * 30, base - 150 - t * 40, 4 * (1 - t) + 1, "turmeric", 1 - t)
    return art


def decoration_art(design):
    def art(cr, w, h):
        P = at(MANDAP_DECORATION)
        lx, rx = P(FRONT_PILLARS_X[0], 0)[0], P(FRONT_PILLARS_X[1], 0)[0]
        top = 6
        bottom = P(0, 400)[1]
        if design == 1:       # marigold swags and strings down the pillars
            for i in range(4):
                x0 = lx + (rx - lx) * i / 4
                x1 = lx + (rx - lx) * (i + 1) / 4
                garland(cr, x0, top + 10, x1, top + 10, 120, 20)
            for x in (lx, rx):
                strand(cr, x, top + 20, bottom, 20)
            for i in range(1, 4):
                x = lx + (rx - lx) * i / 4
                strand(cr, x, top + 20, top + 200, 18, ("rani", "rose"), "gold")
        elif design == 2:     # rani drapes with rose garlands and bells
            for i in range(3):
                x0 = lx + (rx - lx) * i / 3
                x1 = lx + (rx - lx) * (i + 1) / 3
                cr.move_to(x0, top)
                cr.curve_to(x0 + 40, top + 170, x1 - 40, top + 170, x1, top)
                cr.close_path()
                shape(cr, "rani", (x0, top, x1, top + 130))
                cr.move_to(x0 + 20, top + 20)
                cr.curve_to(x0 + 50, top + 130, x1 - 50, top + 130, x1 - 20, top + 20)
                stroke(cr, lighten("rani", 0.3), 3)
                garland(cr, x0, top + 20, x1, top + 20, 120, 13, ("rose", "white"))
                bell(cr, (x0 + x1) / 2, top + 190, 20, "gold")
            for x, flip in ((lx - 30, False), (rx + 30, True)):
                drape(cr, x - 50, x + 50, top, bottom - top, "rani", flip=flip)
        elif design == 3:     # brass lanterns on chains with diyas
            for i in range(5):
                x = lx + 40 + (rx - lx - 80) * i / 4
                length = 160 + 80 * (1 - abs(i - 2) / 2)
                cr.move_to(x, top)
                cr.line_to(x, top + length)
                stroke(cr, "gold", 3)
                y = top + length
                cr.move_to(x - 30, y)
                cr.line_to(x + 30, y)
                cr.line_to(x + 22, y + 60)
                cr.line_to(x - 22, y + 60)
                cr.close_path()
                shape(cr, "gold", (x - 30, y, x + 30, y + 60))
                for k in range(3):
                    cr.rectangle(x - 16 + k * 12, y + 10, 8, 36)
                    fill(cr, "turmeric", 0.9)
                fire_diya(cr, x, y + 82, 46)
            for x in (lx, rx):
                for j in range(6):
                    fire_diya(cr, x, top + 90 + j * (bottom - top - 120) / 5, 52)
            for i in range(8):
                garland(cr, i * w / 8, top, (i + 1) * w / 8, top, 40, 14, ("marigold", "rani"))
        elif design == 4:     # mango-leaf toran with jasmine strings
            cr.move_to(lx - 40, top + 10)
            cr.line_to(rx + 40, top + 10)
            stroke(cr, "maroon", 8)
            n = 22
            for i in range(n):
                x = lx - 30 + (rx - lx + 60) * i / (n - 1)
                leaf(cr, x, top + 14, 56, math.pi / 2 + (0.15 if i % 2 else -0.15), "leaf")
                marigold(cr, x, top + 12, 12, "saffron")
            for i in range(9):
                x = lx + 20 + (rx - lx - 40) * i / 8
                length = 120 + 120 * (1 - abs(i - 4) / 4)
                hanging_chain(cr, x, top + 70, top + length, 10, lambda px, py: jasmine(cr, px, py, 9, py))
                rose(cr, x, top + length + 14, 12, "rani")
            for x in (lx, rx):
                hanging_chain(cr, x, top + 40, bottom, 12, lambda px, py: (
                    leaf(cr, px, py, 22, 0.5, "leaf"), jasmine(cr, px, py, 11, py)))
        elif design == 5:     # peacock drapes and a flower ball at the centre
            for x, flip in ((lx - 20, False), (rx + 20, True)):
                drape(cr, x - 70, x + 70, top, bottom - top, "peacock", flip=flip)
            for i in range(2):
                x0, x1 = (lx, (lx + rx) / 2) if i == 0 else ((lx + rx) / 2, rx)
                cr.move_to(x0, top)
                cr.curve_to(x0 + 60, top + 150, x1 - 60, top + 150, x1, top)
                cr.close_path()
                shape(cr, "peacock", (x0, top, x1, top + 120))
                garland(cr, x0, top + 10, x1, top + 10, 110, 13, ("gold_light", "white"))
            cx = w / 2 + 6
            cr.move_to(cx, top)
            cr.line_to(cx, top + 200)
            stroke(cr, "gold", 4)
            for k in range(18):
                a = TAU * k / 18
                rose(cr, cx + math.cos(a) * 40, top + 250 + math.sin(a) * 40, 14, "rose" if k % 2 else "white")
            rose(cr, cx, top + 250, 20, "rani")
            tassel(cr, cx, top + 300, 60, "gold")
    return art


def mandap_button(n):
    def art(cr, w, h):
        kit.button(cr, w, h, "cream", radius=30)
        cx, cy = w / 2, h / 2 - 2
        if n == 1:     # a wall with a window arch
            cr.rectangle(cx - 42, cy - 40, 84, 78)
            shape(cr, "rani", (cx - 42, cy - 40, cx + 42, cy + 38))
            arch_path(cr, cx - 20, cy + 30, 40, 56)
            shape(cr, "turmeric", (cx - 20, cy - 26, cx + 20, cy + 30))
        elif n == 2:   # a rug with fringes
            cr.move_to(cx - 30, cy - 30)
            cr.line_to(cx + 30, cy - 30)
            cr.line_to(cx + 48, cy + 30)
            cr.line_to(cx - 48, cy + 30)
            cr.close_path()
            shape(cr, (0.8, 0.1, 0.15), (cx - 48, cy - 30, cx + 48, cy + 30))
            ellipse_path(cr, cx, cy, 16, 10)
            fill(cr, "gold")
            for i in range(9):
                cr.move_to(cx - 44 + i * 11, cy + 32)
                cr.line_to(cx - 44 + i * 11, cy + 42)
                stroke(cr, "gold", 3)
        elif n == 3:   # a pillar
            pillar(cr, cx, cy - 46, cy + 46, 34, 1)
        elif n == 4:   # the fire
            flame(cr, cx, cy + 40, 50, 86)
        elif n == 5:   # a marigold swag with a bell
            garland(cr, cx - 46, cy - 30, cx + 46, cy - 30, 50, 11)
            bell(cr, cx, cy + 26, 14, "gold")
        elif n == 6:   # a stepped kund with its flame
            flame(cr, cx, cy + 2, 34, 56)
            for k, half in enumerate((30, 40, 50)):
                y = cy + 2 + k * 14
                cr.rectangle(cx - half, y, half * 2, 14)
                shape(cr, (0.72, 0.28, 0.18), (cx - half, y, cx + half, y + 14))
    return art


def mandap_panel(cr, w, h):
    m = LINE / 2 + 1
    maroon_panel(cr, w, h, 8, h - 2 * m - 8, h - 2 * m - 32, 40, 28)
    for x in (w * 0.25, w * 0.5, w * 0.75):
        paisley_path(cr, x, h - 40, 30, math.pi / 2)
        fill(cr, "gold", 0.5)


def build_mandap(ctx):
    scene = "mandap"
    for d in range(1, 6):
        picture(ctx, "mandup_wall%d.png" % d, MANDAP_WALL[1], VF, wall_art(d), scene)
        picture(ctx, "mandup_carpet%d.png" % d, MANDAP_CARPET[1], VF, carpet_art(d), scene)
        picture(ctx, "mandup_piller_back%d.png" % d, MANDAP_PILLAR_BACK[1], VF, pillars_back_art(d), scene)
        picture(ctx, "mandup_piller%d.png" % d, MANDAP_PILLAR[1], VF, pillars_front_art(d), scene)
        picture(ctx, "mandup_kund%d.png" % d, MANDAP_KUND[1], VF, kund_art(d), scene)
        picture(ctx, "mandup_decoration%d.png" % d, MANDAP_DECORATION[1], VF, decoration_art(d), scene)
        picture(ctx, "MD_FIre%d.png" % d, MANDAP_FIRE[1], VF, fire_art(d), scene)
    for n in range(1, 7):
        picture(ctx, "mandup_button%d.png" % n, MANDAP_BUTTON, VF, mandap_button(n), scene)
    picture(ctx, "Panel_mandap.png", MANDAP_PANEL[1], VF * MANDAP_PANEL[2], mandap_panel, scene)
    picture(ctx, "Mandap_Next.png", MANDAP_ARROW, VF, round_arrow(1, "emerald"), scene)


# ---------------------------------------------------------------- invitation card

FRAMES = {
    1: ("maroon", "gold"),
    2: ("saffron", "marigold"),
    3: ("rani", "gold_light"),
    4: ("emerald", "gold"),
    5: ("peacock", "emerald"),
    6: ((1.0, 0.95, 0.9), "rose"),
    7: ("marigold", "gold_light"),
    8: (darken("maroon", 0.2), "turmeric"),
    9: ("turmeric", "leaf"),
    10: (darken("peacock", 0.35), "gold"),
}

CARDS = {
    1: ("ivory", "gold", "maroon"),
    2: ((1.0, 0.9, 0.93), "rani", "maroon"),
    3: ((1.0, 0.9, 0.75), "saffron", "maroon"),
    4: ((0.88, 0.97, 0.9), "emerald", darken("emerald", 0.4)),
    5: ((0.86, 0.95, 0.99), "peacock", darken("peacock", 0.4)),
    6: ((1.0, 0.97, 0.9), "rose", "maroon"),
    7: ((1.0, 0.97, 0.78), "marigold", "maroon"),
    8: ((0.93, 0.9, 0.99), (0.55, 0.35, 0.75), (0.3, 0.15, 0.4)),
    9: ((1.0, 0.88, 0.8), "saffron", "maroon"),
    10: ("maroon", "gold", "gold_light"),
}


def paper_box(w, h):
    """The card's paper inside its picture, in screen units."""
    return (LINE, INVITE_CARD_TOP_PAD * VF + LINE, w - LINE, h - LINE)


def frame_art(design):
    base, accent = FRAMES[design]

    def art(cr, w, h):
        m = LINE
        P = at(INVITE_FRAME)
        (cx0, cy0), (cx1, cy1) = P(84, 829), P(684, 269)   # where the card's paper lies
        top = m
        if design == 4:     # an arch rises above the card
            arch_path(cr, m, h - m, w - 2 * m, h - 2 * m, 0.18)
        else:
            rounded_rect_path(cr, m, m, w - 2 * m, h - 2 * m, 34 if design != 10 else 6)
        shape(cr, base, (0, 0, w, h))
        inset = 12
        if design == 4:
            arch_path(cr, m + inset, h - m - inset, w - 2 * (m + inset), h - 2 * (m + inset), 0.18)
        else:
            rounded_rect_path(cr, m + inset, m + inset, w - 2 * (m + inset), h - 2 * (m + inset), 24)
        stroke(cr, accent, 4)
        # ornaments of the corners sit in the visible border round the card
        ox, oy = (m + cx0) / 2, (m + cy0) / 2
        corners = ((ox, oy), (w - ox, oy), (ox, h - oy), (w - ox, h - oy))
        band_x = (m + cx0) / 2          # the middle of the visible border, left side
        band_y0 = (top + cy0) / 2
        band_y1 = (h - m + cy1) / 2
        if design == 1:       # scallops and gold dots
            for i in range(int((cx1 - cx0) / 30) + 1):
                x = cx0 + i * 30
                dot(cr, x, band_y0, 6, accent)
                dot(cr, x, band_y1, 6, accent)
            for j in range(int((cy1 - cy0) / 30) + 1):
                y = cy0 + j * 30
                dot(cr, band_x, y, 6, accent)
                dot(cr, w - band_x, y, 6, accent)
        elif design == 2:     # marigolds all round
            for i in range(int((cx1 - cx0) / 34) + 1):
                x = cx0 + i * 34
                marigold(cr, x, band_y0, 17, "saffron" if i % 2 else "turmeric")
                marigold(cr, x, band_y1, 17, "saffron" if i % 2 else "turmeric")
            for j in range(int((cy1 - cy0) / 34) + 1):
                y = cy0 + j * 34
                marigold(cr, band_x, y, 17, "turmeric" if j % 2 else "saffron")
                marigold(cr, w - band_x, y, 17, "turmeric" if j % 2 else "saffron")
        elif design == 3:     # a band of paisleys
            for j in range(int((cy1 - cy0) / 48) + 1):
                y = cy0 + j * 48
                for x, a in ((band_x, 0.4), (w - band_x, -0.4)):
                    paisley_path(cr, x, y, 30, a)
                    shape(cr, accent, (x - 15, y - 15, x + 15, y + 15), line=False)
            for i in range(int((cx1 - cx0) / 48) + 1):
                x = cx0 + i * 48
                for y, a in ((band_y0, math.pi / 2), (band_y1, -math.pi / 2)):
                    paisley_path(cr, x, y, 26, a)
                    shape(cr, accent, (x - 13, y - 13, x + 13, y + 13), line=False)
        elif design == 4:     # emerald arch with a lotus at its crown
            lotus_mandala(cr, w / 2, 70, 44, ["gold_light", "gold"], rings=2, petals=12)
            for j in range(int((cy1 - cy0) / 40) + 1):
                star_path(cr, band_x, cy0 + j * 40, 9, 3.5, 4, 0)
                fill(cr, accent)
                star_path(cr, w - band_x, cy0 + j * 40, 9, 3.5, 4, 0)
                fill(cr, accent)
        elif design == 5:     # peacock feathers in the corners
            for (x, y), a in zip(corners, (0.78, 2.36, -0.78, -2.36)):
                for k in (-0.45, 0, 0.45):
                    fx, fy = x + math.cos(a + k) * 16, y + math.sin(a + k) * 16
                    ellipse_path(cr, fx, fy, 24, 30)
                    fill(cr, "emerald")
                    ellipse_path(cr, fx, fy, 14, 18)
                    fill(cr, darken("peacock", 0.4))
                    ellipse_path(cr, fx, fy, 6, 8)
                    fill(cr, "turmeric")
            for j in range(int((cy1 - cy0) / 36) + 1):
                dot(cr, band_x, cy0 + j * 36, 5, "gold")
                dot(cr, w - band_x, cy0 + j * 36, 5, "gold")
        elif design == 6:     # a rose vine
            for side in (band_x, w - band_x):
                cr.move_to(side, cy0)
                for j in range(int((cy1 - cy0) / 60)):
                    y = cy0 + j * 60
                    cr.curve_to(side - 14, y + 20, side + 14, y + 40, side, y + 60)
                stroke(cr, "leaf", 3)
                for j in range(int((cy1 - cy0) / 60) + 1):
                    y = cy0 + j * 60
                    leaf(cr, side, y + 30, 20, 0.6 if j % 2 else math.pi - 0.6)
                    rose(cr, side, y, 14, "rose" if j % 2 else "rani")
            for y in (band_y0, band_y1):
                for i in range(int((cx1 - cx0) / 60) + 1):
                    x = cx0 + i * 60
                    leaf(cr, x + 18, y, 20, 0.2)
                    rose(cr, x, y, 13, "rani" if i % 2 else "rose")
        elif design == 7:     # big gold mandalas in the corners
            for (x, y) in corners:
                lotus_mandala(cr, x, y, 44, ["gold_light", "gold", "rani"], rings=3, petals=12)
        elif design == 8:     # rows of diyas along the top and bottom
            for i in range(int((cx1 - cx0) / 70) + 1):
                x = cx0 + 10 + i * 70
                fire_diya(cr, x, band_y0 + 6, 46)
                fire_diya(cr, x, band_y1 + 6, 46)
            for j in range(int((cy1 - cy0) / 44) + 1):
                star_path(cr, band_x, cy0 + j * 44, 10, 4, 4, 0)
                fill(cr, "turmeric")
                star_path(cr, w - band_x, cy0 + j * 44, 10, 4, 4, 0)
                fill(cr, "turmeric")
        elif design == 9:     # a mango-leaf toran across the top, bells down the sides
            n = 16
            for i in range(n):
                x = cx0 + (cx1 - cx0) * i / (n - 1)
                leaf(cr, x, band_y0 - 10, 44, math.pi / 2 + (0.2 if i % 2 else -0.2), "leaf")
                marigold(cr, x, band_y0 - 12, 11, "saffron")
            for j in range(int((cy1 - cy0) / 70) + 1):
                bell(cr, band_x, cy0 + 20 + j * 70, 13, "gold")
                bell(cr, w - band_x, cy0 + 20 + j * 70, 13, "gold")
            for i in range(int((cx1 - cx0) / 50) + 1):
                jasmine(cr, cx0 + i * 50, band_y1, 12, i)
        elif design == 10:    # a gold lattice
            cr.save()
            rounded_rect_path(cr, m + inset, m + inset, w - 2 * (m + inset), h - 2 * (m + inset), 24)
            cr.clip()
            for k in range(-30, 60):
                cr.move_to(k * 28, 0)
                cr.line_to(k * 28 + h, h)
                cr.move_to(k * 28, 0)
                cr.line_to(k * 28 - h, h)
            stroke(cr, accent, 2.5, 0.8)
            cr.restore()
            for (x, y) in corners:
                gem(cr, x, y, 16, "peacock", "round")
    return art


def card_art(design):
    paper, accent, ink = CARDS[design]

    def art(cr, w, h):
        x0, y0, x1, y1 = paper_box(w, h)
        P = at(INVITE_CARD)
        rounded_rect_path(cr, x0, y0, x1 - x0, y1 - y0, 18)
        radial(cr, w * 0.3, h * 0.25, h, lighten(paper, 0.4), paper)
        cr.fill_preserve()
        outline(cr)
        rounded_rect_path(cr, x0 + 16, y0 + 16, x1 - x0 - 32, y1 - y0 - 32, 12)
        stroke(cr, accent, 3)
        rounded_rect_path(cr, x0 + 24, y0 + 24, x1 - x0 - 48, y1 - y0 - 48, 8)
        stroke(cr, accent, 1.5, 0.7)
        corners = ((x0 + 46, y0 + 46), (x1 - 46, y0 + 46), (x0 + 46, y1 - 46), (x1 - 46, y1 - 46))
        mx, my = P(384, 520)
        if design == 3:
            lotus_mandala(cr, w / 2, my, 180, [lighten(paper, 0.2), darken(paper, 0.06)], rings=3, petals=16,
                    line=False, alpha=0.8)
        elif design == 7:
            for j in range(7):
                for i in range(6):
                    paisley_path(cr, x0 + 70 + i * 92 + (46 if j % 2 else 0), y0 + 70 + j * 92, 30, 0.5)
                    fill(cr, accent, 0.12)
        elif design == 8:
            for j in range(12):
                for i in range(11):
                    dot(cr, x0 + 50 + i * 50, y0 + 50 + j * 52, 3, "gold", 0.5)
        elif design == 4:
            arch_path(cr, x0 + 60, y1 - 60, x1 - x0 - 120, y1 - y0 - 120, 0.2)
            stroke(cr, accent, 3, 0.8)
        for k, (x, y) in enumerate(corners):
            a = (-0.75 * math.pi, -0.25 * math.pi, 0.75 * math.pi, 0.25 * math.pi)[k]
            if design in (1, 10):
                for j in range(3):
                    petal_path(cr, x, y, 30, 8, a + math.pi + (j - 1) * 0.6)
                    fill(cr, accent)
            elif design == 2:
                paisley_path(cr, x, y, 40, a + math.pi / 2)
                shape(cr, accent, (x - 20, y - 20, x + 20, y + 20), line=False)
            elif design == 5:
                ellipse_path(cr, x, y, 14, 18)
                fill(cr, "emerald")
                ellipse_path(cr, x, y, 7, 9)
                fill(cr, "peacock")
            elif design == 6:
                leaf(cr, x, y, 26, a + math.pi)
                rose(cr, x, y, 14, accent)
            elif design == 9:
                marigold(cr, x, y, 20, accent)
            else:
                star_path(cr, x, y, 12, 5, 4, 0)
                fill(cr, accent)
        # the invitation's wording and a divider in the middle of the card:
        # letters that a phone shows 16 pixels tall and more (size 32 here is
        # a cap height of 23 points, 16 pixels in the 540 x 960 window)
        cr.select_font_face("DejaVu Serif", cairo.FONT_SLANT_ITALIC, cairo.FONT_WEIGHT_NORMAL)
        for text, dy, c in (("together with their families", -62, darken(accent, 0.1)),
                            ("joyfully invite you", -20, ink),
                            ("to the wedding", 22, ink)):
            cr.set_font_size(32)
            ext = cr.text_extents(text)
            cr.move_to(w / 2 - ext.x_advance / 2, my + dy)
            set_rgba(cr, c)
            cr.show_text(text)
        cr.new_path()
        for sx in (-1, 1):
            cr.move_to(w / 2 + sx * 30, my + 54)
            cr.line_to(w / 2 + sx * 170, my + 54)
        stroke(cr, accent, 3)
        star_path(cr, w / 2, my + 54, 14, 5, 4, 0)
        fill(cr, accent)
    return art


def text_on_path_center(cr, text, cx, baseline, size, face, fill_c, line_c, slant=cairo.FONT_SLANT_NORMAL,
                        weight=cairo.FONT_WEIGHT_BOLD, max_w=None):
    cr.select_font_face(face, slant, weight)
    cr.set_font_size(size)
    ext = cr.text_extents(text)
    if max_w and ext.x_advance > max_w:
        size *= max_w / ext.x_advance
        cr.set_font_size(size)
        ext = cr.text_extents(text)
    cr.move_to(cx - ext.x_advance / 2 - ext.x_bearing / 2, baseline)
    cr.text_path(text)
    set_rgba(cr, line_c)
    cr.set_line_width(size * 0.16)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    cr.stroke_preserve()
    if isinstance(fill_c, cairo.Pattern):
        cr.set_source(fill_c)
    else:
        set_rgba(cr, fill_c)
    cr.fill()
    return ext


# phrase, font, slant, text colour, outline colour, flourish
TEXTS = {
    1: ("Shubh Vivah", "DejaVu Serif", cairo.FONT_SLANT_ITALIC, "gold", "maroon", "stars"),
    2: ("Wedding Invitation", "DejaVu Serif", cairo.FONT_SLANT_NORMAL, "rani", "white", "hearts"),
    3: ("Save the Date", "DejaVu Sans", cairo.FONT_SLANT_NORMAL, "saffron", "maroon", "dots"),
    4: ("You're Invited!", "DejaVu Serif", cairo.FONT_SLANT_ITALIC, "emerald", "white", "leaves"),
    5: ("Two Hearts, One Love", "DejaVu Serif", cairo.FONT_SLANT_ITALIC, "peacock", "white", "hearts"),
    6: ("Together Forever", "DejaVu Sans", cairo.FONT_SLANT_OBLIQUE, "maroon", "gold_light", "stars"),
    7: ("Join Our Celebration", "DejaVu Serif", cairo.FONT_SLANT_NORMAL, "maroon", "turmeric", "marigolds"),
    8: ("Happily Ever After", "DejaVu Serif", cairo.FONT_SLANT_ITALIC, (0.5, 0.25, 0.7), "white", "dots"),
    9: ("Let's Celebrate Love", "DejaVu Sans", cairo.FONT_SLANT_NORMAL, "rani", "gold_light", "marigolds"),
    10: ("Shaadi Mubarak", "DejaVu Serif", cairo.FONT_SLANT_NORMAL, "gold_light", "maroon", "leaves"),
}


def text_art(design):
    phrase, face, slant, color, line_c, flourish = TEXTS[design]

    def art(cr, w, h):
        base = h * 0.62
        if color in ("gold", "gold_light"):
            g = cairo.LinearGradient(0, base - 50, 0, base)
            g.add_color_stop_rgb(0, *lighten("gold_light", 0.3))
            g.add_color_stop_rgb(1, *rgb("gold"))
            fc = g
        else:
            fc = color
        ext = text_on_path_center(cr, phrase, w / 2, base, 64, face, fc, line_c, slant, max_w=w - 96)
        half = min(ext.x_advance, w - 96) / 2
        y = h * 0.84
        cr.move_to(w / 2 - half * 0.8, y)
        cr.curve_to(w / 2 - half * 0.4, y + 8, w / 2 - 20, y - 8, w / 2, y)
        cr.curve_to(w / 2 + 20, y - 8, w / 2 + half * 0.4, y + 8, w / 2 + half * 0.8, y)
        stroke(cr, line_c if line_c not in ("white",) else color if isinstance(color, tuple) or
               color not in ("gold", "gold_light") else "gold", 3)
        for sx in (-1, 1):
            x = w / 2 + sx * (half + 26)
            yy = base - 20
            if flourish == "stars":
                star_path(cr, x, yy, 16, 6, 5)
                shape(cr, "gold", (x - 16, yy - 16, x + 16, yy + 16))
            elif flourish == "hearts":
                gem(cr, x, yy, 14, "rani", "heart")
            elif flourish == "dots":
                for k in range(3):
                    dot(cr, x + sx * k * 9 - sx * 9, yy, 5 - k, "saffron")
            elif flourish == "leaves":
                leaf(cr, x - sx * 10, yy, 30, math.pi / 2 + sx * 1.3, "emerald")
            elif flourish == "marigolds":
                marigold(cr, x, yy, 15)
    return art


def sticker_art(design):
    def art(cr, w, h):
        cx, cy = w / 2, h / 2
        if design == 1:      # kalash with coconut and mango leaves
            kalash(cr, cx, cy + 40, 1.75, "gold")
        elif design == 2:    # a festive elephant
            ellipse_path(cr, cx - 6, cy + 10, 78, 56)
            shape(cr, (0.65, 0.66, 0.72), (cx - 80, cy - 46, cx + 70, cy + 66))
            for x in (-50, -20, 20, 44):
                cr.rectangle(cx + x - 12, cy + 40, 24, 44)
                shape(cr, (0.65, 0.66, 0.72), (cx + x - 12, cy + 40, cx + x + 12, cy + 84))
            ellipse_path(cr, cx + 64, cy - 24, 40, 40)
            shape(cr, (0.7, 0.71, 0.77), (cx + 24, cy - 64, cx + 104, cy + 16))
            cr.move_to(cx + 94, cy - 10)
            cr.curve_to(cx + 110, cy + 30, cx + 96, cy + 70, cx + 108, cy + 82)
            stroke(cr, "outline", 20)
            cr.move_to(cx + 94, cy - 10)
            cr.curve_to(cx + 110, cy + 30, cx + 96, cy + 70, cx + 108, cy + 82)
            stroke(cr, (0.7, 0.71, 0.77), 13)
            ellipse_path(cr, cx + 46, cy - 20, 24, 32)
            shape(cr, (0.6, 0.6, 0.66), (cx + 22, cy - 52, cx + 70, cy + 12))
            dot(cr, cx + 76, cy - 34, 5, "outline")
            cr.move_to(cx - 56, cy - 30)
            cr.line_to(cx + 24, cy - 30)
            cr.line_to(cx + 18, cy + 30)
            cr.line_to(cx - 50, cy + 30)
            cr.close_path()
            shape(cr, "rani", (cx - 56, cy - 30, cx + 24, cy + 30))
            for i in range(5):
                tassel(cr, cx - 46 + i * 16, cy + 30, 16, "gold")
            lotus_mandala(cr, cx - 16, cy, 18, ["gold_light", "gold"], rings=2, petals=8, line=False)
            gem(cr, cx + 70, cy - 62, 9, "emerald", "round")
        elif design == 3:    # a peacock
            for i in range(9):
                a = -math.pi + i * math.pi / 8
                fx, fy = cx + math.cos(a) * 80, cy + 40 + math.sin(a) * 80
                petal_path(cr, cx, cy + 40, 86, 18, a)
                fill(cr, "emerald")
                ellipse_path(cr, fx, fy, 12, 15)
                fill(cr, "peacock")
                ellipse_path(cr, fx, fy, 5, 6)
                fill(cr, "turmeric")
            ellipse_path(cr, cx, cy + 48, 24, 40)
            shape(cr, "peacock", (cx - 24, cy + 8, cx + 24, cy + 88))
            ellipse_path(cr, cx, cy - 6, 15, 16)
            shape(cr, "peacock", (cx - 15, cy - 22, cx + 15, cy + 10))
            cr.move_to(cx + 13, cy - 8)
            cr.line_to(cx + 28, cy - 2)
            cr.line_to(cx + 13, cy + 2)
            fill(cr, "marigold")
            dot(cr, cx + 4, cy - 9, 3.5, "outline")
            for k in (-1, 0, 1):
                cr.move_to(cx, cy - 20)
                cr.line_to(cx + k * 9, cy - 40)
                stroke(cr, "peacock", 2)
                dot(cr, cx + k * 9, cy - 40, 4, "turmeric")
        elif design == 4:    # two rings and a heart
            gem(cr, cx, cy - 46, 30, "rani", "heart")
            cr.save()
            cr.translate(cx - 32, cy + 28)
            cr.rotate(-0.3)
            ring_band(cr, 0, 0, 50, "gold", 0.22)
            cr.restore()
            cr.save()
            cr.translate(cx + 32, cy + 28)
            cr.rotate(0.3)
            ring_band(cr, 0, 0, 50, SILVER, 0.22)
            cr.restore()
            twinkle(cr, cx + 74, cy - 40, 14)
            twinkle(cr, cx - 76, cy - 20, 10)
        elif design == 5:    # a big diya with a halo
            radial(cr, cx, cy - 20, 100, "turmeric", "turmeric", 0.6, 0.0)
            cr.paint()
            fire_diya(cr, cx, cy + 40, 170)
        elif design == 6:    # a lotus
            for k, (n, L, c) in enumerate(((9, 96, "rose"), (7, 80, "rani"), (5, 60, lighten("rose", 0.3)))):
                for i in range(n):
                    a = -math.pi + math.pi * (i + 0.5) / n
                    petal_path(cr, cx, cy + 50, L, L * 0.3, a)
                    shape(cr, c, (cx - L, cy + 50 - L, cx + L, cy + 50))
            for i in range(5):
                leaf(cr, cx - 90 + i * 45, cy + 60, 40, math.pi / 2 + (i - 2) * 0.5, "emerald")
        elif design == 7:    # two crossed shehnais with a ribbon
            for sx in (-1, 1):
                cr.save()
                cr.translate(cx, cy)
                cr.rotate(sx * 0.6)
                cr.move_to(-8, -90)
                cr.line_to(8, -90)
                cr.line_to(14, 40)
                cr.curve_to(40, 60, 44, 80, 44, 88)
                cr.line_to(-44, 88)
                cr.curve_to(-44, 80, -40, 60, -14, 40)
                cr.close_path()
                shape(cr, "gold" if sx < 0 else (0.7, 0.4, 0.2), (-44, -90, 44, 88))
                for k in range(4):
                    dot(cr, 0, -60 + k * 24, 4, "maroon")
                cr.restore()
            cr.move_to(cx - 40, cy - 10)
            cr.curve_to(cx - 20, cy + 10, cx + 20, cy + 10, cx + 40, cy - 10)
            stroke(cr, "rani", 10)
            marigold(cr, cx, cy + 4, 22)
        elif design == 8:    # a mandala medallion
            ellipse_path(cr, cx, cy, 100, 100)
            shape(cr, "rani", (cx - 100, cy - 100, cx + 100, cy + 100))
            lotus_mandala(cr, cx, cy, 92, ["gold_light", "gold", "marigold", "white"], rings=4, petals=14)
        elif design == 9:    # a heart wreath of marigolds
            for i in range(30):
                t = TAU * i / 30
                x = 16 * math.sin(t) ** 3
                y = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
                marigold(cr, cx + x * 5.2, cy + y * 5.2 + 4, 16, "saffron" if i % 2 else "marigold")
            gem(cr, cx, cy, 24, "rani", "heart")
        elif design == 10:   # a doli palanquin
            cr.move_to(cx - 110, cy - 10)
            cr.line_to(cx + 110, cy - 10)
            stroke(cr, (0.55, 0.3, 0.15), 12)
            arch_path(cr, cx - 62, cy + 80, 124, 150)
            shape(cr, "rani", (cx - 62, cy - 70, cx + 62, cy + 80))
            arch_path(cr, cx - 36, cy + 70, 72, 100)
            shape(cr, "marigold", (cx - 36, cy - 30, cx + 36, cy + 70))
            gem(cr, cx, cy - 74, 10, "gold", "round")
            cr.rectangle(cx - 70, cy + 74, 140, 16)
            shape(cr, "gold", (cx - 70, cy + 74, cx + 70, cy + 90))
            for i in range(6):
                tassel(cr, cx - 55 + i * 22, cy + 88, 16, "gold")
    return art


TOOL_COLORS = {1: "rani", 2: "saffron", 3: "emerald", 4: "peacock"}


def tool_art(n):
    def art(cr, w, h):
        kit.button(cr, w, h, TOOL_COLORS[n], radius=30)
        cx, cy = w / 2, h / 2 - 2
        if n == 1:    # a frame
            rounded_rect_path(cr, cx - 36, cy - 34, 72, 68, 10)
            shape(cr, "gold", (cx - 36, cy - 34, cx + 36, cy + 34))
            rounded_rect_path(cr, cx - 22, cy - 20, 44, 40, 4)
            fill(cr, "white")
            for x, y in ((cx - 36, cy - 34), (cx + 36, cy - 34), (cx - 36, cy + 34), (cx + 36, cy + 34)):
                dot(cr, x, y, 7, "gold_light")
        elif n == 2:  # a card
            cr.save()
            cr.translate(cx, cy)
            cr.rotate(-0.15)
            rounded_rect_path(cr, -30, -38, 60, 76, 6)
            shape(cr, "ivory", (-30, -38, 30, 38))
            rounded_rect_path(cr, -22, -30, 44, 60, 4)
            stroke(cr, "rani", 2.5)
            for k in range(3):
                cr.move_to(-14, 6 + k * 9)
                cr.line_to(14, 6 + k * 9)
            stroke(cr, "maroon", 2)
            star_path(cr, 0, -12, 9, 4, 4, 0)
            fill(cr, "gold")
            cr.restore()
        elif n == 3:  # a sticker
            star_path(cr, cx, cy + 2, 40, 18, 5)
            shape(cr, "turmeric", (cx - 40, cy - 40, cx + 40, cy + 40))
            highlight(cr, cx, cy, 30, 30, 0.4)
        elif n == 4:  # letters
            text_on_path_center(cr, "Aa", cx, cy + 20, 56, "DejaVu Serif", "white", "outline")
    return art


def invitation_background(cr, w, h):
    radial(cr, w / 2, h * 0.45, h * 0.7, (1.0, 0.92, 0.85), (0.98, 0.7, 0.68))
    cr.paint()
    top, bottom, seen = kit.bleed_top(VF), kit.bleed_bottom(VF), kit.seen_top(VF)
    for (x, y) in ((0, seen), (w, seen), (0, h), (w, h)):
        lotus_mandala(cr, x, y, 230, [(1.0, 0.85, 0.8), (0.99, 0.78, 0.74), "rose"], rings=4, petals=16,
                line=False, alpha=0.9)
    for j in range(-2, 16):
        for i in range(10):
            star_path(cr, i * 84 + (42 if j % 2 else 0), j * 90 + 30, 6, 2.5, 4, 0)
            fill(cr, "white", 0.5)
    # the desk the tools lie on
    P = lambda x, y: (x, (1024 - y) * VF)
    ty = P(0, 250)[1]
    cr.rectangle(0, ty, w, bottom - ty)
    set_gradient(cr, 0, ty, 0, h, [(0, (0.7, 0.42, 0.25)), (1, (0.5, 0.28, 0.15))])
    cr.fill()
    cr.rectangle(0, ty, w, 14)
    fill(cr, (0.82, 0.55, 0.32))
    rnd = random.Random(12)
    for _ in range(40):
        x, y = rnd.uniform(10, w - 10), rnd.uniform(P(0, 120)[1], h - 10)
        petal_path(cr, x, y, 24, 10, rnd.uniform(0, TAU))
        fill(cr, rnd.choice(["rose", "rani", "marigold", "saffron"]))
    for x in (0.18, 0.5, 0.82):
        fire_diya(cr, w * x, P(0, 60)[1], 100)
    for i in range(5):
        garland(cr, i * w / 5, seen + 10, (i + 1) * w / 5, seen + 10, 60, 17)
    for x in (30, w - 30):
        strand(cr, x, seen + 20, 330, 16)


def build_invitation(ctx):
    scene = "invitation"
    background(ctx, "IV_Bg.png", invitation_background, scene)
    for d in range(1, 11):
        picture(ctx, "IV_frameUse_%d.png" % d, INVITE_FRAME[1], VF, frame_art(d), scene)
        picture(ctx, "IV_CardUse_%d.png" % d, INVITE_CARD[1], VF, card_art(d), scene)
        picture(ctx, "IV_StickerUse_%d.png" % d, INVITE_STICKER[1], VF, sticker_art(d), scene)
        picture(ctx, "IV_TextUse_%d.png" % d, INVITE_TEXT[1], VF, text_art(d), scene)
    for n in range(1, 5):
        picture(ctx, "IV_maintool_%d.png" % n, INVITE_TOOL, VF, tool_art(n), scene)


def build(ctx):
    build_ring(ctx)
    build_gajra(ctx)
    build_mandap(ctx)
    build_invitation(ctx)
