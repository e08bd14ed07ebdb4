"""The dress-up level select's buttons and the loading pictures (the mehndi
level select is checked in tests/game/mehndi_layout_test.cpp). The title and the
level select are checked against the running scenes, in
tests/game/menus_layout_test.cpp."""

import unittest

import assetcheck as A

# Sub-level selects (the menu button at (60, 964 + 120)).
SUB_SELECTS = {
    "dress-up": [("LS_Dressup_Thumb_1.png", (217, 682), 1.1), ("LS_Dressup_Thumb_2.png", (588, 434), 1.1),
                 ("menu.png", (60, 1084), 1.0)],
}
OPAQUE = 250


def scaled_box(name, pos, scale):
    return A.box(name, pos, (scale, scale) if not isinstance(scale, tuple) else scale)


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


class LoadingTest(unittest.TestCase):
    # The splash pictures fill the screen: see the manifest's backgrounds.
    def test_the_bar_fits_the_design_area(self):
        w, h = A.size("Loadingscrren3.png")
        self.assertLessEqual(w, 768)


if __name__ == "__main__":
    A.main()
