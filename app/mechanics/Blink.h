#pragma once

#include "scene/Node.h"
#include "scene/Sprite.h"

namespace shaadi {

// The groom's blink, on his haldi and in his dress-up: a pause of 1 to 5
// whole seconds is drawn once per visit, and after each pause the overlay of
// his closed eyes shows for `shutSeconds`. The screen's layer runs the loop,
// so stopping the layer's actions ends it. Returns the pause.
//
//   blinkDelay_ = startGroomBlink(this, blinkSprite, kBlinkSeconds);
int startGroomBlink(stage::Node* layer, stage::Sprite* eyes, double shutSeconds);

} // namespace shaadi
