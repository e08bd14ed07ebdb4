#include "platform/desktop/Launch.h"
#include "runtime/Director.h"
#include "scene/Sprite.h"

namespace shaadi::desktop {
namespace {

// A stand-in until the game's application lands: one empty scene.
class StandInApplication : public stage::Application {
public:
    bool didFinishLaunching() override {
        auto& d = stage::Director::instance();
        if (!d.hasView())
            d.createView("Shaadi Prep");
        d.runWithScene(stage::Scene::create());
        return true;
    }
    void didEnterBackground() override { stage::Director::instance().pause(); }
    void willEnterForeground() override { stage::Director::instance().resume(); }
};

} // namespace

std::unique_ptr<stage::Application> makeGameApplication() {
    return std::make_unique<StandInApplication>();
}

} // namespace shaadi::desktop
