/*
 * Checks which part of its picture a ProgressBar shows, where the bar sits, and how an action
 * moves its percentage. The first test is arithmetic on a bar with an empty sprite. The other two
 * reset the global Director before and after, and the last one drives it frame by frame.
 */
#include "actions/ProgressTo.h"
#include "backends/headless/MemoryImageLoader.h"
#include "runtime/Director.h"
#include "scene/ProgressBar.h"
#include "services/Services.h"

#include <gtest/gtest.h>

using namespace stage;

namespace {

TEST(ProgressBar, ShowsThePercentageFromTheMidpointAlongTheChangingAxes) {
    // The shown part is in fractions of the picture. Along an axis with rate r, the cases fit a
    // length of 1 - r + r * percent / 100 and a start of midpoint * (1 - length): midpoint 1, rate
    // 1 and 25 percent give length 0.25 and start 0.75.
    struct Case {
        Vec2 midpoint, rate;
        float percent;
        Rect shown;
    } cases[] = {
        {{0, 0.5f}, {1, 0}, 50, {0, 0, 0.5f, 1}},      // grows from the left edge
        {{1, 0.5f}, {1, 0}, 25, {0.75f, 0, 0.25f, 1}}, // from the right edge
        {{0.5f, 0.5f}, {1, 1}, 50, {0.25f, 0.25f, 0.5f, 0.5f}},
        {{0.5f, 0}, {0, 1}, 0, {0, 0, 1, 0}},   // from the bottom, empty
        {{0, 0.5f}, {1, 0}, 150, {0, 0, 1, 1}}, // clamped to 100
        {{0, 0.5f}, {0, 0}, 10, {0, 0, 1, 1}},  // no change rate: always whole
    };
    for (const auto& c : cases) {
        auto bar = ProgressBar::create(Sprite::create());
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percent);
        const Rect got = bar->shownPart();
        EXPECT_NEAR(got.origin.x, c.shown.origin.x, 1e-6) << c.percent;
        EXPECT_NEAR(got.origin.y, c.shown.origin.y, 1e-6) << c.percent;
        EXPECT_NEAR(got.size.width, c.shown.size.width, 1e-6) << c.percent;
        EXPECT_NEAR(got.size.height, c.shown.size.height, 1e-6) << c.percent;
    }
}

TEST(ProgressBar, IsAnchoredAtItsCentreWithTheImageSize) {
    Director::reset();
    MemoryImageLoader images;
    images.add("Loadingscrren3.png", Size(300, 40));
    services().images = &images;
    auto bar = ProgressBar::create("Loadingscrren3.png");
    bar->setPosition(390, 494);
    EXPECT_EQ(bar->contentSize(), Size(300, 40));
    // The position is the centre: 390 - 300 / 2 = 240 and 494 - 40 / 2 = 474.
    EXPECT_EQ(bar->boundingBox(), Rect(240, 474, 300, 40));
    EXPECT_EQ(bar->imageName(), "Loadingscrren3.png");
    // images is local to this test, so the global pointer is cleared before it goes.
    services().images = nullptr;
    Director::reset();
}

TEST(ProgressTo, MovesThePercentageOverItsDuration) {
    Director::reset();
    auto scene = Scene::create();
    Director::instance().runWithScene(scene);
    Director::instance().mainLoop(1.0 / 60);
    auto bar = ProgressBar::create(Sprite::create());
    scene->addChild(bar);
    bar->setPercentage(0);
    bar->runAction(progressTo(4, 100));
    // 120 frames are 2 s, half of the 4 s the action takes, so the bar stands at 50.
    for (int i = 0; i < 120; ++i)
        Director::instance().mainLoop(1.0 / 60);
    EXPECT_NEAR(bar->percentage(), 50, 1e-3);
    for (int i = 0; i < 120; ++i)
        Director::instance().mainLoop(1.0 / 60);
    EXPECT_FLOAT_EQ(bar->percentage(), 100);
    // A finished action must also be taken off its node.
    EXPECT_EQ(bar->numberOfRunningActions(), 0u);
    scene.reset();
    bar.reset();
    Director::reset();
}

} // namespace
