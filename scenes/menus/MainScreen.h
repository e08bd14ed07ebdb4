#pragma once

#include "app/SceneBase.h"

namespace shaadi {

class WebPoster;

// The title screen: music, the swaying title, play and sound buttons over a
// background with two particle effects, the more-games button and the
// cross-promotion poster. Play leads to the level select; back asks whether
// to quit.
class MainScreen : public Screen<MainScreen, SceneBase> {
public:
    static constexpr const char* kClassName = "MainScreen";

    // The vertical scale every scene gets from the title screen's first frame on.
    static constexpr float kBannerRoomScale = 0.89f;
    // How long a sound toggle keeps further touches out.
    static constexpr float kSoundToggleGate = 0.4f;
    static constexpr double kPlayDelay = 0.4;
    // The grown-ups' corner's way in: 88 x 93 in the squeezed layer, over
    // 62 points on either side on screen.
    static constexpr const char* kCornerButtonImage = "GU_Corner.png";
    static constexpr stage::Vec2 kCornerButtonAt{712, 1096};

    bool init() override;
    // The nodes from the title on.
    void create_playarea();
    // Leaves room for the banner once a scene runs, then stops being called.
    void ScaleFirstTime(float dt);
    // The exit dialog's answer: the game ends only after "YES".
    static void ExitGame();

    bool onTouchBegan(stage::Touch& touch) override;

    // The cross-promotion poster while it is over the screen; none once it
    // has gone.
    WebPoster* poster();
    // A title built again in place of another (the language changed) is
    // that title in other words: its poster, once closed, stays away.
    void showPosterAsOn(bool posterWasUp);

    stage::Sprite* titleSprite = nullptr;
    stage::Sprite* playButton = nullptr;
    stage::Sprite* soundButton = nullptr;
    stage::Sprite* rateButton = nullptr;
    stage::Sprite* moreAppsButton = nullptr;
    stage::Sprite* cornerButton = nullptr;

protected:
    void onBackKey() override;

private:
    void addCrossPromotionLayers();
    void animateTitle();
    void flyInButton(stage::Sprite* button, stage::Vec2 target);
    void play();
    void toggleSound();
    void askForTheCorner();
};

} // namespace shaadi
