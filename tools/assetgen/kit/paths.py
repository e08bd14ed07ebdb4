"""Shapes as paths: each adds to the current path and draws nothing."""

import math

__all__ = ["ellipse_path", "rounded_rect_path", "paisley_path", "star_path", "midrib_path", "smooth_path"]


def ellipse_path(cr, cx, cy, rx, ry):
    """An ellipse of radii rx, ry around (cx, cy)."""
    cr.save()
    cr.translate(cx, cy)
    cr.scale(max(rx, 1e-3), max(ry, 1e-3))
    cr.arc(0, 0, 1, 0, 2 * math.pi)
    cr.restore()


def rounded_rect_path(cr, x, y, w, h, r):
    """A w x h rectangle from (x, y) with corners rounded by r (at most half a side)."""
    r = min(r, w / 2, h / 2)
    cr.new_sub_path()
    cr.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    cr.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    cr.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    cr.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    cr.close_path()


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
    """A star of `points` tips r_out from the centre, the notches r_in; the
    first tip straight up unless rotated."""
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rotation + math.pi * i / points
        x, y = cx + math.cos(a) * r, cy + math.sin(a) * r
        if i == 0:
            cr.move_to(x, y)
        else:
            cr.line_to(x, y)
    cr.close_path()


def midrib_path(cr, x, y, length, angle):
    """The vein down the middle of a leaf that starts at (x, y) and points
    along `angle`."""
    cr.save()
    cr.translate(x, y)
    cr.rotate(angle)
    cr.move_to(length * 0.1, 0)
    cr.line_to(length * 0.85, 0)
    cr.restore()


def smooth_path(cr, pts, closed=True, tension=0.5):
    """A smooth curve through the points (Catmull-Rom as Bezier pieces).
    Closed curves always run clockwise on screen, like cairo's arcs, so that
    overlapping shapes add up to their union under the winding rule."""
    n = len(pts)
    if n < 2:
        return
    if closed:
        area = sum(pts[i][0] * pts[(i + 1) % n][1] - pts[(i + 1) % n][0] * pts[i][1] for i in range(n))
        if area < 0:
            pts = list(reversed(pts))
    cr.move_to(*pts[0])
    last = n if closed else n - 1
    for i in range(last):
        p0 = pts[(i - 1) % n] if closed or i > 0 else pts[0]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if closed or i + 2 < n else pts[-1]
        k = tension / 3.0
        c1 = (p1[0] + (p2[0] - p0[0]) * k, p1[1] + (p2[1] - p0[1]) * k)
        c2 = (p2[0] - (p3[0] - p1[0]) * k, p2[1] - (p3[1] - p1[1]) * k)
        cr.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
    if closed:
        cr.close_path()
