// The behaviour every Audio implementation shares, run against the
// recording one and the SDL mixer on SDL's dummy driver.
#include "backends/sdl/SdlAudio.h"
#include "core/Log.h"
#include "services/RecordingAudio.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace {

using stage::Audio;

// The mixer looks this name up in the fixture folder. The tests use the one file both as an effect
// and as music.
const char* const kSound = "blip.wav";

struct Recording {
    std::unique_ptr<Audio> make() { return std::make_unique<stage::RecordingAudio>(); }
};

// The variable is set before the mixer is made, so that SDL finds it when it chooses a driver. The
// last argument overwrites a value the environment already has, and no sound device is needed.
struct Mixer {
    std::unique_ptr<Audio> make() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        return std::make_unique<stage::SdlAudio>(stage::AssetFolders({SHAADI_TEST_FIXTURE_DIR}));
    }
};

template <typename Kind> class AudioContract : public ::testing::Test {
protected:
    // Must stay declared before `audio`: members are initialised in order of declaration, and the
    // initialiser of `audio` calls `kind.make()`. GoogleTest builds the fixture anew for each
    // test, so each one starts with empty records.
    Kind kind;
    std::unique_ptr<Audio> audio = kind.make();
};

using Kinds = ::testing::Types<Recording, Mixer>;
// Each test below runs once for each type in `Kinds`. The fixture is a template, so its members
// are reached through `this->`.
TYPED_TEST_SUITE(AudioContract, Kinds);

TYPED_TEST(AudioContract, EffectIdsAreNeverZeroAndNeverReused) {
    Audio& a = *this->audio;
    std::set<uint32_t> seen;
    // Plays five effects, looping on the even turns. `insert(...).second` is false when the id is
    // already in the set, which is how a repeat shows.
    const auto playSome = [&] {
        for (int i = 0; i < 5; ++i) {
            const uint32_t id = a.playEffect(kSound, i % 2 == 0);
            EXPECT_NE(id, 0u);
            EXPECT_TRUE(seen.insert(id).second) << "id " << id << " came twice";
        }
    };
    playSome();
    // Stopping one effect and later all of them gives an implementation the chance to hand out a
    // freed id again. The three rounds must still yield fifteen different ids.
    a.stopEffect(*seen.begin());
    playSome();
    a.stopAllEffects();
    playSome();
}

TYPED_TEST(AudioContract, EffectsAreRecordedInOrderAsAsked) {
    Audio& a = *this->audio;
    const uint32_t first = a.playEffect(kSound);
    const uint32_t second = a.playEffect(kSound, true, 1.0f, -0.5f, 0.25f);
    const auto& played = a.state().effectsPlayed;
    // Fatal, because the lines below index both records. The first effect was asked for with the
    // file alone, so its row also pins the defaults: no loop, pan 0 and gain 1.
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].id, first);
    EXPECT_EQ(played[0].file, kSound);
    EXPECT_FALSE(played[0].loop);
    EXPECT_EQ(played[0].pan, 0.0f);
    EXPECT_EQ(played[0].gain, 1.0f);
    EXPECT_EQ(played[1].id, second);
    EXPECT_TRUE(played[1].loop);
    EXPECT_EQ(played[1].pitch, 1.0f);
    EXPECT_EQ(played[1].pan, -0.5f);
    EXPECT_EQ(played[1].gain, 0.25f);
}

TYPED_TEST(AudioContract, StoppingRecordsAnIdOnceAndIgnoresUnknownOnes) {
    Audio& a = *this->audio;
    const uint32_t loop = a.playEffect(kSound, true);
    const uint32_t other = a.playEffect(kSound, true);
    a.stopEffect(0);
    // The sum is larger than either id handed out, so it names no effect. Neither it nor 0 may
    // leave a record.
    a.stopEffect(loop + other + 100);
    EXPECT_TRUE(a.state().effectsStopped.empty());
    a.stopEffect(loop);
    a.stopEffect(loop);
    EXPECT_EQ(a.state().effectsStopped, std::vector<uint32_t>{loop});
    // Only `other` is still active here. The first call records it, while the second call and the
    // single stop after it add nothing.
    a.stopAllEffects();
    a.stopAllEffects();
    a.stopEffect(other);
    EXPECT_EQ(a.state().effectsStopped, (std::vector<uint32_t>{loop, other}));
}

// A day of play starts hundreds of thousands of effects: the records keep
// the latest ones, in order, and a looping effect started long before stays
// active until it is stopped.
TYPED_TEST(AudioContract, ALongSessionKeepsOnlyTheLatestRecords) {
    Audio& a = *this->audio;
    const uint32_t loop = a.playEffect(kSound, true);
    const uint32_t old = a.playEffect(kSound);
    uint32_t last = 0;
    // With the two effects above, 60002 are started, so the list of plays has to drop old rows.
    // Every third one is stopped, which makes 20000 stops: just the limit, so one more stop passes
    // it.
    for (int i = 0; i < 60000; ++i) {
        last = a.playEffect(kSound);
        if (i % 3 == 0)
            a.stopEffect(last);
    }
    const auto& played = a.state().effectsPlayed;
    EXPECT_LE(played.size(), 20000u);
    EXPECT_GE(played.size(), 10000u);
    EXPECT_EQ(played.back().id, last);
    // Ids that rise by one without a gap show that only the oldest rows were dropped, none from
    // the middle.
    for (size_t i = 1; i < played.size(); ++i)
        ASSERT_EQ(played[i].id, played[i - 1].id + 1);
    EXPECT_LE(a.state().effectsStopped.size(), 20000u);
    a.stopEffect(old); // long finished
    EXPECT_NE(a.state().effectsStopped.back(), old);
    // The row of this effect's start is gone by now, as the kept rows are at most the last 20000.
    // Stopping it must still be recorded, so what is active cannot be worked out from the list of
    // plays.
    a.stopEffect(loop);
    EXPECT_EQ(a.state().effectsStopped.back(), loop);
    // This may record many effects at once, and the limit has to hold then too.
    a.stopAllEffects();
    EXPECT_LE(a.state().effectsStopped.size(), 20000u);
}

TYPED_TEST(AudioContract, PauseAndResumeAllEffects) {
    Audio& a = *this->audio;
    a.playEffect(kSound, true);
    EXPECT_FALSE(a.state().effectsPaused);
    a.pauseAllEffects();
    EXPECT_TRUE(a.state().effectsPaused);
    a.resumeAllEffects();
    EXPECT_FALSE(a.state().effectsPaused);
}

TYPED_TEST(AudioContract, MusicPlaysPausesResumesAndStops) {
    Audio& a = *this->audio;
    a.pauseMusic(); // nothing plays: nothing to pause
    EXPECT_FALSE(a.state().musicPaused);
    a.playMusic(kSound, true);
    EXPECT_EQ(a.state().musicFile, kSound);
    EXPECT_TRUE(a.state().musicLoop);
    EXPECT_TRUE(a.state().musicPlaying);
    a.pauseMusic();
    EXPECT_TRUE(a.state().musicPaused);
    a.resumeMusic();
    EXPECT_FALSE(a.state().musicPaused);
    // Paused first, so that the next call has a pause to clear.
    a.pauseMusic();
    a.playMusic(kSound, false); // new music starts, not paused
    EXPECT_TRUE(a.state().musicPlaying);
    EXPECT_FALSE(a.state().musicPaused);
    EXPECT_FALSE(a.state().musicLoop);
    a.stopMusic();
    EXPECT_FALSE(a.state().musicPlaying);
    // Resuming must not bring back music that was stopped.
    a.resumeMusic();
    EXPECT_FALSE(a.state().musicPlaying);
}

TYPED_TEST(AudioContract, TheMusicVolumeIsKeptWhenNewMusicPlays) {
    Audio& a = *this->audio;
    a.playMusic(kSound, true);
    a.setMusicVolume(0.25f);
    // The call names no volume, so the level set before has to carry over. 0.25 is exact in
    // binary, which allows the comparison without a tolerance.
    a.playMusic(kSound, false);
    EXPECT_EQ(a.musicVolume(), 0.25f);
    EXPECT_EQ(a.state().musicVolume, 0.25f);
}

TYPED_TEST(AudioContract, VolumesAreClampedToZeroToOne) {
    Audio& a = *this->audio;
    // Each pair is the volume asked for and the one kept. NAN needs its own case because
    // comparisons such as `<` and `>` are false for it, so a plain range check would let it
    // through.
    const std::vector<std::pair<float, float>> cases = {{0.5f, 0.5f}, {0.0f, 0.0f},  {1.0f, 1.0f},
                                                        {1.5f, 1.0f}, {-0.2f, 0.0f}, {NAN, 0.0f}};
    for (const auto& [asked, kept] : cases) {
        SCOPED_TRACE(asked);
        a.setMusicVolume(asked);
        EXPECT_EQ(a.musicVolume(), kept);
        a.setEffectsVolume(asked);
        EXPECT_EQ(a.effectsVolume(), kept);
    }
}

// There is no pitch control: another pitch plays at 1.0, is recorded as the
// game asked for it, and is reported once.
TYPED_TEST(AudioContract, AnotherPitchIsRecordedAsAskedAndReportedOnce) {
    std::vector<std::string> lines;
    const int listener = stage::addLogListener([&](const std::string& l) { lines.push_back(l); });
    this->audio->playEffect(kSound, false, 1.5f);
    this->audio->playEffect(kSound, false, 0.5f);
    // Removed before the first ASSERT, which can leave the test early: the listener holds a
    // reference to the local `lines`. The second pitch differs from the first, yet one line in all
    // is expected.
    stage::removeLogListener(listener);
    ASSERT_EQ(this->audio->state().effectsPlayed.size(), 2u);
    EXPECT_EQ(this->audio->state().effectsPlayed[0].pitch, 1.5f);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("pitch"), std::string::npos);
}

TYPED_TEST(AudioContract, EffectsAtVolumeZeroStillPlay) {
    Audio& a = *this->audio;
    // Silence must not be taken as a reason to skip the effect: the caller still gets an id to
    // stop it by, and the play is recorded.
    a.setEffectsVolume(0.0f);
    const uint32_t id = a.playEffect(kSound);
    EXPECT_NE(id, 0u);
    ASSERT_EQ(a.state().effectsPlayed.size(), 1u);
    EXPECT_EQ(a.state().effectsPlayed[0].id, id);
}

} // namespace
