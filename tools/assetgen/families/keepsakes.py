"""Pictures of the keepsakes: the keep button every creation screen carries.

The button is drawn as the finish's camera button is, a round glossy
button, with a heart for a sign: what is kept is what the child loved.
"""

import math

import kit

F = kit.VFACTOR["plain"]


def heart_path(cr, cx, cy, s):
    """A heart of width 2s centred at (cx, cy), its point downwards (y grows down)."""
    cr.move_to(cx, cy + s * 0.95)
    cr.curve_to(cx - s * 0.2, cy + s * 0.7, cx - s, cy + s * 0.25, cx - s, cy - s * 0.25)
    cr.arc(cx - s * 0.5, cy - s * 0.3, s * 0.5, math.pi, 2 * math.pi)
    cr.arc(cx + s * 0.5, cy - s * 0.3, s * 0.5, math.pi, 2 * math.pi)
    cr.curve_to(cx + s, cy + s * 0.25, cx + s * 0.2, cy + s * 0.7, cx, cy + s * 0.95)
    cr.close_path()


def draw_keep_button(cr, w, h):
    H = kit.round_space(cr, h, F)
    cx, cy, r = w / 2, H / 2 - 1, w / 2 - 6
    kit.circle_button(cr, cx, cy, r, "peacock", "gold")
    heart_path(cr, cx, cy + 2, r * 0.5)
    kit.button_sign(cr)
    heart_path(cr, cx, cy + 2, r * 0.28)
    kit.fill(cr, "gold")


def build(ctx):
    ctx.png("Keep_Button.png", 96, kit.round_height(96, F), draw_keep_button)
