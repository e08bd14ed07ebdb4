"""Geometry of the haldi pictures: the groom's check points lie on paint, the
tools stand on their shelf without touching each other, the bowl's parts and
the pouring frames line up.

Run: /usr/bin/python3 tests/assets/test_haldi.py ASSETDIR (or SHAADI_ASSET_DIR)."""

import os
import sys
import unittest

import numpy as np
from PIL import Image

ASSETS = None

GROOM_POINTS = [
    (68, 67), (63, 122), (60, 167), (57, 200), (66, 269), (63, 294), (73, 336), (96, 382), (100, 424),
    (109, 466), (140, 505), (165, 534), (143, 547), (196, 533), (167, 491), (179, 469), (244, 469),
    (283, 462), (313, 457), (321, 487), (375, 521), (366, 542), (357, 562), (313, 571), (279, 572),
    (256, 561), (236, 541), (240, 512), (272, 477), (332, 464), (373, 453), (399, 456), (434, 491),
    (456, 512), (472, 527), (486, 534), (499, 541), (523, 537), (526, 501), (529, 476), (542, 431),
    (553, 399), (558, 374), (571, 322), (581, 286), (578, 198), (573, 172), (563, 141), (548, 106),
    (529, 71), (528, 63), (528, 63), (591, 308), (579, 319), (542, 360), (528, 398), (508, 415),
    (298, 722), (281, 715), (279, 676), (284, 675), (366, 687), (376, 690), (383, 704), (385, 711)]

OPAQUE = 250
MIN_TARGET = 64


def load(name):
    path = os.path.join(ASSETS, name)
    return np.asarray(Image.open(path).convert("RGBA"))


def size(name):
    with Image.open(os.path.join(ASSETS, name)) as im:
        return im.size


def alpha_at(img, at, point, scale=(1.0, 1.0)):
    """Alpha of the picture of a node at `at` (anchor centre) under a design
    point; 0 outside the picture."""
    h, w = img.shape[:2]
    x = (point[0] - at[0]) / scale[0] + w / 2.0
    y = h / 2.0 - (point[1] - at[1]) / scale[1]
    ix, iy = int(x), int(y)
    if not (0 <= ix < w and 0 <= iy < h):
        return 0
    return int(img[iy, ix, 3])


def box(name, at, scale=(1.0, 1.0)):
    """The node's bounding box in design points: (left, bottom, right, top)."""
    w, h = size(name)
    hw, hh = w * scale[0] / 2.0, h * scale[1] / 2.0
    return (at[0] - hw, at[1] - hh, at[0] + hw, at[1] + hh)


def overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


class GroomTest(unittest.TestCase):
    def test_check_points_lie_on_both_grooms(self):
        for name, at in (("Boy_haldi_Character1.png", (386, 460)), ("Boy_haldi_Haldi.png", (384, 409))):
            img = load(name)
            bare = [p for p in GROOM_POINTS if alpha_at(img, at, p) < OPAQUE]
            self.assertEqual(bare, [], "%s has no paint under these check points" % name)

    def test_clean_and_haldi_grooms_share_one_outline(self):
        # The reveal canvas holds the clean groom over the haldi groom: their
        # silhouettes must coincide on screen.
        clean, haldi = load("Boy_haldi_Character1.png"), load("Boy_haldi_Haldi.png")
        mask_clean = np.zeros((1024, 768), bool)
        mask_haldi = np.zeros((1024, 768), bool)
        for img, at, mask in ((clean, (386, 460), mask_clean), (haldi, (384, 409), mask_haldi)):
            h, w = img.shape[:2]
            left, top = int(at[0] - w / 2), int(1024 - at[1] - h / 2)
            for_screen(img[:, :, 3] > 128, left, top, mask)
        differ = np.count_nonzero(mask_clean != mask_haldi)
        self.assertLess(differ, 0.005 * np.count_nonzero(mask_clean))

    def test_blink_covers_the_eyes_on_the_face(self):
        face = load("Boy_haldi_Character1.png")
        w, h = size("Boy_haldi_Eb.png")
        for corner in ((335 - w / 2 + 6, 762 - h / 2 + 6), (335 + w / 2 - 6, 762 + h / 2 - 6)):
            self.assertGreaterEqual(alpha_at(face, (386, 460), corner), OPAQUE)


def for_screen(mask_img, left, top, out):
    h, w = mask_img.shape
    y0, x0 = max(0, top), max(0, left)
    y1, x1 = min(out.shape[0], top + h), min(out.shape[1], left + w)
    out[y0:y1, x0:x1] = mask_img[y0 - top:y1 - top, x0 - left:x1 - left]


class PastePreparationTest(unittest.TestCase):
    TOOLS = (("Haldi_Bottle.png", (128, 251)), ("Haldi_Haldi_Bowel.png", (375, 193)),
             ("Haldi_Spoon.png", (649, 176)))

    def test_tools_are_big_enough_and_apart(self):
        boxes = [box(n, at) for n, at in self.TOOLS]
        for (name, _), b in zip(self.TOOLS, boxes):
            self.assertGreaterEqual(min(b[2] - b[0], b[3] - b[1]), MIN_TARGET, name)
        for i in range(len(boxes) - 1):
            self.assertFalse(overlap(boxes[i], boxes[i + 1]), "%s touches its neighbour" % self.TOOLS[i][0])

    def test_tools_stand_on_the_shelf(self):
        shelf = box("Lag_panel.png", (385, 106), (1, 2))
        for name, at in self.TOOLS:
            b = box(name, at)
            self.assertTrue(shelf[0] <= b[0] and b[2] <= shelf[2], name)
            self.assertTrue(shelf[1] <= b[1] < shelf[3], "%s does not stand on the shelf" % name)

    def test_flower_sits_on_the_bottle(self):
        bottle = load("Haldi_Bottle.png")
        h = bottle.shape[0]
        # The child is placed at (43, 23) from the bottle's bottom-left corner.
        self.assertGreaterEqual(bottle[h - 1 - 23 - 10, 43, 3], OPAQUE)
        self.assertLessEqual(size("Haldi_Bottle_Flower.png")[0], bottle.shape[1])

    def test_bowl_halves_and_paste_line_up(self):
        self.assertEqual(size("Haldi_Bowl_Down.png"), size("Haldi_Bowl_up.png"))
        bowl = box("Haldi_Bowl_Down.png", (396, 600))
        paste = box("Bowl_Haldi.png", (401, 674))
        self.assertTrue(bowl[0] < paste[0] and paste[2] < bowl[2] and bowl[1] < paste[1] and paste[3] < bowl[3])
        # The mouth of the bowl (the tools' target) is open: the front half
        # leaves it clear, the back half is painted there.
        up, down = load("Haldi_Bowl_up.png"), load("Haldi_Bowl_Down.png")
        self.assertEqual(alpha_at(up, (396, 600), (401, 690)), 0)
        self.assertGreaterEqual(alpha_at(down, (396, 600), (401, 690)), OPAQUE)

    def test_pouring_frames_share_a_size(self):
        sizes = {size("Haldi_Animiona_%d.png" % k) for k in range(1, 6)}
        self.assertEqual(len(sizes), 1)

    def test_next_button_fits_the_screen_and_a_finger(self):
        b = box("Setting_Btn_next.png", (708, 964))
        self.assertGreaterEqual(min(b[2] - b[0], b[3] - b[1]), MIN_TARGET)
        self.assertLessEqual(b[2], 768)
        self.assertLessEqual(b[3], 1024)


if __name__ == "__main__":
    ASSETS = sys.argv[1] if len(sys.argv) > 1 else os.environ.get("SHAADI_ASSET_DIR")
    if not ASSETS:
        sys.exit("usage: test_haldi.py ASSETDIR (or set SHAADI_ASSET_DIR)")
    unittest.main(argv=sys.argv[:1])
