// Every screen's background fills the screen, even when the scene is
// squeezed for the banner: no dead band above or below the squeezed scene.
#include "GameTest.h"
#include "app/GameState.h"
#include "scenes/ceremonies/EngagementView.h"
#include "scenes/ceremonies/GajaraView.h"
#include "scenes/ceremonies/Invitationview.h"
#include "scenes/dressup/Dress_up_boy.h"
#include "scenes/dressup/Dressup_View.h"
#include "scenes/haldi/Boy_haldi.h"
#include "scenes/haldi/Haldi_View.h"
#include "scenes/mehndi/Lag_Mhedi.h"
#include "scenes/menus/DressupLevelScreen.h"
#include "scenes/menus/LevelScreen.h"
#include "scenes/menus/Loading_Screen.h"
#include "scenes/menus/MainScreen.h"
#include "scenes/menus/MehdiLevelScreen.h"
#include "scenes/spa/Spa_View.h"
#include "services/Settings.h"

#include <functional>
#include <string>

using namespace shaadi;
using stage::qa::Harness;

namespace {

struct ScreenCase {
    const char* name;
    std::function<stage::RefPtr<stage::Scene>()> create;
    std::function<stage::Sprite*(stage::Node* layer)> background;
};

template <class S> ScreenCase screen(const char* name) {
    return {name, [] { return S::createScene(); },
            [](stage::Node* layer) { return static_cast<S*>(layer)->bgSprite; }};
}

} // namespace

class BackgroundsTest : public GameTest {};

// Drawn for the banner's 0.89 and a little more: a squeeze to 0.85 about the
// centre must still leave the whole 768 x 1024 screen covered.
TEST_F(BackgroundsTest, EveryBackgroundCoversTheScreenOfTheSqueezedScene) {
    constexpr float kSqueeze = 0.85f;
    const ScreenCase screens[] = {
        screen<Loading_Screen>("loading"),
        screen<LevelScreen>("level select"),
        screen<DressupLevelScreen>("dress-up choice"),
        screen<MehdiLevelScreen>("mehndi choice"),
        screen<Spa_View>("spa"),
        screen<Haldi_View>("haldi paste"),
        screen<Boy_haldi>("groom's haldi"),
        screen<Lag_Mhedi>("mehndi"),
        screen<Dressup_View>("bride's dress-up"),
        screen<Dress_up_boy>("groom's dress-up"),
        screen<EngagementView>("rings"),
        screen<GajaraView>("gajra"),
        screen<Invitationview>("invitation"),
        // last: the title screen sets the banner's own squeeze as it starts
        screen<MainScreen>("title"),
    };
    launch();
    for (const ScreenCase& s : screens) {
        harness.settings().setFloat(kAdScaleRatio, kSqueeze);
        show(s.create());
        ASSERT_FLOAT_EQ(harness.layer()->parent()->scaleY(), kSqueeze) << s.name;
        stage::Sprite* background = s.background(harness.layer());
        ASSERT_NE(background, nullptr) << s.name;
        const stage::Rect box = Harness::worldBox(background);
        EXPECT_LE(box.minX(), 0) << s.name;
        EXPECT_GE(box.maxX(), 768) << s.name;
        EXPECT_LE(box.minY(), 0) << s.name;
        EXPECT_GE(box.maxY(), 1024) << s.name;
    }
}
