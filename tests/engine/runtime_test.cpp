#include "EngineTest.h"
#include "actions/Actions.h"
#include "runtime/Transition.h"

#include <thread>

using namespace stage;

using Runtime = EngineTest;

TEST_F(Runtime, WorkOfASceneUnderConstructionStartsWhenItEnters) {
    auto scene = Scene::create();
    int ticks = 0, once = 0;
    scene->runAction(delay(0.5));
    scene->schedule([&](float) { ++ticks; }, "tick", 0.1f);
    scene->scheduleOnce([&](float) { ++once; }, "once", 0.2f);
    frames(30); // not shown yet: nothing moves
    EXPECT_EQ(ticks, 0);
    // Already counted though the scene has not entered: the action is held, and its half second
    // has not begun.
    EXPECT_EQ(scene->numberOfRunningActions(), 1u);
    director().runWithScene(scene);
    frames(1); // enters at the end of this frame
    frames(30);
    // Half a second holds five intervals of 0.1, passes 0.2 once and just completes the 0.5 delay.
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(scene->numberOfRunningActions(), 0u);
}

TEST_F(Runtime, LateFrameFiresARepeatingTimerOnce) {
    auto scene = runScene();
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, "tick", 0.1f);
    director().mainLoop(1.0 / 60);
    director().mainLoop(0.35); // a late frame
    // The late step alone spans three intervals of 0.1, but the missed ones are not made up.
    EXPECT_EQ(ticks, 1);
    scene->unschedule("tick");
    frames(30);
    EXPECT_EQ(ticks, 1);
}

TEST_F(Runtime, FadeDisablesInputRunsBothScenesAndCallsTheHookTwice) {
    auto first = runScene();
    std::vector<std::pair<Scene*, Scene*>> calls;
    // Set once the first scene is up, so the two calls counted are first to fade and fade to
    // second.
    director().setSceneSwitchHook([&](Scene* out, Scene* in) { calls.emplace_back(out, in); });
    auto second = Scene::create();
    auto sprite = Sprite::create("box.png");
    second->addChild(sprite);
    sprite->runAction(moveBy(0.5, {30, 0}));

    director().replaceScene(second, 1.0);
    frames(1);
    ASSERT_EQ(calls.size(), 1u);
    auto* fade = dynamic_cast<TransitionFade*>(director().runningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(calls[0].first, first.get());
    EXPECT_EQ(calls[0].second, fade);
    EXPECT_FALSE(director().eventDispatcher().isEnabled());
    EXPECT_TRUE(first->isRunning());
    EXPECT_TRUE(second->isRunning());

    director().replaceScene(Scene::create(), 1.0); // one change at a time
    frames(30);
    EXPECT_NEAR(sprite->position().x, 30, 1e-3); // the incoming scene's actions ran during the fade
    frames(30);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].first, fade);
    EXPECT_EQ(calls[1].second, second.get());
    EXPECT_EQ(director().runningScene(), second.get());
    EXPECT_TRUE(director().eventDispatcher().isEnabled());
    EXPECT_FALSE(first->isRunning());
}

// The web page holds a new scene until its pictures have arrived: the scene
// on show runs on meanwhile, and a fade once begun is never held at its end.
TEST_F(Runtime, SceneGateHoldsANewSceneButNeverTheEndOfAFade) {
    auto first = runScene();
    int ticks = 0, asked = 0;
    first->schedule([&](float) { ++ticks; }, "tick", 0.1f);
    bool open = false;
    director().setSceneGate([&] {
        ++asked;
        return open;
    });
    auto second = Scene::create();
    director().replaceScene(second, 0.5);
    frames(30);
    EXPECT_EQ(director().runningScene(), first.get());
    EXPECT_GE(ticks, 4);
    EXPECT_GE(asked, 30);
    EXPECT_TRUE(director().isChangingScene());
    director().replaceScene(Scene::create()); // the held change stays the one
    open = true;
    frames(1);
    ASSERT_NE(dynamic_cast<TransitionFade*>(director().runningScene()), nullptr);
    open = false; // closed again mid-fade: the fade still ends
    frames(40);
    EXPECT_EQ(director().runningScene(), second.get());
    director().setSceneGate(nullptr);
}

TEST_F(Runtime, RunOnMainThreadFromAnotherThreadRunsOnTheNextFrame) {
    runScene();
    std::atomic<bool> ran{false};
    std::thread t([&] { director().runOnMainThread([&] { ran = true; }); });
    // Joining first makes sure the call is already queued, so the check below shows that queueing
    // alone does not run it.
    t.join();
    EXPECT_FALSE(ran);
    frames(1);
    EXPECT_TRUE(ran);
}

TEST_F(Runtime, PauseStopsTimeAndQueuedCallsWaitForResume) {
    auto scene = runScene();
    int ticks = 0;
    bool queued = false;
    scene->schedule([&](float) { ++ticks; }, "tick");
    director().pause();
    director().runOnMainThread([&] { queued = true; });
    frames(10);
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(queued);
    director().resume();
    frames(1);
    EXPECT_TRUE(queued);
    EXPECT_EQ(ticks, 1);
}

// The frame is the largest centred 9:16 rectangle of the window, in whole
// points, and the design area fills it exactly: its corners are the frame's.
TEST_F(Runtime, TheFrameIsTheLargestCentredPortraitRectangleOfEveryWindowShape) {
    struct Case {
        Size window;
        Rect frame; // window points, origin top-left
    } const cases[] = {
        {{540, 960}, {0, 0, 540, 960}},       // a 9:16 phone: all frame
        {{768, 1024}, {96, 0, 576, 1024}},    // a 3:4 tablet: bars beside
        {{1080, 2340}, {0, 210, 1080, 1920}}, // a 9:19.5 phone: bars above and below
        {{1024, 1024}, {224, 0, 576, 1024}},  // a square
        {{1280, 720}, {437, 0, 405, 720}},    // landscape: the odd point to the right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.window.width)) + "x" +
                     std::to_string(int(c.window.height)));
        // For 1280 x 720 the width is 720 x 9 / 16 = 405, which leaves 875 points: 437 on the left
        // and 438 on the right.
        EXPECT_EQ(portraitFrame(c.window), c.frame);
        director().setWindowSize(c.window);
        EXPECT_EQ(director().frameRect(), c.frame);
        EXPECT_EQ(director().visibleSize(), Size(768, 1024)) << "the game sees the same area";
        const Size f = c.frame.size;
        EXPECT_GT(f.height, f.width) << "taller than wide, whatever the window";
        // View points have y down from the frame's top left, design points y up from the bottom
        // left, so view y 0 becomes 1024.
        const Vec2 topLeft = director().toGL({0, 0}),
                   bottomRight = director().toGL({f.width, f.height});
        EXPECT_NEAR(topLeft.x, 0, 1e-3);
        EXPECT_NEAR(topLeft.y, 1024, 1e-3);
        EXPECT_NEAR(bottomRight.x, 768, 1e-3);
        EXPECT_NEAR(bottomRight.y, 0, 1e-3);
        const Vec2 back = director().toView(director().toGL({f.width / 3, f.height / 5}));
        EXPECT_NEAR(back.x, f.width / 3, 1e-3);
        EXPECT_NEAR(back.y, f.height / 5, 1e-3);
    }
}
