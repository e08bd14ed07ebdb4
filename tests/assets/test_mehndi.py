"""Geometry of the mehndi pictures: the hand and foot check points lie on the
bare limb and on every design, the designs line up with the bare limb and
differ from each other, the panels hold their thumbnails, arrows and cone
without overlaps.

Run: /usr/bin/python3 tests/assets/test_mehndi.py ASSETDIR (or SHAADI_ASSET_DIR)."""

import os
import sys
import unittest

import numpy as np
from PIL import Image

ASSETS = None

HAND_POINTS = [
    (128, 295), (127, 425), (97, 513), (63, 567), (60, 622), (137, 690), (175, 761), (234, 792), (241, 668),
    (237, 582), (224, 520), (207, 459), (223, 370), (254, 328), (309, 397), (325, 470), (346, 502), (590, 270),
    (637, 363), (650, 410), (662, 469), (676, 519), (648, 583), (652, 674), (622, 727), (601, 756), (542, 795),
    (521, 735), (536, 548), (536, 520), (497, 418), (507, 297), (579, 262)]
FOOT_POINTS = [
    (182, 307), (311, 297), (273, 364), (262, 560), (286, 643), (286, 714), (250, 738), (210, 702), (196, 632),
    (196, 493), (137, 421), (102, 379), (129, 321), (209, 376), (205, 420), (259, 470), (277, 552), (483, 667),
    (472, 740), (447, 696), (448, 637), (466, 441), (478, 387), (500, 308), (563, 335), (614, 357), (659, 360),
    (670, 400), (608, 461), (593, 547), (562, 647), (563, 710), (512, 757), (532, 646), (523, 556), (522, 435),
    (552, 393), (582, 387), (591, 415), (569, 468)]

HAND_AT, HAND_DESIGN_AT, FOOT_AT = (384, 512), (385, 509), (385, 697)
DESIGNS = range(1, 11)
OPAQUE = 250
MIN_TARGET = 64


def load(name):
    return np.asarray(Image.open(os.path.join(ASSETS, name)).convert("RGBA"))


def size(name):
    with Image.open(os.path.join(ASSETS, name)) as im:
        return im.size


def alpha_at(img, at, point):
    h, w = img.shape[:2]
    ix, iy = int(point[0] - at[0] + w / 2.0), int(h / 2.0 - (point[1] - at[1]))
    if not (0 <= ix < w and 0 <= iy < h):
        return 0
    return int(img[iy, ix, 3])


def box(name, at, scale=(1.0, 1.0), offset=(0, 0)):
    """Bounding box (left, bottom, right, top) in design points of a node at
    `at` inside a parent placed at `offset`."""
    w, h = size(name)
    hw, hh = w * scale[0] / 2.0, h * scale[1] / 2.0
    x, y = at[0] + offset[0], at[1] + offset[1]
    return (x - hw, y - hh, x + hw, y + hh)


def inside(inner, outer):
    return outer[0] <= inner[0] and inner[2] <= outer[2] and outer[1] <= inner[1] and inner[3] <= outer[3]


def overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def on_screen(img, at):
    """The picture's pixels placed on the 768 x 1024 design area."""
    out = np.zeros((1024, 768, 4), np.uint8)
    h, w = img.shape[:2]
    left, top = int(round(at[0] - w / 2.0)), int(round(1024 - at[1] - h / 2.0))
    y0, x0 = max(0, top), max(0, left)
    y1, x1 = min(1024, top + h), min(768, left + w)
    out[y0:y1, x0:x1] = img[y0 - top:y1 - top, x0 - left:x1 - left]
    return out


LIMBS = (
    ("hand", HAND_POINTS, ("Hand.png", HAND_AT), ["hand_mhedi_Used_%d.png" % n for n in DESIGNS], HAND_DESIGN_AT),
    ("foot", FOOT_POINTS, ("Img_leg.png", FOOT_AT), ["Used_mehndi_%d.png" % n for n in DESIGNS], FOOT_AT),
)


class LimbTest(unittest.TestCase):
    def test_check_points_lie_on_the_bare_limb_and_every_design(self):
        for kind, points, bare, designs, design_at in LIMBS:
            for name, at in [bare] + [(d, design_at) for d in designs]:
                img = load(name)
                missing = [p for p in points if alpha_at(img, at, p) < OPAQUE]
                self.assertEqual(missing, [], "%s: no paint under these %s points" % (name, kind))

    def test_designs_lie_exactly_over_the_bare_limb(self):
        # The reveal canvas copies the bare limb over the design: outside the
        # henna they must be the same picture, or the edges would jump.
        for kind, _, (bare_name, bare_at), designs, design_at in LIMBS:
            bare = on_screen(load(bare_name), bare_at)
            for name in designs:
                design = on_screen(load(name), design_at)
                shape_differs = np.count_nonzero((bare[:, :, 3] > 128) != (design[:, :, 3] > 128))
                self.assertLess(shape_differs, 0.002 * np.count_nonzero(bare[:, :, 3] > 128), name)

    def test_the_ten_designs_differ_at_a_glance(self):
        for kind, _, (bare_name, bare_at), designs, design_at in LIMBS:
            bare = on_screen(load(bare_name), bare_at)[:, :, :3].astype(int)
            henna = []
            for name in designs:
                img = on_screen(load(name), design_at)[:, :, :3].astype(int)
                henna.append(np.abs(img - bare).sum(axis=2) > 60)
            painted = [np.count_nonzero(h) for h in henna]
            self.assertGreater(min(painted), 0.05 * np.count_nonzero(bare.sum(axis=2) > 0) / 4, kind)
            for i in range(len(henna)):
                for j in range(i + 1, len(henna)):
                    union = np.count_nonzero(henna[i] | henna[j])
                    same = np.count_nonzero(henna[i] & henna[j])
                    self.assertLess(same / union, 0.6, "%s designs %d and %d look alike" % (kind, i + 1, j + 1))


class PanelTest(unittest.TestCase):
    THUMB_LAYER_SHOWN = (0, 0)

    def test_thumbnail_panel_holds_arrows_and_thumbnails_apart(self):
        panel = box("Lag_panel.png", (385, 974))
        for pattern in ("hand_mhedi_thub_%d.png", "Lag_mhedi_thumb_%d.png"):
            row = [box("Lag_back.png", (64, 964)), box(pattern % 1, (276, 965)), box(pattern % 2, (514, 966)),
                   box("Lag_next.png", (713, 964))]
            for n in DESIGNS:
                row_box = box(pattern % n, (276, 965) if n % 2 else (514, 966))
                self.assertTrue(inside(row_box, panel), pattern % n)
                self.assertGreaterEqual(min(row_box[2] - row_box[0], row_box[3] - row_box[1]), MIN_TARGET)
            for b in row:
                self.assertTrue(inside(b, panel))
                self.assertGreaterEqual(min(b[2] - b[0], b[3] - b[1]), MIN_TARGET)
            for a, b in zip(row, row[1:]):
                self.assertFalse(overlap(a, b), pattern)

    def test_panel_out_of_sight_is_above_the_squeezed_screen(self):
        # Hidden, the layer stands 300 points up; in the 89 % scene the top of
        # the screen is at design height 512 + 512 / 0.89.
        top_of_screen = 512 + 512 / 0.89
        for name, at in (("Lag_panel.png", (385, 974)), ("hand_mhedi_thub_1.png", (276, 965)),
                         ("Lag_back.png", (64, 964))):
            self.assertGreater(box(name, at, offset=(0, 300))[1], top_of_screen, name)

    def test_bottom_panel_holds_the_design_button_and_the_cone(self):
        front = box("Lag_panel.png", (385, 120), (1, 1.7))
        items = [box("main_themb.png", (211, 152)), box("Lag_mhedi_thumb_1.png", (211, 152)),
                 box("Lag_kone.png", (575, 165)), box("Lag_kone1.png", (569, 160))]
        for b in items:
            self.assertTrue(inside(b, front), b)
        self.assertFalse(overlap(items[0], items[2]))
        self.assertGreaterEqual(min(items[2][2] - items[2][0], items[2][3] - items[2][1]), MIN_TARGET)
        # The plate hangs behind the cone's bowl at (97, 30) of the bowl's picture.
        cw, ch = size("Lag_kone.png")
        plate = box("Lag_thali.png", (575 - cw / 2.0 + 97, 165 - ch / 2.0 + 30))
        self.assertTrue(inside(plate, front))

    def test_used_cone_tip_is_above_the_finger(self):
        # Strokes are stamped 45 points above the touch: the tip is drawn there.
        cone = load("Used_kone.png")
        h, w = cone.shape[:2]
        self.assertGreaterEqual(alpha_at(cone, (0, 0), (-8, 45)), 128)
        self.assertEqual(alpha_at(cone, (0, 0), (-8, 70)), 0)


if __name__ == "__main__":
    ASSETS = sys.argv[1] if len(sys.argv) > 1 else os.environ.get("SHAADI_ASSET_DIR")
    if not ASSETS:
        sys.exit("usage: test_mehndi.py ASSETDIR (or set SHAADI_ASSET_DIR)")
    unittest.main(argv=sys.argv[:1])
