#pragma once

#include "GameTest.h"
#include "app/GameState.h"
#include "app/mechanics/RevealPainter.h"
#include "services/Settings.h"

#include <algorithm>
#include <functional>
#include <string>

// An activity screen run straight after launch, and the ways a test reaches
// its nodes:
//
//   class HaldiTest : public ActivityTest<Haldi_View> {};
//   enterScreen();
//   harness.tap(onScreen(screen->menuButton));
template <class Screen> class ActivityTest : public GameTest {
protected:
    static constexpr double kFadeEnd = 1.1;

    // A new `Screen` in place of the launch's first scene. `bannerRoom`
    // squeezes it as every scene after the title screen is; `beforeBuilding`
    // sets what the screen reads as it is built.
    Screen* enterScreen(bool bannerRoom = false, const std::function<void()>& beforeBuilding = {}) {
        launch();
        if (bannerRoom)
            harness.settings().setFloat(shaadi::kAdScaleRatio, 0.89f);
        if (beforeBuilding)
            beforeBuilding();
        show(Screen::createScene());
        return screen = static_cast<Screen*>(harness.layer());
    }

    // The screen point that puts the touch at `p` of the screen's layer.
    stage::Vec2 fromLayer(stage::Vec2 p) const { return screen->convertToWorldSpace(p); }
    void moveTo(stage::Vec2 layerPoint) { harness.move(fromLayer(layerPoint)); }

    // With the finger down, over each marker of `painter` on `layer` from
    // `from` on, in order: a half-point move onto it, then onto it exactly.
    void passOverMarkers(stage::Node* layer, const shaadi::RevealPainter& painter,
                         size_t from = 0) {
        const auto& markers = painter.markers();
        for (size_t k = from; k < markers.size(); ++k) {
            const stage::Vec2 at = markers[k]->position();
            harness.move(layer->convertToWorldSpace(at + stage::Vec2{0.5f, 0}));
            harness.move(layer->convertToWorldSpace(at));
        }
    }

    // The running screen's button leaves for `target` after `wait` seconds
    // and the fade.
    void expectLeavingButton(stage::Node* button, double wait, const char* target) {
        stage::Node* before = harness.layer();
        harness.tap(onScreen(button));
        harness.advance(wait - 0.05);
        EXPECT_EQ(harness.layer(), before) << "the button waits " << wait << " s";
        harness.advance(0.05 + kFadeEnd);
        EXPECT_EQ(harness.sceneName(), target);
    }
    void expectBackLeadsTo(const char* target) {
        harness.back();
        harness.advance(kFadeEnd);
        EXPECT_EQ(harness.sceneName(), target);
    }

    static size_t collectedMarkers(const shaadi::RevealPainter& painter) {
        const auto& m = painter.markers();
        return static_cast<size_t>(
            std::count_if(m.begin(), m.end(), [](stage::Sprite* s) { return s->scaleX() == 0; }));
    }

    Screen* screen = nullptr;
};
