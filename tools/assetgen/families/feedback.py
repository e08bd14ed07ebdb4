"""Feedback the player sees: the small clock of a tool or a screen that is
resting (it fills up over the rest, so a child sees that the game is not
ready yet and when it will be), the marks of what was just chosen, and the
steps the haldi bowl shows on its way to the finished paste.

The game shows the clock and the marks at the proportions they are drawn
for, undoing a screen's own squeeze, so they are drawn in round units for
the plain factor (see kit.round_space)."""

import math
import random

import cairo

import kit
from kit import DESIGN_H, darken, ellipse_path, lighten, placed, set_gradient, set_rgba

F = kit.VFACTOR["plain"]

CLOCK_W = 64
CLOCK_FRAMES = 8


# ---------------------------------------------------------------------------
# The resting clock

def draw_clock(share):
    """A round ivory dial with a gold rim; a saffron sector grows clockwise
    from the top, `share` of the dial, and a hand points at its edge; the
    whole dial turns green when the rest is over."""
    def draw(cr, w, h):
        H = kit.round_space(cr, h, F)
        cx, cy, r = w / 2, H / 2, w / 2 - 5
        ellipse_path(cr, cx, cy + 2, r, r)
        cr.set_source_rgba(0, 0, 0, 0.2)
        cr.fill()
        ellipse_path(cr, cx, cy, r, r)
        kit.fill(cr, "gold")
        kit.outline(cr, 3, "maroon")
        ri = r - 6
        ellipse_path(cr, cx, cy, ri, ri)
        kit.fill(cr, "ivory")
        start = -math.pi / 2
        end = start + 2 * math.pi * share
        cr.move_to(cx, cy)
        cr.arc(cx, cy, ri, start, end)
        cr.close_path()
        kit.fill(cr, "saffron" if share < 1 else "emerald")
        for k in range(CLOCK_FRAMES):
            a = start + 2 * math.pi * k / CLOCK_FRAMES
            cr.move_to(cx + math.cos(a) * (ri - 5), cy + math.sin(a) * (ri - 5))
            cr.line_to(cx + math.cos(a) * ri, cy + math.sin(a) * ri)
        kit.stroke(cr, darken("maroon", 0.1), 2)
        cr.move_to(cx, cy)
        cr.line_to(cx + math.cos(end) * (ri - 3), cy + math.sin(end) * (ri - 3))
        kit.stroke(cr, "maroon", 4)
        kit.dot(cr, cx, cy, 4, "maroon")
        kit.highlight(cr, cx - r * 0.3, cy - r * 0.35, r * 0.35, r * 0.25, 0.35)
    return draw


# ---------------------------------------------------------------------------
# The mark of what was just chosen

def heart_path(cr, cx, cy, s):
    """A heart s across, its middle on (cx, cy)."""
    cr.move_to(cx, cy + s * 0.42)
    cr.curve_to(cx - s * 0.62, cy - s * 0.02, cx - s * 0.42, cy - s * 0.52, cx, cy - s * 0.2)
    cr.curve_to(cx + s * 0.42, cy - s * 0.52, cx + s * 0.62, cy - s * 0.02, cx, cy + s * 0.42)
    cr.close_path()


def draw_chosen_mark(cr, w, h):
    """A rani button with a gold rim and a white heart: "this one"; unlike
    the green tick of a finished thing."""
    H = kit.round_space(cr, h, F)
    cx, cy, r = w / 2, H / 2 - 1, w / 2 - 5
    kit.circle_button(cr, cx, cy, r, "rani", "gold")
    heart_path(cr, cx, cy + 1, r * 1.15)
    kit.button_sign(cr)


# ---------------------------------------------------------------------------
# The haldi bowl on the way to the paste: the rose water the bottle poured,
# then the turmeric heaped on it. They lie where the finished paste will
# (its picture's place and size on the haldi screen), between the bowl's
# back and its front, which hides their lower half.

CONTENTS_AT = (401, 674)
CONTENTS_SIZE = (316, 84)


def draw_rose_water(cr):
    cx, cy = CONTENTS_AT[0], DESIGN_H - CONTENTS_AT[1]
    rx, ry = 146, 31
    ellipse_path(cr, cx, cy, rx, ry)
    set_gradient(cr, cx - rx, cy - ry, cx + rx, cy + ry,
                 [(0, lighten("rose", 0.45)), (0.6, lighten("rose", 0.1)), (1, "rose")])
    cr.fill_preserve()
    cr.set_line_width(2.5)
    set_rgba(cr, darken("rose", 0.25))
    cr.stroke()
    # Rings where the drops fell, and the light on the water.
    for k, (dx, dy) in enumerate(((30, -4), (-40, 6), (70, 8))):
        for r in (10, 20):
            ellipse_path(cr, cx + dx, cy + dy, r + 3 * k, (r + 3 * k) * 0.3)
            set_rgba(cr, "white", 0.55 if r == 10 else 0.3)
            cr.set_line_width(2)
            cr.stroke()
    ellipse_path(cr, cx - 60, cy - 12, 34, 6)
    set_rgba(cr, "white", 0.5)
    cr.fill()
    # A rose petal afloat.
    kit.paisley_path(cr, cx + 96, cy - 6, 18, 0.8)
    kit.fill(cr, "rani")


def draw_turmeric_heap(cr):
    """The turmeric poured on the water: a heap in the middle, powder spread
    round it, the water still pink at the edges."""
    cx, cy = CONTENTS_AT[0], DESIGN_H - CONTENTS_AT[1]
    ellipse_path(cr, cx + 6, cy + 2, 104, 22)
    set_rgba(cr, "turmeric", 0.75)
    cr.fill()
    cr.move_to(cx - 70, cy + 6)
    cr.curve_to(cx - 40, cy - 34, cx + 30, cy - 42, cx + 80, cy + 6)
    cr.curve_to(cx + 30, cy + 18, cx - 30, cy + 18, cx - 70, cy + 6)
    cr.close_path()
    set_gradient(cr, cx - 40, cy - 40, cx + 40, cy + 16,
                 [(0, lighten("turmeric", 0.35)), (0.6, "turmeric"), (1, darken("marigold", 0.1))])
    cr.fill_preserve()
    cr.set_line_width(2.5)
    set_rgba(cr, darken("marigold", 0.25))
    cr.stroke()
    for dx, dy in ((-90, 4), (-60, 14), (96, 2), (60, 16), (-20, 20), (110, -4)):
        kit.dot(cr, cx + dx, cy + dy, 3, darken("turmeric", 0.1))
    ellipse_path(cr, cx - 14, cy - 22, 22, 6)
    set_rgba(cr, "white", 0.4)
    cr.fill()


# ---------------------------------------------------------------------------
# The spa's face after the steamer and the two glowing tools: overlays that
# lie on the face where the mask does (its node's place and size), drawn in
# the spa layer's design points.

FACE_AT = (405, 606)
FACE_SIZE = (360, 460)
# The face, roughly: its middle and reach, the cheeks, the forehead, the nose.
FACE_MIDDLE, FACE_REACH = (395, 577), (158, 192)
CHEEKS = ((300, 540), (492, 540))
FOREHEAD = (395, 735)
NOSE_TIP = (395, 556)
EYE_CENTRES = ((303, 641), (489, 640))


def face_point(x, y):
    """Design point (y up) to the overlay's pixels."""
    return x - FACE_AT[0] + FACE_SIZE[0] / 2, FACE_SIZE[1] / 2 - (y - FACE_AT[1])


def clip_to_face(cr):
    cx, cy = face_point(*FACE_MIDDLE)
    ellipse_path(cr, cx, cy, *FACE_REACH)
    cr.clip()


def soft_blob(cr, at, rx, ry, color, alpha):
    x, y = face_point(*at)
    cr.save()
    cr.translate(x, y)
    cr.scale(1, ry / rx)
    g = cairo.RadialGradient(0, 0, 0, 0, 0, rx)
    r, gr, b = kit.rgb(color)
    g.add_color_stop_rgba(0, r, gr, b, alpha)
    g.add_color_stop_rgba(1, r, gr, b, 0)
    cr.set_source(g)
    cr.arc(0, 0, rx, 0, 2 * math.pi)
    cr.fill()
    cr.restore()


def scattered(seed, count):
    """`count` points spread over the face (design points), none on the eyes."""
    rnd = random.Random(seed)
    for _ in range(count):
        x = rnd.uniform(250, 545)
        y = rnd.uniform(420, 790)
        if any(abs(x - ex) < 52 and abs(y - ey) < 34 for ex, ey in EYE_CENTRES):
            continue
        yield rnd, face_point(x, y)


def draw_steamed(cr, w, h):
    """Warm from the steam: rosy cheeks and a dew of fine drops."""
    clip_to_face(cr)
    soft_blob(cr, FACE_MIDDLE, 170, 200, "white", 0.16)
    for cheek in CHEEKS:
        soft_blob(cr, cheek, 62, 44, "rani", 0.42)
    for rnd, (px, py) in scattered(9, 46):
        r = rnd.uniform(2.2, 4.2)
        ellipse_path(cr, px, py, r, r)
        set_rgba(cr, "white", 0.85)
        cr.fill_preserve()
        set_rgba(cr, "water", 0.6)
        cr.set_line_width(1.2)
        cr.stroke()


def draw_cream_glow(cr, w, h):
    """The glowing cream rubbed in: a golden sheen on the high points."""
    clip_to_face(cr)
    soft_blob(cr, FACE_MIDDLE, 170, 205, "gold_light", 0.32)
    soft_blob(cr, FOREHEAD, 110, 46, "ivory", 0.7)
    soft_blob(cr, NOSE_TIP, 26, 60, "ivory", 0.7)
    for cheek in CHEEKS:
        soft_blob(cr, (cheek[0], cheek[1] + 18), 58, 34, "gold", 0.5)
        soft_blob(cr, (cheek[0] - 10, cheek[1] + 28), 26, 14, "white", 0.8)


def draw_serum_sparkle(cr, w, h):
    """The serum's shimmer: small gold and white sparkles over the face."""
    clip_to_face(cr)
    for k, (rnd, (px, py)) in enumerate(scattered(13, 26)):
        r = rnd.uniform(10, 17)
        kit.sparkle(cr, px, py, r + 2, darken("gold", 0.2), 0.8)
        kit.sparkle(cr, px, py, r, "gold_light" if k % 3 else "white")


# ---------------------------------------------------------------------------

def build(ctx):
    ctx.png("Spa_Face_Steamed.png", *FACE_SIZE, draw_steamed, scene="spa")
    ctx.png("Spa_Face_Cream.png", *FACE_SIZE, draw_cream_glow, scene="spa")
    ctx.png("Spa_Face_Serum.png", *FACE_SIZE, draw_serum_sparkle, scene="spa")
    ctx.png("Haldi_Bowl_RoseWater.png", *CONTENTS_SIZE, placed(CONTENTS_AT, draw_rose_water),
            scene="haldi")
    ctx.png("Haldi_Bowl_Turmeric.png", *CONTENTS_SIZE, placed(CONTENTS_AT, draw_turmeric_heap),
            scene="haldi")
    ctx.png("Chosen_Mark.png", 50, kit.round_height(50, F), draw_chosen_mark)
    for k in range(1, CLOCK_FRAMES + 1):
        share = (k - 1) / (CLOCK_FRAMES - 2) if k < CLOCK_FRAMES else 1
        ctx.png("Rest_Clock_%d.png" % k, CLOCK_W, kit.round_height(CLOCK_W, F),
                draw_clock(min(share, 0.96)) if k < CLOCK_FRAMES else draw_clock(1))
