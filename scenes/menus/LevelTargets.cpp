#include "scenes/menus/LevelTargets.h"

#include "scenes/ceremonies/EngagementView.h"
#include "scenes/ceremonies/GajaraView.h"
#include "scenes/ceremonies/Invitationview.h"
#include "scenes/ceremonies/MandapDecoration.h"
#include "scenes/haldi/Haldi_View.h"
#include "scenes/menus/DressupLevelScreen.h"
#include "scenes/menus/MehdiLevelScreen.h"
#include "scenes/spa/Spa_View.h"

#include <array>

namespace shaadi {

// Each activity is plugged into the level select here, and only here: its
// createScene in the slot of its thumbnail.
//
//   1 MandapDecoration    2 DressupLevelScreen   3 MehdiLevelScreen
//   4 GajaraView          5 Haldi_View           6 Invitationview
//   7 EngagementView      8 Spa_View

namespace {

const std::array<SceneFactory, kLevelCount>& targets() {
    static const std::array<SceneFactory, kLevelCount> table = {
        MandapDecoration::createScene,   // 1 MandapDecoration
        DressupLevelScreen::createScene, // 2 DressupLevelScreen
        MehdiLevelScreen::createScene,   // 3 MehdiLevelScreen
        GajaraView::createScene,         // 4 GajaraView
        Haldi_View::createScene,         // 5 Haldi_View
        Invitationview::createScene,     // 6 Invitationview
        EngagementView::createScene,     // 7 EngagementView
        Spa_View::createScene,           // 8 Spa_View
    };
    return table;
}

} // namespace

SceneFactory levelTarget(int level) {
    if (level < 1 || level > kLevelCount)
        return {};
    return targets()[static_cast<size_t>(level - 1)];
}

bool levelHidesBanner(int level) {
    return level == 2 || level == 3 || level == 5 || level == 8;
}

} // namespace shaadi
