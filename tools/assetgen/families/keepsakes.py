"""Pictures of the keepsakes: the keep button every creation screen carries
and the lookbook where kept looks are found again.

The button is drawn as the finish's camera button is, a round glossy
button, with a heart for a sign: what is kept is what the child loved.
"""

import math

import kit

F = kit.VFACTOR["plain"]
F_SQ = kit.VFACTOR["squeezed"]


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



# ---------------------------------------------------------------------------
# The lookbook: a keepsake album of maroon silk with a faint mandala, gold
# frames for its grid, round buttons for its pages and wide ones for words.

CELL = (200, 300)      # a grid cell's frame in design points (its picture 9:16 inside)
PILL = (300, 96)       # a button with a word, the word drawn by the game


def draw_lookbook_bg(cr, w, h):
    H = kit.round_space(cr, h, F)
    top, bottom = kit.bleed_top(F), kit.bleed_bottom(F)
    cr.rectangle(0, top, w, bottom - top)
    kit.set_gradient(cr, 0, 0, 0, H, [(0, kit.darken("maroon", 0.1)), (0.55, "rani"),
                                      (1, kit.darken("maroon", 0.2))])
    cr.fill()
    kit.mandala(cr, w / 2, H * 0.52, 330, ("gold_light", "rose", "ivory"), 0.16, 4)
    # the album's stitched border, from the screen's top to just inside the
    # frame's bottom: below it the screen ends (no banner) or the pretend
    # banner covers it, and either way the border shows whole
    border_top = kit.seen_top(F) + 18
    border_bottom = H - 14 * F
    kit.rounded_rect_path(cr, 18, border_top, w - 36, border_bottom - border_top, 28)
    kit.set_rgba(cr, "gold", 0.85)
    cr.set_line_width(5)
    cr.set_dash([14, 9])
    cr.stroke()
    cr.set_dash([])


def draw_cell_frame(cr, w, h):
    H = kit.round_space(cr, h, F)
    kit.rounded_rect_path(cr, 4, 4, w - 8, H - 8, 14)
    kit.set_rgba(cr, (0, 0, 0), 0.25)
    cr.fill()
    kit.rounded_rect_path(cr, 2, 0, w - 8, H - 10, 14)
    kit.set_rgba(cr, "gold")
    cr.set_line_width(9)
    cr.stroke()
    kit.rounded_rect_path(cr, 9, 7, w - 22, H - 24, 9)
    kit.set_rgba(cr, "ivory")
    cr.set_line_width(2.5)
    cr.stroke()


def draw_lookbook_button(factor):
    return lambda cr, w, h: lookbook_button(cr, w, kit.round_space(cr, h, factor))


def lookbook_button(cr, w, H):
    cx, cy, r = w / 2, H / 2 - 1, w / 2 - 6
    kit.circle_button(cr, cx, cy, r, "rani", "gold")
    # an open album with a heart on its right page
    s = r * 0.55
    cr.move_to(cx, cy - s * 0.55)
    cr.curve_to(cx - s * 0.5, cy - s * 0.85, cx - s * 0.9, cy - s * 0.7, cx - s * 1.1, cy - s * 0.6)
    cr.line_to(cx - s * 1.1, cy + s * 0.75)
    cr.curve_to(cx - s * 0.8, cy + s * 0.6, cx - s * 0.4, cy + s * 0.6, cx, cy + s * 0.9)
    cr.curve_to(cx + s * 0.4, cy + s * 0.6, cx + s * 0.8, cy + s * 0.6, cx + s * 1.1, cy + s * 0.75)
    cr.line_to(cx + s * 1.1, cy - s * 0.6)
    cr.curve_to(cx + s * 0.9, cy - s * 0.7, cx + s * 0.5, cy - s * 0.85, cx, cy - s * 0.55)
    cr.close_path()
    kit.button_sign(cr)
    cr.move_to(cx, cy - s * 0.5)
    cr.line_to(cx, cy + s * 0.85)
    kit.set_rgba(cr, "maroon")
    cr.set_line_width(2.5)
    cr.stroke()
    heart_path(cr, cx + s * 0.52, cy + s * 0.08, s * 0.3)
    kit.fill(cr, "rani")


def draw_page_arrow(cr, w, h):
    H = kit.round_space(cr, h, F)
    cx, cy, r = w / 2, H / 2 - 1, w / 2 - 6
    kit.circle_button(cr, cx, cy, r, "peacock", "gold")
    s = r * 0.5
    cr.move_to(cx + s * 0.9, cy - s * 0.35)
    cr.line_to(cx + s * 0.1, cy - s * 0.35)
    cr.line_to(cx + s * 0.1, cy - s * 0.85)
    cr.line_to(cx - s * 0.95, cy)
    cr.line_to(cx + s * 0.1, cy + s * 0.85)
    cr.line_to(cx + s * 0.1, cy + s * 0.35)
    cr.line_to(cx + s * 0.9, cy + s * 0.35)
    cr.close_path()
    kit.button_sign(cr)


def draw_pill(color):
    def draw(cr, w, h):
        H = kit.round_space(cr, h, F)
        kit.rounded_rect_path(cr, 6, 10, w - 12, H - 16, (H - 16) / 2)
        kit.set_rgba(cr, (0, 0, 0), 0.25)
        cr.fill()
        kit.rounded_rect_path(cr, 6, 4, w - 12, H - 16, (H - 16) / 2)
        kit.set_gradient(cr, 0, 4, 0, H - 12, [(0, kit.lighten(color, 0.25)), (1, kit.darken(color, 0.15))])
        cr.fill_preserve()
        kit.set_rgba(cr, "gold")
        cr.set_line_width(4)
        cr.stroke()
    return draw


def build(ctx):
    ctx.png("Keep_Button.png", 96, kit.round_height(96, F), draw_keep_button)
    ctx.png("Lookbook_Bg.png", 768, kit.BLEED_H, kit.full_bleed(draw_lookbook_bg))
    ctx.png("Lookbook_Frame.png", CELL[0], kit.round_height(CELL[1], F), draw_cell_frame)
    ctx.png("Lookbook_Button.png", 110, kit.round_height(110, F), draw_lookbook_button(F))
    # the title's layer is squeezed on tall screens, as its own buttons are drawn
    ctx.png("Lookbook_Button_Title.png", 110, kit.round_height(110, F_SQ), draw_lookbook_button(F_SQ))
    ctx.png("Lookbook_Arrow.png", 96, kit.round_height(96, F), draw_page_arrow)
    ctx.png("Lookbook_Pill.png", PILL[0], kit.round_height(PILL[1], F), draw_pill("peacock"))
    ctx.png("Lookbook_Pill_Red.png", PILL[0], kit.round_height(PILL[1], F), draw_pill("rani"))
