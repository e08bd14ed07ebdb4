// SDL2_mixer below the logical state: channels, halting, pausing and levels,
// on SDL's dummy driver.
#include "backends/sdl/SdlAudio.h"
#include "core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <set>

namespace {

using stage::SdlAudio;

const char* const kSound = "blip.wav";

// Collects every log line written while it is alive. The listener holds a pointer to this object,
// so the destructor has to remove it.
class LogCapture {
public:
    LogCapture()
        : id_(stage::addLogListener([this](const std::string& l) { lines.push_back(l); })) {}
    ~LogCapture() { stage::removeLogListener(id_); }
    // Counts lines, not occurrences: a line that holds the text twice adds one.
    int count(const std::string& part) const {
        int n = 0;
        for (const auto& line : lines)
            n += line.find(part) != std::string::npos;
        return n;
    }
    // Declared before id_ so that it is constructed before the listener is registered and can be
    // called.
    std::vector<std::string> lines;

private:
    int id_;
};

class SdlAudioTest : public ::testing::Test {
protected:
    static stage::AssetFolders fixtures() { return stage::AssetFolders({SHAADI_TEST_FIXTURE_DIR}); }
    void SetUp() override {
        // SDL reads the driver's name when its audio starts, so this has to come before SdlAudio
        // is made.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio = std::make_unique<SdlAudio>(fixtures());
        ASSERT_TRUE(audio->hasDevice());
    }

    // The dummy driver consumes sound in real time, so a short effect ends soon.
    static bool waitUntilSilent(int channel) {
        // Gives up after about three seconds and returns false, so a sound that never ends fails
        // the test instead of hanging it.
        for (int waited = 0; waited < 3000 && Mix_Playing(channel); waited += 5)
            SDL_Delay(5);
        return !Mix_Playing(channel);
    }

    std::unique_ptr<SdlAudio> audio;
};

TEST_F(SdlAudioTest, EachEffectPlaysOnAChannelOfItsOwnAndChannelsGrowAsNeeded) {
    // An argument of -1 only asks for the number of channels and changes nothing.
    const int initial = Mix_AllocateChannels(-1);
    std::set<int> channels;
    // The effects loop, so no channel falls free for reuse: with 8 channels at the start, 20
    // sounds play at once and the mixer has to grow.
    for (int i = 0; i < initial + 12; ++i) {
        const uint32_t id = audio->playEffect(kSound, true);
        const int channel = audio->channelOf(id);
        ASSERT_GE(channel, 0);
        EXPECT_TRUE(channels.insert(channel).second);
        EXPECT_TRUE(Mix_Playing(channel));
    }
    EXPECT_GE(Mix_AllocateChannels(-1), initial + 12);
}

TEST_F(SdlAudioTest, StoppingAnIdHaltsOnlyItsChannel) {
    const uint32_t a = audio->playEffect(kSound, true);
    const uint32_t b = audio->playEffect(kSound, true);
    audio->stopEffect(a);
    // The stopped id must still give its real channel here. Mix_Playing(-1) counts all playing
    // channels, so with -1 this would see b and fail.
    EXPECT_FALSE(Mix_Playing(audio->channelOf(a)));
    EXPECT_TRUE(Mix_Playing(audio->channelOf(b)));
    audio->stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioTest, StoppingAFinishedIdLeavesTheNextEffectOnItsChannelPlaying) {
    const uint32_t shortOne = audio->playEffect(kSound);
    const int channel = audio->channelOf(shortOne);
    ASSERT_TRUE(waitUntilSilent(channel));
    const uint32_t next = audio->playEffect(kSound, true);
    ASSERT_EQ(audio->channelOf(next), channel); // the free channel is reused
    // The old id's channel now belongs to the next effect, so this stop must not reach the mixer.
    audio->stopEffect(shortOne);
    EXPECT_TRUE(Mix_Playing(channel));
    EXPECT_EQ(audio->channelOf(shortOne), -1);
}

TEST_F(SdlAudioTest, PauseAndResumeAllReachEveryPlayingChannel) {
    const int a = audio->channelOf(audio->playEffect(kSound, true));
    const int b = audio->channelOf(audio->playEffect(kSound, true));
    audio->pauseAllEffects();
    EXPECT_TRUE(Mix_Paused(a));
    EXPECT_TRUE(Mix_Paused(b));
    EXPECT_TRUE(Mix_Playing(a)); // paused, not halted
    audio->resumeAllEffects();
    EXPECT_FALSE(Mix_Paused(a));
    EXPECT_FALSE(Mix_Paused(b));
}

TEST_F(SdlAudioTest, TheEffectsVolumeReachesEffectsStartedAfterIt) {
    const int before = audio->channelOf(audio->playEffect(kSound, true));
    audio->setEffectsVolume(0.5f);
    const int after = audio->channelOf(audio->playEffect(kSound, true));
    // The last argument is this effect's own level and multiplies the common one: 0.5 x 0.5 gives
    // a quarter, 32 of the mixer's 128.
    const int quiet = audio->channelOf(audio->playEffect(kSound, true, 1.0f, 0.0f, 0.5f));
    audio->setEffectsVolume(0.0f);
    const int silent = audio->channelOf(audio->playEffect(kSound, true));
    // Still full: a channel keeps the level it started with, whatever is set later.
    EXPECT_EQ(Mix_Volume(before, -1), MIX_MAX_VOLUME);
    EXPECT_EQ(Mix_Volume(after, -1), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(Mix_Volume(quiet, -1), MIX_MAX_VOLUME / 4);
    EXPECT_EQ(Mix_Volume(silent, -1), 0);
    EXPECT_TRUE(Mix_Playing(silent));
}

TEST_F(SdlAudioTest, MusicFollowsTheMixer) {
    audio->setMusicVolume(0.5f);
    audio->playMusic(kSound, true);
    EXPECT_TRUE(Mix_PlayingMusic());
    audio->pauseMusic();
    EXPECT_TRUE(Mix_PausedMusic());
    // Starting music while it is paused has to play it, not leave the new start paused. The level
    // set before the first start must also survive.
    audio->playMusic(kSound, true);
    EXPECT_FALSE(Mix_PausedMusic());
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    audio->stopMusic();
    EXPECT_FALSE(Mix_PlayingMusic());
}

// The game's own sounds are MP3, for effects and music alike.
TEST_F(SdlAudioTest, Mp3FilesPlayAsEffectsAndAsMusic) {
    LogCapture log;
    const int channel = audio->channelOf(audio->playEffect("blip.mp3", true));
    ASSERT_GE(channel, 0);
    EXPECT_TRUE(Mix_Playing(channel));
    audio->playMusic("blip.mp3", true);
    EXPECT_TRUE(Mix_PlayingMusic());
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST_F(SdlAudioTest, AMissingSoundIsLoggedOnceAndStillRecorded) {
    LogCapture log;
    // Three requests for the same name, two effects and one music, must give a single log line,
    // yet each effect gets a new id that is not zero.
    const uint32_t first = audio->playEffect("no-such-sound.wav");
    const uint32_t second = audio->playEffect("no-such-sound.wav");
    audio->playMusic("no-such-sound.wav", true);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, first);
    EXPECT_EQ(audio->channelOf(first), -1);
    EXPECT_EQ(log.count("missing sound 'no-such-sound.wav'"), 1);
    EXPECT_EQ(audio->state().effectsPlayed.size(), 2u);
    EXPECT_EQ(audio->state().musicFile, "no-such-sound.wav");
}

// With no device at all the game runs on, silently, keeping its state.
TEST(SdlAudioWithoutDevice, KeepsTheLogicalStateAndSaysSoOnce) {
    // SDL chooses its driver when audio starts. If it were still running, the name set below would
    // go unread and a device would be found.
    ASSERT_FALSE(SDL_WasInit(SDL_INIT_AUDIO)) << "SDL audio was left running by an earlier test";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    {
        // The inner block destroys the audio before the last check, which expects SDL's audio to
        // be shut down again.
        SdlAudio audio(stage::AssetFolders({SHAADI_TEST_FIXTURE_DIR}));
        EXPECT_FALSE(audio.hasDevice());
        audio.playMusic(kSound, true);
        const uint32_t id = audio.playEffect(kSound, true);
        audio.playEffect(kSound);
        audio.stopEffect(id);
        EXPECT_NE(id, 0u);
        EXPECT_TRUE(audio.state().musicPlaying);
        EXPECT_EQ(audio.state().effectsPlayed.size(), 2u);
        EXPECT_EQ(audio.state().effectsStopped, std::vector<uint32_t>{id});
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(log.count("no audio device"), 1);
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_AUDIO));
}

} // namespace
