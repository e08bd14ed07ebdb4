"""Every file of the manifest exists, decodes and has the listed hash, and
the manifest lists every file that the game reads."""

import hashlib
import json
import os
import plistlib
import subprocess
import unittest

from PIL import Image

import assetcheck as A

# Every file that the scenes read by a fixed name.
GAME_FILES = [
    "BackGroundSound.mp3", "Banner2.png", "Black_bg.png", "Bottom_Panel.png", "Bowl_Haldi.png",
    "Boy_Bg.png", "Boy_Face.png", "Boy_dressup_Eb.png", "Boy_dressup_Panel.png",
    "Boy_haldi_Bg.png", "Boy_haldi_Bowl.png", "Boy_haldi_Character1.png", "Boy_haldi_Haldi.png",
    "Boy_haldi_Hand.png", "DressUp_1_Body.png", "Dressp_used_Blsh_1.png",
    "Dressp_used_Eyelash_11.png", "Dressp_used_Eyering_11.png", "Dressp_used_Eyeshedow_1.png",
    "Dressp_used_Hair_1.png", "Dressp_used_Necklace_1.png", "Dressp_used_Nosering_11.png",
    "Dressp_used_bindi_11.png", "Dressup_EyeBall.png", "Dressup_Eye_White_Part.png",
    "Dressup_Lip.png", "Dressup_hair_D.png", "Dressup_work_Bg.png", "Dresup_face.png",
    "EyebrowToolUse1.png", "EyebrowToolUse2.png", "Haldi_Animiona_1.png", "Haldi_Animiona_2.png",
    "Haldi_Animiona_3.png", "Haldi_Animiona_4.png", "Haldi_Animiona_5.png", "Haldi_Bg.png",
    "Haldi_Bottle.png", "Haldi_Bottle_Flower.png", "Haldi_Bowl_Down.png", "Haldi_Bowl_up.png",
    "Haldi_Haldi_Bowel.png", "Haldi_Spoon.png", "Haldi_Use_Bottle.png", "Haldi_Use_Spoon.png",
    "Hand.png", "IV_Bg.png", "IV_CardUse_1.png", "IV_StickerUse_1.png", "IV_TextUse_1.png",
    "IV_frameUse_1.png", "Img_leg.png", "Lag_back.png", "Lag_bg.png", "Lag_kone.png",
    "Lag_kone1.png", "Lag_mhedi_thumb_1.png", "Lag_next.png", "Lag_panel.png", "Lag_shadow.png",
    "Lag_thali.png", "Loadingscrren1.jpg", "Loadingscrren2.jpg", "Loadingscrren3.png",
    "MD_FIre1.png", "MS_Bg.png", "MS_Play.png", "MS_Sound-off.png", "MS_Sound-on.png",
    "MS_Title1.png", "MS_more-apps.png", "MS_rate-us.png", "Mandap_Next.png", "PARTICLE.mp3",
    "Panel_Next.png", "Panel_Prev.png", "Panel_mandap.png", "PhaseCompleteParticle.plist",
    "Pimple1.png", "Pimple2.png", "Pimple3.png", "Pimple4.png", "Pimpleremover.png",
    "PlayArea_BG.png", "RingCere_Bg.png", "RingCere_Close.png", "RingCere_ring.png", "SP_EB.png",
    "SV_Panel_Shower_Use.png", "Setting_Btn_next.png", "Spa Water Drops.png",
    "Spa_Character_1_hair11.png", "Spa_Cucumber.png", "Spa_Dirt.png", "Spa_EyeBrowLeft_1.png",
    "Spa_EyeBrowLeft_4.png", "Spa_EyeBrowRight_1.png", "Spa_EyeBrowRight_4.png",
    "Spa_EyeDirt1.png", "Spa_EyeDirt2.png", "Spa_Injury.png", "Spa_Mask1.png", "Spa_Mask2.png",
    "Spa_PanelItem_9.png", "Spa_UseItem_1.png", "Spa_UseItem_2.png", "Spa_UseItem_3.png",
    "Spa_UseItem_4.png", "Spa_UseItem_5.png", "Spa_UseItem_6.png",
    "Tool_Completion_Particle.plist", "Used_Towel.png", "Used_kone.png", "Used_mehndi_1.png",
    "VideoAdBtn.png", "Z_doorGlow.plist", "bgparttttt.plist", "blush.mp3", "boy_Down.png",
    "boy_Up.png", "character_gajra.png", "close.png", "dummyShower.png", "fire.png",
    "gajara_bg.png", "gajara_penal.png", "gajara_use_5.png", "haldiTable.png",
    "hand_mhedi_Used_1.png", "icon5.png", "l-arrow.png", "l-screen-BG.png",
    "mahendi-lvl-scrn_char.png", "main_Dressup_1.png", "main_Necklace_1.png", "main_sehra_1.png",
    "main_themb.png", "mandup_carpet1.png", "mandup_decoration1.png", "mandup_kund1.png",
    "mandup_piller1.png", "mandup_piller_back1.png", "mandup_wall1.png", "menu.png",
    "moreGame_btn.png", "moreGame_btnRays.png", "particle 1.mp3", "r-arrow.png", "shower.mp3",
    "shower_view1_particle.plist", "steamParticle.plist", "tap.mp3",
]

# Numbered families: how many the game reads (None: at least the first).
# The eye, eyelash, eye-shadow, lipstick and blush layers are read only by the
# fixed names above.
NUMBERED = {
    "LS_Thumb%d.png": 8, "LS_Dressup_Thumb_%d.png": 2, "Mahendi_Level_%d.png": 2,
    "Spa_PanelItem_%d.png": 13, "Spa_Character_%d.png": 1, "Spa_Character_%d_eye-brow.png": 1,
    "Dressp_used_bindi_%d.png": 11, "mandup_wall%d.png": 5, "MD_FIre%d.png": 5,
    "Dressp_Main_thumb_%d.png": 6, "Dressp_used_Dress_%d.png": None,
    "Dressp_used_Eyering_%d.png": None, "Dressp_used_Hair_%d.png": None,
    "Dressp_used_Necklace_%d.png": None, "Dressp_used_Nosering_%d.png": None,
    "EV_RingCere_%d.png": None, "IV_CardUse_%d.png": None, "IV_StickerUse_%d.png": None,
    "IV_TextUse_%d.png": None, "IV_frameUse_%d.png": None, "IV_maintool_%d.png": None,
    "Lag_mhedi_thumb_%d.png": None, "Panle_item_%d.png": None, "Used_mehndi_%d.png": None,
    "gajara_use_%d.png": None, "hand_mhedi_Used_%d.png": None, "hand_mhedi_thub_%d.png": None,
    "main_Dressup_%d.png": None, "main_Necklace_%d.png": None, "main_sehra_%d.png": None,
    "main_thmb_%d.png": None, "mandup_button%d.png": None, "mandup_carpet%d.png": None,
    "mandup_decoration%d.png": None, "mandup_kund%d.png": None, "mandup_piller%d.png": None,
    "mandup_piller_back%d.png": None,
}

EFFECT_FILES = ["PhaseCompleteParticle.plist", "Tool_Completion_Particle.plist", "bgparttttt.plist",
                "shower_view1_particle.plist", "steamParticle.plist", "Z_doorGlow.plist"]
SOUND_FILES = ["tap.mp3", "particle 1.mp3", "PARTICLE.mp3", "blush.mp3", "shower.mp3",
               "BackGroundSound.mp3"]

PARTICLE_KEYS = ["maxParticles", "duration", "emitterType", "particleLifespan", "angle", "speed",
                 "startParticleSize", "finishParticleSize", "startColorAlpha", "finishColorAlpha",
                 "blendFuncSource", "blendFuncDestination", "textureFileName"]


def manifest():
    with open(A.path("manifest.json")) as f:
        return json.load(f)["files"]


class ManifestTest(unittest.TestCase):
    def test_lists_every_needed_file_once(self):
        names = [e["name"] for e in manifest()]
        self.assertEqual(len(names), len(set(names)), "a file is listed twice")
        needed = GAME_FILES + EFFECT_FILES + SOUND_FILES
        for pattern, count in NUMBERED.items():
            needed += [pattern % n for n in range(1, (count or 1) + 1)]
        missing = [n for n in needed if n not in names]
        self.assertEqual(missing, [])

    def test_every_listed_file_decodes(self):
        for e in manifest():
            name = e["name"]
            with self.subTest(name=name):
                p = A.path(name)
                self.assertTrue(os.path.isfile(p), "missing")
                with open(p, "rb") as f:
                    self.assertEqual(hashlib.sha256(f.read()).hexdigest(), e["sha256"], "stale hash")
                if name.endswith((".png", ".jpg")):
                    with Image.open(p) as img:
                        img.load()
                        self.assertEqual(img.format, "PNG" if name.endswith(".png") else "JPEG")
                        if "width" in e:
                            self.assertEqual(img.size, (e["width"], e["height"]))
                elif name.endswith(".mp3"):
                    r = subprocess.run(["mpg123", "-q", "-w", "/dev/null", p],
                                       capture_output=True, text=True)
                    self.assertEqual(r.returncode, 0, r.stderr)
                    self.assertNotIn("error", r.stderr.lower())
                elif name.endswith(".plist"):
                    with open(p, "rb") as f:
                        d = plistlib.load(f)
                    for key in PARTICLE_KEYS:
                        self.assertIn(key, d)
                    self.assertTrue(os.path.isfile(A.path(d["textureFileName"])),
                                    "texture %s missing" % d["textureFileName"])
                else:
                    self.fail("unexpected kind of file")

    def test_only_the_two_loading_pictures_are_jpeg(self):
        # in every language: the Hindi ones sit under hi/
        jpegs = sorted(e["name"] for e in manifest() if e["name"].endswith(".jpg"))
        self.assertEqual(jpegs, ["Loadingscrren1.jpg", "Loadingscrren2.jpg",
                                 "hi/Loadingscrren1.jpg", "hi/Loadingscrren2.jpg"])

    def test_full_screen_backgrounds_bleed_beyond_the_screen_and_are_opaque_to_their_edges(self):
        # The squeeze for the banner (0.89, about the centre) shows more than
        # the 1024 points of the design frame; down to 0.85 stays covered.
        for name in FULL_SCREEN_BACKGROUNDS:
            with self.subTest(name=name):
                img = A.image(name)
                self.assertEqual(img.size[0], 768)
                self.assertGreaterEqual(img.size[1], 1024 / 0.85)
                self.assertEqual(img.getchannel("A").getextrema()[0], 255, "see-through somewhere")


# The pictures that fill the whole screen behind a scene.
FULL_SCREEN_BACKGROUNDS = [
    "Loadingscrren1.jpg", "Loadingscrren2.jpg", "MS_Bg.png", "l-screen-BG.png", "Dressup_work_Bg.png",
    "PlayArea_BG.png", "Haldi_Bg.png", "Boy_haldi_Bg.png", "Lag_bg.png", "Boy_Bg.png", "RingCere_Bg.png",
    "gajara_bg.png", "IV_Bg.png",
]


if __name__ == "__main__":
    A.main()
