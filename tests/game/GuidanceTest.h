#pragma once

#include "GameTest.h"
#include "app/guidance/Finish.h"
#include "app/guidance/IdleHint.h"
#include "app/guidance/Placement.h"
#include "app/guidance/Progress.h"

#include <functional>

// The guidance over the real screens: the idle hint's hand, the ticks and
// badges of what is done, and the finish of an activity.
class GuidanceTest : public GameTest {
protected:
    ~GuidanceTest() override {
        shaadi::guidance::allowHintsThisRun(false);
        shaadi::guidance::setPhotoTaker({});
    }

    // A new `Screen` in place of the launch's first scene, with hints on
    // (or off); `beforeBuilding` sets what the screen reads as it is built.
    template <class Screen>
    Screen* enter(bool hints = true, const std::function<void()>& beforeBuilding = {}) {
        shaadi::guidance::allowHintsThisRun(hints);
        launch();
        if (beforeBuilding)
            beforeBuilding();
        show(Screen::createScene());
        return static_cast<Screen*>(harness.layer());
    }

    stage::Node* hand() const { return harness.findByName(shaadi::guidance::kHandName); }
    bool handShown() const { return hand() && stage::qa::Harness::isShown(hand()); }
    // Where a gesture of the hand starts or ends: the centre of `node`, in
    // the space of the running screen.
    stage::Vec2 pointOf(const stage::Node* node) const {
        return shaadi::guidance::centreIn(harness.layer(), node);
    }

    stage::Node* banner() const { return harness.findByName(shaadi::guidance::kBannerName); }
    bool bannerShown() const { return banner() && stage::qa::Harness::isShown(banner()); }
    size_t petals() const {
        size_t n = 0;
        for (stage::Node* node : harness.nodes())
            n += node->name() == shaadi::guidance::kPetalName;
        return n;
    }
};
