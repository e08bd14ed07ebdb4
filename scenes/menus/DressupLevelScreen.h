#pragma once

#include "app/SceneBase.h"

namespace shaadi {

// Whom to dress: the bride or the groom. Two pulsing buttons over the
// dress-up background; the menu button and back lead to the level select.
class DressupLevelScreen : public Screen<DressupLevelScreen, SceneBase> {
public:
    static constexpr const char* kClassName = "DressupLevelScreen";

    // Long enough to outlast the fade that leaves the screen.
    static constexpr float kLeaveGate = 10.0f;
    // On tall screens everything but the background is squeezed to this
    // height, and the background stretched back by its inverse.
    static constexpr float kTallSqueeze = 0.8f;
    static constexpr float kBackgroundStretch = 1.25f;

    enum Z : int {
        kBackgroundZ = 0,
        kButtonZ = 0,
        kMenuZ = 100,
    };

    bool init() override;
    // The bride and groom buttons, each pulsing with a period of its own.
    void create_playarea();

    bool onTouchBegan(stage::Touch& touch) override;

    stage::Sprite* brideButton = nullptr;
    stage::Sprite* groomButton = nullptr;
    // The pause before each button's pulse, drawn once per visit.
    double brideWait = 0, groomWait = 0;

private:
    double pulse(stage::Sprite* button);
    void squeezeForTallScreen();
    // A chosen dress-up opens with a burst on its button.
    void choose(stage::Sprite* button, SceneFactory target);
};

} // namespace shaadi
