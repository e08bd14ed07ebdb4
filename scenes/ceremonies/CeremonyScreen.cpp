/*
 * Wires the ways out of a ceremony screen to the level select and adds the feedback its choices
 * and locked touches give.
 */
#include "scenes/ceremonies/CeremonyScreen.h"

#include "app/Helpers.h"
#include "app/Particles.h"
#include "app/mechanics/LeavingButton.h"
#include "scenes/menus/LevelScreen.h"

namespace shaadi {

void CeremonyScreen::registerListenersBackToLevelSelect() {
    registerListeners();
    setBackTarget(LevelScreen::createScene);
    // The cue asks the gate anew through this screen, so it follows later locks too.
    lockCue = RestCue(this, [this] { return touchGateClosed(); });
}

bool CeremonyScreen::tapMenuButton() {
    // A screen without a menu button counts as a miss.
    if (!menuButton || !touches(menuButton))
        return false;
    pressLeavingButton(*this, menuButton, LevelScreen::createScene, 0.0, kLeaveGate);
    return true;
}

void CeremonyScreen::choiceBurst(stage::Vec2 at) {
    auto burst = makeParticleEffect("Tool_Completion_Particle.plist");
    addChild(burst, kChoiceBurstZ);
    burst->setPosition(at);
    playSound("particle 1.mp3");
}

} // namespace shaadi
