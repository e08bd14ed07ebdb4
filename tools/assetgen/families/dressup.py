"""Dress-up pictures: the bride's stacked figure and her six item categories,
the groom's figure with outfits, necklaces and sehras, their panels, arrows
and thumbnails.

Both figures are drawn in one coordinate frame each, "true" points: x to the
right and y down, origin at the centre of the face, one unit looks the same
length across and down on the default 540 x 960 window. Every layer picture
is cut out of that frame at its node's position, so the layers line up by
construction; `squash` turns true points into the picture's pixels (the two
dress-up scenes stretch pictures by VSTRETCH vertically on screen).
"""

import math

import cairo

import kit
from kit import DESIGN_H, LINE, PALETTE, VFACTOR, darken, drop_shadow, ellipse_path, fill, fill_lit, fill_shaded
from kit import lighten, marigold, paisley_path, pen, rgb, rod, round_space, rounded_rect_path, set_gradient
from kit import shape, star_path, stroke

# On screen a picture of these scenes is VSTRETCH times as tall as wide per
# point: the 9:16 window's 4/3 times the banner room of 0.89.
VSTRETCH = VFACTOR["plain"]

BRIDE_SCENE = "dressup"
GROOM_SCENE = "dressup_boy"

# The bride's frame: the face node's design position is the origin.
BRIDE_ORIGIN = (390, 858)
# The groom's frame: the axis of his face, under the blink overlay.
GROOM_ORIGIN = (349, 866)

# Bride layers: design position of the node and the true box every picture
# of the layer spans (u0, v0, u1, v1), the same for all variants.
BRIDE_LAYERS = {
    "eye_white": ((388, 849), (-66, -14, 66, 50)),
    "eyeball": ((389, 849), (-66, -14, 66, 50)),
    "body": ((410, 382), (-240, 50, 240, 1030)),
    "face": ((390, 858), (-104, -112, 104, 104)),
    "eye_shadow": ((390, 852), (-70, -24, 70, 40)),
    "eyelash": ((389, 852), (-70, -24, 70, 40)),
    "lips": ((392, 805), (-26, 48, 26, 78)),
    "bindi": ((390, 867), (-16, -34, 16, 10)),
    "earrings": ((391, 800), (-118, 26, 118, 136)),
    "hair": ((380, 836), (-176, -200, 176, 450)),
    "necklace": ((396, 763), (-112, 88, 112, 300)),
    "nose_ring": ((423, 859), (-6, -52, 90, 76)),
    "blush": ((392, 829), (-80, 14, 80, 60)),
}

GROOM_LAYERS = {
    "face": ((341, 866), (-112, -126, 112, 150)),
    "outfit": ((340, 403), (-236, 92, 236, 1032)),
    "necklace": ((339, 712), (-104, 96, 104, 330)),
    "sehra": ((346, 937), (-136, -240, 136, 72)),
    "blink": ((349, 854), (-64, -12, 64, 42)),
}

# Thumbnail cards and round category badges, design pixels.
THUMB_W, THUMB_H = 112, 120
# The groom's item slots stand so near the right edge (x 717) that a wider
# card would be cut by it.
GROOM_THUMB_W = 100
BADGE_W, BADGE_H = 112, 96
ARROW_W, ARROW_H = 84, 72
PANEL_W, PANEL_H = 170, 860

# Features of the bride's face, true points.
B_EYE = 36, 18            # eye centres at (+-36, 18)
B_NOSTRIL = (9, 43)       # the nostril the nose ring goes through
B_LOBE = 84, 40           # ear lobes at (+-84, 40)
EAR_AT, EAR_H = (84, 43), 46   # the lowest point of each ear's lobe, and its height
B_LIPS = (1, 63)

G_EYE = 34, 14

OUTLINE = PALETTE["outline"]
HAIR_INK = (0.09, 0.05, 0.04)
RED = (0.78, 0.06, 0.18)
PEARL = (0.97, 0.95, 0.9)
RUBY = (0.72, 0.05, 0.22)
SAPPHIRE = (0.13, 0.3, 0.68)
PURPLE = (0.45, 0.18, 0.56)
LAVENDER = (0.72, 0.56, 0.86)
NAVY = (0.13, 0.18, 0.38)
JASMINE = (1.0, 0.99, 0.95)
# The bride and the groom of every scene (kit/people.py).
SKIN = kit.BRIDE["skin"]
SKIN_SHADE = kit.BRIDE["skin_shade"]
GROOM_SKIN = kit.GROOM["skin"]
GOLD = PALETTE["gold"]
GOLD_L = PALETTE["gold_light"]


# --------------------------------------------------------------------------
# Drawing basics in true points


def ink(cr, k=1.0, color=OUTLINE, preserve=False, alpha=1.0):
    """A line k times the pen's weight at true points."""
    stroke(cr, color, pen(cr, k), alpha, preserve)


def shaded(cr, color, line=1.0, box=None, line_color=OUTLINE):
    """Fills the current path lit from the top left (over its fill extents
    unless a box is given), then outlines it line times the pen's weight."""
    shape(cr, color, box if box is not None else cr.fill_extents(), bool(line), pen(cr, line) if line else 0,
          line_color)


def circle(cr, x, y, r):
    cr.new_sub_path()
    cr.arc(x, y, r, 0, 2 * math.pi)


def oval(cr, x, y, rx, ry):
    cr.new_sub_path()
    ellipse_path(cr, x, y, rx, ry)


def bez(p0, p1, p2, p3, t):
    a = (1 - t) ** 3
    b = 3 * (1 - t) ** 2 * t
    c = 3 * (1 - t) * t * t
    d = t ** 3
    return (a * p0[0] + b * p1[0] + c * p2[0] + d * p3[0],
            a * p0[1] + b * p1[1] + c * p2[1] + d * p3[1])


def bez_pts(p0, p1, p2, p3, n):
    return [bez(p0, p1, p2, p3, i / (n - 1)) for i in range(n)]


def sag_pts(a, b, sag, n):
    """Points of a chain hanging from a to b, sagging by `sag` below the chord."""
    mx, my = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2 + sag
    return bez_pts(a, ((a[0] + mx) / 2, my), ((b[0] + mx) / 2, my), b, n)


def poly(cr, pts, close=False):
    cr.move_to(*pts[0])
    for p in pts[1:]:
        cr.line_to(*p)
    if close:
        cr.close_path()


def smooth(cr, pts, close=False):
    """A smooth curve through the points (Catmull-Rom turned into Beziers)."""
    n = len(pts)
    if close:
        ext = [pts[-1]] + list(pts) + [pts[0], pts[1]]
    else:
        ext = [pts[0]] + list(pts) + [pts[-1]]
    cr.move_to(*pts[0])
    segs = n if close else n - 1
    for i in range(segs):
        p0, p1, p2, p3 = ext[i], ext[i + 1], ext[i + 2], ext[i + 3]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        cr.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
    if close:
        cr.close_path()


def mirrored(cr, fn):
    """Draws fn(cr, s) for the viewer's left (s=-1) and right (s=1) side."""
    for s in (-1, 1):
        fn(cr, s)


def cheek(cr, s, x, y, r, color, alpha, inner=2):
    """A soft glow of colour on the cheek of side s, around (s * x, y)."""
    g = cairo.RadialGradient(s * x, y, inner, s * x, y, r)
    g.add_color_stop_rgba(0, *PALETTE[color], alpha)
    g.add_color_stop_rgba(1, *PALETTE[color], 0.0)
    cr.set_source(g)
    oval(cr, s * x, y, r + 2, r - 6)
    cr.fill()


def gloss(cr, x, y, r, alpha=0.7):
    oval(cr, x - r * 0.3, y - r * 0.35, r * 0.32, r * 0.22)
    cr.set_source_rgba(1, 1, 1, alpha)
    cr.fill()


# --------------------------------------------------------------------------
# Jewellery pieces


def gem(cr, x, y, r, color, bezel=True):
    c = rgb(color)
    if bezel:
        circle(cr, x, y, r * 1.3)
        fill(cr, GOLD)
        circle(cr, x, y, r * 1.3)
        ink(cr, 0.3, darken(GOLD, 0.45))
    circle(cr, x, y, r)
    fill_lit(cr, x, y, r, [(0, lighten(c, 0.55)), (0.5, c), (1, darken(c, 0.35))])
    ink(cr, 0.25, darken(c, 0.55))
    gloss(cr, x, y, r, 0.75)


def pearl(cr, x, y, r, color=PEARL):
    circle(cr, x, y, r)
    fill_lit(cr, x, y, r, [(0, (1, 1, 1)), (0.6, color), (1, darken(color, 0.22))], (0.4, 0.4), 1.1)
    ink(cr, 0.22, darken(color, 0.5))


def bead(cr, x, y, r, color=GOLD):
    circle(cr, x, y, r)
    fill_lit(cr, x, y, r, [(0, lighten(color, 0.6)), (0.55, color), (1, darken(color, 0.35))], (0.4, 0.4), 1.1)
    ink(cr, 0.22, darken(color, 0.55))


def drop(cr, x, y, size, color, bezel=True):
    """A teardrop stone hanging with its point at (x, y)."""
    def path(k):
        s = size * k
        cr.move_to(x, y - s * 0.05)
        cr.curve_to(x + s * 0.55, y + s * 0.45, x + s * 0.5, y + s, x, y + s)
        cr.curve_to(x - s * 0.5, y + s, x - s * 0.55, y + s * 0.45, x, y - s * 0.05)
        cr.close_path()
    if bezel:
        cr.save()
        cr.translate(0, -size * 0.12)
        path(1.22)
        cr.restore()
        fill(cr, GOLD, preserve=True)
        ink(cr, 0.3, darken(GOLD, 0.45))
    path(1.0)
    c = rgb(color)
    set_gradient(cr, x - size * 0.4, y, x + size * 0.4, y + size, [(0, lighten(c, 0.5)), (0.5, c),
                                                                   (1, darken(c, 0.35))])
    cr.fill_preserve()
    ink(cr, 0.25, darken(c, 0.55))
    gloss(cr, x, y + size * 0.62, size * 0.4, 0.7)


def chain(cr, pts, color=GOLD, k=0.55):
    poly(cr, pts)
    ink(cr, k + 0.35, darken(color, 0.5))
    poly(cr, pts)
    ink(cr, k, color)


def polki(cr, top, bottom):
    """A polki band between two arcs: pale gold dotted with pearls. Returns
    the lower arc, where the drops hang."""
    border_band(cr, top, bottom, GOLD_L, "dots", PEARL)
    return bottom


def coin(cr, x, y, r):
    """A plain gold coin of a temple necklace."""
    circle(cr, x, y, r)
    shaded(cr, GOLD, 0.35, line_color=darken(GOLD, 0.5))


def kundan_band(cr, top, bottom, r, stones, hang):
    """A gold band between two arcs of points, set with stones of the two
    colours in turn; hang(x, y) adds what hangs under each stone."""
    poly(cr, top)
    for p in reversed(bottom):
        cr.line_to(*p)
    cr.close_path()
    shaded(cr, GOLD, 0.6, line_color=darken(GOLD, 0.5))
    for i in range(1, len(top) - 1):
        a, b = top[i], bottom[i]
        gem(cr, (a[0] + b[0]) / 2, (a[1] + b[1]) / 2, r, stones[i % 2], bezel=False)
        hang(*b)


def peacock_pendant(cr, x, y, feathers, fan, reach, eye, body, line):
    """An enamel peacock around (x, y): a fan of feather eyes (radius and
    pupil) from angle pi * fan[0] in steps of pi * fan[1], `reach` out, over
    an oval body of radii `body`."""
    for k in range(feathers):
        a = math.pi * (fan[0] + fan[1] * k)
        px, py = x + math.cos(a) * reach, y + math.sin(a) * reach
        circle(cr, px, py, eye[0])
        fill(cr, PALETTE["emerald"], preserve=True)
        ink(cr, 0.25, darken(PALETTE["emerald"], 0.5))
        circle(cr, px, py, eye[1])
        fill(cr, PALETTE["peacock"])
    oval(cr, x, y, *body)
    shaded(cr, PALETTE["peacock"], line, line_color=darken(PALETTE["peacock"], 0.5))


def beads_along(cr, pts, r, fn=bead, **kw):
    for p in pts:
        fn(cr, p[0], p[1], r, **kw)


def gold_flower(cr, x, y, r, petals=6, center=RUBY, color=GOLD):
    for i in range(petals):
        a = 2 * math.pi * i / petals
        oval(cr, x + math.cos(a) * r * 0.55, y + math.sin(a) * r * 0.55, r * 0.42, r * 0.42)
    fill(cr, color, preserve=True)
    ink(cr, 0.3, darken(color, 0.45))
    gem(cr, x, y, r * 0.38, center, bezel=False)


def jasmine_bud(cr, x, y, r, angle=0.0):
    cr.save()
    cr.translate(x, y)
    cr.rotate(angle)
    oval(cr, 0, 0, r, r * 0.62)
    fill(cr, JASMINE, preserve=True)
    ink(cr, 0.25, (0.62, 0.6, 0.5))
    cr.restore()


def jasmine_string(cr, pts, r):
    for i, p in enumerate(pts):
        if i + 1 < len(pts):
            q = pts[i + 1]
            a = math.atan2(q[1] - p[1], q[0] - p[0])
        jasmine_bud(cr, p[0], p[1], r, a + (0.5 if i % 2 else -0.5))


def rose(cr, x, y, r, color=RED):
    circle(cr, x, y, r)
    shaded(cr, color, 0.35, line_color=darken(color, 0.5))
    for k, a0 in ((0.68, 0.4), (0.42, 2.2)):
        cr.new_sub_path()
        cr.arc(x, y, r * k, a0, a0 + 4.2)
        ink(cr, 0.3, darken(color, 0.4))
    gloss(cr, x, y, r, 0.35)


def tassel(cr, x, y, length, color, width=None):
    width = width or length * 0.4
    bead(cr, x, y, width * 0.32, GOLD)
    cr.move_to(x - width * 0.28, y + width * 0.25)
    cr.curve_to(x - width * 0.55, y + length * 0.7, x - width * 0.5, y + length,
                x, y + length)
    cr.curve_to(x + width * 0.5, y + length, x + width * 0.55, y + length * 0.7,
                x + width * 0.28, y + width * 0.25)
    cr.close_path()
    shaded(cr, color, 0.35, line_color=darken(color, 0.5))
    for i in (-1, 0, 1):
        cr.move_to(x + i * width * 0.15, y + length * 0.35)
        cr.line_to(x + i * width * 0.22, y + length * 0.92)
        ink(cr, 0.22, darken(color, 0.3))


# --------------------------------------------------------------------------
# Fabric patterns, drawn inside a clip over a box of true points


def staggered(box, step, row_step):
    """The points (x, y, row) of a brick-laid grid `step` apart over the box,
    every other row shifted by half a step, rows `row_step` apart."""
    x0, y0, x1, y1 = box
    row = 0
    y = y0
    while y < y1 + step:
        x = x0 + (step / 2 if row % 2 else 0)
        while x < x1 + step:
            yield x, y, row
            x += step
        y += row_step
        row += 1


# The motifs of a pattern stand apart, so each colour of them is filled
# in one go: one path for the lot draws as fast as one motif.

def pattern_dots(cr, box, color, step=26, r=3.2, flower=False):
    for x, y, _ in staggered(box, step, step * 0.9):
        if flower:
            for i in range(5):
                a = 2 * math.pi * i / 5 - math.pi / 2
                circle(cr, x + math.cos(a) * r * 0.9, y + math.sin(a) * r * 0.9, r * 0.6)
        else:
            circle(cr, x, y, r)
    fill(cr, color)


def pattern_paisley(cr, box, color, step=46, size=16):
    spots = list(staggered(box, step, step))
    for x, y, row in spots:
        paisley_path(cr, x, y, size, 0.4 if row % 2 else -0.4)
    fill(cr, color)
    for x, y, _ in spots:
        circle(cr, x - size * 0.05, y + size * 0.12, size * 0.14)
    fill(cr, lighten(color, 0.5))


def pattern_stripes(cr, box, colors, step=40, wave=0.0):
    x0, y0, x1, y1 = box
    i = 0
    y = y0
    while y < y1:
        c = colors[i % len(colors)]
        if wave:
            pts = [(x, y + math.sin(x / 18.0) * wave) for x in range(int(x0) - 10, int(x1) + 20, 6)]
            cr.move_to(*pts[0])
            for p in pts[1:]:
                cr.line_to(*p)
            for p in reversed(pts):
                cr.line_to(p[0], p[1] + step / 2)
            cr.close_path()
        else:
            cr.rectangle(x0 - 10, y, x1 - x0 + 20, step / 2)
        fill(cr, c)
        y += step
        i += 1


def pattern_checks(cr, box, color, step=34, w=2.2):
    x0, y0, x1, y1 = box
    x = x0
    while x < x1:
        cr.move_to(x, y0)
        cr.line_to(x, y1)
        x += step
    y = y0
    while y < y1:
        cr.move_to(x0, y)
        cr.line_to(x1, y)
        y += step
    cr.set_source_rgba(*rgb(color), 0.85)
    cr.set_line_width(w)
    cr.stroke()
    y = y0 + step / 2
    while y < y1:
        x = x0 + step / 2
        while x < x1:
            star_path(cr, x, y, 4.5, 1.8, 4, 0)
            fill(cr, color)
            x += step
        y += step


def pattern_diagonal(cr, box, color, step=30, w=7):
    x0, y0, x1, y1 = box
    h = y1 - y0
    x = x0 - h
    while x < x1:
        cr.move_to(x, y1)
        cr.line_to(x + h, y0)
        x += step
    cr.set_source_rgba(*rgb(color), 0.9)
    cr.set_line_width(w)
    cr.stroke()


def pattern_chevron(cr, box, color, step=40, amp=12, w=5):
    x0, y0, x1, y1 = box
    y = y0
    while y < y1 + step:
        x = x0 - 20
        cr.move_to(x, y)
        up = True
        while x < x1 + 20:
            x += amp * 1.6
            cr.line_to(x, y - amp if up else y)
            up = not up
        y += step
    cr.set_source_rgba(*rgb(color), 0.9)
    cr.set_line_width(w)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    cr.stroke()


def pattern_mandala(cr, box, color, step=70, r=18):
    spots = list(staggered(box, step, step))
    for x, y, _ in spots:
        for i in range(8):
            a = 2 * math.pi * i / 8
            oval(cr, x + math.cos(a) * r * 0.6, y + math.sin(a) * r * 0.6, r * 0.32, r * 0.32)
    fill(cr, color)
    for x, y, _ in spots:
        circle(cr, x, y, r * 0.3)
    fill(cr, lighten(color, 0.5))
    for x, y, _ in spots:
        circle(cr, x, y, r * 1.05)
    cr.set_source_rgba(*rgb(color), 0.8)
    cr.set_line_width(1.6)
    cr.stroke()


def apply_pattern(cr, kind, box, colors):
    if kind == "dots":
        pattern_dots(cr, box, colors[0])
    elif kind == "buti":
        pattern_dots(cr, box, colors[0], step=34, r=5.5, flower=True)
    elif kind == "paisley":
        pattern_paisley(cr, box, colors[0])
    elif kind == "stripes":
        pattern_stripes(cr, box, colors, step=64)
    elif kind == "leheriya":
        pattern_stripes(cr, box, colors, step=36, wave=7)
    elif kind == "checks":
        pattern_checks(cr, box, colors[0])
    elif kind == "diagonal":
        pattern_diagonal(cr, box, colors[0])
    elif kind == "chevron":
        pattern_chevron(cr, box, colors[0])
    elif kind == "mandala":
        pattern_mandala(cr, box, colors[0])
    elif kind == "bandhani":
        pattern_dots(cr, box, colors[0], step=18, r=2.2)


def border_band(cr, pts_top, pts_bottom, color, motif, motif_color):
    """A woven border between two curves (lists of points, left to right)."""
    poly(cr, pts_top)
    for p in reversed(pts_bottom):
        cr.line_to(*p)
    cr.close_path()
    shaded(cr, color, 0.45, line_color=darken(color, 0.45))
    n = len(pts_top)
    for i in range(n):
        a, b = pts_top[i], pts_bottom[i]
        mx, my = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
        h = abs(b[1] - a[1])
        if motif == "dots":
            circle(cr, mx, my, h * 0.16)
            fill(cr, motif_color)
        elif motif == "flowers":
            if i % 2 == 0:
                gold_flower(cr, mx, my, h * 0.32, 5, RUBY, motif_color)
        elif motif == "triangles":
            cr.move_to(a[0] - h * 0.25, b[1] - h * 0.12)
            cr.line_to(a[0], a[1] + h * 0.18)
            cr.line_to(a[0] + h * 0.25, b[1] - h * 0.12)
            cr.close_path()
            fill(cr, motif_color)
        elif motif == "paisley":
            if i % 2 == 0:
                paisley_path(cr, mx, my, h * 0.55, 0.5)
                fill(cr, motif_color)
        elif motif == "stars":
            star_path(cr, mx, my, h * 0.28, h * 0.11, 4, 0)
            fill(cr, motif_color)
    # the zari edges
    for pts in (pts_top, pts_bottom):
        poly(cr, pts)
        ink(cr, 0.35, lighten(color, 0.55))


# --------------------------------------------------------------------------
# Picture cut-outs


def squash(cr, w, h, pos, origin, px=0.0, py=0.0):
    """Maps true points of a figure frame (origin = design point of the frame's
    (0, 0)) into the pixels of a w x h picture whose node stands at the design
    point `pos` with its anchor in the middle."""
    pu = pos[0] - origin[0]
    pv = (origin[1] - pos[1]) * VSTRETCH
    cr.translate(w / 2 - pu, h / 2 - pv / VSTRETCH)
    cr.scale(1, 1 / VSTRETCH)


def layer_size(pos, origin, box):
    pu = pos[0] - origin[0]
    pv = (origin[1] - pos[1]) * VSTRETCH
    u0, v0, u1, v1 = box
    w = 2 * math.ceil(max(pu - u0, u1 - pu))
    h = 2 * math.ceil(max(pv - v0, v1 - pv) / VSTRETCH)
    return w, h


def figure_png(ctx, name, layers, origin, layer, draw, scene):
    pos, box = layers[layer]
    w, h = layer_size(pos, origin, box)

    def paint(cr, w, h):
        squash(cr, w, h, pos, origin)
        draw(cr)
    ctx.png(name, w, h, paint, scene=scene)


def bride_png(ctx, name, layer, draw):
    figure_png(ctx, name, BRIDE_LAYERS, BRIDE_ORIGIN, layer, draw, BRIDE_SCENE)


def groom_png(ctx, name, layer, draw):
    figure_png(ctx, name, GROOM_LAYERS, GROOM_ORIGIN, layer, draw, GROOM_SCENE)


def nothing(cr):
    pass


# --------------------------------------------------------------------------
# The bride's face


def bride_head_path(cr):
    cr.move_to(0, -100)
    cr.curve_to(50, -100, 82, -64, 82, -8)
    cr.curve_to(82, 44, 50, 90, 0, 93)
    cr.curve_to(-50, 90, -82, 44, -82, -8)
    cr.curve_to(-82, -64, -50, -100, 0, -100)
    cr.close_path()


def skin_fill(cr, color=SKIN, box=(-90, -110, 90, 100)):
    fill_shaded(cr, color, *box)


def eye_opening_path(cr, s, ex=B_EYE[0], ey=B_EYE[1], grow=0.0):
    """The almond of a big friendly eye; s = -1 viewer's left, 1 right."""
    cx = s * ex
    xi, xo = cx - s * (21 + grow), cx + s * (24 + grow)
    cr.move_to(xi, ey + 2)
    cr.curve_to(xi + s * 1, ey - 17 - grow, xo - s * 12, ey - 24 - grow, xo, ey - 5)
    cr.curve_to(xo - s * 4, ey + 14 + grow, xi + s * 10, ey + 20 + grow, xi, ey + 2)
    cr.close_path()


def brow(cr, s, cx, cy, color=HAIR_INK, thick=4.5, length=42):
    x_in, x_out = cx - s * length * 0.45, cx + s * length * 0.55
    cr.move_to(x_in, cy + 3)
    cr.curve_to(x_in + s * 10, cy - 5 - thick * 0.5, x_out - s * 12, cy - 8 - thick * 0.5, x_out, cy + 3)
    cr.curve_to(x_out - s * 12, cy - 6 + thick * 0.5, x_in + s * 10, cy - 3 + thick * 0.5, x_in, cy + 3)
    cr.close_path()
    fill(cr, color)


def groom_ear(cr, s):
    """His ear on side s, beside the face at the eyes' height."""
    kit.ear(cr, s * 85, 39, 46, s, kit.GROOM, line=pen(cr, 1.0))


def bride_ear(cr, s, skin=SKIN):
    """Her ear on side s, the lobe where the earrings hang (B_LOBE)."""
    kit.ear(cr, s * EAR_AT[0], EAR_AT[1], EAR_H, s, dict(kit.BRIDE, skin=skin), line=pen(cr, 1.0))


def nose(cr, x=0, y=40, color=SKIN_SHADE):
    cr.move_to(x + 3, y - 16)
    cr.curve_to(x + 7, y - 6, x + 9, y + 1, x + 4, y + 4)
    ink(cr, 0.5, color)
    for s in (-1, 1):
        oval(cr, x + s * 6, y + 3, 2.6, 1.7)
        fill(cr, darken(color, 0.15))


def draw_bride_face(cr):
    mirrored(cr, lambda cr, s: bride_ear(cr, s))
    bride_head_path(cr)
    skin_fill(cr)
    ink(cr, 1.0, preserve=True)
    cr.new_path()
    # a whisper of natural colour on the cheeks
    mirrored(cr, lambda cr, s: cheek(cr, s, 52, 44, 22, "rose", 0.35))
    # the eyes show through holes from the layers underneath
    cr.save()
    cr.set_operator(cairo.OPERATOR_CLEAR)
    mirrored(cr, lambda cr, s: eye_opening_path(cr, s))
    cr.fill()
    cr.restore()
    for s in (-1, 1):
        eye_opening_path(cr, s)
        ink(cr, 0.45, darken(SKIN_SHADE, 0.25))
        # the crease of the lid above the eye
        cx = s * B_EYE[0]
        cr.move_to(cx - s * 16, B_EYE[1] - 20)
        cr.curve_to(cx - s * 4, B_EYE[1] - 27, cx + s * 12, B_EYE[1] - 27, cx + s * 22, B_EYE[1] - 14)
        ink(cr, 0.35, SKIN_SHADE)
        brow(cr, s, cx + s * 2, B_EYE[1] - 36)
    nose(cr, 0, 42)


def draw_bride_eye_white(cr):
    for s in (-1, 1):
        oval(cr, s * B_EYE[0], B_EYE[1] + 1, 28, 24)
        set_gradient(cr, 0, B_EYE[1] - 20, 0, B_EYE[1] + 10, [(0, (0.84, 0.84, 0.9)), (0.45, (1, 1, 1)),
                                                              (1, (0.97, 0.97, 0.98))])
        cr.fill()


def iris(cr, x, y, r, color=kit.BRIDE["iris"]):
    circle(cr, x, y, r)
    g = cairo.RadialGradient(x, y + r * 0.3, r * 0.2, x, y, r)
    g.add_color_stop_rgb(0, *lighten(color, 0.35))
    g.add_color_stop_rgb(0.7, *color)
    g.add_color_stop_rgb(1, *darken(color, 0.45))
    cr.set_source(g)
    cr.fill()
    circle(cr, x, y, r * 0.48)
    fill(cr, (0.1, 0.05, 0.03))
    circle(cr, x - r * 0.35, y - r * 0.38, r * 0.32)
    fill(cr, (1, 1, 1))
    circle(cr, x + r * 0.38, y + r * 0.35, r * 0.14)
    fill(cr, (1, 1, 1), 0.9)


def draw_bride_eyeball(cr):
    for s in (-1, 1):
        iris(cr, s * B_EYE[0] + s * 1, B_EYE[1] + 2, 16.5)


def upper_lid_pts(s, ex=B_EYE[0], ey=B_EYE[1]):
    cx = s * ex
    xi, xo = cx - s * 21, cx + s * 24
    return bez_pts((xi, ey + 2), (xi + s * 1, ey - 17), (xo - s * 12, ey - 24), (xo, ey - 5), 14)


def draw_bride_lashes(cr, lash=1.0, color=(0.12, 0.06, 0.05)):
    for s in (-1, 1):
        pts = upper_lid_pts(s)
        smooth(cr, pts)
        ink(cr, 1.25, color)
        xo, yo = pts[-1]
        # a soft wing and three curled lashes at the outer corner
        cr.move_to(xo - s * 3, yo - 1)
        cr.curve_to(xo + s * 4, yo - 4, xo + s * 8, yo - 7, xo + s * 10, yo - 11)
        ink(cr, 0.9, color)
        for i, t in enumerate((9, 11, 13)):
            x, y = pts[t]
            ln = (6 + i * 2.5) * lash
            cr.move_to(x, y)
            cr.curve_to(x + s * 2, y - ln * 0.5, x + s * 5, y - ln * 0.8, x + s * (6 + 2 * i), y - ln * (1 - 0.15 * i))
            ink(cr, 0.5, color)
        # the lower lash line, fine, along the lower lid
        cx = s * B_EYE[0]
        cr.move_to(cx - s * 8, B_EYE[1] + 16)
        cr.curve_to(cx + s * 4, B_EYE[1] + 16, cx + s * 16, B_EYE[1] + 10, cx + s * 23, B_EYE[1] - 2)
        ink(cr, 0.4, darken(SKIN_SHADE, 0.4))


def draw_bride_eye_shadow(cr, color=PALETTE["rani"], shimmer=GOLD_L):
    for s in (-1, 1):
        pts = upper_lid_pts(s)
        cx = s * B_EYE[0]
        cr.move_to(*pts[0])
        for p in pts[1:]:
            cr.line_to(*p)
        cr.curve_to(cx + s * 20, B_EYE[1] - 22, cx + s * 8, B_EYE[1] - 30, cx - s * 18, B_EYE[1] - 18)
        cr.close_path()
        g = cairo.LinearGradient(0, B_EYE[1] - 4, 0, B_EYE[1] - 30)
        g.add_color_stop_rgba(0, *rgb(color), 0.75)
        g.add_color_stop_rgba(1, *rgb(color), 0.0)
        cr.set_source(g)
        cr.fill()
        for i in range(4):
            circle(cr, cx + s * (i * 8 - 10), B_EYE[1] - 14 - (i % 2) * 4, 1.3)
            fill(cr, shimmer, 0.9)


def lips_path(cr, x, y, w=15, up=6.5, down=8.5):
    cr.move_to(x - w, y)
    cr.curve_to(x - w * 0.6, y - up * 0.6, x - w * 0.35, y - up * 1.2, x, y - up * 0.45)
    cr.curve_to(x + w * 0.35, y - up * 1.2, x + w * 0.6, y - up * 0.6, x + w, y)
    cr.curve_to(x + w * 0.6, y + down * 1.2, x - w * 0.6, y + down * 1.2, x - w, y)
    cr.close_path()


def draw_bride_lips(cr, color=(0.86, 0.3, 0.42)):
    x, y = B_LIPS
    lips_path(cr, x, y)
    shaded(cr, color, 0.45, line_color=darken(color, 0.45))
    # the smile line between the lips, turned up at the corners
    cr.move_to(x - 15, y - 1)
    cr.curve_to(x - 7, y + 3, x + 7, y + 3, x + 15, y - 1)
    ink(cr, 0.45, darken(color, 0.45))
    oval(cr, x - 4, y + 4.5, 4.5, 1.8)
    fill(cr, (1, 1, 1), 0.55)
    for s in (-1, 1):
        circle(cr, x + s * 16.5, y - 2, 1.2)
        fill(cr, darken(SKIN_SHADE, 0.2))


def draw_bride_blush(cr):
    mirrored(cr, lambda cr, s: cheek(cr, s, 54, 40, 20, "rani", 0.42, inner=1))


def build_bride_face(ctx):
    bride_png(ctx, "Dresup_face.png", "face", draw_bride_face)
    bride_png(ctx, "Dressup_Eye_White_Part.png", "eye_white", draw_bride_eye_white)
    bride_png(ctx, "Dressup_EyeBall.png", "eyeball", draw_bride_eyeball)
    bride_png(ctx, "Dressp_used_Eyeshedow_1.png", "eye_shadow", draw_bride_eye_shadow)
    bride_png(ctx, "Dressp_used_Eyelash_11.png", "eyelash", draw_bride_lashes)
    bride_png(ctx, "Dressup_Lip.png", "lips", draw_bride_lips)
    bride_png(ctx, "Dressp_used_Blsh_1.png", "blush", draw_bride_blush)


# --------------------------------------------------------------------------
# The bride's body and her ten outfits

# kind, skirt, blouse, border, pattern (kind, colours), border motif and its
# colour, dupatta (colour or None), sleeve length (v where it ends), bangles
BRIDE_DRESSES = [
    dict(kind="lehenga", skirt=PALETTE["rani"], blouse=PALETTE["gold"], border=PALETTE["gold"],
         pattern=("buti", [PALETTE["gold_light"]]), motif="flowers", motif_color=GOLD_L,
         dupatta=PALETTE["gold_light"], sleeve=250, bangles=PALETTE["rani"]),
    dict(kind="lehenga", skirt=PALETTE["maroon"], blouse=PALETTE["maroon"], border=PALETTE["gold"],
         pattern=("paisley", [PALETTE["gold"]]), motif="paisley", motif_color=PALETTE["maroon"],
         dupatta=RED, sleeve=330, bangles=RED),
    dict(kind="lehenga", skirt=PALETTE["emerald"], blouse=PALETTE["rani"], border=PALETTE["rani"],
         pattern=("mandala", [PALETTE["gold_light"]]), motif="stars", motif_color=GOLD_L,
         dupatta=PALETTE["rose"], sleeve=240, bangles=PALETTE["emerald"]),
    dict(kind="saree", skirt=PALETTE["peacock"], blouse=PALETTE["gold"], border=PALETTE["gold"],
         pattern=("paisley", [lighten(PALETTE["peacock"], 0.35)]), motif="triangles",
         motif_color=PALETTE["peacock"], dupatta=None, sleeve=250, bangles=PALETTE["peacock"]),
    dict(kind="lehenga", skirt=PALETTE["saffron"], blouse=PALETTE["emerald"], border=PALETTE["emerald"],
         pattern=("stripes", [PALETTE["saffron"], PALETTE["marigold"]]), motif="dots",
         motif_color=GOLD_L, dupatta=PALETTE["turmeric"], sleeve=240, bangles=PALETTE["emerald"]),
    dict(kind="lehenga", skirt=PALETTE["turmeric"], blouse=PALETTE["maroon"], border=PALETTE["maroon"],
         pattern=("chevron", [PALETTE["saffron"]]), motif="flowers", motif_color=GOLD_L,
         dupatta=PALETTE["maroon"], sleeve=330, bangles=PALETTE["maroon"]),
    dict(kind="saree", skirt=RED, blouse=RED, border=PALETTE["gold"],
         pattern=("checks", [PALETTE["gold_light"]]), motif="stars", motif_color=RED,
         dupatta=None, sleeve=330, bangles=RED),
    dict(kind="anarkali", skirt=LAVENDER, blouse=PURPLE, border=PALETTE["gold"],
         pattern=("panels", [LAVENDER, lighten(PURPLE, 0.3)]), motif="dots", motif_color=PURPLE,
         dupatta=lighten(LAVENDER, 0.4), sleeve=440, bangles=PURPLE),
    dict(kind="lehenga", skirt=PALETTE["ivory"], blouse=PALETTE["rani"], border=PALETTE["rani"],
         pattern=("leheriya", [PALETTE["ivory"], lighten(PALETTE["rani"], 0.55)]), motif="flowers",
         motif_color=GOLD_L, dupatta=PALETTE["rani"], sleeve=250, bangles=PALETTE["rani"]),
    dict(kind="lehenga", skirt=PALETTE["peacock"], blouse=PALETTE["emerald"], border=PALETTE["gold"],
         pattern=("ombre", [PALETTE["emerald"], PALETTE["peacock"]]), motif="triangles",
         motif_color=PALETTE["emerald"], dupatta=PALETTE["gold_light"], sleeve=330,
         bangles=PALETTE["gold"]),
]

# The plain outfit the bride wears before a dress is chosen.
# An everyday cotton lehenga in soft colours that are not her skin's: she
# is a girl at home before the wedding, not a mannequin.
PLAIN_DRESS = dict(kind="lehenga", skirt=(0.93, 0.95, 0.99), blouse=(0.62, 0.8, 0.86),
                   border=(0.45, 0.66, 0.76), pattern=("dots", [(0.62, 0.8, 0.86)]), motif=None,
                   motif_color=None, dupatta=None, sleeve=240, bangles=(0.45, 0.66, 0.76))

WAIST_V = 318
HEM_V = 1000

# She stands at ease with her weight on her left leg (the viewer's right):
# that hip out and up, her shoulders a little the other way, her head still
# over the necklaces and earrings drawn for it, the hem back over her feet.
BRIDE_STANCE = kit.contrapposto(side=1, sway=20, hip_tilt=0.07, shoulder_tilt=0.055, neck_v=125,
                                chest_v=250, hip_v=430, hem_v=HEM_V, hip_out=12)


# Her arms through their joints (x, v, half width) on the viewer's right,
# mirrored on the left: shoulder, upper arm, elbow, forearm, wrist. She
# stands at ease, the arms bending a little at the elbows.
BRIDE_ARM = [(90, 182, 24), (114, 240, 20), (122, 312, 16.5), (127, 380, 15), (130, 446, 12)]
HAND_SCALE = 0.62


def bride_arm_joints(s):
    return [(s * x, v, r) for x, v, r in BRIDE_ARM]


def arm_side(joints, side, v):
    """Where the arm's edge crosses v: side 1 the outer edge, -1 the inner."""
    pts = [(x + side * math.copysign(r, x), y) for x, y, r in joints]
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        if y0 <= v <= y1:
            t = (v - y0) / (y1 - y0)
            return x0 + (x1 - x0) * t
    return pts[-1][0] if v > pts[-1][1] else pts[0][0]


def bride_arm_path(cr, s):
    kit.limb_path(cr, bride_arm_joints(s))


def bride_hand_parts(s):
    joints = bride_arm_joints(s)
    (ex, ev, _), (wx, wv, wr) = joints[-2], joints[-1]
    return kit.relaxed_hand((ex, ev), (wx, wv), wr, -s, HAND_SCALE)


def paint_hand(cr, hand, who, box):
    """A hand from kit.relaxed_hand in the skin of `who`, lit over box."""
    palm, fingers, nails = hand
    for j in [palm] + fingers:
        kit.limb_path(cr, j)
        ink(cr, 2.0)
    for j in [palm] + fingers:
        kit.limb_path(cr, j)
        fill_shaded(cr, who["skin"], *box)
    kit.hand_details(cr, palm, fingers, nails, who, line=pen(cr, 0.45))


def bride_hand(cr, s, skin=SKIN):
    """Her relaxed hand beside the skirt, the thumb towards it."""
    paint_hand(cr, bride_hand_parts(s), dict(kit.BRIDE, skin=skin), (s * 100, 440, s * 150, 530))


def sleeve_path(cr, s, end_v):
    """The sleeve over the arm from the shoulder down to end_v, its hem
    curving round the arm."""
    joints = bride_arm_joints(s)
    xo, xi = arm_side(joints, 1, end_v), arm_side(joints, -1, end_v)
    cr.move_to(s * 70, 146)
    cr.curve_to(s * 92, 140, s * 116, 152, s * 122, 186)
    for v in range(200, int(end_v), 30):
        cr.line_to(arm_side(joints, 1, v) + s * 2, v)
    cr.line_to(xo + s * 3, end_v)
    cr.curve_to(xo - s * 8, end_v + 6, xi + s * 8, end_v + 6, xi - s * 2, end_v)
    for v in reversed(range(200, int(end_v), 30)):
        cr.line_to(arm_side(joints, -1, v) - s * 1, v)
    cr.line_to(s * 80, 200)
    cr.close_path()


def torso_path(cr):
    """Neck and shoulders in one line: the neck widens a little towards its
    base and flows into the slope of the shoulders."""
    cr.move_to(-26, 60)
    cr.curve_to(-26, 100, -28, 122, -40, 132)
    cr.curve_to(-62, 142, -94, 142, -104, 172)
    cr.curve_to(-108, 200, -80, 210, -76, 240)
    cr.curve_to(-70, 280, -62, 300, -60, WAIST_V + 12)
    cr.line_to(60, WAIST_V + 12)
    cr.curve_to(62, 300, 70, 280, 76, 240)
    cr.curve_to(80, 210, 108, 200, 104, 172)
    cr.curve_to(94, 142, 62, 142, 40, 132)
    cr.curve_to(28, 122, 26, 100, 26, 60)
    cr.close_path()


def blouse_path(cr, neck=(38, 150, 182)):
    nx, ny, ndip = neck
    cr.move_to(-nx, 139)
    cr.curve_to(-62, 140, -92, 146, -100, 172)
    cr.curve_to(-104, 200, -80, 210, -76, 240)
    cr.curve_to(-70, 280, -62, 300, -60, WAIST_V + 14)
    cr.line_to(60, WAIST_V + 14)
    cr.curve_to(62, 300, 70, 280, 76, 240)
    cr.curve_to(80, 210, 104, 200, 100, 172)
    cr.curve_to(92, 146, 62, 140, nx, 139)
    cr.curve_to(nx * 0.7, ny, nx * 0.35, ndip, 0, ndip)
    cr.curve_to(-nx * 0.35, ndip, -nx * 0.7, ny, -nx, 139)
    cr.close_path()


def skirt_path(cr, top_v, top_w, hem_w, hem_v=HEM_V, bulge=1.0):
    cr.move_to(-top_w, top_v)
    cr.curve_to(-top_w - 30 * bulge, top_v + 200, -hem_w + 20, hem_v - 200, -hem_w, hem_v - 10)
    cr.curve_to(-hem_w * 0.5, hem_v + 6, hem_w * 0.5, hem_v + 6, hem_w, hem_v - 10)
    cr.curve_to(hem_w - 20, hem_v - 200, top_w + 30 * bulge, top_v + 200, top_w, top_v)
    cr.close_path()


def skirt_edge(top_v, top_w, hem_w, hem_v=HEM_V, bulge=1.0, s=1):
    return bez_pts((s * top_w, top_v), (s * (top_w + 30 * bulge), top_v + 200),
                   (s * (hem_w - 20), hem_v - 200), (s * hem_w, hem_v - 10), 40)


def hem_curve(hem_w, hem_v, lift, n=17):
    pts = bez_pts((-hem_w, hem_v - 10 - lift), (-hem_w * 0.5, hem_v + 6 - lift),
                  (hem_w * 0.5, hem_v + 6 - lift), (hem_w, hem_v - 10 - lift), n)
    return pts


# The fold of cloth a pen draws: width of the crease, true points.
CREASE_W = 3.2


def crease_along(cr, cloth, p0, p1, p2, p3, width=CREASE_W, alpha=0.7):
    kit.crease(cr, bez_pts(p0, p1, p2, p3, 8), rgb(cloth), width, alpha)


def bride_sleeve_folds(cr, s, d):
    """Where her sleeve bends with the arm: creases from the inside of the
    elbow and its shade for a sleeve that reaches past it, creases round
    the arm above the hem of a short one, and the cloth bunching above the
    cuff of a full one."""
    joints = bride_arm_joints(s)
    end, cloth = d["sleeve"], d["blouse"]

    def across(v, t):
        inner, outer = arm_side(joints, -1, v), arm_side(joints, 1, v)
        return inner + (outer - inner) * t

    def sleeve(cr):
        sleeve_path(cr, s, end)
    if end > BRIDE_ARM[2][1] + 6:
        ev = BRIDE_ARM[2][1]
        kit.fold_shade(cr, sleeve, across(ev, 0.1), ev + 2, 26, 0.2, 1.4)
        for dv, reach in ((-10, 0.5), (2, 0.68), (14, 0.45)):
            v = ev + dv
            crease_along(cr, cloth, (across(v, 0.02), v), (across(v, 0.25), v - 4),
                         (across(v, 0.45), v + 2), (across(v + 6, reach), v + 8))
    else:
        # the blouse covers the gather under the arm: the short sleeve
        # creases above its hem, round the outside of the arm
        for dv, reach in ((-30, 0.5), (-16, 0.4)):
            v = end + dv
            crease_along(cr, cloth, (across(v, 0.97), v), (across(v, 0.85), v - 4),
                         (across(v, 0.7), v - 7), (across(v - 8, 1 - reach), v - 8), alpha=0.55)
    if end > 400:
        for v in (end - 56, end - 42):
            crease_along(cr, cloth, (across(v, 0.15), v), (across(v, 0.4), v + 5), (across(v, 0.6), v + 5),
                         (across(v, 0.85), v - 1), width=2.6, alpha=0.55)


def weight_folds(cr, cloth, path_fn, top_v, top_w, hem_w, tension=3):
    """The folds of a long skirt over her stance, inside path_fn's outline:
    pulled taut in diagonals from the hip that bears her weight (on the
    viewer's right) towards the relaxed knee, then hanging straight from
    that knee to the hem; the jutting hip catches the light and the cloth
    falls into shade past the knee."""
    cr.save()
    path_fn(cr)
    cr.clip()
    hip_u, hip_v = top_w * 0.9, top_v + 70
    knee_u, knee_v = -hem_w * 0.28, 690
    g = cairo.RadialGradient(hip_u + 10, hip_v + 20, 0, hip_u + 10, hip_v + 20, 110)
    g.add_color_stop_rgba(0, 1, 1, 1, 0.2)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    cr.set_source(g)
    cr.paint()
    kit.fold_shade(cr, path_fn, knee_u - 10, knee_v + 140, 130, 0.14, 2.2)
    for k in range(tension):
        a = (hip_u - k * 14, hip_v - 14 + k * 30)
        b = (a[0] - 80 - k * 26, a[1] + 150 + k * 40)
        crease_along(cr, cloth, a, (a[0] - 10, a[1] + 60), (b[0] + 40, b[1] - 40), b, width=4.4, alpha=0.6)
    for k in range(3):
        a = (knee_u + 14 - k * 30, knee_v + 40 + k * 14)
        b = (a[0] - 10 - k * 24, HEM_V - 96)
        crease_along(cr, cloth, a, (a[0] - 2, a[1] + 90), (b[0] + 4, b[1] - 90), b, width=4.8, alpha=0.5)
    cr.restore()


def sheen(cr, x0, x1, light, fade, shade):
    """Paints the light on cloth inside the current clip: a gleam of `light`
    at x0 on the lit left, gone by `fade` of the way, and a shade growing to
    `shade` at x1."""
    g = cairo.LinearGradient(x0, 0, x1, 0)
    g.add_color_stop_rgba(0, 1, 1, 1, light)
    g.add_color_stop_rgba(fade, 1, 1, 1, 0)
    g.add_color_stop_rgba(1, 0, 0, 0, shade)
    cr.set_source(g)
    cr.paint()


def fabric_fill(cr, d, box, path_fn):
    """Fills a garment path with its colour and pattern, outlined."""
    path_fn(cr)
    fill_shaded(cr, d["skirt"], *box)
    cr.new_path()
    pat = d.get("pattern")
    if pat:
        kind, colors = pat
        cr.save()
        path_fn(cr)
        cr.clip()
        if kind == "panels":
            for i in range(-13, 14):
                a0, a1 = (i - 0.5) * 0.085, (i + 0.5) * 0.085
                cx, cy = 0, box[1] - 300
                cr.move_to(cx, cy)
                cr.line_to(cx + math.sin(a0) * 2000, cy + math.cos(a0) * 2000)
                cr.line_to(cx + math.sin(a1) * 2000, cy + math.cos(a1) * 2000)
                cr.close_path()
                fill(cr, colors[i % 2], 0.9 if i % 2 else 0.0)
            pattern_dots(cr, box, lighten(colors[0], 0.7), step=30, r=2.4)
        elif kind == "ombre":
            g = cairo.LinearGradient(0, box[1], 0, box[3])
            g.add_color_stop_rgba(0, *rgb(colors[0]), 1.0)
            g.add_color_stop_rgba(1, *rgb(colors[1]), 0.0)
            cr.set_source(g)
            cr.paint()
            pattern_dots(cr, box, GOLD_L, step=30, r=2.6)
        else:
            apply_pattern(cr, kind, box, colors)
        sheen(cr, box[0], box[2], 0.12, 0.45, 0.16)
        cr.restore()
    path_fn(cr)
    ink(cr, 1.0)


def pleats(cr, top_v, top_w, hem_w, hem_v, color, n=9):
    for i in range(1, n):
        t = i / n
        xt = -top_w + 2 * top_w * t
        xb = -hem_w + 2 * hem_w * t
        cr.move_to(xt, top_v + 20)
        cr.curve_to(xt * 1.1, top_v + 250, xb * 0.95, hem_v - 250, xb, hem_v - 20)
        ink(cr, 0.35, darken(color, 0.22), alpha=0.7)


def bangles(cr, s, color):
    joints = bride_arm_joints(s)
    for i, c in enumerate((GOLD, color, GOLD, color, GOLD)):
        y = 416 + i * 6
        x = (arm_side(joints, 1, y) + arm_side(joints, -1, y)) / 2
        rx = abs(arm_side(joints, 1, y) - arm_side(joints, -1, y)) / 2 + 3
        oval(cr, x, y, rx, 4.5)
        ink(cr, 0.8, darken(c, 0.35))
        oval(cr, x, y, rx, 4.5)
        ink(cr, 0.45, c)


def dupatta_back(cr, d):
    """The sheer dupatta falling behind the shoulders down to the ground."""
    c = d["dupatta"]
    for s in (-1, 1):
        cr.move_to(s * 80, 150)
        cr.curve_to(s * 150, 170, s * 175, 500, s * 168, 930)
        cr.curve_to(s * 150, 950, s * 130, 945, s * 118, 930)
        cr.curve_to(s * 120, 600, s * 110, 300, s * 80, 200)
        cr.close_path()
        fill(cr, c, 0.62, preserve=True)
        ink(cr, 0.7, darken(c, 0.4))
        # its gold edge
        cr.move_to(s * 168, 930)
        cr.curve_to(s * 150, 950, s * 130, 945, s * 118, 930)
        ink(cr, 1.4, GOLD)
        for k in range(5):
            circle(cr, s * (122 + k * 11), 936 + (k % 2) * 4, 2.2)
            fill(cr, GOLD_L)


def dupatta_front(cr, d):
    """A sheer fold of the dupatta across the skirt, from hip to hip."""
    c = d["dupatta"]
    cr.move_to(-62, WAIST_V + 30)
    cr.curve_to(-90, 560, 70, 600, 108, 470)
    cr.curve_to(100, 520, 10, 650, -70, 470)
    cr.close_path()
    cr.new_path()
    top = bez_pts((-64, WAIST_V + 28), (-80, 470), (60, 540), (104, 420), 20)
    bot = bez_pts((-64, WAIST_V + 80), (-60, 600), (80, 620), (108, 480), 20)
    poly(cr, top)
    for p in reversed(bot):
        cr.line_to(*p)
    cr.close_path()
    fill(cr, c, 0.55, preserve=True)
    ink(cr, 0.6, darken(c, 0.4))
    smooth(cr, bot)
    ink(cr, 1.6, GOLD)
    pattern_pts = bez_pts((-62, WAIST_V + 70), (-58, 580), (80, 600), (104, 470), 12)
    for p in pattern_pts[1:-1]:
        star_path(cr, p[0], p[1] - 10, 4, 1.6, 4, 0)
        fill(cr, GOLD_L)


def saree_pallu(cr, d):
    """The pallu over the bride's left shoulder, across the blouse."""
    c = d["skirt"]
    top = [(62, 140), (-20, 250), (-66, 330)]
    path = lambda cr: (cr.move_to(40, 136), cr.curve_to(74, 138, 98, 150, 102, 176),
                       cr.curve_to(60, 260, 20, 330, -26, 380), cr.line_to(-64, 345),
                       cr.curve_to(-30, 270, 0, 200, 40, 136), cr.close_path())
    fabric_fill(cr, d, (-70, 130, 110, 390), path)
    # border along the lower edge of the pallu
    a = bez_pts((102, 176), (70, 240), (30, 320), (-26, 380), 10)
    b = [(x - 14, y - 8) for x, y in a]
    border_band(cr, b, a, d["border"], d["motif"], d["motif_color"])
    del top


def saree_back_fall(cr, d):
    """The end of the pallu hanging behind the shoulder down the back."""
    cr.move_to(92, 150)
    cr.curve_to(150, 170, 168, 400, 172, 700)
    cr.line_to(128, 712)
    cr.curve_to(128, 500, 120, 300, 96, 210)
    cr.close_path()
    fill_shaded(cr, darken(d["skirt"], 0.08), 90, 150, 175, 710)
    ink(cr, 1.0)
    a = bez_pts((128, 712), (140, 714), (160, 705), (172, 700), 4)
    b = [(x, y - 40) for x, y in a]
    border_band(cr, b, a, d["border"], d["motif"], d["motif_color"])


def lehenga_skirt(cr, d, top_w=62, hem_w=205):
    box = (-hem_w, WAIST_V, hem_w, HEM_V)
    fabric_fill(cr, d, box, lambda cr: skirt_path(cr, WAIST_V, top_w, hem_w))
    pleats(cr, WAIST_V, top_w, hem_w, HEM_V, d["skirt"])
    weight_folds(cr, d["skirt"], lambda cr: skirt_path(cr, WAIST_V, top_w, hem_w), WAIST_V, top_w, hem_w)
    if d.get("motif"):
        cr.save()
        skirt_path(cr, WAIST_V, top_w, hem_w)
        cr.clip()
        top = hem_curve(hem_w + 10, HEM_V, 62)
        bot = hem_curve(hem_w + 10, HEM_V, 0)
        border_band(cr, top, bot, d["border"], d["motif"], d["motif_color"])
        # a thin second border above the first
        poly(cr, hem_curve(hem_w + 10, HEM_V, 80))
        ink(cr, 1.3, d["border"])
        cr.restore()
        skirt_path(cr, WAIST_V, top_w, hem_w)
        ink(cr, 1.0)


def saree_skirt(cr, d):
    top_w, hem_w = 62, 150
    box = (-hem_w, WAIST_V, hem_w, HEM_V)
    fabric_fill(cr, d, box, lambda cr: skirt_path(cr, WAIST_V, top_w, hem_w, bulge=0.4))
    # the front pleats, a fan of folds under the navel
    for i in range(7):
        xt = -18 + i * 6
        xb = -50 + i * 16
        cr.move_to(xt, WAIST_V + 20)
        cr.curve_to(xt, 500, xb, 800, xb, HEM_V - 6)
        ink(cr, 0.4, darken(d["skirt"], 0.3), alpha=0.8)
    weight_folds(cr, d["skirt"], lambda cr: skirt_path(cr, WAIST_V, top_w, hem_w, bulge=0.4), WAIST_V,
                 top_w, hem_w, tension=2)
    cr.save()
    skirt_path(cr, WAIST_V, top_w, hem_w, bulge=0.4)
    cr.clip()
    top = hem_curve(hem_w + 10, HEM_V, 50)
    bot = hem_curve(hem_w + 10, HEM_V, 0)
    border_band(cr, top, bot, d["border"], d["motif"], d["motif_color"])
    cr.restore()
    skirt_path(cr, WAIST_V, top_w, hem_w, bulge=0.4)
    ink(cr, 1.0)


def anarkali_skirt(cr, d):
    top_v, top_w, hem_w = 262, 74, 212

    def path(cr):
        skirt_path(cr, top_v, top_w, hem_w, bulge=1.4)
    fabric_fill(cr, d, (-hem_w, top_v, hem_w, HEM_V), path)
    weight_folds(cr, d["skirt"], path, top_v + 40, top_w, hem_w)
    cr.save()
    path(cr)
    cr.clip()
    top = hem_curve(hem_w + 12, HEM_V, 56)
    bot = hem_curve(hem_w + 12, HEM_V, 0)
    border_band(cr, top, bot, d["border"], "flowers", GOLD_L)
    cr.restore()
    path(cr)
    ink(cr, 1.0)


def waistband(cr, d, v=WAIST_V):
    top = [(x, v - 2 + abs(x) * 0.05) for x in range(-62, 63, 8)]
    bot = [(x, v + 16 + abs(x) * 0.05) for x in range(-62, 63, 8)]
    border_band(cr, top, bot, d["border"], "dots", d["motif_color"] or GOLD_L)


def draw_bride_body(cr, d):
    skin = SKIN
    if d.get("dupatta") and d["kind"] != "saree":
        dupatta_back(cr, d)
    if d["kind"] == "saree":
        saree_back_fall(cr, d)
    # arms, neck and shoulders
    mirrored(cr, lambda cr, s: (bride_arm_path(cr, s), shaded(cr, skin, 1.0)))
    torso_path(cr)
    skin_fill(cr, skin, (-100, 100, 100, 330))
    ink(cr, 1.0)
    cr.move_to(-12, 150)
    cr.curve_to(-6, 156, 6, 156, 12, 150)
    ink(cr, 0.35, SKIN_SHADE)
    # skirt (the anarkali's frock goes over its bodice, below)
    if d["kind"] == "lehenga":
        lehenga_skirt(cr, d)
    elif d["kind"] == "saree":
        saree_skirt(cr, d)
    # blouse and sleeves
    blouse = dict(d, skirt=d["blouse"], pattern=None)
    for s in (-1, 1):
        fabric_fill(cr, blouse, (-100, 140, 120, d["sleeve"]), lambda cr: sleeve_path(cr, s, d["sleeve"]))
        bride_sleeve_folds(cr, s, d)
        if d.get("motif"):
            y = d["sleeve"]
            joints = bride_arm_joints(s)
            cr.move_to(arm_side(joints, -1, y - 6) + s * 2, y - 6)
            cr.line_to(arm_side(joints, 1, y - 6) - s * 2, y - 6)
            ink(cr, 1.8, d["border"] if d["border"] != d["blouse"] else GOLD)
    if d["kind"] == "anarkali":
        # a short bodice; the flared frock starts under the bust
        fabric_fill(cr, blouse, (-100, 130, 100, 270), lambda cr: blouse_path(cr))
        anarkali_skirt(cr, d)
        top = [(x, 256 + abs(x) * 0.03) for x in range(-70, 71, 10)]
        bot = [(x, 272 + abs(x) * 0.03) for x in range(-70, 71, 10)]
        border_band(cr, top, bot, d["border"], "dots", d["motif_color"])
    else:
        fabric_fill(cr, blouse, (-100, 130, 100, WAIST_V + 14), lambda cr: blouse_path(cr))
    # the neckline's gold edge
    if d.get("motif"):
        cr.move_to(-38, 139)
        cr.curve_to(-27, 150, -13, 182, 0, 182)
        cr.curve_to(13, 182, 27, 150, 38, 139)
        ink(cr, 1.4, GOLD)
    if d["kind"] == "lehenga":
        waistband(cr, d)
    if d["kind"] == "saree":
        saree_pallu(cr, d)
    for s in (-1, 1):
        bride_hand(cr, s, skin)
        if d.get("bangles"):
            bangles(cr, s, d["bangles"])


def draw_posed_bride(cr, d):
    draw_bride_body(kit.Posed(cr, BRIDE_STANCE), d)


def build_bride_body(ctx):
    bride_png(ctx, "DressUp_1_Body.png", "body", lambda cr: draw_posed_bride(cr, PLAIN_DRESS))
    for i, d in enumerate(BRIDE_DRESSES):
        bride_png(ctx, "Dressp_used_Dress_%d.png" % (i + 1), "body",
                  lambda cr, d=d: draw_posed_bride(cr, d))


# --------------------------------------------------------------------------
# The bride's hair: every style is a mass of hair from which the face is cut
# out below its hairline, with ornaments on top

HAIRLINE_CENTRE = [(-88, 10), (-81, -28), (-58, -54), (-24, -63), (0, -57), (24, -63),
                   (58, -54), (81, -28), (88, 10)]
HAIRLINE_SIDE = [(-88, 10), (-81, -30), (-60, -57), (-34, -67), (-14, -68), (24, -63),
                 (58, -52), (81, -26), (88, 10)]
HAIR_BROWN = PALETTE["hair"]
HAIR_SOFT = (0.3, 0.18, 0.12)


def hairline_region(cr, hairline):
    smooth(cr, hairline)
    cr.line_to(400, 600)
    cr.line_to(-400, 600)
    cr.close_path()


def cap_path(cr, width=96, top=-124, low=8):
    cr.move_to(-width + 8, low)
    cr.curve_to(-width - 4, -72, -56, top, 0, top)
    cr.curve_to(56, top, width + 4, -72, width - 8, low)
    cr.line_to(0, low - 40)
    cr.close_path()


def hair_fill(cr, color, box=(-130, -130, 130, 300), line=1.0):
    fill_shaded(cr, color, *box)
    ink(cr, line, HAIR_INK)


def shine(cr, pts, color, alpha=0.35, k=2.2):
    smooth(cr, pts)
    ink(cr, k, lighten(color, 0.45), alpha=alpha)


def strands(cr, curves, color, alpha=0.7):
    for c in curves:
        smooth(cr, c)
        ink(cr, 0.4, darken(color, 0.5), alpha=alpha)


def side_mass_pts(s, bottom=250, width=118, inner=58, wave=0.0):
    pts = [(s * 60, -100), (s * 96, -40), (s * width, 60), (s * (width + 6), 150)]
    if wave:
        pts = [(s * 60, -100), (s * 98, -40), (s * (width - wave), 20), (s * (width + wave), 80),
               (s * (width - wave * 0.5), 140), (s * (width + wave), 200)]
    pts += [(s * (width - 2), bottom - 18), (s * (width - 18), bottom), (s * (inner + 30), bottom - 6),
            (s * inner, bottom - 28), (s * (inner - 4), 150), (s * (inner + 2), 96), (s * 50, 40)]
    return pts


def side_mass(cr, s, color, **kw):
    smooth(cr, side_mass_pts(s, **kw), close=True)
    hair_fill(cr, color)


def tucked_locks(cr, pts, color):
    """The hair tucked behind both ears: a lock through the points on the
    viewer's right, mirrored on the left."""
    for s in (-1, 1):
        smooth(cr, [(s * x, y) for x, y in pts], close=True)
        hair_fill(cr, color)


def parting(cr, x0=0, y0=-58, x1=-4, y1=-116, color=HAIR_BROWN):
    cr.move_to(x0, y0)
    cr.curve_to(x0, y0 - 20, x1, y1 + 20, x1, y1)
    ink(cr, 0.6, darken(color, 0.6))


def cut_face(cr, hairline):
    """Clears the face below the hairline and outlines that hairline."""
    cr.save()
    hairline_region(cr, hairline)
    cr.clip()
    bride_head_path(cr)
    cr.set_operator(cairo.OPERATOR_CLEAR)
    cr.fill()
    cr.restore()
    cr.save()
    bride_head_path(cr)
    cr.clip()
    smooth(cr, hairline)
    ink(cr, 1.0, HAIR_INK)
    cr.restore()
    # the hair is tucked behind the ears, so the earrings hang from them
    cr.save()
    cr.set_operator(cairo.OPERATOR_CLEAR)
    for s in (-1, 1):
        kit.ear_path(cr, s * EAR_AT[0], EAR_AT[1], EAR_H, s)
        cr.set_line_width(pen(cr, 0.6))
        cr.fill_preserve()
        cr.stroke()
    cr.restore()


def hair_style(cr, color, hairline, back, front=None, cap=None):
    cr.push_group()
    back(cr)
    if cap is None:
        cap_path(cr)
    else:
        cap(cr)
    hair_fill(cr, color)
    # the shine of the crown, lit from the top left
    shine(cr, [(-70, -70), (-50, -100), (-18, -114)], color)
    shine(cr, [(-78, -40), (-72, -62)], color, alpha=0.25)
    cut_face(cr, hairline)
    cr.pop_group_to_source()
    cr.paint()
    if front:
        front(cr)


def braid(cr, pts, r, color):
    """A plait: lobes leaning left and right in turn along the points."""
    for i, (x, y) in enumerate(pts):
        if i + 1 < len(pts):
            nx, ny = pts[i + 1]
        else:
            px, py = pts[i - 1]
            nx, ny = 2 * x - px, 2 * y - py
        a = math.atan2(ny - y, nx - x)
        side = 1 if i % 2 else -1
        cr.save()
        cr.translate(x + math.cos(a + math.pi / 2) * r * 0.3 * side,
                     y + math.sin(a + math.pi / 2) * r * 0.3 * side)
        cr.rotate(a - side * 0.6)
        oval(cr, 0, 0, r * 1.15, r * 0.62)
        cr.restore()
        fill_shaded(cr, lighten(color, 0.12), x - r, y - r, x + r, y + r)
        ink(cr, 0.55, HAIR_INK)
        cr.save()
        cr.translate(x, y)
        cr.rotate(a - side * 0.6)
        cr.move_to(-r * 0.6, -r * 0.1)
        cr.curve_to(-r * 0.2, -r * 0.35, r * 0.3, -r * 0.35, r * 0.7, -r * 0.1)
        cr.restore()
        ink(cr, 0.35, lighten(color, 0.4), alpha=0.6)


def hair_1(cr):
    """Sleek centre parting tucked behind the ears, with jasmine falling over
    the shoulder."""
    c = HAIR_BROWN

    def back(cr):
        tucked_locks(cr, [(40, -110), (94, -60), (104, 10), (100, 62), (86, 60), (62, 0)], c)

    def front(cr):
        parting(cr)
        strands(cr, [[(-20, -110), (-60, -80), (-80, -30)], [(20, -110), (60, -80), (80, -30)]], c)
        for k in range(2):
            pts = bez_pts((92 + k * 9, 50), (104 + k * 9, 100), (100 + k * 10, 160),
                          (112 + k * 8, 220 - k * 20), 13 - k * 2)
            jasmine_string(cr, pts, 5.5)
        rose(cr, 96, 44, 11)
        rose(cr, 106, 60, 8, PALETTE["rani"])
    hair_style(cr, c, HAIRLINE_CENTRE, back, front)


def hair_2(cr):
    """Long open waves with a side fringe."""
    c = HAIR_BROWN

    def back(cr):
        for s in (-1, 1):
            side_mass(cr, s, c, bottom=290, width=124, inner=56, wave=8)

    def front(cr):
        # the fringe sweeps from the parting over the forehead to the temple
        cr.move_to(-22, -112)
        cr.curve_to(-6, -70, 40, -60, 86, -16)
        cr.curve_to(74, -62, 40, -98, -22, -112)
        cr.close_path()
        hair_fill(cr, c)
        shine(cr, [(-10, -96), (30, -80), (62, -52)], c, alpha=0.3)
        strands(cr, [[(-100, 40), (-112, 140), (-100, 240)], [(100, 40), (112, 140), (100, 240)],
                     [(-84, 60), (-90, 180), (-80, 270)], [(84, 60), (92, 180), (82, 270)]], c)
    hair_style(cr, c, HAIRLINE_SIDE, back, front)


def hair_3(cr):
    """A top knot wrapped in a jasmine ring, with gold pins."""
    c = HAIR_SOFT

    def back(cr):
        circle(cr, 0, -138, 42)
        hair_fill(cr, c)
        cr.new_sub_path()
        cr.arc(0, -138, 26, 3.3, 3.3 + 4.5)
        ink(cr, 0.45, lighten(c, 0.3))

    def front(cr):
        parting(cr, 0, -57, 0, -104)
        pts = [(math.cos(a) * 46, -128 + math.sin(a) * 16) for a in
               [(0.1 + i * 0.3) for i in range(11)]]
        jasmine_string(cr, pts, 6)
        for s in (-1, 1):
            cr.move_to(s * 20, -160)
            cr.line_to(s * 40, -186)
            ink(cr, 1.0, GOLD)
            bead(cr, s * 42, -189, 5, GOLD)
            gem(cr, s * 42, -189, 2.6, RUBY, bezel=False)
    hair_style(cr, c, HAIRLINE_CENTRE, back, front, cap=lambda cr: cap_path(cr, 94, -120, 4))


def hair_4(cr):
    """One long plait over the shoulder, with gold discs and a tassel."""
    c = HAIR_BROWN

    def back(cr):
        smooth(cr, [(40, -110), (92, -60), (104, 20), (102, 80), (80, 70), (60, 0)], close=True)
        hair_fill(cr, c)

    def front(cr):
        parting(cr, -10, -60, -14, -116)
        pts = bez_pts((98, 60), (112, 160), (96, 300), (112, 410), 13)
        braid(cr, pts, 17, c)
        for i in (2, 5, 8):
            x, y = pts[i]
            gold_flower(cr, x, y, 10, 6, PALETTE["emerald"])
        tassel(cr, pts[-1][0], pts[-1][1] + 8, 46, PALETTE["rani"], 24)
    hair_style(cr, c, HAIRLINE_CENTRE, back, front)


def hair_5(cr):
    """Two plaits in front with colourful paranda tassels."""
    c = HAIR_BROWN

    def back(cr):
        tucked_locks(cr, [(40, -110), (94, -60), (104, 20), (100, 80), (78, 70), (60, 0)], c)

    def front(cr):
        parting(cr)
        for s in (-1, 1):
            pts = bez_pts((s * 94, 60), (s * 106, 140), (s * 92, 220), (s * 98, 320), 10)
            braid(cr, pts, 15, c)
            x, y = pts[-1]
            tassel(cr, x - s * 8, y + 10, 44, PALETTE["rani"], 18)
            tassel(cr, x + s * 8, y + 10, 40, PALETTE["marigold"], 16)
            bead(cr, x, y + 4, 7, GOLD)
    hair_style(cr, c, HAIRLINE_CENTRE, back, front)


def curls_path(cr, s, bottom=190):
    pts = []
    n = 9
    for i in range(n):
        t = i / (n - 1)
        v = -80 + t * (bottom + 80)
        u = 100 + 22 * math.sin(t * math.pi)
        pts.append((s * u, v))
    cr.move_to(s * 50, -110)
    cr.line_to(*pts[0])
    for i in range(1, n):
        x0, y0 = pts[i - 1]
        x1, y1 = pts[i]
        cr.curve_to(x0 + s * 26, y0, x1 + s * 26, y1, x1, y1)
    cr.curve_to(s * 120, bottom + 30, s * 70, bottom + 30, s * 62, bottom - 10)
    cr.curve_to(s * 40, bottom - 30, s * 66, 120, s * 50, 60)
    cr.close_path()


def hair_6(cr):
    """Voluminous curls to the shoulders."""
    c = (0.22, 0.12, 0.08)

    def back(cr):
        for s in (-1, 1):
            curls_path(cr, s)
            hair_fill(cr, c)

    def front(cr):
        for s in (-1, 1):
            for i in range(5):
                v = -20 + i * 45
                cr.new_sub_path()
                cr.arc(s * 104, v, 12, 2.0 if s > 0 else -1.0, 4.6 if s > 0 else 1.6)
                ink(cr, 0.45, lighten(c, 0.3))
        cr.move_to(-30, -112)
        cr.curve_to(-10, -76, 30, -70, 72, -40)
        cr.curve_to(60, -76, 30, -104, -30, -112)
        cr.close_path()
        hair_fill(cr, c)
        rose(cr, -70, -66, 11, PALETTE["rani"])
    hair_style(cr, c, HAIRLINE_SIDE, back, front,
               cap=lambda cr: cap_path(cr, 104, -130, 8))


def hair_7(cr):
    """Open straight hair under a crown of marigolds."""
    c = HAIR_BROWN

    def back(cr):
        for s in (-1, 1):
            side_mass(cr, s, c, bottom=250, width=116, inner=58)

    def front(cr):
        parting(cr)
        strands(cr, [[(-96, 40), (-104, 150), (-96, 230)], [(96, 40), (104, 150), (96, 230)]], c)
        pts = [(math.cos(a) * 92, -30 + math.sin(a) * 92) for a in
               [math.pi + 0.25 + i * (math.pi - 0.5) / 8 for i in range(9)]]
        for i, (x, y) in enumerate(pts):
            if i % 2:
                cr.save()
                cr.translate(x, y)
                cr.rotate(math.atan2(y + 30, x) + math.pi / 2)
                oval(cr, 0, 0, 8, 4)
                cr.restore()
                fill(cr, PALETTE["leaf"], preserve=True)
                ink(cr, 0.3, darken(PALETTE["leaf"], 0.4))
        for i, (x, y) in enumerate(pts):
            if i % 2 == 0:
                marigold(cr, x, y, 15, "marigold" if i % 4 else "saffron")
    hair_style(cr, c, HAIRLINE_CENTRE, back, front)


def hair_8(cr):
    """Swept to one side into a low bun crowned with roses."""
    c = HAIR_SOFT

    def back(cr):
        # the bun sits low behind the left ear, clear of it
        smooth(cr, [(-120, 80), (-116, 130), (-86, 142), (-64, 122), (-72, 80), (-96, 64)], close=True)
        hair_fill(cr, c)
        cr.new_sub_path()
        cr.arc(-94, 104, 17, 0.2, 0.2 + 4.6)
        ink(cr, 0.45, lighten(c, 0.3))

    def front(cr):
        cr.move_to(30, -116)
        cr.curve_to(0, -80, -50, -60, -92, -10)
        cr.curve_to(-80, -70, -40, -112, 30, -116)
        cr.close_path()
        hair_fill(cr, c)
        shine(cr, [(10, -104), (-30, -84), (-64, -52)], c, alpha=0.3)
        for (x, y, r, col) in ((-112, 86, 11, RED), (-98, 72, 8, PALETTE["rani"]),
                               (-116, 110, 9, PALETTE["rani"])):
            rose(cr, x, y, r, col)
    hair_style(cr, c, HAIRLINE_SIDE, back, front, cap=lambda cr: cap_path(cr, 96, -124, 6))


def hair_9(cr):
    """A high ponytail that swings to one side, tied with jasmine."""
    c = HAIR_BROWN

    def back(cr):
        smooth(cr, [(40, -128), (110, -120), (150, -40), (150, 80), (132, 200), (112, 150),
                    (116, 40), (96, -40), (50, -100)], close=True)
        hair_fill(cr, c)
        strands(cr, [[(70, -118), (128, -60), (134, 60), (124, 170)],
                     [(90, -110), (140, -40), (144, 80)]], c)

    def front(cr):
        parting(cr, -20, -66, -30, -118)
        pts = [(52 + math.cos(a) * 16, -118 + math.sin(a) * 22) for a in [i * 0.7 for i in range(9)]]
        jasmine_string(cr, pts, 5.5)
        bead(cr, 52, -118, 7, GOLD)
    hair_style(cr, c, HAIRLINE_SIDE, back, front)


def hair_10(cr):
    """A crown plait around the head, dotted with little white flowers."""
    c = (0.2, 0.11, 0.08)

    def back(cr):
        pass

    def front(cr):
        parting(cr, 0, -57, 0, -100, c)
        pts = [(math.cos(a) * 94, -22 + math.sin(a) * 98) for a in
               [math.pi + 0.15 + i * (math.pi - 0.3) / 15 for i in range(16)]]
        braid(cr, pts, 13, c)
        for i, (x, y) in enumerate(pts):
            if i % 3 == 1:
                for k in range(5):
                    a = 2 * math.pi * k / 5
                    circle(cr, x + math.cos(a) * 4, y + math.sin(a) * 4, 3)
                fill(cr, JASMINE, preserve=True)
                ink(cr, 0.2, (0.6, 0.6, 0.5))
                circle(cr, x, y, 2)
                fill(cr, PALETTE["turmeric"])
    hair_style(cr, c, HAIRLINE_CENTRE, back, front, cap=lambda cr: cap_path(cr, 90, -118, 6))


def hair_plain(cr):
    """Plain loose hair to the shoulders: the look with no style chosen."""
    c = (0.33, 0.2, 0.13)

    def back(cr):
        for s in (-1, 1):
            side_mass(cr, s, c, bottom=160, width=108, inner=62)

    def front(cr):
        parting(cr, 0, -57, -2, -116, c)
    hair_style(cr, c, HAIRLINE_CENTRE, back, front)


BRIDE_HAIR = [hair_1, hair_2, hair_3, hair_4, hair_5, hair_6, hair_7, hair_8, hair_9, hair_10]


def build_bride_hair(ctx):
    for i, fn in enumerate(BRIDE_HAIR):
        bride_png(ctx, "Dressp_used_Hair_%d.png" % (i + 1), "hair", fn)
    bride_png(ctx, "Dressup_hair_D.png", "hair", hair_plain)


# --------------------------------------------------------------------------
# The bride's jewellery

BINDI_AT = (0, -14)


def heart_path(cr, x, y, r):
    cr.move_to(x, y + r)
    cr.curve_to(x - r * 1.6, y - r * 0.1, x - r * 0.7, y - r * 1.3, x, y - r * 0.35)
    cr.curve_to(x + r * 0.7, y - r * 1.3, x + r * 1.6, y - r * 0.1, x, y + r)
    cr.close_path()


def bindi_1(cr, x, y):
    gem(cr, x, y, 6.5, RED, bezel=False)


def bindi_2(cr, x, y):
    circle(cr, x, y, 8)
    fill(cr, GOLD, preserve=True)
    ink(cr, 0.3, darken(GOLD, 0.45))
    gem(cr, x, y, 5.5, PALETTE["rani"], bezel=False)
    for i in range(8):
        a = 2 * math.pi * i / 8
        circle(cr, x + math.cos(a) * 11, y + math.sin(a) * 11, 1.5)
        fill(cr, GOLD)


def bindi_3(cr, x, y):
    cr.save()
    cr.translate(x, y + 9)
    cr.scale(1, -1)
    drop(cr, 0, 0, 17, PALETTE["maroon"], bezel=False)
    cr.restore()
    circle(cr, x, y - 12, 2.2)
    fill(cr, GOLD, preserve=True)
    ink(cr, 0.2, darken(GOLD, 0.4))


def bindi_4(cr, x, y):
    for i in range(6):
        a = 2 * math.pi * i / 6 - math.pi / 2
        circle(cr, x + math.cos(a) * 8, y + math.sin(a) * 8, 2.6)
        fill(cr, GOLD, preserve=True)
        ink(cr, 0.2, darken(GOLD, 0.4))
    gem(cr, x, y, 4.5, RUBY)


def bindi_5(cr, x, y):
    cr.new_sub_path()
    cr.arc(x, y - 4, 9, 0.15 * math.pi, 0.85 * math.pi)
    cr.arc_negative(x, y - 7, 8, 0.8 * math.pi, 0.2 * math.pi)
    cr.close_path()
    fill(cr, GOLD, preserve=True)
    ink(cr, 0.3, darken(GOLD, 0.45))
    gem(cr, x, y - 8, 3.5, RED, bezel=False)


def bindi_6(cr, x, y):
    cr.move_to(x, y - 16)
    cr.curve_to(x + 4, y - 6, x + 4, y + 4, x, y + 8)
    cr.curve_to(x - 4, y + 4, x - 4, y - 6, x, y - 16)
    cr.close_path()
    shaded(cr, PALETTE["saffron"], 0.3, line_color=darken(PALETTE["saffron"], 0.4))
    for dx in (-7, 7):
        circle(cr, x + dx, y + 4, 1.8)
        fill(cr, RED)
    circle(cr, x, y + 12, 2.2)
    fill(cr, RED)


def bindi_7(cr, x, y):
    pearl(cr, x, y - 8, 3)
    drop(cr, x, y - 4, 14, PALETTE["emerald"])


def bindi_8(cr, x, y):
    star_path(cr, x, y, 11, 4.5, 8, 0)
    fill(cr, GOLD, preserve=True)
    ink(cr, 0.3, darken(GOLD, 0.45))
    gem(cr, x, y, 3.5, RUBY, bezel=False)


def bindi_9(cr, x, y):
    heart_path(cr, x, y, 7.5)
    shaded(cr, PALETTE["rani"], 0.3, line_color=darken(PALETTE["rani"], 0.45))
    gloss(cr, x - 2, y - 1, 5)


def bindi_10(cr, x, y):
    cr.move_to(x, y - 11)
    cr.line_to(x + 7, y)
    cr.line_to(x, y + 11)
    cr.line_to(x - 7, y)
    cr.close_path()
    shaded(cr, PEARL, 0.35, line_color=GOLD)
    gem(cr, x, y, 3.2, SAPPHIRE, bezel=False)
    for dy in (-15, 15):
        circle(cr, x, y + dy, 1.8)
        fill(cr, GOLD)


BINDIS = [bindi_1, bindi_2, bindi_3, bindi_4, bindi_5, bindi_6, bindi_7, bindi_8, bindi_9, bindi_10]


def earring_1(cr, x, y):
    """Gold jhumka with a pearl fringe."""
    gem(cr, x, y, 4, RUBY)
    chain(cr, [(x, y + 5), (x, y + 14)])
    cr.move_to(x - 5, y + 16)
    cr.curve_to(x - 6, y + 22, x - 15, y + 30, x - 15, y + 44)
    cr.line_to(x + 15, y + 44)
    cr.curve_to(x + 15, y + 30, x + 6, y + 22, x + 5, y + 16)
    cr.close_path()
    shaded(cr, GOLD, 0.45, line_color=darken(GOLD, 0.5))
    for k in (-8, 0, 8):
        circle(cr, x + k, y + 36, 1.8)
        fill(cr, RUBY)
    for k in range(-3, 4):
        pearl(cr, x + k * 4.6, y + 48, 2.6)


def earring_2(cr, x, y):
    """Chandbali: a crescent with emerald beads and a pearl rim."""
    gem(cr, x, y, 4, PALETTE["emerald"])
    cr.new_sub_path()
    cr.arc(x, y + 22, 20, 0.05 * math.pi, 0.95 * math.pi)
    cr.arc_negative(x, y + 16, 13, 0.9 * math.pi, 0.1 * math.pi)
    cr.close_path()
    shaded(cr, GOLD, 0.45, line_color=darken(GOLD, 0.5))
    for k in range(7):
        a = (0.12 + k * 0.127) * math.pi
        pearl(cr, x + math.cos(a) * 23, y + 22 + math.sin(a) * 23, 2.4)
    gem(cr, x, y + 33, 3.2, PALETTE["emerald"], bezel=False)


def earring_3(cr, x, y):
    pearl(cr, x, y, 4.5)
    chain(cr, [(x, y + 5), (x, y + 22)])
    cr.save()
    cr.translate(x, y + 36)
    cr.scale(0.8, 1.2)
    pearl(cr, 0, 0, 9)
    cr.restore()
    gloss(cr, x, y + 36, 8, 0.8)


def earring_4(cr, x, y):
    gem(cr, x, y, 4.5, PEARL)
    drop(cr, x, y + 8, 26, PALETTE["emerald"])
    pearl(cr, x, y + 38, 3)


def earring_5(cr, x, y):
    gem(cr, x, y, 6, RUBY)
    pts = [(x, y + 10 + k * 10) for k in range(4)]
    chain(cr, [(x, y + 6), pts[-1]])
    for k, p in enumerate(pts):
        bead(cr, p[0], p[1], 3.2 if k < 3 else 4.6, GOLD if k % 2 else RUBY)


def earring_6(cr, x, y):
    cr.new_sub_path()
    cr.arc(x, y + 20, 19, 0, 2 * math.pi)
    ink(cr, 1.7, darken(GOLD, 0.45))
    cr.new_sub_path()
    cr.arc(x, y + 20, 19, 0, 2 * math.pi)
    ink(cr, 1.0, GOLD)
    for k in range(5):
        a = (0.25 + k * 0.125) * math.pi
        bead(cr, x + math.cos(a) * 19, y + 20 + math.sin(a) * 19, 3.2, PALETTE["rani"] if k == 2 else GOLD)


def earring_7(cr, x, y):
    """Kundan chandelier: a flower with three drops below."""
    gold_flower(cr, x, y + 4, 9, 6, RUBY)
    cr.move_to(x - 14, y + 16)
    cr.curve_to(x - 10, y + 26, x + 10, y + 26, x + 14, y + 16)
    cr.line_to(x, y + 12)
    cr.close_path()
    shaded(cr, GOLD, 0.4, line_color=darken(GOLD, 0.5))
    for k, c in ((-12, PALETTE["emerald"]), (0, RUBY), (12, PALETTE["emerald"])):
        drop(cr, x + k, y + 24 + (6 if k == 0 else 0), 12 if k else 16, c)


def earring_8(cr, x, y):
    """Peacock: a fan of blue-green eyes."""
    gem(cr, x, y, 3.5, PALETTE["peacock"])
    for k in range(5):
        a = math.pi * (0.2 + 0.15 * k)
        px, py = x + math.cos(a) * 20, y + 16 + math.sin(a) * 20
        cr.save()
        cr.translate(px, py)
        cr.rotate(a - math.pi / 2)
        oval(cr, 0, 0, 5.5, 9)
        cr.restore()
        fill(cr, PALETTE["emerald"], preserve=True)
        ink(cr, 0.3, darken(PALETTE["emerald"], 0.5))
        circle(cr, px, py, 3)
        fill(cr, PALETTE["peacock"])
        circle(cr, px, py, 1.2)
        fill(cr, GOLD_L)
    cr.move_to(x - 9, y + 14)
    cr.curve_to(x - 8, y + 26, x + 8, y + 26, x + 9, y + 14)
    cr.curve_to(x + 4, y + 6, x - 4, y + 6, x - 9, y + 14)
    cr.close_path()
    shaded(cr, PALETTE["peacock"], 0.4, line_color=darken(PALETTE["peacock"], 0.5))


def earring_9(cr, x, y):
    gem(cr, x, y, 4, GOLD_L)
    chain(cr, [(x, y + 5), (x, y + 18)])
    tassel(cr, x, y + 20, 44, PALETTE["rani"], 16)


def earring_10(cr, x, y):
    """Meenakari jhumka: enamelled dome in rani and emerald."""
    gem(cr, x, y, 4, PALETTE["emerald"])
    chain(cr, [(x, y + 5), (x, y + 12)])
    cr.move_to(x - 16, y + 38)
    cr.curve_to(x - 16, y + 18, x - 8, y + 12, x, y + 12)
    cr.curve_to(x + 8, y + 12, x + 16, y + 18, x + 16, y + 38)
    cr.close_path()
    shaded(cr, PALETTE["rani"], 0.45, line_color=darken(PALETTE["rani"], 0.5))
    for k in (-1, 0, 1):
        paisley_path(cr, x + k * 9, y + 28, 8, 0.3 * k)
        fill(cr, PALETTE["emerald"])
    cr.move_to(x - 17, y + 38)
    cr.line_to(x + 17, y + 38)
    ink(cr, 1.0, GOLD)
    for k in range(-3, 4):
        pearl(cr, x + k * 5, y + 42 + (k % 2) * 2, 2.4)


EARRINGS = [earring_1, earring_2, earring_3, earring_4, earring_5, earring_6, earring_7, earring_8,
            earring_9, earring_10]


def draw_earrings(cr, fn):
    for s in (-1, 1):
        fn(cr, s * B_LOBE[0], B_LOBE[1])


NATH_CHAIN_END = (86, 10)


def nath_ring(cr, cx, cy, r, color=GOLD, k=1.0):
    cr.new_sub_path()
    cr.arc(cx, cy, r, 0, 2 * math.pi)
    ink(cr, 1.0 * k + 0.5, darken(color, 0.5))
    cr.new_sub_path()
    cr.arc(cx, cy, r, 0, 2 * math.pi)
    ink(cr, 0.8 * k, color)


def nath_chain(cr, bead_color=None, color=GOLD):
    pts = sag_pts((28, 48), NATH_CHAIN_END, 22, 16)
    chain(cr, pts, color, 0.4)
    if bead_color:
        for p in pts[2:-2:2]:
            (pearl if bead_color == PEARL else bead)(cr, p[0], p[1], 2.2, bead_color)


def nose_1(cr):
    nath_chain(cr, PEARL)
    nath_ring(cr, 18, 55, 14)
    for k in range(6):
        a = (0.15 + k * 0.14) * math.pi
        pearl(cr, 18 + math.cos(a) * 14, 55 + math.sin(a) * 14, 2.2)
    gem(cr, 18, 69, 2.6, RUBY)


def nose_2(cr):
    nath_ring(cr, 14, 50, 8.5, GOLD, 0.8)
    bead(cr, 14, 58.5, 2.3)


def nose_3(cr):
    nath_chain(cr)
    nath_ring(cr, 18, 55, 13)
    bead(cr, 18, 68, 3.6, PALETTE["emerald"])
    bead(cr, 31, 55, 2.4)


def nose_4(cr):
    gem(cr, B_NOSTRIL[0] + 1, B_NOSTRIL[1], 3.2, PALETTE["rani"])


def nose_5(cr):
    nath_chain(cr, PEARL)
    nath_ring(cr, 19, 56, 15)
    for k in range(9):
        a = (0.05 + k * 0.11) * math.pi
        bead(cr, 19 + math.cos(a) * 15, 56 + math.sin(a) * 15, 2.1, RED)


def nose_6(cr):
    for k in range(14):
        a = -0.55 * math.pi + k * 2 * math.pi / 15
        pearl(cr, 16 + math.cos(a) * 11, 53 + math.sin(a) * 11, 2.3)


def nose_7(cr):
    nath_chain(cr, GOLD)
    nath_ring(cr, 18, 54, 12)
    gold_flower(cr, 18, 70, 5.5, 6, RUBY)


def nose_8(cr):
    nath_ring(cr, 16, 53, 11)
    for k, c in ((-0.5, PALETTE["emerald"]), (0, RUBY), (0.5, PALETTE["emerald"])):
        a = math.pi * (0.5 + k * 0.5)
        drop(cr, 16 + math.cos(a) * 11, 53 + math.sin(a) * 11, 6, c, bezel=False)


def nose_9(cr):
    nath_ring(cr, 15, 52, 9.5, GOLD, 0.7)
    nath_ring(cr, 17, 55, 13, GOLD, 0.7)
    bead(cr, 17, 68, 2.2, PEARL)


def nose_10(cr):
    nath_chain(cr, RUBY)
    nath_ring(cr, 18, 55, 13)
    gold_flower(cr, 31, 56, 7, 8, PALETTE["emerald"])
    pearl(cr, 18, 68, 2.6)


NOSE_RINGS = [nose_1, nose_2, nose_3, nose_4, nose_5, nose_6, nose_7, nose_8, nose_9, nose_10]


def neck_arc(depth, width=26, top=116, n=15):
    return bez_pts((-width, top), (-width * 0.9, top + depth), (width * 0.9, top + depth), (width, top), n)


def necklace_1(cr):
    """Gold choker set with rubies and little drops."""
    top = neck_arc(16, 24, 108)
    bot = neck_arc(18, 25, 120)
    border_band(cr, top, bot, GOLD, "dots", RUBY)
    for p in bot[2:-2:2]:
        drop(cr, p[0], p[1] + 1, 7, RUBY, bezel=False)


def necklace_2(cr):
    """Rani haar: a long strand of gold beads with a pendant."""
    pts = neck_arc(150, 30, 118, 30)
    chain(cr, pts)
    for p in pts[1:-1:2]:
        bead(cr, p[0], p[1], 3.4)
    x, y = pts[15]
    gold_flower(cr, x, y + 8, 12, 8, RUBY)
    drop(cr, x, y + 20, 16, PALETTE["emerald"])


def necklace_3(cr):
    for k, (d, n) in enumerate(((30, 13), (52, 17), (74, 21))):
        pts = neck_arc(d, 26 + k * 4, 116 + k * 4, n)
        beads_along(cr, pts[1:-1], 3.3 - k * 0.2, pearl)
    gem(cr, 0, 116 + 74 * 0.75 + 14, 5, RUBY)


def necklace_4(cr):
    top = neck_arc(14, 23, 110)
    bot = neck_arc(16, 24, 122)
    border_band(cr, top, bot, PALETTE["emerald"], "dots", GOLD_L)
    x, y = bot[7]
    gem(cr, x, y + 6, 5, PALETTE["emerald"])
    drop(cr, x, y + 12, 24, PALETTE["emerald"])


def necklace_5(cr):
    """A kundan bib with a row of drops, its ends resting where her neck
    meets her shoulders."""
    top = neck_arc(20, 27, 118, 11)
    bot = neck_arc(56, 38, 134, 11)
    kundan_band(cr, top, bot, 4, (PALETTE["emerald"], RUBY), lambda x, y: pearl(cr, x, y + 3, 2.6))
    drop(cr, bot[5][0], bot[5][1] + 4, 16, RUBY)


def necklace_6(cr):
    """Temple necklace of gold coins."""
    pts = neck_arc(80, 30, 118, 13)
    chain(cr, pts)
    for p in pts[1:-1]:
        coin(cr, p[0], p[1] + 7, 7)
        circle(cr, p[0], p[1] + 7, 3.5)
        ink(cr, 0.25, darken(GOLD, 0.35))


def necklace_7(cr):
    """A garland of marigolds and jasmine."""
    pts = neck_arc(120, 34, 118, 15)
    for i, p in enumerate(pts[1:-1]):
        if i % 3 == 2:
            jasmine_bud(cr, p[0], p[1], 6, 0.6)
        else:
            marigold(cr, p[0], p[1], 11, "marigold" if i % 2 else "saffron")
    rose(cr, pts[7][0], pts[7][1] + 14, 10)


def necklace_8(cr):
    """Two fine gold chains with a peacock pendant."""
    chain(cr, neck_arc(40, 24, 116, 20))
    pts = neck_arc(96, 30, 118, 24)
    chain(cr, pts)
    x, y = pts[12]
    peacock_pendant(cr, x, y + 8, 5, (0.15, 0.175), 14, (5, 2.2), (6, 8), 0.35)


def necklace_9(cr):
    pts = neck_arc(66, 28, 118, 19)
    for i, p in enumerate(pts[1:-1]):
        if i % 2:
            bead(cr, p[0], p[1], 3.6, RUBY)
        else:
            pearl(cr, p[0], p[1], 3.2)
    x, y = pts[9]
    gem(cr, x, y + 12, 9, RUBY)
    pearl(cr, x, y + 26, 3.4)


def necklace_10(cr):
    """Polki in two layers with drops."""
    for k, (d, w) in enumerate(((22, 24), (62, 32))):
        bot = polki(cr, neck_arc(d, w, 114 + k * 6, 11), neck_arc(d + 6, w + 2, 124 + k * 6, 11))
        for p in bot[1:-1:2]:
            drop(cr, p[0], p[1], 8 + k * 2, PALETTE["emerald"] if k else RUBY, bezel=False)


NECKLACES = [necklace_1, necklace_2, necklace_3, necklace_4, necklace_5, necklace_6, necklace_7,
             necklace_8, necklace_9, necklace_10]


def build_bride_jewellery(ctx):
    for i in range(10):
        n = i + 1
        bride_png(ctx, "Dressp_used_bindi_%d.png" % n, "bindi", lambda cr, f=BINDIS[i]: f(cr, *BINDI_AT))
        bride_png(ctx, "Dressp_used_Eyering_%d.png" % n, "earrings",
                  lambda cr, f=EARRINGS[i]: draw_earrings(cr, f))
        bride_png(ctx, "Dressp_used_Nosering_%d.png" % n, "nose_ring", NOSE_RINGS[i])
        bride_png(ctx, "Dressp_used_Necklace_%d.png" % n, "necklace", NECKLACES[i])
    # the nothing-worn pictures stay empty
    bride_png(ctx, "Dressp_used_bindi_11.png", "bindi", nothing)
    bride_png(ctx, "Dressp_used_Eyering_11.png", "earrings", nothing)
    bride_png(ctx, "Dressp_used_Nosering_11.png", "nose_ring", nothing)


# --------------------------------------------------------------------------
# Thumbnails, badges, panels and arrows


def true_png(ctx, name, w, h, draw, scene, stretch=VSTRETCH):
    """A picture drawn in true points around its middle: draw(cr, tw, th)
    gets the true width and height."""
    def paint(cr, w, h):
        cr.translate(w / 2, h / 2)
        draw(cr, w, round_space(cr, h, stretch))
    ctx.png(name, w, h, paint, scene=scene)


def card_path(cr, tw, th, inset=0.0, r=18):
    rounded_rect_path(cr, -tw / 2 + inset, -th / 2 + inset, tw - 2 * inset, th - 2 * inset, r - inset * 0.5)


def card(cr, tw, th, accent=PALETTE["rani"]):
    """The item card: a cream tile in a gold frame with a drop shadow."""
    m = LINE
    drop_shadow(cr, lambda: card_path(cr, tw, th, m), 0, 4, 0.18)
    card_path(cr, tw, th, m)
    shaded(cr, GOLD, 1.0)
    card_path(cr, tw, th, m + 6)
    g = cairo.RadialGradient(-tw * 0.15, -th * 0.2, 4, 0, 0, th * 0.7)
    g.add_color_stop_rgb(0, 1, 0.99, 0.95)
    g.add_color_stop_rgb(1, *lighten(accent, 0.78))
    cr.set_source(g)
    cr.fill_preserve()
    ink(cr, 0.45, darken(GOLD, 0.3))
    # little gold dots in the corners
    for sx in (-1, 1):
        for sy in (-1, 1):
            circle(cr, sx * (tw / 2 - m - 13), sy * (th / 2 - m - 13), 2.4)
            fill(cr, GOLD)


def card_clip(cr, tw, th):
    card_path(cr, tw, th, LINE + 7)
    cr.clip()


def badge(cr, tw, th, color=PALETTE["rani"]):
    r = min(tw, th) / 2 - LINE
    drop_shadow(cr, lambda: circle(cr, 0, 0, r), 0, 4, 0.2)
    circle(cr, 0, 0, r)
    shaded(cr, color, 1.0)
    for i in range(16):
        a = 2 * math.pi * i / 16
        circle(cr, math.cos(a) * (r - 6), math.sin(a) * (r - 6), 2.2)
        fill(cr, GOLD_L)
    circle(cr, 0, 0, r - 12)
    shaded(cr, GOLD, 0.6, line_color=darken(GOLD, 0.4))
    circle(cr, 0, 0, r - 17)
    g = cairo.RadialGradient(-r * 0.25, -r * 0.3, 2, 0, 0, r)
    g.add_color_stop_rgb(0, 1, 0.99, 0.95)
    g.add_color_stop_rgb(1, *PALETTE["cream"])
    cr.set_source(g)
    cr.fill_preserve()
    ink(cr, 0.4, darken(GOLD, 0.3))
    return r - 17


def at(cr, x, y, k, fn, *args):
    cr.save()
    cr.translate(x, y)
    cr.scale(k, k)
    fn(cr, *args)
    cr.restore()


def mini_head(cr, skin=SKIN, eyes=True):
    """A small face to show hair and headdresses on (drawn at figure size)."""
    mirrored(cr, lambda cr, s: bride_ear(cr, s, skin))
    bride_head_path(cr)
    skin_fill(cr, skin)
    ink(cr, 1.0)
    if eyes:
        for s in (-1, 1):
            circle(cr, s * B_EYE[0], B_EYE[1] + 2, 13)
            fill(cr, (0.25, 0.14, 0.08))
            circle(cr, s * B_EYE[0] - 4, B_EYE[1] - 3, 4.5)
            fill(cr, (1, 1, 1))
            brow(cr, s, s * B_EYE[0] + s * 2, B_EYE[1] - 32)
        lips_path(cr, *B_LIPS)
        fill(cr, (0.86, 0.3, 0.42))
        draw_bride_blush(cr)


def thumb_bindi(cr, fn):
    """A close-up of the face with the bindi shown a little larger."""
    cr.save()
    cr.translate(0, 22)
    mirrored(cr, lambda cr, s: bride_ear(cr, s))
    bride_head_path(cr)
    skin_fill(cr)
    ink(cr, 1.0)
    for s in (-1, 1):
        eye_opening_path(cr, s)
        cr.save()
        cr.clip_preserve()
        fill(cr, (1, 1, 1))
        iris(cr, s * B_EYE[0] + s, B_EYE[1] + 2, 16.5)
        cr.restore()
        brow(cr, s, s * B_EYE[0] + s * 2, B_EYE[1] - 36)
    draw_bride_lashes(cr)
    nose(cr, 0, 42)
    hair_plain(cr)
    at(cr, BINDI_AT[0], BINDI_AT[1], 1.7, lambda cr: fn(cr, 0, 0))
    cr.restore()


def thumb_dress(cr, d, th):
    k = (th - 30) / 900.0
    at(cr, 0, -th / 2 + 12 - 100 * k, k, draw_bride_body, d)


def thumb_earring(cr, fn):
    at(cr, 0, -44, 1.7, lambda cr: fn(cr, 0, 0))


def thumb_hair(cr, fn):
    cr.save()
    cr.translate(0, 0)
    cr.scale(0.4, 0.4)
    mini_head(cr)
    fn(cr)
    cr.restore()


def bust(cr, top, neck, c1, c2, shoulder, color):
    """The bust a necklace is shown on: the neck from `top` down to `neck`,
    the shoulder curving out (controls c1, c2) to `shoulder`, then straight
    down; points of the viewer's right side, mirrored on the left."""
    cr.move_to(-top[0], top[1])
    cr.line_to(-neck[0], neck[1])
    cr.curve_to(-c1[0], c1[1], -c2[0], c2[1], -shoulder[0], shoulder[1])
    cr.line_to(-shoulder[0], 330)
    cr.line_to(shoulder[0], 330)
    cr.line_to(*shoulder)
    cr.curve_to(*c2, *c1, *neck)
    cr.line_to(*top)
    cr.close_path()
    shaded(cr, color, 1.0)


def velvet_bust(cr):
    bust(cr, (24, 60), (24, 130), (60, 140), (110, 150), (120, 230), PALETTE["maroon"])


def thumb_necklace(cr, fn):
    cr.save()
    cr.scale(0.86, 0.86)
    cr.translate(0, -168)
    velvet_bust(cr)
    fn(cr)
    cr.restore()


def nose_closeup(cr, fn):
    """The lower face around the nostril, with the nose ring on it."""
    cr.save()
    bride_head_path(cr)
    skin_fill(cr)
    ink(cr, 1.0)
    nose(cr, 0, 42)
    draw_bride_lips(cr)
    cr.restore()
    fn(cr)


def thumb_nose(cr, fn):
    at(cr, -14 * 1.6, -45 * 1.6, 1.6, nose_closeup, fn)


def item_thumb(ctx, name, fn_inside, accent, scene, width=THUMB_W):
    """An item card of a dress-up panel with fn_inside(cr, tw, th) on it."""
    def draw(cr, tw, th):
        card(cr, tw, th, accent)
        cr.save()
        card_clip(cr, tw, th)
        fn_inside(cr, tw, th)
        cr.restore()
    true_png(ctx, name, width, THUMB_H, draw, scene)


def badge_thumbs(ctx, pattern, icons, color, scene):
    """The round category buttons: icon(cr, r) on badge number i + 1."""
    for i, icon in enumerate(icons):
        def draw(cr, tw, th, icon=icon):
            r = badge(cr, tw, th, color)
            cr.save()
            circle(cr, 0, 0, r)
            cr.clip()
            icon(cr, r)
            cr.restore()
        true_png(ctx, pattern % (i + 1), BADGE_W, BADGE_H, draw, scene)


def build_bride_thumbs(ctx):
    def thumb(name, fn_inside):
        item_thumb(ctx, name, fn_inside, PALETTE["rani"], BRIDE_SCENE)

    for i in range(10):
        n = i + 1
        thumb("Dressp_Bindi_thumb_%d.png" % n,
              lambda cr, tw, th, f=BINDIS[i]: thumb_bindi(cr, f))
        thumb("Dressp_Dress_thumb_%d.png" % n,
              lambda cr, tw, th, d=BRIDE_DRESSES[i]: thumb_dress(cr, d, th))
        thumb("Dressp_Earring_thumb_%d.png" % n,
              lambda cr, tw, th, f=EARRINGS[i]: thumb_earring(cr, f))
        thumb("Dressp_Hair_thumb_%d.png" % n,
              lambda cr, tw, th, f=BRIDE_HAIR[i]: thumb_hair(cr, f))
        thumb("Dressp_Nexklace_thumb_%d.png" % n,
              lambda cr, tw, th, f=NECKLACES[i]: thumb_necklace(cr, f))
        thumb("Dressp_NoseRing_thumb_%d.png" % n,
              lambda cr, tw, th, f=NOSE_RINGS[i]: thumb_nose(cr, f))
    icons = [
        lambda cr, r: at(cr, 0, 0, 3.2, lambda cr: bindi_2(cr, 0, 0)),
        lambda cr, r: thumb_dress(cr, BRIDE_DRESSES[0], r * 3.0),
        lambda cr, r: at(cr, 0, -34, 1.45, lambda cr: earring_1(cr, 0, 0)),
        lambda cr, r: at(cr, 0, 6, 0.33, lambda cr: (mini_head(cr), hair_7(cr))),
        lambda cr, r: at(cr, 0, -90, 0.62, lambda cr: (velvet_bust(cr), necklace_5(cr))),
        lambda cr, r: at(cr, -22 * 1.4, -50 * 1.4, 1.4, nose_closeup, nose_1),
    ]
    badge_thumbs(ctx, "Dressp_Main_thumb_%d.png", icons, PALETTE["rani"], BRIDE_SCENE)


PANEL_STRETCH = VSTRETCH * 0.9


def draw_panel(cr, tw, th):
    """A tab hugging the right edge of the screen (mirrored on the left):
    maroon silk in a gold frame, with a marigold string along its inner edge."""
    x0 = -tw / 2 + 26
    x1 = tw / 2 + 40
    y0, y1 = -th / 2 + 6, th / 2 - 6
    drop_shadow(cr, lambda: rounded_rect_path(cr, x0, y0, x1 - x0, y1 - y0, 34), -6, 8, 0.22)
    rounded_rect_path(cr, x0, y0, x1 - x0, y1 - y0, 34)
    shaded(cr, GOLD, 1.0)
    rounded_rect_path(cr, x0 + 9, y0 + 9, x1 - x0 - 18, y1 - y0 - 18, 26)
    set_gradient(cr, x0, 0, tw / 2, 0, [(0, lighten(PALETTE["maroon"], 0.12)),
                                        (1, darken(PALETTE["maroon"], 0.15))])
    cr.fill_preserve()
    ink(cr, 0.5, darken(GOLD, 0.4))
    cr.save()
    rounded_rect_path(cr, x0 + 9, y0 + 9, x1 - x0 - 18, y1 - y0 - 18, 26)
    cr.clip()
    cx = (x0 + tw / 2) / 2 + 6
    pattern_dots(cr, (x0, y0, tw / 2, y1), lighten(PALETTE["maroon"], 0.22), step=30, r=4, flower=True)
    for y in (y0 + 30, y1 - 30):
        paisley_path(cr, cx, y, 26, 0.6)
        fill(cr, GOLD, 0.5)
    cr.restore()
    # marigold string down the inner edge
    n = 22
    for i in range(n):
        y = y0 + 24 + i * (y1 - y0 - 48) / (n - 1)
        if i % 4 == 2:
            cr.save()
            cr.translate(x0 + 2, y)
            cr.rotate(0.6 if i % 8 == 2 else -0.6)
            oval(cr, 8, 0, 9, 4)
            cr.restore()
            fill(cr, PALETTE["leaf"], preserve=True)
            ink(cr, 0.3, darken(PALETTE["leaf"], 0.4))
        marigold(cr, x0 + 2, y, 13, "marigold" if i % 2 else "saffron")


def draw_arrow(cr, tw, th, up):
    r = min(tw, th) / 2 - LINE - 2
    drop_shadow(cr, lambda: circle(cr, 0, 0, r), 0, 4, 0.22)
    circle(cr, 0, 0, r)
    shaded(cr, GOLD, 1.0)
    circle(cr, 0, 0, r - 7)
    shaded(cr, PALETTE["rani"], 0.5)
    oval(cr, -r * 0.2, -r * 0.45, r * 0.5, r * 0.25)
    fill(cr, (1, 1, 1), 0.3)
    d = -1 if up else 1
    cr.move_to(-r * 0.45, -d * r * 0.18)
    cr.line_to(0, d * r * 0.3)
    cr.line_to(r * 0.45, -d * r * 0.18)
    rod(cr, OUTLINE, pen(cr, 1.0) * 4.2, (1, 1, 1), pen(cr, 1.0) * 2.4)


def build_panel_and_arrows(ctx):
    true_png(ctx, "Boy_dressup_Panel.png", PANEL_W, PANEL_H, draw_panel, BRIDE_SCENE, PANEL_STRETCH)
    true_png(ctx, "boy_Down.png", ARROW_W, ARROW_H, lambda cr, tw, th: draw_arrow(cr, tw, th, False),
             BRIDE_SCENE)
    true_png(ctx, "boy_Up.png", ARROW_W, ARROW_H, lambda cr, tw, th: draw_arrow(cr, tw, th, True),
             BRIDE_SCENE)



# --------------------------------------------------------------------------
# The groom


def groom_head_path(cr):
    cr.move_to(0, -102)
    cr.curve_to(52, -102, 84, -66, 84, -8)
    cr.curve_to(84, 48, 54, 92, 0, 96)
    cr.curve_to(-54, 92, -84, 48, -84, -8)
    cr.curve_to(-84, -66, -52, -102, 0, -102)
    cr.close_path()


GROOM_FACE_BOX = (-92, -112, 92, 104)


def groom_skin(cr):
    fill_shaded(cr, GROOM_SKIN, *GROOM_FACE_BOX)


def groom_eye(cr, s):
    cx, cy = s * G_EYE[0], G_EYE[1]
    oval(cr, cx, cy, 20, 17)
    fill(cr, (1, 1, 1), preserve=True)
    cr.save()
    cr.clip()
    iris(cr, cx + s * 1, cy + 2, 13, kit.GROOM["iris"])
    cr.restore()
    oval(cr, cx, cy, 20, 17)
    ink(cr, 0.5, darken(GROOM_SKIN, 0.5))
    cr.new_sub_path()
    cr.arc(cx, cy + 3, 21, math.pi * 1.08, math.pi * 1.92)
    ink(cr, 1.1, (0.12, 0.06, 0.05))


def groom_mouth(cr):
    cr.move_to(-17, 58)
    cr.curve_to(-10, 66, 10, 66, 17, 58)
    cr.curve_to(10, 76, -10, 76, -17, 58)
    cr.close_path()
    fill(cr, (0.6, 0.2, 0.22), preserve=True)
    ink(cr, 0.5, darken(GROOM_SKIN, 0.55))
    cr.move_to(-13, 61)
    cr.curve_to(-6, 65, 6, 65, 13, 61)
    cr.line_to(12, 64)
    cr.curve_to(6, 67, -6, 67, -12, 64)
    cr.close_path()
    fill(cr, (1, 1, 1))


def groom_hair(cr):
    cr.move_to(-90, 14)
    cr.curve_to(-100, -60, -60, -116, 0, -116)
    cr.curve_to(60, -116, 100, -60, 90, 14)
    cr.line_to(80, 14)
    cr.curve_to(76, -20, 60, -44, 30, -52)
    cr.curve_to(10, -40, -30, -56, -60, -44)
    cr.curve_to(-74, -30, -78, -10, -80, 14)
    cr.close_path()
    fill_shaded(cr, HAIR_BROWN, -100, -120, 100, 20)
    ink(cr, 1.0, HAIR_INK)
    shine(cr, [(-70, -60), (-50, -92), (-16, -106)], HAIR_BROWN)


def draw_groom_face(cr):
    # the neck goes down under the collar
    cr.move_to(-25, 60)
    cr.line_to(-27, 150)
    cr.line_to(27, 150)
    cr.line_to(25, 60)
    cr.close_path()
    fill_shaded(cr, darken(GROOM_SKIN, 0.06), -27, 60, 27, 150)
    ink(cr, 1.0)
    mirrored(cr, lambda cr, s: groom_ear(cr, s))
    groom_head_path(cr)
    groom_skin(cr)
    ink(cr, 1.0, preserve=True)
    cr.new_path()
    for s in (-1, 1):
        cheek(cr, s, 54, 40, 20, "rose", 0.3)
        groom_eye(cr, s)
        brow(cr, s, s * (G_EYE[0] + 2), G_EYE[1] - 30, HAIR_INK, 7, 44)
    nose(cr, 0, 40, darken(GROOM_SKIN, 0.2))
    groom_mouth(cr)
    groom_hair(cr)


def draw_groom_blink(cr):
    """Closed eyes: skin over the open eyes, with the lids' smiling curves."""
    for s in (-1, 1):
        cx, cy = s * G_EYE[0], G_EYE[1]
        oval(cr, cx, cy, 24, 21)
        groom_skin(cr)
        cr.new_path()
        cr.move_to(cx - 19, cy + 2)
        cr.curve_to(cx - 9, cy + 12, cx + 9, cy + 12, cx + 19, cy + 2)
        ink(cr, 1.1, (0.12, 0.06, 0.05))
        for k in (-10, 0, 10):
            cr.move_to(cx + k, cy + 9 + (2 if k == 0 else 0))
            cr.line_to(cx + k * 1.3, cy + 15 + (2 if k == 0 else 0))
            ink(cr, 0.45, (0.12, 0.06, 0.05))


# kind of collar trim, coat, trim, pattern, stole, sash
GROOM_OUTFITS = [
    dict(coat=PALETTE["ivory"], trim=GOLD, pattern=("buti", [GOLD]), stole=PALETTE["maroon"], sash=None),
    dict(coat=PALETTE["maroon"], trim=GOLD, pattern=("paisley", [GOLD]), stole=None, sash=GOLD),
    dict(coat=PALETTE["emerald"], trim=GOLD, pattern=("dots", [GOLD_L]), stole=GOLD_L, sash=None),
    dict(coat=PALETTE["peacock"], trim=GOLD, pattern=("mandala", [lighten(PALETTE["peacock"], 0.4)]),
         stole=None, sash=PALETTE["rani"]),
    dict(coat=PALETTE["saffron"], trim=PALETTE["maroon"], pattern=("buti", [PALETTE["turmeric"]]),
         stole=PALETTE["emerald"], sash=None),
    dict(coat=PALETTE["gold"], trim=PALETTE["maroon"], pattern=("checks", [GOLD_L]),
         stole=PALETTE["maroon"], sash=None),
    dict(coat=PALETTE["rani"], trim=GOLD, pattern=("dots", [GOLD_L]), stole=None, sash=GOLD),
    dict(coat=PALETTE["cream"], trim=PALETTE["rani"], pattern=("chevron", [lighten(PALETTE["rani"], 0.5)]),
         stole=PALETTE["rani"], sash=None),
    dict(coat=PALETTE["turmeric"], trim=PALETTE["maroon"], pattern=("diagonal", [PALETTE["marigold"]]),
         stole=None, sash=PALETTE["maroon"]),
    dict(coat=NAVY, trim=GOLD, pattern=("stripes", [NAVY, lighten(NAVY, 0.18)]), stole=GOLD_L,
         sash=None),
]
COAT_HEM = 720


def coat_path(cr):
    cr.move_to(-28, 112)
    cr.curve_to(-60, 124, -96, 132, -108, 162)
    cr.curve_to(-112, 240, -104, 330, -104, 420)
    cr.curve_to(-108, 520, -114, 640, -118, COAT_HEM - 6)
    cr.curve_to(-60, COAT_HEM + 8, 60, COAT_HEM + 8, 118, COAT_HEM - 6)
    cr.curve_to(114, 640, 108, 520, 104, 420)
    cr.curve_to(104, 330, 112, 240, 108, 162)
    cr.curve_to(96, 132, 60, 124, 28, 112)
    cr.close_path()


def groom_sleeve_path(cr, s):
    cr.move_to(s * 90, 140)
    cr.curve_to(s * 118, 146, s * 132, 180, s * 134, 240)
    cr.curve_to(s * 136, 320, s * 140, 400, s * 144, 470)
    cr.line_to(s * 112, 472)
    cr.curve_to(s * 110, 400, s * 104, 320, s * 100, 250)
    cr.line_to(s * 96, 170)
    cr.close_path()


def groom_sleeve_folds(cr, s, cloth):
    """His sleeve creasing where the elbow bends: folds from the inside of
    the elbow, the cloth shaded where it bunches."""
    kit.fold_shade(cr, lambda cr: groom_sleeve_path(cr, s), s * 106, 326, 26, 0.22, 1.4)
    for dv, reach in ((-12, 18), (0, 24), (12, 15)):
        v = 326 + dv
        crease_along(cr, cloth, (s * 104, v), (s * 110, v - 5), (s * 116, v + 1), (s * (104 + reach), v + 8))


def sherwani_waist_folds(cr, d):
    """The coat creasing at the waist over the hip that takes his weight
    (the viewer's right), and falling in a long fold below each hip."""
    cloth = d["coat"]
    cr.save()
    coat_path(cr)
    cr.clip()
    kit.fold_shade(cr, coat_path, 104, 452, 50, 0.16, 1.2)
    for k, (v, reach) in enumerate(((436, 44), (452, 54), (468, 40))):
        crease_along(cr, cloth, (106, v), (96, v + 4), (84, v + 8 - k), (106 - reach, v + 2))
    crease_along(cr, cloth, (-104, 448), (-92, 446), (-80, 448), (-70, 454), alpha=0.5)
    for u0, u1 in ((92, 62), (-70, -92)):
        crease_along(cr, cloth, (u0, 490), (u0 - 4, 560), (u1 + 4, 640), (u1, COAT_HEM - 40), width=3.8,
                     alpha=0.5)
    cr.restore()


def groom_hand(cr, s):
    """His relaxed hand below the sleeve, the thumb towards his coat."""
    paint_hand(cr, kit.relaxed_hand((s * 120, 330), (s * 128, 462), 13.5, -s, 0.66), kit.GROOM,
               (s * 100, 460, s * 160, 560))


# His legs in their churidar through hip, knee and ankle (u, v, half width):
# his weight on his left leg (the viewer's right), straight under him; the
# other knee relaxed, bending in, its foot resting a little out to the side.
GROOM_LEGS = {
    1: [(31, COAT_HEM - 20, 25), (29, 850, 20), (28, 962, 16)],
    -1: [(-31, COAT_HEM - 20, 25), (-22, 846, 20), (-40, 954, 16)],
}
# Where each mojari's heel rests and how far it turns out (degrees).
GROOM_FEET = {1: ((0, 0), 0), -1: ((-14, -10), -10)}


def groom_legs(cr, color=PALETTE["cream"]):
    for s in (-1, 1):
        joints = GROOM_LEGS[s]
        kit.limb_path(cr, joints)
        shaded(cr, color, 1.0)
        # the churidar gathers in folds above the ankle
        (kx, kv, _), (ax, av, ar) = joints[1], joints[2]
        for k in range(4):
            t = 0.62 + k * 0.1
            x, y = kx + (ax - kx) * t, kv + (av - kv) * t
            r = 20 + (ar - 20) * t
            cr.move_to(x - r * 0.9, y - 3)
            cr.curve_to(x - r * 0.4, y + 4, x + r * 0.4, y + 4, x + r * 0.9, y - 3)
            ink(cr, 0.35, darken(color, 0.25))
        # and creases where the relaxed knee bends
        if s < 0:
            for k in range(2):
                cr.move_to(kx - 14 + k * 3, kv - 10 + k * 12)
                cr.curve_to(kx - 6, kv - 4 + k * 12, kx + 4, kv - 4 + k * 12, kx + 12, kv - 12 + k * 12)
                ink(cr, 0.35, darken(color, 0.25))


def mojari(cr, s, color=GOLD):
    (dx, dv), turn = GROOM_FEET[s]
    cr.save()
    cr.translate(s * 30 + dx, 972 + dv)
    cr.rotate(math.radians(turn))
    cr.translate(-s * 30, -972)
    cr.move_to(s * 8, 972)
    cr.curve_to(s * 8, 998, s * 30, 1004, s * 62, 998)
    cr.curve_to(s * 74, 996, s * 80, 984, s * 72, 978)
    cr.curve_to(s * 66, 986, s * 60, 976, s * 48, 972)
    cr.close_path()
    shaded(cr, color, 1.0)
    for k in range(3):
        circle(cr, s * (24 + k * 12), 988, 2.4)
        fill(cr, RUBY)
    cr.restore()


def collar(cr, d):
    cr.move_to(-30, 100)
    cr.curve_to(-12, 108, 12, 108, 30, 100)
    cr.line_to(32, 128)
    cr.curve_to(12, 136, -12, 136, -32, 128)
    cr.close_path()
    shaded(cr, d["trim"], 0.9)
    for x in (-18, -6, 6, 18):
        circle(cr, x, 120, 2)
        fill(cr, lighten(d["trim"], 0.6))


def stole(cr, d):
    """A stole over the groom's right shoulder, falling down his front."""
    c = d["stole"]
    cr.move_to(-96, 138)
    cr.curve_to(-70, 130, -40, 140, -30, 160)
    cr.curve_to(-40, 300, -60, 500, -64, 680)
    cr.line_to(-108, 676)
    cr.curve_to(-108, 500, -112, 300, -110, 170)
    cr.close_path()
    fill_shaded(cr, c, -112, 130, -30, 680)
    ink(cr, 1.0)
    for y in range(180, 660, 60):
        cr.move_to(-100, y)
        cr.curve_to(-90, y + 20, -60, y + 14, -46, y + 4)
        ink(cr, 0.35, darken(c, 0.25))
    a = [(-108, 676), (-86, 680), (-64, 680)]
    b = [(x, y - 36) for x, y in a]
    border_band(cr, b, a, GOLD, "dots", darken(c, 0.2))
    for k in range(6):
        cr.move_to(-106 + k * 8.5, 682)
        cr.line_to(-106 + k * 8.5, 700)
        ink(cr, 0.5, GOLD)


def sash(cr, d):
    c = d["sash"]
    top = [(x, 396 + abs(x) * 0.02) for x in range(-106, 107, 12)]
    bot = [(x, 428 + abs(x) * 0.02) for x in range(-106, 107, 12)]
    border_band(cr, top, bot, c, "stars", lighten(c, 0.6))
    cr.move_to(40, 428)
    cr.curve_to(44, 480, 36, 540, 42, 580)
    cr.line_to(70, 576)
    cr.curve_to(66, 520, 70, 470, 62, 428)
    cr.close_path()
    shaded(cr, c, 0.8)


# He stands at ease like the bride, his weight on the leg under his left
# hip; his collar and everything above it stay still for the necklaces and
# sehras drawn for them.
GROOM_STANCE = kit.contrapposto(side=1, sway=18, hip_tilt=0.06, shoulder_tilt=0.05, neck_v=112,
                                chest_v=260, hip_v=440, hem_v=1000, hip_out=8)


def draw_groom_outfit(cr, d):
    cr = kit.Posed(cr, GROOM_STANCE)
    groom_legs(cr)
    for s in (-1, 1):
        mojari(cr, s)
    coat = dict(skirt=d["coat"], pattern=d["pattern"])
    fabric_fill(cr, coat, (-120, 100, 120, COAT_HEM), coat_path)
    # the gold edges: hem, front opening and buttons
    cr.save()
    coat_path(cr)
    cr.clip()
    top = [(x, COAT_HEM - 34 + (x / 118.0) ** 2 * -6) for x in range(-130, 131, 14)]
    bot = [(x, COAT_HEM + 10) for x in range(-130, 131, 14)]
    border_band(cr, top, bot, d["trim"], "dots", lighten(d["trim"], 0.6))
    cr.move_to(0, 130)
    cr.line_to(0, COAT_HEM)
    ink(cr, 2.2, d["trim"])
    cr.restore()
    coat_path(cr)
    ink(cr, 1.0)
    sherwani_waist_folds(cr, d)
    for k in range(6):
        y = 150 + k * 46
        bead(cr, 0, y, 4.6, GOLD if d["trim"] != GOLD else GOLD_L)
    for s in (-1, 1):
        fabric_fill(cr, coat, (-140, 140, 140, 470), lambda cr: groom_sleeve_path(cr, s))
        groom_sleeve_folds(cr, s, d["coat"])
        cr.move_to(s * 112, 458)
        cr.line_to(s * 144, 456)
        ink(cr, 2.4, d["trim"])
        groom_hand(cr, s)
    collar(cr, d)
    if d.get("sash"):
        sash(cr, d)
    if d.get("stole"):
        stole(cr, d)


def groom_mala_arc(depth, width=34, top=128, n=17):
    return bez_pts((-width, top), (-width * 1.2, top + depth), (width * 1.2, top + depth), (width, top), n)


def gnecklace_1(cr):
    for k, d in enumerate((70, 100, 130)):
        pts = groom_mala_arc(d, 34 + k * 4, 126, 16 + k * 4)
        beads_along(cr, pts[1:-1], 3.8, pearl)
    gem(cr, -10 + 10, 126 + 130 * 0.75 + 12, 7, RUBY)


def gnecklace_2(cr):
    pts = groom_mala_arc(130, 38, 126, 24)
    for i, p in enumerate(pts[1:-1]):
        if i % 3 == 1:
            bead(cr, p[0], p[1], 4.6, PALETTE["emerald"])
        else:
            pearl(cr, p[0], p[1], 3.6)
    gold_flower(cr, 0, 126 + 130 * 0.75 + 12, 13, 8, PALETTE["emerald"])


def gnecklace_3(cr):
    pts = groom_mala_arc(110, 36, 126, 20)
    chain(cr, pts)
    for i, p in enumerate(pts[1:-1]):
        bead(cr, p[0], p[1], 4.2 if i % 2 else 3.2, RUBY if i % 2 else GOLD)
    drop(cr, 0, 126 + 110 * 0.75 + 4, 22, RUBY)


def gnecklace_4(cr):
    pts = groom_mala_arc(100, 36, 126, 14)
    chain(cr, pts)
    for p in pts[1:-1]:
        coin(cr, p[0], p[1] + 8, 8)
        star_path(cr, p[0], p[1] + 8, 4, 1.8, 4, 0)
        fill(cr, darken(GOLD, 0.25))


def gnecklace_5(cr):
    """A garland of marigolds and roses."""
    pts = groom_mala_arc(170, 42, 124, 17)
    for i, p in enumerate(pts[1:-1]):
        if i % 4 == 3:
            rose(cr, p[0], p[1], 10, RED)
        else:
            marigold(cr, p[0], p[1], 13, "marigold" if i % 2 else "saffron")
    tassel(cr, 0, 124 + 170 * 0.75 + 10, 40, RED, 20)


def gnecklace_6(cr):
    pts = groom_mala_arc(150, 36, 126, 30)
    beads_along(cr, pts[1:-1], 3.2, pearl)
    x, y = 0, 126 + 150 * 0.75 + 8
    circle(cr, x, y + 10, 14)
    shaded(cr, GOLD, 0.5, line_color=darken(GOLD, 0.5))
    gem(cr, x, y + 10, 7, SAPPHIRE, bezel=False)


def gnecklace_7(cr):
    """Kundan: a row of set stones on a gold band."""
    top = groom_mala_arc(60, 34, 126, 13)
    bot = groom_mala_arc(70, 40, 130, 13)
    kundan_band(cr, top, bot, 3.8, (PALETTE["emerald"], PEARL),
                lambda x, y: drop(cr, x, y + 2, 8, RUBY, bezel=False))


def gnecklace_8(cr):
    """Jasmine strands with roses."""
    for k, d in enumerate((110, 150)):
        pts = groom_mala_arc(d, 36 + k * 6, 126, 20 + k * 4)
        jasmine_string(cr, pts[1:-1], 5.5)
    for x, y in ((-28, 200), (28, 200), (0, 240)):
        rose(cr, x, y, 9, PALETTE["rani"])


def gnecklace_9(cr):
    """Polki in two layers."""
    for k, (d, w) in enumerate(((50, 32), (110, 40))):
        bot = polki(cr, groom_mala_arc(d, w, 126 + k * 4, 13), groom_mala_arc(d + 8, w + 3, 136 + k * 4, 13))
        for p in bot[2:-2:2]:
            pearl(cr, p[0], p[1] + 3, 3)


def gnecklace_10(cr):
    """A gold chain with a peacock pendant."""
    pts = groom_mala_arc(120, 36, 126, 30)
    chain(cr, pts, GOLD, 0.7)
    x, y = 0, 126 + 120 * 0.75 + 10
    peacock_pendant(cr, x, y + 10, 7, (0.1, 0.133), 20, (6.5, 3), (9, 12), 0.4)
    gem(cr, x, y + 2, 3, GOLD_L, bezel=False)


GROOM_NECKLACES = [gnecklace_1, gnecklace_2, gnecklace_3, gnecklace_4, gnecklace_5, gnecklace_6,
                   gnecklace_7, gnecklace_8, gnecklace_9, gnecklace_10]

# colour, fold colour, brooch stone, strings (None, "pearl", "jasmine", "marigold"), fringe
GROOM_SEHRAS = [
    dict(color=PALETTE["saffron"], fold=PALETTE["marigold"], stone=RUBY, strings="pearl", spots=None),
    dict(color=PALETTE["rani"], fold=lighten(PALETTE["rani"], 0.3), stone=PALETTE["emerald"],
         strings=None, spots=PALETTE["ivory"]),
    dict(color=PALETTE["maroon"], fold=lighten(PALETTE["maroon"], 0.25), stone=PALETTE["emerald"],
         strings="pearl", spots=None),
    dict(color=PALETTE["gold"], fold=GOLD_L, stone=RUBY, strings="jasmine", spots=None),
    dict(color=PALETTE["emerald"], fold=lighten(PALETTE["emerald"], 0.3), stone=RUBY, strings=None,
         spots=GOLD_L),
    dict(color=PALETTE["peacock"], fold=lighten(PALETTE["peacock"], 0.35), stone=PEARL,
         strings="pearl", spots=None),
    dict(color=RED, fold=PALETTE["turmeric"], stone=PALETTE["emerald"], strings=None, spots=None,
         leheriya=True),
    dict(color=PALETTE["ivory"], fold=PALETTE["cream"], stone=RUBY, strings="marigold", spots=None),
    dict(color=PALETTE["turmeric"], fold=PALETTE["saffron"], stone=SAPPHIRE, strings="marigold",
         spots=None),
    dict(color=PALETTE["rose"], fold=PALETTE["rani"], stone=PALETTE["emerald"], strings="jasmine",
         spots=None, leheriya=True),
]


def turban_path(cr):
    cr.move_to(-90, -26)
    cr.curve_to(-104, -80, -96, -150, -40, -166)
    cr.curve_to(-10, -176, 30, -176, 56, -164)
    cr.curve_to(100, -146, 106, -80, 90, -26)
    cr.curve_to(60, -40, 30, -50, 0, -50)
    cr.curve_to(-30, -50, -60, -40, -90, -26)
    cr.close_path()


def draw_sehra(cr, d):
    c = d["color"]
    strings = d.get("strings")
    # strings hang at the sides, behind the wrap's edge
    if strings:
        for s in (-1, 1):
            for k in range(2):
                x0 = s * (78 + k * 12)
                pts = [(x0 + s * j * 0.8, -28 + j * 12) for j in range(6 - k)]
                for p in pts:
                    if strings == "pearl":
                        pearl(cr, p[0], p[1], 3.6)
                    elif strings == "jasmine":
                        jasmine_bud(cr, p[0], p[1], 5, 1.57)
                    else:
                        marigold(cr, p[0], p[1], 10, "marigold" if k % 2 else "saffron")
    turban_path(cr)
    fill_shaded(cr, c, -100, -176, 100, -26)
    cr.new_path()
    cr.save()
    turban_path(cr)
    cr.clip()
    if d.get("leheriya"):
        pattern_stripes(cr, (-110, -180, 110, -20), [c, d["fold"]], step=26, wave=5)
    if d.get("spots"):
        pattern_dots(cr, (-110, -180, 110, -20), d["spots"], step=16, r=2)
    # the wraps of the cloth, rising from the left to the right
    for k in range(5):
        y = -44 - k * 26
        cr.move_to(-110, y + 30)
        cr.curve_to(-50, y - 6, 30, y - 20, 110, y - 44)
        ink(cr, 1.6, darken(d["fold"], 0.1))
        cr.move_to(-110, y + 36)
        cr.curve_to(-50, y, 30, y - 14, 110, y - 38)
        ink(cr, 0.6, lighten(c, 0.4), alpha=0.7)
    sheen(cr, -100, 100, 0.15, 0.5, 0.18)
    cr.restore()
    turban_path(cr)
    ink(cr, 1.0)
    # the gold band over the forehead with a short pearl fringe
    band_top = bez_pts((-90, -34), (-60, -48), (60, -48), (90, -34), 13)
    band_bot = bez_pts((-90, -24), (-60, -38), (60, -38), (90, -24), 13)
    border_band(cr, band_top, band_bot, GOLD, "dots", d["stone"] if d["stone"] != PEARL else RUBY)
    # kalgi: a brooch with a plume that bends over to the right, its tip
    # under the top of the screen (v = -187 there)
    cr.move_to(22, -128)
    cr.curve_to(28, -156, 42, -174, 72, -182)
    cr.curve_to(58, -166, 46, -150, 34, -126)
    cr.close_path()
    shaded(cr, JASMINE, 0.6)
    for k in range(4):
        x, y = 32 + 9 * k, -140 - 11 * k
        cr.move_to(x - 5, y + 3)
        cr.line_to(x + 5, y - 5)
        ink(cr, 0.3, (0.7, 0.68, 0.6))
    circle(cr, 26, -118, 16)
    shaded(cr, GOLD, 0.6, line_color=darken(GOLD, 0.5))
    gem(cr, 26, -118, 8, d["stone"], bezel=False)
    for k in range(8):
        a = 2 * math.pi * k / 8
        pearl(cr, 26 + math.cos(a) * 13, -118 + math.sin(a) * 13, 2.4)
    for k in (-6, 0, 6):
        chain(cr, [(26 + k, -104), (26 + k * 1.3, -90)], GOLD, 0.35)
        pearl(cr, 26 + k * 1.3, -88, 2.4)


def build_groom(ctx):
    groom_png(ctx, "Boy_Face.png", "face", draw_groom_face)
    groom_png(ctx, "Boy_dressup_Eb.png", "blink", draw_groom_blink)
    for i in range(10):
        n = i + 1
        groom_png(ctx, "main_Dressup_%d.png" % n, "outfit",
                  lambda cr, d=GROOM_OUTFITS[i]: draw_groom_outfit(cr, d))
        groom_png(ctx, "main_Necklace_%d.png" % n, "necklace", GROOM_NECKLACES[i])
        groom_png(ctx, "main_sehra_%d.png" % n, "sehra", lambda cr, d=GROOM_SEHRAS[i]: draw_sehra(cr, d))



def mini_groom_head(cr):
    mirrored(cr, lambda cr, s: groom_ear(cr, s))
    groom_head_path(cr)
    groom_skin(cr)
    ink(cr, 1.0)
    for s in (-1, 1):
        groom_eye(cr, s)
        brow(cr, s, s * (G_EYE[0] + 2), G_EYE[1] - 30, HAIR_INK, 7, 44)
    groom_mouth(cr)
    groom_hair(cr)


def thumb_groom_outfit(cr, d, th):
    """The sherwani from collar to knees: what changes between outfits."""
    k = (th - 16) / 700.0
    at(cr, 0, -th / 2 + 10 - 95 * k, k, draw_groom_outfit, d)


def thumb_groom_necklace(cr, fn):
    cr.save()
    cr.scale(0.72, 0.72)
    cr.translate(0, -196)
    bust(cr, (26, 80), (28, 120), (70, 130), (120, 140), (130, 240), PALETTE["ivory"])
    collar(cr, dict(trim=GOLD))
    fn(cr)
    cr.restore()


def thumb_sehra(cr, d):
    cr.save()
    cr.scale(0.4, 0.4)
    cr.translate(0, 50)
    mini_groom_head(cr)
    draw_sehra(cr, d)
    cr.restore()


def groom_thumb(ctx, name, fn_inside):
    item_thumb(ctx, name, fn_inside, PALETTE["peacock"], GROOM_SCENE, GROOM_THUMB_W)


def build_groom_thumbs(ctx):
    for i in range(10):
        n = i + 1
        groom_thumb(ctx, "Boy_Dress_Thmub_%d.png" % n,
                    lambda cr, tw, th, d=GROOM_OUTFITS[i]: thumb_groom_outfit(cr, d, th))
        groom_thumb(ctx, "Boy_Necklace_Thmub_%d.png" % n,
                    lambda cr, tw, th, f=GROOM_NECKLACES[i]: thumb_groom_necklace(cr, f))
        groom_thumb(ctx, "Boy_Sehra_Thmub_%d.png" % n,
                    lambda cr, tw, th, d=GROOM_SEHRAS[i]: thumb_sehra(cr, d))
    icons = [
        lambda cr, r: thumb_groom_outfit(cr, GROOM_OUTFITS[1], r * 3.3),
        lambda cr, r: at(cr, 0, -10, 0.7, thumb_groom_necklace, gnecklace_5),
        lambda cr, r: at(cr, 0, 26, 0.6, thumb_sehra, GROOM_SEHRAS[0]),
    ]
    badge_thumbs(ctx, "main_thmb_%d.png", icons, PALETTE["peacock"], GROOM_SCENE)


def arch_path(cr, cx, top, bottom, half):
    """A pointed Mughal arch."""
    cr.move_to(cx - half, bottom)
    cr.line_to(cx - half, top + half * 0.9)
    cr.curve_to(cx - half, top + half * 0.2, cx - half * 0.3, top + half * 0.15, cx, top)
    cr.curve_to(cx + half * 0.3, top + half * 0.15, cx + half, top + half * 0.2, cx + half, top + half * 0.9)
    cr.line_to(cx + half, bottom)
    cr.close_path()


def garland_swag(cr, x0, x1, y, sag, n):
    pts = sag_pts((x0, y), (x1, y), sag, n)
    for i, (x, yy) in enumerate(pts):
        marigold(cr, x, yy, 14, "marigold" if i % 2 else "saffron")


def draw_groom_bg(cr, tw, th):
    """A palace room in warm light: an arched window behind the groom, drapes,
    marigold swags and a rangoli on the floor. th is the design frame's
    height; the picture bleeds beyond it (see kit.full_bleed)."""
    x0, y0 = -tw / 2, -th / 2
    top, bottom = y0 + kit.bleed_top(VSTRETCH), y0 + kit.bleed_bottom(VSTRETCH)
    seen = y0 + kit.seen_top(VSTRETCH)
    set_gradient(cr, 0, y0, 0, th / 2, [(0, lighten(PALETTE["saffron"], 0.55)),
                                        (0.7, lighten(PALETTE["marigold"], 0.62)),
                                        (1, lighten(PALETTE["marigold"], 0.45))])
    cr.paint()
    # faint mandala pattern on the wall
    cr.save()
    cr.rectangle(x0, y0, tw, th * 0.75)
    cr.clip()
    pattern_mandala(cr, (x0, y0, tw / 2, th * 0.3), lighten(PALETTE["saffron"], 0.4), step=110, r=26)
    cr.restore()
    floor = th * 0.28
    # the arched window with a sky and a balustrade
    cx = -35
    arch_path(cr, cx, y0 + 150, floor, 200)
    shaded(cr, PALETTE["maroon"], 1.0)
    arch_path(cr, cx, y0 + 176, floor, 176)
    set_gradient(cr, 0, y0 + 176, 0, floor, [(0, lighten(PALETTE["peacock"], 0.45)),
                                             (0.6, lighten(PALETTE["sky"], 0.3)),
                                             (1, lighten(PALETTE["marigold"], 0.55))])
    cr.fill()
    cr.save()
    arch_path(cr, cx, y0 + 176, floor, 176)
    cr.clip()
    for k in range(6):
        circle(cr, cx - 120 + k * 52, y0 + 260 + (k % 3) * 30, 3)
        fill(cr, (1, 1, 1), 0.8)
    # a distant palace dome through the window
    cr.move_to(cx - 150, floor - 120)
    cr.curve_to(cx - 150, floor - 260, cx - 40, floor - 300, cx - 30, floor - 360)
    cr.curve_to(cx - 20, floor - 300, cx + 90, floor - 260, cx + 90, floor - 120)
    cr.close_path()
    fill(cr, lighten(PALETTE["rose"], 0.4))
    cr.rectangle(cx - 176, floor - 130, 352, 130)
    fill(cr, lighten(PALETTE["rose"], 0.25))
    for k in range(12):
        cr.rectangle(cx - 170 + k * 30, floor - 70, 12, 60)
        fill(cr, PALETTE["cream"])
    cr.rectangle(cx - 176, floor - 84, 352, 16)
    fill(cr, PALETTE["cream"])
    cr.restore()
    arch_path(cr, cx, y0 + 176, floor, 176)
    ink(cr, 1.0)
    # drapes tied back at the sides
    for s in (-1, 1):
        ex = s * tw / 2
        cr.move_to(ex, top)
        cr.line_to(ex - s * 170, top)
        cr.curve_to(ex - s * 120, y0 + 200, ex - s * 40, y0 + 320, ex - s * 56, y0 + 520)
        cr.curve_to(ex - s * 40, y0 + 700, ex - s * 20, floor, ex - s * 30, floor + 60)
        cr.line_to(ex, floor + 60)
        cr.close_path()
        shaded(cr, PALETTE["rani"], 1.0)
        for k in range(3):
            cr.move_to(ex - s * (40 + k * 40), y0 + 20)
            cr.curve_to(ex - s * (36 + k * 26), y0 + 300, ex - s * (20 + k * 8), y0 + 520, ex - s * 30, y0 + 520)
            ink(cr, 0.5, darken(PALETTE["rani"], 0.25))
        oval(cr, ex - s * 50, y0 + 520, 26, 14)
        shaded(cr, GOLD, 0.8)
        tassel(cr, ex - s * 50, y0 + 534, 60, GOLD, 24)
    # the pelmet with a marigold swag, from the screen's top edge
    cr.rectangle(x0, top, tw, seen + 54 - top)
    shaded(cr, PALETTE["maroon"], 1.0)
    upper = [(x, seen + 54) for x in range(int(x0), int(-x0) + 20, 24)]
    lower = [(x, seen + 76) for x in range(int(x0), int(-x0) + 20, 24)]
    border_band(cr, upper, lower, GOLD, "dots", RUBY)
    for k in range(3):
        garland_swag(cr, x0 + k * tw / 3, x0 + (k + 1) * tw / 3, seen + 82, 70, 13)
    # the floor, a carpet and a rangoli under the groom
    cr.rectangle(x0, floor, tw, bottom - floor)
    fill_shaded(cr, PALETTE["marigold"], x0, floor, -x0, th / 2)
    cr.new_path()
    cr.move_to(x0, floor)
    cr.line_to(-x0, floor)
    ink(cr, 1.0)
    rx, ry = -35, floor + (th / 2 - floor) * 0.55
    for k, (r, c) in enumerate(((210, PALETTE["maroon"]), (170, PALETTE["rani"]), (128, PALETTE["turmeric"]),
                                (86, PALETTE["emerald"]), (44, PALETTE["saffron"]))):
        oval(cr, rx, ry, r, r * 0.32)
        fill(cr, c)
        n = 16
        for i in range(n):
            a = 2 * math.pi * i / n
            oval(cr, rx + math.cos(a) * (r - 10), ry + math.sin(a) * (r - 10) * 0.32, 8, 3)
            fill(cr, PALETTE["ivory"], 0.8)


def build_groom_bg(ctx):
    def paint(cr, w, h):
        cr.translate(w / 2, h / 2)
        draw_groom_bg(cr, w, round_space(cr, DESIGN_H, VSTRETCH))
    ctx.png("Boy_Bg.png", 768, kit.BLEED_H, paint, scene=GROOM_SCENE)


def build(ctx):
    build_bride_face(ctx)
    build_bride_body(ctx)
    build_bride_hair(ctx)
    build_bride_jewellery(ctx)
    build_bride_thumbs(ctx)
    build_panel_and_arrows(ctx)
    build_groom(ctx)
    build_groom_thumbs(ctx)
    build_groom_bg(ctx)
