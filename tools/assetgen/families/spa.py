"""The spa: the bride's face and its layers (brows, hair, blink, masks, dirt,
injury, eye dirt, cucumbers, stray brow hairs, pimples), the five-page tool
panel with its thirteen items, and the tools as they look in the hand.

The face parts are separate pictures placed at fixed points of the spa
layer; each is drawn in the layer's own coordinates (design points, y up)
through a Frame, so that eyes, brows and pimples land where the scene puts
them. The spa layer is squeezed 0.8 inside the 0.89 banner room, so round
things are drawn 1/F taller than wide."""

import math
import random

import cairo

import kit
from kit import (darken, ellipse_path, lighten, rgb, rounded_rect_path)

F = kit.VFACTOR["squeezed"]
F_BG = kit.VFACTOR["squeezed_bg"]

# Where the scene puts each face picture (centre, in the spa layer).
CHARACTER_POS = (397, 482)
MASK_POS = (405, 606)
BLINK_POS = (392, 631)
BROW_POS = (395, 692)
HAIR_POS = (384, 782)
DIRT_POS = (373, 584)
INJURY_POS = (397, 609)
EYE_DIRT_POS = ((299, 621), (488, 619))
EYES = ((303, 641), (489, 640))          # centres of the eyes (under the cucumbers)
MOUTH = (395, 474)
NOSE = (395, 556)

# Eye and mouth openings of the masks (half sizes in design points); they
# leave every check point on the mask's paint.
EYE_RX, EYE_RY = 44, 30          # the eye itself
HOLE_RX, HOLE_RY = 41, 25        # the mask's eye opening
MOUTH_HOLE = (33, 17)

# The panel: its size and the size of each item on it.
# The panel is wider than the screen so that the arrows at 83 and 746 of its
# space stand symmetrically on the screen, both wholly visible.
PANEL_W, PANEL_H = 830, 440
PANEL_ITEM_SIZES = {
    1: (170, 150),
    2: (160, 130),
    3: (150, 150),
    4: (180, 150),
    5: (160, 130),
    6: (150, 150),
    7: (240, 150),
    8: (150, 150),
    9: (108, 150),
    10: (190, 110),
    11: (180, 110),
    12: (220, 120),
    13: (200, 120),
}
ARROW_SIZE = (72, 100)
# The pictures that are used from the panel's items, by their sizes.
USE_ITEM_SIZES = {1: (110, 116), 2: (130, 150), 4: (76, 80), 3: (76, 80), 5: (180, 70), 6: (170, 70)}
# Where the glowing tools lie on their shelves (items 12 and 13, y up in the
# item's space): the shelf draws the tool's shadow there.
GLOW_TOOL_REST = {12: (114, 41), 13: (108, 41)}

BRIDE = kit.BRIDE       # the spa's face is the bride's, close up
# The lowest point of each ear's lobe (design points) and the ears' height:
# the jhumkas hang there, and the front hair is tucked behind the ears.
EARS = {-1: (216, 584), 1: (574, 584)}
EAR_H = 80
SKIN = BRIDE["skin"]
MASK_COLORS = {1: (0.55, 0.76, 0.42), 2: (0.97, 0.66, 0.72)}


class Frame:
    """Maps the spa layer's design points (y up) to a picture's pixels."""

    def __init__(self, pos, w, h):
        self.px, self.py, self.w, self.h = pos[0], pos[1], w, h

    def __call__(self, x, y):
        return (x - self.px + self.w / 2.0, self.h / 2.0 - (y - self.py))

    def at(self, cr, x, y):
        """Moves the origin to design point (x, y) and makes round units
        come out round; pair with cr.restore()."""
        cr.save()
        cr.translate(*self(x, y))
        cr.scale(1.0, 1.0 / F)


# ---------------------------------------------------------------------------
# The face

def curve_loop(cr, fr, pts):
    """A closed path through design points: a start, then curve segments of
    (control, control, end) given as six numbers each."""
    cr.move_to(*fr(*pts[0]))
    for p in pts[1:]:
        cr.curve_to(*fr(p[0], p[1]), *fr(p[2], p[3]), *fr(p[4], p[5]))
    cr.close_path()


def face_outline(cr, fr):
    """The face's outline in design points (through the frame fr)."""
    pts = [
        (395, 372),
        (470, 376, 540, 430, 560, 530),
        (575, 600, 578, 700, 560, 770),
        (540, 840, 470, 880, 395, 882),
        (320, 880, 250, 840, 230, 770),
        (212, 700, 215, 600, 230, 530),
        (250, 430, 320, 376, 395, 372),
    ]
    curve_loop(cr, fr, pts)


def mask_outline(cr, fr):
    """The face mask: the face inset, from the hairline to the chin."""
    pts = [
        (395, 384),
        (465, 388, 528, 436, 548, 530),
        (562, 600, 566, 690, 552, 750),
        (520, 775, 470, 768, 395, 770),
        (320, 768, 270, 775, 238, 750),
        (224, 690, 228, 600, 242, 530),
        (262, 436, 325, 388, 395, 384),
    ]
    curve_loop(cr, fr, pts)


def draw_character(cr, w, h):
    fr = Frame(CHARACTER_POS, w, h)
    # hair falling behind the shoulders
    cr.move_to(*fr(180, 330))
    cr.curve_to(*fr(150, 600), *fr(170, 930), *fr(395, 945))
    cr.curve_to(*fr(620, 930), *fr(640, 600), *fr(610, 330))
    cr.curve_to(*fr(520, 300), *fr(270, 300), *fr(180, 330))
    cr.close_path()
    kit.shape(cr, BRIDE["hair"], (*fr(180, 940), *fr(610, 330)))
    # shoulders in a soft spa robe
    cr.move_to(*fr(80, 82))
    cr.curve_to(*fr(90, 220), *fr(170, 280), *fr(330, 300))
    cr.line_to(*fr(460, 300))
    cr.curve_to(*fr(620, 280), *fr(705, 220), *fr(715, 82))
    cr.close_path()
    kit.shape(cr, "skin", (*fr(80, 300), *fr(715, 82)))
    # neck
    cr.move_to(*fr(340, 430))
    cr.line_to(*fr(335, 280))
    cr.curve_to(*fr(370, 255), *fr(420, 255), *fr(455, 280))
    cr.line_to(*fr(450, 430))
    cr.close_path()
    kit.shape(cr, "skin_shade", (*fr(335, 430), *fr(455, 255)), line=False)
    # robe wrapping the shoulders, V-neck
    for sx in (-1, 1):
        cx = 397
        cr.move_to(*fr(cx + sx * 318, 82))
        cr.curve_to(*fr(cx + sx * 310, 200), *fr(cx + sx * 250, 262), *fr(cx + sx * 150, 272))
        cr.curve_to(*fr(cx + sx * 90, 250), *fr(cx + sx * 30, 170), *fr(cx - sx * 20, 82))
        cr.close_path()
        kit.shape(cr, "ivory" if sx < 0 else lighten("rose", 0.55), (*fr(cx - 300, 280), *fr(cx + 300, 82)))
    for sx in (-1, 1):
        cr.move_to(*fr(397 + sx * 150, 270))
        cr.curve_to(*fr(397 + sx * 90, 240), *fr(397 + sx * 40, 160), *fr(397 - sx * 10, 82))
        cr.set_source_rgb(*rgb("rose"))
        cr.set_line_width(14)
        cr.stroke()
    # ears with jhumkas hanging from their lobes
    for sx, (ex, ey) in EARS.items():
        fr.at(cr, ex, ey)
        jx, jy = kit.ear(cr, 0, 0, EAR_H, sx, BRIDE)
        cr.translate(jx, jy + 16)
        cr.move_to(-16, 0)
        cr.curve_to(-14, -18, 14, -18, 16, 0)
        cr.arc(0, 0, 16, 0, math.pi)
        cr.close_path()
        kit.shape(cr, "gold", (-16, -18, 16, 16))
        for i in range(5):
            ellipse_path(cr, -12 + i * 6, 19, 3, 3)
            cr.set_source_rgb(*rgb("rani"))
            cr.fill()
        cr.restore()
    # the face
    face_outline(cr, fr)
    x0, y0 = fr(230, 880)
    x1, y1 = fr(560, 372)
    g = cairo.RadialGradient(x0 + (x1 - x0) * 0.4, y0 + (y1 - y0) * 0.35, 20, x0 + (x1 - x0) * 0.5,
                             y0 + (y1 - y0) * 0.5, (x1 - x0) * 0.75)
    g.add_color_stop_rgb(0, *lighten(SKIN, 0.2))
    g.add_color_stop_rgb(0.7, *SKIN)
    g.add_color_stop_rgb(1, *darken(SKIN, 0.08))
    cr.set_source(g)
    cr.fill_preserve()
    kit.outline(cr)
    # blush
    for (bx, by) in ((285, 530), (510, 530)):
        x, y = fr(bx, by)
        g = cairo.RadialGradient(x, y, 0, x, y, 55)
        g.add_color_stop_rgba(0, *BRIDE["blush"], 0.45)
        g.add_color_stop_rgba(1, *BRIDE["blush"], 0.0)
        cr.set_source(g)
        ellipse_path(cr, x, y, 55, 55)
        cr.fill()
    # eyes
    for (ex, ey) in EYES:
        draw_open_eye(cr, fr, ex, ey)
    # nose
    fr.at(cr, *NOSE)
    cr.move_to(-12, -8)
    cr.curve_to(-8, 8, 8, 10, 16, 0)
    cr.set_source_rgb(*rgb("skin_shade"))
    cr.set_line_width(5)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.stroke()
    # a small gold nose stud
    ellipse_path(cr, 18, -4, 4.5, 4.5)
    kit.shape(cr, "gold", (14, -8, 22, 0), line=False)
    cr.restore()
    # smiling lips
    fr.at(cr, *MOUTH)
    cr.move_to(-34, -8)
    cr.curve_to(-20, -18, -6, -12, 0, -8)
    cr.curve_to(6, -12, 20, -18, 34, -8)
    cr.curve_to(24, 14, -24, 14, -34, -8)
    cr.close_path()
    kit.shape(cr, BRIDE["lips"], (-34, -18, 34, 14))
    cr.move_to(-30, -7)
    cr.curve_to(-12, 0, 12, 0, 30, -7)
    cr.set_source_rgb(*BRIDE["lip_line"])
    cr.set_line_width(3)
    cr.stroke()
    ellipse_path(cr, -10, 3, 9, 4)
    cr.set_source_rgba(1, 1, 1, 0.4)
    cr.fill()
    cr.restore()
    # bindi
    fr.at(cr, 395, 720)
    ellipse_path(cr, 0, 0, 8, 8)
    kit.shape(cr, BRIDE["bindi"], (-8, -8, 8, 8), line=False)
    cr.restore()


def draw_open_eye(cr, fr, ex, ey):
    fr.at(cr, ex, ey)
    rx, ry = EYE_RX, EYE_RY * F
    # lashes above the lid
    cr.move_to(-rx - 4, 2)
    cr.curve_to(-rx * 0.6, -ry * 1.45, rx * 0.6, -ry * 1.45, rx + 4, 2)
    kit.stroke(cr, "hair", 8)
    side = -1 if ex < 395 else 1
    for k in range(3):
        a = 0.5 + k * 0.3
        x0 = side * rx * (0.55 + k * 0.17)
        y0 = -ry * (0.95 - k * 0.25)
        cr.move_to(x0, y0)
        cr.line_to(x0 + side * 12 * math.cos(a) + side * 4, y0 - 12 * math.sin(a))
        cr.set_line_width(5)
        cr.stroke()
    ellipse_path(cr, 0, 0, rx, ry)
    cr.set_source_rgb(1, 1, 1)
    cr.fill_preserve()
    kit.outline(cr, 3)
    cr.save()
    ellipse_path(cr, 0, 0, rx, ry)
    cr.clip()
    ir = ry * 1.0
    ellipse_path(cr, 0, 3, ir, ir)
    g = cairo.RadialGradient(0, 8, 2, 0, 3, ir)
    g.add_color_stop_rgb(0, *lighten(BRIDE["iris"], 0.15))
    g.add_color_stop_rgb(1, *BRIDE["iris_dark"])
    cr.set_source(g)
    cr.fill()
    ellipse_path(cr, 0, 3, ir * 0.5, ir * 0.5)
    cr.set_source_rgb(0.08, 0.04, 0.02)
    cr.fill()
    cr.restore()
    ellipse_path(cr, -9, -8, 8, 8)
    cr.set_source_rgb(1, 1, 1)
    cr.fill()
    ellipse_path(cr, 9, 9, 3.5, 3.5)
    cr.fill()
    cr.restore()


def draw_blink(cr, w, h):
    fr = Frame(BLINK_POS, w, h)
    for (ex, ey) in EYES:
        fr.at(cr, ex, ey)
        rx, ry = EYE_RX + 4, EYE_RY * F + 6
        ellipse_path(cr, 0, 0, rx, ry)
        cr.set_source_rgb(*SKIN)
        cr.fill()
        # a soft lid crease and the closed lashes
        cr.move_to(-rx + 2, -4)
        cr.curve_to(-rx * 0.5, -ry * 0.8, rx * 0.5, -ry * 0.8, rx - 2, -4)
        cr.set_source_rgba(*rgb("skin_shade"), 0.8)
        cr.set_line_width(3)
        cr.stroke()
        cr.move_to(-rx + 2, 0)
        cr.curve_to(-rx * 0.5, ry * 0.75, rx * 0.5, ry * 0.75, rx - 2, 0)
        kit.stroke(cr, "hair", 7)
        side = -1 if ex < 395 else 1
        for k in range(4):
            t = 0.2 + k * 0.2
            x = -rx + 2 + (2 * rx - 4) * t
            y = ry * 0.75 * 4 * t * (1 - t) * 0.75
            cr.move_to(x, y)
            cr.line_to(x + side * 3, y + 11)
            cr.set_line_width(4)
            cr.stroke()
        cr.restore()


def draw_brows(cr, w, h):
    fr = Frame(BROW_POS, w, h)
    for side, (x0, x1) in ((-1, (252, 350)), (1, (442, 540))):
        inner, outer = (x1, x0) if side < 0 else (x0, x1)
        mid = (x0 + x1) / 2.0
        cr.move_to(*fr(inner, 688))
        cr.curve_to(*fr(mid + side * -10, 712), *fr(mid + side * 25, 714), *fr(outer, 690))
        cr.curve_to(*fr(mid + side * 25, 702), *fr(mid + side * -10, 698), *fr(inner, 678))
        cr.close_path()
        kit.shape(cr, BRIDE["hair"], (*fr(x0, 714), *fr(x1, 678)), line=False)


def draw_brow_hair(side, k):
    angles = (-0.35, -0.12, 0.12, 0.3)
    a = angles[k] * (1 if side > 0 else -1)

    def draw(cr, w, h):
        cx, cy = w / 2, h / 2
        cr.translate(cx, cy)
        cr.rotate(a)
        cr.move_to(0, h * 0.38)
        cr.curve_to(2, h * 0.1, -2, -h * 0.15, 1, -h * 0.4)
        cr.set_source_rgb(*rgb("hair"))
        cr.set_line_width(3.2)
        cr.set_line_cap(cairo.LINE_CAP_ROUND)
        cr.stroke()
    return draw


def draw_hair(cr, w, h):
    """The bride's front hair: a centre parting, soft waves down beside the
    face and her gold maang tikka on the parting, as in every scene that
    shows her; the forehead stays free below 752 but for the tikka's drop."""
    fr = Frame(HAIR_POS, w, h)
    # the hairline: a centre parting with the hair swept down to each temple
    cr.move_to(*fr(395, 800))
    cr.curve_to(*fr(430, 770), *fr(500, 768), *fr(545, 752))
    cr.curve_to(*fr(568, 735), *fr(578, 690), *fr(574, 600))
    cr.curve_to(*fr(600, 640), *fr(612, 720), *fr(600, 800))
    cr.curve_to(*fr(580, 930), *fr(490, 985), *fr(395, 988))
    cr.curve_to(*fr(300, 985), *fr(210, 930), *fr(190, 800))
    cr.curve_to(*fr(178, 720), *fr(190, 640), *fr(216, 600))
    cr.curve_to(*fr(212, 690), *fr(222, 735), *fr(245, 752))
    cr.curve_to(*fr(290, 768), *fr(360, 770), *fr(395, 800))
    cr.close_path()
    kit.shape(cr, BRIDE["hair"], (*fr(190, 988), *fr(600, 600)))
    for sx, (ex, ey) in EARS.items():
        fr.at(cr, ex, ey)
        kit.ear_path(cr, 0, 0, EAR_H, sx)
        cr.restore()
        cr.save()
        cr.set_operator(cairo.OPERATOR_CLEAR)
        cr.set_line_width(2)
        cr.fill_preserve()
        cr.stroke()
        cr.restore()
    # shine and strands
    for sx in (-1, 1):
        cr.move_to(*fr(395 + sx * 10, 800))
        cr.curve_to(*fr(395 + sx * 90, 880), *fr(395 + sx * 150, 870), *fr(395 + sx * 180, 800))
        cr.set_source_rgba(1, 1, 1, 0.16)
        cr.set_line_width(10)
        cr.stroke()
    for sx in (-1, 1):
        for k in range(3):
            cr.move_to(*fr(395 + sx * 6, 812 + k * 14))
            cr.curve_to(*fr(395 + sx * 60, 790 + k * 16), *fr(395 + sx * 120, 785 + k * 14),
                        *fr(395 + sx * (165 - k * 8), 760 + k * 22))
            cr.set_source_rgba(*lighten("hair", 0.2), 0.9)
            cr.set_line_width(3)
            cr.stroke()
    # the maang tikka: a chain down the parting and a drop on the forehead
    cr.move_to(*fr(395, 850))
    cr.line_to(*fr(395, 792))
    kit.double_stroke(cr, "outline", 6, "gold", 3.5)
    fr.at(cr, 395, 778)
    kit.star_path(cr, 0, 0, 15, 8, 6)
    kit.shape(cr, "gold", (-15, -15, 15, 15), width=2.5)
    ellipse_path(cr, 0, 0, 6, 6)
    kit.shape(cr, "rani", (-6, -6, 6, 6), width=1.5)
    cr.restore()


def draw_mask(kind):
    color = MASK_COLORS[kind]

    def draw(cr, w, h):
        fr = Frame(MASK_POS, w, h)
        mask_outline(cr, fr)
        for (ex, ey) in EYES:
            x, y = fr(ex, ey)
            cr.new_sub_path()
            ellipse_path(cr, x, y, HOLE_RX, HOLE_RY)
        x, y = fr(*MOUTH)
        cr.new_sub_path()
        ellipse_path(cr, x, y, MOUTH_HOLE[0], MOUTH_HOLE[1])
        cr.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
        x0, y0 = fr(230, 770)
        x1, y1 = fr(560, 384)
        kit.set_gradient(cr, x0, y0, x1, y1, [(0, lighten(color, 0.25)), (1, darken(color, 0.1))])
        cr.fill_preserve()
        cr.set_source_rgb(*darken(color, 0.35))
        cr.set_line_width(3)
        cr.stroke()
        cr.set_fill_rule(cairo.FILL_RULE_WINDING)
        # texture: flecks of herbs or petals, clipped to the mask
        cr.save()
        mask_outline(cr, fr)
        cr.clip()
        rnd = random.Random(40 + kind)
        for _ in range(140):
            x = rnd.uniform(x0, x1)
            y = rnd.uniform(y0, y1)
            if any(math.hypot((x - fr(ex, ey)[0]) / HOLE_RX, (y - fr(ex, ey)[1]) / HOLE_RY) < 1.15
                   for (ex, ey) in EYES):
                continue
            if kind == 1:
                ellipse_path(cr, x, y, rnd.uniform(2, 4), rnd.uniform(2, 4))
                cr.set_source_rgba(*darken(color, 0.35), 0.6)
            else:
                if rnd.random() > 0.2:
                    continue
                kit.paisley_path(cr, x, y, rnd.uniform(10, 16), rnd.uniform(0, 6.28))
                cr.set_source_rgba(*lighten("rose", 0.5), 0.8)
            cr.fill()
        # a soft shine on the top-left cheek
        x, y = fr(300, 560)
        ellipse_path(cr, x, y, 40, 22)
        cr.set_source_rgba(1, 1, 1, 0.22)
        cr.fill()
        cr.restore()
    return draw


def smudge(cr, x, y, rx, ry, rnd, color=(0.45, 0.3, 0.18), alpha=0.55):
    for _ in range(6):
        dx, dy = rnd.uniform(-rx * 0.5, rx * 0.5), rnd.uniform(-ry * 0.5, ry * 0.5)
        r = rnd.uniform(0.4, 0.7)
        g = cairo.RadialGradient(x + dx, y + dy, 0, x + dx, y + dy, rx * r)
        g.add_color_stop_rgba(0, color[0], color[1], color[2], alpha)
        g.add_color_stop_rgba(1, color[0], color[1], color[2], 0)
        cr.set_source(g)
        cr.save()
        cr.translate(x + dx, y + dy)
        cr.scale(1, ry / rx)
        cr.arc(0, 0, rx * r, 0, 2 * math.pi)
        cr.restore()
        cr.fill()
    for _ in range(int(rx / 4)):
        ellipse_path(cr, x + rnd.uniform(-rx, rx) * 0.8, y + rnd.uniform(-ry, ry) * 0.8, 2.5, 2.5)
        cr.set_source_rgba(color[0] * 0.7, color[1] * 0.7, color[2] * 0.7, 0.75)
        cr.fill()


def draw_dirt(cr, w, h):
    fr = Frame(DIRT_POS, w, h)
    rnd = random.Random(3)
    for (x, y, rx, ry) in ((300, 575, 55, 45), (505, 515, 50, 40), (430, 735, 60, 26),
                           (360, 420, 42, 28), (395, 575, 26, 24)):
        smudge(cr, *fr(x, y), rx, ry, rnd)


def draw_injury(cr, w, h):
    fr = Frame(INJURY_POS, w, h)
    # a bruise on the right cheek
    x, y = fr(515, 590)
    g = cairo.RadialGradient(x, y, 0, x, y, 40)
    g.add_color_stop_rgba(0, 0.55, 0.3, 0.55, 0.55)
    g.add_color_stop_rgba(0.6, 0.7, 0.35, 0.45, 0.35)
    g.add_color_stop_rgba(1, 0.7, 0.35, 0.45, 0)
    cr.set_source(g)
    ellipse_path(cr, x, y, 40, 40)
    cr.fill()
    # scratches on the left cheek
    for k in range(3):
        x0, y0 = fr(262 + k * 12, 588 - k * 8)
        x1, y1 = fr(318 + k * 12, 548 - k * 8)
        cr.move_to(x0, y0)
        cr.curve_to(x0 + 15, y0 - 2, x1 - 15, y1 + 8, x1, y1)
        cr.set_source_rgba(0.8, 0.15, 0.15, 0.85)
        cr.set_line_width(4.5)
        cr.set_line_cap(cairo.LINE_CAP_ROUND)
        cr.stroke()
    # a small cut on the chin
    x, y = fr(430, 418)
    cr.move_to(x - 14, y + 4)
    cr.line_to(x + 14, y - 4)
    cr.set_source_rgba(0.8, 0.15, 0.15, 0.85)
    cr.set_line_width(4)
    cr.stroke()


def draw_eye_dirt(index):
    def draw(cr, w, h):
        fr = Frame(EYE_DIRT_POS[index], w, h)
        ex, ey = EYES[index]
        rnd = random.Random(20 + index)
        # dark circles under the eye
        x, y = fr(ex, ey - EYE_RY * 0.75)
        cr.save()
        cr.translate(x, y)
        cr.scale(1, 0.5)
        g = cairo.RadialGradient(0, 0, 10, 0, 0, EYE_RX + 8)
        g.add_color_stop_rgba(0, 0.35, 0.25, 0.3, 0.0)
        g.add_color_stop_rgba(0.6, 0.35, 0.25, 0.3, 0.5)
        g.add_color_stop_rgba(1, 0.35, 0.25, 0.3, 0)
        cr.set_source(g)
        cr.arc(0, 0, EYE_RX + 8, 0, math.pi)
        cr.fill()
        cr.restore()
        for _ in range(10):
            a = rnd.uniform(0.15, math.pi - 0.15)
            px = x + math.cos(a) * (EYE_RX + rnd.uniform(-4, 6))
            py = y + math.sin(a) * rnd.uniform(10, 20)
            ellipse_path(cr, px, py, rnd.uniform(1.5, 3), rnd.uniform(1.5, 3))
            cr.set_source_rgba(0.35, 0.22, 0.12, 0.8)
            cr.fill()
    return draw


def draw_cucumber(cr, w, h):
    H = kit.round_space(cr, h, F)
    cucumber_slice(cr, w / 2, H / 2, w / 2 - 3)


def cucumber_slice(cr, cx, cy, r):
    ellipse_path(cr, cx, cy, r, r)
    kit.shape(cr, (0.25, 0.55, 0.2), (cx - r, cy - r, cx + r, cy + r))
    ellipse_path(cr, cx, cy, r * 0.86, r * 0.86)
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, r * 0.86)
    g.add_color_stop_rgb(0, 0.9, 0.97, 0.75)
    g.add_color_stop_rgb(1, 0.65, 0.85, 0.45)
    cr.set_source(g)
    cr.fill()
    for i in range(9):
        a = 2 * math.pi * i / 9
        cr.save()
        cr.translate(cx + math.cos(a) * r * 0.45, cy + math.sin(a) * r * 0.45)
        cr.rotate(a)
        ellipse_path(cr, 0, 0, r * 0.12, r * 0.06)
        cr.restore()
        cr.set_source_rgba(0.95, 1, 0.85, 0.9)
        cr.fill()
    ellipse_path(cr, cx - r * 0.3, cy - r * 0.35, r * 0.25, r * 0.12)
    cr.set_source_rgba(1, 1, 1, 0.4)
    cr.fill()


# A pimple is a blemish of the skin, not a light: a raised bump a little
# redder than the skin, darker at its rim, with a small creamy head and no
# glow. The pop frames (2 to 4) spread wider than the bump, so that the pop
# reads on the face: the bump squeezed with its head bulging, a burst of
# cream flecks, then a fading pink mark.
PIMPLE_W = 48
PIMPLE_RED = (0.84, 0.45, 0.4)
PIMPLE_RIM = (0.62, 0.3, 0.27)
PIMPLE_HEAD = (0.97, 0.88, 0.64)


def pimple_bump(cr, cx, cy, r, alpha=1.0):
    """The inflamed bump: a soft reddish halo fading into the skin, the
    raised bump with a darker rim, shaded away from the light."""
    g = cairo.RadialGradient(cx, cy, r * 0.8, cx, cy, r * 1.5)
    g.add_color_stop_rgba(0, *PIMPLE_RED, 0.35 * alpha)
    g.add_color_stop_rgba(1, *PIMPLE_RED, 0)
    cr.set_source(g)
    cr.arc(cx, cy, r * 1.5, 0, 2 * math.pi)
    cr.fill()
    ellipse_path(cr, cx, cy, r, r)
    g = cairo.LinearGradient(cx - r * 0.6, cy - r * 0.8, cx + r * 0.6, cy + r * 0.8)
    g.add_color_stop_rgba(0, *PIMPLE_RED, alpha)
    g.add_color_stop_rgba(1, *darken(PIMPLE_RED, 0.18), alpha)
    cr.set_source(g)
    cr.fill_preserve()
    cr.set_source_rgba(*PIMPLE_RIM, 0.8 * alpha)
    cr.set_line_width(1.6)
    cr.stroke()


def draw_pimple(stage):
    def draw(cr, w, h):
        H = kit.round_space(cr, h, F)
        cx, cy = w / 2, H / 2
        if stage == 1:
            pimple_bump(cr, cx, cy, 9)
            ellipse_path(cr, cx - 0.5, cy - 0.5, 2.8, 2.6)
            cr.set_source_rgb(*PIMPLE_HEAD)
            cr.fill_preserve()
            cr.set_source_rgba(*PIMPLE_RIM, 0.5)
            cr.set_line_width(1)
            cr.stroke()
        elif stage == 2:
            # squeezed: the bump flattened and wider, its head bulging
            cr.save()
            cr.translate(cx, cy)
            cr.scale(1.35, 0.8)
            pimple_bump(cr, 0, 0, 11)
            cr.restore()
            ellipse_path(cr, cx, cy - 1, 6, 6)
            cr.set_source_rgb(*PIMPLE_HEAD)
            cr.fill_preserve()
            cr.set_source_rgba(*PIMPLE_RIM, 0.6)
            cr.set_line_width(1.2)
            cr.stroke()
        elif stage == 3:
            # the pop: cream flecks burst out over the flattened bump
            pimple_bump(cr, cx, cy, 9, 0.8)
            for i in range(9):
                a = 2 * math.pi * (i + 0.3) / 9
                d = w * (0.28 + 0.1 * (i % 3) / 2)
                r = 2.2 + (i % 2) * 1.2
                ellipse_path(cr, cx + math.cos(a) * d, cy + math.sin(a) * d, r, r)
                cr.set_source_rgb(*PIMPLE_HEAD)
                cr.fill_preserve()
                cr.set_source_rgba(*PIMPLE_RIM, 0.5)
                cr.set_line_width(1)
                cr.stroke()
            # the burst head: an open, darker crater
            ellipse_path(cr, cx, cy, 4, 3)
            cr.set_source_rgba(*darken(PIMPLE_RIM, 0.2), 0.8)
            cr.fill()
        else:
            # what is left: a pink mark fading into the skin
            g = cairo.RadialGradient(cx, cy, 0, cx, cy, w * 0.42)
            g.add_color_stop_rgba(0, *PIMPLE_RED, 0.45)
            g.add_color_stop_rgba(1, *PIMPLE_RED, 0)
            cr.set_source(g)
            cr.arc(cx, cy, w * 0.42, 0, 2 * math.pi)
            cr.fill()
    return draw


# ---------------------------------------------------------------------------
# Background

def draw_background(cr, w, h):
    H = kit.round_space(cr, h, F_BG)
    top, bottom = kit.bleed_top(F_BG), kit.bleed_bottom(F_BG)
    cr.rectangle(0, top, w, bottom - top)
    kit.set_gradient(cr, 0, 0, 0, H, [(0, lighten("peacock", 0.55)), (1, lighten("emerald", 0.6))])
    cr.fill()
    # tiles
    for row in range(int(top / 64) - 1, int(bottom / 64) + 1):
        for col in range(0, int(w / 64) + 1):
            x, y = col * 64 + (32 if row % 2 else 0), row * 64
            cr.move_to(x, y - 26)
            cr.line_to(x + 26, y)
            cr.line_to(x, y + 26)
            cr.line_to(x - 26, y)
            cr.close_path()
            cr.set_source_rgba(1, 1, 1, 0.12)
            cr.fill()
    # a big soft mandala behind the face
    kit.mandala(cr, w / 2, H * 0.42, 330, ("ivory", "peacock", "emerald"), 0.22, 4)
    # window arches at the sides with light
    for x in (20, w - 180):
        rounded_rect_path(cr, x, 120, 160, 360, 80)
        cr.set_source_rgba(1, 1, 0.9, 0.5)
        cr.fill_preserve()
        cr.set_source_rgb(*rgb("gold"))
        cr.set_line_width(8)
        cr.stroke()
        cr.move_to(x + 80, 120)
        cr.line_to(x + 80, 480)
        cr.move_to(x, 300)
        cr.line_to(x + 160, 300)
        cr.set_line_width(6)
        cr.stroke()
    # plants in pots
    for x in (70, w - 70):
        for k in range(7):
            a = -math.pi / 2 + (k - 3) * 0.32
            cr.move_to(x, H * 0.7)
            cr.curve_to(x + math.cos(a) * 40, H * 0.7 + math.sin(a) * 90, x + math.cos(a) * 120,
                        H * 0.7 + math.sin(a) * 160, x + math.cos(a) * 130, H * 0.7 + math.sin(a) * 190)
            cr.set_source_rgb(*rgb("leaf"))
            cr.set_line_width(14)
            cr.set_line_cap(cairo.LINE_CAP_ROUND)
            cr.stroke()
        cr.move_to(x - 55, H * 0.7)
        cr.line_to(x + 55, H * 0.7)
        cr.line_to(x + 40, H * 0.8)
        cr.line_to(x - 40, H * 0.8)
        cr.close_path()
        kit.shape(cr, "saffron", (x - 55, H * 0.7, x + 55, H * 0.8))
    # candles and towels on the ledge at the bottom
    cr.rectangle(0, H * 0.8, w, bottom - H * 0.8)
    kit.shape(cr, lighten("maroon", 0.45), (0, H * 0.8, 0, H), line=False)
    for i, x in enumerate((180, 300, 470, 590)):
        kit.diya(cr, x, H * 0.79, 50, 1.0)
    for x, c in ((240, "rose"), (530, "ivory")):
        rounded_rect_path(cr, x - 50, H * 0.78 - 60, 100, 60, 14)
        kit.shape(cr, c, (x - 50, H * 0.72, x + 50, H * 0.78))


# ---------------------------------------------------------------------------
# Panel and arrows

def draw_panel(cr, w, h):
    H = kit.round_space(cr, h, F)
    top = 18
    # a carved wooden shelf with a golden scalloped rim
    cr.move_to(0, top + 30)
    n = 16
    for i in range(n):
        x0 = w * i / n
        x1 = w * (i + 1) / n
        cr.curve_to(x0 + (x1 - x0) * 0.2, top - 10, x0 + (x1 - x0) * 0.8, top - 10, x1, top + 30)
    cr.line_to(w, H)
    cr.line_to(0, H)
    cr.close_path()
    kit.set_gradient(cr, 0, top, 0, H, [(0, lighten("rose", 0.45)), (0.5, lighten("rose", 0.2)), (1, "rose")])
    cr.fill_preserve()
    kit.double_stroke(cr, "gold", 10, "outline", 3)
    # inner border and a row of marigolds along the rim
    rounded_rect_path(cr, 24, top + 50, w - 48, H - top - 40, 30)
    cr.set_source_rgba(*rgb("gold"), 0.6)
    cr.set_line_width(4)
    cr.stroke()
    for i in range(n):
        kit.marigold(cr, w * (i + 0.5) / n, top + 6, 10, "marigold" if i % 2 else "saffron")
    # a band of small mandalas and paisleys below the shelf, where the
    # banner room shows the panel's lower part
    band = H * 0.74
    for i in range(8):
        x = w * (i + 0.5) / 8
        kit.mandala(cr, x, band, 34, ("rani", "gold", "peacock"), 0.35, 2)
        kit.paisley_path(cr, x + w / 16, band, 18, 0.5)
        cr.set_source_rgba(*rgb("rani"), 0.3)
        cr.fill()
    # a soft shelf line where the items stand
    for y in (PANEL_H - 230, ):
        yy = (PANEL_H - 0 - y) * F
        cr.move_to(30, yy)
        cr.line_to(w - 30, yy)
        cr.set_source_rgba(1, 1, 1, 0.35)
        cr.set_line_width(6)
        cr.stroke()


def draw_arrow(next_):
    def draw(cr, w, h):
        H = kit.round_space(cr, h, F)
        cx = w / 2
        cy = H / 2
        d = 1 if next_ else -1
        s = 38
        cr.move_to(cx - d * s * 0.55, cy - s * 1.05)
        cr.line_to(cx + d * s * 0.75, cy)
        cr.line_to(cx - d * s * 0.55, cy + s * 1.05)
        cr.curve_to(cx - d * s * 0.9, cy + s * 0.9, cx - d * s * 0.9, cy - s * 0.9, cx - d * s * 0.55, cy - s * 1.05)
        cr.close_path()
        cr.save()
        cr.translate(0, 4)
        cr.set_source_rgba(0, 0, 0, 0.2)
        cr.fill_preserve()
        cr.restore()
        kit.shape(cr, "saffron", (cx - s, cy - s, cx + s, cy + s))
        cr.move_to(cx - d * s * 0.45, cy - s * 0.72)
        cr.line_to(cx + d * s * 0.2, cy - s * 0.25)
        cr.set_source_rgba(1, 1, 1, 0.5)
        cr.set_line_width(7)
        cr.set_line_cap(cairo.LINE_CAP_ROUND)
        cr.stroke()
    return draw


# ---------------------------------------------------------------------------
# Tools: on the panel and in the hand

def contact_shadow(cr, cx, cy, rx):
    kit.drop_shadow_ellipse(cr, cx, cy, rx, rx * 0.2, 0.25)


def draw_item_bowl(paste, bowl_color):
    def draw(cr, w, h):
        H = kit.round_space(cr, h, F)
        kit.paste_bowl(cr, w / 2, H * 0.52, w * 0.44, paste, bowl_color)
    return draw


def draw_brush(paste):
    """A mask brush whose bristle tip is the picture's centre (the point
    that paints), the handle rising to the top right."""
    def draw(cr, w, h):
        H = kit.round_space(cr, h, F)
        cx, cy = w / 2, H / 2
        a = -math.pi / 4
        L = min(w, H) * 0.68
        ux, uy = math.cos(a), math.sin(a)
        px, py = -uy, ux

        def taper(x0, y0, half0, x1, y1, half1):
            """A band along the brush from half0 wide each side to half1."""
            cr.move_to(x0 + px * half0, y0 + py * half0)
            cr.line_to(x1 + px * half1, y1 + py * half1)
            cr.line_to(x1 - px * half1, y1 - py * half1)
            cr.line_to(x0 - px * half0, y0 - py * half0)
            cr.close_path()

        # handle
        hx0, hy0 = cx + ux * L * 0.35, cy + uy * L * 0.35
        hx1, hy1 = cx + ux * L, cy + uy * L
        taper(hx0, hy0, 6, hx1, hy1, 4)
        kit.shape(cr, "peacock", (hx0, hy1, hx1, hy0))
        # ferrule
        fx0, fy0 = cx + ux * L * 0.22, cy + uy * L * 0.22
        taper(fx0, fy0, 9, hx0, hy0, 7)
        kit.shape(cr, "gold", (fx0, hy0, hx0, fy0))
        # bristles dipped in paste
        cr.move_to(fx0 + px * 10, fy0 + py * 10)
        cr.curve_to(cx + px * 12, cy + py * 12, cx + px * 4 - ux * 4, cy + py * 4 - uy * 4, cx - ux * 2, cy - uy * 2)
        cr.curve_to(cx - px * 4 - ux * 4, cy - py * 4 - uy * 4, cx - px * 12, cy - py * 12, fx0 - px * 10, fy0 - py * 10)
        cr.close_path()
        kit.shape(cr, paste, (cx - 12, fy0, fx0, cy + 12))
    return draw


def draw_round_brush(paste):
    """Mask 2's brush: a round powder brush, its tip up-left of the picture's
    centre where the second mask paints."""
    def draw(cr, w, h):
        H = kit.round_space(cr, h, F)
        cx, cy = w / 2, H / 2
        tx, ty = cx - 25, cy - 55 * F
        # handle from the tip down-right
        ex, ey = w - 14, H - 14
        cr.move_to(tx + 20, ty + 24)
        cr.line_to(ex + 6, ey - 6)
        cr.line_to(ex - 6, ey + 6)
        cr.line_to(tx + 8, ty + 36)
        cr.close_path()
        kit.shape(cr, "maroon", (tx, ty, ex, ey))
        cr.move_to(tx + 18, ty + 20)
        cr.line_to(tx + 38, ty + 40)
        cr.line_to(tx + 26, ty + 52)
        cr.line_to(tx + 6, ty + 32)
        cr.close_path()
        kit.shape(cr, "gold", (tx, ty, tx + 40, ty + 50))
        ellipse_path(cr, tx + 4, ty + 4, 26, 26)
        kit.shape(cr, paste, (tx - 22, ty - 22, tx + 30, ty + 30))
        ellipse_path(cr, tx - 4, ty - 6, 10, 7)
        cr.set_source_rgba(1, 1, 1, 0.4)
        cr.fill()
    return draw


def towel_stack(cr, cx, cy, w, color, accent):
    contact_shadow(cr, cx, cy + 48, w * 0.5)
    for k, c in enumerate((color, lighten(color, 0.3), color)):
        y = cy + 22 - k * 30
        rounded_rect_path(cr, cx - w / 2 + k * 6, y - 18, w - k * 12, 36, 16)
        kit.shape(cr, c, (cx - w / 2, y - 18, cx + w / 2, y + 18))
        cr.move_to(cx - w / 2 + k * 6 + 12, y + 8)
        cr.line_to(cx + w / 2 - k * 6 - 12, y + 8)
        cr.set_source_rgb(*rgb(accent))
        cr.set_line_width(4)
        cr.stroke()
    kit.marigold(cr, cx + w * 0.2, cy - 50, 14, "rani")


def draw_item_towels(color, accent):
    def draw(cr, w, h):
        H = kit.round_space(cr, h, F)
        towel_stack(cr, w / 2, H / 2 + 4, w - 24, color, accent)
    return draw


def draw_item_clay_pot(paste):
    """The second mask's vessel: a squat terracotta handi of rose paste with
    petals round its foot, unlike the first mask's glazed bowl."""
    def draw(cr, w, h):
        H = kit.round_space(cr, h, F)
        cx, base = w / 2, H - 16
        contact_shadow(cr, cx, base, w * 0.4)
        rim_y, rx = H * 0.34, w * 0.3
        cr.move_to(cx - rx, rim_y)
        cr.curve_to(cx - rx - 38, rim_y + 30, cx - rx - 30, base - 10, cx - 30, base)
        cr.line_to(cx + 30, base)
        cr.curve_to(cx + rx + 30, base - 10, cx + rx + 38, rim_y + 30, cx + rx, rim_y)
        cr.close_path()
        kit.shape(cr, (0.76, 0.4, 0.26), (cx - rx - 38, rim_y, cx + rx + 38, base))
        # the painted band and the rim, with the paste showing in the mouth
        cr.move_to(cx - rx - 26, rim_y + 40)
        cr.curve_to(cx - 30, rim_y + 58, cx + 30, rim_y + 58, cx + rx + 26, rim_y + 40)
        cr.set_line_width(6)
        cr.set_source_rgb(0.97, 0.88, 0.7)
        cr.stroke()
        for i in range(-3, 4):
            ellipse_path(cr, cx + i * 17, rim_y + 62 - abs(i) * 2.5, 3, 3)
            cr.set_source_rgb(0.97, 0.88, 0.7)
            cr.fill()
        ellipse_path(cr, cx, rim_y, rx + 6, 12)
        kit.shape(cr, (0.82, 0.47, 0.32), None, width=2.5)
        ellipse_path(cr, cx, rim_y + 1, rx - 4, 8)
        kit.shape(cr, paste, None, width=2)
        for dx, dy, a in ((-rx - 14, base - 4, 0.4), (rx + 4, base - 6, -0.6), (rx + 20, base - 2, 0.9)):
            cr.save()
            cr.translate(cx + dx, dy)
            cr.rotate(a)
            ellipse_path(cr, 0, 0, 11, 6)
            cr.restore()
            kit.shape(cr, "rani", None, width=2)
    return draw


def draw_item_towel_rolls(color, accent):
    """The second towels: rolled spa towels in a woven basket, unlike the
    first page's folded stack."""
    def draw(cr, w, h):
        H = kit.round_space(cr, h, F)
        cx, base = w / 2, H - 14
        contact_shadow(cr, cx, base, w * 0.42)
        # the rolls, their spirals towards us
        for x, y in ((cx - 30, base - 54), (cx + 30, base - 54), (cx, base - 76)):
            ellipse_path(cr, x, y, 24, 24)
            kit.shape(cr, color, (x - 24, y - 24, x + 24, y + 24))
            cr.arc(x, y, 14, 0.3, 5.2)
            cr.arc(x + 2, y, 7, 5.2, 0.3 + 2 * math.pi)
            cr.set_source_rgb(*darken(color, 0.25))
            cr.set_line_width(2.5)
            cr.stroke()
            cr.new_path()
        # the basket, its weave in two rows
        top, bx = base - 40, w * 0.44
        cr.move_to(cx - bx, top)
        cr.line_to(cx + bx, top)
        cr.line_to(cx + bx - 12, base)
        cr.line_to(cx - bx + 12, base)
        cr.close_path()
        kit.shape(cr, (0.78, 0.6, 0.36), (cx - bx, top, cx + bx, base))
        for row in (top + 12, top + 26):
            for i in range(9):
                x = cx - bx + 14 + i * (2 * bx - 28) / 8.0
                ellipse_path(cr, x, row, 8, 5)
                cr.set_source_rgb(*darken((0.78, 0.6, 0.36), 0.2 if i % 2 else 0.05))
                cr.fill()
        rounded_rect_path(cr, cx - bx - 4, top - 6, 2 * bx + 8, 12, 6)
        kit.shape(cr, rgb(accent), None, width=2.5)
    return draw


# The shower head points up and to the left, where the shower washes (the
# probe stands 100 left of and 200 above the finger): its spray leaves the
# head as a cone in that direction (shower_view1_particle.plist).
SPRAY_ANGLE = 135.0   # degrees, counter-clockwise from the right, y up


def hand_shower(cr, hx, hy, scale, hose_end, spray_angle=SPRAY_ANGLE):
    """A hand shower whose head (at hx, hy) sprays towards spray_angle, the
    handle curving down from its back and the hose leaving the handle's end;
    the hose fades out before it reaches the picture's edge at y = hose_end."""
    s = scale
    # y down: the spray goes along (ux, uy), the face lies across it
    a = math.radians(spray_angle)
    ux, uy = math.cos(a), -math.sin(a)
    bx, by = hx - ux * 16 * s, hy - uy * 16 * s       # the back of the head
    ex, ey = hx + 60 * s, hy + 125 * s                 # the handle's end
    # the hose: ridged, from the handle's end, curling away and fading
    cr.push_group()
    cr.move_to(ex, ey)
    cr.curve_to(ex + 8 * s, ey + 40 * s, ex - 40 * s, ey + 30 * s, ex - 52 * s, hose_end)
    for width, colour in ((17 * s, rgb("outline")), (12 * s, (0.78, 0.8, 0.84))):
        cr.set_source_rgb(*colour)
        cr.set_line_width(width)
        cr.set_line_cap(cairo.LINE_CAP_BUTT)
        cr.stroke_preserve()
    cr.set_dash([3 * s, 4 * s])
    cr.set_source_rgba(0.5, 0.52, 0.58, 0.9)
    cr.set_line_width(12 * s)
    cr.stroke()
    cr.set_dash([])
    cr.pop_group_to_source()
    fade = cairo.LinearGradient(0, ey, 0, hose_end)
    fade.add_color_stop_rgba(0, 0, 0, 0, 1)
    fade.add_color_stop_rgba(0.55, 0, 0, 0, 1)
    fade.add_color_stop_rgba(1, 0, 0, 0, 0)
    cr.mask(fade)
    # handle, from the back of the head down to its end
    cr.move_to(bx, by)
    cr.curve_to(bx + 26 * s, by + 30 * s, ex - 6 * s, ey - 70 * s, ex, ey)
    cr.set_source_rgb(*rgb("outline"))
    cr.set_line_width(30 * s)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.stroke_preserve()
    cr.set_source_rgb(*lighten("peacock", 0.5))
    cr.set_line_width(23 * s)
    cr.stroke_preserve()
    cr.set_source_rgba(1, 1, 1, 0.5)
    cr.set_line_width(6 * s)
    cr.stroke()
    ellipse_path(cr, ex, ey, 12 * s, 12 * s)
    kit.shape(cr, "gold", (ex - 12 * s, ey - 12 * s, ex + 12 * s, ey + 12 * s))
    # head: a cup seen from the side, its perforated face towards the spray
    cr.save()
    cr.translate(hx, hy)
    cr.rotate(math.atan2(uy, ux) + math.pi / 2)    # local -y along the spray
    cr.move_to(-40 * s, -4 * s)
    cr.curve_to(-36 * s, 20 * s, 36 * s, 20 * s, 40 * s, -4 * s)
    cr.close_path()
    kit.shape(cr, darken("peacock", 0.1), (-40 * s, -4 * s, 40 * s, 20 * s))
    ellipse_path(cr, 0, -4 * s, 40 * s, 13 * s)
    kit.shape(cr, "peacock", (-40 * s, -17 * s, 40 * s, 9 * s))
    ellipse_path(cr, 0, -5 * s, 32 * s, 9 * s)
    cr.set_source_rgb(*lighten("peacock", 0.65))
    cr.fill()
    for i in range(7):
        ellipse_path(cr, (-24 + i * 8) * s, (-5 + (i % 2 * 2 - 1) * 3) * s, 2.2 * s, 1.6 * s)
        cr.set_source_rgb(*darken("peacock", 0.3))
        cr.fill()
    cr.restore()


def spray(cr, hx, hy, scale, reach, count=9):
    """Drops flying from the head at (hx, hy) in a cone towards the spray."""
    a = math.radians(SPRAY_ANGLE)
    for i in range(count):
        t = (i % 3 + 1) / 3.0
        da = (i / (count - 1) - 0.5) * 0.7
        d = reach * (0.35 + 0.65 * t)
        x, y = hx + math.cos(a + da) * d, hy - math.sin(a + da) * d
        drop_path(cr, x, y, (3 + 2 * t) * scale)
        kit.shape(cr, "water", None, width=1.5)


def draw_item_shower(washes):
    """The shower on the shelf, spraying what it washes off: a mask's paste
    (items 3 and 6) or the cucumber slices on the eyes (item 8, the rinse)."""
    def draw(cr, w, h):
        H = kit.round_space(cr, h, F)
        contact_shadow(cr, w * 0.5, H - 12, w * 0.42)
        tx, ty = w * 0.27, H * 0.76
        if washes == "slices":
            for dx in (-18, 20):
                cucumber_slice(cr, tx + dx, ty + (4 if dx > 0 else 0), 20)
        else:
            # a dollop of the mask's paste
            ellipse_path(cr, tx, ty, 36, 15)
            kit.shape(cr, washes, None, width=2.5)
            for dx, r in ((-14, 11), (8, 13)):
                ellipse_path(cr, tx + dx, ty - 9, r, r * 0.8)
                kit.shape(cr, lighten(washes, 0.1), None, width=2.5)
            ellipse_path(cr, tx - 8, ty - 4, 8, 4)
            cr.set_source_rgba(1, 1, 1, 0.5)
            cr.fill()
        # the head over it, pointing down at it, and drops on their way
        hx, hy = w * 0.58, H * 0.2
        hand_shower(cr, hx, hy, 0.7, H - 4, spray_angle=235)
        for i in range(4):
            t = (i + 1) / 5.0
            x = hx - 14 + (tx - hx + 14) * t + (i % 2 * 2 - 1) * 6
            y = hy + 14 + (ty - 24 - hy - 14) * t
            drop_path(cr, x, y, 4.5)
            kit.shape(cr, "water", None, width=1.5)
    return draw


def draw_shower_in_hand(cr, w, h):
    # The spray leaves the head at (40, h - 50) in the picture's own space
    # (y up), so the head is drawn at (40, 50) from the top-left.
    H = kit.round_space(cr, h, F)
    hand_shower(cr, 42, 50 * F, 1.0, H - 2)


def drop_path(cr, cx, cy, r):
    cr.move_to(cx, cy - r * 1.6)
    cr.curve_to(cx + r * 0.4, cy - r * 0.8, cx + r, cy - r * 0.3, cx + r, cy + r * 0.2)
    cr.arc(cx, cy + r * 0.2, r, 0, math.pi)
    cr.curve_to(cx - r, cy - r * 0.3, cx - r * 0.4, cy - r * 0.8, cx, cy - r * 1.6)
    cr.close_path()


def draw_cucumber_plate(cr, w, h):
    H = kit.round_space(cr, h, F)
    cx, cy = w / 2, H * 0.6
    contact_shadow(cr, cx, cy + 40, w * 0.48)
    ellipse_path(cr, cx, cy, w * 0.47, H * 0.3)
    kit.shape(cr, "ivory", (cx - w * 0.47, cy - H * 0.3, cx + w * 0.47, cy + H * 0.3))
    ellipse_path(cr, cx, cy, w * 0.36, H * 0.2)
    cr.set_source_rgb(*lighten("peacock", 0.7))
    cr.fill()
    for i in range(10):
        a = 2 * math.pi * i / 10
        ellipse_path(cr, cx + math.cos(a) * w * 0.42, cy + math.sin(a) * H * 0.25, 4, 4)
        cr.set_source_rgb(*rgb("peacock"))
        cr.fill()
    # a half cucumber behind the slices
    cr.save()
    cr.translate(cx + 6, cy - H * 0.02)
    cr.rotate(-0.15)
    rounded_rect_path(cr, -70, -16, 140, 32, 16)
    kit.shape(cr, (0.25, 0.55, 0.2), (-70, -16, 70, 16))
    cr.restore()


def draw_cucumber_slice(cr, w, h):
    draw_cucumber(cr, w, h)


def draw_steamer(cr, w, h):
    H = kit.round_space(cr, h, F)
    cx = w / 2
    # The steam leaves the nozzle 50 above the picture's centre.
    ny = H / 2 - 50 * F
    contact_shadow(cr, cx, H - 8, w * 0.45)
    rounded_rect_path(cr, cx - w * 0.42, H * 0.55, w * 0.84, H * 0.42, 18)
    kit.shape(cr, "ivory", (cx - w * 0.42, H * 0.55, cx + w * 0.42, H * 0.97))
    ellipse_path(cr, cx, H * 0.76, 14, 14)
    kit.shape(cr, "emerald", (cx - 14, H * 0.76 - 14, cx + 14, H * 0.76 + 14))
    # tank
    cr.move_to(cx - w * 0.3, H * 0.56)
    cr.curve_to(cx - w * 0.42, H * 0.3, cx - w * 0.25, ny + 14, cx - 10, ny + 8)
    cr.line_to(cx + 10, ny + 8)
    cr.curve_to(cx + w * 0.25, ny + 14, cx + w * 0.42, H * 0.3, cx + w * 0.3, H * 0.56)
    cr.close_path()
    kit.shape(cr, lighten("peacock", 0.45), (cx - w * 0.4, ny, cx + w * 0.4, H * 0.56))
    ellipse_path(cr, cx - 12, H * 0.4, 8, 18)
    cr.set_source_rgba(1, 1, 1, 0.4)
    cr.fill()
    # nozzle
    rounded_rect_path(cr, cx - 12, ny - 6, 24, 18, 6)
    kit.shape(cr, "gold", (cx - 12, ny - 6, cx + 12, ny + 12))


def pimple_tool(cr, tx, ty, ex, ey):
    """A comedone loop at (tx, ty) on a thin rod to a handle ending at (ex, ey)."""
    cr.move_to(tx, ty)
    cr.line_to(ex, ey)
    kit.rod(cr, "outline", 11, (0.82, 0.85, 0.9), 6)
    # grip
    gx, gy = tx + (ex - tx) * 0.45, ty + (ey - ty) * 0.45
    cr.move_to(gx, gy)
    cr.line_to(ex, ey)
    kit.double_stroke(cr, "outline", 22, "rani", 16)
    ellipse_path(cr, tx, ty, 9, 9)
    kit.double_stroke(cr, "outline", 7, (0.85, 0.88, 0.92), 3.5)


def draw_pimple_remover(cr, w, h):
    # The working tip is 109 left of and 30 above the picture's centre.
    H = kit.round_space(cr, h, F)
    tx, ty = w / 2 - 109, H / 2 - 30 * F
    pimple_tool(cr, tx, ty, w - 14, H - 14)


# Every page of the panel shows its tools the same way: standing or lying on
# the shelf itself, each with its soft contact shadow, on no tray or card.
def draw_item_pimple(cr, w, h):
    H = kit.round_space(cr, h, F)
    contact_shadow(cr, w / 2, H * 0.8, w * 0.42)
    pimple_tool(cr, 22, H * 0.5, w - 22, H * 0.74)


def tweezers(cr, tx, ty, ex, ey, open_):
    """Tweezers with their tips at (tx, ty) and the hinge at (ex, ey)."""
    spread = 14 if open_ else 2
    a = math.atan2(ey - ty, ex - tx)
    px, py = -math.sin(a), math.cos(a)
    for sgn in (-1, 1):
        cr.move_to(ex + px * sgn * 4, ey + py * sgn * 4)
        mx, my = tx + (ex - tx) * 0.45, ty + (ey - ty) * 0.45
        cr.curve_to(mx + px * sgn * (spread + 8), my + py * sgn * (spread + 8),
                    tx + px * sgn * (spread * 0.6 + 3), ty + py * sgn * (spread * 0.6 + 3),
                    tx + px * sgn * spread * 0.3, ty + py * sgn * spread * 0.3)
        kit.rod(cr, "outline", 11, "gold_light", 6)
    ellipse_path(cr, ex, ey, 9, 9)
    kit.shape(cr, "rani", (ex - 9, ey - 9, ex + 9, ey + 9))


def draw_tweezers_tool(open_):
    def draw(cr, w, h):
        # The tips are 80 left of and 10 above the picture's centre.
        H = kit.round_space(cr, h, F)
        tx, ty = w / 2 - 80, H / 2 - 10 * F
        tweezers(cr, tx, ty, w - 16, H / 2 + 6, open_)
    return draw


def draw_item_tweezers(cr, w, h):
    H = kit.round_space(cr, h, F)
    contact_shadow(cr, w / 2, H * 0.78, w * 0.42)
    tweezers(cr, 22, H * 0.52, w - 26, H * 0.66, True)


def glow_tool(cr, cx, cy, length, kind):
    """Tool 12: a jade face roller; tool 13: a golden facial bar."""
    if kind == 12:
        # roller drum on the left, handle to the right
        rounded_rect_path(cr, cx - length * 0.5, cy - 18, length * 0.34, 36, 14)
        kit.shape(cr, "emerald", (cx - length * 0.5, cy - 18, cx - length * 0.16, cy + 18))
        cr.move_to(cx - length * 0.16, cy)
        cr.line_to(cx + length * 0.45, cy + 4)
        kit.rod(cr, "outline", 14, "gold", 8)
        rounded_rect_path(cr, cx + length * 0.12, cy - 9, length * 0.36, 22, 10)
        kit.shape(cr, lighten("emerald", 0.2), (cx, cy - 9, cx + length * 0.5, cy + 13))
    else:
        # a T-shaped golden bar with a glowing head
        cr.move_to(cx - length * 0.1, cy)
        cr.line_to(cx + length * 0.45, cy + 2)
        kit.rod(cr, "outline", 16, "maroon", 10)
        rounded_rect_path(cr, cx - length * 0.5, cy - 26, length * 0.42, 52, 24)
        kit.shape(cr, "gold", (cx - length * 0.5, cy - 26, cx - length * 0.08, cy + 26))
        kit.star_path(cr, cx - length * 0.29, cy, 13, 6, 5)
        cr.set_source_rgb(*rgb("ivory"))
        cr.fill()
    kit.sparkle(cr, cx - length * 0.42, cy - 24, 9)


def draw_glow_tool(kind):
    def draw(cr, w, h):
        H = kit.round_space(cr, h, F)
        glow_tool(cr, w / 2, H / 2, w - 20, kind)
    return draw


def draw_item_rest(tool_at):
    """Items 12 and 13: only the shadow of the glowing tool that lies on the
    item (at tool_at, y up in the item's space): the tool is a picture of
    its own, and when it is in hand the shelf shows where it goes back."""
    def draw(cr, w, h):
        H = kit.round_space(cr, h, F)
        x, y = tool_at
        contact_shadow(cr, x, (h - y) * F + 26, w * 0.44)
    return draw


def draw_towel_in_hand(cr, w, h):
    H = kit.round_space(cr, h, F)
    # a towel held at its lower edge, draped upwards
    cr.move_to(w * 0.2, H * 0.92)
    cr.curve_to(w * 0.05, H * 0.6, w * 0.1, H * 0.2, w * 0.25, H * 0.06)
    cr.curve_to(w * 0.45, H * 0.02, w * 0.65, H * 0.1, w * 0.78, H * 0.05)
    cr.curve_to(w * 0.95, H * 0.3, w * 0.92, H * 0.65, w * 0.8, H * 0.92)
    cr.curve_to(w * 0.6, H * 0.86, w * 0.4, H * 0.98, w * 0.2, H * 0.92)
    cr.close_path()
    kit.shape(cr, "rose", (0, 0, w, H))
    for k in range(3):
        cr.move_to(w * (0.3 + k * 0.18), H * 0.12)
        cr.curve_to(w * (0.25 + k * 0.18), H * 0.4, w * (0.33 + k * 0.18), H * 0.6, w * (0.3 + k * 0.18), H * 0.86)
        cr.set_source_rgba(1, 1, 1, 0.3)
        cr.set_line_width(6)
        cr.stroke()
    cr.move_to(w * 0.18, H * 0.8)
    cr.curve_to(w * 0.4, H * 0.86, w * 0.6, H * 0.76, w * 0.82, H * 0.8)
    cr.set_source_rgb(*rgb("rani"))
    cr.set_line_width(6)
    cr.stroke()


def draw_dummy_shower(cr, w, h):
    # An invisible probe: only its box is used, so it draws nothing.
    pass


def draw_water_drop(cr, w, h):
    cx, cy, r = w / 2, h * 0.62, w * 0.42
    drop_path(cr, cx, cy, r)
    g = cairo.LinearGradient(cx - r, cy - r, cx + r, cy + r)
    g.add_color_stop_rgba(0, 0.8, 0.95, 1.0, 0.95)
    g.add_color_stop_rgba(1, 0.3, 0.65, 0.9, 0.95)
    cr.set_source(g)
    cr.fill_preserve()
    cr.set_source_rgba(0.15, 0.4, 0.6, 0.9)
    cr.set_line_width(1.6)
    cr.stroke()
    ellipse_path(cr, cx - r * 0.35, cy - r * 0.1, r * 0.22, r * 0.35)
    cr.set_source_rgba(1, 1, 1, 0.8)
    cr.fill()


# ---------------------------------------------------------------------------

def draw_item_shower_in_bucket(washes):
    """The second shower: resting head down in a brass bucket of water, a
    dab of the mask it rinses off on the bucket's rim; unlike the first
    page's shower that sprays a dollop of paste."""
    def draw(cr, w, h):
        H = kit.round_space(cr, h, F)
        cx, base = w * 0.46, H - 12
        contact_shadow(cr, cx, base, w * 0.4)
        top, rx = H * 0.5, w * 0.32
        cr.move_to(cx - rx, top)
        cr.line_to(cx - rx + 12, base)
        cr.line_to(cx + rx - 12, base)
        cr.line_to(cx + rx, top)
        cr.close_path()
        kit.shape(cr, "gold", (cx - rx, top, cx + rx, base))
        for y in (top + 16, base - 12):
            cr.move_to(cx - rx + 4, y)
            cr.line_to(cx + rx - 4, y)
            cr.set_line_width(3)
            cr.set_source_rgb(*darken("gold", 0.3))
            cr.stroke()
        ellipse_path(cr, cx, top, rx, 10)
        kit.shape(cr, lighten("gold", 0.3), None, width=2.5)
        ellipse_path(cr, cx, top + 1, rx - 7, 6)
        kit.shape(cr, "water", None, width=1.5)
        # the handle's arc over the bucket
        cr.arc_negative(cx, top, rx + 4, math.pi * 0.98, math.pi * 0.02)
        cr.set_line_width(4)
        cr.set_source_rgb(*darken("gold", 0.35))
        cr.stroke()
        ellipse_path(cr, cx - rx + 14, top - 8, 16, 8)
        kit.shape(cr, washes, None, width=2)
        hand_shower(cr, cx + rx * 0.35, top - 6, 0.62, H - 4, spray_angle=280)
    return draw


def build(ctx):
    sc = "spa"
    ctx.png("PlayArea_BG.png", 768, kit.BLEED_H, kit.full_bleed(draw_background), scene=sc)
    ctx.png("Spa_Character_1.png", 640, 800, draw_character, scene=sc)
    ctx.png("SP_EB.png", 300, 90, draw_blink, scene=sc)
    ctx.png("Spa_Character_1_eye-brow.png", 300, 50, draw_brows, scene=sc)
    ctx.png("Spa_Character_1_hair11.png", 440, 460, draw_hair, scene=sc)
    # Tall enough to hold the chin (design y 384) below the node at y 606.
    ctx.png("Spa_Mask1.png", 360, 460, draw_mask(1), scene=sc)
    ctx.png("Spa_Mask2.png", 360, 460, draw_mask(2), scene=sc)
    ctx.png("Spa_Dirt.png", 380, 420, draw_dirt, scene=sc)
    ctx.png("Spa_Injury.png", 340, 300, draw_injury, scene=sc)
    ctx.png("Spa_Cucumber.png", 100, kit.round_height(100, F), draw_cucumber, scene=sc)
    for i in range(2):
        ctx.png("Spa_EyeDirt%d.png" % (i + 1), 120, 60, draw_eye_dirt(i), scene=sc)
    for k in range(4):
        ctx.png("Spa_EyeBrowLeft_%d.png" % (k + 1), 12, 26, draw_brow_hair(-1, k), scene=sc)
        ctx.png("Spa_EyeBrowRight_%d.png" % (k + 1), 12, 26, draw_brow_hair(1, k), scene=sc)
    for k in range(1, 5):
        ctx.png("Pimple%d.png" % k, PIMPLE_W, kit.round_height(PIMPLE_W, F), draw_pimple(k), scene=sc)

    ctx.png("Bottom_Panel.png", PANEL_W, PANEL_H, draw_panel, scene=sc)
    ctx.png("Panel_Next.png", *ARROW_SIZE, draw_arrow(True), scene=sc)
    ctx.png("Panel_Prev.png", *ARROW_SIZE, draw_arrow(False), scene=sc)
    item_art = {
        1: draw_item_bowl(MASK_COLORS[1], "peacock"),
        2: draw_item_towels(lighten("rose", 0.2), "rani"),
        3: draw_item_shower(MASK_COLORS[1]),
        4: draw_item_clay_pot(MASK_COLORS[2]),
        5: draw_item_towel_rolls(lighten("sky", 0.2), "peacock"),
        6: draw_item_shower_in_bucket(MASK_COLORS[2]),
        7: draw_cucumber_plate,
        8: draw_item_shower("slices"),
        9: draw_steamer,
        10: draw_item_pimple,
        11: draw_item_tweezers,
        12: draw_item_rest(GLOW_TOOL_REST[12]),
        13: draw_item_rest(GLOW_TOOL_REST[13]),
    }
    for k, (w, h) in PANEL_ITEM_SIZES.items():
        ctx.png("Spa_PanelItem_%d.png" % k, w, h, item_art[k], scene=sc)
    use_art = {1: draw_brush(MASK_COLORS[1]), 2: draw_round_brush(MASK_COLORS[2]),
               3: draw_cucumber_slice, 4: draw_cucumber_slice,
               5: draw_glow_tool(12), 6: draw_glow_tool(13)}
    for k, (w, h) in USE_ITEM_SIZES.items():
        ctx.png("Spa_UseItem_%d.png" % k, w, h, use_art[k], scene=sc)

    ctx.png("Used_Towel.png", 170, 240, draw_towel_in_hand, scene=sc)
    ctx.png("SV_Panel_Shower_Use.png", 170, 240, draw_shower_in_hand, scene=sc)
    ctx.png("Pimpleremover.png", 240, 96, draw_pimple_remover, scene=sc)
    ctx.png("EyebrowToolUse1.png", 200, 80, draw_tweezers_tool(True), scene=sc)
    ctx.png("EyebrowToolUse2.png", 200, 80, draw_tweezers_tool(False), scene=sc)
    ctx.png("dummyShower.png", 60, 60, draw_dummy_shower, scene=sc)
    ctx.png("Spa Water Drops.png", 24, 32, draw_water_drop, scene=sc)
