"""Guidance: the idle hint's pointing hand, the tick of a finished tool, the
badge of a finished activity, the finish banners with their words, the
petals of the finish's burst and its camera button.

The game shows all of them at the proportions they are drawn for, undoing a
screen's own squeeze, so every picture here is drawn in round units for the
plain factor (see kit.round_space): circles come out round on any screen."""

import kit
from kit import darken, ellipse_path, lighten, rounded_rect_path

F = kit.VFACTOR["plain"]

# The hand: its fingertip, where the game anchors it, lies at (0.36, 0.077)
# of the picture from the top left (the game's anchor (0.36, 0.923)).
HAND_W, HAND_ROUND_H = 100, 130
TIP = (36, 10)

# The finish banners: the activity's word on a ribbon.
BANNERS = {
    "Finish_Radiant.png": "Radiant!",
    "Finish_Beautiful.png": "Beautiful!",
    "Finish_Wonderful.png": "Wonderful!",
    "Finish_Gorgeous.png": "Gorgeous!",
    "Finish_Handsome.png": "Handsome!",
    "Finish_PerfectMatch.png": "Perfect Match!",
    "Finish_Lovely.png": "Lovely!",
    "Finish_Splendid.png": "Splendid!",
}
BANNER_W, BANNER_ROUND_H = 600, 190


# ---------------------------------------------------------------------------
# The pointing hand

def hand_parts(tx, ty):
    """The finger, the fist and the thumb, as path makers, the fingertip at
    (tx, ty)."""
    fw = 23  # the finger's width

    def finger(cr):
        rounded_rect_path(cr, tx - fw / 2, ty, fw, 72, fw / 2)

    def fist(cr):
        rounded_rect_path(cr, tx - 14, ty + 48, 68, 58, 20)

    def thumb(cr):
        thumb_path(cr, tx, ty)

    return finger, fist, thumb


def thumb_path(cr, tx, ty):
    """The thumb folded across the front of the fist."""
    cr.save()
    cr.translate(tx + 6, ty + 84)
    cr.rotate(-0.3)
    rounded_rect_path(cr, -24, -10, 44, 20, 10)
    cr.restore()


def draw_hand(cr, w, h):
    kit.round_space(cr, h, F)
    tx, ty = TIP
    parts = hand_parts(tx, ty)
    # A dark outline round a light rim round the whole hand, so that it reads
    # on every background: the light rim on the dark ones, the dark outline
    # on skin (a bride's hand under the mehndi) and on the pale ones.
    for width, color in ((kit.LINE * 2 + 11, "maroon"), (kit.LINE * 2 + 5, "ivory")):
        for p in parts:
            p(cr)
            kit.stroke(cr, color, width)
    kit.paint_union(cr, parts, "skin", (tx - 20, ty, tx + 60, ty + 110))
    # The folded fingers' creases and the nail of the pointing one.
    for k in range(3):
        y = ty + 60 + k * 12
        cr.move_to(tx + 14, y)
        cr.curve_to(tx + 30, y - 3, tx + 44, y - 3, tx + 52, y + 1)
        kit.stroke(cr, "skin_shade", 3)
    rounded_rect_path(cr, tx - 6, ty + 4, 12, 13, 5)
    kit.fill(cr, lighten("skin", 0.45))
    kit.highlight(cr, tx + 6, ty + 70, 30, 24, 0.3)
    thumb_path(cr, tx, ty)
    kit.shape(cr, lighten("skin", 0.08), width=3)
    # A bride's bangles at the wrist.
    for k, color in enumerate(("rani", "gold", "rani")):
        y = ty + 104 + k * 5
        ellipse_path(cr, tx + 20, y, 34, 5)
        kit.shape(cr, color, line=True, width=2)


# ---------------------------------------------------------------------------
# The tick and the badge

def tick_path(cr, cx, cy, s):
    """A fat tick centred on (cx, cy), s across."""
    cr.move_to(cx - s * 0.42, cy + s * 0.02)
    cr.line_to(cx - s * 0.14, cy + s * 0.3)
    cr.line_to(cx + s * 0.44, cy - s * 0.28)
    cr.line_to(cx + s * 0.3, cy - s * 0.42)
    cr.line_to(cx - s * 0.14, cy + s * 0.02)
    cr.line_to(cx - s * 0.28, cy - s * 0.12)
    cr.close_path()


def draw_tick(cr, w, h):
    H = kit.round_space(cr, h, F)
    cx, cy, r = w / 2, H / 2 - 1, w / 2 - 5
    kit.circle_button(cr, cx, cy, r, "emerald", "gold")
    tick_path(cr, cx, cy, r * 1.1)
    kit.button_sign(cr)


def draw_badge(cr, w, h):
    """A gold rosette with a tick, its two ribbon tails hanging below."""
    H = kit.round_space(cr, h, F)
    cx, cy, r = w / 2, w / 2, w / 2 - 6
    for sx in (-1, 1):
        cr.move_to(cx + sx * 6, cy)
        cr.line_to(cx + sx * 26, H - 4)
        cr.line_to(cx + sx * 14, H - 14)
        cr.line_to(cx + sx * 4, H - 6)
        cr.line_to(cx - sx * 8, cy + 10)
        cr.close_path()
        kit.shape(cr, "maroon" if sx < 0 else darken("maroon", 0.15), width=3)
    kit.star_path(cr, cx, cy, r, r * 0.86, points=16, rotation=0)
    kit.shape(cr, "gold", (cx - r, cy - r, cx + r, cy + r))
    ri = r * 0.7
    ellipse_path(cr, cx, cy, ri, ri)
    kit.fill_lit(cr, cx, cy, ri, [(0, lighten("rani", 0.35)), (0.6, "rani"), (1, darken("rani", 0.2))])
    kit.outline(cr, 3)
    tick_path(cr, cx, cy, ri * 1.2)
    kit.button_sign(cr)
    kit.highlight(cr, cx, cy, r, r, 0.3)


# ---------------------------------------------------------------------------
# The finish banners

def fitted_size(cr, text, width, size):
    """The largest lettering size up to `size` at which text fits `width`."""
    kit.font(cr, size)
    ext = cr.text_extents(text)
    return size if ext.x_advance <= width else size * width / ext.x_advance


def draw_banner(word):
    def draw(cr, w, h):
        H = kit.round_space(cr, h, F)
        cx, cy = w / 2, H / 2 + 6
        bw, bh = w - 120, 104
        # The folded tails behind the ends.
        for sx in (-1, 1):
            x = cx + sx * bw / 2
            cr.move_to(x - sx * 30, cy - bh * 0.2)
            cr.line_to(x + sx * 54, cy - bh * 0.2)
            cr.line_to(x + sx * 30, cy + bh * 0.28)
            cr.line_to(x + sx * 54, cy + bh * 0.72)
            cr.line_to(x - sx * 30, cy + bh * 0.72)
            cr.close_path()
            kit.shape(cr, darken("maroon", 0.2), (x - 50, cy, x + 50, cy + bh))
        # The ribbon, gilded, arched a little like a smile.
        top, bottom, sag = cy - bh / 2, cy + bh / 2, 14
        x0, x1 = cx - bw / 2, cx + bw / 2
        cr.move_to(x0, top)
        cr.curve_to(cx - bw / 4, top + sag, cx + bw / 4, top + sag, x1, top)
        cr.line_to(x1, bottom)
        cr.curve_to(cx + bw / 4, bottom + sag, cx - bw / 4, bottom + sag, x0, bottom)
        cr.close_path()
        kit.shape(cr, "rani", (cx, top, cx, bottom + sag))
        cr.move_to(x0 + 8, top + 9)
        cr.curve_to(cx - bw / 4, top + sag + 9, cx + bw / 4, top + sag + 9, x1 - 8, top + 9)
        cr.move_to(x0 + 8, bottom - 9)
        cr.curve_to(cx - bw / 4, bottom + sag - 9, cx + bw / 4, bottom + sag - 9, x1 - 8, bottom - 9)
        kit.stroke(cr, "gold_light", 3)
        # Marigolds pin the ribbon at both ends; sparkles round the word.
        for sx in (-1, 1):
            kit.marigold(cr, cx + sx * (bw / 2 - 4), cy - 2, 30)
        for x, y, r in ((cx - bw * 0.36, top - 10, 14), (cx + bw * 0.4, top - 4, 11),
                        (cx + bw * 0.3, bottom + sag + 10, 9), (cx - bw * 0.22, bottom + sag + 8, 8)):
            kit.sparkle(cr, x, y, r, "gold_light")
        size = fitted_size(cr, word, bw - 110, 66)
        kit.title_text(cr, word, cx, cy + sag * 0.5, size, "turmeric", "ivory")
    return draw


# ---------------------------------------------------------------------------
# The burst and the camera

def draw_marigold_petal(cr, w, h):
    H = kit.round_space(cr, h, F)
    kit.marigold(cr, w / 2, H / 2, w / 2 - 2)


def draw_rose_petal(cr, w, h):
    H = kit.round_space(cr, h, F)
    kit.paisley_path(cr, w / 2, H / 2 + 2, w * 0.6, 0.4)
    kit.shape(cr, "rani", width=2)
    kit.highlight(cr, w / 2, H / 2, w * 0.3, H * 0.3, 0.4)


def draw_gold_sparkle(cr, w, h):
    H = kit.round_space(cr, h, F)
    cx, cy = w / 2, H / 2
    ellipse_path(cr, cx, cy, w * 0.2, w * 0.2)
    kit.fill(cr, "gold_light", 0.6)
    kit.sparkle(cr, cx, cy, w / 2 - 1, "gold_light")
    kit.sparkle(cr, cx, cy, w * 0.3, "ivory")


def draw_camera(cr, w, h):
    H = kit.round_space(cr, h, F)
    cx, cy, r = w / 2, H / 2 - 1, w / 2 - 6
    kit.circle_button(cr, cx, cy, r, "peacock", "gold")
    bw, bh = r * 1.05, r * 0.7
    rounded_rect_path(cr, cx - bw / 2, cy - bh / 2 + 4, bw, bh, 8)
    cr.rectangle(cx - bw * 0.18, cy - bh / 2 - 4, bw * 0.36, 10)
    kit.button_sign(cr)
    ellipse_path(cr, cx, cy + 4, bh * 0.3, bh * 0.3)
    kit.fill(cr, "peacock")
    ellipse_path(cr, cx, cy + 4, bh * 0.3, bh * 0.3)
    kit.outline(cr, 3)


# ---------------------------------------------------------------------------

def build(ctx):
    ctx.png("Hint_Hand.png", HAND_W, kit.round_height(HAND_ROUND_H, F), draw_hand)
    ctx.png("Done_Tick.png", 56, kit.round_height(56, F), draw_tick)
    ctx.png("Done_Badge.png", 70, kit.round_height(92, F), draw_badge)
    for name, word in BANNERS.items():
        ctx.png(name, BANNER_W, kit.round_height(BANNER_ROUND_H, F), draw_banner(word))
    ctx.png("Finish_Petal_1.png", 54, kit.round_height(54, F), draw_marigold_petal)
    ctx.png("Finish_Petal_2.png", 46, kit.round_height(46, F), draw_rose_petal)
    ctx.png("Finish_Petal_3.png", 50, kit.round_height(50, F), draw_gold_sparkle)
    ctx.png("Finish_Camera.png", 96, kit.round_height(96, F), draw_camera)
