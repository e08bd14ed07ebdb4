"""The ceremony pictures (ring cards, gajra, mandap, invitation) on their own:
every design exists, a set shares one size and its designs differ. Where the
scenes put them is checked against the running scenes, in
tests/game/ceremonies_layout_test.cpp.

Run: /usr/bin/python3 tests/assets/test_ceremonies.py ASSETDIR
(or with SHAADI_ASSET_DIR set).
"""

import functools
import itertools
import os
import sys
import unittest

import numpy as np
from PIL import Image

ASSETS = None


@functools.lru_cache(maxsize=None)
def load(name):
    path = os.path.join(ASSETS, name)
    if not os.path.exists(path):
        raise AssertionError("missing picture " + name)
    return Image.open(path).convert("RGBA")


@functools.lru_cache(maxsize=None)
def alpha(name):
    return np.asarray(load(name))[:, :, 3]


class EveryPicture(unittest.TestCase):
    SETS = [
        ("EV_RingCere_%d.png", range(1, 9)),
        ("Panle_item_%d.png", range(1, 11)),
        ("gajara_use_%d.png", range(1, 11)),
        ("mandup_wall%d.png", range(1, 6)),
        ("mandup_carpet%d.png", range(1, 6)),
        ("mandup_piller%d.png", range(1, 6)),
        ("mandup_piller_back%d.png", range(1, 6)),
        ("mandup_kund%d.png", range(1, 6)),
        ("mandup_decoration%d.png", range(1, 6)),
        ("MD_FIre%d.png", range(1, 6)),
        ("mandup_button%d.png", range(1, 7)),
        ("IV_frameUse_%d.png", range(1, 11)),
        ("IV_CardUse_%d.png", range(1, 11)),
        ("IV_StickerUse_%d.png", range(1, 11)),
        ("IV_TextUse_%d.png", range(1, 11)),
        ("IV_maintool_%d.png", range(1, 5)),
    ]
    SINGLES = ["RingCere_Bg.png", "RingCere_ring.png", "RingCere_Close.png", "gajara_bg.png",
               "gajara_penal.png", "character_gajra.png", "r-arrow.png", "l-arrow.png",
               "Panel_mandap.png", "Mandap_Next.png", "IV_Bg.png"]

    def test_every_design_exists_and_a_set_shares_one_size(self):
        for name in self.SINGLES:
            load(name)
        for pattern, numbers in self.SETS:
            sizes = {load(pattern % n).size for n in numbers}
            self.assertEqual(len(sizes), 1, pattern + " designs differ in size, so switching shifts them")

    def test_designs_of_a_set_differ(self):
        for pattern, numbers in self.SETS:
            pictures = [np.asarray(load(pattern % n)) for n in numbers]
            for (i, a), (j, b) in itertools.combinations(enumerate(pictures, 1), 2):
                diff = np.abs(a.astype(int) - b.astype(int)).mean()
                self.assertGreater(diff, 3.0, "%s: designs %d and %d look alike" % (pattern, i, j))

    def test_backgrounds_are_opaque_everywhere(self):
        for name in ("RingCere_Bg.png", "gajara_bg.png", "IV_Bg.png"):
            self.assertEqual(int(alpha(name).min()), 255, name + " has holes")


if __name__ == "__main__":
    if len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
        ASSETS = sys.argv.pop(1)
    else:
        ASSETS = os.environ.get("SHAADI_ASSET_DIR")
    if not ASSETS or not os.path.isdir(ASSETS):
        print("usage: test_ceremonies.py ASSETDIR (or set SHAADI_ASSET_DIR)", file=sys.stderr)
        sys.exit(2)
    unittest.main()
