"""The haldi ceremonies: mixing the paste in the brass urli, then rubbing it
onto the groom.

Every picture here is drawn in the scene's own design coordinates (768 x 1024,
y measured downwards from the top of the design area) and then cut out at the
place the scene puts it, so that pictures that lie on each other (the bowl's
back and front, the clean groom and the groom with haldi) line up exactly.
Both scenes are seen squeezed to 89 % and stretched 4/3 by a 9:16 window, so
round things are drawn flattened by SQUASH to come out round on screen.
"""

import math
import random

import cairo

import kit
from kit import GROOM  # the groom of every scene (kit/people.py)
from kit import DESIGN_H, LINE, SQUASH, brass_bowl, darken, diya, ellipse_path, fill_shaded, garland
from kit import gilded_outline, hanging_strand, lighten, marigold, outline, paint_union, paisley_path
from kit import petal_mandala, placed, radial_shadow, rounded_rect_path, screen_oval, set_gradient, set_rgba
from kit import shape, side_edges, sign_button, smooth_path, squashed, star_path
from kit import digit_path, hand_details, knuckles, limb_path, relaxed_hand
from kit import design_point as D


# Where the scenes put the pictures (design points, y up) and their sizes.
BOWL_AT = (396, 600)
BOWL_SIZE = (372, 292)
PASTE_AT = (401, 674)
PASTE_SIZE = (316, 84)
TABLE_AT = (382, 361)
TABLE_SIZE = (660, 398)
PANEL_SIZE = (768, 150)
BOTTLE_SIZE = (86, 190)
FLOWER_IN_BOTTLE = (43, 23)
FLOWER_SIZE = (58, 50)
HALDI_BOWL_SIZE = (170, 118)
SPOON_SIZE = (210, 112)
USED_SPOON_SIZE = (250, 250)
POUR_SIZE = (130, 230)
GROOM_AT = (386, 460)
GROOM_SIZE = (736, 1124)      # down to y = -102, as far as the groom in haldi
GROOM_HALDI_AT = (384, 409)
GROOM_HALDI_SIZE = (736, 1022)
BLINK_AT = (335, 762)
BLINK_SIZE = (210, 84)
NEXT_SIZE = (116, 98)

# The rim of the mixing bowl, in design points (y up): the paste sits just
# under it and the tools pour into its mouth.
RIM_CENTRE = (396, 690)
RIM_RX = 168
RIM_RY = 44
INNER_RX = 152
INNER_RY = 36
FOOT_BOTTOM = 230    # below the rim's centre: where the urli's foot meets the table


# --------------------------------------------------------------------------
# Backdrops


def banana_leaf(cr, x, y, length, angle, flip=1):
    cr.save()
    cr.translate(x, y)
    cr.rotate(angle)
    cr.scale(flip, 1)
    cr.move_to(0, 0)
    cr.curve_to(length * 0.25, -length * 0.12, length * 0.8, -length * 0.2, length, -length * 0.02)
    cr.curve_to(length * 0.75, length * 0.12, length * 0.3, length * 0.14, 0, 0)
    cr.close_path()
    fill_shaded(cr, "leaf", 0, -length * 0.2, length, length * 0.14)
    outline(cr, LINE * 0.75, darken("leaf", 0.45))
    cr.move_to(0, 0)
    cr.curve_to(length * 0.3, -length * 0.03, length * 0.7, -length * 0.06, length * 0.98, -length * 0.02)
    cr.set_line_width(2)
    set_rgba(cr, lighten("leaf", 0.4))
    cr.stroke()
    for i in range(1, 9):
        t = i / 9.0
        px, py = length * t, -length * 0.045 * math.sin(t * math.pi) - length * 0.01
        cr.move_to(px, py)
        cr.line_to(px + length * 0.06, py - length * 0.1 * math.sin(t * math.pi + 0.3))
        cr.move_to(px, py)
        cr.line_to(px + length * 0.06, py + length * 0.1 * math.sin(t * math.pi + 0.3))
    cr.set_line_width(1.5)
    set_rgba(cr, darken("leaf", 0.2), 0.7)
    cr.stroke()
    cr.restore()


def draw_haldi_bg(cr):
    w, h = 768, 1024
    top, bottom = kit.bleed_top(), kit.bleed_bottom()
    # Warm turmeric wall, lit from the top left.
    cr.rectangle(0, top, w, bottom - top)
    set_gradient(cr, 0, 0, w, h, [(0, lighten("turmeric", 0.45)), (0.6, lighten("turmeric", 0.15)),
                                  (1, lighten("marigold", 0.05))])
    cr.fill()
    # Soft vertical stripes of the wall cloth.
    for i in range(0, w, 64):
        cr.rectangle(i, top, 32, bottom - top)
    set_rgba(cr, "white", 0.10)
    cr.fill()
    # A big faint mandala behind the mixing bowl.
    squashed(cr, 396, 330)
    petal_mandala(cr, 0, 0, 330, lighten("saffron", 0.5), alpha=0.35)
    cr.restore()
    # Floor.
    floor_y = 700
    cr.rectangle(0, floor_y, w, bottom - floor_y)
    set_gradient(cr, 0, floor_y, 0, h, [(0, lighten("saffron", 0.2)), (1, darken("saffron", 0.1))])
    cr.fill()
    # A rangoli border on the floor edge.
    cr.rectangle(0, floor_y, w, 10)
    set_rgba(cr, "maroon")
    cr.fill()
    for i in range(13):
        x = 30 + i * 60
        cr.save()
        cr.translate(x, floor_y + 40)
        cr.scale(1, SQUASH)
        star_path(cr, 0, 0, 22, 10, 8)
        cr.restore()
        set_rgba(cr, ("rani", "emerald", "peacock")[i % 3], 0.8)
        cr.fill()
    # Drapes at both sides.
    for x, sgn in side_edges(w):
        cr.move_to(x, top)
        cr.line_to(x + sgn * 150, top)
        cr.curve_to(x + sgn * 110, 260, x + sgn * 40, 420, x + sgn * 70, 720)
        cr.line_to(x, 720)
        cr.close_path()
        fill_shaded(cr, "rani", x, top, x + sgn * 150, 720)
        outline(cr)
        for k in (45, 90):
            cr.move_to(x + sgn * k * 1.3, 10)
            cr.curve_to(x + sgn * k, 300, x + sgn * k * 0.4, 450, x + sgn * k * 0.5, 700)
        cr.set_line_width(3)
        set_rgba(cr, darken("rani", 0.25), 0.6)
        cr.stroke()
        # Gold tie-back.
        rounded_rect_path(cr, x + sgn * 20 - (60 if sgn < 0 else 0), 430, 60, 24, 10)
        shape(cr, "gold")
    # Banana leaves by the drapes, a haldi custom.
    banana_leaf(cr, 120, 690, 230, -1.2)
    banana_leaf(cr, 650, 690, 230, -1.95)
    # Top toran: a swag garland and hanging strings of marigolds, from the
    # screen's top edge.
    cr.save()
    cr.translate(0, kit.seen_top())
    cr.rectangle(0, top - kit.seen_top(), w, 34 - top + kit.seen_top())
    fill_shaded(cr, "maroon", 0, 0, w, 34)
    cr.new_path()
    for i in range(24):
        cr.move_to(i * 32, 34)
        cr.line_to(i * 32 + 16, 52)
        cr.line_to(i * 32 + 32, 34)
    cr.close_path()
    set_rgba(cr, "gold")
    cr.fill()
    colors = ("marigold", "saffron", "turmeric")
    for i, x in enumerate(range(160, 700, 120)):
        garland(cr, x, 60, x + 120, 60, 70, 15, colors)
    for x in range(160, 700, 120):
        end = 200 if (x // 120) % 2 else 260
        hanging_strand(cr, x, 60, end - 60, 14, ("saffron", "marigold"), tip="bell", spacing=1.55)
    cr.restore()
    # Diyas on the floor, warm light.
    for x in (82, 692):
        diya(cr, x, 947, 84)


def draw_boy_bg(cr):
    w, h = 768, 1024
    top, bottom = kit.bleed_top(), kit.bleed_bottom()
    cr.rectangle(0, top, w, bottom - top)
    set_gradient(cr, 0, 0, w, h, [(0, lighten("marigold", 0.55)), (1, lighten("saffron", 0.25))])
    cr.fill()
    # An arch of the haldi backdrop behind the groom.
    cx = 335
    cr.move_to(cx - 300, bottom)
    cr.line_to(cx - 300, 330)
    cr.curve_to(cx - 300, 120, cx - 120, 60, cx, 40)
    cr.curve_to(cx + 120, 60, cx + 300, 120, cx + 300, 330)
    cr.line_to(cx + 300, bottom)
    cr.close_path()
    fill_shaded(cr, lighten("turmeric", 0.25), cx - 300, 40, cx + 300, h)
    gilded_outline(cr, "gold", 14)
    squashed(cr, cx, 330)
    petal_mandala(cr, 0, 0, 240, lighten("marigold", 0.3), alpha=0.45)
    cr.restore()
    # Curtains of marigold strings at both sides (genda phool ladi), and the
    # top swag, from the screen's top edge.
    seen = kit.seen_top()
    colors = ("marigold", "saffron", "turmeric", "marigold")
    for i, x in enumerate(list(range(14, 60, 22)) + list(range(680, 770, 22))):
        start, end = seen + 20 + (i % 2) * 10, 760 + (i % 3) * 40
        hanging_strand(cr, x, start, end - start, 12, colors[i % 4:] + colors[:i % 4], tip="bell", spacing=1.55)
    cr.rectangle(0, top, w, seen + 30 - top)
    fill_shaded(cr, "maroon", 0, top, w, seen + 30)
    cr.new_path()
    for x in range(0, w, 128):
        garland(cr, x, seen + 40, x + 128, seen + 40, 50, 14, ("rani", "marigold", "saffron"))
    # Floor and a low seat (chowki) edge at the bottom.
    cr.rectangle(0, 900, w, bottom - 900)
    fill_shaded(cr, darken("saffron", 0.05), 0, 900, w, 1024)
    cr.new_path()
    cr.rectangle(0, 900, w, 8)
    set_rgba(cr, "maroon")
    cr.fill()
    for x in range(20, w, 70):
        cr.save()
        cr.translate(x, 955)
        cr.scale(1, SQUASH)
        marigold(cr, 0, 0, 9, "turmeric")
        cr.restore()
    diya(cr, 62, 989, 71)


# --------------------------------------------------------------------------
# The mixing bowl, its paste, the table and the panel


def rim_y():
    return DESIGN_H - RIM_CENTRE[1]


def bowl_body_path(cr):
    cx, cy = RIM_CENTRE[0], rim_y()
    rx, ry = RIM_RX, RIM_RY
    cr.move_to(cx - rx, cy)
    cr.curve_to(cx - rx + 4, cy + 150, cx - 90, cy + 210, cx - 70, cy + 222)
    cr.line_to(cx + 70, cy + 222)
    cr.curve_to(cx + 90, cy + 210, cx + rx - 4, cy + 150, cx + rx, cy)
    # Lower half of the rim, back to the start.
    cr.save()
    cr.translate(cx, cy)
    cr.scale(rx, ry)
    cr.arc(0, 0, 1, 0, math.pi)
    cr.restore()
    cr.close_path()


def bowl_foot(cr):
    """The ring the urli stands on, seen from a little above like the table:
    a short band between two ellipses, its lower edge on the table top."""
    cx, cy = RIM_CENTRE[0], rim_y()
    top, bottom, rx, ry = cy + 204, cy + FOOT_BOTTOM - 12, 92, 12
    cr.move_to(cx - rx, top)
    cr.line_to(cx - rx + 4, bottom)
    cr.save()
    cr.translate(cx, bottom)
    cr.scale(rx - 4, ry)
    cr.arc_negative(0, 0, 1, math.pi, 0)
    cr.restore()
    cr.line_to(cx + rx, top)
    cr.close_path()
    fill_shaded(cr, darken("gold", 0.1), cx - rx, top, cx + rx, bottom + ry)
    outline(cr)


def draw_bowl_down(cr):
    bowl_foot(cr)
    cx, cy = RIM_CENTRE[0], rim_y()
    bowl_body_path(cr)
    shape(cr, "gold")
    # Whole rim ring and the dark inside.
    ellipse_path(cr, cx, cy, RIM_RX, RIM_RY)
    shape(cr, "gold_light")
    ellipse_path(cr, cx, cy + 3, INNER_RX, INNER_RY)
    set_gradient(cr, 0, cy - INNER_RY, 0, cy + INNER_RY, [(0, darken("gold", 0.55)),
                                                          (1, darken("gold", 0.2))])
    cr.fill_preserve()
    outline(cr, LINE * 0.75)


def draw_bowl_up(cr):
    """The front of the urli: the lower half of the rim and the belly, which
    hide the bottom of the paste and the stirring spoon."""
    cx, cy = RIM_CENTRE[0], rim_y()
    bowl_foot(cr)
    # Belly up to the inner rim's front edge.
    cr.move_to(cx - RIM_RX, cy)
    cr.curve_to(cx - RIM_RX + 4, cy + 150, cx - 90, cy + 210, cx - 70, cy + 222)
    cr.line_to(cx + 70, cy + 222)
    cr.curve_to(cx + 90, cy + 210, cx + RIM_RX - 4, cy + 150, cx + RIM_RX, cy)
    cr.line_to(cx + INNER_RX, cy + 3)
    cr.save()
    cr.translate(cx, cy + 3)
    cr.scale(INNER_RX, INNER_RY)
    cr.arc(0, 0, 1, 0, math.pi)
    cr.restore()
    cr.close_path()
    shape(cr, "gold")
    # The front half of the rim band.
    cr.save()
    cr.translate(cx, cy)
    cr.scale(RIM_RX, RIM_RY)
    cr.arc(0, 0, 1, 0, math.pi)
    cr.restore()
    cr.line_to(cx - INNER_RX, cy + 3)
    cr.save()
    cr.translate(cx, cy + 3)
    cr.scale(INNER_RX, INNER_RY)
    cr.arc_negative(0, 0, 1, math.pi, 0)
    cr.restore()
    cr.close_path()
    shape(cr, "gold_light")
    # Engraved band with little paisleys and a shine.
    band_y = cy + 90
    cr.move_to(cx - RIM_RX + 18, band_y - 10)
    cr.curve_to(cx - 60, band_y + 30, cx + 60, band_y + 30, cx + RIM_RX - 18, band_y - 10)
    cr.set_line_width(3)
    set_rgba(cr, darken("gold", 0.35))
    cr.stroke()
    for i in range(-3, 4):
        x = cx + i * 38
        y = band_y + 14 - abs(i) * 5
        paisley_path(cr, x, y + 14, 20, 0.3 * i)
        set_rgba(cr, "maroon", 0.8)
        cr.fill()
    cr.move_to(cx - RIM_RX + 30, cy + 40)
    cr.curve_to(cx - RIM_RX + 36, cy + 120, cx - 110, cy + 170, cx - 80, cy + 190)
    cr.set_line_width(10)
    set_rgba(cr, "white", 0.35)
    cr.stroke()


def draw_paste(cr):
    cx, cy = PASTE_AT[0], DESIGN_H - PASTE_AT[1]
    rx, ry = 148, 32
    ellipse_path(cr, cx, cy, rx, ry)
    set_gradient(cr, cx - rx, cy - ry, cx + rx, cy + ry, [(0, lighten("turmeric", 0.3)), (0.6, "turmeric"),
                                                          (1, darken("marigold", 0.05))])
    cr.fill_preserve()
    cr.set_line_width(2.5)
    set_rgba(cr, darken("marigold", 0.2))
    cr.stroke()
    # Swirls of the stirring, a gloss and a few petals.
    cr.save()
    cr.translate(cx, cy)
    cr.scale(1, ry / rx)
    for k in (0.35, 0.6, 0.82):
        cr.arc(0, 0, rx * k, 0.4 + k, 0.4 + k + 2.4)
        cr.new_sub_path()
    cr.restore()
    cr.set_line_width(3)
    set_rgba(cr, darken("marigold", 0.15), 0.7)
    cr.stroke()
    ellipse_path(cr, cx - 50, cy - 10, 40, 8)
    set_rgba(cr, "white", 0.45)
    cr.fill()
    for px, py, c in ((cx + 70, cy - 6, "rani"), (cx - 90, cy + 8, "saffron"), (cx + 20, cy + 14, "rose")):
        cr.save()
        cr.translate(px, py)
        cr.scale(1, 0.55)
        for i in range(5):
            a = i * 2 * math.pi / 5
            ellipse_path(cr, math.cos(a) * 7, math.sin(a) * 7, 6, 6)
        cr.restore()
        set_rgba(cr, c)
        cr.fill()


def draw_table(cr):
    """A low wooden chowki under a maroon cloth with a gold border, seen from
    a little above: its top runs back towards the vanishing point (the back
    edge shorter than the front), the back legs stand behind, and the urli
    stands on the top, its foot in its own soft shadow."""
    x0, x1 = TABLE_AT[0] - 310, TABLE_AT[0] + 310
    inset = 64                                   # how much shorter the back edge looks
    top_back, top_front = DESIGN_H - 556, DESIGN_H - 420
    apron = DESIGN_H - 344
    # The back legs, behind and a little inward, then the front ones.
    for lx, top, bottom, w, shade in ((x0 + inset + 30, top_back + 40, DESIGN_H - 230, 14, 0.45),
                                      (x1 - inset - 30, top_back + 40, DESIGN_H - 230, 14, 0.45),
                                      (x0 + 40, apron, DESIGN_H - 168, 24, 0.3),
                                      (x1 - 40, apron, DESIGN_H - 168, 24, 0.3)):
        cr.move_to(lx - w, top)
        cr.line_to(lx + w, top)
        cr.line_to(lx + w * 0.7, bottom)
        cr.line_to(lx - w * 0.7, bottom)
        cr.close_path()
        shape(cr, darken("maroon", shade))
    # The top, under the cloth: lit towards the back, with the weave's lines
    # running to the vanishing point.
    def top(c):
        c.move_to(x0 + inset, top_back)
        c.line_to(x1 - inset, top_back)
        c.line_to(x1, top_front)
        c.line_to(x0, top_front)
        c.close_path()

    top(cr)
    set_gradient(cr, 0, top_back, 0, top_front, [(0, lighten("maroon", 0.22)), (1, lighten("maroon", 0.06))])
    cr.fill()
    cr.save()
    top(cr)
    cr.clip()
    vx, vy = TABLE_AT[0], top_back - 900        # the vanishing point, far above
    for i in range(1, 12):
        fx = x0 + (x1 - x0) * i / 12.0
        cr.move_to(fx, top_front)
        cr.line_to(vx, vy)
    cr.set_line_width(1.5)
    set_rgba(cr, darken("maroon", 0.25), 0.35)
    cr.stroke()
    # the gold border round the top, narrower at the back
    cr.move_to(x0 + inset + 14, top_back + 10)
    cr.line_to(x1 - inset - 14, top_back + 10)
    cr.line_to(x1 - 20, top_front - 14)
    cr.line_to(x0 + 20, top_front - 14)
    cr.close_path()
    cr.set_line_width(6)
    set_rgba(cr, "gold", 0.9)
    cr.stroke()
    # where the urli stands: its foot's soft contact shadow, falling a little
    # to the right, away from the light
    cx, cy = RIM_CENTRE[0] + 12, rim_y() + FOOT_BOTTOM + 4
    for rx, ry, a in ((150, 30, 0.18), (118, 22, 0.22), (96, 15, 0.3)):
        g = cairo.RadialGradient(0, 0, 0, 0, 0, 1)
        g.add_color_stop_rgba(0, 0.2, 0.04, 0.04, a)
        g.add_color_stop_rgba(1, 0.2, 0.04, 0.04, 0)
        g.set_matrix(cairo.Matrix(1.0 / rx, 0, 0, 1.0 / ry, -cx / rx, -cy / ry))
        ellipse_path(cr, cx, cy, rx, ry)
        cr.set_source(g)
        cr.fill()
    cr.restore()
    top(cr)
    outline(cr)
    # The cloth's front drop with a scalloped gold hem, folding a little
    # where it falls over the front corners.
    cr.move_to(x0, top_front)
    cr.line_to(x1, top_front)
    cr.curve_to(x1 + 6, top_front + 30, x1 + 6, apron - 20, x1 + 4, apron)
    n = 14
    for i in range(n):
        xa = x1 + 4 - (x1 - x0 + 8) * i / n
        xb = x1 + 4 - (x1 - x0 + 8) * (i + 1) / n
        cr.curve_to(xa - 8, apron + 26, xb + 8, apron + 26, xb, apron)
    cr.curve_to(x0 - 6, apron - 20, x0 - 6, top_front + 30, x0, top_front)
    cr.close_path()
    fill_shaded(cr, "maroon", x0, top_front, x1, apron)
    outline(cr)
    for fx in (x0 + 30, x1 - 30):
        cr.move_to(fx, top_front + 6)
        cr.curve_to(fx + (8 if fx < 384 else -8), top_front + 40, fx, apron - 30, fx, apron + 8)
        cr.set_line_width(6)
        set_rgba(cr, darken("maroon", 0.3), 0.5)
        cr.stroke()
    cr.rectangle(x0 + 4, top_front + 8, x1 - x0 - 8, 14)
    set_rgba(cr, "gold")
    cr.fill()
    for i in range(n):
        x = x0 + (x1 - x0) * (i + 0.5) / n
        cr.save()
        cr.translate(x, apron - 18)
        cr.scale(1, SQUASH)
        star_path(cr, 0, 0, 12, 5.5, 6)
        cr.restore()
        set_rgba(cr, "gold_light")
        cr.fill()
    # Marigolds scattered on the cloth, smaller towards the back.
    for x, y, r in ((x0 + 90, top_front - 24, 15), (x1 - 96, top_front - 30, 15), (x1 - 140, top_back + 36, 11),
                    (x0 + 130, top_back + 40, 11)):
        cr.save()
        cr.translate(x, y)
        cr.scale(1, SQUASH)
        marigold(cr, 0, 0, r)
        cr.restore()


def draw_panel(cr, w, h):
    """The tool shelf: a wooden board with a gold trim. It is stretched
    vertically by the scenes (x1 to x2), so it holds only horizontal bands."""
    rounded_rect_path(cr, 3, 3, w - 6, h - 6, 18)
    set_gradient(cr, 0, 0, 0, h, [(0, lighten("maroon", 0.3)), (0.5, "maroon"), (1, darken("maroon", 0.25))])
    cr.fill_preserve()
    outline(cr)
    for y, th, c in ((12, 8, "gold"), (h - 20, 8, "gold"), (24, 3, "gold_light"), (h - 27, 3, "gold_light")):
        cr.rectangle(14, y, w - 28, th)
        set_rgba(cr, c)
        cr.fill()
    # A faint woven band in the middle.
    for x in range(30, w - 30, 24):
        cr.move_to(x, h * 0.5 - 6)
        cr.line_to(x + 12, h * 0.5)
        cr.line_to(x, h * 0.5 + 6)
    cr.set_line_width(2.5)
    set_rgba(cr, "gold", 0.35)
    cr.stroke()
    cr.rectangle(14, 34, w - 28, 10)
    set_rgba(cr, "white", 0.12)
    cr.fill()


# --------------------------------------------------------------------------
# The three tools


def bottle_path(cr, w, h):
    """A gulab-pash (rose-water sprinkler): round belly, long neck, a little
    dome at the spout."""
    cx = w / 2.0
    by = h - 62
    cr.move_to(cx - 9, 42)
    cr.line_to(cx - 9, by - 48)
    cr.curve_to(cx - 44, by - 36, cx - 42, by + 42, cx - 24, h - 18)
    cr.line_to(cx + 24, h - 18)
    cr.curve_to(cx + 42, by + 42, cx + 44, by - 36, cx + 9, by - 48)
    cr.line_to(cx + 9, 42)
    cr.close_path()


def draw_bottle(cr, w, h, with_flower):
    cx = w / 2.0
    # Base.
    rounded_rect_path(cr, cx - 30, h - 26, 60, 20, 8)
    shape(cr, "gold")
    bottle_path(cr, w, h)
    cr.save()
    cr.clip_preserve()
    g = cairo.LinearGradient(0, 0, w, 0)
    g.add_color_stop_rgba(0, *lighten("rose", 0.5), 1)
    g.add_color_stop_rgba(1, *lighten("rose", 0.1), 1)
    cr.set_source(g)
    cr.fill_preserve()
    # Rose water inside.
    cr.rectangle(0, h - 118, w, 120)
    set_rgba(cr, "rani", 0.55)
    cr.fill()
    cr.rectangle(cx - 20, 50, 6, h - 80)
    set_rgba(cr, "white", 0.5)
    cr.fill()
    cr.restore()
    outline(cr)
    # Gold collar and the little dome with the sprinkler spout.
    rounded_rect_path(cr, cx - 14, 60, 28, 12, 5)
    shape(cr, "gold")
    cr.move_to(cx - 14, 44)
    cr.curve_to(cx - 16, 22, cx - 4, 16, cx, 8)
    cr.curve_to(cx + 4, 16, cx + 16, 22, cx + 14, 44)
    cr.close_path()
    shape(cr, "gold")
    ellipse_path(cr, cx, 6, 4, 4)
    set_rgba(cr, "gold_light")
    cr.fill()
    if with_flower:
        cr.save()
        cr.translate(FLOWER_IN_BOTTLE[0] - FLOWER_SIZE[0] / 2.0, h - FLOWER_IN_BOTTLE[1] - FLOWER_SIZE[1] / 2.0)
        draw_flower(cr, *FLOWER_SIZE)
        cr.restore()


def draw_flower(cr, w, h):
    """A pink rose tucked at the bottle's foot, with two leaves."""
    cx, cy = w / 2.0, h / 2.0 + 2
    for sgn in (-1, 1):
        cr.save()
        cr.translate(cx + sgn * 16, cy + 8)
        cr.rotate(sgn * 0.5)
        ellipse_path(cr, 0, 0, 13, 6)
        cr.restore()
        shape(cr, "leaf")
    cr.save()
    cr.translate(cx, cy)
    cr.scale(1, SQUASH)
    for k, c in ((1.0, "rani"), (0.7, lighten("rani", 0.2)), (0.4, lighten("rani", 0.4))):
        for i in range(5):
            a = 2 * math.pi * i / 5 + k * 2
            ellipse_path(cr, math.cos(a) * 9 * k, math.sin(a) * 9 * k, 10 * k, 10 * k)
            set_rgba(cr, c)
            cr.fill()
    cr.arc(0, 0, 18, 0, 2 * math.pi)
    cr.restore()
    cr.set_line_width(2.5)
    set_rgba(cr, "outline")
    cr.stroke()
    cr.save()
    cr.translate(cx, cy)
    cr.scale(1, SQUASH)
    cr.arc(0, 0, 5, 0, 2 * math.pi)
    cr.restore()
    set_rgba(cr, darken("rani", 0.35))
    cr.fill()


def draw_haldi_bowl(cr, w, h):
    """A small brass katori heaped with turmeric powder."""
    cx = w / 2.0
    rim = 44
    # Heap of powder.
    cr.move_to(cx - 70, rim + 4)
    cr.curve_to(cx - 50, 8, cx + 46, 2, cx + 70, rim + 4)
    cr.close_path()
    fill_shaded(cr, "turmeric", cx - 70, 0, cx + 70, rim)
    outline(cr, LINE * 0.75)
    rng = random.Random(41)
    for _ in range(26):
        x = cx + rng.uniform(-55, 55)
        y = rng.uniform(20, rim)
        if y > rim - 30 * (1 - abs(x - cx) / 70.0) - 4:
            ellipse_path(cr, x, y, 2.2, 2.2)
            set_rgba(cr, darken("marigold", 0.15), 0.8)
            cr.fill()
    # The bowl.
    brass_bowl(cr, cx, rim, h - 12, 78, 10, (4, 60), 40)
    ellipse_path(cr, cx, rim + 1, 68, 6)
    set_rgba(cr, "turmeric")
    cr.fill()
    for i in range(-2, 3):
        cr.save()
        cr.translate(cx + i * 24, rim + 34 - abs(i) * 3)
        cr.scale(1, SQUASH)
        marigold(cr, 0, 0, 8, "rani")
        cr.restore()
    cr.move_to(cx - 58, rim + 16)
    cr.curve_to(cx - 54, rim + 40, cx - 34, h - 26, cx - 18, h - 22)
    cr.set_line_width(6)
    set_rgba(cr, "white", 0.35)
    cr.stroke()


def spoon_path(cr, length, width):
    """A brass ladle along +y from the handle's end (0, 0) to the scoop."""
    sw = width
    cr.move_to(-5, 0)
    cr.curve_to(-7, length * 0.3, -5, length * 0.55, -6, length - sw * 1.5)
    cr.curve_to(-sw * 0.9, length - sw * 1.4, -sw, length - sw * 0.1, 0, length)
    cr.curve_to(sw, length - sw * 0.1, sw * 0.9, length - sw * 1.4, 6, length - sw * 1.5)
    cr.curve_to(5, length * 0.55, 7, length * 0.3, 5, 0)
    cr.close_path()


def draw_spoon(cr, length, width):
    spoon_path(cr, length, width)
    shape(cr, "gold")
    # Knob at the handle's end and a shine.
    cr.save()
    cr.scale(1, 1)
    ellipse_path(cr, 0, 0, 9, 9)
    cr.restore()
    shape(cr, "gold_light")
    ellipse_path(cr, -sw_off(width), length - width * 0.7, width * 0.3, width * 0.45)
    set_rgba(cr, "white", 0.4)
    cr.fill()


def sw_off(width):
    return width * 0.3


def draw_panel_spoon(cr, w, h):
    """The ladle lying on the shelf, handle to the left."""
    cr.save()
    cr.translate(22, h * 0.72)
    cr.rotate(-math.pi / 2 - 0.25)
    draw_spoon(cr, 180, 30)
    cr.restore()


def draw_used_spoon(cr, w, h):
    """The spoon in the hand. The scene turns it 45 degrees anticlockwise (the
    angle the pouring leaves), so it is drawn turned the other way: while
    stirring it stands in the paste, scoop down, handle leaning a little to
    the right."""
    cr.save()
    cr.translate(w / 2.0, h / 2.0)
    cr.rotate(math.radians(45 + 20))
    cr.translate(0, -118)
    draw_spoon(cr, 236, 30)
    cr.restore()


# --------------------------------------------------------------------------
# The pouring animation: turmeric falling from the tipped katori into the urli


def draw_pour(frame):
    def draw(cr, w, h):
        # Lip of the tipped katori and the mouth of the urli, in this picture.
        lip = (POUR_SIZE[0] / 2.0 + 16, POUR_SIZE[1] / 2.0 - 37)
        land = (POUR_SIZE[0] / 2.0 - 16, POUR_SIZE[1] / 2.0 + 96)
        reach = (0.35, 0.7, 1.0, 1.0, 1.0)[frame - 1]
        top = (0.0, 0.0, 0.0, 0.15, 0.55)[frame - 1]
        width = (16, 20, 22, 22, 12)[frame - 1]
        rng = random.Random(100 + frame)

        def at(t):
            x = lip[0] + (land[0] - lip[0]) * t - 14 * math.sin(t * math.pi) * (1 - t)
            y = lip[1] + (land[1] - lip[1]) * t
            return x, y

        steps = 24
        pts_l, pts_r = [], []
        for i in range(steps + 1):
            t = top + (reach - top) * i / steps
            x, y = at(t)
            half = width * (0.5 + 0.35 * t) / 2 + 1.5 * math.sin(i * 1.7)
            pts_l.append((x - half, y))
            pts_r.append((x + half, y))
        cr.move_to(*pts_l[0])
        for p in pts_l[1:]:
            cr.line_to(*p)
        for p in reversed(pts_r):
            cr.line_to(*p)
        cr.close_path()
        set_gradient(cr, lip[0] - 20, 0, lip[0] + 20, 0, [(0, lighten("turmeric", 0.3)), (1, "marigold")])
        cr.fill_preserve()
        outline(cr, LINE * 0.6, darken("marigold", 0.3))
        # Powder specks around the stream.
        for _ in range(30):
            t = rng.uniform(top, reach)
            x, y = at(t)
            x += rng.uniform(-24, 24)
            ellipse_path(cr, x, y, 2.5, 2.5)
            set_rgba(cr, rng.choice(("turmeric", "marigold", "saffron")), 0.9)
            cr.fill()
        if reach >= 1.0:
            # A little cloud where it lands.
            size = (0, 0, 1.0, 1.4, 1.1)[frame - 1]
            for i in range(7):
                a = math.pi * (0.1 + 0.8 * i / 6)
                ellipse_path(cr, land[0] + math.cos(a) * 26 * size, land[1] - math.sin(a) * 12 * size,
                             12 * size, 9 * size)
                set_rgba(cr, lighten("turmeric", 0.35), 0.85)
                cr.fill()

    return draw


# --------------------------------------------------------------------------
# The groom


def pts_down(pts):
    return [D(x, y) for x, y in pts]


# The groom's shape (design points, y up), wide enough around the check
# points that every one of them lies on paint. He stands at ease with his
# weight on his right: the left arm hangs straight from a slightly lower
# shoulder, the right one bends a little more at the elbow. Each arm runs
# through its joints (x, y, half width): shoulder, upper arm, elbow,
# forearm, wrist; the hands hang relaxed below the wrists.
LEFT_ARM = [(196, 522, 64), (140, 440, 58), (96, 312, 42), (82, 200, 36), (86, 104, 29)]
RIGHT_ARM = [(480, 524, 62), (536, 440, 54), (586, 310, 45), (574, 200, 40), (546, 100, 29)]
TORSO = [(160, 560), (230, 600), (292, 612), (380, 612), (440, 600), (512, 562), (470, 300), (470, -10),
         (180, -10), (190, 300)]
HEAD = (335, 748)
HEAD_R = (126, 140)  # as seen on screen
EYES = (D(288, 762), D(382, 762))  # in the drawing space


def arm_down(joints):
    return [D(x, y) + (r,) for x, y, r in joints]


def groom_hand(joints, side):
    """The relaxed hand below the wrist of the arm through `joints` (design
    points), in the drawing space: (palm, fingers, nails) of relaxed_hand."""
    (ex, ey, _), (wx, wy, wr) = joints[-2], joints[-1]
    return relaxed_hand(D(ex, ey), D(wx, wy), wr, -side)


def groom_skin_parts():
    def left_arm(cr):
        limb_path(cr, arm_down(LEFT_ARM), round_root=True)

    def right_arm(cr):
        limb_path(cr, arm_down(RIGHT_ARM), round_root=True)

    def torso(cr):
        smooth_path(cr, pts_down(TORSO), tension=0.35)

    def neck(cr):
        # wide enough for a man's neck, flaring into the slope of the shoulders
        pts = [(292, 680), (378, 680), (384, 632), (410, 600), (450, 588), (220, 588), (260, 600), (286, 632)]
        smooth_path(cr, pts_down(pts), tension=0.4)

    def left_shoulder(cr):
        screen_oval(cr, *D(200, 520), 80, 80)

    def right_shoulder(cr):
        screen_oval(cr, *D(478, 520), 80, 80)

    def with_hand(arm, joints, side):
        palm, fingers, _ = groom_hand(joints, side)

        def limb(cr):
            arm(cr)
            for j in [palm] + fingers:
                cr.new_sub_path()
                limb_path(cr, j)
        return limb

    left_limb, right_limb = with_hand(left_arm, LEFT_ARM, -1), with_hand(right_arm, RIGHT_ARM, 1)

    return [torso, neck, left_shoulder, right_shoulder, left_limb, right_limb]


def vest_path(cr):
    """The groom's white sleeveless kurta: the torso below a deep round neck,
    inside the arms."""
    pts = [(238, 586), (270, 520), (335, 470), (400, 520), (432, 590), (470, 560), (486, 420), (480, 200),
           (486, -10), (170, -10), (184, 200), (178, 420), (200, 560)]
    smooth_path(cr, pts_down(pts), tension=0.3)


def head_paths(cr):
    cx, cy = D(*HEAD)
    screen_oval(cr, cx, cy, HEAD_R[0], HEAD_R[1])


def draw_face(cr, with_haldi=False):
    cx, cy = D(*HEAD)
    rx, ry = HEAD_R[0], HEAD_R[1] * SQUASH
    # Ears.
    for sgn in (-1, 1):
        screen_oval(cr, cx + sgn * (rx - 6), cy + 10, 24, 34)
        shape(cr, GROOM["skin"])
        screen_oval(cr, cx + sgn * (rx - 4), cy + 10, 11, 18)
        set_rgba(cr, GROOM["skin_shade"])
        cr.fill()
    head_paths(cr)
    shape(cr, GROOM["skin"])
    if with_haldi:
        face_haldi(cr)
    # Hair: a neat dark cap with a side wave.
    cr.move_to(cx - rx - 4, cy + 6)
    cr.curve_to(cx - rx - 14, cy - ry * 1.2, cx + rx * 0.4, cy - ry * 1.45, cx + rx + 4, cy - ry * 0.35)
    cr.curve_to(cx + rx + 8, cy - 2, cx + rx - 2, cy + 10, cx + rx - 8, cy + 4)
    cr.curve_to(cx + rx - 14, cy - ry * 0.45, cx + 40, cy - ry * 0.62, cx - 10, cy - ry * 0.52)
    cr.curve_to(cx - 60, cy - ry * 0.72, cx - rx + 6, cy - ry * 0.4, cx - rx + 10, cy + 10)
    cr.close_path()
    shape(cr, GROOM["hair"])
    cr.move_to(cx - 40, cy - ry * 1.02)
    cr.curve_to(cx + 10, cy - ry * 1.12, cx + 60, cy - ry * 0.95, cx + 90, cy - ry * 0.7)
    cr.set_line_width(6)
    set_rgba(cr, lighten(GROOM["hair"], 0.25), 0.8)
    cr.stroke()
    # Brows.
    for x, y in EYES:
        cr.move_to(x - 26, y - 34)
        cr.curve_to(x - 10, y - 46, x + 12, y - 46, x + 26, y - 36)
        cr.set_line_width(7)
        set_rgba(cr, GROOM["hair"])
        cr.stroke()
    draw_open_eyes(cr)
    # Nose and a big smile.
    x, y = D(335, 712)
    cr.move_to(x - 4, y - 18)
    cr.curve_to(x - 10, y, x - 2, y + 6, x + 8, y + 2)
    cr.set_line_width(3)
    set_rgba(cr, GROOM["skin_shade"])
    cr.stroke()
    x, y = D(335, 672)
    cr.move_to(x - 36, y - 10)
    cr.curve_to(x - 24, y + 22, x + 24, y + 22, x + 36, y - 10)
    cr.close_path()
    fill_shaded(cr, "maroon", x - 36, y - 10, x + 36, y + 20)
    outline(cr, 3)
    cr.move_to(x - 30, y - 8)
    cr.line_to(x + 30, y - 8)
    cr.line_to(x + 26, y - 1)
    cr.line_to(x - 26, y - 1)
    cr.close_path()
    set_rgba(cr, "white")
    cr.fill()
    x, y = D(335, 664)
    screen_oval(cr, x, y, 14, 7)
    set_rgba(cr, "rose")
    cr.fill()
    # Rosy cheeks.
    for sgn in (-1, 1):
        screen_oval(cr, *D(335 + sgn * 78, 700), 20, 12)
        set_rgba(cr, "rose", 0.55)
        cr.fill()


def draw_open_eyes(cr):
    for x, y in EYES:
        screen_oval(cr, x, y, 25, 31)
        shape(cr, "white")
        screen_oval(cr, x + 3, y + 3, 17, 22)
        fill_shaded(cr, GROOM["iris"], x - 14, y - 18, x + 17, y + 21)
        cr.new_path()
        screen_oval(cr, x + 3, y + 3, 10, 13)
        set_rgba(cr, GROOM["hair"])
        cr.fill()
        screen_oval(cr, x - 5, y - 7, 7, 8)
        set_rgba(cr, "white")
        cr.fill()
        screen_oval(cr, x + 9, y + 10, 3.5, 3.5)
        set_rgba(cr, "white")
        cr.fill()
        # Upper lash line.
        cr.save()
        cr.translate(x, y)
        cr.scale(25, 31 * SQUASH)
        cr.arc(0, 0, 1, math.pi * 1.08, math.pi * 1.92)
        cr.restore()
        cr.set_line_width(5)
        set_rgba(cr, "outline")
        cr.stroke()


def draw_closed_eyes(cr):
    """Eyelids over both eyes: the blink of the groom."""
    for x, y in EYES:
        screen_oval(cr, x, y, 29, 35)
        fill_shaded(cr, GROOM["skin"], x - 29, y - 30, x + 29, y + 30)
        cr.new_path()
        cr.move_to(x - 24, y + 2)
        cr.curve_to(x - 12, y + 14, x + 12, y + 14, x + 24, y + 2)
        cr.set_line_width(5)
        set_rgba(cr, "outline")
        cr.set_line_cap(cairo.LINE_CAP_ROUND)
        cr.stroke()
        for t in (-0.6, 0, 0.6):
            bx = x + t * 20
            by = y + 2 + 10 * (1 - t * t)
            cr.move_to(bx, by)
            cr.line_to(bx + t * 6, by + 8)
        cr.set_line_width(3)
        cr.stroke()


def draw_hands_of_groom(cr):
    """Wrist threads (the kalava tied for the ceremony), the hands' knuckles
    and nails, the crease inside each elbow and a soft shade along each
    arm's inner side."""
    for joints, side in ((LEFT_ARM, -1), (RIGHT_ARM, 1)):
        (ex, ey, _), (wx, wy, wr) = joints[-2], joints[-1]
        n = math.hypot(wx - ex, wy - ey)
        ux, uy = (wx - ex) / n, (wy - ey) / n
        cx, cy = wx + ux * 6, wy + uy * 6
        thread = [D(cx + uy * wr * 1.05, cy - ux * wr * 1.05), D(cx, cy - 8), D(cx - uy * wr * 1.05, cy + ux * wr * 1.05)]
        for width, color in ((12, "outline"), (7, "rani")):
            smooth_path(cr, thread, closed=False)
            cr.set_line_width(width)
            set_rgba(cr, color)
            cr.stroke()
        hand_details(cr, *groom_hand(joints, side), GROOM)
        # the elbow's inner crease and the shade down the inner side
        x, y, r = joints[2]
        cr.move_to(*D(x - side * r * 0.9, y + 6))
        cr.curve_to(*D(x - side * r * 0.6, y + 14), *D(x - side * r * 0.25, y + 12), *D(x - side * r * 0.05, y + 2))
        cr.set_line_width(3)
        set_rgba(cr, GROOM["skin_shade"])
        cr.stroke()
        inner = [D(jx - side * jr * 0.7, jy) for jx, jy, jr in joints[1:]]
        smooth_path(cr, inner, closed=False)
        cr.set_line_width(12)
        set_rgba(cr, GROOM["skin_shade"], 0.3)
        cr.stroke()


def haldi_coat(cr, rng, box):
    """A coat of turmeric paste rubbed over the current clip: an even layer,
    the finger streaks of the rubbing and a few thicker lumps."""
    x0, y0, x1, y1 = box
    g = cairo.LinearGradient(x0, y0, x1, y1)
    g.add_color_stop_rgba(0, *lighten("turmeric", 0.2), 0.93)
    g.add_color_stop_rgba(1, *darken("turmeric", 0.05), 0.93)
    cr.rectangle(x0, y0, x1 - x0, y1 - y0)
    cr.set_source(g)
    cr.fill()
    for _ in range(int((x1 - x0) * (y1 - y0) / 2500)):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        a = rng.uniform(-0.6, 0.6) + math.pi / 2
        length = rng.uniform(30, 70)
        cr.move_to(x, y)
        cr.curve_to(x + math.cos(a) * length * 0.3 + 8, y + math.sin(a) * length * 0.3,
                    x + math.cos(a) * length * 0.7 - 8, y + math.sin(a) * length * 0.7,
                    x + math.cos(a) * length, y + math.sin(a) * length)
        cr.set_line_width(rng.uniform(5, 10))
        cr.set_line_cap(cairo.LINE_CAP_ROUND)
        if rng.random() < 0.5:
            set_rgba(cr, lighten("turmeric", 0.45), 0.55)
        else:
            set_rgba(cr, darken("marigold", 0.05), 0.45)
        cr.stroke()
    for _ in range(int((x1 - x0) * (y1 - y0) / 9000)):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        screen_oval(cr, x, y, rng.uniform(5, 10))
        set_rgba(cr, lighten("turmeric", 0.5), 0.8)
        cr.fill()


def face_haldi(cr):
    """Paste on the cheeks, the chin and the forehead, clear of the eyes,
    brows and smile (so the blink's eyelids match both pictures)."""
    cr.save()
    head_paths(cr)
    cr.clip()
    rng = random.Random(5)
    for (x, y, r) in ((252, 700, 40), (418, 700, 40), (335, 628, 30), (300, 836, 26), (372, 836, 26),
                      (228, 760, 16), (442, 760, 16)):
        cx, cy = D(x, y)
        blob = []
        for k in range(10):
            a = 2 * math.pi * k / 10
            q = r * rng.uniform(0.85, 1.15)
            blob.append((cx + math.cos(a) * q, cy + math.sin(a) * q * SQUASH))
        smooth_path(cr, blob)
    cr.clip()
    haldi_coat(cr, rng, (180, 150, 490, 420))
    cr.restore()


def draw_kurta_folds(cr):
    """Where the cloth folds: drapes falling from under each arm towards the
    waist, gathered a little more on the side he leans to, and the creases
    at the waist where the body bends; each fold a shade with a lit edge."""
    folds = [((192, 430), (214, 330), (250, 250), (268, 170)),
             ((200, 300), (220, 230), (236, 160), (236, 80)),
             ((478, 430), (458, 330), (424, 250), (404, 170)),
             ((474, 320), (452, 240), (440, 170), (446, 90)),
             ((470, 200), (446, 178), (420, 168))]
    for pts in folds:
        for dx, width, color, alpha in ((4, 7, lighten("ivory", 0.6), 0.9), (0, 9, darken("ivory", 0.18), 0.55)):
            smooth_path(cr, [D(x + dx, y) for x, y in pts], closed=False)
            cr.set_line_width(width)
            cr.set_line_cap(cairo.LINE_CAP_ROUND)
            set_rgba(cr, color, alpha)
            cr.stroke()
        smooth_path(cr, pts_down(pts), closed=False)
        cr.set_line_width(1.6)
        set_rgba(cr, "outline", 0.2)
        cr.stroke()


def within_the_canvas(cr):
    """Clips to the part of the groom that the reveal canvas covers (design y
    0 up): below it, where the squeezed screen still shows him, nothing can
    be rubbed in, so the groom in haldi looks there just as the clean one."""
    cr.rectangle(-200, -400, 1168, 400 + DESIGN_H)
    cr.clip()


def draw_groom(cr, with_haldi):
    parts = groom_skin_parts()
    paint_union(cr, parts, GROOM["skin"], (0, 400, 768, 1024))
    if with_haldi:
        cr.save()
        within_the_canvas(cr)
        for p in parts:
            cr.new_sub_path()
            p(cr)
        cr.clip()
        haldi_coat(cr, random.Random(7), (0, 380, 768, 1024))
        cr.restore()
    # The kurta over the body, with a gold placket and border.
    vest_path(cr)
    fill_shaded(cr, "ivory", 170, 420, 490, 1024)
    outline(cr)
    cr.save()
    vest_path(cr)
    cr.clip()
    draw_kurta_folds(cr)
    for y in (1000, 984):
        cr.rectangle(0, y, 768, 8)
    set_rgba(cr, "gold")
    cr.fill()
    cr.move_to(*D(335, 470))
    cr.line_to(*D(335, 260))
    cr.set_line_width(10)
    set_rgba(cr, "gold_light")
    cr.stroke()
    for y in range(290, 460, 40):
        screen_oval(cr, *D(335, y), 5)
        set_rgba(cr, "gold")
        cr.fill()
    if with_haldi:
        rng = random.Random(9)
        for _ in range(14):
            x, y = D(rng.uniform(200, 470), rng.uniform(120, 520))
            screen_oval(cr, x, y, rng.uniform(6, 16))
            set_rgba(cr, "turmeric", 0.8)
            cr.fill()
    cr.restore()
    # Arms over the kurta.
    left, right = parts[4], parts[5]
    paint_union(cr, [left], GROOM["skin"], (0, 400, 768, 1024))
    paint_union(cr, [right], GROOM["skin"], (0, 400, 768, 1024))
    if with_haldi:
        for p in (left, right):
            cr.save()
            within_the_canvas(cr)
            p(cr)
            cr.clip()
            haldi_coat(cr, random.Random(11), (0, 380, 768, 1024))
            cr.restore()
    draw_hands_of_groom(cr)
    # A marigold garland resting on the shoulders.
    gx = [(232, 590), (236, 520), (260, 440), (300, 392), (335, 380), (370, 392), (410, 440), (434, 520),
          (438, 590)]
    for i in range(len(gx) - 1):
        (x0, y0), (x1, y1) = gx[i], gx[i + 1]
        for k in range(3):
            t = k / 3.0
            x, y = D(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t)
            cr.save()
            cr.translate(x, y)
            cr.scale(1, SQUASH)
            marigold(cr, 0, 0, 15, ("marigold", "saffron", "rani")[(i * 3 + k) % 3])
            cr.restore()
    # The head over everything.
    cr.save()
    draw_face(cr, with_haldi)
    cr.restore()


def draw_groom_hand(cr, w, h):
    """The hand that rubs the paste: an open palm, fingers up, covered in haldi."""
    cx, cy = w / 2.0 - 6, h * 0.62

    def capsule(a, b, r):
        return lambda c: digit_path(c, a, b, r, root=0.88)

    def palm(c):
        c.new_sub_path()
        screen_oval(c, cx, cy, 40, 44)

    digits = [((cx - 30, cy - 14), (cx - 40, cy - 52), 9.5), ((cx - 11, cy - 20), (cx - 14, cy - 70), 10.5),
              ((cx + 9, cy - 20), (cx + 10, cy - 72), 10.5), ((cx + 27, cy - 14), (cx + 34, cy - 58), 9.5),
              ((cx + 26, cy + 14), (cx + 62, cy - 8), 10.5)]
    fingers = [capsule(*d) for d in digits]
    parts = [palm] + fingers
    paint_union(cr, parts, "skin", (0, 0, w, h), line=3)
    cr.save()
    for p in parts:
        p(cr)
    cr.clip()
    screen_oval(cr, cx, cy + 2, 34, 36)
    set_rgba(cr, "turmeric", 0.95)
    cr.fill()
    for f in fingers:
        f(cr)
    cr.set_line_width(1)
    cr.restore()
    for (a, b) in (((cx - 38, cy - 46), (cx - 40, cy - 52)), ((cx - 14, cy - 62), (cx - 14, cy - 70)),
                   ((cx + 10, cy - 64), (cx + 10, cy - 72)), ((cx + 33, cy - 52), (cx + 34, cy - 58))):
        screen_oval(cr, b[0], b[1] + 1, 6, 7)
        set_rgba(cr, "turmeric", 0.95)
        cr.fill()
    for (a, b, r) in digits[:4]:
        knuckles(cr, a, b, r, darken("turmeric", 0.3), at=(0.45, 0.75), width=1.5)
    for dx, dy in ((-18, -6), (10, 12), (-6, 18), (16, -10)):
        screen_oval(cr, cx + dx, cy + dy, 7)
        set_rgba(cr, lighten("turmeric", 0.45), 0.85)
        cr.fill()


def draw_boy_bowl(cr, w, h):
    cx = w / 2.0
    rim = 46
    radial_shadow(cr, cx + 10, h - 12, w * 0.45, 12, 0.3)
    brass_bowl(cr, cx, rim, h - 18, 72, 16, (2, 50), 40)
    ellipse_path(cr, cx, rim + 2, 62, 11)
    fill_shaded(cr, "turmeric", cx - 62, rim - 10, cx + 62, rim + 12)
    cr.new_path()
    # Petals floating on the paste and a marigold on the rim.
    for px, c in ((-30, "rani"), (8, "saffron"), (34, "rose")):
        ellipse_path(cr, cx + px, rim + 2, 8, 4)
        set_rgba(cr, c)
        cr.fill()
    marigold(cr, cx + 62, rim - 4, 16)
    for i in range(-2, 3):
        paisley_path(cr, cx + i * 26, rim + 40 - abs(i) * 4, 16, 0.3 * i)
        set_rgba(cr, "maroon", 0.75)
        cr.fill()


def draw_next_button(cr, w, h):
    """A round glossy go-on button with a fat arrow; round on screen."""
    cx, cy = w / 2.0, h / 2.0
    rx, ry = w / 2.0 - LINE - 2, h / 2.0 - LINE - 4

    def arrow(cr):
        s = rx * 0.5
        squashed(cr, cx + 4, cy)
        cr.move_to(-s, -s * 0.45)
        cr.line_to(0, -s * 0.45)
        cr.line_to(0, -s * 1.0)
        cr.line_to(s * 1.05, 0)
        cr.line_to(0, s * 1.0)
        cr.line_to(0, s * 0.45)
        cr.line_to(-s, s * 0.45)
        cr.close_path()
        cr.restore()

    sign_button(cr, cx, cy, rx, ry, "emerald", (9, 8), arrow)


# --------------------------------------------------------------------------


def build(ctx):
    # Haldi paste preparation.
    ctx.png("Haldi_Bg.png", 768, kit.BLEED_H, kit.full_bleed(lambda cr, w, h: draw_haldi_bg(cr)), scene="haldi")
    ctx.png("haldiTable.png", *TABLE_SIZE, placed(TABLE_AT, draw_table), scene="haldi")
    ctx.png("Lag_panel.png", *PANEL_SIZE, draw_panel, scene="haldi")
    ctx.png("Haldi_Bowl_Down.png", *BOWL_SIZE, placed(BOWL_AT, draw_bowl_down), scene="haldi")
    ctx.png("Bowl_Haldi.png", *PASTE_SIZE, placed(PASTE_AT, draw_paste), scene="haldi")
    ctx.png("Haldi_Bowl_up.png", *BOWL_SIZE, placed(BOWL_AT, draw_bowl_up), scene="haldi")
    ctx.png("Haldi_Bottle.png", *BOTTLE_SIZE, lambda cr, w, h: draw_bottle(cr, w, h, False), scene="haldi")
    ctx.png("Haldi_Use_Bottle.png", *BOTTLE_SIZE, lambda cr, w, h: draw_bottle(cr, w, h, True), scene="haldi")
    ctx.png("Haldi_Bottle_Flower.png", *FLOWER_SIZE, draw_flower, scene="haldi")
    ctx.png("Haldi_Haldi_Bowel.png", *HALDI_BOWL_SIZE, draw_haldi_bowl, scene="haldi")
    ctx.png("Haldi_Spoon.png", *SPOON_SIZE, draw_panel_spoon, scene="haldi")
    ctx.png("Haldi_Use_Spoon.png", *USED_SPOON_SIZE, draw_used_spoon, scene="haldi")
    for frame in range(1, 6):
        ctx.png("Haldi_Animiona_%d.png" % frame, *POUR_SIZE, draw_pour(frame), scene="haldi")
    # Groom haldi.
    ctx.png("Boy_haldi_Bg.png", 768, kit.BLEED_H, kit.full_bleed(lambda cr, w, h: draw_boy_bg(cr)),
            scene="haldi")
    ctx.png("Boy_haldi_Bowl.png", 160, 124, draw_boy_bowl, scene="haldi")
    ctx.png("Boy_haldi_Character1.png", *GROOM_SIZE,
            placed(GROOM_AT, lambda cr: draw_groom(cr, False)), scene="haldi")
    ctx.png("Boy_haldi_Haldi.png", *GROOM_HALDI_SIZE,
            placed(GROOM_HALDI_AT, lambda cr: draw_groom(cr, True)), scene="haldi")
    ctx.png("Boy_haldi_Eb.png", *BLINK_SIZE, placed(BLINK_AT, draw_closed_eyes), scene="haldi")
    ctx.png("Boy_haldi_Hand.png", 150, 132, draw_groom_hand, scene="haldi")
    ctx.png("Setting_Btn_next.png", *NEXT_SIZE, draw_next_button, scene="haldi")
