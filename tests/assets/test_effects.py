"""The particle effects and the sounds: finite bursts end in time, endless
effects never end, the background music loops seamlessly, nothing clips."""

import os
import plistlib
import subprocess
import tempfile
import unittest
import wave

import numpy as np

import assetcheck as A

FINITE = {"PhaseCompleteParticle.plist": 2.0, "Tool_Completion_Particle.plist": 1.0}
ENDLESS = ["bgparttttt.plist", "shower_view1_particle.plist", "steamParticle.plist", "Z_doorGlow.plist"]
BLENDS = {(1, 771), (1, 1)}
SOUNDS = {"tap.mp3": (0.02, 0.3), "Not_Yet.mp3": (0.2, 0.5), "particle 1.mp3": (0.3, 1.5), "PARTICLE.mp3": (0.8, 2.5),
          "blush.mp3": (0.7, 1.3), "shower.mp3": (4.3, 4.9), "BackGroundSound.mp3": (45.0, 120.0)}


def effect(name):
    with open(A.path(name), "rb") as f:
        return plistlib.load(f)


def decode(name):
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "x.wav")
        subprocess.run(["mpg123", "-q", "-w", out, A.path(name)], check=True)
        with wave.open(out) as w:
            rate, channels = w.getframerate(), w.getnchannels()
            x = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(float) / 32768.0
    return x.reshape(-1, channels).mean(axis=1), rate


class ParticleTest(unittest.TestCase):
    def test_bursts_end_in_time_and_the_others_run_for_ever(self):
        for name, limit in FINITE.items():
            with self.subTest(effect=name):
                d = effect(name)
                self.assertGreater(d["duration"], 0)
                last = d["duration"] + d["particleLifespan"] + d["particleLifespanVariance"]
                self.assertLess(last, limit)
                # emission rate x duration: a real burst, not a few sparks
                self.assertGreater(d["maxParticles"] / d["particleLifespan"] * d["duration"], 20)
        for name in ENDLESS:
            with self.subTest(effect=name):
                self.assertEqual(effect(name)["duration"], -1)

    def test_blend_and_texture(self):
        for name in list(FINITE) + ENDLESS:
            with self.subTest(effect=name):
                d = effect(name)
                self.assertIn((d["blendFuncSource"], d["blendFuncDestination"]), BLENDS)
                self.assertTrue(os.path.isfile(A.path(d["textureFileName"])))


class SoundTest(unittest.TestCase):
    def test_lengths_and_levels(self):
        peaks = {}
        for name, (lo, hi) in SOUNDS.items():
            with self.subTest(sound=name):
                x, rate = decode(name)
                self.assertTrue(lo <= len(x) / rate <= hi, len(x) / rate)
                peaks[name] = np.max(np.abs(x))
                self.assertLess(peaks[name], 0.99, "clips")
        # one level for all: no effect more than twice as loud as another
        self.assertLess(max(peaks.values()) / min(peaks.values()), 2.0)

    def test_background_music_loops_seamlessly(self):
        x, rate = decode("BackGroundSound.mp3")
        steps = np.abs(np.diff(x))
        wrap = abs(x[0] - x[-1])
        self.assertLess(wrap, np.percentile(steps, 99))
        # no gap of silence at either end (an encoder's padding would leave one)
        n = rate // 100
        for part in (x[:n], x[-n:]):
            self.assertGreater(np.sqrt(np.mean(part ** 2)), 0.005)


if __name__ == "__main__":
    A.main()
