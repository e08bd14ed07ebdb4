#pragma once

#include "app/SceneBase.h"

namespace shaadi {

// What the two sub-level selects (the mehndi's hand or foot, the bride or
// the groom) share: the dress-up background as the touch gate, the menu
// button and back leading to the level select, and choice buttons that
// pulse at a pace of their own and open their activity with a burst.
class SubLevelScreen : public SceneBase {
public:
    // Long enough to outlast the fade that leaves the screen.
    static constexpr float kLeaveGate = 10.0f;
    enum Z : int {
        kBackgroundZ = 0,
        kButtonZ = 0,
        kMenuZ = 100,
    };

    // The base layer, the listeners (back to the level select) and the
    // background; a screen adds the rest after it.
    bool init() override;

protected:
    // The menu button at the top left, higher on a tall screen (i5_Height).
    void addMenuButton();
    // A choice button that pulses forever: a pause of 1 to 3 s, drawn once,
    // then a springy grow and back. Returns the pause.
    static double pulse(stage::Sprite* button);
    // The menu button's tap: its bounce and sound, and the fade to the level select.
    void tapMenuButton();
    // A choice made: its activity opens with a burst on its button.
    void choose(stage::Sprite* button, SceneFactory target);
};

} // namespace shaadi
