#pragma once

#include "app/SceneBase.h"
#include "scenes/keepsakes/LookbookBook.h"

namespace shaadi {

// The lookbook: every kept look, newest first, nine to a page; one touched
// opens large, "Wear it again" opens its activity with the look put on, and
// "Let it go" asks before the look goes. Reached from the title and the
// level select; the menu button and back lead back there.
class LookbookScreen : public Screen<LookbookScreen, SceneBase> {
public:
    static constexpr const char* kClassName = "LookbookScreen";

    bool init() override;
    // Where the menu button and back lead: the screen the lookbook was opened
    // from (the level select unless told).
    static void openFrom(SceneFactory comeBackTo);

    keepsakes::LookbookBook* book = nullptr;

private:
    void onBackKey() override;
};

// The round lookbook button the title and the level select carry: a touch
// on it (the only touches it takes) opens the lookbook, which leads back to
// `comeBackTo`.
// The title's picture is drawn for its squeezed layer.
inline constexpr const char* kLookbookButtonImage = "Lookbook_Button.png";
inline constexpr const char* kTitleLookbookButtonImage = "Lookbook_Button_Title.png";
stage::Sprite* addLookbookButton(GameLayer* screen, stage::Vec2 at, SceneFactory comeBackTo,
                                 const char* image = kLookbookButtonImage);

} // namespace shaadi
