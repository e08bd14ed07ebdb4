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


class TheGajraPanel(unittest.TestCase):
    """The gajra's panel stands low: its centre at design y 107, its picture
    1.15 times as tall as drawn. What lies under design y 0 is under the
    banner's band, so the panel ends, its rim whole, above that band."""

    def test_nothing_of_the_panel_lies_under_the_banners_band(self):
        a = alpha("gajara_penal.png")
        h = a.shape[0]
        shown_h = h * 1.15
        under_band = int(round((shown_h / 2 - 107) / 1.15))
        self.assertGreater(under_band, 10)
        self.assertEqual(int(a[h - under_band:].max()), 0, "panel drawn under the band")
        self.assertEqual(int(a[h - under_band - 30:h - under_band - 4, 300:460].min()), 255,
                         "the shelf reaches down to just over the band")


class TheCardsWording(unittest.TestCase):
    """The card's wording reads on a phone: in the default 540 x 960 window
    (a design point shows 0.834 window pixels tall, the banner's squeeze
    included) every line stands at least 16 pixels from the tops of its
    letters to its baseline."""

    WINDOW_PX_PER_ROW = 960 / 1024 * 0.89
    LEAST_PX = 16

    @staticmethod
    def lines_of_ink(picture):
        """The runs of rows that hold the wording, each as its rows' counts of
        ink (what stands out from the paper), in the band under the kalash and
        over the divider."""
        rgba = np.asarray(picture).astype(float)
        h, w = rgba.shape[:2]
        band = rgba[int(h * 0.36):int(h * 0.62), w // 2 - 230:w // 2 + 230]
        luma = band[:, :, :3] @ np.array([0.299, 0.587, 0.114])
        paper = np.median(luma)
        ink = (np.abs(luma - paper) > paper * 0.25) & (band[:, :, 3] > 200)
        counts = ink.sum(axis=1)
        runs, start = [], None
        for row, n in enumerate(list(counts) + [0]):
            if n >= 3 and start is None:
                start = row
            elif n < 3 and start is not None:
                runs.append(counts[start:row])
                start = None
        # The wording's lines lie just over the divider (a card's own
        # ornament may cross the band higher up).
        return [r for r in runs if len(r) > 6][-3:]

    def test_every_line_is_16_window_pixels_tall(self):
        for d in range(1, 11):
            name = "IV_CardUse_%d.png" % d
            lines = self.lines_of_ink(load(name))
            self.assertGreaterEqual(len(lines), 2, name + ": the wording's lines")
            for counts in lines:
                # The rows of the letters' bodies hold the most ink; the last
                # of them is the baseline, the run's first row the letters' tops.
                baseline = int(np.nonzero(counts >= counts.max() * 0.4)[0][-1])
                tall = baseline + 1
                self.assertGreaterEqual(tall * self.WINDOW_PX_PER_ROW, self.LEAST_PX,
                                        "%s: a line %d rows tall" % (name, tall))


if __name__ == "__main__":
    if len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
        ASSETS = sys.argv.pop(1)
    else:
        ASSETS = os.environ.get("SHAADI_ASSET_DIR")
    if not ASSETS or not os.path.isdir(ASSETS):
        print("usage: test_ceremonies.py ASSETDIR (or set SHAADI_ASSET_DIR)", file=sys.stderr)
        sys.exit(2)
    unittest.main()
