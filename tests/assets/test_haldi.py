"""The haldi pictures on their own: the two halves of the mixing bowl and
the five pouring frames share a size, the bottle's flower is no wider than
the bottle. Where the scenes place them, and the groom's check points, are
tested with the scenes (tests/game/haldi_*).

Run: /usr/bin/python3 tests/assets/test_haldi.py ASSETDIR (or SHAADI_ASSET_DIR)."""

import os
import sys
import unittest

from PIL import Image

ASSETS = None


def size(name):
    with Image.open(os.path.join(ASSETS, name)) as im:
        return im.size


class PicturesTest(unittest.TestCase):
    def test_bowl_halves_share_a_size(self):
        self.assertEqual(size("Haldi_Bowl_Down.png"), size("Haldi_Bowl_up.png"))

    def test_pouring_frames_share_a_size(self):
        sizes = {size("Haldi_Animiona_%d.png" % k) for k in range(1, 6)}
        self.assertEqual(len(sizes), 1)

    def test_flower_is_no_wider_than_the_bottle(self):
        self.assertLessEqual(size("Haldi_Bottle_Flower.png")[0], size("Haldi_Bottle.png")[0])


if __name__ == "__main__":
    ASSETS = sys.argv[1] if len(sys.argv) > 1 else os.environ.get("SHAADI_ASSET_DIR")
    if not ASSETS:
        sys.exit("usage: test_haldi.py ASSETDIR (or set SHAADI_ASSET_DIR)")
    unittest.main(argv=sys.argv[:1])
