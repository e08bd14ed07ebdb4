/*
 * Builds the opening scene, keeping that screen's header out of the launch code.
 */
#include "app/FirstScene.h"

#include "scenes/menus/Loading_Screen.h"

namespace shaadi {

stage::RefPtr<stage::Scene> createFirstScene() {
    return Loading_Screen::createScene();
}

} // namespace shaadi
