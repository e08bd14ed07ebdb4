"""The menus: loading screen, title screen, level select, the two sub-level
selects, the cross-promotion poster, the more-games button, and the menu
button that most scenes share.

Every picture is drawn in "round units" (see kit.round_space) for the scene
it appears in, so that circles come out round in the 9:16 window."""

import io
import math
import random

import cairo
from PIL import Image

import kit
from kit import (darken, ellipse_path, lighten, rgb, rounded_rect_path)

F_LOADING = kit.VFACTOR["loading"]
F_SQ = kit.VFACTOR["squeezed"]        # title screen and sub-select layers
F_BG = kit.VFACTOR["squeezed_bg"]     # their backgrounds, and unsqueezed layers
F_PLAIN = kit.VFACTOR["plain"]        # level select

# Level-select thumbnails: one medallion per activity, narrow enough that the
# spa's, 77 points from the left edge, stays on the screen as it pulses, and
# short enough that the mandap's, at the top right, keeps clear of the toran.
THUMB_W = 136
THUMB_ROUND_H = 230
THUMB_H = kit.round_height(THUMB_ROUND_H, F_PLAIN)

# The poster and its close button (close at (607, 853) in the poster's space).
POSTER_W, POSTER_H = 690, 930
CLOSE_W = 84

# The more-games button: the icon shows through a window at (66, 91).
MORE_W, MORE_H = 132, 176
ICON_POS = (66, 91)
ICON_W = 98


# ---------------------------------------------------------------------------
# Characters shared by the menu pictures (drawn in round units)

def bride_head(cr, cx, cy, r, dupatta="rani", smile=True, eyes_closed=False):
    """The bride (kit.BRIDE), her head seen from the front under her
    dupatta: r is half the face's width."""
    # dupatta behind the head
    cr.move_to(cx - r * 1.55, cy + r * 1.9)
    cr.curve_to(cx - r * 1.6, cy - r * 0.6, cx - r * 1.2, cy - r * 1.75, cx, cy - r * 1.78)
    cr.curve_to(cx + r * 1.2, cy - r * 1.75, cx + r * 1.6, cy - r * 0.6, cx + r * 1.55, cy + r * 1.9)
    cr.close_path()
    kit.shape(cr, dupatta, (cx - r * 1.5, cy - r * 1.7, cx + r * 1.5, cy + r * 1.9))
    # hair
    cr.move_to(cx - r * 1.18, cy + r * 1.3)
    cr.curve_to(cx - r * 1.35, cy - r * 0.3, cx - r * 1.05, cy - r * 1.42, cx, cy - r * 1.42)
    cr.curve_to(cx + r * 1.05, cy - r * 1.42, cx + r * 1.35, cy - r * 0.3, cx + r * 1.18, cy + r * 1.3)
    cr.close_path()
    kit.shape(cr, kit.BRIDE["hair"], (cx - r, cy - r * 1.4, cx + r, cy + r))
    neck(cr, cx, cy, r, kit.BRIDE, 0.3)
    # ears, their lobes where the jhumkas hang, then the face
    lobes = [kit.ear(cr, cx + sx * r * 0.97, cy + r * 0.36, r * 0.5, sx, kit.BRIDE, line=max(1.2, r * 0.05))
             for sx in (-1, 1)]
    ellipse_path(cr, cx, cy, r, r * 1.06)
    kit.shape(cr, kit.BRIDE["skin"], (cx - r, cy - r, cx + r, cy + r))
    for jx, jy in lobes:
        cr.move_to(jx - r * 0.16, jy + r * 0.2)
        cr.arc(jx, jy + r * 0.2, r * 0.16, 0, math.pi)
        cr.close_path()
        cr.move_to(jx - r * 0.16, jy + r * 0.2)
        cr.curve_to(jx - r * 0.12, jy, jx + r * 0.12, jy, jx + r * 0.16, jy + r * 0.2)
        kit.shape(cr, "gold", (jx - r * 0.2, jy, jx + r * 0.2, jy + r * 0.4))
    # fringe with centre parting
    cr.move_to(cx, cy - r * 1.08)
    cr.curve_to(cx - r * 0.5, cy - r * 1.05, cx - r * 0.92, cy - r * 0.7, cx - r * 0.98, cy - r * 0.1)
    cr.curve_to(cx - r * 1.1, cy - r * 0.9, cx - r * 0.6, cy - r * 1.3, cx, cy - r * 1.3)
    cr.curve_to(cx + r * 0.6, cy - r * 1.3, cx + r * 1.1, cy - r * 0.9, cx + r * 0.98, cy - r * 0.1)
    cr.curve_to(cx + r * 0.92, cy - r * 0.7, cx + r * 0.5, cy - r * 1.05, cx, cy - r * 1.08)
    cr.close_path()
    kit.shape(cr, kit.BRIDE["hair"], (cx - r, cy - r * 1.3, cx + r, cy - r * 0.1), line=False)
    # maang tikka
    cr.move_to(cx, cy - r * 1.25)
    cr.line_to(cx, cy - r * 0.86)
    cr.set_source_rgb(*rgb("gold"))
    cr.set_line_width(max(1.5, r * 0.04))
    cr.stroke()
    kit.star_path(cr, cx, cy - r * 0.78, r * 0.12, r * 0.06, 6)
    kit.shape(cr, "gold", (cx - r * 0.1, cy - r * 0.9, cx + r * 0.1, cy - r * 0.7), line=False)
    ellipse_path(cr, cx, cy - r * 0.78, r * 0.045, r * 0.045)
    cr.set_source_rgb(*rgb("rani"))
    cr.fill()
    kit.face_features(cr, cx, cy, r, kit.BRIDE, smile=smile, eyes_closed=eyes_closed, bindi=True, nath=True)


def neck(cr, cx, cy, r, who, half, bottom=1.45):
    """The neck under a face at (cx, cy): a little wider at its base, where
    it flows into the shoulders, and shaded under the chin."""
    top, base = cy + r * 0.6, cy + r * bottom
    cr.move_to(cx - r * half, top)
    cr.curve_to(cx - r * half, base - r * 0.3, cx - r * (half + 0.04), base - r * 0.12, cx - r * (half + 0.22), base)
    cr.line_to(cx + r * (half + 0.22), base)
    cr.curve_to(cx + r * (half + 0.04), base - r * 0.12, cx + r * half, base - r * 0.3, cx + r * half, top)
    cr.close_path()
    kit.shape(cr, who["skin"], (cx - r * half, top, cx + r * half, base), line=False)
    cr.move_to(cx - r * half, top + r * 0.2)
    cr.curve_to(cx - r * 0.1, top + r * 0.36, cx + r * 0.1, top + r * 0.36, cx + r * half, top + r * 0.2)
    cr.line_to(cx + r * half, top)
    cr.line_to(cx - r * half, top)
    cr.close_path()
    cr.set_source_rgba(*who["skin_shade"], 0.8)
    cr.fill()


def groom_head(cr, cx, cy, r, turban="saffron"):
    """The groom (kit.GROOM): a round face, neat hair, a tall turban with a
    brooch."""
    # sherwani collar
    cr.move_to(cx - r * 1.5, cy + r * 1.9)
    cr.curve_to(cx - r * 1.4, cy + r * 1.1, cx - r * 0.6, cy + r * 0.95, cx, cy + r * 1.0)
    cr.curve_to(cx + r * 0.6, cy + r * 0.95, cx + r * 1.4, cy + r * 1.1, cx + r * 1.5, cy + r * 1.9)
    cr.close_path()
    kit.shape(cr, "ivory", (cx - r, cy + r, cx + r, cy + r * 1.9))
    neck(cr, cx, cy, r, kit.GROOM, 0.34, bottom=1.05)
    for sx in (-1, 1):
        kit.ear(cr, cx + sx * r * 0.97, cy + r * 0.34, r * 0.52, sx, kit.GROOM, line=max(1.2, r * 0.05))
    ellipse_path(cr, cx, cy, r, r * 1.05)
    kit.shape(cr, kit.GROOM["skin"], (cx - r, cy - r, cx + r, cy + r))
    # side hair
    for sx in (-1, 1):
        cr.move_to(cx + sx * r * 0.98, cy - r * 0.05)
        cr.curve_to(cx + sx * r * 1.02, cy - r * 0.5, cx + sx * r * 0.8, cy - r * 0.7, cx + sx * r * 0.6, cy - r * 0.72)
        cr.line_to(cx + sx * r * 0.85, cy - r * 0.1)
        cr.close_path()
        cr.set_source_rgb(*kit.GROOM["hair"])
        cr.fill()
    # turban
    cr.move_to(cx - r * 1.05, cy - r * 0.45)
    cr.curve_to(cx - r * 1.25, cy - r * 1.5, cx - r * 0.5, cy - r * 1.85, cx, cy - r * 1.85)
    cr.curve_to(cx + r * 0.5, cy - r * 1.85, cx + r * 1.25, cy - r * 1.5, cx + r * 1.05, cy - r * 0.45)
    cr.curve_to(cx + r * 0.5, cy - r * 0.7, cx - r * 0.5, cy - r * 0.7, cx - r * 1.05, cy - r * 0.45)
    cr.close_path()
    kit.shape(cr, turban, (cx - r, cy - r * 1.8, cx + r, cy - r * 0.5))
    for k in range(3):
        y = cy - r * (0.8 + 0.32 * k)
        cr.move_to(cx - r * 1.0 + k * r * 0.1, y + r * 0.1)
        cr.curve_to(cx - r * 0.4, y - r * 0.25, cx + r * 0.4, y - r * 0.25, cx + r * 1.0 - k * r * 0.1, y + r * 0.1)
        cr.set_source_rgba(*darken(turban, 0.25), 0.8)
        cr.set_line_width(max(1.2, r * 0.05))
        cr.stroke()
    # kalgi plume and brooch
    cr.move_to(cx, cy - r * 1.3)
    cr.curve_to(cx + r * 0.1, cy - r * 1.8, cx + r * 0.45, cy - r * 2.0, cx + r * 0.35, cy - r * 2.3)
    cr.curve_to(cx + r * 0.15, cy - r * 2.0, cx - r * 0.05, cy - r * 1.8, cx, cy - r * 1.3)
    kit.shape(cr, "ivory", (cx, cy - r * 2.3, cx + r * 0.4, cy - r * 1.3))
    ellipse_path(cr, cx, cy - r * 1.22, r * 0.17, r * 0.17)
    kit.shape(cr, "emerald", (cx - r * 0.17, cy - r * 1.4, cx + r * 0.17, cy - r * 1.05))
    kit.face_features(cr, cx, cy, r, kit.GROOM, smile=True, bindi=False)
    # tilak
    cr.move_to(cx, cy - r * 0.62)
    cr.line_to(cx, cy - r * 0.4)
    cr.set_source_rgb(*rgb("rani"))
    cr.set_line_width(max(1.5, r * 0.06))
    cr.stroke()


# ---------------------------------------------------------------------------
# Backgrounds

def festive_backdrop(cr, w, h, top="rani", bottom="marigold", extent=None):
    """The gradient wall over the frame h tall; `extent` (y0, y1) paints it on
    beyond the frame, as far as a bleeding background reaches."""
    y0, y1 = extent or (0, h)
    cr.rectangle(0, y0, w, y1 - y0)
    kit.set_gradient(cr, 0, 0, 0, h, [(0, darken(top, 0.15)), (0.55, top), (1, lighten(bottom, 0.1))])
    cr.fill()


def toran(cr, w, y, r=16, gaps=()):
    """A marigold toran across the top: a garland with hanging strands (none
    between the x0 and x1 of each of `gaps`)."""
    cr.set_source_rgb(*rgb("leaf"))
    for i in range(int(w / (r * 2.2)) + 1):
        x = i * r * 2.2
        cr.move_to(x, y)
        cr.curve_to(x + r * 0.6, y + r * 1.6, x + r * 1.6, y + r * 1.6, x + r * 2.2, y)
        cr.close_path()
        cr.fill()
    kit.garland(cr, -r, y, w + r, y, 0, r * 0.85)
    for i in range(7):
        x = w * (i + 0.5) / 7
        if any(x0 <= x <= x1 for x0, x1 in gaps):
            continue
        kit.hanging_strand(cr, x, y + r * 1.2, 2.4 * r * (2 + (i % 2)), r * 0.7,
                         ("marigold", "rani") if i % 2 else ("saffron", "marigold"))


def arch_path(cr, x0, y0, x1, y1):
    """A cusped Mughal arch filling the box (y0 top)."""
    w = x1 - x0
    mid = (x0 + x1) / 2
    spring = y0 + w * 0.55
    cr.move_to(x0, y1)
    cr.line_to(x0, spring)
    cr.curve_to(x0, y0 + w * 0.15, mid - w * 0.15, y0 + w * 0.08, mid, y0)
    cr.curve_to(mid + w * 0.15, y0 + w * 0.08, x1, y0 + w * 0.15, x1, spring)
    cr.line_to(x1, y1)
    cr.close_path()


def arch_window(cr, x0, y0, x1, y1, drop, pane, stops):
    """A gilded arch filling the box, its shadow `drop` below it, with a pane
    inset by pane = (sides, top, bottom) and shaded top to bottom by the
    (offset, colour) stops. Leaves the pane as the clip: pair with
    cr.restore()."""
    arch_path(cr, x0, y0 + drop, x1, y1 + drop)
    cr.set_source_rgba(0, 0, 0, 0.22)
    cr.fill()
    arch_path(cr, x0, y0, x1, y1)
    kit.shape(cr, "gold", (x0, y0, x1, y1))
    side, top, bottom = pane
    arch_path(cr, x0 + side, y0 + top, x1 - side, y1 - bottom)
    kit.set_gradient(cr, 0, y0, 0, y1, stops)
    cr.fill_preserve()
    kit.outline(cr, 3)
    cr.save()
    arch_path(cr, x0 + side + 2, y0 + top + 2, x1 - side - 2, y1 - bottom - 2)
    cr.clip()


def rangoli(cr, cx, cy, r):
    colors = ("rani", "turmeric", "emerald", "saffron", "peacock")
    for k in range(5, 0, -1):
        rr = r * k / 5
        n = 6 + 2 * k
        for i in range(n):
            a = 2 * math.pi * i / n
            kit.paisley_path(cr, cx + math.cos(a) * rr * 0.7, cy + math.sin(a) * rr * 0.7, rr * 0.35, a + math.pi / 2)
            cr.set_source_rgb(*rgb(colors[k % 5]))
            cr.fill()
    ellipse_path(cr, cx, cy, r * 0.2, r * 0.2)
    cr.set_source_rgb(*rgb("ivory"))
    cr.fill()


def hall_floor(cr, w, h, fy, bottom, rangoli_r=None):
    """The hall's floor from fy down to the picture's bottom, its gold edge
    and a rangoli in the middle, seen flat from the front."""
    cr.rectangle(0, fy, w, bottom - fy)
    kit.set_gradient(cr, 0, fy, 0, h, [(0, lighten("marigold", 0.45)), (1, lighten("saffron", 0.2))])
    cr.fill()
    cr.move_to(0, fy)
    cr.line_to(w, fy)
    cr.set_source_rgb(*rgb("gold"))
    cr.set_line_width(6)
    cr.stroke()
    cr.save()
    cr.translate(w / 2, fy + (h - fy) * 0.5)
    cr.scale(1, 0.35)
    rangoli(cr, 0, 0, rangoli_r or min(w * 0.3, 230))
    cr.restore()


def palace_room(cr, w, h, factor, wall="rani", seed=1):
    """The warm inside of a wedding hall: patterned wall, arches, drapes,
    marigold toran and a floor, over the design frame h tall (round units of
    `factor`) and bleeding beyond it (see kit.full_bleed)."""
    top, bottom = kit.bleed_top(factor), kit.bleed_bottom(factor)
    festive_backdrop(cr, w, h, wall, "saffron", (top, bottom))
    # faint wall pattern
    rnd = random.Random(seed)
    for row in range(int(top / 90) - 1, int(h / 90) + 1):
        for col in range(0, int(w / 90) + 2):
            x = col * 90 + (45 if row % 2 else 0)
            y = row * 90 + 40
            kit.paisley_path(cr, x, y, 26, 0.4)
            cr.set_source_rgba(1, 1, 1, 0.07)
            cr.fill()
    # arches
    for i, x in enumerate((-40, w * 0.5 - 150, w - 260)):
        arch_path(cr, x, h * 0.18, x + 300, h * 0.86)
        cr.set_source_rgba(*lighten(wall, 0.5), 0.35)
        cr.fill_preserve()
        cr.set_source_rgba(*rgb("gold_light"), 0.8)
        cr.set_line_width(8)
        cr.stroke()
    # drapes, from the picture's top edge
    for x0, d in kit.side_edges(w):
        cr.move_to(x0, top)
        cr.line_to(x0 + d * 190, top)
        cr.curve_to(x0 + d * 120, h * 0.2, x0 + d * 40, h * 0.4, x0 + d * 70, h * 0.62)
        cr.curve_to(x0 + d * 30, h * 0.66, x0, h * 0.66, x0, h * 0.66)
        cr.close_path()
        kit.shape(cr, "maroon", (x0, top, x0 + d * 190, h * 0.6))
        for k in range(3):
            cr.move_to(x0 + d * (50 + k * 40), top + 10)
            cr.curve_to(x0 + d * (40 + k * 25), h * 0.25, x0 + d * (30 + k * 10), h * 0.45, x0 + d * 40, h * 0.6)
            cr.set_source_rgba(1, 1, 1, 0.12)
            cr.set_line_width(6)
            cr.stroke()
        ellipse_path(cr, x0 + d * 62, h * 0.5, 16, 16)
        kit.shape(cr, "gold", (x0 + d * 50, h * 0.48, x0 + d * 76, h * 0.52))
    hall_floor(cr, w, h, h * 0.84, bottom)
    toran(cr, w, kit.seen_top(factor) + 6, 20)
    for _ in range(10):
        kit.sparkle(cr, rnd.uniform(40, w - 40), rnd.uniform(100, h * 0.8), rnd.uniform(6, 12), (1, 1, 0.85), 0.7)


# ---------------------------------------------------------------------------
# Loading screen

def draw_loading(cr, w, h, phase):
    # Only the middle 1024 / 1.2 of the picture's height is seen: the layer
    # is stretched 1.2 about the centre.
    H = kit.round_space(cr, h, F_LOADING)
    festive_backdrop(cr, w, H, "maroon", "rani", (kit.bleed_top(F_LOADING), kit.bleed_bottom(F_LOADING)))
    cx = w / 2
    bx, by = 390, (1024 - 494) * F_LOADING          # the bar, Loadingscrren3.png
    kit.sunburst(cr, cx, by - 200, 700, 24, "turmeric", 0.35 if phase == 0 else 0.45)
    kit.mandala(cr, cx, by - 200, 320, ("gold_light", "saffron", "rani"), 0.22)
    toran(cr, w, H * 0.085, 22, gaps=((cx - 250, cx + 250),))   # no strand over the logo
    # the title screen's logo, a little smaller
    cr.save()
    cr.translate(cx - 300 * 0.8, by - 505 - 150 * 0.8)
    cr.scale(0.8, 0.8)
    logo(cr, 600, 300)
    cr.restore()
    # the couple in a golden arch above the bar
    top, bottom = by - 390, by - 70
    arch_path(cr, cx - 200, top, cx + 200, bottom)
    cr.set_source_rgba(*lighten("rani", 0.4), 0.9)
    cr.fill_preserve()
    kit.double_stroke(cr, "gold", 14, "gold_light", 5)
    cr.save()
    arch_path(cr, cx - 200, top, cx + 200, bottom)
    cr.clip()
    bride_head(cr, cx - 80, bottom - 150, 64)
    groom_head(cr, cx + 80, bottom - 140, 60)
    cr.restore()
    kit.garland(cr, cx - 205, bottom - 4, cx + 205, bottom - 4, 0, 13)
    # the bar's track
    rounded_rect_path(cr, bx - 252, by - 38, 504, 76, 38)
    cr.set_source_rgb(*rgb("outline"))
    cr.fill()
    rounded_rect_path(cr, bx - 244, by - 30, 488, 60, 30)
    cr.set_source_rgb(*darken("maroon", 0.3))
    cr.fill()
    kit.plain_text(cr, "Loading...", cx, by + 90, 46, "ivory", "outline")
    # diyas below; their flames flicker between the two pictures
    for i in range(5):
        x = w * (i + 0.5) / 5
        kit.diya(cr, x, by + 330, 80, 1.0 + (0.35 if (i + phase) % 2 else -0.15))
    rnd = random.Random(7 + phase)
    for _ in range(30):
        kit.sparkle(cr, rnd.uniform(20, w - 20), rnd.uniform(H * 0.1, H * 0.9), rnd.uniform(6, 16), (1, 0.95, 0.7), 0.9)


def jpeg_of(w, h, draw):
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, w, h)
    cr = cairo.Context(surface)
    draw(cr, w, h)
    surface.flush()
    data = bytes(surface.get_data())
    img = Image.frombuffer("RGBA", (w, h), data, "raw", "BGRA", 0, 1).convert("RGB")
    out = io.BytesIO()
    img.save(out, "JPEG", quality=88, optimize=False)
    return out.getvalue()


def draw_loading_bar(cr, w, h):
    H = kit.round_space(cr, h, F_LOADING)
    rounded_rect_path(cr, 1, 1, w - 2, H - 2, (H - 2) / 2)
    kit.set_gradient(cr, 0, 0, 0, H, [(0, lighten("turmeric", 0.4)), (0.5, "marigold"), (1, "saffron")])
    cr.fill_preserve()
    cr.save()
    cr.clip()
    for x in range(-40, w + 40, 36):
        cr.move_to(x, H)
        cr.line_to(x + 18, H)
        cr.line_to(x + 18 + H, 0)
        cr.line_to(x + H, 0)
        cr.close_path()
    cr.set_source_rgba(1, 1, 1, 0.22)
    cr.fill()
    rounded_rect_path(cr, 10, 5, w - 20, H * 0.3, H * 0.15)
    cr.set_source_rgba(1, 1, 1, 0.45)
    cr.fill()
    cr.restore()


# ---------------------------------------------------------------------------
# Title screen

def draw_title_bg(cr, w, h):
    H = kit.round_space(cr, h, F_BG)
    palace_room(cr, w, H, F_BG, "rani", 3)
    kit.sunburst(cr, w / 2, H * 0.25, 520, 20, "turmeric", 0.35)
    # mandap pillars framing the couple
    for x in (40, w - 40):
        cr.rectangle(x - 22, H * 0.45, 44, H * 0.42)
        kit.shape(cr, "gold", (x - 22, 0, x + 22, 0))
        ellipse_path(cr, x, H * 0.45, 34, 16)
        kit.shape(cr, "gold_light", (x - 34, H * 0.44, x + 34, H * 0.46))
        kit.hanging_strand(cr, x, H * 0.47, 200, 12)
    # the couple at the foot of the screen; the play button stands between them
    # (bride left, groom right)
    bx, gx, y = 150, w - 150, H * 0.74
    full_bride(cr, bx, y, 62)
    full_groom(cr, gx, y, 60)
    for i, x in enumerate((240, w - 240)):
        kit.diya(cr, x, H * 0.9, 54, 1.1)


def shoulders(cr, cx, cy, r, color):
    """The shoulders and chest under a head at (cx, cy); returns where they
    start."""
    body_y = cy + r * 1.2
    # the shoulders slope down from the neck's base (trapezius) and round
    # over into the arms
    cr.move_to(cx - r * 1.6, body_y + r * 3.2)
    cr.curve_to(cx - r * 1.62, body_y + r * 1.2, cx - r * 1.5, body_y + r * 0.45, cx - r * 1.05, body_y + r * 0.22)
    cr.curve_to(cx - r * 0.75, body_y + r * 0.1, cx - r * 0.5, body_y + r * 0.02, cx, body_y)
    cr.curve_to(cx + r * 0.5, body_y + r * 0.02, cx + r * 0.75, body_y + r * 0.1, cx + r * 1.05, body_y + r * 0.22)
    cr.curve_to(cx + r * 1.5, body_y + r * 0.45, cx + r * 1.62, body_y + r * 1.2, cx + r * 1.6, body_y + r * 3.2)
    cr.close_path()
    kit.shape(cr, color, (cx - r * 1.5, body_y, cx + r * 1.5, body_y + r * 3))
    return body_y


def full_bride(cr, cx, cy, r):
    """Bride's bust with a lehenga top below the head at (cx, cy)."""
    body_y = shoulders(cr, cx, cy, r, "maroon")
    for k in range(4):
        cr.move_to(cx - r * (1.2 + k * 0.1), body_y + r * (0.8 + k * 0.6))
        cr.curve_to(cx - r * 0.4, body_y + r * (1.0 + k * 0.6), cx + r * 0.4, body_y + r * (1.0 + k * 0.6),
                    cx + r * (1.2 + k * 0.1), body_y + r * (0.8 + k * 0.6))
        cr.set_source_rgb(*rgb("gold"))
        cr.set_line_width(max(2, r * 0.08))
        cr.stroke()
    bride_head(cr, cx, cy, r)
    # necklace
    cr.arc(cx, cy + r * 1.1, r * 0.42, 0.15 * math.pi, 0.85 * math.pi)
    cr.set_source_rgb(*rgb("gold"))
    cr.set_line_width(max(2, r * 0.12))
    cr.stroke()


def full_groom(cr, cx, cy, r):
    body_y = shoulders(cr, cx, cy, r, "ivory")
    cr.move_to(cx, body_y + r * 0.1)
    cr.line_to(cx, body_y + r * 3.2)
    kit.outline(cr, max(2, r * 0.06), "gold")
    for k in range(4):
        ellipse_path(cr, cx, body_y + r * (0.5 + k * 0.6), r * 0.08, r * 0.08)
        cr.set_source_rgb(*rgb("gold"))
        cr.fill()
    # a mala of marigolds
    for i in range(9):
        a = math.pi * (0.1 + 0.8 * i / 8)
        kit.marigold(cr, cx + math.cos(a) * r * 0.9, body_y - r * 0.1 + math.sin(a) * r * 1.4, r * 0.22,
                   "marigold" if i % 2 else "saffron")
    groom_head(cr, cx, cy, r)


def draw_title(cr, w, h):
    logo(cr, w, kit.round_space(cr, h, F_SQ))


def logo(cr, w, H):
    """The game's logo in a box w x H (round units), as the title screen
    shows it and the loading screen too: "Shaadi" over "Prep" on a maroon
    plaque with a kalash crown."""
    cx = w / 2
    # a golden plaque behind the lettering
    rounded_rect_path(cr, 40, H * 0.2, w - 80, H * 0.64, 60)
    cr.set_source_rgba(*rgb("maroon"), 0.85)
    cr.fill_preserve()
    kit.double_stroke(cr, "gold", 10, "gold_light", 3)
    for sx in (-1, 1):
        kit.marigold(cr, cx + sx * (w / 2 - 42), H * 0.52, 34)
        kit.paisley_path(cr, cx + sx * (w / 2 - 110), H * 0.3, 40, sx * 0.6)
        kit.shape(cr, "turmeric", (0, 0, w, H))
    kit.title_text(cr, "Shaadi", cx, H * 0.43, 118, "rani", "ivory")
    kit.title_text(cr, "Prep", cx, H * 0.72, 92, "turmeric", "ivory")
    # a small kalash crown on top
    kit.star_path(cr, cx, H * 0.12, 30, 14, 8)
    kit.shape(cr, "turmeric", (cx - 30, H * 0.08, cx + 30, H * 0.16))
    for sx in (-1, 1):
        kit.sparkle(cr, cx + sx * 240, H * 0.12, 16, (1, 1, 0.8))


def draw_play(cr, w, h):
    H = kit.round_space(cr, h, F_SQ)
    cx, cy, r = w / 2, H / 2 - 4, w / 2 - 10
    kit.circle_button(cr, cx, cy, r, "emerald", "gold")
    cr.move_to(cx - r * 0.28, cy - r * 0.42)
    cr.line_to(cx + r * 0.48, cy)
    cr.line_to(cx - r * 0.28, cy + r * 0.42)
    cr.close_path()
    cr.set_source_rgb(*rgb("ivory"))
    cr.fill_preserve()
    kit.outline(cr, kit.LINE)


def speaker(cr, cx, cy, s, on):
    cr.move_to(cx - s * 0.5, cy - s * 0.18)
    cr.line_to(cx - s * 0.22, cy - s * 0.18)
    cr.line_to(cx + s * 0.08, cy - s * 0.45)
    cr.line_to(cx + s * 0.08, cy + s * 0.45)
    cr.line_to(cx - s * 0.22, cy + s * 0.18)
    cr.line_to(cx - s * 0.5, cy + s * 0.18)
    cr.close_path()
    cr.set_source_rgb(*rgb("ivory"))
    cr.fill_preserve()
    kit.outline(cr, 3)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    if on:
        for k, rr in enumerate((0.22, 0.4)):
            cr.arc(cx + s * 0.12, cy, s * rr, -0.9, 0.9)
            cr.set_source_rgb(*rgb("ivory"))
            cr.set_line_width(s * 0.09)
            cr.stroke()
    else:
        for a, b in (((0.22, -0.2), (0.52, 0.2)), ((0.22, 0.2), (0.52, -0.2))):
            cr.move_to(cx + s * a[0], cy + s * a[1])
            cr.line_to(cx + s * b[0], cy + s * b[1])
        cr.set_source_rgb(*rgb("ivory"))
        cr.set_line_width(s * 0.11)
        cr.stroke()


def draw_sound(on):
    def draw(cr, w, h):
        H = kit.round_space(cr, h, F_SQ)
        cx, cy, r = w / 2, H / 2 - 3, w / 2 - 7
        kit.circle_button(cr, cx, cy, r, "peacock" if on else "maroon", "gold")
        speaker(cr, cx, cy, r * 1.05, on)
    return draw


def draw_small_icon_button(kind):
    def draw(cr, w, h):
        H = kit.round_space(cr, h, F_SQ)
        cx, cy, r = w / 2, H / 2 - 3, w / 2 - 7
        kit.circle_button(cr, cx, cy, r, "saffron" if kind == "rate" else "peacock", "gold")
        if kind == "rate":
            kit.star_path(cr, cx, cy, r * 0.55, r * 0.25)
            kit.shape(cr, "turmeric", (cx - r, cy - r, cx + r, cy + r))
        else:
            for i in range(4):
                rounded_rect_path(cr, cx - r * 0.45 + (i % 2) * r * 0.5, cy - r * 0.45 + (i // 2) * r * 0.5,
                                  r * 0.4, r * 0.4, r * 0.1)
                cr.set_source_rgb(*rgb("ivory"))
                cr.fill()
    return draw


def draw_menu(cr, w, h):
    H = kit.round_space(cr, h, F_SQ)
    cx, cy, r = w / 2, H / 2 - 3, w / 2 - 6
    kit.circle_button(cr, cx, cy, r, "saffron", "gold")
    s = r * 0.5
    # a little house: the way back
    cr.move_to(cx - s * 1.05, cy - s * 0.05)
    cr.line_to(cx, cy - s * 0.95)
    cr.line_to(cx + s * 1.05, cy - s * 0.05)
    cr.line_to(cx + s * 0.72, cy - s * 0.05)
    cr.line_to(cx + s * 0.72, cy + s * 0.8)
    cr.line_to(cx + s * 0.22, cy + s * 0.8)
    cr.line_to(cx + s * 0.22, cy + s * 0.3)
    cr.line_to(cx - s * 0.22, cy + s * 0.3)
    cr.line_to(cx - s * 0.22, cy + s * 0.8)
    cr.line_to(cx - s * 0.72, cy + s * 0.8)
    cr.line_to(cx - s * 0.72, cy - s * 0.05)
    cr.close_path()
    cr.set_source_rgb(*rgb("ivory"))
    cr.fill_preserve()
    kit.outline(cr, 3)


# ---------------------------------------------------------------------------
# Level select

def draw_level_bg(cr, w, h):
    H = kit.round_space(cr, h, F_PLAIN)
    top, bottom = kit.bleed_top(F_PLAIN), kit.bleed_bottom(F_PLAIN)
    cr.rectangle(0, top, w, bottom - top)
    kit.set_gradient(cr, 0, 0, 0, H, [(0, lighten("rani", 0.25)), (0.5, lighten("rose", 0.2)),
                                      (1, lighten("marigold", 0.35))])
    cr.fill()
    kit.mandala(cr, w / 2, H * 0.5, 360, ("ivory", "gold_light", "rose"), 0.28, 4)
    # the palace skyline far behind, low on the wall
    for i, (x, bw, bh) in enumerate(((60, 150, 300), (250, 270, 380), (520, 170, 310), (700, 140, 270))):
        y = H * 0.8 - bh * 0.55
        cr.rectangle(x - bw / 2, y + bw * 0.3, bw, H * 0.8 - y - bw * 0.3)
        ellipse_path(cr, x, y + bw * 0.3, bw * 0.5, bw * 0.45)
        cr.set_source_rgba(*lighten("maroon", 0.2), 0.35)
        cr.fill()
    # the hub's ground at the foot, with its rangoli and lamps: only
    # decoration, no activity stands on it
    hall_floor(cr, w, H, H * 0.8, bottom, 200)
    for x in (70, 230, w - 230, w - 70):
        kit.diya(cr, x, H * 0.8 + (H * 0.2) * (0.62 if x in (70, w - 70) else 0.8), 58, 1.1)
    # a path of petals that visits every activity
    rnd = random.Random(11)
    for _ in range(40):
        x, y = rnd.uniform(0, w), rnd.uniform(80, H - 60)
        kit.paisley_path(cr, x, y, rnd.uniform(12, 22), rnd.uniform(0, 6.28))
        c = rgb(rnd.choice(("marigold", "rani", "ivory", "turmeric")))
        cr.set_source_rgba(c[0], c[1], c[2], 0.45)
        cr.fill()
    # no strand hangs over the mandap's thumbnail (x 575, at the top)
    toran(cr, w, kit.seen_top(F_PLAIN) + 4, 18, gaps=((575 - THUMB_W * 0.6, 575 + THUMB_W * 0.6),))


THUMB_STYLE = {
    1: ("MANDAP", "peacock"),
    2: ("DRESS UP", "rani"),
    3: ("MEHNDI", "emerald"),
    4: ("GAJRA", "maroon"),
    5: ("HALDI", "saffron"),
    6: ("INVITE", "peacock"),
    7: ("RINGS", "rani"),
    8: ("SPA", "emerald"),
}


def ribbon(cr, cx, cy, w, hgt, label, color="maroon", size=None):
    for sx in (-1, 1):
        x = cx + sx * w / 2
        cr.move_to(x - sx * 18, cy - hgt * 0.35)
        cr.line_to(x + sx * 14, cy - hgt * 0.35)
        cr.line_to(x + sx * 2, cy + hgt * 0.15)
        cr.line_to(x + sx * 14, cy + hgt * 0.65)
        cr.line_to(x - sx * 18, cy + hgt * 0.65)
        cr.close_path()
        kit.shape(cr, darken(color, 0.25), (x - 20, cy, x + 20, cy + hgt))
    rounded_rect_path(cr, cx - w / 2 + 6, cy - hgt / 2, w - 12, hgt, 6)
    kit.shape(cr, color, (cx, cy - hgt / 2, cx, cy + hgt / 2))
    kit.plain_text(cr, label, cx, cy + 1, size or hgt * 0.55, "ivory", "outline")


def medallion(cr, cx, cy, r, bg):
    ellipse_path(cr, cx, cy + 5, r, r)
    cr.set_source_rgba(0, 0, 0, 0.22)
    cr.fill()
    ellipse_path(cr, cx, cy, r, r)
    kit.shape(cr, "gold", (cx - r, cy - r, cx + r, cy + r))
    n = 28
    for i in range(n):
        a = 2 * math.pi * i / n
        ellipse_path(cr, cx + math.cos(a) * r * 0.93, cy + math.sin(a) * r * 0.93, r * 0.035, r * 0.035)
        cr.set_source_rgb(*rgb("gold_light"))
        cr.fill()
    ri = r * 0.84
    ellipse_path(cr, cx, cy, ri, ri)
    kit.fill_lit(cr, cx, cy, ri, [(0, lighten(bg, 0.55)), (1, lighten(bg, 0.1))], (0.3, 0.4))
    kit.outline(cr, 3)
    return ri


def draw_thumb(n):
    label, bg = THUMB_STYLE[n]

    def draw(cr, w, h):
        H = kit.round_space(cr, h, F_PLAIN)
        x0, y0, x1, y1 = 5, 5, w - 5, H - 26
        arch_window(cr, x0, y0, x1, y1, 5, (11, 13, 8), [(0, lighten(bg, 0.55)), (1, lighten(bg, 0.1))])
        cx, cy = w / 2, (y0 + y1) / 2 + 6
        THUMB_ART[n](cr, cx, cy, (x1 - x0) * 0.56)
        cr.restore()
        ribbon(cr, w / 2, H - 22, w - 30, 34, label, "maroon", 18)
    return draw


def art_mandap(cr, cx, cy, r):
    kit.sunburst(cr, cx, cy, r, 14, "turmeric", 0.5)
    # floor and fire pit
    cr.rectangle(cx - r, cy + r * 0.5, 2 * r, r)
    kit.shape(cr, "maroon", (cx, cy + r * 0.5, cx, cy + r), line=False)
    for sx in (-1, 1):
        cr.rectangle(cx + sx * r * 0.62 - r * 0.08, cy - r * 0.45, r * 0.16, r * 1.0)
        kit.shape(cr, "gold", (cx - r, 0, cx + r, 0))
    # canopy
    cr.move_to(cx - r * 0.85, cy - r * 0.35)
    cr.curve_to(cx - r * 0.7, cy - r * 0.85, cx - r * 0.2, cy - r * 0.85, cx, cy - r * 0.95)
    cr.curve_to(cx + r * 0.2, cy - r * 0.85, cx + r * 0.7, cy - r * 0.85, cx + r * 0.85, cy - r * 0.35)
    cr.close_path()
    kit.shape(cr, "rani", (cx - r, cy - r, cx + r, cy - r * 0.3))
    kit.garland(cr, cx - r * 0.8, cy - r * 0.3, cx + r * 0.8, cy - r * 0.3, r * 0.3, r * 0.09)
    # havan kund
    cr.rectangle(cx - r * 0.25, cy + r * 0.3, r * 0.5, r * 0.25)
    kit.shape(cr, "saffron", (cx, cy + r * 0.3, cx, cy + r * 0.55))
    cr.move_to(cx, cy - r * 0.05)
    cr.curve_to(cx + r * 0.2, cy + r * 0.15, cx + r * 0.15, cy + r * 0.3, cx, cy + r * 0.3)
    cr.curve_to(cx - r * 0.15, cy + r * 0.3, cx - r * 0.2, cy + r * 0.15, cx, cy - r * 0.05)
    kit.shape(cr, "turmeric", (cx, cy, cx, cy + r * 0.3), line=False)


def lehenga(cr, cx, cy, r, color="rani", trim="gold"):
    # blouse
    cr.move_to(cx - r * 0.3, cy - r * 0.55)
    cr.curve_to(cx - r * 0.15, cy - r * 0.45, cx + r * 0.15, cy - r * 0.45, cx + r * 0.3, cy - r * 0.55)
    cr.line_to(cx + r * 0.34, cy - r * 0.15)
    cr.line_to(cx - r * 0.34, cy - r * 0.15)
    cr.close_path()
    kit.shape(cr, darken(color, 0.2), (cx - r * 0.3, cy - r * 0.55, cx + r * 0.3, cy - r * 0.15))
    # skirt
    cr.move_to(cx - r * 0.3, cy - r * 0.12)
    cr.line_to(cx + r * 0.3, cy - r * 0.12)
    cr.curve_to(cx + r * 0.55, cy + r * 0.3, cx + r * 0.75, cy + r * 0.6, cx + r * 0.8, cy + r * 0.78)
    cr.curve_to(cx + r * 0.3, cy + r * 0.88, cx - r * 0.3, cy + r * 0.88, cx - r * 0.8, cy + r * 0.78)
    cr.curve_to(cx - r * 0.75, cy + r * 0.6, cx - r * 0.55, cy + r * 0.3, cx - r * 0.3, cy - r * 0.12)
    cr.close_path()
    kit.shape(cr, color, (cx - r * 0.8, cy, cx + r * 0.8, cy + r * 0.8))
    cr.move_to(cx - r * 0.78, cy + r * 0.7)
    cr.curve_to(cx - r * 0.3, cy + r * 0.8, cx + r * 0.3, cy + r * 0.8, cx + r * 0.78, cy + r * 0.7)
    cr.set_source_rgb(*rgb(trim))
    cr.set_line_width(r * 0.08)
    cr.stroke()
    for i in range(5):
        x = cx - r * 0.4 + i * r * 0.2
        kit.paisley_path(cr, x, cy + r * 0.4, r * 0.12, 0.3)
        cr.set_source_rgb(*rgb(trim))
        cr.fill()


def art_dressup(cr, cx, cy, r):
    kit.sunburst(cr, cx, cy, r, 14, "ivory", 0.5)
    # hanger
    cr.move_to(cx - r * 0.45, cy - r * 0.5)
    cr.line_to(cx, cy - r * 0.72)
    cr.line_to(cx + r * 0.45, cy - r * 0.5)
    cr.move_to(cx, cy - r * 0.72)
    cr.curve_to(cx, cy - r * 0.85, cx + r * 0.12, cy - r * 0.88, cx + r * 0.12, cy - r * 0.78)
    kit.outline(cr, 4, "gold")
    lehenga(cr, cx, cy + r * 0.05, r, "rani")
    kit.sparkle(cr, cx + r * 0.55, cy - r * 0.45, r * 0.12)


def hand_path(cr, cx, cy, s):
    """An open palm with the fingers up, centred on the palm."""
    cr.move_to(cx - s * 0.42, cy + s * 0.9)
    cr.line_to(cx - s * 0.45, cy + s * 0.15)
    cr.curve_to(cx - s * 0.75, cy - s * 0.05, cx - s * 0.85, cy - s * 0.25, cx - s * 0.78, cy - s * 0.35)
    cr.curve_to(cx - s * 0.65, cy - s * 0.45, cx - s * 0.5, cy - s * 0.2, cx - s * 0.42, cy - s * 0.15)
    # the fingers fan out a little and narrow from their roots to round tips
    fingers = ((-0.34, 0.75), (-0.1, 0.95), (0.14, 0.9), (0.36, 0.7))
    for fx, fl in fingers:
        x = cx + s * fx
        tip_x, tip_r = x + s * fx * 0.22, s * 0.095
        top = cy - s * 0.2 - s * fl
        cr.line_to(x - s * 0.12, cy - s * 0.25)
        cr.curve_to(x - s * 0.12, cy - s * 0.25 - s * fl * 0.4, tip_x - tip_r, top + s * 0.3, tip_x - tip_r,
                    top + tip_r)
        cr.arc(tip_x, top + tip_r, tip_r, math.pi, 0)
        cr.curve_to(tip_x + tip_r, top + s * 0.3, x + s * 0.12, cy - s * 0.25 - s * fl * 0.4, x + s * 0.12,
                    cy - s * 0.25)
    cr.curve_to(cx + s * 0.5, cy + s * 0.2, cx + s * 0.45, cy + s * 0.6, cx + s * 0.4, cy + s * 0.9)
    cr.close_path()


def mehndi_marks(cr, cx, cy, s, color="mehndi"):
    c = rgb(color)
    cr.set_source_rgb(*c)
    cr.set_line_width(max(1.2, s * 0.035))
    cr.arc(cx, cy + s * 0.25, s * 0.22, 0, 2 * math.pi)
    cr.stroke()
    for i in range(8):
        a = 2 * math.pi * i / 8
        ellipse_path(cr, cx + math.cos(a) * s * 0.3, cy + s * 0.25 + math.sin(a) * s * 0.3, s * 0.04, s * 0.04)
        cr.fill()
    ellipse_path(cr, cx, cy + s * 0.25, s * 0.08, s * 0.08)
    cr.fill()
    for fx in (-0.34, -0.1, 0.14, 0.36):
        for k in range(3):
            cr.move_to(cx + s * (fx - 0.08), cy - s * (0.35 + k * 0.2))
            cr.line_to(cx + s * (fx + 0.08), cy - s * (0.35 + k * 0.2))
            cr.stroke()
    cr.move_to(cx - s * 0.4, cy + s * 0.72)
    cr.line_to(cx + s * 0.38, cy + s * 0.72)
    cr.stroke()


def art_mehndi(cr, cx, cy, r):
    kit.sunburst(cr, cx, cy, r, 14, "turmeric", 0.45)
    hand_path(cr, cx, cy + r * 0.12, r * 0.72)
    kit.shape(cr, "skin", (cx - r, cy - r, cx + r, cy + r))
    mehndi_marks(cr, cx, cy + r * 0.12, r * 0.72)
    # cone
    cr.save()
    cr.translate(cx + r * 0.55, cy + r * 0.1)
    cr.rotate(0.6)
    cr.move_to(0, r * 0.45)
    cr.line_to(-r * 0.13, -r * 0.2)
    cr.line_to(r * 0.13, -r * 0.2)
    cr.close_path()
    kit.shape(cr, "emerald", (-r * 0.13, -r * 0.2, r * 0.13, r * 0.4))
    cr.restore()


def jasmine(cr, x, y, s):
    for i in range(5):
        a = 2 * math.pi * i / 5 - math.pi / 2
        ellipse_path(cr, x + math.cos(a) * s * 0.5, y + math.sin(a) * s * 0.5, s * 0.45, s * 0.45)
        cr.set_source_rgb(1, 1, 0.97)
        cr.fill_preserve()
        cr.set_source_rgba(*rgb("outline"), 0.5)
        cr.set_line_width(1)
        cr.stroke()
    ellipse_path(cr, x, y, s * 0.22, s * 0.22)
    cr.set_source_rgb(*rgb("turmeric"))
    cr.fill()


def art_gajra(cr, cx, cy, r):
    kit.sunburst(cr, cx, cy, r, 14, "rose", 0.45)
    # a light halo behind the dark hair, so the bun stands out of the card
    ellipse_path(cr, cx, cy + r * 0.2, r * 0.95, r * 0.9)
    cr.set_source_rgba(*rgb("ivory"), 0.85)
    cr.fill()
    # a hair bun seen from behind wrapped in jasmine
    ellipse_path(cr, cx, cy + r * 0.45, r * 0.75, r * 0.6)
    kit.shape(cr, "hair", (cx - r, cy, cx + r, cy + r))
    kit.highlight(cr, cx, cy + r * 0.45, r * 0.75, r * 0.6, 0.25)
    ellipse_path(cr, cx, cy - r * 0.05, r * 0.4, r * 0.36)
    kit.shape(cr, "hair", (cx - r * 0.4, cy - r * 0.4, cx + r * 0.4, cy + r * 0.3))
    kit.highlight(cr, cx, cy - r * 0.05, r * 0.4, r * 0.36, 0.3)
    for i in range(12):
        a = 2 * math.pi * i / 12
        jasmine(cr, cx + math.cos(a) * r * 0.45, cy - r * 0.05 + math.sin(a) * r * 0.42, r * 0.11)
    for i in range(6):
        kit.marigold(cr, cx - r * 0.6 + i * r * 0.24, cy + r * 0.42, r * 0.1, "rani" if i % 2 else "marigold")


def art_haldi(cr, cx, cy, r):
    kit.sunburst(cr, cx, cy, r, 14, "ivory", 0.5)
    kit.paste_bowl(cr, cx, cy + r * 0.05, r * 0.62, "turmeric", "peacock", shadow=False)
    for i, (dx, dy) in enumerate(((-0.5, -0.45), (0.0, -0.6), (0.5, -0.42))):
        kit.marigold(cr, cx + r * dx, cy + r * dy, r * 0.2, "marigold" if i != 1 else "saffron")
    for sx in (-1, 1):
        cr.move_to(cx + sx * r * 0.7, cy + r * 0.55)
        cr.curve_to(cx + sx * r * 0.9, cy + r * 0.3, cx + sx * r * 0.6, cy + r * 0.1, cx + sx * r * 0.55, cy + r * 0.4)
        cr.set_source_rgb(*rgb("leaf"))
        cr.fill()


def art_invite(cr, cx, cy, r):
    kit.sunburst(cr, cx, cy, r, 14, "turmeric", 0.45)
    # envelope behind
    cr.save()
    cr.translate(cx + r * 0.1, cy + r * 0.2)
    cr.rotate(0.15)
    rounded_rect_path(cr, -r * 0.6, -r * 0.35, r * 1.2, r * 0.75, 6)
    kit.shape(cr, "rani", (-r * 0.6, -r * 0.35, r * 0.6, r * 0.4))
    cr.restore()
    cr.save()
    cr.translate(cx - r * 0.05, cy - r * 0.05)
    cr.rotate(-0.12)
    rounded_rect_path(cr, -r * 0.45, -r * 0.6, r * 0.9, r * 1.05, 6)
    kit.shape(cr, "ivory", (-r * 0.45, -r * 0.6, r * 0.45, r * 0.45))
    rounded_rect_path(cr, -r * 0.37, -r * 0.52, r * 0.74, r * 0.89, 4)
    kit.outline(cr, 2.5, "gold")
    kit.paisley_path(cr, 0, -r * 0.2, r * 0.3, 0.2)
    kit.shape(cr, "saffron", (-r * 0.2, -r * 0.5, r * 0.2, 0))
    for k in range(3):
        cr.move_to(-r * 0.25, r * (0.05 + k * 0.1))
        cr.line_to(r * 0.25, r * (0.05 + k * 0.1))
        cr.set_source_rgb(*rgb("maroon"))
        cr.set_line_width(2)
        cr.stroke()
    cr.restore()
    ellipse_path(cr, cx + r * 0.35, cy + r * 0.45, r * 0.15, r * 0.15)
    kit.shape(cr, "maroon", (cx + r * 0.2, cy + r * 0.3, cx + r * 0.5, cy + r * 0.6))


def ring(cr, cx, cy, r, gem="rani"):
    cr.arc(cx, cy, r, 0, 2 * math.pi)
    cr.set_source_rgb(*rgb("outline"))
    cr.set_line_width(r * 0.42)
    cr.stroke()
    cr.arc(cx, cy, r, 0, 2 * math.pi)
    cr.set_source_rgb(*rgb("gold"))
    cr.set_line_width(r * 0.28)
    cr.stroke()
    cr.arc(cx, cy, r, math.pi * 1.1, math.pi * 1.5)
    cr.set_source_rgb(*rgb("gold_light"))
    cr.set_line_width(r * 0.1)
    cr.stroke()
    kit.star_path(cr, cx, cy - r * 1.15, r * 0.42, r * 0.22, 6, 0)
    kit.shape(cr, gem, (cx - r * 0.4, cy - r * 1.5, cx + r * 0.4, cy - r * 0.8))


def art_rings(cr, cx, cy, r):
    kit.sunburst(cr, cx, cy, r, 14, "ivory", 0.5)
    # cushion
    rounded_rect_path(cr, cx - r * 0.75, cy + r * 0.1, r * 1.5, r * 0.55, r * 0.25)
    kit.shape(cr, "maroon", (cx - r, cy, cx + r, cy + r * 0.7))
    for sx in (-1, 1):
        ellipse_path(cr, cx + sx * r * 0.75, cy + r * 0.12, r * 0.07, r * 0.07)
        cr.set_source_rgb(*rgb("gold"))
        cr.fill()
    ring(cr, cx - r * 0.22, cy - r * 0.05, r * 0.26, "rani")
    ring(cr, cx + r * 0.25, cy - r * 0.1, r * 0.26, "emerald")
    kit.sparkle(cr, cx - r * 0.5, cy - r * 0.55, r * 0.12)
    kit.sparkle(cr, cx + r * 0.55, cy - r * 0.6, r * 0.1)


def art_spa(cr, cx, cy, r):
    kit.sunburst(cr, cx, cy, r, 14, "ivory", 0.5)
    # a face with cucumber eyes and a towel wrap
    fr = r * 0.5
    fy = cy + r * 0.12
    ellipse_path(cr, cx, fy, fr, fr * 1.06)
    kit.shape(cr, "skin", (cx - fr, fy - fr, cx + fr, fy + fr))
    cr.move_to(cx - fr * 1.15, fy - fr * 0.25)
    cr.curve_to(cx - fr * 1.3, fy - fr * 1.6, cx + fr * 1.3, fy - fr * 1.6, cx + fr * 1.15, fy - fr * 0.25)
    cr.curve_to(cx + fr * 0.5, fy - fr * 0.6, cx - fr * 0.5, fy - fr * 0.6, cx - fr * 1.15, fy - fr * 0.25)
    cr.close_path()
    kit.shape(cr, "rose", (cx - fr, fy - fr * 1.4, cx + fr, fy - fr * 0.3))
    for sx in (-1, 1):
        ex = cx + sx * fr * 0.42
        ellipse_path(cr, ex, fy + fr * 0.02, fr * 0.3, fr * 0.3)
        kit.shape(cr, "leaf", (ex - fr * 0.3, fy - fr * 0.3, ex + fr * 0.3, fy + fr * 0.3))
        ellipse_path(cr, ex, fy + fr * 0.02, fr * 0.22, fr * 0.22)
        cr.set_source_rgb(*lighten("leaf", 0.6))
        cr.fill()
    cr.move_to(cx - fr * 0.2, fy + fr * 0.52)
    cr.curve_to(cx - fr * 0.1, fy + fr * 0.68, cx + fr * 0.1, fy + fr * 0.68, cx + fr * 0.2, fy + fr * 0.52)
    kit.outline(cr, 3, "rani")
    # candle and lotus
    kit.diya(cr, cx + r * 0.68, cy + r * 0.55, r * 0.32)
    for i in range(5):
        a = math.pi + math.pi * i / 4
        cr.save()
        cr.translate(cx - r * 0.65, cy + r * 0.6)
        cr.rotate(a + math.pi / 2)
        ellipse_path(cr, 0, -r * 0.12, r * 0.06, r * 0.14)
        cr.restore()
        cr.set_source_rgb(*rgb("rose"))
        cr.fill()


THUMB_ART = {1: art_mandap, 2: art_dressup, 3: art_mehndi, 4: art_gajra,
             5: art_haldi, 6: art_invite, 7: art_rings, 8: art_spa}


def draw_video_badge(cr, w, h):
    H = kit.round_space(cr, h, F_PLAIN)
    cx, cy = w / 2, H / 2 + 4
    bw, bh = w - 10, H * 0.62
    rounded_rect_path(cr, cx - bw / 2, cy - bh / 2 + 3, bw, bh, 12)
    cr.set_source_rgba(0, 0, 0, 0.25)
    cr.fill()
    rounded_rect_path(cr, cx - bw / 2, cy - bh / 2, bw, bh, 12)
    kit.shape(cr, (0.86, 0.16, 0.2), (0, cy - bh / 2, w, cy + bh / 2))
    s = bh * 0.28
    cr.move_to(cx - s * 0.7, cy - s)
    cr.line_to(cx + s, cy)
    cr.line_to(cx - s * 0.7, cy + s)
    cr.close_path()
    cr.set_source_rgb(1, 1, 1)
    cr.fill()
    # padlock on the corner: the level is locked until the video is watched
    lx, ly = w - 15, 17
    cr.arc(lx, ly - 3, 7, math.pi, 0)
    cr.set_source_rgb(*rgb("outline"))
    cr.set_line_width(4)
    cr.stroke()
    rounded_rect_path(cr, lx - 10, ly - 3, 20, 16, 3)
    kit.shape(cr, "turmeric", (lx - 10, ly - 3, lx + 10, ly + 13))


# ---------------------------------------------------------------------------
# Sub-level selects

def draw_dressup_bg(cr, w, h):
    H = kit.round_space(cr, h, F_BG)
    palace_room(cr, w, H, F_BG, "rani", 5)
    # a big oval mirror on the back wall
    cx, cy = w / 2, H * 0.42
    ellipse_path(cr, cx, cy, 190, 250)
    kit.shape(cr, "gold", (cx - 190, cy - 250, cx + 190, cy + 250))
    ellipse_path(cr, cx, cy, 166, 226)
    kit.set_gradient(cr, cx - 160, cy - 220, cx + 160, cy + 220, [(0, (0.86, 0.95, 0.98)),
                                                                  (1, (0.62, 0.8, 0.88))])
    cr.fill()
    for k in range(2):
        cr.move_to(cx - 110 + k * 40, cy - 120)
        cr.line_to(cx - 40 + k * 40, cy - 190)
        cr.set_source_rgba(1, 1, 1, 0.6)
        cr.set_line_width(12)
        cr.stroke()
    kit.mandala(cr, cx, cy - 250, 40, ("turmeric", "rani", "gold"), 1.0, 2)


SEATED_BRIDE_W = 300


def draw_mehndi_char(cr, w, h):
    """The bride seated cross-legged, one hand raised to show its mehndi,
    her feet in front with mehndi too."""
    H = kit.round_space(cr, h, F_SQ)
    cx = w / 2
    # her own width; the picture is wider, for her raised hand
    w = SEATED_BRIDE_W
    r = 66
    hy = 150
    # the raised arm: the upper arm falls from her shoulder to an elbow
    # beside her waist, the forearm rises from it leaning in towards her
    # head, and the hand bends back a little at the wrist, palm out
    ty = hy + r * 1.15
    shoulder, elbow, wrist = (cx - 72, ty + 40), (cx - 138, ty + 146), (cx - 110, ty + 62)
    fore = (elbow[0] + (wrist[0] - elbow[0]) * 0.3, elbow[1] + (wrist[1] - elbow[1]) * 0.3)
    # the upper arm and the forearm meet in a round elbow
    upper = [shoulder + (16,), ((shoulder[0] + elbow[0]) / 2, (shoulder[1] + elbow[1]) / 2, 14.5), elbow + (13,)]
    lower = [elbow + (13,), fore + (12.5,), wrist + (10,)]
    kit.paint_union(cr, [lambda c: kit.limb_path(c, upper, round_root=True), lambda c: kit.limb_path(c, lower)],
                    "skin", (cx - 150, ty, cx - 60, ty + 160), line=2.5)
    # the skin folding inside the bent elbow
    cr.move_to(elbow[0] + 9, elbow[1] - 14)
    cr.curve_to(elbow[0] + 4, elbow[1] - 6, elbow[0] + 6, elbow[1] + 2, elbow[0] + 12, elbow[1] + 6)
    cr.set_source_rgba(*kit.BRIDE["skin_shade"], 0.9)
    cr.set_line_width(2.2)
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.stroke()
    # the other arm resting at her side, its hand relaxed on her knee
    resting = [(cx + r * 1.18, ty + 34, 16), (cx + r * 1.48, ty + 110, 13.5), (cx + r * 1.56, ty + 150, 12),
               (cx + r * 1.5, ty + 220, 10.5)]
    kit.limb_path(cr, resting)
    kit.shape(cr, "skin", (cx + r, ty, cx + r * 1.7, ty + 230))

    cr.move_to(cx - r * 1.35, ty + 215)
    cr.curve_to(cx - r * 1.0, ty + 150, cx - r * 1.6, ty + 40, cx - r * 1.2, ty + 12)
    cr.curve_to(cx - r * 0.8, ty - 4, cx + r * 0.8, ty - 4, cx + r * 1.2, ty + 12)
    cr.curve_to(cx + r * 1.6, ty + 40, cx + r * 1.0, ty + 150, cx + r * 1.35, ty + 215)
    cr.close_path()
    kit.shape(cr, "maroon", (cx - 100, ty, cx + 100, ty + 220))
    cr.move_to(cx - r * 1.1, ty + 110)
    cr.curve_to(cx - r * 0.4, ty + 130, cx + r * 0.4, ty + 130, cx + r * 1.1, ty + 110)
    cr.set_source_rgb(*rgb("gold"))
    cr.set_line_width(8)
    cr.stroke()
    # lehenga spread on the floor
    sy = ty + 200

    def lehenga(cr):
        cr.move_to(cx - r * 1.4, sy)
        cr.line_to(cx + r * 1.4, sy)
        cr.curve_to(cx + r * 2.0, sy + 120, cx + w * 0.5 - 6, sy + 250, cx + w * 0.5 - 8, sy + 320)
        cr.curve_to(cx + 60, sy + 350, cx - 60, sy + 350, cx - w * 0.5 + 8, sy + 320)
        cr.curve_to(cx - w * 0.5 + 6, sy + 250, cx - r * 2.0, sy + 120, cx - r * 1.4, sy)
        cr.close_path()
    lehenga(cr)
    kit.shape(cr, "rani", (cx - w / 2, sy, cx + w / 2, sy + 340))
    # its bands and paisleys stay on the cloth
    cr.save()
    lehenga(cr)
    cr.clip()
    for k in range(3):
        yy = sy + 80 + k * 85
        cr.move_to(cx - w * 0.2 - k * 30, yy)
        cr.curve_to(cx - 40, yy + 20, cx + 40, yy + 20, cx + w * 0.2 + k * 30, yy)
        cr.set_source_rgb(*rgb("gold"))
        cr.set_line_width(6)
        cr.stroke()
        for i in range(-3 - k, 4 + k):
            kit.paisley_path(cr, cx + i * 34, yy + 38, 12, 0.3)
            cr.set_source_rgb(*rgb("gold_light"))
            cr.fill()
    cr.restore()
    cr.move_to(cx - w * 0.5 + 10, sy + 318)
    cr.curve_to(cx - 60, sy + 348, cx + 60, sy + 348, cx + w * 0.5 - 10, sy + 318)
    cr.set_source_rgb(*rgb("gold"))
    cr.set_line_width(12)
    cr.stroke()
    # the resting hand over the lehenga, with its bangles
    palm, fingers, nails = kit.relaxed_hand(resting[-2][:2], resting[-1][:2], 10.5, -1, 0.4)
    kit.paint_union(cr, [lambda c, j=j: kit.limb_path(c, j) for j in [palm] + fingers], "skin",
                    (cx + r, ty + 200, cx + r * 1.8, ty + 280), line=2.5)
    kit.hand_details(cr, palm, fingers, nails, kit.BRIDE, line=1.4)
    for k in range(3):
        ellipse_path(cr, cx + r * 1.5, ty + 190 + k * 8, 14, 4.5)
        cr.set_source_rgb(*rgb("rani" if k % 2 else "gold"))
        cr.set_line_width(5)
        cr.stroke()
    # feet with mehndi peeking out
    for sx in (-1, 1):
        fx, fy = cx + sx * 48, sy + 360
        ellipse_path(cr, fx, fy, 30, 18)
        kit.shape(cr, "skin", (fx - 30, fy - 18, fx + 30, fy + 18))
        for i in range(5):
            ellipse_path(cr, fx - sx * 20 + sx * i * 10, fy - 14, 5, 5)
            cr.set_source_rgb(*rgb("mehndi"))
            cr.fill()
        ellipse_path(cr, fx, fy + 2, 8, 6)
        cr.set_source_rgb(*rgb("mehndi"))
        cr.fill()
    # head
    bride_head(cr, cx, hy, r, "rani")
    # the shown palm, turned at the wrist, and the bangles round the wrist
    # across the forearm
    along = math.atan2(wrist[1] - elbow[1], wrist[0] - elbow[0]) + math.pi / 2
    for k in range(3):
        cr.save()
        cr.translate(wrist[0] + (elbow[0] - wrist[0]) * (0.1 + k * 0.1),
                     wrist[1] + (elbow[1] - wrist[1]) * (0.1 + k * 0.1))
        cr.rotate(along)
        ellipse_path(cr, 0, 0, 15.5, 5)
        cr.restore()
        cr.set_source_rgb(*rgb("rani" if k % 2 else "gold"))
        cr.set_line_width(5)
        cr.stroke()
    size = 58
    cr.save()
    cr.translate(*wrist)
    cr.rotate(math.radians(6))
    cr.translate(0, -size * 0.86)
    hand_path(cr, 0, 0, size)
    kit.shape(cr, "skin", (-size * 0.8, -size * 1.2, size * 0.8, size * 0.9))
    mehndi_marks(cr, 0, 0, size)
    # the crease across the wrist where the hand bends back
    cr.move_to(-size * 0.34, size * 0.8)
    cr.curve_to(-size * 0.1, size * 0.74, size * 0.1, size * 0.74, size * 0.3, size * 0.8)
    cr.set_source_rgba(*kit.BRIDE["skin_shade"], 0.9)
    cr.set_line_width(2)
    cr.stroke()
    cr.restore()
    # necklace
    cr.arc(cx, hy + r * 1.1, r * 0.45, 0.15 * math.pi, 0.85 * math.pi)
    cr.set_source_rgb(*rgb("gold"))
    cr.set_line_width(8)
    cr.stroke()


def foot_path(cr, cx, cy, s):
    """A foot seen from above, toes up."""
    cr.move_to(cx - s * 0.3, cy + s * 0.9)
    cr.curve_to(cx - s * 0.45, cy + s * 0.3, cx - s * 0.5, cy - s * 0.3, cx - s * 0.35, cy - s * 0.55)
    cr.curve_to(cx - s * 0.2, cy - s * 0.75, cx + s * 0.3, cy - s * 0.75, cx + s * 0.4, cy - s * 0.45)
    cr.curve_to(cx + s * 0.5, cy - s * 0.1, cx + s * 0.35, cy + s * 0.4, cx + s * 0.3, cy + s * 0.9)
    cr.close_path()


def foot(cr, cx, cy, s):
    foot_path(cr, cx, cy, s)
    kit.shape(cr, "skin", (cx - s * 0.5, cy - s, cx + s * 0.5, cy + s))
    toes = ((-0.3, -0.72, 0.12), (-0.08, -0.82, 0.1), (0.1, -0.8, 0.09), (0.25, -0.72, 0.08), (0.37, -0.6, 0.07))
    for (tx, ty, tr) in toes:
        ellipse_path(cr, cx + s * tx, cy + s * ty, s * tr, s * tr * 1.1)
        kit.shape(cr, "skin", (cx - s, cy - s, cx + s, cy))
    cr.set_source_rgb(*rgb("mehndi"))
    cr.set_line_width(max(1.5, s * 0.035))
    cr.arc(cx, cy - s * 0.05, s * 0.18, 0, 2 * math.pi)
    cr.stroke()
    for i in range(6):
        a = 2 * math.pi * i / 6
        kit.paisley_path(cr, cx + math.cos(a) * s * 0.27, cy - s * 0.05 + math.sin(a) * s * 0.27, s * 0.1, a + math.pi / 2)
        cr.fill()
    for k in range(3):
        cr.move_to(cx - s * 0.3, cy + s * (0.35 + k * 0.12))
        cr.line_to(cx + s * 0.3, cy + s * (0.35 + k * 0.12))
        cr.stroke()


def draw_level_button(kind):
    def draw(cr, w, h):
        H = kit.round_space(cr, h, F_SQ)
        r = w / 2 - 6
        cx, cy = w / 2, r + 4
        ri = medallion(cr, cx, cy, r, "emerald" if kind == 1 else "peacock")
        cr.save()
        ellipse_path(cr, cx, cy, ri - 2, ri - 2)
        cr.clip()
        kit.sunburst(cr, cx, cy, ri, 16, "ivory", 0.5)
        if kind == 1:
            hand_path(cr, cx, cy + ri * 0.15, ri * 0.78)
            kit.shape(cr, "skin", (cx - ri, cy - ri, cx + ri, cy + ri))
            mehndi_marks(cr, cx, cy + ri * 0.15, ri * 0.78)
        else:
            foot(cr, cx - ri * 0.28, cy + ri * 0.1, ri * 0.75)
            cr.save()
            cr.translate(cx + ri * 0.28, 0)
            cr.scale(-1, 1)
            foot(cr, 0, cy + ri * 0.1, ri * 0.75)
            cr.restore()
        cr.restore()
        ribbon(cr, cx, H - 26, w - 40, 42, "HAND" if kind == 1 else "FOOT", "maroon", 24)
    return draw


def draw_dressup_thumb(kind):
    def draw(cr, w, h):
        H = kit.round_space(cr, h, F_SQ)
        x0, y0, x1, y1 = 10, 10, w - 10, H - 60
        bg = "rose" if kind == 1 else "sky"
        arch_window(cr, x0, y0, x1, y1, 6, (16, 18, 14), [(0, lighten(bg, 0.5)), (1, bg)])
        cx = w / 2
        kit.sunburst(cr, cx, H * 0.4, w * 0.6, 16, "ivory", 0.5)
        if kind == 1:
            full_bride(cr, cx, H * 0.4, 74)
        else:
            full_groom(cr, cx, H * 0.42, 70)
        cr.restore()
        ribbon(cr, cx, H - 38, w - 40, 54, "BRIDE" if kind == 1 else "GROOM", "maroon", 30)
    return draw


# ---------------------------------------------------------------------------
# Poster and more-games button (a cross-promotion of our sweets game)

def laddoo(cr, x, y, r):
    ellipse_path(cr, x, y, r, r)
    kit.fill_lit(cr, x, y, r, [(0, lighten("marigold", 0.4)), (1, darken("saffron", 0.1))])
    kit.outline(cr, 2.5)
    rnd = random.Random(int(x * 7 + y))
    for _ in range(int(r / 2)):
        a, d = rnd.uniform(0, 6.28), rnd.uniform(0, r * 0.8)
        ellipse_path(cr, x + math.cos(a) * d, y + math.sin(a) * d, 1.6, 1.6)
        cr.set_source_rgba(1, 0.9, 0.6, 0.8)
        cr.fill()


def jalebi(cr, x, y, r):
    cr.move_to(x, y)
    for i in range(1, 60):
        a = i * 0.33
        d = r * i / 60
        cr.line_to(x + math.cos(a) * d, y + math.sin(a) * d)
    kit.rod(cr, "outline", r * 0.28, "saffron", r * 0.18)


def barfi(cr, x, y, s, color="emerald"):
    cr.move_to(x, y - s)
    cr.line_to(x + s, y)
    cr.line_to(x, y + s)
    cr.line_to(x - s, y)
    cr.close_path()
    kit.shape(cr, lighten(color, 0.3), (x - s, y - s, x + s, y + s))
    cr.move_to(x - s * 0.4, y - s * 0.2)
    cr.line_to(x + s * 0.2, y - s * 0.5)
    cr.set_source_rgba(1, 1, 1, 0.7)
    cr.set_line_width(3)
    cr.stroke()


def thali_of_sweets(cr, cx, cy, r):
    ellipse_path(cr, cx, cy + r * 0.06, r, r * 0.42)
    cr.set_source_rgba(0, 0, 0, 0.2)
    cr.fill()
    ellipse_path(cr, cx, cy, r, r * 0.4)
    kit.shape(cr, "gold", (cx - r, cy - r * 0.4, cx + r, cy + r * 0.4))
    ellipse_path(cr, cx, cy, r * 0.84, r * 0.32)
    kit.shape(cr, "gold_light", (cx - r, cy - r * 0.3, cx + r, cy + r * 0.3))
    for (dx, dy) in ((-0.45, -0.05), (-0.2, -0.12), (0.05, -0.1), (-0.32, 0.1), (-0.05, 0.08)):
        laddoo(cr, cx + r * dx, cy + r * dy - r * 0.12, r * 0.15)
    jalebi(cr, cx + r * 0.42, cy - r * 0.12, r * 0.2)
    barfi(cr, cx + r * 0.3, cy + r * 0.1, r * 0.1, "emerald")
    barfi(cr, cx + r * 0.55, cy + r * 0.08, r * 0.1, "rose")


def draw_poster(cr, w, h):
    H = kit.round_space(cr, h, F_SQ)
    rounded_rect_path(cr, 4, 8, w - 8, H - 12, 40)
    cr.set_source_rgba(0, 0, 0, 0.3)
    cr.fill()
    rounded_rect_path(cr, 4, 4, w - 8, H - 12, 40)
    kit.shape(cr, "gold", (0, 0, w, H))
    rounded_rect_path(cr, 24, 24, w - 48, H - 52, 28)
    kit.set_gradient(cr, 0, 24, 0, H - 28, [(0, lighten("peacock", 0.2)), (1, darken("peacock", 0.35))])
    cr.fill_preserve()
    kit.outline(cr, 3)
    cr.save()
    rounded_rect_path(cr, 24, 24, w - 48, H - 52, 28)
    cr.clip()
    kit.sunburst(cr, w / 2, H * 0.5, 600, 22, "turmeric", 0.35)
    kit.mandala(cr, w / 2, H * 0.5, 240, ("gold_light", "ivory", "turmeric"), 0.2)
    rnd = random.Random(5)
    for _ in range(30):
        kit.sparkle(cr, rnd.uniform(40, w - 40), rnd.uniform(40, H - 40), rnd.uniform(5, 13), (1, 1, 0.8), 0.8)
    cr.restore()
    kit.plain_text(cr, "NEW GAME!", w / 2, H * 0.1, 40, "turmeric", "outline")
    kit.title_text(cr, "Mithai", w / 2, H * 0.22, 110, "saffron", "ivory")
    kit.title_text(cr, "Magic", w / 2, H * 0.34, 96, "rani", "ivory")
    thali_of_sweets(cr, w / 2, H * 0.6, 270)
    kit.plain_text(cr, "Cook sweets for the wedding!", w / 2, H * 0.76, 30, "ivory", "outline")
    # play-now button
    bw, bh = 330, 100
    x0, y0 = w / 2 - bw / 2, H * 0.83
    rounded_rect_path(cr, x0, y0 + 6, bw, bh, 50)
    cr.set_source_rgba(0, 0, 0, 0.3)
    cr.fill()
    rounded_rect_path(cr, x0, y0, bw, bh, 50)
    kit.shape(cr, "emerald", (x0, y0, x0, y0 + bh))
    rounded_rect_path(cr, x0 + 20, y0 + 8, bw - 40, bh * 0.35, 20)
    cr.set_source_rgba(1, 1, 1, 0.3)
    cr.fill()
    kit.plain_text(cr, "PLAY NOW", w / 2, y0 + bh / 2 + 2, 46, "ivory", "outline")


def draw_close(cr, w, h):
    H = kit.round_space(cr, h, F_SQ)
    cx, cy, r = w / 2, H / 2 - 3, w / 2 - 6
    kit.circle_button(cr, cx, cy, r, (0.86, 0.16, 0.2), "gold")
    s = r * 0.38
    for (a, b) in (((-1, -1), (1, 1)), ((-1, 1), (1, -1))):
        cr.move_to(cx + s * a[0], cy + s * a[1])
        cr.line_to(cx + s * b[0], cy + s * b[1])
    kit.rod(cr, "outline", r * 0.34, (1, 1, 1), r * 0.22)


def draw_black(cr, w, h):
    cr.set_source_rgb(0, 0, 0)
    cr.paint()


def draw_icon(cr, w, h):
    H = kit.round_space(cr, h, F_SQ)
    rounded_rect_path(cr, 2, 2, w - 4, H - 4, 22)
    kit.set_gradient(cr, 0, 0, 0, H, [(0, lighten("peacock", 0.35)), (1, darken("peacock", 0.3))])
    cr.fill()
    cr.save()
    rounded_rect_path(cr, 2, 2, w - 4, H - 4, 22)
    cr.clip()
    kit.sunburst(cr, w / 2, H * 0.45, w, 14, "turmeric", 0.45)
    thali_of_sweets(cr, w / 2, H * 0.58, w * 0.42)
    kit.plain_text(cr, "Mithai", w / 2, H * 0.2, 22, "turmeric", "outline")
    cr.restore()


def draw_more_button(cr, w, h):
    H = kit.round_space(cr, h, F_SQ)
    # a golden frame with a window for the icon behind it
    ix, iy = ICON_POS[0], (h - ICON_POS[1]) * F_SQ
    win = ICON_W - 12
    rounded_rect_path(cr, 6, 6, w - 12, H - 12, 26)
    rounded_rect_path(cr, ix - win / 2, iy - win / 2, win, win, 16)
    cr.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    kit.fill_shaded(cr, "gold", 0, 0, w * 0.4, H)
    kit.outline(cr)
    rounded_rect_path(cr, ix - win / 2, iy - win / 2, win, win, 16)
    kit.outline(cr, 3)
    cr.set_fill_rule(cairo.FILL_RULE_WINDING)
    ly = H - 28
    rounded_rect_path(cr, 10, ly - 20, w - 20, 40, 12)
    kit.shape(cr, "rani", (0, ly - 20, 0, ly + 20))
    kit.plain_text(cr, "MORE", w / 2, ly, 22, "ivory", "outline")
    for x in (18, w - 18):
        kit.sparkle(cr, x, 20, 9, (1, 1, 0.85))


def draw_rays(cr, w, h):
    # Rotating rays: drawn round in the picture so they do not wobble as
    # they turn (the squeeze is only 5 % here).
    cx, cy = w / 2, h / 2
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, w / 2)
    g.add_color_stop_rgba(0, 1, 0.95, 0.6, 1.0)
    g.add_color_stop_rgba(0.5, 1, 0.85, 0.3, 0.85)
    g.add_color_stop_rgba(1, 1, 0.85, 0.3, 0.0)
    for i in range(18):
        a0 = 2 * math.pi * i / 18
        cr.move_to(cx, cy)
        cr.arc(cx, cy, w / 2, a0, a0 + math.pi / 18)
        cr.close_path()
    cr.set_source(g)
    cr.fill()
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, w * 0.35)
    g.add_color_stop_rgba(0, 1, 1, 0.85, 0.7)
    g.add_color_stop_rgba(1, 1, 1, 0.85, 0.0)
    cr.set_source(g)
    cr.arc(cx, cy, w * 0.35, 0, 2 * math.pi)
    cr.fill()


# ---------------------------------------------------------------------------

def build(ctx):
    for k in (1, 2):
        splash = kit.full_bleed(lambda cr, w, h, phase=k - 1: draw_loading(cr, w, h, phase))
        ctx.file("Loadingscrren%d.jpg" % k, jpeg_of(768, kit.BLEED_H, splash),
                 "image", width=768, height=kit.BLEED_H, scene="loading")
    ctx.png("Loadingscrren3.png", 480, 30, draw_loading_bar, scene="loading")

    ctx.png("MS_Bg.png", 768, kit.BLEED_H, kit.full_bleed(draw_title_bg), scene="title")
    ctx.png("MS_Title1.png", 640, kit.round_height(300, F_SQ), draw_title, scene="title")
    ctx.png("MS_Play.png", 220, kit.round_height(220, F_SQ), draw_play, scene="title")
    ctx.png("MS_Sound-on.png", 120, kit.round_height(120, F_SQ), draw_sound(True), scene="title")
    ctx.png("MS_Sound-off.png", 120, kit.round_height(120, F_SQ), draw_sound(False), scene="title")
    ctx.png("MS_rate-us.png", 110, kit.round_height(110, F_SQ), draw_small_icon_button("rate"), scene="title")
    ctx.png("MS_more-apps.png", 110, kit.round_height(110, F_SQ), draw_small_icon_button("more"), scene="title")
    ctx.png("menu.png", 100, kit.round_height(100, F_SQ), draw_menu, scene="title")

    ctx.png("Black_bg.png", 800, 1600, draw_black, scene="title")
    ctx.png("Banner2.png", POSTER_W, POSTER_H, draw_poster, scene="title")
    ctx.png("close.png", CLOSE_W, kit.round_height(CLOSE_W, F_SQ), draw_close, scene="title")
    ctx.png("moreGame_btn.png", MORE_W, MORE_H, draw_more_button, scene="title")
    ctx.png("moreGame_btnRays.png", 250, 250, draw_rays, scene="title")
    ctx.png("icon5.png", ICON_W, kit.round_height(ICON_W, F_SQ), draw_icon, scene="title")

    ctx.png("l-screen-BG.png", 768, kit.BLEED_H, kit.full_bleed(draw_level_bg), scene="levels")
    for n in range(1, 9):
        ctx.png("LS_Thumb%d.png" % n, THUMB_W, THUMB_H, draw_thumb(n), scene="levels")
    ctx.png("VideoAdBtn.png", 66, kit.round_height(66, F_PLAIN), draw_video_badge, scene="levels")

    ctx.png("Dressup_work_Bg.png", 768, kit.BLEED_H, kit.full_bleed(draw_dressup_bg), scene="levels")
    # wider than she is, for the room her raised hand takes beside her
    ctx.png("mahendi-lvl-scrn_char.png", 340, kit.round_height(800, F_SQ), draw_mehndi_char, scene="levels")
    for k in (1, 2):
        ctx.png("Mahendi_Level_%d.png" % k, 240, kit.round_height(290, F_SQ), draw_level_button(k), scene="levels")
        ctx.png("LS_Dressup_Thumb_%d.png" % k, 320, kit.round_height(440, F_SQ), draw_dressup_thumb(k), scene="levels")
