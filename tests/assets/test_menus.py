"""Geometry of the menu pictures where the menu scenes put them: touch
targets apart and big enough, the poster's close button inside its frame,
the more-games icon in its window."""

import unittest

import assetcheck as A

# Level select (layer unsqueezed; the menu button at vertical scale 0.8).
THUMBS = {1: (575, 914), 2: (348, 774), 3: (570, 672), 4: (155, 581), 5: (371, 435),
          6: (572, 339), 7: (156, 323), 8: (77, 811)}
LEVEL_MENU = ("menu.png", (60, 964), (1.0, 0.8))
PULSE = 1.05  # thumbnails pulse up to this scale

# Sub-level selects (the menu button at (60, 964 + 120)).
SUB_SELECTS = {
    "mehndi": [("Mahendi_Level_1.png", (563, 734), 1.1), ("Mahendi_Level_2.png", (563, 319), 1.1),
               ("menu.png", (60, 1084), 1.0)],
    "dress-up": [("LS_Dressup_Thumb_1.png", (217, 682), 1.1), ("LS_Dressup_Thumb_2.png", (588, 434), 1.1),
                 ("menu.png", (60, 1084), 1.0)],
}
TITLE_BUTTONS = [("MS_Play.png", (367, 293)), ("MS_Sound-on.png", (338, 496)),
                 ("moreGame_btn.png", (109, 597))]
OPAQUE = 250


def scaled_box(name, pos, scale):
    return A.box(name, pos, (scale, scale) if not isinstance(scale, tuple) else scale)


class LevelSelectTest(unittest.TestCase):
    def test_thumbnails_and_menu_do_not_overlap_even_when_pulsing(self):
        boxes = [("thumb %d" % n, scaled_box("LS_Thumb%d.png" % n, p, PULSE)) for n, p in THUMBS.items()]
        boxes.append(("menu", A.box(LEVEL_MENU[0], LEVEL_MENU[1], LEVEL_MENU[2])))
        for i in range(len(boxes)):
            for j in range(i + 1, len(boxes)):
                with self.subTest(a=boxes[i][0], b=boxes[j][0]):
                    self.assertFalse(A.overlaps(boxes[i][1], boxes[j][1]))

    def test_thumbnails_are_on_screen_and_big_enough(self):
        for n, p in THUMBS.items():
            with self.subTest(thumb=n):
                x0, y0, x1, y1 = A.box("LS_Thumb%d.png" % n, p)
                self.assertGreaterEqual(x0, 0)
                self.assertLessEqual(x1, 768)
                self.assertGreaterEqual(min(x1 - x0, y1 - y0), 64)

    def test_video_badge_fits_inside_a_thumbnail(self):
        bw, bh = A.size("VideoAdBtn.png")
        for n in range(5, 9):
            w, h = A.size("LS_Thumb%d.png" % n)
            self.assertTrue(bw < w and bh < h)

    def test_thumbnail_sizes_are_alike(self):
        sizes = {A.size("LS_Thumb%d.png" % n) for n in THUMBS}
        self.assertEqual(len(sizes), 1)


class SubSelectTest(unittest.TestCase):
    def test_buttons_apart_and_big_enough(self):
        for scene, nodes in SUB_SELECTS.items():
            boxes = [(name, scaled_box(name, pos, s)) for name, pos, s in nodes]
            for name, b in boxes:
                with self.subTest(scene=scene, button=name):
                    self.assertGreaterEqual(min(b[2] - b[0], b[3] - b[1]), 64)
            for i in range(len(boxes)):
                for j in range(i + 1, len(boxes)):
                    with self.subTest(scene=scene, a=boxes[i][0], b=boxes[j][0]):
                        self.assertFalse(A.overlaps(boxes[i][1], boxes[j][1]))


class TitleTest(unittest.TestCase):
    def test_buttons_apart(self):
        boxes = [(name, A.box(name, pos)) for name, pos in TITLE_BUTTONS]
        for i in range(len(boxes)):
            for j in range(i + 1, len(boxes)):
                with self.subTest(a=boxes[i][0], b=boxes[j][0]):
                    self.assertFalse(A.overlaps(boxes[i][1], boxes[j][1]))

    def test_close_button_lies_inside_the_poster_frame(self):
        pw, ph = A.size("Banner2.png")
        x0, y0, x1, y1 = A.box("close.png", (607, 853))
        self.assertTrue(A.inside((x0, y0, x1, y1), (0, 0, pw, ph)))
        poster_centre = (pw / 2.0, ph / 2.0)
        for corner in ((x0, y0), (x1 - 1, y0), (x0, y1 - 1), (x1 - 1, y1 - 1)):
            with self.subTest(corner=corner):
                self.assertGreaterEqual(A.alpha_at("Banner2.png", poster_centre, corner), OPAQUE)

    def test_dim_picture_covers_the_squeezed_screen(self):
        # The title layer is squeezed 0.8 and the scene 0.89: the dim picture
        # at the centre must reach past both screen edges.
        w, h = A.size("Black_bg.png")
        self.assertGreaterEqual(w, 768)
        self.assertGreaterEqual(h * 0.8 * 0.89, 1024)

    def test_more_games_icon_shows_through_the_button_window(self):
        bw, bh = A.size("moreGame_btn.png")
        icon = A.box("icon5.png", (66, 91))
        self.assertTrue(A.inside(icon, (0, 0, bw, bh)))
        self.assertEqual(A.alpha_at("moreGame_btn.png", (bw / 2.0, bh / 2.0), (66, 91)), 0)
        # the frame overlaps the icon's edges all round
        for q in ((icon[0] + 1, 91), (icon[2] - 1, 91), (66, icon[1] + 1), (66, icon[3] - 1)):
            with self.subTest(edge=q):
                self.assertGreaterEqual(A.alpha_at("moreGame_btn.png", (bw / 2.0, bh / 2.0), q), OPAQUE)


class LoadingTest(unittest.TestCase):
    def test_pictures_fill_the_design_area(self):
        for name in ("Loadingscrren1.jpg", "Loadingscrren2.jpg"):
            self.assertEqual(A.size(name), (768, 1024))
        w, h = A.size("Loadingscrren3.png")
        self.assertLessEqual(w, 768)


if __name__ == "__main__":
    A.main()
