"""The mehndi pictures on their own: every design is drawn on a picture of
the bare limb's size (the scene shows it over the bare limb), and the
thumbnails and arrows share one size each. Where the scene places them, and
the check points on them, are tested with the scene (tests/game/mehndi_*).

Run: /usr/bin/python3 tests/assets/test_mehndi.py ASSETDIR (or SHAADI_ASSET_DIR)."""

import os
import sys
import unittest

from PIL import Image

ASSETS = None
DESIGNS = range(1, 11)


def size(name):
    with Image.open(os.path.join(ASSETS, name)) as im:
        return im.size


class PicturesTest(unittest.TestCase):
    def test_designs_have_the_bare_limbs_size(self):
        for bare, pattern in (("Hand.png", "hand_mhedi_Used_%d.png"), ("Img_leg.png", "Used_mehndi_%d.png")):
            for n in DESIGNS:
                self.assertEqual(size(pattern % n), size(bare), pattern % n)

    def test_thumbnails_and_arrows_share_a_size(self):
        thumbs = {size(p % n) for p in ("hand_mhedi_thub_%d.png", "Lag_mhedi_thumb_%d.png") for n in DESIGNS}
        thumbs.add(size("main_themb.png"))
        self.assertEqual(len(thumbs), 1, thumbs)
        self.assertEqual(size("Lag_back.png"), size("Lag_next.png"))


if __name__ == "__main__":
    ASSETS = sys.argv[1] if len(sys.argv) > 1 else os.environ.get("SHAADI_ASSET_DIR")
    if not ASSETS:
        sys.exit("usage: test_mehndi.py ASSETDIR (or set SHAADI_ASSET_DIR)")
    unittest.main(argv=sys.argv[:1])
