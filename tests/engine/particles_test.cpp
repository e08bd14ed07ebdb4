/*
 * Plays particle effects from property list files in a running scene and checks their counts,
 * positions and ends against figures worked out from each file's settings. The fixture hands the
 * shared services an image loader that lives in memory, seeds the shared random source and starts
 * a scene. Tests then add an effect and step the Director by sixtieths of a second, so results
 * depend on the frames asked for and not on the clock. Director, services and random source are
 * global, so setup puts them in a known state before an effect is made.
 */
#include "backends/headless/MemoryImageLoader.h"
#include "backends/sdl/SdlImageLoader.h"
#include "core/Log.h"
#include "core/Random.h"
#include "runtime/Director.h"
#include "scene/ParticleSystem.h"
#include "services/Services.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace stage;

namespace {

const std::string kFixtures = SHAADI_TEST_FIXTURE_DIR;

class Particles : public ::testing::Test {
protected:
    void SetUp() override {
        Director::reset();
        images_.add("spark.png", Size(8, 8));
        // The services keep a plain pointer to a member of this fixture, so TearDown must clear it
        // before the fixture goes.
        services().images = &images_;
        ParticleFile::setAssetFolders(AssetFolders({kFixtures}));
        // A fixed seed makes the random draws the same on every run.
        stage::random().seed(42);
        scene_ = Scene::create();
        Director::instance().runWithScene(scene_);
        frames(1);
    }
    void TearDown() override {
        scene_.reset();
        Director::reset();
        services().images = nullptr;
    }
    // Simulated time is n / 60 seconds: 60 frames are one second, 90 are one and a half.
    static void frames(int n) {
        for (int i = 0; i < n; ++i)
            Director::instance().mainLoop(1.0 / 60);
    }
    RefPtr<ParticleSystem> addEffect(const std::string& file) {
        auto effect = ParticleSystem::create(file);
        effect->setPosition(0, 0);
        scene_->addChild(effect);
        return effect;
    }
    // The particle that has lived longest, and how long it has lived.
    static const Particle& oldest(const ParticleSystem& e, float life, float& age) {
        // Needs at least one particle, and a life equal to the file's lifespan for all of them.
        // The least time left then marks the oldest: with a life of 10 and 8.5 left, its age is
        // 1.5.
        const Particle* best = &e.particles().front();
        for (const Particle& p : e.particles())
            if (p.timeToLive < best->timeToLive)
                best = &p;
        age = life - best->timeToLive;
        return *best;
    }

    MemoryImageLoader images_;
    ScenePtr scene_;
};

TEST_F(Particles, EmitAtMaxParticlesOverLifespanAndNeverExceedTheMaximum) {
    // One second gives 50 births and one and a half give 75, with none dead before 2 s. The margin
    // of 1 allows for a birth that falls on a frame's edge.
    auto effect = addEffect("particles_steady.plist"); // 100 particles, 2 s: 50 a second
    ASSERT_TRUE(effect->isLoaded());
    frames(60);
    EXPECT_NEAR(static_cast<double>(effect->particleCount()), 50, 1);
    frames(30);
    EXPECT_NEAR(static_cast<double>(effect->particleCount()), 75, 1);
    // Full: each death makes room for one birth, never more.
    for (int i = 0; i < 180; ++i) {
        // These 180 frames run from 1.5 s to 4.5 s, well past the 2 s at which deaths begin. The
        // count is checked after each one, as an excess could last a single frame.
        frames(1);
        ASSERT_LE(effect->particleCount(), 100u);
    }
    EXPECT_GE(effect->particleCount(), 99u);
}

TEST_F(Particles, GravityPullsAParticleAlongAParabola) {
    auto effect = addEffect("particles_gravity.plist"); // speed 60 to the right, gravity -100
    frames(90);
    ASSERT_GT(effect->particleCount(), 0u);
    float age = 0;
    // After 1.5 s of a 10 s life nothing has died, so the oldest particle dates from the start of
    // the effect.
    const Particle& p = oldest(*effect, 10, age);
    const Vec2 at = effect->particlePosition(p);
    EXPECT_NEAR(at.x, 60 * age, 1.0);
    // This is half of gravity times age squared: -112.5 at 1.5 s. Simple steps of 1/60 s would
    // stray from the exact curve by about 1.25 there, so the margin is wider than for x.
    EXPECT_NEAR(at.y, -50 * age * age, 1.5);
}

TEST_F(Particles, RadiusEmitterTurnsFromMaxRadiusTowardsMinRadius) {
    auto effect = addEffect("particles_radius.plist"); // 100 -> 0 over 2 s, 90 degrees a second
    frames(60);
    float age = 0;
    const Particle& p = oldest(*effect, 2, age);
    const Vec2 at = effect->particlePosition(p);
    // At an age of 1 s the radius is 100 * (1 - 0.5) = 50 and the angle 90 degrees.
    EXPECT_NEAR(at.length(), 100 * (1 - age / 2), 0.5);
    // atan2 answers between -180 and 180 degrees, which matches 90 * age only up to an age of 2 s.
    const float degrees = std::atan2(at.y, at.x) * 180 / std::numbers::pi_v<float>;
    EXPECT_NEAR(degrees, 90 * age, 0.5);
}

TEST_F(Particles, FreeParticlesStayBehindWhenTheEmitterMovesAndGroupedOnesFollow) {
    for (auto type : {ParticleConfig::PositionType::Free, ParticleConfig::PositionType::Grouped}) {
        auto effect = addEffect("particles_steady.plist");
        effect->setPositionType(type);
        frames(10);
        const Vec2 before = effect->particlePosition(effect->particles().front());
        // No frame runs between the two readings, so the emitter's move alone can change them.
        effect->setPosition(100, 0);
        const Vec2 after = effect->particlePosition(effect->particles().front());
        // Positions are told relative to the effect: when it moves 100 to the right, a particle
        // left behind reads 100 further left, while a grouped one reads the same.
        const float shift = type == ParticleConfig::PositionType::Free ? -100 : 0;
        EXPECT_NEAR(after.x - before.x, shift, 1e-3) << static_cast<int>(type);
        effect->removeFromParent();
    }
}

TEST_F(Particles, VariancesComeFromTheGameRandomSource) {
    auto positionsWithSeed = [this](uint32_t seed) {
        // Seeded before the effect is created, so that all its draws come from the same point in
        // the sequence.
        stage::random().seed(seed);
        auto effect = addEffect("particles_varied.plist");
        frames(30);
        std::vector<float> xs;
        for (const Particle& p : effect->particles())
            xs.push_back(effect->particlePosition(p).x);
        // Taken out so that it draws no numbers during the next run.
        effect->removeFromParent();
        return xs;
    };
    const auto first = positionsWithSeed(7);
    // Guards the comparisons below, since two empty lists would be equal whatever the seed.
    ASSERT_GT(first.size(), 5u);
    EXPECT_EQ(first, positionsWithSeed(7));
    EXPECT_NE(first, positionsWithSeed(8));
}

TEST_F(Particles, FiniteEffectLeavesItsParentAfterItsLastParticleDies) {
    auto effect = addEffect("particles_finite.plist"); // emits for 0.5 s, each lives 0.5 s
    // At 0.75 s births have stopped, but those born near 0.5 s live until about 1 s. The next 30
    // frames reach 1.25 s, when all are gone.
    frames(45);
    EXPECT_EQ(effect->parent(), scene_.get());
    EXPECT_FALSE(effect->isActive());
    EXPECT_GT(effect->particleCount(), 0u);
    frames(30);
    // The test's own reference keeps the effect alive, so it can still be asked for its parent.
    EXPECT_EQ(effect->parent(), nullptr);
    EXPECT_TRUE(scene_->children().empty());
}

TEST_F(Particles, EffectsPauseWithTheDirector) {
    auto effect = addEffect("particles_steady.plist");
    frames(30);
    const size_t count = effect->particleCount();
    Director::instance().pause();
    // The main loop still turns here. Without the pause, half a second would add about 25
    // particles to a count far below the maximum.
    frames(30);
    EXPECT_EQ(effect->particleCount(), count);
    Director::instance().resume();
}

TEST_F(Particles, EmbeddedGzippedTextureWinsOverTheFileName) {
    SdlImageLoader loader;
    services().images = &loader;
    auto effect = ParticleSystem::create("particles_embedded.plist");
    ASSERT_TRUE(effect->isLoaded());
    ASSERT_TRUE(effect->texture());
    // The size tells which picture was used: 6 by 4 is the embedded one, unlike the fixture's 8 by
    // 8 spark.
    EXPECT_EQ(effect->texture()->size, Size(6, 4));
}

TEST_F(Particles, UnusableFileGivesAnEmptyEffectAndSaysWhy) {
    struct Case {
        const char* file;
        const char* reason;
    } cases[] = {{"no-such-effect.plist", "cannot be read"},
                 {"particles_broken.plist", "not a property list"},
                 {"particles_missing_texture.plist", "missing texture 'no-such-spark.png'"},
                 {"particles_no_texture.plist", "no texture"}};
    for (const auto& c : cases) {
        std::vector<std::string> lines;
        // The listener writes to this turn's list, so it is removed before the list goes out of
        // scope.
        const int id = addLogListener([&](const std::string& line) { lines.push_back(line); });
        auto effect = addEffect(c.file);
        // An effect that failed to load must also get through its frames in the scene without
        // giving birth to a particle.
        frames(30);
        removeLogListener(id);
        EXPECT_FALSE(effect->isLoaded()) << c.file;
        EXPECT_EQ(effect->particleCount(), 0u) << c.file;
        const std::string expected = std::string("particle file '") + c.file + "': " + c.reason;
        bool found = false;
        for (const auto& line : lines)
            found = found || line.find(expected) != std::string::npos;
        EXPECT_TRUE(found) << "no log line '" << expected << "'";
        effect->removeFromParent();
    }
}

} // namespace
