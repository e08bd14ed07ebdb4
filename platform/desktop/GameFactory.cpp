#include "app/GameApplication.h"
#include "app/GameState.h"
#include "platform/desktop/DesktopJava.h"
#include "platform/desktop/Launch.h"
#include "scenes/SceneClasses.h"
#include "testing/Registry.h"

#include <variant>

namespace shaadi::desktop {
namespace {

// The game's shared variables under `state` in the QA dump and for
// `expect-state`: the testing library learns their names from the game's
// own table.
void registerSharedStateForQa() {
    auto& registry = stage::testing::Registry::instance();
    for (const SharedVariable& v : sharedVariables())
        registry.addState(v.name, [value = v.value] {
            return std::visit([](auto* p) { return nlohmann::json(*p); }, value);
        });
}

// The game's screens, so that random play can tell one of them is running.
void registerSceneClassesForQa() {
    auto& registry = stage::testing::Registry::instance();
    for (const char* name : sceneClassNames())
        registry.addSceneClass(name);
}

} // namespace

void registerGameForQa() {
    registerSharedStateForQa();
    registerSceneClassesForQa();
}

std::unique_ptr<stage::Application> makeGameApplication(AdsMode ads) {
    // The Java side's stand-in lives as long as the process, like the real one.
    static DesktopJava java(ads);
    java.attach(); // the director is new: draw into its overlay
    registerGameForQa();
    return shaadi::newGameProcess();
}

} // namespace shaadi::desktop
