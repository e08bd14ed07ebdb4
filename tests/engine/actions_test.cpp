#include "EngineTest.h"
#include "actions/Actions.h"

#include <cmath>
#include <numbers>

using namespace stage;

using Actions = EngineTest;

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
    scene->runAction(sequence({delay(0.1), callFunc([&] { calledAt = director().frameCount(); })}));
    const uint64_t start = director().frameCount();
    frames(10);
    EXPECT_EQ(calledAt, start + 6);
}

TEST_F(Actions, ActionRunFromACallbackStartsNextFrame) {
    auto scene = runScene();
    auto node = Node::create();
    scene->addChild(node);
    scene->runAction(callFunc([&] { node->runAction(moveBy(1.0, {60, 0})); }));
    frames(1); // the callback runs; the move has not stepped
    EXPECT_FLOAT_EQ(node->position().x, 0);
    frames(1);
    EXPECT_NEAR(node->position().x, 1, 1e-4);
}

TEST_F(Actions, RepeatCountsAndCarriesLeftoverTime) {
    auto scene = runScene();
    int count = 0;
    scene->runAction(repeat(sequence({delay(0.05), callFunc([&] { ++count; })}), 3));
    frames(60);
    EXPECT_EQ(count, 3);

    int forever = 0;
    scene->runAction(repeat(sequence({delay(0.1), callFunc([&] { ++forever; })}), 4294967295u));
    frames(60);
    EXPECT_EQ(forever, 10); // no drift: exactly one per 0.1 s
    EXPECT_EQ(scene->numberOfRunningActions(), 1u);
}

TEST_F(Actions, RotateToTakesTheShortestWayAndEndsOnTarget) {
    auto scene = runScene();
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

TEST_F(Actions, ZeroDurationActionsApplyAtTheirFirstStep) {
    auto scene = runScene();
    auto node = Node::create();
    scene->addChild(node);
    node->setScale(0);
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
    const double s = 1.70158, s2 = s * 1.525, pi = std::numbers::pi;
    auto backIn = [&](double t) { return t * t * ((s + 1) * t - s); };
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
        EXPECT_EQ(ease(e, 0.0f), 0.0f);
        EXPECT_EQ(ease(e, 1.0f), 1.0f);
    }
}
