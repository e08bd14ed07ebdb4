#include "app/SceneClasses.h"

#include "testing/Registry.h"

namespace shaadi {
namespace {

// Every screen's class name (its kClassName), the activities still to come
// included, so that random play knows them the day they are reachable.
constexpr const char* kSceneClasses[] = {
    // menus
    "Loading_Screen",
    "MainScreen",
    "LevelScreen",
    "MehdiLevelScreen",
    "DressupLevelScreen",
    // activities
    "Spa_View",
    "Haldi_View",
    "Boy_haldi",
    "Lag_Mhedi",
    "Dressup_View",
    "Dress_up_boy",
    "EngagementView",
    "GajaraView",
    "MandapDecoration",
    "Invitationview",
};

} // namespace

void registerSceneClassesForQa() {
    auto& registry = stage::testing::Registry::instance();
    for (const char* name : kSceneClasses)
        registry.addSceneClass(name);
}

} // namespace shaadi
