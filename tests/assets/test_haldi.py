"""The haldi pictures on their own: the two halves of the mixing bowl and
the five pouring frames share a size, the bottle's flower is no wider than
the bottle, and the urli stands on the table where the paste scene puts
them both. Where else the scenes place them, and the groom's check points,
are tested with the scenes (tests/game/haldi_*).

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


# Where the paste scene puts the table and the urli (design points, y up).
TABLE_AT = (382, 361)
BOWL_AT = (396, 600)


class TheUrliStandsOnTheTable(unittest.TestCase):
    def test_its_foot_is_whole_and_rests_on_the_table_top(self):
        w, h = A.size("Haldi_Bowl_Down.png")
        x = w // 2
        rows = [y for y in range(h) if A.image("Haldi_Bowl_Down.png").getpixel((x, y))[3] > 128]
        lowest = max(rows)
        self.assertLess(lowest, h - 2, "the foot is cut off by its picture")
        foot = (BOWL_AT[0], BOWL_AT[1] + h / 2.0 - lowest)
        # the table's top lies under the foot and a little behind and in
        # front of it: the urli stands on it rather than in front of it
        for dy in (-12, 0, 12):
            self.assertEqual(A.alpha_at("haldiTable.png", TABLE_AT, (foot[0], foot[1] + dy)), 255, dy)
        for dx in (-60, 60):
            self.assertEqual(A.alpha_at("haldiTable.png", TABLE_AT, (foot[0] + dx, foot[1] + 20)), 255, dx)


if __name__ == "__main__":
    A.main()
