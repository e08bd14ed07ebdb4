"""The mehndi pictures on their own: every design is drawn on a picture of
the bare limb's size (the scene shows it over the bare limb), and the
thumbnails and arrows share one size each. Where the scene places them, and
the check points on them, are tested with the scene (tests/game/mehndi_*).

Run: /usr/bin/python3 tests/assets/test_mehndi.py ASSETDIR (or SHAADI_ASSET_DIR)."""

import unittest

import assetcheck as A

DESIGNS = range(1, 11)


class PicturesTest(unittest.TestCase):
    def test_designs_have_the_bare_limbs_size(self):
        for bare, pattern in (("Hand.png", "hand_mhedi_Used_%d.png"), ("Img_leg.png", "Used_mehndi_%d.png")):
            for n in DESIGNS:
                self.assertEqual(A.size(pattern % n), A.size(bare), pattern % n)

    def test_thumbnails_and_arrows_share_a_size(self):
        thumbs = {A.size(p % n) for p in ("hand_mhedi_thub_%d.png", "Lag_mhedi_thumb_%d.png") for n in DESIGNS}
        thumbs.add(A.size("main_themb.png"))
        self.assertEqual(len(thumbs), 1, thumbs)
        self.assertEqual(A.size("Lag_back.png"), A.size("Lag_next.png"))


if __name__ == "__main__":
    A.main()
