/*
 * Tests the timed actions and easing curves by stepping a headless director in frames of 1/60 s,
 * so that durations turn into exact frame counts. Most tests run an empty scene, attach a node,
 * give it an action, advance some frames, then compare the node's state or its count of running
 * actions. The fixture resets the director around each test, so no action or node carries over.
 * The last test needs no scene: it calls the easing function directly and compares it with the
 * curve formulas written out beside it.
 */
#include "EngineTest.h"
#include "actions/Actions.h"
#include "actions/ProgressTo.h"
#include "scene/ProgressBar.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

using namespace stage;

using Actions = EngineTest;

// At 60 frames a second 0.2 s is 12 frames. Checking after 11 and again after one more pins the
// end to a single frame, so a delay ending early or late by one frame fails.
TEST_F(Actions, DelayRunsUntilItsDurationIsReached) {
    auto scene = runScene();
    scene->runAction(delay(0.2));
    EXPECT_EQ(scene->numberOfRunningActions(), 1u); // counted before its first step
    frames(11);                                     // 0.183 s
    EXPECT_EQ(scene->numberOfRunningActions(), 1u);
    frames(1); // 0.2 s
    EXPECT_EQ(scene->numberOfRunningActions(), 0u);
}

TEST_F(Actions, SequenceCallbackRunsInTheFrameItsPredecessorEnds) {
    auto scene = runScene();
    uint64_t calledAt = 0;
    // The callback notes the frame number instead of setting a flag, so the test can tell which
    // frame it ran in. The delay fills 6 frames (0.1 x 60) and the callback must share the sixth,
    // not wait for a seventh.
    scene->runAction(sequence({delay(0.1), callFunc([&] { calledAt = director().frameCount(); })}));
    const uint64_t start = director().frameCount();
    frames(10);
    EXPECT_EQ(calledAt, start + 6);
}

TEST_F(Actions, ActionRunFromACallbackStartsNextFrame) {
    auto scene = runScene();
    auto node = Node::create();
    scene->addChild(node);
    // The move covers 60 units in 1 s, so one step is 1 unit. This makes the position show how
    // many steps have been taken: 0 after the callback's own frame, 1 after the next.
    scene->runAction(callFunc([&] { node->runAction(moveBy(1.0, {60, 0})); }));
    frames(1); // the callback runs; the move has not stepped
    EXPECT_FLOAT_EQ(node->position().x, 0);
    frames(1);
    EXPECT_NEAR(node->position().x, 1, 1e-4);
}

TEST_F(Actions, RepeatCountsAndCarriesLeftoverTime) {
    auto scene = runScene();
    int count = 0;
    // Three rounds of 0.05 s need 9 frames. The remaining 51 give a surplus round time to show up
    // in the count.
    scene->runAction(repeat(sequence({delay(0.05), callFunc([&] { ++count; })}), 3));
    frames(60);
    EXPECT_EQ(count, 3);

    int forever = 0;
    // The count is the largest 32-bit unsigned value, so the repeat must accept it without
    // overflow and still be running at the end. The tenth callback is due on the 60th frame
    // itself; time lost between rounds would push it out and leave 9.
    scene->runAction(repeat(sequence({delay(0.1), callFunc([&] { ++forever; })}), 4294967295u));
    frames(60);
    EXPECT_EQ(forever, 10); // no drift: exactly one per 0.1 s
    EXPECT_EQ(scene->numberOfRunningActions(), 1u);
}

TEST_F(Actions, RotateToTakesTheShortestWayAndEndsOnTarget) {
    auto scene = runScene();
    // Midway values give away the direction of the turn. From 0 to 270 the short way is -90, so
    // halfway is -45, although the node must finish at 270 and not at the equivalent -90. From 360
    // to 3 it turns by +3, through 361.5. The last two are exact half turns, where both ways are
    // equally long, and the positive one is expected: 10 + 90 = 100.
    struct Case {
        float from, to, midway;
    } cases[] = {{360, 3, 361.5f}, {0, 270, -45}, {10, -170, 100}, {0, 180, 90}};
    for (const auto& c : cases) {
        auto node = Node::create();
        scene->addChild(node);
        node->setRotation(c.from);
        node->runAction(rotateTo(0.2, c.to));
        frames(6);
        EXPECT_NEAR(node->rotation(), c.midway, 1e-3) << c.from << " -> " << c.to;
        frames(6);
        EXPECT_FLOAT_EQ(node->rotation(), c.to);
    }
}

// Back and elastic curves swing: the "out" ones past the target, the "in"
// ones back behind the start, back-in-out both. The swing shows during the
// move, and the move still ends exactly on its target.
TEST_F(Actions, EasedMovesSwingPastTheirEndsAndLandOnTheTarget) {
    auto scene = runScene();
    struct Kind {
        const char* name;
        float from, to;
        // These three closures hide which property is animated, so one loop can check position,
        // scale and rotation alike. The by-action takes a distance where the others take a target,
        // which is why its maker subtracts the start.
        std::function<void(Node&, float)> set;
        std::function<float(const Node&)> get;
        std::function<ActionPtr(float from, float to)> make;
    };
    const Kind kinds[] = {
        {"move-to", 100, 200, [](Node& n, float v) { n.setPosition(v, 50); },
         [](const Node& n) { return n.position().x; },
         [](float, float to) {
             return moveTo(0.5, {to, 50});
         }},
        {"move-by", 100, 200, [](Node& n, float v) { n.setPosition(v, 50); },
         [](const Node& n) { return n.position().x; },
         [](float from, float to) {
             return moveBy(0.5, {to - from, 0});
         }},
        {"scale-to", 1, 2, [](Node& n, float v) { n.setScale(v); },
         [](const Node& n) { return n.scaleX(); },
         [](float, float to) { return scaleTo(0.5, to); }},
        {"rotate-to", 10, 100, [](Node& n, float v) { n.setRotation(v); },
         [](const Node& n) { return n.rotation(); },
         [](float, float to) { return rotateTo(0.5, to); }},
    };
    struct Curve {
        const char* name;
        std::function<ActionPtr(ActionPtr)> wrap;
        // A true flag demands a swing on that side; a false one leaves the side unchecked.
        bool pastTarget, behindStart;
    };
    const Curve curves[] = {
        {"back-out", easeBackOut, true, false},
        {"back-in", easeBackIn, false, true},
        {"back-in-out", easeBackInOut, true, true},
        {"elastic-out", [](ActionPtr a) { return easeElasticOut(std::move(a)); }, true, false},
        {"elastic-in", [](ActionPtr a) { return easeElasticIn(std::move(a)); }, false, true},
    };
    for (const Kind& k : kinds) {
        for (const Curve& c : curves) {
            auto node = Node::create();
            scene->addChild(node);
            k.set(*node, k.from);
            node->runAction(c.wrap(k.make(k.from, k.to)));
            float lowest = k.from, highest = k.from;
            // The action lasts 30 frames. Sampling stops one short so that the final step can be
            // checked on its own below.
            for (int i = 0; i < 29; ++i) {
                frames(1);
                lowest = std::min(lowest, k.get(*node));
                highest = std::max(highest, k.get(*node));
            }
            // The swing must exceed a hundredth of the whole change: 1 unit for the moves, 0.01
            // for the scale, 0.9 degrees for the rotation. This keeps rounding noise from passing
            // as a swing, while the back-out curve's overshoot of about a tenth clears it easily.
            const float tenth = (k.to - k.from) / 100;
            if (c.pastTarget) {
                EXPECT_GT(highest, k.to + tenth) << k.name << " " << c.name;
            }
            if (c.behindStart) {
                EXPECT_LT(lowest, k.from - tenth) << k.name << " " << c.name;
            }
            frames(1); // 0.5 s: the end
            EXPECT_FLOAT_EQ(k.get(*node), k.to) << k.name << " " << c.name;
            EXPECT_EQ(node->numberOfRunningActions(), 0u) << k.name << " " << c.name;
        }
    }
}

// An eased sequence, group or repeat swings with its first and last moves;
// a call-back after it waits for the end of the time, and a show in front
// of the moves shows at the first step, also while a back-in curve dips.
TEST_F(Actions, EasedCompositesSwingWithTheirOuterMovesAndCallBackAtTheEnd) {
    auto scene = runScene();
    struct Case {
        const char* name;
        // The callback sits inside the eased sequence in the first two cases and after the eased
        // action in the other two. All four travel from 100 to 200 in 0.5 s, so the same limits
        // and frame counts serve them.
        std::function<ActionPtr(std::function<void()> done)> make;
        bool pastTarget, behindStart;
    } cases[] = {
        {"sequence, back-out",
         [](auto done) {
             return easeBackOut(sequence(
                 {show(), moveTo(0.25, {150, 0}), moveTo(0.25, {200, 0}), callFunc(done)}));
         },
         true, false},
        {"sequence, back-in",
         [](auto done) {
             return easeBackIn(sequence(
                 {show(), moveTo(0.25, {150, 0}), moveTo(0.25, {200, 0}), callFunc(done)}));
         },
         false, true},
        {"together, back-out",
         [](auto done) {
             return sequence(
                 {easeBackOut(together({show(), moveTo(0.5, {200, 0}), scaleTo(0.25, 2)})),
                  callFunc(done)});
         },
         true, false},
        {"repeat, elastic-out",
         [](auto done) {
             return sequence(
                 {show(), easeElasticOut(repeat(moveBy(0.25, {50, 0}), 2)), callFunc(done)});
         },
         true, false},
    };
    for (const Case& c : cases) {
        auto node = Node::create();
        scene->addChild(node);
        node->setPosition(100, 0);
        // Hidden at first, so that being visible after one frame proves the show has run. With
        // back-in the eased progress is already negative at that point, and the show must not wait
        // until it turns positive.
        node->setVisible(false);
        bool called = false;
        node->runAction(c.make([&] { called = true; }));
        frames(1);
        EXPECT_TRUE(node->isVisible()) << c.name;
        float lowest = 100, highest = 100;
        for (int i = 1; i < 29; ++i) {
            frames(1);
            lowest = std::min(lowest, node->position().x);
            highest = std::max(highest, node->position().x);
        }
        // After 29 frames a back-out curve has long since passed its target, yet the callback must
        // still be waiting for the real end of the time.
        EXPECT_FALSE(called) << c.name;
        if (c.pastTarget) {
            EXPECT_GT(highest, 201) << c.name;
        }
        if (c.behindStart) {
            EXPECT_LT(lowest, 99) << c.name;
        }
        frames(1);
        EXPECT_FLOAT_EQ(node->position().x, 200) << c.name;
        EXPECT_TRUE(called) << c.name;
    }
}

// Opacity, colour and a bar's percentage have no room past their ends: a
// swing beyond them holds at the end instead of wrapping round, so each of
// these goes one way only.
TEST_F(Actions, EasedFadeTintAndProgressHoldAtTheirLimits) {
    auto scene = runScene();
    auto fading = Sprite::create("box.png"), showing = Sprite::create("box.png");
    auto bar = ProgressBar::create(Sprite::create("box.png"));
    scene->addChild(fading);
    scene->addChild(showing);
    scene->addChild(bar);
    showing->setOpacity(0);
    // Starting halfway leaves the bar room to move both ways. Back-out overshoots by about a tenth
    // of the change, which would carry it from 50 to roughly 105 if nothing held it at 100.
    bar->setPercentage(50);
    fading->runAction(easeBackIn(fadeOut(0.5)));
    showing->runAction(easeBackOut(fadeIn(0.5)));
    // Runs alongside the fade on the same sprite; the two change different properties, so neither
    // should disturb the other.
    fading->runAction(easeBackOut(tintTo(0.5, Color3B::black())));
    bar->runAction(easeBackOut(progressTo(0.5, 100)));
    bool oneWay = true;
    for (int i = 0; i < 30; ++i) {
        // Values are read before the frame and compared after it. Equality is allowed, because a
        // value held at its limit stands still while the curve swings beyond it. An opacity that
        // wrapped from 255 to a small number would break the direction at once.
        const uint8_t opacityBefore = fading->opacity(), shownBefore = showing->opacity(),
                      redBefore = fading->color().r;
        const float percentBefore = bar->percentage();
        frames(1);
        oneWay = oneWay && fading->opacity() <= opacityBefore &&
                 showing->opacity() >= shownBefore && fading->color().r <= redBefore &&
                 bar->percentage() >= percentBefore && bar->percentage() <= 100;
    }
    EXPECT_TRUE(oneWay);
    EXPECT_EQ(fading->opacity(), 0);
    EXPECT_EQ(showing->opacity(), 255);
    EXPECT_EQ(fading->color(), Color3B::black());
    EXPECT_FLOAT_EQ(bar->percentage(), 100);
}

TEST_F(Actions, ZeroDurationActionsApplyAtTheirFirstStep) {
    auto scene = runScene();
    auto node = Node::create();
    scene->addChild(node);
    node->setScale(0);
    // Both steps must finish within one frame, and the easing must cope with a duration of zero.
    // The full turn stays stored as 360 instead of being reduced to 0.
    node->runAction(sequence({easeBackOut(scaleTo(0, 1)), rotateBy(0, 360)}));
    frames(1);
    EXPECT_FLOAT_EQ(node->scaleX(), 1);
    EXPECT_FLOAT_EQ(node->rotation(), 360);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(Actions, StoppingTakesEffectAtOnceAlsoBeforeTheFirstStep) {
    auto scene = runScene();
    scene->runAction(delay(1));
    auto tagged = delay(1);
    // Only this delay carries the tag, so stopping by tag must leave the other one running. No
    // frame passes in this test, so both stops act on actions that have not yet stepped.
    tagged->setTag(7);
    scene->runAction(tagged);
    scene->stopActionsByTag(7);
    EXPECT_EQ(scene->numberOfRunningActions(), 1u);
    scene->stopAllActions();
    EXPECT_EQ(scene->numberOfRunningActions(), 0u);
}

TEST_F(Actions, FrameAnimationShowsEachImageForItsDelayAndKeepsTheLast) {
    images.add("f1.png", stage::Size(10, 10));
    images.add("f2.png", stage::Size(20, 20));
    images.add("f3.png", stage::Size(30, 30));
    auto scene = runScene();
    auto sprite = Sprite::create("f1.png");
    scene->addChild(sprite);
    // Each image lasts 3 frames. The first check falls in frame 1 and the second in frame 4, just
    // after the change. The third, at frame 14, is well past the end at frame 6, and the sprite
    // must not return to the image it was created with.
    sprite->runAction(animate({"f2.png", "f3.png"}, 0.05));
    frames(1);
    EXPECT_EQ(sprite->imageName(), "f2.png");
    frames(3);
    EXPECT_EQ(sprite->imageName(), "f3.png");
    frames(10);
    EXPECT_EQ(sprite->imageName(), "f3.png");
    EXPECT_EQ(sprite->contentSize(), Size(30, 30));
}

TEST(Easing, InteriorValuesFollowTheCurvesAndEndsAreExact) {
    // The in-out curve uses a larger overshoot constant because each of its halves is scaled down
    // by two.
    const double s = 1.70158, s2 = s * 1.525, pi = std::numbers::pi;
    auto backIn = [&](double t) { return t * t * ((s + 1) * t - s); };
    // Back-out is this curve mirrored, 1 - backIn(1 - t). At t = 0.5 they give about -0.088 and
    // 1.088, one behind the start and the other past the target.
    auto backOut = [&](double t) {
        const double u = t - 1;
        return u * u * ((s + 1) * u + s) + 1;
    };
    auto backInOut = [&](double t) {
        const double a = 2 * t;
        if (a < 1)
            return a * a * ((s2 + 1) * a - s2) / 2;
        const double v = a - 2;
        return (v * v * ((s2 + 1) * v + s2) + 2) / 2;
    };
    // p is the length of one oscillation, and the shift by p / 4 makes the wave reach exactly 1 at
    // t = 1.
    auto elasticIn = [&](double t, double p) {
        return -std::pow(2, 10 * (t - 1)) * std::sin((t - 1 - p / 4) * 2 * pi / p);
    };
    auto elasticOut = [&](double t, double p) {
        return std::pow(2, -10 * t) * std::sin((t - p / 4) * 2 * pi / p) + 1;
    };
    for (double t : {0.1, 0.25, 0.5, 0.7, 0.9}) {
        EXPECT_NEAR(ease(Easing::BackIn, float(t)), backIn(t), 1e-5) << t;
        EXPECT_NEAR(ease(Easing::BackOut, float(t)), backOut(t), 1e-5) << t;
        EXPECT_NEAR(ease(Easing::BackInOut, float(t)), backInOut(t), 1e-5) << t;
        EXPECT_NEAR(ease(Easing::ElasticIn, float(t), 0.3f), elasticIn(t, 0.3), 1e-5) << t;
        EXPECT_NEAR(ease(Easing::ElasticOut, float(t), 0.45f), elasticOut(t, 0.45), 1e-5) << t;
    }
    for (auto e : {Easing::BackIn, Easing::BackOut, Easing::BackInOut, Easing::ElasticIn,
                   Easing::ElasticOut}) {
        // Exact equality is asked for because the formulas alone do not give it: elastic-in with a
        // period of 0.3 comes to about -0.0005 at t = 0. An error at t = 1 would leave an eased
        // action slightly off its target.
        EXPECT_EQ(ease(e, 0.0f), 0.0f);
        EXPECT_EQ(ease(e, 1.0f), 1.0f);
    }
}
