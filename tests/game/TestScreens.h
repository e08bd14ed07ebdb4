#pragma once

#include "app/Helpers.h"
#include "app/SceneBase.h"

#include <vector>

namespace shaadi::testscreens {

// Small screens on the common skeleton, for the skeleton's own tests.

// A screen to arrive at; it counts the touches it hears.
template <const char* Name> class Destination : public Screen<Destination<Name>, SceneBase> {
public:
    static constexpr const char* kClassName = Name;
    int touches = 0;
    bool init() override {
        if (!SceneBase::init())
            return false;
        this->registerListeners();
        this->bgSprite = createSprite(this, "l-screen-BG.png", this->centre, 0, 1, 1);
        return true;
    }
    bool onTouchBegan(stage::Touch&) override {
        ++touches;
        return true;
    }
};

inline constexpr char kBackTargetName[] = "BackTarget";
inline constexpr char kMenuTargetName[] = "MenuTarget";
using BackTarget = Destination<kBackTargetName>;
using MenuTarget = Destination<kMenuTargetName>;

// An activity: back leads to BackTarget, its menu button to MenuTarget after
// the button's 0.4 s bounce; it records what reaches its touch handlers.
class ActivityScreen : public Screen<ActivityScreen, SceneBase> {
public:
    static constexpr const char* kClassName = "ActivityScreen";
    static constexpr stage::Vec2 kMenuAt{60, 964};

    std::vector<std::string> heard;

    bool init() override {
        if (!SceneBase::init())
            return false;
        registerListeners();
        setBackTarget(&BackTarget::createScene);
        bgSprite = createSprite(this, "l-screen-BG.png", centre, 0, 1, 1);
        menuButton = createSprite(this, "menu.png", kMenuAt, 100, 1, 1);
        return true;
    }
    bool onTouchBegan(stage::Touch&) override {
        heard.push_back("began");
        if (menuButton->boundingBox().contains(touchPoint)) {
            TapSound();
            TapEffect(menuButton);
            leaveTo(&MenuTarget::createScene, 1.0, 0.4);
        }
        return true;
    }
    void onTouchMoved(stage::Touch&) override { heard.push_back("moved"); }
    void onTouchEnded(stage::Touch&) override { heard.push_back("ended"); }
};

// A layer of the older form, as the poster is: its own listeners.
class PosterLikeScreen : public Screen<PosterLikeScreen, OwnListenerLayer> {
public:
    static constexpr const char* kClassName = "PosterLikeScreen";
    int touches = 0;
    int backKeys = 0;

    bool init() override {
        if (!OwnListenerLayer::init())
            return false;
        addOwnKeyListener(1.0f);
        addOwnTouchListener(true);
        enableEventDispatch();
        return true;
    }
    bool onTouchBegan(stage::Touch&) override {
        ++touches;
        return true;
    }

protected:
    void onBackKey() override { ++backKeys; }
};

} // namespace shaadi::testscreens
