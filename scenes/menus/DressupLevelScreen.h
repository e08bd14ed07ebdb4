#pragma once

#include "scenes/menus/SubLevelScreen.h"

namespace shaadi {

// Whom to dress: the bride or the groom. Two pulsing buttons over the
// dress-up background; the menu button and back lead to the level select.
class DressupLevelScreen : public Screen<DressupLevelScreen, SubLevelScreen> {
public:
    static constexpr const char* kClassName = "DressupLevelScreen";

    bool init() override;
    // The bride and groom buttons, each pulsing with a period of its own.
    void create_playarea();

    bool onTouchBegan(stage::Touch& touch) override;

    stage::Sprite* brideButton = nullptr;
    stage::Sprite* groomButton = nullptr;
    // The pause before each button's pulse, drawn once per visit.
    double brideWait = 0, groomWait = 0;
};

} // namespace shaadi
