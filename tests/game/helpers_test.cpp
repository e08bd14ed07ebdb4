/*
 * Tests the helpers that create a sprite, bounce a tapped node, play sounds and add particle
 * effects. Every test enters a quiet screen first, calls the helper, and reads the result back
 * from the node tree or from the list of effects that the recording audio keeps. Since that list
 * grows through a whole test, later checks compare it with an earlier count. One test puts its own
 * audio object into the shared services and has to restore the old one before it ends.
 */
#include "GameTest.h"
#include "TestScreens.h"
#include "actions/Actions.h"
#include "app/Helpers.h"
#include "scene/ParticleSystem.h"
#include "services/Audio.h"
#include "services/RecordingAudio.h"
#include "services/Services.h"

using namespace shaadi;
using namespace shaadi::testscreens;

// On a screen of its own, which stays for the whole test.
class HelpersTest : public GameTest {
protected:
    void enterQuietScreen() {
        launch();
        show(BackTarget::createScene());
    }
};

TEST_F(HelpersTest, CreateSpritePlacesAScaledChildAtItsZOrder) {
    enterQuietScreen();
    // The two scales differ, so a helper that used the first one for both axes would fail the
    // check on scaleY.
    stage::Sprite* s = createSprite(harness.layer(), "menu.png", {60, 964}, 100, 1.0f, 0.8f);
    EXPECT_EQ(s->parent(), harness.layer());
    EXPECT_EQ(s->localZOrder(), 100);
    EXPECT_EQ(s->position(), stage::Vec2(60, 964));
    EXPECT_FLOAT_EQ(s->scaleY(), 0.8f);
    EXPECT_EQ(s->imageName(), "menu.png");
}

TEST_F(HelpersTest, TapEffectStopsWhatTheNodeDidAndEndsAtFullSize) {
    enterQuietScreen();
    struct Case {
        const char* what;
        float startScale;
        bool pulsing;
    };
    for (const Case c : {Case{"at 0.8", 0.8f, false}, Case{"pulsing", 1.0f, true}}) {
        SCOPED_TRACE(c.what);
        stage::Sprite* s = createSprite(harness.layer(), "menu.png", {300, 300}, 0, 1, 1);
        s->setScale(c.startScale);
        if (c.pulsing)
            s->runAction(stage::repeatForever(stage::sequence(
                {stage::delay(0.1), stage::scaleTo(0.3, 1.05f), stage::scaleTo(0.1, 1.0f)})));
        // For the pulsing sprite this ends 0.1 s into the 0.3 s growth, at a scale of about 1.017,
        // so the tap interrupts a scaling that is under way.
        harness.advance(0.2);
        TapEffect(s);
        harness.advance(0.2);
        EXPECT_NEAR(s->scaleX(), 1.1f, 1e-4);
        harness.advance(0.2);
        EXPECT_FLOAT_EQ(s->scaleX(), 1.0f);
        // The endless pulse would still count as a running action here if the tap had only been
        // added on top of it.
        EXPECT_EQ(s->numberOfRunningActions(), 0u);
        harness.advance(2.0);
        EXPECT_FLOAT_EQ(s->scaleX(), 1.0f);
    }
}

TEST_F(HelpersTest, TapSoundAndPlaySoundPlayOnceCentredAtFullGain) {
    enterQuietScreen();
    TapSound();
    playSound("particle 1.mp3");
    const auto& played = harness.audio().state().effectsPlayed;
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].file, "tap.mp3");
    EXPECT_EQ(played[1].file, "particle 1.mp3");
    for (const auto& e : played) {
        EXPECT_FALSE(e.loop);
        EXPECT_EQ(std::vector<float>({e.pitch, e.pan, e.gain}), std::vector<float>({1, 0, 1}));
    }
}

TEST_F(HelpersTest, SetParticleStacksOneEffectPerCallAboveEverythingWithItsSound) {
    enterQuietScreen();
    struct Case {
        bool phaseComplete;
        const char* sound;
        const char* file;
    };
    for (const Case c : {Case{false, "particle 1.mp3", "Tool_Completion_Particle.plist"},
                         Case{true, "PARTICLE.mp3", "PhaseCompleteParticle.plist"}}) {
        SCOPED_TRACE(c.file);
        auto parent = stage::Node::create();
        harness.layer()->addChild(parent);
        const size_t soundsBefore = harness.audio().state().effectsPlayed.size();
        setParticle(parent.get(), {100, 200}, c.phaseComplete);
        // The second call has the same place and kind, which shows that an effect neither replaces
        // nor joins the one before it.
        setParticle(parent.get(), {100, 200}, c.phaseComplete);

        ASSERT_EQ(parent->children().size(), 2u);
        for (auto& child : parent->children()) {
            auto* effect = dynamic_cast<stage::ParticleSystem*>(child.get());
            ASSERT_NE(effect, nullptr);
            EXPECT_EQ(effect->fileName(), c.file);
            EXPECT_TRUE(effect->isLoaded());
            EXPECT_EQ(effect->localZOrder(), 1000);
            EXPECT_EQ(effect->position(), stage::Vec2(100, 200));
        }
        const auto& played = harness.audio().state().effectsPlayed;
        ASSERT_EQ(played.size(), soundsBefore + 2);
        EXPECT_EQ(played.back().file, c.sound);
    }
}

namespace {

// Notes how many children the parent had when each sound started.
class SoundOrderWitness : public stage::RecordingAudio {
public:
    explicit SoundOrderWitness(stage::Node* parent) : parent_(parent) {}
    uint32_t playEffect(const std::string& file, bool loop, float pitch, float pan,
                        float gain) override {
        // The count is taken before the call is passed on, so it shows the parent as it was when
        // the sound was asked for.
        childrenAtSound.push_back(parent_->children().size());
        return RecordingAudio::playEffect(file, loop, pitch, pan, gain);
    }
    std::vector<size_t> childrenAtSound;

private:
    // Not owned: the node has to outlive the witness.
    stage::Node* parent_;
};

} // namespace

TEST_F(HelpersTest, SetParticlePlaysItsSoundBeforeTheEffectIsMade) {
    enterQuietScreen();
    auto parent = stage::Node::create();
    harness.layer()->addChild(parent);
    SoundOrderWitness witness(parent.get());
    stage::Audio* previous = stage::services().audio;
    stage::services().audio = &witness;
    setParticle(parent.get(), {100, 200}, false);
    setParticle(parent.get(), {100, 200}, true);
    // The witness lives on this test's stack, so the shared pointer must be put back before the
    // test returns. No check that could leave the test early stands between the swap and this
    // line.
    stage::services().audio = previous;
    // The first sound finds no child and the second finds the first call's effect. Were the effect
    // added before its sound, the counts would be 1 and 2.
    EXPECT_EQ(witness.childrenAtSound, (std::vector<size_t>{0, 1}));
    EXPECT_EQ(parent->children().size(), 2u);
}
