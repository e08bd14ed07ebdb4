#pragma once

#include "app/SceneBase.h"

#include <string>
#include <vector>

namespace shaadi {

// The more-games button of the title screen: rotating rays behind it and a
// game icon that cycles through the promoted games; the icon opens the
// store page of the game it shows.
class moregame : public Screen<moregame, OwnListenerLayer> {
public:
    static constexpr const char* kClassName = "moregame";

    static constexpr float kTickSeconds = 0.5f;
    // Ticks an icon stays before the next one: 2.5 s.
    static constexpr int kTicksPerIcon = 5;

    bool init() override;
    void update(float) override {}
    // One tick of the icon timer.
    void create_playarea();
    void linkPass(int) {}
    void PosPolishy(stage::Vec2) {}

    bool onTouchBegan(stage::Touch& touch) override;

    stage::Sprite* moreButton = nullptr;
    stage::Sprite* raysSprite = nullptr;
    std::vector<std::string> iconImages;
    std::vector<stage::Sprite*> iconSprites;
    std::vector<std::string> iconLinks;
    int32_t tickCount = 0;
    int32_t iconIndex = 0;

private:
    void addRays();
    void addIcon();
};

} // namespace shaadi
