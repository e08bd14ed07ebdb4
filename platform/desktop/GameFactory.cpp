#include "app/GameApplication.h"
#include "app/GameState.h"
#include "app/guidance/Finish.h"
#include "platform/desktop/DesktopJava.h"
#include "platform/desktop/Launch.h"
#include "platform/desktop/Lookbook.h"
#include "platform/desktop/Photo.h"
#include "qa/Registry.h"
#include "scenes/SceneClasses.h"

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

std::unique_ptr<stage::Application> makeGameApplication(AdsMode ads) {
    // The Java side's stand-in lives as long as the process, like the real one.
    static DesktopJava java(ads);
    java.attach(); // the director is new: draw into its overlay
    registerGameForQa();
    // Every finish carries the camera button: a tap takes the photo F12 takes.
    guidance::setPhotoTaker([] { takePhoto(); });
    return shaadi::newGameProcess();
}

} // namespace shaadi::desktop
