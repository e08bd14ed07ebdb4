#pragma once

#include "app/SceneBase.h"
#include "app/mechanics/RestCue.h"

namespace shaadi {

// What the four ceremony screens (the ring game, the gajra, the mandap and
// the invitation card) share: the menu button and the back key both return
// to the level select, and a few layouts follow the window's shape.
class CeremonyScreen : public SceneBase {
public:
    // Long enough to outlast the fade that leaves the screen.
    static constexpr float kLeaveGate = 10.0f;
    // Where a chosen design's burst stands among the screen's children: over
    // the scene, under the menu button.
    static constexpr int kChoiceBurstZ = 5;

    // A touch that the screen's lock keeps out (after a pair of cards, a
    // page, a style) gets the not-yet.
    RestCue lockCue;

protected:
    // The key and touch listeners, with back leading to the level select,
    // and the not-yet of a touch during a lock.
    void registerListenersBackToLevelSelect();
    // A touch on the menu button: its bounce and tap, the gate closed, and
    // the fade to the level select. False when the touch missed it.
    bool tapMenuButton();
    // The small burst of a design chosen, with its sound, at `at`.
    void choiceBurst(stage::Vec2 at);
    // The game runs in portrait; some positions have a landscape form.
    bool windowIsWide() const { return visibleSize.width > visibleSize.height; }
    // The height of the menu button at the top left, in either form.
    float menuButtonY() const { return windowIsWide() ? 708.0f : 964.0f; }
};

} // namespace shaadi
