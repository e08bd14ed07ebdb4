#pragma once

#include "app/SceneBase.h"

#include <string>
#include <vector>

namespace shaadi {

// The cross-promotion poster over the title screen: it dims the screen,
// slides the poster of another game in and keeps every touch to itself
// until its close button sends it away.
class WebPoster : public Screen<WebPoster, OwnListenerLayer> {
public:
    static constexpr const char* kClassName = "WebPoster";

    static constexpr float kGlobalZOrder = 100;
    static constexpr double kSlideInSeconds = 0.8;
    static constexpr double kSlideOutSeconds = 1.0;
    static constexpr double kRemoveAfterSeconds = 1.2;

    bool init() override;
    void update(float) override {}
    void create_playarea() {}

    bool onTouchBegan(stage::Touch& touch) override;

    stage::Sprite* dimSprite = nullptr;
    stage::Sprite* posterSprite = nullptr;
    stage::Sprite* closeButton = nullptr;
    std::vector<std::string> posterImages;
    std::vector<std::string> posterLinks;

protected:
    // Back only stops this layer hearing keys; the title screen answers it.
    void onBackKey() override { DisableKeyBack(); }

private:
    // "PosterNo" as an index of the posters; a value that is not one
    // (a damaged settings file) counts as the first poster.
    size_t currentPoster() const;
    void slideAway();
    void advancePosterNumber();
};

} // namespace shaadi
