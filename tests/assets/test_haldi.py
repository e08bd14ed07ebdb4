"""The haldi pictures on their own: the two halves of the mixing bowl and
the five pouring frames share a size, the bottle's flower is no wider than
the bottle. Where the scenes place them, and the groom's check points, are
tested with the scenes (tests/game/haldi_*).

Run: /usr/bin/python3 tests/assets/test_haldi.py ASSETDIR (or SHAADI_ASSET_DIR)."""

import unittest

import assetcheck as A


class PicturesTest(unittest.TestCase):
    def test_bowl_halves_share_a_size(self):
        self.assertEqual(A.size("Haldi_Bowl_Down.png"), A.size("Haldi_Bowl_up.png"))

    def test_pouring_frames_share_a_size(self):
        sizes = {A.size("Haldi_Animiona_%d.png" % k) for k in range(1, 6)}
        self.assertEqual(len(sizes), 1)

    def test_flower_is_no_wider_than_the_bottle(self):
        self.assertLessEqual(A.size("Haldi_Bottle_Flower.png")[0], A.size("Haldi_Bottle.png")[0])


if __name__ == "__main__":
    A.main()
