"""The wedding's recurring ornaments: marigolds and their strings,
mandalas, sunbursts, diyas and sparkles."""

import math

import cairo

from kit.paint import fill_shaded, set_gradient, set_rgba, shape
from kit.paths import ellipse_path
from kit.style import darken, lighten, rgb

__all__ = ["marigold", "garland", "hanging_strand", "mandala_rings", "mandala", "petal_mandala", "sunburst",
           "diya", "sparkle"]


def marigold(cr, cx, cy, r, color="marigold"):
    """A marigold flower: layered petals around a darker heart."""
    for layer, (k, c) in enumerate(((1.0, darken(color, 0.1)), (0.72, color), (0.45, lighten(color, 0.2)))):
        n = 12 - layer * 2
        for i in range(n):
            a = 2 * math.pi * i / n + layer * 0.3
            ellipse_path(cr, cx + math.cos(a) * r * k * 0.55, cy + math.sin(a) * r * k * 0.55,
                         r * k * 0.42, r * k * 0.42)
            cr.set_source_rgb(*rgb(c))
            cr.fill()
    ellipse_path(cr, cx, cy, r * 0.2, r * 0.2)
    cr.set_source_rgb(*darken(color, 0.35))
    cr.fill()


def garland(cr, x0, y0, x1, y1, sag, r, colors=("marigold", "saffron"), spacing=1.5):
    """A sagging string of marigolds from (x0, y0) to (x1, y1), about
    `spacing` radii apart."""
    length = math.hypot(x1 - x0, y1 - y0) + sag
    n = max(2, int(length / (r * spacing)))
    for i in range(n + 1):
        t = i / n
        x = x0 + (x1 - x0) * t
        y = y0 + (y1 - y0) * t + sag * 4 * t * (1 - t)
        marigold(cr, x, y, r, colors[i % len(colors)])


def hanging_strand(cr, x, y0, length, r, colors=("marigold", "saffron"), tip="leaf", spacing=1.5):
    """A vertical string of marigolds (a toran strand or a ladi) `spacing`
    radii apart, ending in a small leaf (tip "leaf"), a little bell of leaves
    ("bell") or nothing (None)."""
    n = max(1, int(length / (r * spacing)))
    for i in range(n):
        marigold(cr, x, y0 + i * r * spacing, r, colors[i % len(colors)])
    y = y0 + n * r * spacing
    if tip == "bell":
        cr.move_to(x - r * 0.6, y - r * 0.5)
        cr.line_to(x, y + r * 1.3)
        cr.line_to(x + r * 0.6, y - r * 0.5)
        cr.close_path()
        fill_shaded(cr, "leaf", x - r, y, x + r, y + r)
        cr.new_path()
    elif tip == "leaf":
        cr.move_to(x, y - r * 0.6)
        cr.curve_to(x + r * 0.9, y, x + r * 0.3, y + r * 1.2, x, y + r * 1.5)
        cr.curve_to(x - r * 0.3, y + r * 1.2, x - r * 0.9, y, x, y - r * 0.6)
        cr.set_source_rgb(*rgb("leaf"))
        cr.fill()


def mandala_rings(r, rings):
    """The layout of the game's mandalas, outer ring first: each ring's
    number k (rings..1), radius, petal count and the turn of its first
    petal (every other ring is turned by half a petal)."""
    for k in range(rings, 0, -1):
        n = 8 + 4 * k
        yield k, r * k / rings, n, (k % 2) * math.pi / n


def mandala(cr, cx, cy, r, colors=("gold", "saffron", "rani"), alpha=1.0, rings=3):
    """A flat mandala of petal rings and dot rings, drawn in round units."""
    for k, rr, n, turn in mandala_rings(r, rings):
        c = rgb(colors[k % len(colors)])
        for i in range(n):
            a = 2 * math.pi * i / n + turn
            cr.save()
            cr.translate(cx + math.cos(a) * rr * 0.72, cy + math.sin(a) * rr * 0.72)
            cr.rotate(a)
            ellipse_path(cr, 0, 0, rr * 0.3, rr * 0.12)
            cr.restore()
            cr.set_source_rgba(c[0], c[1], c[2], alpha)
            cr.fill()
        for i in range(n):
            a = 2 * math.pi * (i + 0.5) / n + turn
            ellipse_path(cr, cx + math.cos(a) * rr, cy + math.sin(a) * rr, rr * 0.04 + 1, rr * 0.04 + 1)
            cr.set_source_rgba(c[0], c[1], c[2], alpha)
            cr.fill()
    ellipse_path(cr, cx, cy, r * 0.16, r * 0.16)
    c = rgb(colors[0])
    cr.set_source_rgba(c[0], c[1], c[2], alpha)
    cr.fill()


def petal_mandala(cr, cx, cy, r, color, alpha=1.0, rings=3):
    """A mandala of pointed petals in one colour, each ring a shade lighter
    outwards and edged by a fine circle."""
    cr.save()
    cr.translate(cx, cy)
    for k, rr, n, turn in mandala_rings(r, rings):
        for i in range(n):
            a = 2 * math.pi * i / n + turn
            cr.save()
            cr.rotate(a)
            cr.move_to(rr * 0.55, 0)
            cr.curve_to(rr * 0.7, -rr * 0.16, rr * 0.9, -rr * 0.1, rr, 0)
            cr.curve_to(rr * 0.9, rr * 0.1, rr * 0.7, rr * 0.16, rr * 0.55, 0)
            cr.restore()
        set_rgba(cr, lighten(color, 0.15 * (k - 1)), alpha)
        cr.fill()
        cr.arc(0, 0, rr * 0.55, 0, 2 * math.pi)
        cr.set_line_width(2.5)
        set_rgba(cr, darken(color, 0.1), alpha)
        cr.stroke()
    cr.arc(0, 0, r * 0.14, 0, 2 * math.pi)
    set_rgba(cr, darken(color, 0.2), alpha)
    cr.fill()
    cr.restore()


def sunburst(cr, cx, cy, r, n=16, color="turmeric", alpha=0.5, inner=0.0):
    """Alternating rays around a point, fading outwards."""
    g = cairo.RadialGradient(cx, cy, r * inner, cx, cy, r)
    c = rgb(color)
    g.add_color_stop_rgba(0, c[0], c[1], c[2], alpha)
    g.add_color_stop_rgba(1, c[0], c[1], c[2], 0.0)
    for i in range(n):
        a0 = 2 * math.pi * i / n
        a1 = a0 + math.pi / n
        cr.move_to(cx, cy)
        cr.arc(cx, cy, r, a0, a1)
        cr.close_path()
    cr.set_source(g)
    cr.fill()


def diya(cr, cx, cy, s, flame=1.0):
    """An oil lamp: a clay bowl and a flame; flame scales the flame's height."""
    # flame glow
    g = cairo.RadialGradient(cx, cy - s * 0.55, 0, cx, cy - s * 0.55, s * 0.9)
    g.add_color_stop_rgba(0, 1, 0.85, 0.4, 0.55)
    g.add_color_stop_rgba(1, 1, 0.7, 0.2, 0.0)
    cr.set_source(g)
    ellipse_path(cr, cx, cy - s * 0.55, s * 0.9, s * 0.9)
    cr.fill()
    fh = s * 0.6 * flame
    cr.move_to(cx, cy - s * 0.2 - fh)
    cr.curve_to(cx + s * 0.22, cy - s * 0.2 - fh * 0.4, cx + s * 0.16, cy - s * 0.18, cx, cy - s * 0.18)
    cr.curve_to(cx - s * 0.16, cy - s * 0.18, cx - s * 0.22, cy - s * 0.2 - fh * 0.4, cx, cy - s * 0.2 - fh)
    set_gradient(cr, cx, cy - s * 0.2 - fh, cx, cy - s * 0.18, [(0, (1, 0.95, 0.5)), (1, "saffron")])
    cr.fill()
    cr.move_to(cx - s * 0.5, cy - s * 0.2)
    cr.curve_to(cx - s * 0.45, cy + s * 0.3, cx + s * 0.45, cy + s * 0.3, cx + s * 0.5, cy - s * 0.2)
    cr.curve_to(cx + s * 0.2, cy - s * 0.08, cx - s * 0.2, cy - s * 0.08, cx - s * 0.5, cy - s * 0.2)
    cr.close_path()
    shape(cr, "saffron", (cx - s * 0.5, cy - s * 0.2, cx + s * 0.5, cy + s * 0.2))
    for i in range(5):
        ellipse_path(cr, cx - s * 0.3 + i * s * 0.15, cy + s * 0.02, s * 0.035, s * 0.035)
        cr.set_source_rgb(*rgb("turmeric"))
        cr.fill()


def sparkle(cr, cx, cy, r, color=(1, 1, 1), alpha=1.0):
    """A four-pointed twinkle."""
    c = rgb(color)
    cr.move_to(cx, cy - r)
    cr.curve_to(cx + r * 0.1, cy - r * 0.1, cx + r * 0.1, cy - r * 0.1, cx + r, cy)
    cr.curve_to(cx + r * 0.1, cy + r * 0.1, cx + r * 0.1, cy + r * 0.1, cx, cy + r)
    cr.curve_to(cx - r * 0.1, cy + r * 0.1, cx - r * 0.1, cy + r * 0.1, cx - r, cy)
    cr.curve_to(cx - r * 0.1, cy - r * 0.1, cx - r * 0.1, cy - r * 0.1, cx, cy - r)
    cr.close_path()
    cr.set_source_rgba(c[0], c[1], c[2], alpha)
    cr.fill()
