/*
 * Sends made-up touches through the Director and checks which listeners hear them, in what order,
 * and at what coordinates. Most tests start a running scene, register listeners on nodes with the
 * event dispatcher, then call touchDown, touchMove and touchUp and compare what the callbacks
 * stored. Recorder stores names, for order and claiming; keepTouches stores the Touch objects, for
 * positions. The callbacks of both point at locals of the test, so those must outlive the last
 * touch sent.
 */
#include "EngineTest.h"
#include "events/Listener.h"

using namespace stage;

namespace {

struct Recorder {
    std::vector<std::string> seen;
    RefPtr<TouchListener> listen(Node* node, const std::string& name, bool claim, bool swallow) {
        auto l = TouchListener::create();
        l->swallowTouches = swallow;
        l->onBegan = [this, name, claim](Touch&) {
            seen.push_back(name + ":began");
            // This answer is the claim: after false, the listener hears neither the moves nor the
            // end of that touch.
            return claim;
        };
        l->onMoved = [this, name](Touch&) { seen.push_back(name + ":moved"); };
        l->onEnded = [this, name](Touch&) { seen.push_back(name + ":ended"); };
        Director::instance().eventDispatcher().addListener(l, node);
        return l;
    }
};

// Keeps every touch a claiming listener on `node` is told of.
void keepTouches(Node* node, std::vector<Touch>& touches) {
    auto l = TouchListener::create();
    l->onBegan = [&touches](Touch& t) {
        touches.push_back(t);
        return true;
    };
    l->onMoved = [&touches](Touch& t) { touches.push_back(t); };
    l->onEnded = [&touches](Touch& t) { touches.push_back(t); };
    Director::instance().eventDispatcher().addListener(l, node);
}

} // namespace

using Events = EngineTest;

TEST_F(Events, TopmostIsAskedFirstAndSwallowingHidesTheTouchBelow) {
    auto scene = runScene();
    auto below = Layer::create(), above = Layer::create();
    scene->addChild(below, 0);
    scene->addChild(above, 1);
    Recorder r;
    r.listen(below.get(), "below", true, false);
    auto top = r.listen(above.get(), "above", true, false);
    // Both listeners claim and neither swallows, so both are told of the end too, again the one
    // with z order 1 before the one with 0.
    director().touchDown({10, 10});
    director().touchUp({10, 10});
    EXPECT_EQ(r.seen, (std::vector<std::string>{"above:began", "below:began", "above:ended",
                                                "below:ended"}));
    r.seen.clear();
    // Changed on a listener already registered: the flag counts from the next touch on, with no
    // need to add the listener again.
    top->swallowTouches = true;
    director().touchDown({10, 10});
    director().touchMove({12, 10});
    director().touchUp({12, 10});
    EXPECT_EQ(r.seen, (std::vector<std::string>{"above:began", "above:moved", "above:ended"}));
}

TEST_F(Events, OnlyClaimersHearTheRestAndADisabledDispatchDeliversNothing) {
    auto scene = runScene();
    Recorder r;
    r.listen(scene.get(), "scene", false, false);
    director().touchDown({1, 1});
    director().touchUp({1, 1});
    EXPECT_EQ(r.seen, std::vector<std::string>{"scene:began"});

    r.seen.clear();
    director().eventDispatcher().setEnabled(false);
    director().touchDown({1, 1});
    director().touchUp({1, 1});
    EXPECT_TRUE(r.seen.empty());
    director().eventDispatcher().setEnabled(true);
    director().touchDown({1, 1});
    EXPECT_EQ(r.seen, std::vector<std::string>{"scene:began"});
}

TEST_F(Events, ListenersOfNodesNotRunningHearNothing) {
    runScene();
    // Never added to the running scene, so its listener is registered but its node is not running.
    auto offstage = Layer::create();
    Recorder r;
    r.listen(offstage.get(), "off", true, false);
    director().touchDown({1, 1});
    director().touchUp({1, 1});
    EXPECT_TRUE(r.seen.empty());
}

TEST_F(Events, TouchCarriesViewAndGLLocationsAndOnlyTheFirstFinger) {
    auto scene = runScene();
    director().setWindowSize({540, 960});
    std::vector<Touch> touches;
    keepTouches(scene.get(), touches);
    // The middle of the 540 x 960 window is the middle of the 768 x 1024 design area: 270 / 540 x
    // 768 = 384 and 480 / 960 x 1024 = 512.
    director().touchDown({270, 480});
    director().touchDown({10, 10}, 1); // a second finger is ignored
    director().touchMove({270, 480});  // zero-length moves are delivered too
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_NEAR(touches[0].location.x, 384, 1e-4);
    EXPECT_NEAR(touches[0].location.y, 512, 1e-4);
    EXPECT_EQ(touches[1].previousLocation, touches[0].location);
}

// View points are points of the frame: the bars beside it lie below 0 or
// beyond its width.
TEST_F(Events, ATouchDoesNotStartOutsideTheFrameAndOneLeavingItIsHeldAtItsEdge) {
    auto scene = runScene();
    director().setWindowSize({1280, 720}); // frame 405 x 720
    std::vector<Touch> touches;
    keepTouches(scene.get(), touches);
    // One point left of the frame, one a single point past its right edge (405), one a single
    // point past its bottom (720).
    for (const Vec2 bar : {Vec2(-20, 300), Vec2(406, 300), Vec2(100, 721)}) {
        director().touchDown(bar);
        director().touchUp(bar);
    }
    EXPECT_TRUE(touches.empty());
    EXPECT_FALSE(director().isTouchDown());

    director().touchDown({405, 720}); // the frame's edge is inside it
    // Held at the edge on each axis apart: (-60, 800) becomes (0, 720), and (500, -5) below
    // becomes (405, 0). The view's y grows downwards and the location's upwards, so view y 720 is
    // location y 0, and view y 0 is 1024.
    director().touchMove({-60, 800});
    director().touchUp({500, -5});
    ASSERT_EQ(touches.size(), 3u);
    EXPECT_EQ(touches[0].location, Vec2(768, 0));
    EXPECT_EQ(touches[1].locationInView, Vec2(0, 720));
    EXPECT_EQ(touches[1].location, Vec2(0, 0));
    EXPECT_EQ(touches[2].locationInView, Vec2(405, 0));
    EXPECT_EQ(touches[2].location, Vec2(768, 1024));
}
