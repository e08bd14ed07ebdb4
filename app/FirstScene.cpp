#include "app/FirstScene.h"

#include "app/Helpers.h"
#include "app/SceneBase.h"
#include "scenes/menus/Loading_Screen.h"

namespace {

// Stands in for the loading screen until the menus arrive: its splash
// picture, listening the loading screen's way, going nowhere.
class FirstSceneStandIn : public Screen<FirstSceneStandIn, OwnListenerLayer> {
public:
    static constexpr const char* kClassName = "FirstSceneStandIn";

    bool init() override {
        if (!OwnListenerLayer::init())
            return false;
        addOwnKeyListener(1.0f);
        addOwnTouchListener(false);
        enableEventDispatch();
        createSprite(this, "Loadingscrren1.jpg", centre, 0, 1.0f, 1.0f);
        return true;
    }
};

} // namespace

namespace shaadi {

stage::RefPtr<stage::Scene> createFirstScene() {
    return Loading_Screen::createScene();
}

} // namespace shaadi
