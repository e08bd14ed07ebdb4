"""A figure's pose: a body drawn standing straight, bent into its stance.

The dress-ups draw each figure upright and symmetric, which keeps its parts
simple; `Posed` wraps the drawing context so that every path filled,
stroked or clipped through it is first moved by a smooth field of
displacements, the pose. The outlines, the pleats and the patterns clipped
inside a garment all bend together, so the clothes keep fitting the body
whatever the stance.

`contrapposto` is the stance a children's illustrator gives a figure at
ease: the weight on one leg, that hip pushed out and up, the shoulders
tilted a little the other way, the head still (so that whatever is worn on
the head and the neck, drawn into pictures of their own, stays where it
was) and the hem of a long skirt back over the feet.
"""

import math

import cairo
import numpy

__all__ = ["Posed", "Field", "contrapposto"]

# The longest stretch of a path left unbent, in pixels of the picture:
# longer lines and curves are cut into pieces, each moved on its own, so
# that a straight edge bends too.
STEP = 24.0
# A path no bigger than this across (pixels) is moved whole, not bent.
SMALL = 12.0
# Up to this many points a path is bent point by point, more at once.
FEW = 64

# What leaves the path as it was, bent already.
KEEP = frozenset(("fill_preserve", "stroke_preserve", "clip_preserve", "fill_extents", "path_extents",
                  "stroke_extents", "copy_path"))


def smoothstep(a, b, x):
    """0 before a, 1 after b, an S-curve between (a may be above b); x a
    number or an array."""
    t = numpy.clip((numpy.asarray(x, dtype=float) - a) / (b - a), 0.0, 1.0)
    return t * t * (3 - 2 * t)


def contrapposto(side, sway, hip_tilt, shoulder_tilt, neck_v, chest_v, hip_v, hem_v, hem_sway=0.3,
                 hip_out=0.0):
    """The weight on the leg of `side` (1 the viewer's right, -1 the left),
    in the figure's frame (u right, v down, the head still above neck_v):
    from chest_v down the body sways towards that side, by `sway` at the
    hips (hip_v), `hem_sway` of it at hem_v; the hips tilt by hip_tilt (that
    side up), the shoulders by shoulder_tilt (that side down); that hip
    juts out by hip_out more. Returns the field (u, v) -> (u', v') over
    arrays of points."""

    # the field's parts along v and across u, looked up rather than worked
    # out point by point: a body's path has thousands of points
    vs = numpy.arange(neck_v - 1.0, hem_v + 400.0)
    rise = smoothstep(chest_v, hip_v, vs)
    hips = rise * (1 - smoothstep(hip_v, hip_v + 0.6 * (hem_v - hip_v), vs))
    shoulders = smoothstep(neck_v, neck_v + 0.3 * (chest_v - neck_v), vs) * (1 - rise)
    lean = rise * (1 - smoothstep(hip_v, hem_v, vs) * (1 - hem_sway))
    us = numpy.arange(-91.0, 92.0)
    tilt = side * (shoulder_tilt * shoulders - hip_tilt * hips)
    jut = smoothstep(0, 90, side * us) - 0.3 * smoothstep(0, -90, side * us)
    return Field(vs, side * sway * lean, side * hip_out * hips, tilt, us, jut)


class Field:
    """A stance's displacements from tables along v (on whole points from
    vs[0]): the sway `lean`, how far the hip juts `out` (times `jut`, a
    table across u on whole points from us[0]) and the `tilt` of the
    shoulders and hips, v moving by u times it."""

    def __init__(self, vs, lean, out, tilt, us, jut):
        self.vs, self.lean, self.out, self.tilt, self.us, self.jut = vs, lean, out, tilt, us, jut
        self._rows = list(zip(lean.tolist(), out.tolist(), tilt.tolist()))
        self._jut = [(j,) for j in jut.tolist()]

    def __call__(self, u, v):
        """Arrays of points moved."""
        out = numpy.interp(v, self.vs, self.out) * numpy.interp(u, self.us, self.jut)
        du = numpy.interp(v, self.vs, self.lean) + out
        return u + du, v + u * numpy.interp(v, self.vs, self.tilt)

    def point(self, u, v):
        """One point moved (the same as an array of one, faster)."""
        lean, out, tilt = _lookup(self._rows, v - self.vs[0])
        (jut,) = _lookup(self._jut, u - self.us[0])
        return u + lean + out * jut, v + u * tilt


def _lookup(rows, x):
    """The row of a table at x (in rows, between whole ones)."""
    i = int(math.floor(x))
    if i < 0:
        return rows[0]
    if i >= len(rows) - 1:
        return rows[-1]
    f = x - i
    return tuple(a + (b - a) * f for a, b in zip(rows[i], rows[i + 1]))


def _line_pieces(p, q, n):
    """The line from p to q cut into n: the ends of its pieces."""
    return [(p[0] + (q[0] - p[0]) * i / n, p[1] + (q[1] - p[1]) * i / n) for i in range(1, n + 1)]


def _curve_pieces(p0, p1, p2, p3, n):
    """The cubic cut into n pieces of equal parameter: each piece's two
    control points and its end, in a row."""
    if n == 1:
        return [p1, p2, p3]

    def at(t):
        s = 1 - t
        return tuple(s * s * s * a + 3 * s * s * t * b + 3 * s * t * t * c + t * t * t * d
                     for a, b, c, d in zip(p0, p1, p2, p3))

    def slope(t):
        s = 1 - t
        return tuple(3 * s * s * (b - a) + 6 * s * t * (c - b) + 3 * t * t * (d - c)
                     for a, b, c, d in zip(p0, p1, p2, p3))

    out, k = [], 1.0 / (3 * n)
    for i in range(n):
        t0, t1 = i / n, (i + 1) / n
        a, da, b, db = at(t0), slope(t0), at(t1), slope(t1)
        out += [(a[0] + da[0] * k, a[1] + da[1] * k), (b[0] - db[0] * k, b[1] - db[1] * k), b]
    return out


class Posed:
    """The context cr, with every path bent by field (a Field, in true points of the
    figure's frame, which is cr's user space when it is wrapped) before it is
    filled, stroked, clipped or measured. Anything else goes to cr itself."""

    def __init__(self, cr, field):
        self._cr = cr
        self._field = field
        self._frame = cr.get_matrix()
        # How many elements at the start of the current path are bent
        # already: a path kept by a *_preserve call may be added to.
        self._bent = 0

    def __getattr__(self, name):
        if name == "new_path":
            self._bent = 0
        return getattr(self._cr, name)

    def _to_frame(self):
        """The matrix from the current user space to the figure's frame."""
        back = cairo.Matrix(*self._frame)
        back.invert()
        return self._cr.get_matrix().multiply(back)

    def _bend(self):
        cr = self._cr
        xx, yx, xy, yy, x0, y0 = to_frame = self._to_frame()
        if self._bent == 0 and self._shift_small(to_frame):
            return
        path = list(cr.copy_path())
        if len(path) <= self._bent:
            return
        # pieces are cut in the user space, STEP long in the picture's
        m = cr.get_matrix()
        scale = math.sqrt(abs(m.xx * m.yy - m.xy * m.yx)) or 1.0

        def pieces(length):
            return max(1, int(math.ceil(length * scale / STEP)))

        # the new path's elements (kind, pieces) and all their points
        kinds, points = [], []
        start = here = None
        for i, (kind, pts) in enumerate(path):
            if kind == cairo.PATH_CLOSE_PATH:
                if i >= self._bent and start is not None and here is not None:
                    n = pieces(math.dist(here, start))
                    if n > 1:
                        kinds.append((cairo.PATH_LINE_TO, n - 1))
                        points += _line_pieces(here, start, n)[:-1]
                kinds.append((kind, 0))
                here = start
                continue
            pts = [pts[j:j + 2] for j in range(0, len(pts), 2)]
            if kind == cairo.PATH_MOVE_TO or i < self._bent or here is None:
                kinds.append((kind, 1))
                points += pts
            elif kind == cairo.PATH_LINE_TO:
                n = pieces(math.dist(here, pts[0]))
                kinds.append((kind, n))
                points += _line_pieces(here, pts[0], n)
            else:
                c1, c2, there = pts
                n = pieces(math.dist(here, c1) + math.dist(c1, c2) + math.dist(c2, there))
                kinds.append((kind, n))
                points += _curve_pieces(here, c1, c2, there, n)
            here = pts[-1]
            if kind == cairo.PATH_MOVE_TO:
                start = here
        keep = sum(1 if k == cairo.PATH_MOVE_TO or k == cairo.PATH_LINE_TO else 3 if k == cairo.PATH_CURVE_TO
                   else 0 for k, _ in kinds[:self._bent])
        if len(points) - keep <= FEW:
            back = cairo.Matrix(*to_frame)
            back.invert()
            point = self._field.point
            user = points[:keep] + [back.transform_point(*point(xx * x + xy * y + x0, yx * x + yy * y + y0))
                                    for x, y in points[keep:]]
        else:
            user = numpy.array(points, dtype=float)
            matrix = numpy.array([[xx, xy], [yx, yy]])
            frame = user[keep:] @ matrix.T + (x0, y0)
            u, v = self._field(frame[:, 0], frame[:, 1])
            user[keep:] = (numpy.column_stack((u, v)) - (x0, y0)) @ numpy.linalg.inv(matrix).T
            user = user.tolist()
        cr.new_path()
        i = 0
        for kind, n in kinds:
            if kind == cairo.PATH_MOVE_TO:
                cr.move_to(*user[i])
                i += 1
            elif kind == cairo.PATH_LINE_TO:
                for p in user[i:i + n]:
                    cr.line_to(*p)
                i += n
            elif kind == cairo.PATH_CURVE_TO:
                for j in range(i, i + 3 * n, 3):
                    cr.curve_to(*user[j], *user[j + 1], *user[j + 2])
                i += 3 * n
            else:
                cr.close_path()
        self._bent = sum(n if kind != cairo.PATH_CLOSE_PATH else 1 for kind, n in kinds)

    def _shift_small(self, to_frame):
        """Moves a path no bigger than a bead or a dot of a pattern as a
        whole, by the field at its middle (drawn in their thousands, they
        would take long to bend point by point). False for a bigger one."""
        cr = self._cr
        ux0, uy0, ux1, uy1 = cr.path_extents()
        m = cr.get_matrix()
        corners = [m.transform_point(x, y) for x, y in ((ux0, uy0), (ux1, uy1), (ux0, uy1), (ux1, uy0))]
        xs, ys = [c[0] for c in corners], [c[1] for c in corners]
        if max(xs) - min(xs) > SMALL or max(ys) - min(ys) > SMALL:
            return False
        u, v = to_frame.transform_point((ux0 + ux1) / 2, (uy0 + uy1) / 2)
        mu, mv = self._field.point(u, v)
        back = cairo.Matrix(*to_frame)
        back.invert()
        dx, dy = back.transform_distance(mu - u, mv - v)
        path = cr.copy_path()
        cr.new_path()
        cr.translate(dx, dy)
        cr.append_path(path)
        cr.translate(-dx, -dy)
        self._bent = sum(1 for _ in path)
        return True

    def _bent_then(name):
        def call(self, *args):
            self._bend()
            result = getattr(self._cr, name)(*args)
            if name not in KEEP:
                self._bent = 0
            return result
        call.__name__ = name
        return call

    fill = _bent_then("fill")
    fill_preserve = _bent_then("fill_preserve")
    stroke = _bent_then("stroke")
    stroke_preserve = _bent_then("stroke_preserve")
    clip = _bent_then("clip")
    clip_preserve = _bent_then("clip_preserve")
    fill_extents = _bent_then("fill_extents")
    path_extents = _bent_then("path_extents")
    stroke_extents = _bent_then("stroke_extents")
    copy_path = _bent_then("copy_path")
    del _bent_then
