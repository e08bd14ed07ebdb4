"""The feedback pictures: the idle hint's hand reads on skin (a bride's
hand under the mehndi), and the resting clock fills up frame by frame and
ends green.

Run: /usr/bin/python3 tests/assets/test_feedback.py ASSETDIR
(or with SHAADI_ASSET_DIR set).
"""

import unittest

import numpy as np

import assetcheck as A

SKIN = np.array([0xF1, 0xC1, 0x9B]) / 255.0
LUMA = np.array([0.299, 0.587, 0.114])


def rgba(name):
    return np.asarray(A.image(name)).astype(float) / 255.0


def outer_ring(a):
    """The opaque pixels with a see-through neighbour: the picture's outline."""
    solid = a > 0.5
    clear = ~solid
    near_clear = np.zeros_like(clear)
    near_clear[1:, :] |= clear[:-1, :]
    near_clear[:-1, :] |= clear[1:, :]
    near_clear[:, 1:] |= clear[:, :-1]
    near_clear[:, :-1] |= clear[:, 1:]
    return solid & near_clear


class TheHintsHand(unittest.TestCase):
    def test_its_outline_stands_out_from_skin(self):
        p = rgba("Hint_Hand.png")
        ring = outer_ring(p[:, :, 3])
        self.assertGreater(int(ring.sum()), 100)
        contrast = np.abs(p[:, :, :3][ring] @ LUMA - SKIN @ LUMA)
        self.assertGreater(float(np.median(contrast)), 0.35, "the hand's outline melts into skin")


class TheRestingClock(unittest.TestCase):
    FRAMES = ["Rest_Clock_%d.png" % k for k in range(1, 9)]

    @staticmethod
    def filled(name):
        """How much of the dial is saffron or green (the time gone)."""
        p = rgba(name)
        r, g, b, a = p[:, :, 0], p[:, :, 1], p[:, :, 2], p[:, :, 3]
        saffron = (r > 0.85) & (g > 0.35) & (g < 0.6) & (b < 0.3)
        green = (g > 0.5) & (r < 0.3) & (b > 0.25) & (b < 0.55)
        return int(((saffron | green) & (a > 0.9)).sum()), int((green & (a > 0.9)).sum())

    def test_it_fills_up_frame_by_frame_and_ends_green(self):
        sizes = {A.size(n) for n in self.FRAMES}
        self.assertEqual(len(sizes), 1, "the frames share one size")
        shares = [self.filled(n) for n in self.FRAMES]
        gone = [s for s, _ in shares]
        self.assertEqual(gone, sorted(gone), "the time gone only grows")
        self.assertLess(gone[0], gone[-2] / 10, "it starts empty")
        self.assertEqual(shares[-2][1], 0, "green only at the end")
        self.assertGreater(shares[-1][1], gone[-2], "the last frame: ready, all green")


if __name__ == "__main__":
    A.main()
