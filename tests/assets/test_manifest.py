"""Every file of the manifest exists and decodes, and the manifest lists the
files that the menus, the spa, the particle effects and the sounds need."""

import json
import os
import plistlib
import subprocess
import unittest

from PIL import Image

import assetcheck as A

MENU_FILES = [
    "Loadingscrren1.jpg", "Loadingscrren2.jpg", "Loadingscrren3.png",
    "MS_Bg.png", "MS_Title1.png", "MS_Play.png", "MS_Sound-on.png", "MS_Sound-off.png",
    "MS_rate-us.png", "MS_more-apps.png", "menu.png",
    "l-screen-BG.png", "VideoAdBtn.png", "Dressup_work_Bg.png", "mahendi-lvl-scrn_char.png",
    "Mahendi_Level_1.png", "Mahendi_Level_2.png", "LS_Dressup_Thumb_1.png", "LS_Dressup_Thumb_2.png",
    "Banner2.png", "close.png", "Black_bg.png", "moreGame_btn.png", "moreGame_btnRays.png", "icon5.png",
] + ["LS_Thumb%d.png" % n for n in range(1, 9)]

SPA_FILES = [
    "PlayArea_BG.png", "Spa_Character_1.png", "SP_EB.png", "Spa_Character_1_eye-brow.png",
    "Spa_Character_1_hair11.png", "Spa_Mask1.png", "Spa_Mask2.png", "Spa_Dirt.png", "Spa_Injury.png",
    "Spa_Cucumber.png", "Spa_EyeDirt1.png", "Spa_EyeDirt2.png", "Bottom_Panel.png",
    "Panel_Next.png", "Panel_Prev.png", "Used_Towel.png", "SV_Panel_Shower_Use.png",
    "Pimpleremover.png", "EyebrowToolUse1.png", "EyebrowToolUse2.png", "dummyShower.png",
    "Spa Water Drops.png", "fire.png",
] + ["Spa_EyeBrowLeft_%d.png" % k for k in range(1, 5)] \
  + ["Spa_EyeBrowRight_%d.png" % k for k in range(1, 5)] \
  + ["Pimple%d.png" % k for k in range(1, 5)] \
  + ["Spa_PanelItem_%d.png" % k for k in range(1, 14)] \
  + ["Spa_UseItem_%d.png" % k for k in range(1, 7)]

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
        missing = [n for n in MENU_FILES + SPA_FILES + EFFECT_FILES + SOUND_FILES if n not in names]
        self.assertEqual(missing, [])

    def test_every_listed_file_decodes(self):
        for e in manifest():
            name = e["name"]
            with self.subTest(name=name):
                p = A.path(name)
                self.assertTrue(os.path.isfile(p), "missing")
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
        jpegs = sorted(e["name"] for e in manifest() if e["name"].endswith(".jpg"))
        self.assertEqual(jpegs, ["Loadingscrren1.jpg", "Loadingscrren2.jpg"])


if __name__ == "__main__":
    A.main()
