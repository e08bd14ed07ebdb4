/*
 * Gathers the class name constants of the screens, menus first and then activities, into one fixed
 * table and hands out a view of it.
 */
#include "scenes/SceneClasses.h"

#include "scenes/ceremonies/EngagementView.h"
#include "scenes/ceremonies/GajaraView.h"
#include "scenes/ceremonies/Invitationview.h"
#include "scenes/ceremonies/MandapDecoration.h"
#include "scenes/dressup/Dress_up_boy.h"
#include "scenes/dressup/Dressup_View.h"
#include "scenes/haldi/Boy_haldi.h"
#include "scenes/haldi/Haldi_View.h"
#include "scenes/keepsakes/LookbookScreen.h"
#include "scenes/mehndi/Lag_Mhedi.h"
#include "scenes/menus/DressupLevelScreen.h"
#include "scenes/menus/LevelScreen.h"
#include "scenes/menus/Loading_Screen.h"
#include "scenes/menus/MainScreen.h"
#include "scenes/menus/MehdiLevelScreen.h"
#include "scenes/spa/Spa_View.h"

namespace shaadi {

std::span<const char* const> sceneClassNames() {
    // Static, because the returned span only points at the array and would dangle if it were a
    // local. Being constexpr, it needs each kClassName to be a compile-time constant, so a screen
    // without one fails to build here.
    static constexpr const char* kNames[] = {
        // menus
        Loading_Screen::kClassName,
        MainScreen::kClassName,
        LevelScreen::kClassName,
        MehdiLevelScreen::kClassName,
        DressupLevelScreen::kClassName,
        // activities
        Spa_View::kClassName,
        Haldi_View::kClassName,
        Boy_haldi::kClassName,
        Lag_Mhedi::kClassName,
        Dressup_View::kClassName,
        Dress_up_boy::kClassName,
        EngagementView::kClassName,
        GajaraView::kClassName,
        MandapDecoration::kClassName,
        LookbookScreen::kClassName,
        Invitationview::kClassName,
    };
    // The span takes its length from the array, so a line added above needs no count changed. It
    // covers the names only, with no null entry at the end.
    return kNames;
}

} // namespace shaadi
