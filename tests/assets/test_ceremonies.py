"""Geometry of the ceremony pictures (ring cards, gajra, mandap, invitation) at
the places where the scenes put them.

Run: /usr/bin/python3 tests/assets/test_ceremonies.py ASSETDIR
(or with SHAADI_ASSET_DIR set). Positions are design points, origin bottom-left.
"""

import functools
import itertools
import os
import sys
import unittest

import numpy as np
from PIL import Image

ASSETS = None
MIN_TOUCH = 64


@functools.lru_cache(maxsize=None)
def load(name):
    path = os.path.join(ASSETS, name)
    if not os.path.exists(path):
        raise AssertionError("missing picture " + name)
    return Image.open(path).convert("RGBA")


@functools.lru_cache(maxsize=None)
def alpha(name):
    return np.asarray(load(name))[:, :, 3]


def box(name, pos, scale=(1.0, 1.0)):
    """The node's box (x0, y0, x1, y1) in its parent's space, anchor at the centre."""
    w, h = load(name).size
    (x, y), (sx, sy) = pos, scale
    return (x - w * sx / 2, y - h * sy / 2, x + w * sx / 2, y + h * sy / 2)


def paint_box(name, pos, scale=(1.0, 1.0)):
    """The box of the picture's visible paint, in its parent's space."""
    a = alpha(name)
    h, w = a.shape
    ys, xs = np.nonzero(a > 20)
    (x, y), (sx, sy) = pos, scale
    return (x + (xs.min() - w / 2) * sx, y + (h / 2 - ys.max() - 1) * sy,
            x + (xs.max() + 1 - w / 2) * sx, y + (h / 2 - ys.min()) * sy)


def alpha_at(name, pos, point, scale=(1.0, 1.0)):
    a = alpha(name)
    h, w = a.shape
    px = int((point[0] - pos[0]) / scale[0] + w / 2)
    py = int(h / 2 - (point[1] - pos[1]) / scale[1])
    if not (0 <= px < w and 0 <= py < h):
        return 0
    return int(a[py, px])


def overlaps(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def inside(inner, outer):
    return outer[0] <= inner[0] and outer[1] <= inner[1] and inner[2] <= outer[2] and inner[3] <= outer[3]


def grown(b, k):
    """The box scaled by k about its centre (a button's tap bounce)."""
    cx, cy = (b[0] + b[2]) / 2, (b[1] + b[3]) / 2
    return (cx + (b[0] - cx) * k, cy + (b[1] - cy) * k, cx + (b[2] - cx) * k, cy + (b[3] - cy) * k)


class Checks(unittest.TestCase):
    def assert_touchable(self, name, b):
        self.assertGreaterEqual(b[2] - b[0], MIN_TOUCH, name + " too narrow to touch")
        self.assertGreaterEqual(b[3] - b[1], MIN_TOUCH, name + " too low to touch")

    def assert_apart(self, named_boxes):
        for (n1, b1), (n2, b2) in itertools.combinations(named_boxes, 2):
            self.assertFalse(overlaps(b1, b2), "%s overlaps %s" % (n1, n2))


class EveryPicture(Checks):
    SETS = [
        ("EV_RingCere_%d.png", range(1, 9)),
        ("Panle_item_%d.png", range(1, 11)),
        ("gajara_use_%d.png", range(1, 11)),
        ("mandup_wall%d.png", range(1, 6)),
        ("mandup_carpet%d.png", range(1, 6)),
        ("mandup_piller%d.png", range(1, 6)),
        ("mandup_piller_back%d.png", range(1, 6)),
        ("mandup_kund%d.png", range(1, 6)),
        ("mandup_decoration%d.png", range(1, 6)),
        ("MD_FIre%d.png", range(1, 6)),
        ("mandup_button%d.png", range(1, 7)),
        ("IV_frameUse_%d.png", range(1, 11)),
        ("IV_CardUse_%d.png", range(1, 11)),
        ("IV_StickerUse_%d.png", range(1, 11)),
        ("IV_TextUse_%d.png", range(1, 11)),
        ("IV_maintool_%d.png", range(1, 5)),
    ]
    SINGLES = ["RingCere_Bg.png", "RingCere_ring.png", "RingCere_Close.png", "gajara_bg.png",
               "gajara_penal.png", "character_gajra.png", "r-arrow.png", "l-arrow.png",
               "Panel_mandap.png", "Mandap_Next.png", "IV_Bg.png"]

    def test_every_design_exists_and_a_set_shares_one_size(self):
        for name in self.SINGLES:
            load(name)
        for pattern, numbers in self.SETS:
            sizes = {load(pattern % n).size for n in numbers}
            self.assertEqual(len(sizes), 1, pattern + " designs differ in size, so switching shifts them")

    def test_designs_of_a_set_differ(self):
        for pattern, numbers in self.SETS:
            pictures = [np.asarray(load(pattern % n)) for n in numbers]
            for (i, a), (j, b) in itertools.combinations(enumerate(pictures, 1), 2):
                diff = np.abs(a.astype(int) - b.astype(int)).mean()
                self.assertGreater(diff, 3.0, "%s: designs %d and %d look alike" % (pattern, i, j))

    def test_backgrounds_are_opaque_everywhere(self):
        for name in ("RingCere_Bg.png", "gajara_bg.png", "IV_Bg.png"):
            self.assertEqual(int(alpha(name).min()), 255, name + " has holes")


class RingCeremony(Checks):
    SLOTS = [(x, y) for y in (788, 637, 486, 335) for x in (128, 298, 468, 638)]
    FACE_OFFSET = (2, -4)

    def test_cards_never_overlap_whatever_the_shuffle(self):
        # Any card can land on any slot, face up (shifted) or face down.
        boxes = []
        for i, (x, y) in enumerate(self.SLOTS):
            boxes.append(("cover at slot %d" % i, box("RingCere_Close.png", (x, y))))
            for p in range(1, 9):
                face = box("EV_RingCere_%d.png" % p, (x + self.FACE_OFFSET[0], y + self.FACE_OFFSET[1]))
                boxes.append(("face %d at slot %d" % (p, i), face))
        for (n1, b1), (n2, b2) in itertools.combinations(boxes, 2):
            if n1.split(" at ")[1] != n2.split(" at ")[1]:
                self.assertFalse(overlaps(b1, b2), "%s overlaps %s" % (n1, n2))

    def test_cards_are_touchable_and_faces_hide_under_covers(self):
        cover = box("RingCere_Close.png", (0, 0))
        self.assert_touchable("card", cover)
        for p in range(1, 9):
            self.assertEqual(load("EV_RingCere_%d.png" % p).size, load("RingCere_Close.png").size)

    def test_ring_lies_under_the_grid(self):
        ring = paint_box("RingCere_ring.png", (383, 560))
        cards = [box("RingCere_Close.png", s) for s in self.SLOTS]
        grid = (min(b[0] for b in cards), min(b[1] for b in cards),
                max(b[2] for b in cards), max(b[3] for b in cards))
        self.assertTrue(inside(ring, grid), "the ring shows outside the card grid")
        self.assertEqual(alpha_at("RingCere_ring.png", (383, 560), (383, 560)), 255)


class Gajra(Checks):
    PANEL = ("gajara_penal.png", (384, 107), (1.0, 1.15))
    THUMBS = [(242, 176), (516, 176)]
    ARROWS = [("l-arrow.png", (60, 173)), ("r-arrow.png", (708, 173))]
    WORN = (360, 537)
    BRIDE = (379, 483)

    def test_styles_and_arrows_sit_inside_the_panel_apart(self):
        panel = box(*self.PANEL)
        for n in range(1, 11):
            name = "Panle_item_%d.png" % n
            b = box(name, self.THUMBS[(n - 1) % 2])
            self.assert_touchable(name, b)
            self.assertTrue(inside(grown(b, 1.1), panel), name + " leaves the panel")
        page = [("style", box("Panle_item_1.png", t)) for t in self.THUMBS]
        for name, pos in self.ARROWS:
            b = box(name, pos)
            self.assert_touchable(name, b)
            self.assertTrue(inside(b, panel), name + " leaves the panel")
            page.append((name, b))
        self.assert_apart([(n, grown(b, 1.1)) for n, b in page])

    def test_every_gajra_sits_on_the_bun_above_the_panel(self):
        self.assertEqual(alpha_at("character_gajra.png", self.BRIDE, self.WORN), 255)
        panel_top = box(*self.PANEL)[3]
        for n in range(1, 11):
            name = "gajara_use_%d.png" % n
            paint = paint_box(name, self.WORN)
            self.assertGreater(paint[1], panel_top, name + " hangs behind the panel")
            head = paint_box("character_gajra.png", self.BRIDE)
            self.assertTrue(inside(paint, head), name + " sticks out of the bride's picture")


class Mandap(Checks):
    PANEL = ("Panel_mandap.png", (383, 116), (1.0, 1.5))
    PAGES = [[(1, (163, 137)), (2, (392, 137)), (3, (621, 137))], [(5, (223, 137)), (6, (561, 137))]]
    ARROWS = [((53, 134), (-0.7, 0.7)), ((728, 134), (0.7, 0.7))]
    OBJECTS = {"mandup_wall%d.png": (384, 801), "mandup_carpet%d.png": (384, 236),
               "mandup_piller_back%d.png": (384, 624), "mandup_piller%d.png": (384, 574),
               "mandup_kund%d.png": (360, 272), "mandup_decoration%d.png": (378, 604)}
    FIRE = (382, 380)

    def test_buttons_and_arrows_sit_inside_the_panel_apart(self):
        panel = box(*self.PANEL)
        for page in self.PAGES:
            named = []
            for n, pos in page:
                name = "mandup_button%d.png" % n
                b = box(name, pos)
                self.assert_touchable(name, b)
                self.assertTrue(inside(b, panel), name + " leaves the panel")
                named.append((name, b))
            for pos, (sx, sy) in self.ARROWS:
                b = box("Mandap_Next.png", pos, (abs(sx), sy))
                self.assert_touchable("arrow", b)
                # the arrow bounces up to 0.8 when touched
                big = box("Mandap_Next.png", pos, (0.8, 0.8))
                self.assertTrue(inside(big, panel), "arrow leaves the panel")
                named.append(("arrow at %d" % pos[0], big))
            self.assert_apart(named)

    def test_wall_and_carpet_cover_the_whole_screen(self):
        # No background picture: every design of the wall and the carpet together
        # must fill the layer, for every combination of designs.
        for wall, carpet in itertools.product(range(1, 6), repeat=2):
            covered = np.zeros((1024, 768), bool)
            for name, pos in (("mandup_wall%d.png" % wall, (384, 801)), ("mandup_carpet%d.png" % carpet, (384, 236))):
                a = alpha(name)
                h, w = a.shape
                top = int(round(1024 - (pos[1] + h / 2)))
                left = int(round(pos[0] - w / 2))
                ys0, ys1 = max(0, top), min(1024, top + h)
                xs0, xs1 = max(0, left), min(768, left + w)
                covered[ys0:ys1, xs0:xs1] |= a[ys0 - top:ys1 - top, xs0 - left:xs1 - left] == 255
            self.assertTrue(covered.all(), "wall %d and carpet %d leave a hole" % (wall, carpet))

    def test_fire_burns_in_every_kund_and_pillars_stand_above_the_panel(self):
        for n in range(1, 6):
            fire = paint_box("MD_FIre%d.png" % n, self.FIRE)
            base = ((fire[0] + fire[2]) / 2, fire[1] + 12)
            self.assertEqual(alpha_at("mandup_kund1.png", self.OBJECTS["mandup_kund%d.png"], base), 255)
        panel_top = box(*self.PANEL)[3]
        for n in range(1, 6):
            for pattern in ("mandup_piller%d.png", "mandup_piller_back%d.png"):
                bottom = paint_box(pattern % n, self.OBJECTS[pattern])[1]
                self.assertGreater(bottom, panel_top - 20, (pattern % n) + " stands behind the panel")

    def test_objects_stay_on_screen(self):
        for pattern, pos in self.OBJECTS.items():
            for n in range(1, 6):
                paint = paint_box(pattern % n, pos)
                self.assertTrue(paint[0] >= -1 and paint[2] <= 769, (pattern % n) + " leaves the screen sideways")


class Invitation(Checks):
    FRAME = (384, 549)
    CARD = (384, 557)
    STICKER = (384, 716)
    TEXT = (400, 345)
    TOOLS = [(120, 181), (300, 181), (480, 181), (660, 181)]

    def test_card_lies_on_its_frame_with_a_border_showing(self):
        for d in range(1, 11):
            paper = paint_box("IV_CardUse_%d.png" % d, self.CARD)
            frame = "IV_frameUse_%d.png" % d
            x0, y0, x1, y1 = paper
            cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
            for point in ((x0 - 12, cy), (x1 + 12, cy), (cx, y0 - 12), (cx, y1 + 12)):
                self.assertEqual(alpha_at(frame, self.FRAME, point), 255, "%s shows no border at %s" % (frame, point))
            self.assertTrue(inside(paper, paint_box(frame, self.FRAME)), frame + " is smaller than the card")

    def test_sticker_and_text_sit_on_the_paper(self):
        for d in range(1, 11):
            paper = paint_box("IV_CardUse_%d.png" % d, self.CARD)
            for name, pos in (("IV_StickerUse_%d.png" % d, self.STICKER), ("IV_TextUse_%d.png" % d, self.TEXT)):
                self.assertTrue(inside(paint_box(name, pos), paper), name + " leaves the card")
            sticker = paint_box("IV_StickerUse_%d.png" % d, self.STICKER)
            text = paint_box("IV_TextUse_%d.png" % d, self.TEXT)
            self.assertFalse(overlaps(sticker, text))

    def test_tools_are_touchable_apart_and_below_the_card(self):
        named = []
        for n, pos in enumerate(self.TOOLS, 1):
            name = "IV_maintool_%d.png" % n
            b = box(name, pos)
            self.assert_touchable(name, b)
            named.append((name, grown(b, 1.1)))
        self.assert_apart(named)
        lowest_frame = min(paint_box("IV_frameUse_%d.png" % d, self.FRAME)[1] for d in range(1, 11))
        for name, b in named:
            self.assertLess(b[3], lowest_frame, name + " covers the card")


if __name__ == "__main__":
    if len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
        ASSETS = sys.argv.pop(1)
    else:
        ASSETS = os.environ.get("SHAADI_ASSET_DIR")
    if not ASSETS or not os.path.isdir(ASSETS):
        print("usage: test_ceremonies.py ASSETDIR (or set SHAADI_ASSET_DIR)", file=sys.stderr)
        sys.exit(2)
    unittest.main()
