"""Mehndi: the bride's two hands and two feet, bare and with each of the ten
henna designs, the design thumbnails, the cone and its plate.

The bare limb and every design picture are drawn from one silhouette in the
scene's design coordinates (768 x 1024, y down) and cut out where the scene
places them, so the reveal canvas's copy of the bare limb lies exactly over
the design. Designs are built from a few henna motifs laid out on the limb's
anchors (palm or instep, fingers or toes, wrist or ankle), so each design
fits both the hands and the feet, and its thumbnail is the same drawing at a
small scale.
"""

import math
import random

import cairo

import kit
from kit import DESIGN_H, LINE, SQUASH, brass_bowl, darken, double_stroke, ellipse_path, fill_shaded, gilded_outline
from kit import hanging_strand, lighten, marigold, midrib_path, outline, paint_union, paisley_path
from kit import petal_mandala, placed, radial_shadow, rgb, rounded_rect_path, screen_oval, set_gradient
from kit import set_rgba, shape, sign_button, smooth_path, squashed
from kit import digit_path, nail, soft_shadow
from kit import design_point as D

HAND_AT = (384, 512)
HAND_DESIGN_AT = (385, 509)
HAND_SIZE = (768, 1024)
FOOT_AT = (385, 697)
FOOT_SIZE = (768, 854)
SHADOW_AT = (378, 377)
SHADOW_SIZE = (720, 560)
THUMB_SIZE = (176, 120)
ARROW_SIZE = (100, 86)
CONE_SIZE = (150, 104)
THALI_SIZE = (250, 110)
CONE_REST_SIZE = (190, 96)
USED_CONE_SIZE = (150, 210)

HENNA = rgb("mehndi")
HENNA_DARK = darken("mehndi", 0.35)


# --------------------------------------------------------------------------
# The limbs: silhouettes and the anchors the designs are laid out on
# (design points, y up; converted to the drawing space when used).


def capsule_path(cr, a, b, r):
    """A finger: a rounded bar from a to b (drawing space)."""
    ax, ay = a
    bx, by = b
    ang = math.atan2(by - ay, bx - ax)
    cr.new_sub_path()
    cr.arc(bx, by, r, ang - math.pi / 2, ang + math.pi / 2)
    cr.arc(ax, ay, r, ang + math.pi / 2, ang + 3 * math.pi / 2)
    cr.close_path()


def finger_path(cr, a, b, r):
    """A finger of the open palm: full at its root, narrowing a little to a
    round tip (a toe is the other way round)."""
    digit_path(cr, a, b, r * 0.94, root=1.12)


class Limb:
    """A hand or a foot: silhouette parts and design anchors, in drawing space."""

    def __init__(self, body, digits, hero, band, band_up, extra=(), digit=capsule_path):
        self.body = [D(*p) for p in body]
        self.digit = digit
        self.digits = [(D(*a), D(*b), r) for a, b, r in digits]
        self.hero = (D(*hero[0]), hero[1])
        self.band = (D(*band[0]), D(*band[1]))
        self.band_up = band_up  # unit vector (drawing space) from the band towards the digits
        self.extra = [D(*p) for p in extra]

    def parts(self):
        def body(cr):
            smooth_path(cr, self.body, tension=0.45)

        parts = [body]
        for a, b, r in self.digits:
            parts.append(lambda cr, a=a, b=b, r=r: self.digit(cr, a, b, r))
        return parts

    def path(self, cr):
        for p in self.parts():
            p(cr)


def left_hand():
    body = [(100, -12), (282, -12), (272, 310), (268, 420), (252, 520), (258, 602), (205, 628),
            (150, 628), (95, 605), (58, 562), (80, 470), (110, 380), (104, 300)]
    digits = [
        ((250, 330), (338, 490), 32),  # thumb
        ((236, 600), (236, 776), 26),  # index
        ((186, 612), (178, 784), 27),  # middle
        ((136, 606), (118, 726), 26),  # ring
        ((86, 574), (48, 664), 24),  # little
    ]
    return Limb(body, digits, ((170, 470), 78), ((106, 330), (270, 340)), (0, -1), digit=finger_path)


def right_hand():
    body = [(486, -12), (654, -12), (630, 272), (660, 360), (678, 420), (696, 500), (690, 560), (665, 610),
            (520, 612), (520, 500), (505, 440), (492, 360), (496, 300)]
    digits = [
        ((532, 356), (488, 442), 28),  # thumb
        ((536, 598), (540, 786), 26),  # index
        ((586, 604), (600, 768), 27),  # middle
        ((634, 596), (634, 730), 26),  # ring
        ((674, 562), (660, 680), 24),  # little
    ]
    return Limb(body, digits, ((598, 470), 74), ((500, 318), (636, 290)), (0, -1), digit=finger_path)


# The feet stand with the weight on the left one: it points straight ahead,
# the right one is turned a little out. Each leg swells at the calf below the
# hem, narrows to the ankle (the inner ankle bone higher than the outer) and
# spreads into the foot; the toes step down in size from the big toe and fan
# out along a curve.
def left_foot():
    body = [(162, 1140), (314, 1140), (314, 900), (306, 780), (300, 690), (307, 616), (300, 560), (304, 500),
            (316, 430), (330, 372), (340, 334), (318, 322), (284, 318), (244, 320), (206, 326), (172, 336),
            (140, 350), (110, 364), (86, 380), (82, 404), (108, 444), (146, 490), (170, 538), (180, 596),
            (180, 690), (170, 790), (160, 900)]
    toes = [((304, 326), (308, 301), 25.5), ((262, 322), (262, 297), 19), ((224, 326), (221, 302), 17.5),
            ((186, 334), (178, 312), 16.5), ((156, 346), (142, 324), 15)]
    return Limb(body, toes, ((220, 388), 70), ((186, 520), (296, 520)), (0, 1), extra=((240, 640),),
                digit=digit_path)


def right_foot():
    body = [(430, 1140), (586, 1140), (588, 900), (584, 780), (580, 690), (586, 612), (604, 552), (630, 494),
            (662, 458), (688, 424), (696, 388), (684, 364), (664, 352), (634, 342), (600, 330), (564, 320),
            (528, 314), (494, 318), (474, 332), (466, 380), (458, 440), (446, 520), (438, 600), (434, 690),
            (432, 800), (430, 900)]
    toes = [((500, 326), (498, 300), 25.5), ((544, 324), (544, 300), 19), ((584, 336), (586, 310), 17.5),
            ((620, 348), (626, 324), 16.5), ((652, 362), (664, 344), 15)]
    return Limb(body, toes, ((560, 400), 70), ((446, 520), (600, 520)), (0, 1), extra=((510, 640),),
                digit=digit_path)


def hands():
    return [left_hand(), right_hand()]


def feet():
    return [left_foot(), right_foot()]


# --------------------------------------------------------------------------
# Drawing the limbs


def draw_skin(cr, limbs, foot):
    for limb in limbs:
        paint_union(cr, limb.parts(), "skin", (0, 200, 768, 1024))
    for limb in limbs:
        # Soft shade on the far side of each digit and the palm's crease.
        for a, b, r in limb.digits:
            cr.save()
            limb.path(cr)
            cr.clip()
            ax, ay = a
            bx, by = b
            nx, ny = (by - ay), -(bx - ax)
            n = math.hypot(nx, ny) or 1
            nx, ny = nx / n, ny / n
            cr.move_to(ax - nx * r * 0.7, ay - ny * r * 0.7)
            cr.line_to(bx - nx * r * 0.7, by - ny * r * 0.7)
            cr.set_line_width(r * 0.5)
            set_rgba(cr, "skin_shade", 0.35)
            cr.stroke()
            cr.restore()
        if not foot:
            # Knuckle creases on the fingers.
            for a, b, r in limb.digits[1:]:
                for t in (0.45, 0.72):
                    x = a[0] + (b[0] - a[0]) * t
                    y = a[1] + (b[1] - a[1]) * t
                    cr.move_to(x - r * 0.45, y)
                    cr.line_to(x + r * 0.45, y)
                cr.set_line_width(2)
                set_rgba(cr, "skin_shade", 0.8)
                cr.stroke()
            (hx, hy), hr = limb.hero
            cr.move_to(hx - hr * 0.8, hy + hr * 0.1)
            cr.curve_to(hx - hr * 0.3, hy - hr * 0.2, hx + hr * 0.3, hy - hr * 0.1, hx + hr * 0.7, hy - hr * 0.45)
            cr.set_line_width(2)
            set_rgba(cr, "skin_shade", 0.6)
            cr.stroke()
            draw_palm_shape(cr, limb)
        else:
            draw_foot_shape(cr, limb)


def draw_palm_shape(cr, limb):
    """What makes an open palm read as one: the soft pads of the fingertips,
    the mound at the thumb's root and the line that curves round it."""
    (hx, hy), hr = limb.hero
    (ta, tb, tr) = limb.digits[0]
    for a, b, r in limb.digits:
        ang = math.atan2(b[1] - a[1], b[0] - a[0])
        cr.save()
        cr.translate(b[0] - math.cos(ang) * r * 0.3, b[1] - math.sin(ang) * r * 0.3)
        cr.rotate(ang)
        ellipse_path(cr, 0, 0, r * 0.62, r * 0.5)
        cr.restore()
        set_rgba(cr, lighten("skin", 0.45), 0.6)
        cr.fill()
    mx, my = (ta[0] + hx) / 2.0, (ta[1] + hy) / 2.0 + hr * 0.25
    g = cairo.RadialGradient(mx, my, 0, mx, my, hr * 0.7)
    g.add_color_stop_rgba(0, *lighten("skin", 0.4), 0.55)
    g.add_color_stop_rgba(1, *lighten("skin", 0.4), 0.0)
    cr.set_source(g)
    screen_oval(cr, mx, my, hr * 0.7, hr * 0.7)
    cr.fill()
    # the life line: from between the thumb and the index finger round the
    # mound towards the middle of the wrist
    ia = limb.digits[1][0]
    (b0x, b0y), (b1x, b1y) = limb.band
    x0, y0 = (ta[0] + ia[0]) / 2.0, (ta[1] + ia[1]) / 2.0 + hr * 0.45
    x1, y1 = (b0x + b1x) / 2.0 + (ta[0] - hx) * 0.15, (b0y + b1y) / 2.0 - hr * 0.9
    side = -(ta[0] - hx) * 0.45
    cr.move_to(x0, y0)
    cr.curve_to(x0 + side, y0 + hr * 0.35, x1 + side * 0.6, y1 - hr * 0.4, x1, y1)
    cr.set_line_width(2)
    set_rgba(cr, "skin_shade", 0.55)
    cr.stroke()


def draw_foot_shape(cr, limb):
    """What makes a foot read as one: the ankle bones, the tendons fanning to
    the toes, the arch's shade along the inner side, the crease under each
    toe and the nails."""
    (b0x, b0y), (b1x, b1y) = limb.band
    inner = 1 if b0x < 384 else -1          # towards the big toe
    outer_x, inner_x = (b0x, b1x) if inner > 0 else (b1x, b0x)
    cr.save()
    limb.path(cr)
    cr.clip()
    # the ankle bones: the inner one higher than the outer
    for x, y, rx, ry in ((inner_x - inner * 10, b0y - 80, 11, 16), (outer_x + inner * 12, b0y - 50, 10, 14)):
        g = cairo.RadialGradient(x, y, 0, x, y, ry * 1.4)
        g.add_color_stop_rgba(0, *rgb("skin_shade"), 0.28)
        g.add_color_stop_rgba(1, *rgb("skin_shade"), 0.0)
        cr.set_source(g)
        screen_oval(cr, x, y, rx * 1.6, ry * 1.6)
        cr.fill()
    # the arch: a soft shade down the inner edge from the ankle to the ball
    ax, ay = inner_x + inner * 4, b0y + 40
    tx, ty = limb.digits[0][0]
    for width, alpha in ((34, 0.1), (18, 0.12)):
        cr.move_to(ax, ay)
        cr.curve_to(ax + inner * 8, ay + 80, tx + inner * 30, ty - 120, tx + inner * 28, ty - 40)
        cr.set_line_width(width)
        cr.set_line_cap(cairo.LINE_CAP_ROUND)
        set_rgba(cr, "skin_shade", alpha)
        cr.stroke()
    # tendons: faint lines from the ankle's front towards the toes
    mx = (b0x + b1x) / 2.0
    for a, b, r in limb.digits[:4]:
        cr.move_to(mx + (a[0] - mx) * 0.3, b0y + 60)
        cr.curve_to(mx + (a[0] - mx) * 0.6, b0y + 120, a[0], a[1] - 110, a[0], a[1] - 60)
    cr.set_line_width(2.5)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    set_rgba(cr, "skin_shade", 0.14)
    cr.stroke()
    cr.restore()
    for a, b, r in limb.digits:
        # the crease where the toe bends, and the nail
        ang = math.atan2(b[1] - a[1], b[0] - a[0])
        cx, cy = a[0] + (b[0] - a[0]) * 0.25, a[1] + (b[1] - a[1]) * 0.25
        cr.save()
        cr.translate(cx, cy)
        cr.rotate(ang)
        cr.move_to(0, -r * 0.55)
        cr.curve_to(r * 0.2, -r * 0.2, r * 0.2, r * 0.2, 0, r * 0.55)
        cr.restore()
        cr.set_line_width(2)
        set_rgba(cr, "skin_shade", 0.75)
        cr.stroke()
        nail(cr, a, b, r * 0.92, lighten("rose", 0.4))


def draw_hem(cr):
    """The bride's lehenga over the shins, from the screen's top edge (where
    the squeezed scene's top falls) down to its hem: the skirt flares a
    little and falls in soft folds, each lit on its left, with the hem's gold
    border following the folds' waves."""
    y = D(0, 905)[1]
    top = kit.seen_top()
    folds = 9
    x0, x1 = 104, 664

    def skirt(c):
        c.move_to(124, top)
        c.line_to(644, top)
        c.curve_to(652, y - 120, 660, y - 40, x1, y)
        for i in range(folds):
            a = x1 - (x1 - x0) * i / folds
            b = x1 - (x1 - x0) * (i + 1) / folds
            dip = 16 if i % 2 else 24
            c.curve_to(a - 10, y + dip, b + 10, y + dip, b, y)
        c.curve_to(108, y - 40, 116, y - 120, 124, top)
        c.close_path()

    skirt(cr)
    fill_shaded(cr, "rani", 120, top, 650, y)
    cr.save()
    skirt(cr)
    cr.clip()
    # the folds: a light crest and a shaded valley for each, deepening to the hem
    for i in range(folds + 1):
        fx = x0 + (x1 - x0) * i / folds
        g = cairo.LinearGradient(fx - 30, 0, fx + 30, 0)
        g.add_color_stop_rgba(0, *darken("rani", 0.35), 0.0)
        g.add_color_stop_rgba(0.5, *darken("rani", 0.35), 0.5)
        g.add_color_stop_rgba(1, *lighten("rani", 0.35), 0.0)
        cr.move_to(fx - 4 - (fx - 384) * 0.04, top)
        cr.curve_to(fx - 30, y - 120, fx - 30, y - 40, fx - 30, y + 30)
        cr.line_to(fx + 30, y + 30)
        cr.curve_to(fx + 30, y - 40, fx + 30, y - 120, fx + 4 - (fx - 384) * 0.04, top)
        cr.close_path()
        cr.set_source(g)
        cr.fill()
    # the border: a gold band along the waves, with a row of small marigolds
    cr.translate(0, -26)
    skirt(cr)
    cr.restore()
    cr.save()
    skirt(cr)
    cr.clip()
    cr.rectangle(0, y - 60, 768, 120)
    cr.clip()
    cr.translate(0, -20)
    skirt(cr)
    cr.set_line_width(22)
    set_rgba(cr, "gold")
    cr.stroke()
    cr.restore()
    skirt(cr)
    outline(cr)
    for i in range(folds):
        x = x1 - (x1 - x0) * (i + 0.5) / folds
        cr.save()
        cr.translate(x, y - 8 + (6 if i % 2 else 10))
        cr.scale(1, SQUASH)
        marigold(cr, 0, 0, 9, "gold_light")
        cr.restore()


def draw_anklets(cr, limbs):
    for limb in limbs:
        (x0, y0), (x1, y1) = limb.band
        y = (y0 + y1) / 2.0 + 30
        cr.move_to(x0 - 6, y - 6)
        cr.curve_to(x0 + 20, y + 12, x1 - 20, y + 12, x1 + 6, y - 6)
        cr.set_line_width(6)
        set_rgba(cr, (0.82, 0.84, 0.88))
        cr.stroke()
        for i in range(6):
            t = (i + 0.5) / 6
            x = x0 + (x1 - x0) * t
            yy = y + 8 * math.sin(t * math.pi) + 4
            screen_oval(cr, x, yy + 8, 6, 7)
            fill_shaded(cr, (0.85, 0.87, 0.9), x - 6, yy, x + 6, yy + 14)
            cr.set_line_width(1.5)
            set_rgba(cr, (0.45, 0.47, 0.52))
            cr.stroke()


def paint_design(cr, limbs, design, scale_lw):
    """Design n (1-based; None: bare skin) on both limbs, clipped to each,
    the second one mirrored."""
    if design is None:
        return
    for i, limb in enumerate(limbs):
        cr.save()
        limb.path(cr)
        cr.clip()
        DESIGNS[design - 1](cr, limb, Pen(scale_lw, mirror=i == 1))
        cr.restore()


def draw_hands(cr, design=None, scale_lw=1.0):
    limbs = hands()
    draw_skin(cr, limbs, False)
    paint_design(cr, limbs, design, scale_lw)
    # Bangles at the wrists (the same on every picture).
    for limb in limbs:
        (x0, y0), (x1, y1) = limb.band
        for k, c in enumerate(("rani", "gold", "emerald", "gold")):
            yy = (y0 + y1) / 2.0 + 46 + k * 20
            dx = (x1 - x0) * 0.04
            cr.move_to(x0 - 12 - dx, yy)
            cr.curve_to(x0 + 30, yy + 16, x1 - 30, yy + 16, x1 + 12 + dx, yy - (y1 - y0) * 0.3)
            double_stroke(cr, "outline", 14, c, 9)


def draw_feet(cr, design=None, scale_lw=1.0):
    # The picture reaches above the screen; the lehenga rises to the top edge
    # of the scene squeezed for the banner, and nothing shows above it.
    cr.rectangle(0, kit.seen_top(), 768, DESIGN_H - kit.seen_top())
    cr.clip()
    limbs = feet()
    draw_skin(cr, limbs, True)
    paint_design(cr, limbs, design, scale_lw)
    draw_anklets(cr, limbs)
    draw_hem(cr)


def draw_foot_shadow(cr):
    """One soft shadow of both feet on the floor, down and right of them (the
    light comes from the top left), darkest under the soles. It fades out up
    the shins, so that the picture's top edge does not cut it off."""
    x, y = SHADOW_AT[0] - SHADOW_SIZE[0] / 2.0, DESIGN_H - SHADOW_AT[1] - SHADOW_SIZE[1] / 2.0
    box = (x, y, x + SHADOW_SIZE[0], y + SHADOW_SIZE[1])

    def feet_moved(c):
        c.translate(16, 18)
        for limb in feet():
            limb.path(c)

    cr.push_group()
    soft_shadow(cr, feet_moved, box, 14, (0.25, 0.1, 0.05), 0.4)
    cr.pop_group_to_source()
    top = D(0, SHADOW_AT[1] + SHADOW_SIZE[1] / 2.0)[1]
    fade = cairo.LinearGradient(0, top, 0, top + 160)
    fade.add_color_stop_rgba(0, 0, 0, 0, 0)
    fade.add_color_stop_rgba(1, 0, 0, 0, 1)
    cr.mask(fade)


# --------------------------------------------------------------------------
# Henna motifs


class Pen:
    """Line weights of a design; thumbnails draw the same shapes bolder."""

    def __init__(self, k=1.0, mirror=False):
        self.k = k
        self.mirror = mirror

    def line(self, cr, w=2.6, color=None, alpha=1.0):
        cr.set_line_width(w * self.k)
        cr.set_line_cap(cairo.LINE_CAP_ROUND)
        cr.set_line_join(cairo.LINE_JOIN_ROUND)
        set_rgba(cr, color or HENNA_DARK, alpha)
        cr.stroke()

    def fill(self, cr, color=None, alpha=1.0):
        set_rgba(cr, color or HENNA, alpha)
        cr.fill()

    def dot(self, cr, x, y, r=2.6):
        screen_oval(cr, x, y, r * max(1.0, self.k * 0.8))
        self.fill(cr, HENNA_DARK)


def petal_flower(cr, pen, x, y, r, petals=8, inner=0.35, filled=False, rot=0.0):
    squashed(cr, x, y)
    for i in range(petals):
        a = rot + 2 * math.pi * i / petals
        cr.save()
        cr.rotate(a)
        cr.move_to(r * inner, 0)
        cr.curve_to(r * 0.55, -r * 0.42, r * 0.95, -r * 0.3, r, 0)
        cr.curve_to(r * 0.95, r * 0.3, r * 0.55, r * 0.42, r * inner, 0)
        cr.restore()
    cr.restore()
    if filled:
        pen.fill(cr, alpha=0.85)
    else:
        pen.line(cr)
    squashed(cr, x, y)
    cr.arc(0, 0, r * inner, 0, 2 * math.pi)
    cr.restore()
    pen.fill(cr, HENNA_DARK)
    # Dots in each petal.
    for i in range(petals):
        a = rot + 2 * math.pi * i / petals
        pen.dot(cr, x + math.cos(a) * r * 0.68, y + math.sin(a) * r * 0.68 * SQUASH, 1.8)


def ring(cr, pen, x, y, r, w=2.6):
    squashed(cr, x, y)
    cr.arc(0, 0, r, 0, 2 * math.pi)
    cr.restore()
    pen.line(cr, w)


def dot_ring(cr, pen, x, y, r, n, dr=2.4):
    for i in range(n):
        a = 2 * math.pi * i / n
        pen.dot(cr, x + math.cos(a) * r, y + math.sin(a) * r * SQUASH, dr)


def scallop_ring(cr, pen, x, y, r, n, depth=0.18):
    squashed(cr, x, y)
    for i in range(n):
        a0 = 2 * math.pi * i / n
        a1 = 2 * math.pi * (i + 1) / n
        am = (a0 + a1) / 2
        if i == 0:
            cr.move_to(math.cos(a0) * r, math.sin(a0) * r)
        cr.curve_to(math.cos(a0) * r * (1 + depth * 1.3), math.sin(a0) * r * (1 + depth * 1.3),
                    math.cos(am) * r * (1 + depth * 1.6), math.sin(am) * r * (1 + depth * 1.6),
                    math.cos(a1) * r, math.sin(a1) * r)
    cr.close_path()
    cr.restore()
    pen.line(cr)


def leaf(cr, pen, x, y, length, angle, filled=True):
    cr.save()
    cr.translate(x, y)
    cr.rotate(angle)
    cr.move_to(0, 0)
    cr.curve_to(length * 0.3, -length * 0.32, length * 0.75, -length * 0.28, length, 0)
    cr.curve_to(length * 0.75, length * 0.28, length * 0.3, length * 0.32, 0, 0)
    cr.close_path()
    cr.restore()
    if filled:
        pen.fill(cr, alpha=0.9)
    else:
        pen.line(cr, 2.2)
    midrib_path(cr, x, y, length, angle)
    pen.line(cr, 1.4, lighten("skin", 0.2) if filled else HENNA_DARK)


def paisley(cr, pen, x, y, size, angle, rings=3):
    for k in range(rings):
        s = size * (1 - 0.26 * k)
        paisley_path(cr, x, y + size * 0.08 * k, s, angle)
        if k == rings - 1:
            pen.fill(cr, alpha=0.9)
        else:
            pen.line(cr, 2.4 if k else 3.0)
    # A fringe of dots around the outside.
    for i in range(14):
        t = i / 14.0
        a = angle + t * 2 * math.pi
        pen.dot(cr, x + math.cos(a) * size * 0.62, y + math.sin(a) * size * 0.62, 1.6)


def along(a, b, t):
    return a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t


def across(a, b, t, r, frac=1.0):
    """End points of a line across a digit at parameter t."""
    x, y = along(a, b, t)
    dx, dy = b[0] - a[0], b[1] - a[1]
    n = math.hypot(dx, dy) or 1
    nx, ny = -dy / n * r * frac, dx / n * r * frac
    return (x - nx, y - ny), (x + nx, y + ny)


def digit_tip(cr, pen, a, b, r, t0=0.78, solid=True):
    """A henna cap on the tip of a finger or toe, with a little V at its edge."""
    ux, uy = b[0] - a[0], b[1] - a[1]
    n = math.hypot(ux, uy) or 1
    ux, uy = ux / n, uy / n
    nx, ny = -uy * r * 1.6, ux * r * 1.6
    sx, sy = along(a, b, t0)
    vx, vy = along(a, b, t0 - 0.07)
    fx, fy = b[0] + ux * r * 2, b[1] + uy * r * 2
    cr.save()
    capsule_path(cr, a, b, r + 1)
    cr.clip()
    cr.move_to(sx - nx, sy - ny)
    cr.line_to(vx, vy)
    cr.line_to(sx + nx, sy + ny)
    cr.line_to(fx + nx, fy + ny)
    cr.line_to(fx - nx, fy - ny)
    cr.close_path()
    if solid:
        pen.fill(cr, alpha=0.95)
    else:
        pen.line(cr)
    cr.restore()


def digit_bands(cr, pen, a, b, r, ts, kind="lines"):
    for t in ts:
        p, q = across(a, b, t, r * 1.1)
        if kind == "lines":
            cr.move_to(*p)
            cr.line_to(*q)
            pen.line(cr)
            p2, q2 = across(a, b, t + 0.05, r * 1.1)
            cr.move_to(*p2)
            cr.line_to(*q2)
            pen.line(cr, 1.6)
        elif kind == "dots":
            for k in range(-2, 3):
                x, y = along(p, q, 0.5 + k * 0.2)
                pen.dot(cr, x, y, 2.2)
        elif kind == "zigzag":
            cr.move_to(*p)
            for k in range(1, 7):
                x, y = along(p, q, k / 6.0)
                off = 0.05 if k % 2 else 0.0
                x2, y2 = along(a, b, t + off)
                cx, cy = along(a, b, t)
                cr.line_to(x + (x2 - cx), y + (y2 - cy))
            pen.line(cr, 2.0)
        elif kind == "checks":
            for k in range(4):
                x, y = along(p, q, (k + 0.5) / 4)
                cr.save()
                cr.translate(x, y)
                cr.rotate(math.pi / 4)
                cr.rectangle(-r * 0.16, -r * 0.16, r * 0.32, r * 0.32)
                cr.restore()
                if k % 2 == 0:
                    pen.fill(cr)
                else:
                    pen.line(cr, 1.6)


def band_points(limb, offset, frac=1.25):
    """A line across the wrist or ankle, `offset` points towards the digits."""
    (x0, y0), (x1, y1) = limb.band
    ux, uy = limb.band_up
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    hx, hy = (x1 - x0) / 2.0 * frac, (y1 - y0) / 2.0 * frac
    return ((cx - hx + ux * offset, cy - hy + uy * offset), (cx + hx + ux * offset, cy + hy + uy * offset))


def wrist_band(cr, pen, limb, offset, kind):
    p, q = band_points(limb, offset)
    ux, uy = limb.band_up
    if kind == "dots":
        for row in range(2):
            for k in range(14):
                x, y = along(p, q, (k + 0.5 * row) / 13.0)
                pen.dot(cr, x + ux * row * 12, y + uy * row * 12, 2.4)
    elif kind == "scallop":
        cr.move_to(*p)
        cr.line_to(*q)
        pen.line(cr)
        n = 9
        for k in range(n):
            x0, y0 = along(p, q, k / n)
            x1, y1 = along(p, q, (k + 1) / n)
            cr.move_to(x0, y0)
            cr.curve_to(x0 + ux * 22, y0 + uy * 22, x1 + ux * 22, y1 + uy * 22, x1, y1)
            pen.line(cr, 2.2)
            xm, ym = along((x0, y0), (x1, y1), 0.5)
            pen.dot(cr, xm + ux * 10, ym + uy * 10, 2.4)
    elif kind == "zigzag":
        for row in (0, 16):
            cr.move_to(p[0] + ux * row, p[1] + uy * row)
            cr.line_to(q[0] + ux * row, q[1] + uy * row)
            pen.line(cr, 2.4)
        cr.move_to(p[0], p[1])
        n = 14
        for k in range(1, n + 1):
            x, y = along(p, q, k / n)
            o = 16 if k % 2 else 0
            cr.line_to(x + ux * o, y + uy * o)
        pen.line(cr, 2.0)
    elif kind == "triangles":
        n = 10
        cr.move_to(*p)
        cr.line_to(*q)
        pen.line(cr)
        for k in range(n):
            x0, y0 = along(p, q, k / n)
            x1, y1 = along(p, q, (k + 1) / n)
            xm, ym = along((x0, y0), (x1, y1), 0.5)
            cr.move_to(x0, y0)
            cr.line_to(xm + ux * 26, ym + uy * 26)
            cr.line_to(x1, y1)
            cr.close_path()
            if k % 2:
                pen.fill(cr)
            else:
                pen.line(cr, 2)
    elif kind == "checks":
        for row in range(2):
            for k in range(12):
                x, y = along(p, q, (k + 0.5) / 12)
                x += ux * (8 + row * 18)
                y += uy * (8 + row * 18)
                cr.save()
                cr.translate(x, y)
                cr.rectangle(-8, -7, 16, 14)
                cr.restore()
                if (k + row) % 2:
                    pen.fill(cr)
                else:
                    pen.line(cr, 1.6)
        for row in (0, 36):
            cr.move_to(p[0] + ux * row, p[1] + uy * row)
            cr.line_to(q[0] + ux * row, q[1] + uy * row)
            pen.line(cr, 2.6)
    elif kind == "paisleys":
        for k in range(6):
            x, y = along(p, q, (k + 0.5) / 6)
            paisley_path(cr, x + ux * 14, y + uy * 14, 24, (0.6 if limb.band_up[1] < 0 else -2.6))
            pen.fill(cr, alpha=0.85)
    elif kind == "chain":
        for k in range(12):
            x, y = along(p, q, (k + 0.5) / 12)
            ring(cr, pen, x + ux * 8, y + uy * 8, 6, 2.0)


def vine(cr, pen, pts, leaves=True, rng=None, leaf_len=20):
    smooth_path(cr, pts, closed=False)
    pen.line(cr, 2.8)
    if not leaves:
        return
    rng = rng or random.Random(3)
    for i in range(1, len(pts) - 1):
        x, y = pts[i]
        dx = pts[i + 1][0] - pts[i - 1][0]
        dy = pts[i + 1][1] - pts[i - 1][1]
        ang = math.atan2(dy, dx)
        side = 1 if i % 2 else -1
        leaf(cr, pen, x, y, leaf_len, ang + side * 0.9, filled=i % 3 != 0)


def curl(cr, pen, x, y, r, turns=1.4, cw=True):
    pts = []
    for i in range(30):
        t = i / 29.0
        a = t * turns * 2 * math.pi * (1 if cw else -1)
        rr = r * (1 - t * 0.8)
        pts.append((x + math.cos(a) * rr, y + math.sin(a) * rr * SQUASH))
    smooth_path(cr, pts, closed=False)
    pen.line(cr, 2.2)


def hatch_clip(cr, pen, box, step=9, angle=0.8):
    x0, y0, x1, y1 = box
    size = max(x1 - x0, y1 - y0) * 1.5
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    cr.save()
    cr.translate(cx, cy)
    cr.rotate(angle)
    k = -size
    while k < size:
        cr.move_to(k, -size)
        cr.line_to(k, size)
        k += step
    cr.restore()
    pen.line(cr, 1.4)


# --------------------------------------------------------------------------
# The ten designs. Each draws on one limb (already clipped to it).


def dome(cr, pen, limb, x, y, r, n=9):
    """An arch of scallops and dots over a motif, on the side of the digits."""
    ux, uy = limb.band_up
    base = math.atan2(uy, ux)
    pts = []
    for i in range(n + 1):
        a = base - math.pi * 0.42 + math.pi * 0.84 * i / n
        pts.append((x + math.cos(a) * r, y + math.sin(a) * r * SQUASH))
    for i in range(n):
        (x0, y0), (x1, y1) = pts[i], pts[i + 1]
        mx, my = (x0 + x1) / 2.0, (y0 + y1) / 2.0
        ox, oy = mx - x, my - y
        k = 0.28
        cr.move_to(x0, y0)
        cr.curve_to(x0 + ox * k, y0 + oy * k, x1 + ox * k, y1 + oy * k, x1, y1)
        pen.line(cr, 2.2)
        pen.dot(cr, mx + ox * 0.32, my + oy * 0.32, 2.2)
    smooth_path(cr, pts, closed=False)
    pen.line(cr, 2.6)


def design_bloom(cr, limb, pen):
    (x, y), r = limb.hero
    petal_flower(cr, pen, x, y, r * 0.95, 10, filled=False)
    petal_flower(cr, pen, x, y, r * 0.58, 8, filled=True, rot=0.2)
    scallop_ring(cr, pen, x, y, r * 1.02, 16)
    dot_ring(cr, pen, x, y, r * 1.28, 22)
    for i in range(8):
        a = 2 * math.pi * (i + 0.5) / 8
        leaf(cr, pen, x + math.cos(a) * r * 1.02, y + math.sin(a) * r * 1.02 * SQUASH, r * 0.34, a,
             filled=i % 2 == 0)
    dome(cr, pen, limb, x, y, r * 1.5, 11)
    for a, b, rr in limb.digits:
        fx, fy = along(a, b, 0.5)
        petal_flower(cr, pen, fx, fy, rr * 0.78, 6, filled=False)
        digit_tip(cr, pen, a, b, rr)
        digit_bands(cr, pen, a, b, rr, (0.12,), "dots")
    wrist_band(cr, pen, limb, 34, "scallop")
    wrist_band(cr, pen, limb, 6, "dots")
    for ex in limb.extra:
        petal_flower(cr, pen, ex[0], ex[1], 40, 8)


def design_paisley(cr, limb, pen):
    (x, y), r = limb.hero
    ang = 0.5 if not pen.mirror else -0.5
    paisley(cr, pen, x, y + r * 0.05, r * 1.5, ang, rings=4)
    curl(cr, pen, x + r * (0.5 if not pen.mirror else -0.5), y - r * 0.9, r * 0.3)
    petal_flower(cr, pen, x - r * 0.05 * (1 if not pen.mirror else -1), y + r * 0.25, r * 0.26, 6, filled=True)
    f = 1 if not pen.mirror else -1
    for k, (dx, dy) in enumerate(((-0.95, 0.55), (0.95, 0.6))):
        paisley_path(cr, x + dx * r * f, y + dy * r, r * 0.55, ang + (0.9 if k else -0.9))
        pen.line(cr, 2.2)
        pen.dot(cr, x + dx * r * f, y + dy * r + r * 0.08, 3)
    for k in range(12):
        t = k / 11.0
        pen.dot(cr, x - r * 1.2 * f + t * r * 2.4 * f, y - r * 1.25 - math.sin(t * math.pi) * r * 0.2, 2.2)
    for a, b, rr in limb.digits:
        p0, q0 = across(a, b, 0.2, rr * 1.2)
        p1, q1 = across(a, b, 0.55, rr * 1.2)
        cr.save()
        cr.move_to(*p0)
        cr.line_to(*q0)
        cr.line_to(*q1)
        cr.line_to(*p1)
        cr.close_path()
        cr.clip_preserve()
        pen.line(cr, 2.2)
        hatch_clip(cr, pen, (min(p0[0], q1[0]) - 10, min(p0[1], q1[1]) - 10,
                             max(p0[0], q1[0]) + 10, max(p0[1], q1[1]) + 10), 7)
        cr.restore()
        digit_tip(cr, pen, a, b, rr, 0.8)
        px, py = along(a, b, 0.68)
        paisley_path(cr, px, py, rr * 0.9, math.atan2(b[1] - a[1], b[0] - a[0]) + math.pi / 2)
        pen.line(cr, 2)
    wrist_band(cr, pen, limb, 20, "paisleys")
    for ex in limb.extra:
        paisley(cr, pen, ex[0], ex[1], 60, 0.4, 3)


def design_mandala(cr, limb, pen):
    (x, y), r = limb.hero
    rr = r * 1.15
    ring(cr, pen, x, y, rr, 3)
    ring(cr, pen, x, y, rr * 0.9, 2)
    dot_ring(cr, pen, x, y, rr * 0.95, 30, 2)
    for i in range(16):
        a = 2 * math.pi * i / 16
        cr.move_to(x + math.cos(a) * rr * 0.45, y + math.sin(a) * rr * 0.45 * SQUASH)
        cr.line_to(x + math.cos(a) * rr * 0.9, y + math.sin(a) * rr * 0.9 * SQUASH)
    pen.line(cr, 1.6)
    petal_flower(cr, pen, x, y, rr * 0.85, 12, inner=0.5)
    ring(cr, pen, x, y, rr * 0.45, 2.6)
    petal_flower(cr, pen, x, y, rr * 0.4, 8, filled=True)
    scallop_ring(cr, pen, x, y, rr * 1.05, 24, 0.12)
    for a, b, dr in limb.digits:
        cr.move_to(*along(a, b, 0.1))
        cr.line_to(*along(a, b, 0.75))
        pen.line(cr, 1.4)
        for t in (0.25, 0.5, 0.75):
            fx, fy = along(a, b, t)
            ring(cr, pen, fx, fy, dr * 0.4, 2)
            pen.dot(cr, fx, fy, 2)
        digit_tip(cr, pen, a, b, dr, 0.86)
    wrist_band(cr, pen, limb, 18, "zigzag")
    for ex in limb.extra:
        ring(cr, pen, ex[0], ex[1], 36)
        petal_flower(cr, pen, ex[0], ex[1], 32, 12, inner=0.5)


def design_vines(cr, limb, pen):
    (x, y), r = limb.hero
    (b0, b1) = limb.band
    a, b, dr = limb.digits[1]
    ux, uy = limb.band_up
    start = (b0[0] + 10, b0[1] + uy * 10) if not pen.mirror else (b1[0] - 10, b1[1] + uy * 10)
    mid1 = (x - r * 0.6 * (1 if not pen.mirror else -1), y + r * 0.5)
    mid2 = (x + r * 0.3 * (1 if not pen.mirror else -1), y - r * 0.3)
    end = along(a, b, 0.95)
    pts = [start, mid1, (x, y), mid2, along(a, b, 0.2), along(a, b, 0.55), end]
    vine(cr, pen, pts, leaf_len=26)
    dense = []
    for i in range(len(pts) - 1):
        dense += [along(pts[i], pts[i + 1], 0.33), along(pts[i], pts[i + 1], 0.66)]
    for i, (px, py) in enumerate(dense[1:-1]):
        leaf(cr, pen, px, py, 18, (i % 2 * 2 - 1) * 1.2 + (-1.6 if limb.band_up[1] < 0 else 1.6),
             filled=i % 3 == 1)
    for px, py in (mid1, mid2):
        petal_flower(cr, pen, px, py, r * 0.28, 5, filled=True)
        dot_ring(cr, pen, px, py, r * 0.4, 10, 1.8)
    petal_flower(cr, pen, x, y, r * 0.45, 7, filled=True)
    ring(cr, pen, x, y, r * 0.55)
    for i, (a, b, dr) in enumerate(limb.digits):
        if i == 1:
            continue
        pts = [along(a, b, t) for t in (0.1, 0.4, 0.7)]
        wob = [(px + (6 if k % 2 else -6), py) for k, (px, py) in enumerate(pts)]
        vine(cr, pen, wob, leaf_len=14)
        digit_tip(cr, pen, a, b, dr, 0.88, solid=i % 2 == 0)
    for cx, cy, s in ((x + r * 0.8, y + r * 0.9, 0.3), (x - r * 0.9, y - r * 0.6, 0.25)):
        curl(cr, pen, cx, cy, r * s, cw=pen.mirror)
    for ex in limb.extra:
        vine(cr, pen, [(ex[0] - 20, ex[1] + 80), (ex[0] + 15, ex[1] + 30), (ex[0] - 10, ex[1] - 30),
                       (ex[0] + 20, ex[1] - 90)], leaf_len=22)


def design_checks(cr, limb, pen):
    (x, y), r = limb.hero
    w = r * 1.1
    cr.save()
    squashed(cr, x, y)
    rounded_rect_path(cr, -w, -w, 2 * w, 2 * w, w * 0.3)
    cr.restore()
    cr.clip_preserve()
    pen.line(cr, 3)
    step = 22
    for k in range(-8, 9):
        cr.move_to(x + k * step - 200, y - 200 * SQUASH)
        cr.line_to(x + k * step + 200, y + 200 * SQUASH)
        cr.move_to(x + k * step + 200, y - 200 * SQUASH)
        cr.line_to(x + k * step - 200, y + 200 * SQUASH)
    pen.line(cr, 1.8)
    for i in range(-8, 9):
        for j in range(-8, 9):
            cx = x + i * step
            cy = y + j * step * SQUASH
            if (i + j) % 2 == 0:
                pen.dot(cr, cx + step / 2.0, cy, 2.4)
    cr.restore()
    squashed(cr, x, y)
    rounded_rect_path(cr, -w - 10, -w - 10, 2 * w + 20, 2 * w + 20, w * 0.35)
    cr.restore()
    pen.line(cr, 2)
    for a, b, dr in limb.digits:
        digit_bands(cr, pen, a, b, dr, (0.18, 0.45), "checks")
        digit_bands(cr, pen, a, b, dr, (0.32, 0.6), "lines")
        digit_tip(cr, pen, a, b, dr, 0.8)
    wrist_band(cr, pen, limb, 8, "checks")
    for ex in limb.extra:
        cr.save()
        cr.translate(*ex)
        cr.rotate(math.pi / 4)
        for i in range(3):
            for j in range(3):
                cr.rectangle(-30 + i * 20, -30 + j * 20, 18, 18)
                if (i + j) % 2:
                    pen.fill(cr)
                else:
                    pen.line(cr, 1.6)
        cr.restore()


def peacock(cr, pen, x, y, s, facing):
    """A peacock with a fanned tail of feather eyes, facing left or right."""
    f = facing
    # Tail fan behind.
    for i in range(7):
        a = math.radians(-150 + i * 20) if f > 0 else math.radians(-30 - i * 20)
        tx, ty = x - f * s * 0.1 + math.cos(a) * s * 1.05, y - s * 0.05 + math.sin(a) * s * 1.05 * SQUASH
        cr.move_to(x - f * s * 0.1, y)
        cr.line_to(tx, ty)
        pen.line(cr, 1.6)
        squashed(cr, tx, ty)
        cr.move_to(0, -s * 0.22)
        cr.curve_to(s * 0.2, -s * 0.05, s * 0.1, s * 0.2, 0, s * 0.22)
        cr.curve_to(-s * 0.1, s * 0.2, -s * 0.2, -s * 0.05, 0, -s * 0.22)
        cr.restore()
        pen.line(cr, 2)
        screen_oval(cr, tx, ty + 2, s * 0.08, s * 0.1)
        pen.fill(cr, HENNA_DARK)
    # Body (teardrop) and neck.
    cr.move_to(x - f * s * 0.35, y + s * 0.2)
    cr.curve_to(x - f * s * 0.35, y - s * 0.3, x + f * s * 0.15, y - s * 0.35, x + f * s * 0.25, y - s * 0.5)
    cr.curve_to(x + f * s * 0.3, y - s * 0.75, x + f * s * 0.48, y - s * 0.78, x + f * s * 0.5, y - s * 0.62)
    cr.curve_to(x + f * s * 0.35, y - s * 0.55, x + f * s * 0.42, y - s * 0.1, x + f * s * 0.3, y + s * 0.15)
    cr.curve_to(x + f * s * 0.1, y + s * 0.35, x - f * s * 0.2, y + s * 0.4, x - f * s * 0.35, y + s * 0.2)
    cr.close_path()
    pen.fill(cr, alpha=0.92)
    # Crest and eye.
    for k in range(3):
        cr.move_to(x + f * s * 0.43, y - s * 0.72)
        cr.line_to(x + f * s * (0.36 + k * 0.07), y - s * 0.92)
    pen.line(cr, 1.6)
    for k in range(3):
        pen.dot(cr, x + f * s * (0.36 + k * 0.07), y - s * 0.93, 2.4)
    screen_oval(cr, x + f * s * 0.44, y - s * 0.64, 3)
    set_rgba(cr, "skin")
    cr.fill()
    # Wing scales.
    for k in range(3):
        cr.arc(x - f * s * 0.05 + f * k * s * 0.1, y + s * 0.02, s * 0.1, 0, math.pi)
        cr.new_sub_path()
    cr.set_line_width(1.8 * pen.k)
    set_rgba(cr, lighten("skin", 0.1))
    cr.stroke()
    # Feet on a little branch.
    cr.move_to(x - f * s * 0.5, y + s * 0.45)
    cr.line_to(x + f * s * 0.5, y + s * 0.45)
    pen.line(cr, 2.4)


def design_peacock(cr, limb, pen):
    (x, y), r = limb.hero
    peacock(cr, pen, x, y + r * 0.1, r * 1.1, -1 if pen.mirror else 1)
    scallop_ring(cr, pen, x, y, r * 1.45, 22, 0.1)
    dot_ring(cr, pen, x, y, r * 1.62, 28, 2.2)
    for dx in (-1, 1):
        petal_flower(cr, pen, x + dx * r * 0.95, y + r * 0.85, r * 0.22, 6, filled=True)
    for a, b, dr in limb.digits:
        fx, fy = along(a, b, 0.45)
        cr.save()
        cr.translate(fx, fy)
        cr.rotate(math.atan2(b[1] - a[1], b[0] - a[0]) - math.pi / 2)
        cr.move_to(0, -dr * 0.9)
        cr.curve_to(dr * 0.8, -dr * 0.3, dr * 0.5, dr * 0.8, 0, dr * 1.0)
        cr.curve_to(-dr * 0.5, dr * 0.8, -dr * 0.8, -dr * 0.3, 0, -dr * 0.9)
        cr.restore()
        pen.line(cr, 2)
        screen_oval(cr, fx, fy, dr * 0.3, dr * 0.35)
        pen.fill(cr, HENNA_DARK)
        digit_tip(cr, pen, a, b, dr, 0.82)
        digit_bands(cr, pen, a, b, dr, (0.15,), "zigzag")
    wrist_band(cr, pen, limb, 10, "dots")
    wrist_band(cr, pen, limb, 34, "chain")
    for ex in limb.extra:
        for k in range(5):
            fx, fy = ex[0] + (k - 2) * 16, ex[1] + abs(k - 2) * 10
            screen_oval(cr, fx, fy, 10, 16)
            pen.line(cr, 2)
            pen.dot(cr, fx, fy, 4)


def design_arabic(cr, limb, pen):
    """Bold flowers and shaded leaves in a diagonal trail, lots of bare skin."""
    (x, y), r = limb.hero
    f = -1 if pen.mirror else 1
    a, b, dr = limb.digits[1]
    (b0, b1) = limb.band
    start = b0 if f > 0 else b1
    trail = [start, (x - f * r * 0.5, y + r * 0.4), (x + f * r * 0.2, y - r * 0.2), along(a, b, 0.3),
             along(a, b, 0.9)]
    smooth_path(cr, trail, closed=False)
    pen.line(cr, 4.5)
    for i in range(len(trail) - 1):
        for k in range(1, 5):
            px, py = along(trail[i], trail[i + 1], k / 5.0)
            pen.dot(cr, px + 12, py - 6, 2.2)
            pen.dot(cr, px - 12, py + 6, 1.6)
    for i, (px, py) in enumerate(trail[1:4]):
        fr = r * (0.55 - i * 0.1)
        petal_flower(cr, pen, px, py, fr, 6, filled=True, rot=i * 0.4)
        ring(cr, pen, px, py, fr * 0.28, 3)
        leaf(cr, pen, px + fr * 0.7, py + fr * 0.5, fr * 0.9, 0.8 * f)
        leaf(cr, pen, px - fr * 0.7, py - fr * 0.4, fr * 0.8, math.pi + 0.8 * f, filled=False)
    for i, (a, b, dr) in enumerate(limb.digits):
        if i in (1, 3):
            digit_tip(cr, pen, a, b, dr, 0.65)
            curl(cr, pen, *along(a, b, 0.45), dr * 0.6)
    for ex in limb.extra:
        petal_flower(cr, pen, ex[0], ex[1], 44, 6, filled=True)
        leaf(cr, pen, ex[0] + 30, ex[1] + 40, 40, 1.1)


def design_bridal(cr, limb, pen):
    """Full bridal coverage: band after band of different fillings."""
    (x, y), r = limb.hero
    kinds = ["dots", "scallop", "zigzag", "triangles", "checks", "chain"]
    for i, k in enumerate(kinds):
        wrist_band(cr, pen, limb, 4 + i * 30, k)
    (hx, hy), _ = limb.hero
    ux, uy = limb.band_up
    # A kalash (pot) motif above the bands.
    kx, ky = hx + ux * r * 0.9, hy + uy * r * 0.9
    cr.move_to(kx - 30, ky - uy * 0)
    cr.curve_to(kx - 46, ky + 30 * -uy, kx + 46, ky + 30 * -uy, kx + 30, ky)
    cr.close_path()
    pen.fill(cr, alpha=0.85)
    for k in range(5):
        leaf(cr, pen, kx, ky, 26, -math.pi / 2 * (uy if uy else 1) + (k - 2) * 0.4)
    for a, b, dr in limb.digits:
        digit_bands(cr, pen, a, b, dr, (0.1, 0.35, 0.6), "lines")
        digit_bands(cr, pen, a, b, dr, (0.22, 0.48), "dots")
        digit_tip(cr, pen, a, b, dr, 0.74)
    for ex in limb.extra:
        for k in range(4):
            cr.move_to(ex[0] - 80, ex[1] - 60 + k * 36)
            cr.line_to(ex[0] + 80, ex[1] - 60 + k * 36)
            pen.line(cr, 2.2)
            for j in range(8):
                pen.dot(cr, ex[0] - 70 + j * 20, ex[1] - 42 + k * 36, 2.4)


def design_sun(cr, limb, pen):
    (x, y), r = limb.hero
    n = 16
    for i in range(n):
        a0 = 2 * math.pi * i / n
        a1 = 2 * math.pi * (i + 1) / n
        am = (a0 + a1) / 2
        cr.move_to(x + math.cos(a0) * r * 0.55, y + math.sin(a0) * r * 0.55 * SQUASH)
        cr.line_to(x + math.cos(am) * r * 1.2, y + math.sin(am) * r * 1.2 * SQUASH)
        cr.line_to(x + math.cos(a1) * r * 0.55, y + math.sin(a1) * r * 0.55 * SQUASH)
        cr.close_path()
        if i % 2:
            pen.fill(cr)
        else:
            pen.line(cr, 2)
    ring(cr, pen, x, y, r * 0.55, 3)
    ring(cr, pen, x, y, r * 0.42, 2)
    screen_oval(cr, x, y, r * 0.3)
    pen.fill(cr, alpha=0.9)
    dot_ring(cr, pen, x, y, r * 0.36, 14, 1.6)
    dot_ring(cr, pen, x, y, r * 1.35, 26, 2.4)
    for a, b, dr in limb.digits:
        for t in (0.15, 0.32, 0.49, 0.66):
            p, q = across(a, b, t, dr * 1.1)
            tip = along(a, b, t + 0.1)
            cr.move_to(*p)
            cr.line_to(*tip)
            cr.line_to(*q)
            pen.line(cr, 2.2)
        digit_tip(cr, pen, a, b, dr, 0.84)
    wrist_band(cr, pen, limb, 8, "triangles")
    for ex in limb.extra:
        for i in range(10):
            a = 2 * math.pi * i / 10
            cr.move_to(ex[0], ex[1])
            cr.line_to(ex[0] + math.cos(a) * 46, ex[1] + math.sin(a) * 46 * SQUASH)
        pen.line(cr, 2)
        screen_oval(cr, ex[0], ex[1], 16)
        pen.fill(cr)


def design_jewel(cr, limb, pen):
    """Haath phool: a medallion in the palm, chains to rings on each digit
    and to a bracelet at the wrist, like henna jewellery."""
    (x, y), r = limb.hero
    ring(cr, pen, x, y, r * 0.55, 3)
    petal_flower(cr, pen, x, y, r * 0.5, 8, filled=True)
    dot_ring(cr, pen, x, y, r * 0.7, 18, 2.4)
    scallop_ring(cr, pen, x, y, r * 0.62, 12)
    for a, b, dr in limb.digits:
        rx, ry = along(a, b, 0.3)
        # Chain of beads from the medallion to the ring.
        for k in range(1, 8):
            t = k / 8.0
            pen.dot(cr, x + (rx - x) * t, y + (ry - y) * t, 2.4)
        p, q = across(a, b, 0.3, dr * 1.2)
        cr.move_to(*p)
        cr.line_to(*q)
        pen.line(cr, 3.2)
        petal_flower(cr, pen, rx, ry, dr * 0.55, 5, filled=True)
        petal_flower(cr, pen, *along(a, b, 0.92), dr * 0.6, 5)
    p, q = band_points(limb, 20, 1.0)
    for k in range(9):
        t = (k + 0.5) / 9
        pen.dot(cr, *along(p, q, t), 3.2)
    wrist_band(cr, pen, limb, 0, "chain")
    for k in range(5):
        t = (k + 0.5) / 5
        bx, by = along(p, q, t)
        for j in range(1, 6):
            tt = j / 6.0
            pen.dot(cr, bx + (x - bx) * tt, by + (y - by) * tt, 1.8)
    for ex in limb.extra:
        ring(cr, pen, ex[0], ex[1], 22, 3)
        dot_ring(cr, pen, ex[0], ex[1], 34, 14)


DESIGNS = [design_bloom, design_paisley, design_mandala, design_vines, design_checks, design_peacock,
           design_arabic, design_bridal, design_sun, design_jewel]


# --------------------------------------------------------------------------
# Backdrop, thumbnails, arrows and the cone


def draw_lag_bg(cr):
    w, h = 768, 1024
    top, bottom = kit.bleed_top(), kit.bleed_bottom()
    cr.rectangle(0, top, w, bottom - top)
    set_gradient(cr, 0, 0, w, h, [(0, lighten("emerald", 0.55)), (1, lighten("emerald", 0.2))])
    cr.fill()
    # A silk cushion under the hands and feet, rani pink with a gold border.
    rounded_rect_path(cr, 40, 150, w - 80, 760, 60)
    fill_shaded(cr, lighten("rani", 0.55), 40, 150, w - 40, 910)
    gilded_outline(cr, "gold", 16)
    rounded_rect_path(cr, 68, 178, w - 136, 704, 44)
    cr.set_line_width(3)
    set_rgba(cr, "gold")
    cr.stroke()
    squashed(cr, 384, 520)
    petal_mandala(cr, 0, 0, 290, lighten("rani", 0.75), alpha=0.7)
    cr.restore()
    rng = random.Random(12)
    for _ in range(40):
        x, y = rng.uniform(20, w - 20), rng.uniform(top + 20, bottom - 20)
        if 40 < x < w - 40 and 150 < y < 910:
            continue
        paisley_path(cr, x, y, 22, rng.uniform(0, 6.3))
        set_rgba(cr, lighten("emerald", 0.75), 0.9)
        cr.fill()
    # Marigold strings and a toran from the screen's top edge.
    seen = kit.seen_top()
    cr.rectangle(0, top, w, seen + 30 - top)
    fill_shaded(cr, "maroon", 0, top, w, seen + 30)
    cr.new_path()
    for x in range(24, w, 48):
        end = 90 + (x // 48 % 3) * 22
        hanging_strand(cr, x, seen + 40, end - 40, 11, ("marigold", "rani", "saffron"), tip="bell", spacing=1.55)


def fitted(limbs_draw, box, w, h, margin, k):
    """Draws a limb picture (design space) scaled into the card."""
    x0, y0, x1, y1 = box
    s = min((w - 2 * margin) / (x1 - x0), (h - 2 * margin) / (y1 - y0))

    def draw(cr):
        cr.save()
        cr.translate(w / 2.0, h / 2.0)
        cr.scale(s, s)
        cr.translate(-(x0 + x1) / 2.0, -(y0 + y1) / 2.0)
        limbs_draw(cr, k / s)
        cr.restore()

    return draw


def card(cr, w, h, color):
    rounded_rect_path(cr, LINE, LINE + 3, w - 2 * LINE, h - 2 * LINE - 3, 18)
    set_rgba(cr, (0, 0, 0), 0.18)
    cr.fill()
    rounded_rect_path(cr, LINE, LINE, w - 2 * LINE, h - 2 * LINE - 3, 18)
    fill_shaded(cr, "ivory", 0, 0, w, h)
    gilded_outline(cr, color, 8)
    rounded_rect_path(cr, LINE + 8, LINE + 8, w - 2 * LINE - 16, h - 2 * LINE - 19, 12)
    set_rgba(cr, lighten(color, 0.7))
    cr.fill()


CARD_COLORS = ["rani", "saffron", "peacock", "emerald", "maroon", "peacock", "rani", "maroon", "saffron",
               "emerald"]
HAND_BOX = (26, 224, 716, 812)


def draw_hand_thumb(n):
    def draw(cr, w, h):
        card(cr, w, h, CARD_COLORS[n - 1])
        rounded_rect_path(cr, LINE + 8, LINE + 8, w - 2 * LINE - 16, h - 2 * LINE - 19, 12)
        cr.clip()
        box = (HAND_BOX[0], 1024 - HAND_BOX[3], HAND_BOX[2], 1024 - HAND_BOX[1])
        fitted(lambda c, k: draw_hands(c, n, k), box, w, h - 3, 8, 0.5)(cr)

    return draw


def draw_foot_thumb(n):
    def draw(cr, w, h):
        card(cr, w, h, CARD_COLORS[n - 1])
        rounded_rect_path(cr, LINE + 8, LINE + 8, w - 2 * LINE - 16, h - 2 * LINE - 19, 12)
        cr.clip()
        # The feet picture is in its own frame (legs from the top); show
        # the feet and ankles, cut at the shins.
        box = (70, 1024 - 700, 700, 1024 - 262)
        fitted(lambda c, k: draw_feet_only(c, n, k), box, w, h - 3, 6, 0.5)(cr)

    return draw


def draw_feet_only(cr, n, k):
    limbs = feet()
    draw_skin(cr, limbs, True)
    paint_design(cr, limbs, n, k)
    draw_anklets(cr, limbs)


def draw_main_thumb(cr, w, h):
    """The button that opens the designs: a card with a henna hand and a
    fan of design swatches."""
    card(cr, w, h, "gold")
    rounded_rect_path(cr, LINE + 8, LINE + 8, w - 2 * LINE - 16, h - 2 * LINE - 19, 12)
    cr.clip()
    box = (20, 1024 - 812, 360, 1024 - 224)
    cr.save()
    cr.translate(-34, 0)
    fitted(lambda c, k: draw_one_hand(c, 1, k), box, w, h, 6, 0.5)(cr)
    cr.restore()
    for i, d in enumerate((3, 2, 6)):
        cx, cy = w * 0.62 + i * 18, h * 0.5 + (i - 1) * 6
        cr.save()
        cr.translate(cx, cy)
        cr.rotate((i - 1) * 0.25)
        rounded_rect_path(cr, -22, -32, 44, 58, 8)
        fill_shaded(cr, "skin", -22, -32, 22, 26)
        outline(cr, 2.5)
        cr.restore()
        pen = Pen(0.6)
        cr.save()
        cr.translate(cx, cy)
        cr.rotate((i - 1) * 0.25)
        rounded_rect_path(cr, -20, -30, 40, 54, 6)
        cr.clip()
        limb = Limb([(0, 0)], [((0, 1024 + 20), (0, 1024 - 20), 12)], ((0, 1024), 20),
                    ((-20, 1024 + 26), (20, 1024 + 26)), (0, -1))
        DESIGNS[d - 1](cr, limb, pen)
        cr.restore()


def draw_one_hand(cr, n, k):
    limb = left_hand()
    paint_union(cr, limb.parts(), "skin", (0, 200, 768, 1024))
    cr.save()
    limb.path(cr)
    cr.clip()
    DESIGNS[n - 1](cr, limb, Pen(k))
    cr.restore()


def draw_arrow(direction):
    def draw(cr, w, h):
        cx, cy = w / 2.0, h / 2.0 - 2
        rx, ry = w / 2.0 - LINE - 1, h / 2.0 - LINE - 3

        def arrow(cr):
            s = rx * 0.5
            cr.save()
            cr.translate(cx - direction * 4, cy)
            cr.scale(direction, SQUASH)
            cr.move_to(s * 0.9, 0)
            cr.line_to(-s * 0.5, -s * 0.95)
            cr.line_to(-s * 0.5, s * 0.95)
            cr.close_path()
            cr.restore()

        sign_button(cr, cx, cy, rx, ry, "saffron", (8, 7), arrow)

    return draw


def cone_path(cr, length, width):
    """A henna cone along +y from its tip (0, 0)."""
    cr.move_to(0, 0)
    cr.line_to(-width / 2.0, length)
    cr.curve_to(-width / 4.0, length + width * 0.25, width / 4.0, length + width * 0.25, width / 2.0, length)
    cr.close_path()


def draw_cone(cr, length=150, width=50):
    # Plastic wrap body with a printed spiral, and the twisted top.
    cone_path(cr, length, width)
    fill_shaded(cr, lighten("gold_light", 0.3), -width / 2.0, 0, width / 2.0, length)
    outline(cr, 3)
    cr.save()
    cone_path(cr, length, width)
    cr.clip()
    for k in range(6):
        y = 20 + k * 22
        cr.move_to(-width, y + 14)
        cr.line_to(width, y - 6)
    cr.set_line_width(7)
    set_rgba(cr, "rani", 0.8)
    cr.stroke()
    # Henna showing through near the tip.
    cr.move_to(0, 0)
    cr.line_to(-width * 0.12, length * 0.22)
    cr.line_to(width * 0.12, length * 0.22)
    cr.close_path()
    set_rgba(cr, HENNA_DARK)
    cr.fill()
    cr.restore()
    cr.move_to(-width * 0.36, length + 6)
    cr.line_to(-width * 0.2, length + 34)
    cr.line_to(width * 0.22, length + 30)
    cr.line_to(width * 0.36, length + 6)
    cr.close_path()
    fill_shaded(cr, "rani", -width / 2.0, length, width / 2.0, length + 34)
    outline(cr, 3)
    rounded_rect_path(cr, -width * 0.3, length + 30, width * 0.6, 10, 4)
    fill_shaded(cr, "gold", -width / 2.0, length + 30, width / 2.0, length + 40)
    outline(cr, 2.5)


def draw_used_cone(cr, w, h):
    """The cone in the player's hand. Its tip sits 45 points above the touch
    (the image's centre), where the paint goes, so the finger never hides it."""
    tip = (w / 2.0 - 8, h / 2.0 - 45)
    cr.save()
    cr.translate(*tip)
    cr.rotate(-0.45)
    draw_cone(cr, 140, 48)
    cr.restore()
    # A drop of henna at the tip.
    screen_oval(cr, tip[0], tip[1], 5)
    set_rgba(cr, HENNA_DARK)
    cr.fill()


def draw_cone_rest(cr, w, h):
    """The cone lying ready across the bowl, tip to the left."""
    cr.save()
    cr.translate(14, h * 0.62)
    cr.rotate(-math.pi / 2 + 0.3)
    draw_cone(cr, 140, 46)
    cr.restore()


def draw_cone_bowl(cr, w, h):
    """The little brass bowl of henna paste the cone rests on (the tap
    target for taking the cone)."""
    cx = w / 2.0
    rim = h * 0.38
    brass_bowl(cr, cx, rim, h - 8, 62, 13, (4, 48), 30)
    ellipse_path(cr, cx, rim + 2, 53, 9)
    fill_shaded(cr, "mehndi", cx - 53, rim - 9, cx + 53, rim + 9)
    cr.new_path()
    for i in range(-2, 3):
        paisley_path(cr, cx + i * 22, rim + 34 - abs(i) * 3, 14, 0.3 * i)
        set_rgba(cr, "maroon", 0.75)
        cr.fill()
    ellipse_path(cr, cx - 18, rim - 1, 14, 3)
    set_rgba(cr, "white", 0.35)
    cr.fill()


def draw_thali(cr, w, h):
    """A round brass plate (seen flat on screen) with a rose-petal rim."""
    cx, cy = w / 2.0, h / 2.0
    rx, ry = w / 2.0 - LINE, h / 2.0 - LINE - 4
    radial_shadow(cr, cx + 8, cy + 8, rx, ry, 0.3)
    ellipse_path(cr, cx, cy, rx, ry)
    shape(cr, "gold")
    ellipse_path(cr, cx, cy - 2, rx * 0.8, ry * 0.72)
    fill_shaded(cr, "gold_light", cx - rx, cy - ry, cx + rx, cy + ry)
    cr.set_line_width(2.5)
    set_rgba(cr, darken("gold", 0.3))
    cr.stroke()
    for i in range(18):
        a = 2 * math.pi * i / 18
        x, y = cx + math.cos(a) * rx * 0.9, cy - 2 + math.sin(a) * ry * 0.86
        ellipse_path(cr, x, y, 5, 3)
        set_rgba(cr, ("rani", "marigold")[i % 2])
        cr.fill()
    marigold(cr, cx - rx * 0.62, cy - 6, 14)
    marigold(cr, cx + rx * 0.66, cy + 2, 12, "saffron")


# --------------------------------------------------------------------------


def build(ctx):
    ctx.png("Lag_bg.png", 768, kit.BLEED_H, kit.full_bleed(lambda cr, w, h: draw_lag_bg(cr)), scene="mehndi")
    ctx.png("Lag_shadow.png", *SHADOW_SIZE, placed(SHADOW_AT, draw_foot_shadow), scene="mehndi")
    ctx.png("Hand.png", *HAND_SIZE, placed(HAND_AT, lambda cr: draw_hands(cr)), scene="mehndi")
    ctx.png("Img_leg.png", *FOOT_SIZE, placed(FOOT_AT, lambda cr: draw_feet(cr)), scene="mehndi")
    for n in range(1, 11):
        ctx.png("hand_mhedi_Used_%d.png" % n, *HAND_SIZE,
                placed(HAND_DESIGN_AT, lambda cr, n=n: draw_hands(cr, n)), scene="mehndi")
        ctx.png("Used_mehndi_%d.png" % n, *FOOT_SIZE,
                placed(FOOT_AT, lambda cr, n=n: draw_feet(cr, n)), scene="mehndi")
        ctx.png("hand_mhedi_thub_%d.png" % n, *THUMB_SIZE, draw_hand_thumb(n), scene="mehndi")
        ctx.png("Lag_mhedi_thumb_%d.png" % n, *THUMB_SIZE, draw_foot_thumb(n), scene="mehndi")
    ctx.png("main_themb.png", *THUMB_SIZE, draw_main_thumb, scene="mehndi")
    ctx.png("Lag_back.png", *ARROW_SIZE, draw_arrow(-1), scene="mehndi")
    ctx.png("Lag_next.png", *ARROW_SIZE, draw_arrow(1), scene="mehndi")
    ctx.png("Lag_kone.png", *CONE_SIZE, draw_cone_bowl, scene="mehndi")
    ctx.png("Lag_kone1.png", *CONE_REST_SIZE, draw_cone_rest, scene="mehndi")
    ctx.png("Lag_thali.png", *THALI_SIZE, draw_thali, scene="mehndi")
    ctx.png("Used_kone.png", *USED_CONE_SIZE, draw_used_cone, scene="mehndi")
