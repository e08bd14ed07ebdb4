"""The dress-up pictures on their own: every one the two dress-up scenes name
is there, the items of a category differ, the nothing-worn pictures are
empty, and the item thumbnails of each figure share one size. Where the
scenes place them (layers lining up, panels holding their thumbnails, touch
targets, the screen's edges) is checked by tests/game/dressup_layout_test.cpp
against the running scenes.

Run: /usr/bin/python3 tests/assets/test_dressup.py ASSETDIR
(or with SHAADI_ASSET_DIR set)."""

import os
import unittest

import numpy as np

import assetcheck as A

ITEMS = range(1, 11)

BRIDE_THUMBS = ["Dressp_Bindi_thumb_", "Dressp_Dress_thumb_", "Dressp_Earring_thumb_",
                "Dressp_Hair_thumb_", "Dressp_Nexklace_thumb_", "Dressp_NoseRing_thumb_"]
GROOM_THUMBS = ["Boy_Dress_Thmub_", "Boy_Necklace_Thmub_", "Boy_Sehra_Thmub_"]


def alpha(name):
    return np.asarray(A.image(name))[:, :, 3]


def bride_names():
    names = ["Dressup_work_Bg.png", "LS_Dressup_Thumb_1.png", "LS_Dressup_Thumb_2.png",
             "Dressup_Eye_White_Part.png", "Dressup_EyeBall.png", "DressUp_1_Body.png",
             "Dresup_face.png", "Dressp_used_Eyeshedow_1.png", "Dressp_used_Eyelash_11.png",
             "Dressup_Lip.png", "Dressp_used_Blsh_1.png", "Dressup_hair_D.png",
             "Boy_dressup_Panel.png", "boy_Down.png", "boy_Up.png"]
    names += ["Dressp_Main_thumb_%d.png" % n for n in range(1, 7)]
    for pattern in ("Dressp_used_bindi_%d.png", "Dressp_used_Eyering_%d.png",
                    "Dressp_used_Nosering_%d.png"):
        names += [pattern % n for n in range(1, 12)]
    for pattern in ("Dressp_used_Dress_%d.png", "Dressp_used_Hair_%d.png",
                    "Dressp_used_Necklace_%d.png"):
        names += [pattern % n for n in ITEMS]
    names += ["%s%d.png" % (p, n) for p in BRIDE_THUMBS for n in ITEMS]
    return names


def groom_names():
    names = ["Boy_Bg.png", "Boy_Face.png", "Boy_dressup_Eb.png", "Setting_Btn_next.png"]
    names += ["main_thmb_%d.png" % n for n in range(1, 4)]
    for pattern in ("main_Dressup_%d.png", "main_Necklace_%d.png", "main_sehra_%d.png"):
        names += [pattern % n for n in ITEMS]
    names += ["%s%d.png" % (p, n) for p in GROOM_THUMBS for n in ITEMS]
    return names


class EveryPictureIsThere(unittest.TestCase):
    def test_all_dressup_pictures_exist(self):
        missing = [n for n in bride_names() + groom_names() if not os.path.exists(A.path(n))]
        self.assertEqual(missing, [])

    def test_the_items_of_a_category_differ(self):
        for pattern in ("Dressp_used_Dress_%d.png", "Dressp_used_Hair_%d.png",
                        "Dressp_used_bindi_%d.png", "Dressp_used_Eyering_%d.png",
                        "Dressp_used_Necklace_%d.png", "Dressp_used_Nosering_%d.png",
                        "main_Dressup_%d.png", "main_Necklace_%d.png", "main_sehra_%d.png",
                        "Dressp_Dress_thumb_%d.png", "Boy_Sehra_Thmub_%d.png"):
            pictures = [A.image(pattern % n).tobytes() for n in ITEMS]
            self.assertEqual(len(set(pictures)), 10, pattern)

    def test_nothing_worn_pictures_are_empty(self):
        for name in ("Dressp_used_bindi_11.png", "Dressp_used_Eyering_11.png",
                     "Dressp_used_Nosering_11.png"):
            self.assertEqual(int(alpha(name).max()), 0, name)

    def test_the_item_thumbnails_of_each_figure_share_one_size(self):
        for prefixes in (BRIDE_THUMBS, GROOM_THUMBS):
            sizes = {A.size("%s%d.png" % (p, n)) for p in prefixes for n in ITEMS}
            self.assertEqual(len(sizes), 1, (prefixes[0], sizes))


# The bride's figure frame (tools/assetgen/families/dressup.py): true points
# from the centre of her face, shown VSTRETCH times as tall as wide.
BRIDE_FACE_AT = (390, 858)
BRIDE_HAIR_AT = (380, 836)
VSTRETCH = (960.0 / 1024.0) / (540.0 / 768.0) * 0.89
# Inside each ear, just above the lobe the earrings hang from.
EARS = ((-84, 34), (84, 34))


def true_pixel(name, layer_at, point, face_at=BRIDE_FACE_AT):
    w, h = A.size(name)
    u, v = point
    return (int(w / 2.0 + (face_at[0] - layer_at[0]) + u),
            int(h / 2.0 - (face_at[1] - layer_at[1]) + v / VSTRETCH))


class TheBridesEars(unittest.TestCase):
    def test_every_hair_style_leaves_her_ears_showing_for_the_earrings(self):
        for ear in EARS:
            self.assertEqual(A.image("Dresup_face.png").getpixel(
                true_pixel("Dresup_face.png", BRIDE_FACE_AT, ear))[3], 255, ear)
            for name in ["Dressp_used_Hair_%d.png" % n for n in ITEMS] + ["Dressup_hair_D.png"]:
                self.assertEqual(A.image(name).getpixel(true_pixel(name, BRIDE_HAIR_AT, ear))[3], 0,
                                 (name, ear))


# Each figure's body pictures, where they stand, the axis of the face, and
# the height (true points) of the neck, the shoulders and the hips.
FIGURES = {
    "bride": (["DressUp_1_Body.png"] + ["Dressp_used_Dress_%d.png" % n for n in ITEMS], (410, 382),
              BRIDE_FACE_AT, dict(neck=100, shoulder=95, hips=430)),
    "groom": (["main_Dressup_%d.png" % n for n in ITEMS], (340, 403), (349, 866),
              dict(neck=104, shoulder=100, hips=440)),
}


class TheFiguresStandAtEase(unittest.TestCase):
    """Both stand with their weight on the leg on the viewer's right: the
    body sways that way below the chest, that hip out, the shoulder on that
    side lower, while the neck stays on the face's axis for the necklaces."""

    def middle_of_row(self, a, name, at, face, v):
        _, y = true_pixel(name, at, (0, v), face)
        x0, _ = true_pixel(name, at, (0, 0), face)
        solid = np.flatnonzero(a[y] >= 128)
        return (solid[0] + solid[-1]) / 2.0 - x0

    def top_of_column(self, a, name, at, face, u):
        x, _ = true_pixel(name, at, (u, 0), face)
        return np.flatnonzero(a[:, x] >= 128)[0]

    def test_each_figure_leans_on_one_leg_with_its_neck_still(self):
        for who, (names, at, face, heights) in FIGURES.items():
            for name in names:
                a = alpha(name)
                self.assertLess(abs(self.middle_of_row(a, name, at, face, heights["neck"])), 2, name)
                self.assertGreater(self.middle_of_row(a, name, at, face, heights["hips"]), 8, name)
                u = heights["shoulder"]
                drop = self.top_of_column(a, name, at, face, u) - self.top_of_column(a, name, at, face, -u)
                self.assertGreater(drop, 3, name)


if __name__ == "__main__":
    A.main()
