#pragma once

#include "scenes/menus/SubLevelScreen.h"

namespace shaadi {

// Where the mehndi goes: level 1 the bride's hand, level 2 her foot. Both
// open the mehndi scene; the menu button and back lead to the level select.
class MehdiLevelScreen : public Screen<MehdiLevelScreen, SubLevelScreen> {
public:
    static constexpr const char* kClassName = "MehdiLevelScreen";

    bool init() override;
    // The two pulsing level buttons.
    void create_playarea();

    bool onTouchBegan(stage::Touch& touch) override;

    stage::Sprite* characterSprite = nullptr;
    stage::Sprite* level1Button = nullptr;
    stage::Sprite* level2Button = nullptr;

private:
    // A level chosen: the hand (true) or the foot (false).
    void openMehndi(stage::Sprite* button, bool hand);
};

} // namespace shaadi
