"""The pictures drawn in Hindi: one for every English picture that carries
words, of its size and different from it, and the folder's index naming
exactly what the folder holds (the game trusts the index)."""

import json
import os
import sys
import unittest

from PIL import Image

import assetcheck as A

# Pictures that carry words, a few of each family that draws them.
WORDED = ["MS_Title1.png", "LS_Thumb3.png", "Mahendi_Level_1.png", "LS_Dressup_Thumb_1.png",
          "Finish_Radiant.png", "IV_TextUse_1.png", "IV_CardUse_1.png", "Banner2.png",
          "moreGame_btn.png", "Loadingscrren1.jpg"]


def manifest_names():
    with open(A.path("manifest.json")) as f:
        return [e["name"] for e in json.load(f)["files"]]


class HindiPicturesTest(unittest.TestCase):
    def test_the_index_names_every_hindi_picture_and_nothing_else(self):
        listed = set(manifest_names())
        hindi = sorted(n[len("hi/"):] for n in listed if n.startswith("hi/"))
        with open(A.path("hi/index.txt")) as f:
            self.assertEqual(f.read().split("\n")[:-1], hindi)
        for name in WORDED:
            self.assertIn(name, hindi)

    def test_each_hindi_picture_has_its_english_ones_size_and_other_pixels(self):
        for name in manifest_names():
            if not name.startswith("hi/"):
                continue
            with self.subTest(name=name):
                english = name[len("hi/"):]
                with Image.open(A.path(name)) as hi, Image.open(A.path(english)) as en:
                    self.assertEqual(hi.size, en.size)
                    self.assertNotEqual(hi.convert("RGBA").tobytes(), en.convert("RGBA").tobytes(),
                                        "drawn the same as in English")

    def test_pictures_without_words_have_no_hindi_drawing(self):
        for name in ["MS_Bg.png", "Hand.png", "RingCere_ring.png", "PlayArea_BG.png"]:
            with self.subTest(name=name):
                self.assertFalse(os.path.exists(A.path("hi/" + name)))


class LetteringTest(unittest.TestCase):
    """The generator's Hindi lettering keeps its spacing in a picture drawn
    stretched (the loading screen's round space, the logo scaled into it)."""

    def test_a_words_advance_is_the_same_in_a_stretched_picture(self):
        import cairo
        root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
        sys.path.insert(0, os.path.join(root, "tools", "assetgen"))
        from kit.shaping import ShapedContext, Words
        words = Words()
        surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, 8, 8)
        for english in ["Prep", "Loading..."]:
            advances = []
            for stretch in [(1, 1), (1, 1 / 1.2), (0.8, 0.8 / 1.2)]:
                cr = cairo.Context(surface)
                cr.scale(*stretch)
                shaped = ShapedContext(cr, words, [])
                shaped.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL,
                                        cairo.FONT_WEIGHT_BOLD)
                shaped.set_font_size(92)
                advances.append(round(shaped.text_extents(english).x_advance, 3))
            with self.subTest(word=english):
                self.assertEqual(len(set(advances)), 1, "advances %s" % advances)


if __name__ == "__main__":
    A.main()
