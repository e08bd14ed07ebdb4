#include "app/GameApplication.h"
#include "app/GameState.h"
#include "app/guidance/Finish.h"
#include "platform/desktop/Launch.h"
#include "platform/desktop/Lookbook.h"
#include "platform/desktop/Photo.h"
#include "platform/javaside/JavaStandIn.h"
#include "qa/Registry.h"
#include "scenes/SceneClasses.h"
#include "scenes/menus/Loading_Screen.h"

#include <variant>

namespace shaadi::desktop {
namespace {

// The game's shared variables under `state` in the QA dump and for
// `expect-state`: the testing library learns their names from the game's
// own table.
void registerSharedStateForQa() {
    auto& registry = stage::qa::Registry::instance();
    for (const SharedVariable& v : sharedVariables())
        registry.addState(v.name, [value = v.value] {
            return std::visit([](auto* p) { return nlohmann::json(*p); }, value);
        });
}

// The game's screens, so that random play can tell one of them is running.
void registerSceneClassesForQa() {
    auto& registry = stage::qa::Registry::instance();
    for (const char* name : sceneClassNames())
        registry.addSceneClass(name);
}

} // namespace

void registerGameForQa() {
    registerSharedStateForQa();
    registerSceneClassesForQa();
    registerLookbookForQa();
}

std::unique_ptr<stage::Application> makeGameApplication(AdsMode ads, uint32_t seed) {
    // The Java side's stand-in lives as long as the process, like the real one.
    static javaside::JavaStandIn java(ads);
    java.attach(); // the director is new: draw into its overlay
    java.gate().seed(seed);
    registerGameForQa();
    // Every finish carries the camera button: a tap takes the photo F12 takes.
    guidance::setPhotoTaker([] { takePhoto(); });
    // The game opens on the splash.
    return shaadi::newGameProcess(&Loading_Screen::createScene);
}

} // namespace shaadi::desktop
