"""Geometry of the spa pictures at the places where the spa scene puts them:
check points on paint, face parts where the face has them, the panel's items
inside the panel and apart from each other."""

import unittest

import assetcheck as A

CHARACTER = ("Spa_Character_1.png", (397, 482))
MASKS = [("Spa_Mask1.png", (405, 606)), ("Spa_Mask2.png", (405, 606))]
HAIR = ("Spa_Character_1_hair11.png", (384, 782))
BROW = ("Spa_Character_1_eye-brow.png", (395, 692))
BLINK = ("SP_EB.png", (392, 631))
CUCUMBERS = [(303, 646), (489, 644)]
CHECK_POINTS = [(292, 684), (367, 717), (449, 690), (374, 668), (384, 631), (445, 657), (498, 668),
                (390, 581), (392, 529), (353, 496), (293, 490), (258, 493), (284, 452), (306, 440),
                (329, 415), (352, 414), (416, 399), (476, 428), (503, 484), (533, 512), (453, 510),
                (394, 507), (351, 492), (351, 521)]
BROW_HAIRS = [("Spa_EyeBrowLeft_%d.png" % (k + 1), p) for k, p in
              enumerate([(263, 716), (289, 717), (310, 712), (314, 708)])] + \
             [("Spa_EyeBrowRight_%d.png" % (k + 1), p) for k, p in
              enumerate([(531, 716), (513, 722), (491, 717), (479, 711)])]
PIMPLES = [(304, 737), (451, 723), (497, 558), (467, 466), (396, 436), (297, 487), (304, 543)]

PANEL = ("Bottom_Panel.png", (384, 80 - 120))
# Items in the panel's space, by page; item 13 stands beside item 12.
ITEMS = {1: (212, 324), 2: (438, 301), 3: (602, 356), 4: (213, 320), 5: (438, 301), 6: (602, 356),
         7: (305, 295), 8: (552, 356), 9: (176, 339), 10: (378, 305), 11: (586, 305),
         12: (384, 333), 13: (600, 333)}
PAGES = [[1, 2, 3], [4, 5, 6], [7, 8], [9, 10, 11], [12, 13]]
ARROWS = {"Panel_Next.png": (746, 305), "Panel_Prev.png": (83, 305)}
# Pictures on items: (picture, item, position in the item's space).
USE_ITEMS = [("Spa_UseItem_1.png", 1, (79, 127)), ("Spa_UseItem_2.png", 4, (94, 73)),
             ("Spa_UseItem_4.png", 7, (84, 78)), ("Spa_UseItem_3.png", 7, (158, 82)),
             ("Spa_UseItem_5.png", 12, (114, 41)), ("Spa_UseItem_6.png", 13, (108, 41))]
OPAQUE = 250


def panel_box():
    w, h = A.size(PANEL[0])
    return (0, 0, w, h)


def item_box(k):
    return A.box("Spa_PanelItem_%d.png" % k, ITEMS[k])


class FaceTest(unittest.TestCase):
    def test_check_points_lie_on_paint_of_face_and_masks(self):
        for name, pos in [CHARACTER] + MASKS:
            for q in CHECK_POINTS:
                with self.subTest(picture=name, point=q):
                    self.assertGreaterEqual(A.alpha_at(name, pos, q), OPAQUE)

    def test_eyes_lie_under_the_cucumbers(self):
        for q in CUCUMBERS:
            with self.subTest(eye=q):
                # the face shows a dark iris there, the masks leave it free,
                # and the blink picture closes it
                r, g, b = A.rgb_at(*CHARACTER, q)
                self.assertLess((r + g + b) / 3, 110)
                for name, pos in MASKS:
                    self.assertEqual(A.alpha_at(name, pos, q), 0)
                self.assertGreaterEqual(A.alpha_at(*BLINK, q), OPAQUE)

    def test_pimples_and_brow_hairs_sit_on_visible_skin(self):
        points = PIMPLES + [p for _, p in BROW_HAIRS]
        for q in points:
            with self.subTest(point=q):
                self.assertGreaterEqual(A.alpha_at(*CHARACTER, q), OPAQUE)
                self.assertEqual(A.alpha_at(*HAIR, q), 0, "hidden under the hair")

    def test_stray_hairs_grow_out_of_the_brows(self):
        for name, (x, y) in BROW_HAIRS:
            with self.subTest(hair=name):
                w, h = A.size(name)
                root = (x, y - h / 2.0 + 2)
                near = [A.alpha_at(*BROW, (root[0] + dx, root[1] - dy))
                        for dx in range(-6, 7, 2) for dy in range(0, 14, 2)]
                self.assertGreaterEqual(max(near), OPAQUE)

    def test_face_parts_stay_within_the_face(self):
        for name, pos in [("Spa_Dirt.png", (373, 584)), ("Spa_Injury.png", (397, 609)),
                          ("Spa_EyeDirt1.png", (299, 621)), ("Spa_EyeDirt2.png", (488, 619))]:
            img = A.image(name)
            w, h = img.size
            alpha = img.getchannel("A")
            bbox = alpha.point(lambda a: 255 if a > 40 else 0).getbbox()
            self.assertIsNotNone(bbox, name)
            for px, py in ((bbox[0], bbox[1]), (bbox[2] - 1, bbox[3] - 1), (bbox[0], bbox[3] - 1),
                           (bbox[2] - 1, bbox[1])):
                q = (pos[0] + px - w / 2.0, pos[1] + h / 2.0 - py)
                with self.subTest(part=name, corner=q):
                    self.assertGreaterEqual(A.alpha_at(*CHARACTER, q), OPAQUE)


class PanelTest(unittest.TestCase):
    def test_items_and_arrows_stand_inside_the_panel(self):
        for k in ITEMS:
            with self.subTest(item=k):
                self.assertTrue(A.inside(item_box(k), panel_box()), item_box(k))
        for name, pos in ARROWS.items():
            with self.subTest(arrow=name):
                self.assertTrue(A.inside(A.box(name, pos), panel_box()))

    def test_tool_pictures_sit_on_their_items_inside_the_panel(self):
        for name, item, pos in USE_ITEMS:
            with self.subTest(picture=name):
                x0, y0, _, _ = item_box(item)
                b = A.box(name, (x0 + pos[0], y0 + pos[1]))
                self.assertTrue(A.inside(b, panel_box()), b)
                self.assertTrue(A.overlaps(b, item_box(item)))

    def test_neighbours_on_a_page_do_not_overlap(self):
        for page, items in enumerate(PAGES):
            boxes = [("item %d" % k, item_box(k)) for k in items] + \
                    [(name, A.box(name, pos)) for name, pos in ARROWS.items()]
            for i in range(len(boxes)):
                for j in range(i + 1, len(boxes)):
                    with self.subTest(page=page, a=boxes[i][0], b=boxes[j][0]):
                        self.assertFalse(A.overlaps(boxes[i][1], boxes[j][1]))

    def test_touch_targets_are_big_enough(self):
        names = ["Spa_PanelItem_%d.png" % k for k in ITEMS] + list(ARROWS) + \
                ["Spa_UseItem_%d.png" % k for k in range(1, 7)] + ["menu.png"]
        for name in names:
            with self.subTest(picture=name):
                w, h = A.size(name)
                self.assertGreaterEqual(min(w, h), 64)

    def test_panel_is_on_screen_under_the_face(self):
        # The spa layer shows design heights from about -207 up (0.8 x 0.89
        # about the centre): the items must be seen, the panel's top must
        # stay below the chin.
        _, y0, _, y1 = A.box(*PANEL)
        for k in ITEMS:
            bottom = y0 + item_box(k)[1]
            self.assertGreater(bottom, -207)
        self.assertLess(y1, 380)


class HelperPictureTest(unittest.TestCase):
    def test_sizes_of_brush_probe_and_drop(self):
        self.assertEqual(A.size("fire.png"), (32, 32))
        self.assertEqual(A.image("fire.png").getpixel((16, 16))[3], 255)
        w, h = A.size("dummyShower.png")
        self.assertTrue(50 <= w <= 70 and 50 <= h <= 70)
        w, h = A.size("Spa Water Drops.png")
        self.assertTrue(18 <= w <= 30 and 26 <= h <= 38)


if __name__ == "__main__":
    A.main()
