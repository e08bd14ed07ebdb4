"""The spa's helper pictures on their own: the brush, the probe and the drop.
Where the spa places its pictures is checked against the scene itself, in
tests/game/spa_layout_test.cpp."""

import unittest

import assetcheck as A


class HelperPictureTest(unittest.TestCase):
    def test_sizes_of_brush_probe_and_drop(self):
        self.assertEqual(A.size("fire.png"), (32, 32))
        self.assertEqual(A.image("fire.png").getpixel((16, 16))[3], 255)
        w, h = A.size("dummyShower.png")
        self.assertTrue(50 <= w <= 70 and 50 <= h <= 70)
        # only the probe's box is used: the player sees nothing of it
        self.assertEqual(A.image("dummyShower.png").getchannel("A").getextrema(), (0, 0))
        w, h = A.size("Spa Water Drops.png")
        self.assertTrue(18 <= w <= 30 and 26 <= h <= 38)


if __name__ == "__main__":
    A.main()
