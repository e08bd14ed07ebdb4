"""The bride and the groom: one model of each, so that the same two people
are recognised in every scene that shows them (the title and loading
screens, the menus' thumbnails, the spa's close-up, the mehndi hand and
foot, the groom's haldi, the dress-ups, the gajra).

A model is the person's colours and looks: skin and its shade, hair, the
iris, lips, blush and the marks they wear, and the way their body is drawn:
limbs that taper from joint to joint (`limb_path`), fingers and toes
slimmer at the root than at the tip (`digit_path`) with their nails
(`nail`) and knuckles (`knuckles`), ears with a lobe for the earrings
(`ear`), one soft shadow under a figure (`soft_shadow`) and the folds
their clothes fall into where the body bends (`crease`, `fold_shade`);
`kit.pose` bends a figure drawn upright into its stance. Every family
draws its own pictures at its own size and in its own space, but takes
these from here, and the small faces of the menus are drawn by
`face_features` below.

    the bride  warm light skin, near-black hair with a centre parting,
               big dark-brown eyes with long lashes, rose-pink lips, a red
               bindi and, dressed as a bride, a gold maang tikka on the parting
    the groom  a shade deeper skin, short black hair parted at the side,
               dark-brown eyes, no moustache, a red tilak when dressed
"""

import math

import cairo
import numpy

from kit.paint import outline
from kit.paths import ellipse_path, smooth_path
from kit.style import PALETTE, darken, lighten, rgb

__all__ = ["BRIDE", "GROOM", "face_features", "limb_path", "digit_path", "nail", "knuckles", "ear",
           "ear_path", "relaxed_hand", "hand_details", "soft_shadow", "crease", "fold_shade"]

BRIDE = {
    "skin": PALETTE["skin"],
    "skin_shade": PALETTE["skin_shade"],
    "hair": PALETTE["hair"],
    "iris": (0.36, 0.2, 0.11),
    "iris_dark": (0.16, 0.08, 0.04),
    "lips": darken("rani", 0.05),
    "lip_line": darken("rani", 0.4),
    "blush": (0.97, 0.5, 0.58),
    "bindi": darken("rani", 0.15),
    "lashes": True,
}

GROOM = {
    "skin": (0.9, 0.68, 0.52),
    "skin_shade": (0.76, 0.53, 0.38),
    "hair": (0.14, 0.09, 0.07),
    "iris": (0.3, 0.17, 0.09),
    "iris_dark": (0.13, 0.07, 0.03),
    "lips": (0.76, 0.4, 0.38),
    "lip_line": (0.45, 0.2, 0.16),
    "blush": (0.95, 0.55, 0.5),
    "tilak": PALETTE["rani"],
    "lashes": False,
}


def face_features(cr, cx, cy, r, who, smile=True, eyes_closed=False, bindi=True, nath=False):
    """The small face of the menus: big friendly eyes, brows, a small nose,
    a smile and blush, in the colours of `who` (BRIDE or GROOM); r is half
    the face's width."""
    ey = cy + r * 0.02
    for sx in (-1, 1):
        ex = cx + sx * r * 0.42
        # blush
        bx, by = ex + sx * r * 0.08, cy + r * 0.42
        g = cairo.RadialGradient(bx, by, 0, bx, by, r * 0.28)
        g.add_color_stop_rgba(0, *who["blush"], 0.55)
        g.add_color_stop_rgba(1, *who["blush"], 0.0)
        cr.set_source(g)
        ellipse_path(cr, bx, by, r * 0.3, r * 0.3)
        cr.fill()
        # brow: the groom's a little straighter and thicker
        lift = 0.46 if who["lashes"] else 0.42
        cr.move_to(ex - r * 0.2, ey - r * 0.36 + (0.04 * r if sx < 0 else 0))
        cr.curve_to(ex - r * 0.08, ey - r * lift, ex + r * 0.1, ey - r * lift, ex + r * 0.22, ey - r * 0.38)
        cr.set_source_rgb(*who["hair"])
        cr.set_line_width(max(1.5, r * (0.07 if who["lashes"] else 0.09)))
        cr.set_line_cap(cairo.LINE_CAP_ROUND)
        cr.stroke()
        if eyes_closed:
            cr.move_to(ex - r * 0.2, ey)
            cr.curve_to(ex - r * 0.1, ey + r * 0.12, ex + r * 0.1, ey + r * 0.12, ex + r * 0.2, ey)
            cr.set_source_rgb(*rgb("outline"))
            cr.set_line_width(max(1.5, r * 0.05))
            cr.stroke()
            continue
        ellipse_path(cr, ex, ey, r * 0.2, r * 0.24)
        cr.set_source_rgb(1, 1, 1)
        cr.fill_preserve()
        outline(cr, max(1.0, r * 0.035))
        ellipse_path(cr, ex + r * 0.02, ey + r * 0.03, r * 0.14, r * 0.18)
        g = cairo.LinearGradient(0, ey - r * 0.18, 0, ey + r * 0.2)
        g.add_color_stop_rgb(0, *who["iris"])
        g.add_color_stop_rgb(1, *who["iris_dark"])
        cr.set_source(g)
        cr.fill()
        for (dx, dy, rr) in ((-0.05, -0.06, 0.055), (0.06, 0.09, 0.025)):
            ellipse_path(cr, ex + r * dx, ey + r * dy, r * rr, r * rr)
            cr.set_source_rgb(1, 1, 1)
            cr.fill()
        # the upper lid, with a flick of lashes for the bride
        cr.move_to(ex - r * 0.22, ey - r * 0.06)
        cr.curve_to(ex - r * 0.15, ey - r * 0.3, ex + r * 0.15, ey - r * 0.3, ex + r * 0.22, ey - r * 0.06)
        cr.set_source_rgb(*who["hair"])
        cr.set_line_width(max(1.5, r * 0.06))
        cr.stroke()
        if who["lashes"]:
            cr.move_to(ex + sx * r * 0.2, ey - r * 0.12)
            cr.line_to(ex + sx * r * 0.29, ey - r * 0.2)
            cr.stroke()
    # nose
    cr.move_to(cx - r * 0.04, cy + r * 0.3)
    cr.curve_to(cx + r * 0.02, cy + r * 0.36, cx + r * 0.08, cy + r * 0.34, cx + r * 0.08, cy + r * 0.3)
    cr.set_source_rgb(*who["skin_shade"])
    cr.set_line_width(max(1.2, r * 0.04))
    cr.stroke()
    if nath:
        cr.arc(cx + r * 0.14, cy + r * 0.38, r * 0.09, -math.pi * 0.9, math.pi * 0.6)
        cr.set_source_rgb(*rgb("gold"))
        cr.set_line_width(max(1.2, r * 0.03))
        cr.stroke()
    # mouth
    if smile:
        cr.move_to(cx - r * 0.22, cy + r * 0.55)
        cr.curve_to(cx - r * 0.12, cy + r * 0.78, cx + r * 0.12, cy + r * 0.78, cx + r * 0.22, cy + r * 0.55)
        cr.curve_to(cx + r * 0.1, cy + r * 0.6, cx - r * 0.1, cy + r * 0.6, cx - r * 0.22, cy + r * 0.55)
        cr.close_path()
        cr.set_source_rgb(*who["lips"])
        cr.fill_preserve()
        outline(cr, max(1.0, r * 0.03))
    if bindi and "bindi" in who:
        ellipse_path(cr, cx, cy - r * 0.47, r * 0.06, r * 0.06)
        cr.set_source_rgb(*who["bindi"])
        cr.fill()


# --------------------------------------------------------------------------
# The body


def limb_path(cr, joints, tension=0.5, round_root=False):
    """An arm, a leg or a finger as an illustrator draws it: through the
    joints (x, y, half width) from the root to the end, the two sides
    tapering from joint to joint and the end rounded (the root too with
    round_root, where it shows, as a shoulder does)."""
    left, right = [], []
    for i, (x, y, r) in enumerate(joints):
        ax, ay = joints[max(0, i - 1)][:2]
        bx, by = joints[min(len(joints) - 1, i + 1)][:2]
        dx, dy = bx - ax, by - ay
        n = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / n, dx / n
        left.append((x + nx * r, y + ny * r))
        right.append((x - nx * r, y - ny * r))
    (ex, ey, er), (px, py) = joints[-1], joints[-2][:2]
    n = math.hypot(ex - px, ey - py) or 1.0
    tip = (ex + (ex - px) / n * er * 0.9, ey + (ey - py) / n * er * 0.9)
    root = []
    if round_root:
        (sx, sy, sr), (qx, qy) = joints[0], joints[1][:2]
        n = math.hypot(sx - qx, sy - qy) or 1.0
        root = [(sx + (sx - qx) / n * sr * 0.9, sy + (sy - qy) / n * sr * 0.9)]
    smooth_path(cr, root + left + [tip] + list(reversed(right)), tension=tension)


def digit_path(cr, a, b, r, root=0.84):
    """A finger or a toe from its root a to its tip b: round at the tip and a
    little slimmer towards the root, where it grows out of the hand or foot."""
    ax, ay = a
    bx, by = b
    ang = math.atan2(by - ay, bx - ax)
    cr.new_sub_path()
    cr.arc(bx, by, r, ang - math.pi / 2, ang + math.pi / 2)
    cr.arc(ax, ay, r * root, ang + math.pi / 2, ang + 3 * math.pi / 2)
    cr.close_path()


def nail(cr, a, b, r, color, squash=1.0, polish=False):
    """The nail on the digit from a to b (radius r at the tip): a rounded
    plate near the tip with its pale half-moon and a glint."""
    ang = math.atan2(b[1] - a[1], b[0] - a[0])
    cr.save()
    cr.translate(*b)
    cr.scale(1, squash)
    cr.rotate(ang)
    ellipse_path(cr, -r * 0.18, 0, r * 0.62, r * 0.56)
    cr.restore()
    cr.set_source_rgb(*color)
    cr.fill_preserve()
    cr.set_line_width(max(1.0, r * 0.07))
    cr.set_source_rgba(*rgb("outline"), 0.45)
    cr.stroke()
    cr.save()
    cr.translate(*b)
    cr.scale(1, squash)
    cr.rotate(ang)
    if not polish:
        ellipse_path(cr, -r * 0.62, 0, r * 0.16, r * 0.3)
        cr.set_source_rgba(1, 1, 1, 0.45)
        cr.fill()
    ellipse_path(cr, -r * 0.05, -r * 0.22, r * 0.22, r * 0.1)
    cr.set_source_rgba(1, 1, 1, 0.7)
    cr.fill()
    cr.restore()


def knuckles(cr, a, b, r, shade, at=(0.42, 0.7), width=2.0):
    """The creases across a finger at its joints, curved the way the skin
    folds, a little shorter than the finger is wide."""
    ang = math.atan2(b[1] - a[1], b[0] - a[0])
    for t in at:
        x, y = a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t
        cr.save()
        cr.translate(x, y)
        cr.rotate(ang)
        cr.move_to(-r * 0.1, -r * 0.5)
        cr.curve_to(r * 0.12, -r * 0.2, r * 0.12, r * 0.2, -r * 0.1, r * 0.5)
        cr.restore()
    cr.set_line_width(width)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.set_source_rgba(*shade, 0.8)
    cr.stroke()


def ear_path(cr, x, y, h, side, squash=1.0):
    """The outline of the ear whose lobe's lowest point is (x, y); see ear."""
    w = h * 0.46
    cr.save()
    cr.translate(x, y)
    cr.scale(side, squash)
    cr.move_to(-w * 0.2, 0)
    cr.curve_to(w * 0.25, h * 0.04, w * 0.45, -h * 0.14, w * 0.52, -h * 0.34)
    cr.curve_to(w * 0.7, -h * 0.62, w * 0.9, -h * 1.02, w * 0.2, -h * 1.0)
    cr.curve_to(-w * 0.2, -h * 0.98, -w * 0.4, -h * 0.8, -w * 0.42, -h * 0.6)
    cr.line_to(-w * 0.42, -h * 0.12)
    cr.curve_to(-w * 0.42, -h * 0.04, -w * 0.34, 0, -w * 0.2, 0)
    cr.close_path()
    cr.restore()


def ear(cr, x, y, h, side, who, squash=1.0, line=None):
    """An ear beside the face, its lobe's lowest point at (x, y): the rim
    (helix) curling in at the top, the bowl shaded inside and a soft round
    lobe that an earring hangs from. h is the ear's height, side -1 for the
    left ear and 1 for the right; returns the point the earring hangs from."""
    w = h * 0.46
    ear_path(cr, x, y, h, side, squash)
    g = cairo.LinearGradient(x - side * w * 0.4, 0, x + side * w * 0.8, 0)
    g.add_color_stop_rgb(0, *who["skin_shade"])
    g.add_color_stop_rgb(1, *who["skin"])
    cr.set_source(g)
    cr.fill_preserve()
    cr.set_line_width(line or max(1.2, h * 0.035))
    cr.set_source_rgb(*rgb("outline"))
    cr.stroke()
    # the rim's inner edge and the bowl
    cr.save()
    cr.translate(x, y)
    cr.scale(side, squash)
    cr.move_to(w * 0.05, -h * 0.26)
    cr.curve_to(w * 0.42, -h * 0.4, w * 0.6, -h * 0.82, w * 0.18, -h * 0.86)
    cr.curve_to(-w * 0.08, -h * 0.86, -w * 0.2, -h * 0.7, -w * 0.12, -h * 0.56)
    cr.restore()
    cr.set_line_width(max(1.0, h * 0.03))
    cr.set_source_rgba(*who["skin_shade"], 0.9)
    cr.stroke()
    cr.save()
    cr.translate(x, y)
    cr.scale(side, squash)
    ellipse_path(cr, w * 0.08, -h * 0.46, w * 0.2, h * 0.16)
    cr.restore()
    cr.set_source_rgba(*darken(who["skin_shade"], 0.1), 0.55)
    cr.fill()
    return x + side * w * 0.02, y - h * 0.06 * squash


def relaxed_hand(elbow, wrist, wr, toward, scale=1.0):
    """A hand hanging relaxed below the wrist, the thumb towards the body
    (`toward`, 1 or -1 along x of the picture's space, y down): a palm that
    widens from the wrist to the knuckles and four fingers bent a little at
    their middle joints, curling in. Returns (palm joints, finger joints,
    nails as (middle joint, tip, radius)) for limb_path and nail."""
    n = math.hypot(wrist[0] - elbow[0], wrist[1] - elbow[1]) or 1.0
    ux, uy = (wrist[0] - elbow[0]) / n, (wrist[1] - elbow[1]) / n
    px, py = -uy, ux
    if px * toward < 0:
        px, py = -px, -py
    k = scale

    def at(along, across):
        return wrist[0] + (ux * along + px * across) * k, wrist[1] + (uy * along + py * across) * k

    palm = [at(0, 0) + (wr,), at(30, 2) + (wr + 5 * k,), at(60, 4) + (wr + 3 * k,)]
    fingers, nails = [], []
    for across, length, r in ((-0.8, 50, 8), (-0.3, 62, 8.8), (0.2, 68, 9.2), (0.7, 62, 8.8)):
        root = at(58, across * (wr / k + 1))
        curl = (4 + 6 * (across + 1)) * k
        mid = (root[0] + (ux * length * 0.55 * k) + px * curl * 0.4, root[1] + uy * length * 0.55 * k + py * curl * 0.4)
        tip = (root[0] + ux * length * k + px * curl, root[1] + uy * length * k + py * curl)
        fingers.append([root + (r * k,), mid + (r * 0.95 * k,), tip + (r * 0.86 * k,)])
        nails.append((mid, tip, r * 0.86 * k))
    t_root, t_mid, t_tip = at(18, wr / k * 0.75), at(44, wr / k + 10), at(62, wr / k + 16)
    fingers.append([t_root + (12 * k,), t_mid + (11 * k,), t_tip + (9.5 * k,)])
    nails.append((t_mid, t_tip, 9.5 * k))
    return palm, fingers, nails


def hand_details(cr, palm, fingers, nails, who, line=2.2):
    """The lines between the fingers inside the hand's outline, the
    knuckles' creases and the nails of a hand from relaxed_hand."""
    cr.save()
    limb_path(cr, palm)
    for f in fingers:
        limb_path(cr, f)
    cr.clip()
    for f in fingers:
        limb_path(cr, f)
        cr.set_line_width(line)
        cr.set_source_rgba(*rgb("outline"), 0.75)
        cr.stroke()
    cr.restore()
    for a, b, r in nails:
        knuckles(cr, (2 * a[0] - b[0], 2 * a[1] - b[1]), b, r, who["skin_shade"], at=(0.22, 0.5),
                 width=line * 0.9)
        nail(cr, a, b, r * 0.9, lighten(who["skin"], 0.2))


def crease(cr, pts, cloth, width, alpha=0.7):
    """A fold of cloth along the points: a shaded crease in a darker tint of
    the cloth with a lit ridge beside it, both swelling in the middle and
    thinning to their ends as a brush stroke does."""
    n = len(pts) - 1

    def side(offset, w):
        left, right = [], []
        for i, (x, y) in enumerate(pts):
            (ax, ay), (bx, by) = pts[max(0, i - 1)], pts[min(n, i + 1)]
            k = math.hypot(bx - ax, by - ay) or 1.0
            nx, ny = -(by - ay) / k, (bx - ax) / k
            half = w * 0.5 * math.sin(math.pi * i / n) + w * 0.06
            left.append((x + nx * (offset + half), y + ny * (offset + half)))
            right.append((x + nx * (offset - half), y + ny * (offset - half)))
        smooth_path(cr, left + list(reversed(right)), tension=0.5)

    side(width * 0.9, width * 0.7)
    cr.set_source_rgba(*lighten(cloth, 0.4), alpha * 0.55)
    cr.fill()
    side(0, width)
    cr.set_source_rgba(*darken(cloth, 0.35), alpha)
    cr.fill()


def fold_shade(cr, path_fn, x, y, r, alpha=0.22, squash=1.0):
    """The shade where cloth bunches (an inner elbow, a waist bent), inside
    what path_fn(cr) outlines: darkest at (x, y), gone by r."""
    cr.save()
    path_fn(cr)
    cr.clip()
    cr.translate(x, y)
    cr.scale(1, squash)
    g = cairo.RadialGradient(0, 0, 0, 0, 0, r)
    g.add_color_stop_rgba(0, 0, 0, 0, alpha)
    g.add_color_stop_rgba(1, 0, 0, 0, 0)
    cr.set_source(g)
    cr.paint()
    cr.restore()


def soft_shadow(cr, silhouette, box, blur, color, alpha):
    """One soft shadow of what silhouette(cr) fills, in the box (x0, y0, x1,
    y1) of the current space: drawn at a quarter of the size, blurred and
    laid back smoothly, so its edge fades like a shadow's rather than
    stepping in copies."""
    x0, y0, x1, y1 = box
    k = 4
    w, h = int(math.ceil((x1 - x0) / k)) + 2, int(math.ceil((y1 - y0) / k)) + 2
    mask = cairo.ImageSurface(cairo.FORMAT_A8, w, h)
    m = cairo.Context(mask)
    m.scale(1.0 / k, 1.0 / k)
    m.translate(-x0 + k, -y0 + k)
    silhouette(m)
    m.set_source_rgba(0, 0, 0, 1)
    m.fill()
    mask.flush()
    stride = mask.get_stride()
    a = numpy.frombuffer(mask.get_data(), dtype=numpy.uint8).reshape(h, stride)[:, :w].astype(numpy.float32)
    reach = max(1, int(round(blur / k)))
    kernel = numpy.ones(2 * reach + 1, dtype=numpy.float32) / (2 * reach + 1)
    for _ in range(3):
        a = numpy.apply_along_axis(lambda v: numpy.convolve(v, kernel, mode="same"), 1, a)
        a = numpy.apply_along_axis(lambda v: numpy.convolve(v, kernel, mode="same"), 0, a)
    out = cairo.ImageSurface(cairo.FORMAT_A8, w, h)
    buf = numpy.zeros((h, out.get_stride()), dtype=numpy.uint8)
    buf[:, :w] = numpy.clip(numpy.rint(a * alpha), 0, 255).astype(numpy.uint8)
    out.get_data()[:] = buf.tobytes()
    out.mark_dirty()
    cr.save()
    cr.translate(x0 - k, y0 - k)
    cr.scale(k, k)
    pattern = cairo.SurfacePattern(out)
    pattern.set_filter(cairo.FILTER_BILINEAR)
    cr.set_source_rgb(*color)
    cr.mask(pattern)
    cr.restore()
