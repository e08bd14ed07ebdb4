"""The grown-ups' corner: its button on the title screen (a small padlock
on a tile, out of the way at the top right), the corner's panel, its on/off
switches and its buttons (the game writes their words on them).

The title's button sits in the title's squeezed layer; the corner's own
pictures in a layer that undoes that squeeze (the banner room stays), so
each is drawn in round units for its own factor (see kit.round_space)."""

import math

import kit
from kit import darken, lighten, rgb, rounded_rect_path

F_TITLE = kit.VFACTOR["squeezed"]
F_CORNER = kit.VFACTOR["plain"]

CORNER_BUTTON_W = 88
PANEL_W, PANEL_H = 700, 960
SWITCH_W, SWITCH_ROUND_H = 150, 70
BUTTON_W, BUTTON_ROUND_H = 300, 84


def draw_corner_button(cr, w, h):
    h = kit.round_space(cr, h, F_TITLE)
    rounded_rect_path(cr, 4, 4, w - 8, h - 8, 20)
    kit.fill_shaded(cr, "peacock", 0, 4, 0, h - 4)
    rounded_rect_path(cr, 4, 4, w - 8, h - 8, 20)
    kit.double_stroke(cr, "gold", 6, "gold_light", 2)
    # the padlock: a shackle over a body with a keyhole
    cx, cy = w / 2, h / 2 + 6
    cr.new_path()
    cr.arc(cx, cy - 12, 15, math.pi, 2 * math.pi)
    cr.line_to(cx + 15, cy - 2)
    cr.move_to(cx - 15, cy - 2)
    cr.line_to(cx - 15, cy - 12)
    kit.stroke(cr, "ivory", 7)
    rounded_rect_path(cr, cx - 22, cy - 4, 44, 32, 6)
    kit.fill(cr, "turmeric", preserve=True)
    kit.stroke(cr, "outline", 2.5)
    kit.dot(cr, cx, cy + 8, 5, "outline")
    cr.rectangle(cx - 2, cy + 8, 4, 11)
    kit.fill(cr, "outline")


def draw_panel(cr, w, h):
    h = kit.round_space(cr, h, F_CORNER)
    rounded_rect_path(cr, 6, 6, w - 12, h - 12, 36)
    kit.fill_shaded(cr, "ivory", 0, 6, 0, h - 6)
    cr.save()
    rounded_rect_path(cr, 6, 6, w - 12, h - 12, 36)
    cr.clip()
    kit.petal_mandala(cr, w / 2, h - 30, 150, "gold", alpha=0.18)
    kit.petal_mandala(cr, w / 2, 40, 110, "rose", alpha=0.18)
    cr.restore()
    rounded_rect_path(cr, 6, 6, w - 12, h - 12, 36)
    kit.double_stroke(cr, "gold", 8, "gold_light", 3)


def draw_switch(on):
    def draw(cr, w, h):
        h = kit.round_space(cr, h, F_CORNER)
        r = h / 2 - 4
        rounded_rect_path(cr, 4, 4, w - 8, h - 8, r)
        kit.fill(cr, "emerald" if on else lighten("outline", 0.55), preserve=True)
        kit.stroke(cr, "outline", 3)
        knob_x = w - 4 - r if on else 4 + r
        kit.dot(cr, knob_x, h / 2, r - 5, "ivory")
        cr.arc(knob_x, h / 2, r - 5, 0, 2 * math.pi)
        kit.stroke(cr, "outline", 2)
        mark_x = 4 + r + 8 if on else w - 4 - r - 8
        if on:
            cr.move_to(mark_x - 12, h / 2)
            cr.line_to(mark_x - 3, h / 2 + 10)
            cr.line_to(mark_x + 14, h / 2 - 10)
        else:
            cr.arc(mark_x, h / 2, 11, 0, 2 * math.pi)
        kit.stroke(cr, "ivory", 5)
    return draw


def draw_button(color):
    def draw(cr, w, h):
        h = kit.round_space(cr, h, F_CORNER)
        rounded_rect_path(cr, 4, 4, w - 8, h - 8, 24)
        kit.fill_shaded(cr, color, 0, 4, 0, h - 4)
        rounded_rect_path(cr, 4, 4, w - 8, h - 8, 24)
        kit.stroke(cr, darken(rgb(color), 0.4), 4)
        kit.highlight(cr, w / 2, h * 0.3, w * 0.38, h * 0.12, alpha=0.3)
    return draw


def build(ctx):
    ctx.png("GU_Corner.png", CORNER_BUTTON_W, kit.round_height(CORNER_BUTTON_W, F_TITLE),
            draw_corner_button, scene="menus")
    ctx.png("GU_Panel.png", PANEL_W, PANEL_H, draw_panel)
    ctx.png("GU_Switch_On.png", SWITCH_W, kit.round_height(SWITCH_ROUND_H, F_CORNER),
            draw_switch(True))
    ctx.png("GU_Switch_Off.png", SWITCH_W, kit.round_height(SWITCH_ROUND_H, F_CORNER),
            draw_switch(False))
    ctx.png("GU_Button.png", BUTTON_W, kit.round_height(BUTTON_ROUND_H, F_CORNER),
            draw_button("rani"))
    ctx.png("GU_Button_Quiet.png", BUTTON_W, kit.round_height(BUTTON_ROUND_H, F_CORNER),
            draw_button("peacock"))
