"""Feedback the player sees: the small clock of a tool or a screen that is
resting (it fills up over the rest, so a child sees that the game is not
ready yet and when it will be), the marks of what was just chosen, and the
steps the haldi bowl shows on its way to the finished paste.

The game shows the clock and the marks at the proportions they are drawn
for, undoing a screen's own squeeze, so they are drawn in round units for
the plain factor (see kit.round_space)."""

import math

import kit
from kit import darken, ellipse_path, lighten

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

def build(ctx):
    ctx.png("Chosen_Mark.png", 50, kit.round_height(50, F), draw_chosen_mark)
    for k in range(1, CLOCK_FRAMES + 1):
        share = (k - 1) / (CLOCK_FRAMES - 2) if k < CLOCK_FRAMES else 1
        ctx.png("Rest_Clock_%d.png" % k, CLOCK_W, kit.round_height(CLOCK_W, F),
                draw_clock(min(share, 0.96)) if k < CLOCK_FRAMES else draw_clock(1))
