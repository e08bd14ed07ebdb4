#pragma once

#include "GameTest.h"
#include "scene/ParticleSystem.h"

#include <string>
#include <vector>

// What the dress-up tests share: the dress-up screen running and the item
// bursts a touch causes.
class DressupTest : public GameTest {
protected:
    template <class Screen> Screen* running() const {
        return dynamic_cast<Screen*>(harness.layer());
    }

    // The item bursts standing at `at` of their parent.
    size_t burstsAt(stage::Vec2 at) const {
        size_t n = 0;
        for (stage::Node* node : harness.findByType("ParticleSystem"))
            if (static_cast<stage::ParticleSystem*>(node)->fileName() ==
                    "Tool_Completion_Particle.plist" &&
                node->position() == at)
                ++n;
        return n;
    }
    size_t bursts() const { return harness.findByType("ParticleSystem").size(); }
};

// A dress-up screen's item panel, touched as a player does; `settle` is how
// long each touch waits for the screen to answer again.
template <class Screen> class DressupScreenTest : public DressupTest {
protected:
    explicit DressupScreenTest(double settle) : settle_(settle) {}

    stage::Sprite* thumb(int category, int item) const {
        return screen->itemThumbs[static_cast<size_t>(category)][static_cast<size_t>(item)];
    }
    void pageDown() {
        tapOn(screen->itemPanel.arrows().forward);
        harness.advance(settle_);
    }
    // Touches item `item` of the current category, on its page, and returns
    // the bursts at its layer right then (a burst lasts a moment only).
    size_t touchItem(int item) {
        while (screen->currentPage() < item / Screen::kPerPage)
            pageDown();
        tapOn(thumb(screen->currentCategory, item));
        return burstsAt(screen->layerOf(screen->currentCategory)->position());
    }
    // The items the panel shows, by index; all of the current category.
    std::vector<int> shownItems() const {
        std::vector<int> shown;
        for (int k = 0; k < Screen::kCategoryCount; ++k)
            for (int j = 0; j < Screen::kItemCount; ++j)
                if (thumb(k, j)->scale() > 0) {
                    EXPECT_EQ(k, screen->currentCategory) << "item " << j;
                    shown.push_back(j);
                }
        return shown;
    }

    Screen* screen = nullptr;

private:
    double settle_;
};
