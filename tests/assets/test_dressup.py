"""Geometry of the dress-up pictures: the layers of the bride and the groom
line up at their nodes' positions, panel slots sit inside their panels,
neighbouring thumbnails and arrows do not overlap, touch targets are big.

Run: /usr/bin/python3 tests/assets/test_dressup.py ASSETDIR
(or with SHAADI_ASSET_DIR set)."""

import os
import sys
import unittest

import numpy as np
from PIL import Image

ASSETS = os.environ.get("SHAADI_ASSET_DIR", "")

# On the default 540 x 960 window the dress-up scenes show a picture this
# many times taller than wide per design point (4/3 stretch, 0.89 banner room).
VSTRETCH = (960 / 1024) / (540 / 768) * 0.89
OPAQUE = 128


def load_alpha(name):
    path = os.path.join(ASSETS, name)
    with Image.open(path) as im:
        return np.asarray(im.convert("RGBA"))[:, :, 3]


def load_rgba(name):
    with Image.open(os.path.join(ASSETS, name)) as im:
        return np.asarray(im.convert("RGBA"))


class Node:
    """A picture placed like the scene places it: anchor in the middle."""

    def __init__(self, name, pos, sx=1.0, sy=1.0):
        self.name, self.pos, self.sx, self.sy = name, pos, sx, sy
        self.alpha = load_alpha(name)
        self.h, self.w = self.alpha.shape

    def pixel(self, q):
        x = (q[0] - self.pos[0]) / self.sx + self.w / 2
        y = self.h / 2 - (q[1] - self.pos[1]) / self.sy
        return x, y

    def opaque_at(self, q):
        x, y = self.pixel(q)
        xi, yi = int(x), int(y)
        if not (0 <= xi < self.w and 0 <= yi < self.h):
            return False
        return self.alpha[yi, xi] >= OPAQUE

    def paint_near(self, q, radius):
        """Whether any opaque paint lies within radius design points of q."""
        x, y = self.pixel(q)
        ry = radius / abs(self.sy)
        rx = radius / abs(self.sx)
        x0, x1 = max(0, int(x - rx)), min(self.w, int(x + rx) + 1)
        y0, y1 = max(0, int(y - ry)), min(self.h, int(y + ry) + 1)
        if x0 >= x1 or y0 >= y1:
            return False
        return bool((self.alpha[y0:y1, x0:x1] >= OPAQUE).any())

    def box(self):
        hw, hh = self.w * abs(self.sx) / 2, self.h * abs(self.sy) / 2
        return (self.pos[0] - hw, self.pos[1] - hh, self.pos[0] + hw, self.pos[1] + hh)


def overlaps(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def inside(a, b):
    return b[0] <= a[0] and b[1] <= a[1] and a[2] <= b[2] and a[3] <= b[3]


def face_point(origin, u, v):
    """A point of a figure given as true points from its face's centre (right
    and down, the same length across and down on screen) in design points."""
    return (origin[0] + u, origin[1] - v / VSTRETCH)


BRIDE = (390, 858)
GROOM = (349, 866)
ITEMS = range(1, 11)

# Where the bride's face has its features, as drawn by the generator.
BRIDE_EYES = [face_point(BRIDE, s * 36, 18) for s in (-1, 1)]
BRIDE_NOSTRIL = face_point(BRIDE, 9, 43)
BRIDE_LOBES = [face_point(BRIDE, s * 84, 40) for s in (-1, 1)]
BRIDE_LIPS = face_point(BRIDE, 1, 63)
BRIDE_CHEEKS = [face_point(BRIDE, s * 54, 40) for s in (-1, 1)]
BRIDE_CROWN = face_point(BRIDE, 0, -90)
GROOM_EYES = [face_point(GROOM, s * 34, 14) for s in (-1, 1)]
GROOM_MOUTH = face_point(GROOM, 0, 64)

FACE = ("Dresup_face.png", (390, 858))
BINDI = (390, 867)
EARRINGS = (391, 800)
HAIR = (380, 836)
NECKLACE = (396, 763)
NOSE_RING = (423, 859)
BODY = (410, 382)
LIPS = (392, 805)
EYE_WHITE = (388, 849)
EYEBALL = (389, 849)


def bride_names():
    names = ["Dressup_Eye_White_Part.png", "Dressup_EyeBall.png", "DressUp_1_Body.png",
             "Dresup_face.png", "Dressp_used_Eyeshedow_1.png", "Dressp_used_Eyelash_11.png",
             "Dressup_Lip.png", "Dressp_used_Blsh_1.png", "Dressup_hair_D.png",
             "Boy_dressup_Panel.png", "boy_Down.png", "boy_Up.png"]
    names += ["Dressp_Main_thumb_%d.png" % n for n in range(1, 7)]
    for pattern in ("Dressp_used_bindi_%d.png", "Dressp_used_Eyering_%d.png",
                    "Dressp_used_Nosering_%d.png"):
        names += [pattern % n for n in range(1, 12)]
    for pattern in ("Dressp_used_Dress_%d.png", "Dressp_used_Hair_%d.png",
                    "Dressp_used_Necklace_%d.png", "Dressp_Bindi_thumb_%d.png",
                    "Dressp_Dress_thumb_%d.png", "Dressp_Earring_thumb_%d.png",
                    "Dressp_Hair_thumb_%d.png", "Dressp_Nexklace_thumb_%d.png",
                    "Dressp_NoseRing_thumb_%d.png"):
        names += [pattern % n for n in ITEMS]
    return names


def groom_names():
    names = ["Boy_Bg.png", "Boy_Face.png", "Boy_dressup_Eb.png"]
    names += ["main_thmb_%d.png" % n for n in range(1, 4)]
    for pattern in ("main_Dressup_%d.png", "main_Necklace_%d.png", "main_sehra_%d.png",
                    "Boy_Dress_Thmub_%d.png", "Boy_Necklace_Thmub_%d.png", "Boy_Sehra_Thmub_%d.png"):
        names += [pattern % n for n in ITEMS]
    return names


class EveryPictureIsThere(unittest.TestCase):
    def test_all_dressup_pictures_exist(self):
        missing = [n for n in bride_names() + groom_names()
                   if not os.path.exists(os.path.join(ASSETS, n))]
        self.assertEqual(missing, [])

    def test_the_items_of_a_category_differ(self):
        for pattern in ("Dressp_used_Dress_%d.png", "Dressp_used_Hair_%d.png",
                        "Dressp_used_bindi_%d.png", "Dressp_used_Eyering_%d.png",
                        "Dressp_used_Necklace_%d.png", "Dressp_used_Nosering_%d.png",
                        "main_Dressup_%d.png", "main_Necklace_%d.png", "main_sehra_%d.png",
                        "Dressp_Dress_thumb_%d.png", "Boy_Sehra_Thmub_%d.png"):
            pictures = [load_rgba(pattern % n).tobytes() for n in ITEMS]
            self.assertEqual(len(set(pictures)), 10, pattern)


class BrideLayersLineUp(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.face = Node(*FACE)

    def test_face_shows_the_eyes_through_its_holes(self):
        white = Node("Dressup_Eye_White_Part.png", EYE_WHITE)
        ball = Node("Dressup_EyeBall.png", EYEBALL)
        for eye in BRIDE_EYES:
            self.assertFalse(self.face.opaque_at(eye), eye)
            self.assertTrue(white.opaque_at(eye), eye)
            self.assertTrue(ball.opaque_at(eye), eye)

    def test_worn_items_sit_on_the_face(self):
        for n in ITEMS:
            bindi = Node("Dressp_used_bindi_%d.png" % n, BINDI)
            self.assertTrue(bindi.opaque_at(BINDI), n)
            ring = Node("Dressp_used_Nosering_%d.png" % n, NOSE_RING)
            self.assertTrue(ring.paint_near(BRIDE_NOSTRIL, 8), n)
            earrings = Node("Dressp_used_Eyering_%d.png" % n, EARRINGS)
            for lobe in BRIDE_LOBES:
                self.assertTrue(earrings.paint_near(lobe, 6), (n, lobe))
        for q in [BINDI, BRIDE_NOSTRIL, BRIDE_LIPS] + BRIDE_LOBES:
            self.assertTrue(self.face.opaque_at(q), q)
        self.assertTrue(Node("Dressup_Lip.png", LIPS).opaque_at(BRIDE_LIPS))

    def test_nothing_worn_pictures_are_empty(self):
        for name in ("Dressp_used_bindi_11.png", "Dressp_used_Eyering_11.png",
                     "Dressp_used_Nosering_11.png"):
            self.assertEqual(int(load_alpha(name).max()), 0, name)

    def test_hair_frames_the_face_without_hiding_it(self):
        names = ["Dressp_used_Hair_%d.png" % n for n in ITEMS] + ["Dressup_hair_D.png"]
        features = BRIDE_EYES + BRIDE_CHEEKS + [BINDI, BRIDE_NOSTRIL, BRIDE_LIPS]
        for name in names:
            hair = Node(name, HAIR)
            self.assertTrue(hair.opaque_at(BRIDE_CROWN), name)
            for q in features:
                self.assertFalse(hair.paint_near(q, 4), (name, q))

    def test_neck_joins_chin_and_dress_reaches_the_floor(self):
        under_chin = face_point(BRIDE, 0, 100)
        behind_chin = face_point(BRIDE, 0, 80)
        self.assertTrue(self.face.opaque_at(behind_chin))
        for name in ["DressUp_1_Body.png"] + ["Dressp_used_Dress_%d.png" % n for n in ITEMS]:
            body = Node(name, BODY)
            for q in (under_chin, behind_chin, (390, 40)):
                self.assertTrue(body.opaque_at(q), (name, q))

    def test_necklaces_lie_around_the_neck(self):
        neck_front = face_point(BRIDE, 0, 128)
        for n in ITEMS:
            necklace = Node("Dressp_used_Necklace_%d.png" % n, NECKLACE)
            self.assertTrue(necklace.paint_near(neck_front, 36), n)
            self.assertFalse(necklace.paint_near(BRIDE_LIPS, 6), n)


class GroomLayersLineUp(unittest.TestCase):
    def test_blink_covers_the_open_eyes(self):
        face = Node("Boy_Face.png", (341, 866))
        blink = Node("Boy_dressup_Eb.png", (349, 854))
        for eye in GROOM_EYES:
            for dx in (-18, 0, 18):
                q = (eye[0] + dx, eye[1])
                self.assertTrue(face.opaque_at(q), q)
                self.assertTrue(blink.opaque_at(q), q)

    def test_outfit_collar_meets_the_neck_and_sehra_leaves_the_face_free(self):
        face = Node("Boy_Face.png", (341, 866))
        collar = face_point(GROOM, 0, 118)
        self.assertTrue(face.opaque_at(face_point(GROOM, 0, 100)))
        for n in ITEMS:
            outfit = Node("main_Dressup_%d.png" % n, (340, 403))
            self.assertTrue(outfit.opaque_at(collar), n)
            self.assertTrue(outfit.opaque_at((379, 40)), n)
            sehra = Node("main_sehra_%d.png" % n, (346, 937))
            self.assertTrue(sehra.opaque_at(face_point(GROOM, 0, -100)), n)
            for q in GROOM_EYES + [GROOM_MOUTH]:
                self.assertFalse(sehra.paint_near(q, 6), (n, q))
            necklace = Node("main_Necklace_%d.png" % n, (339, 712))
            self.assertTrue(necklace.paint_near(face_point(GROOM, 0, 200), 60), n)


# Panels as the scenes place them: panel node, its slots, its arrows.
PANELS = {
    "bride categories": (((680, 515), 1.0, 0.8), [(701, 701), (701, 541), (701, 381)],
                         [("boy_Down.png", (699, 222)), ("boy_Up.png", (704, 841))], "Dressp_Main_thumb_1.png"),
    "bride items": (((85, 445), -1.0, 0.8), [(72, 642), (72, 472), (72, 287)],
                    [("boy_Down.png", (72, 135)), ("boy_Up.png", (76, 750))], "Dressp_Bindi_thumb_1.png"),
    "groom categories": (((681, 568), 1.0, 0.9), [(704, 739), (709, 554), (703, 368)], [],
                         "main_thmb_1.png"),
    "groom items": (((691, 586), 1.0, 1.0), [(709, 737), (717, 563), (714, 384)],
                    [("boy_Down.png", (698, 239)), ("boy_Up.png", (700, 895))], "Boy_Dress_Thmub_1.png"),
}


class PanelsHoldTheirItems(unittest.TestCase):
    def test_slots_lie_on_the_panel_and_clear_of_each_other_and_the_arrows(self):
        for label, ((pos, sx, sy), slots, arrows, thumb) in PANELS.items():
            panel = Node("Boy_dressup_Panel.png", pos, sx, sy)
            boxes = [Node(thumb, s).box() for s in slots]
            for b in boxes:
                self.assertTrue(inside(b, panel.box()), (label, b))
                for corner in ((b[0], b[1]), (b[0], b[3]), (b[2], b[1]), (b[2], b[3])):
                    self.assertTrue(panel.opaque_at(corner), (label, corner))
            arrow_boxes = [Node(name, p).box() for name, p in arrows]
            everything = boxes + arrow_boxes
            for i in range(len(everything)):
                for j in range(i + 1, len(everything)):
                    self.assertFalse(overlaps(everything[i], everything[j]), (label, i, j))

    def test_groom_back_arrow_clears_the_up_arrow(self):
        down = Node("boy_Down.png", (612, 910))
        # turned a quarter round, its width and height swap
        hw, hh = down.h / 2, down.w / 2
        back = (612 - hw, 910 - hh, 612 + hw, 910 + hh)
        self.assertFalse(overlaps(back, Node("boy_Up.png", (700, 895)).box()))

    def test_touch_targets_are_big_enough(self):
        names = ["boy_Down.png", "boy_Up.png", "Dressp_Main_thumb_1.png", "main_thmb_1.png",
                 "Dressp_Bindi_thumb_1.png", "Boy_Dress_Thmub_1.png"]
        for name in names:
            h, w = load_alpha(name).shape
            self.assertGreaterEqual(min(w, h), 64, name)

    def test_thumbnails_of_a_kind_share_one_size(self):
        prefixes = ["Dressp_Bindi_thumb_", "Dressp_Dress_thumb_", "Dressp_Earring_thumb_",
                    "Dressp_Hair_thumb_", "Dressp_Nexklace_thumb_", "Dressp_NoseRing_thumb_",
                    "Boy_Dress_Thmub_", "Boy_Necklace_Thmub_", "Boy_Sehra_Thmub_"]
        sizes = {load_alpha("%s%d.png" % (p, n)).shape for p in prefixes for n in ITEMS}
        self.assertEqual(len(sizes), 1, sizes)


if __name__ == "__main__":
    if len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
        ASSETS = sys.argv.pop(1)
    if not ASSETS or not os.path.isdir(ASSETS):
        print("usage: test_dressup.py ASSETDIR (or set SHAADI_ASSET_DIR)", file=sys.stderr)
        sys.exit(2)
    unittest.main()
