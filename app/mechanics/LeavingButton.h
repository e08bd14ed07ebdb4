#pragma once

#include "app/Helpers.h"
#include "app/SceneBase.h"

namespace shaadi {

// A button that takes the player to another screen (a menu button, a next
// button): its tap sound and bounce, touches kept out by the screen's gate
// for `gateSeconds`, and after `afterSeconds` the black fade of
// `fadeSeconds` to `target`.
//
//   if (touches(menuButton))
//       pressLeavingButton(*this, menuButton, levelSelectScene, 1.0);
inline void pressLeavingButton(SceneBase& screen, stage::Sprite* button, SceneFactory target,
                               double afterSeconds, float gateSeconds = 50.0f,
                               double fadeSeconds = 1.0) {
    TapSound();
    TapEffect(button);
    screen.Touch_Method(gateSeconds);
    screen.leaveTo(std::move(target), fadeSeconds, afterSeconds);
}

} // namespace shaadi
