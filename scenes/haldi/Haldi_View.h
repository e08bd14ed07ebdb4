#pragma once

#include "app/SceneBase.h"
#include "app/mechanics/DraggedTool.h"
#include "app/mechanics/RestCue.h"
#include "core/Math.h"
#include "scene/Sprite.h"

#include <array>
#include <string>

namespace shaadi {

// The haldi paste, mixed in a bowl on a table with three tools used in turn:
// the bottle pours its drops, the small bowl pours the haldi, the spoon stirs
// the paste; then the groom gets his haldi. Each tool is dragged from the
// shelf onto the mouth of the bowl, where it plays its own short scene; the
// next tool becomes usable when the previous one is back home. A tool's
// opacity is its enabled flag (kEnabledOpacity, kDimmedOpacity). The bowl
// shows each step (the rose water, then the turmeric on it, then the paste),
// a step's lock shows as a clock on the tool that comes next, a tool touched
// before its turn says "not yet", and the finished paste has its moment
// before the groom's screen.
class Haldi_View : public Screen<Haldi_View, SceneBase> {
public:
    static constexpr const char* kClassName = "Haldi_View";

    // The tools, each also its number.
    static constexpr int kNoTool = -1;
    static constexpr int kBottle = 1;
    static constexpr int kHaldiBowl = 2;
    static constexpr int kSpoon = 3;

    static constexpr double kGlideHome = 0.2;
    // After the stirring: long enough to outlast the hand-over to the groom.
    static constexpr float kHandOverGate = 50.0f;
    // The mouth of the mixing bowl: a tool whose picture touches it plays its step.
    static constexpr stage::Rect kTargetArea{416, 713, 50, 50};
    // The finished paste's moment, from the spoon's return to the fade.
    static constexpr double kPasteMoment = 1.2;
    static constexpr double kContentsFadeIn = 1.5;

    enum Z : int {
        kGroundZ = 0,
        kBowlFrontOverSpoonZ = 5, // the front of the bowl, once the spoon is inside it
        kSpoonLeavingZ = 20,      // the spoon on its way out, over everything
    };

    bool init() override;

    bool onTouchBegan(stage::Touch& touch) override;
    void onTouchMoved(stage::Touch& touch) override;
    void onTouchEnded(stage::Touch& touch) override;

    stage::Sprite* tableSprite = nullptr;
    stage::Sprite* panelSprite = nullptr;
    stage::Sprite* bowlDown = nullptr;  // the mixing bowl behind the paste
    stage::Sprite* roseWater = nullptr; // in the bowl after the bottle's step
    stage::Sprite* turmeric = nullptr;  // on the water after the small bowl's step
    stage::Sprite* bowlPaste = nullptr; // grows while the spoon stirs
    stage::Sprite* bowlUp = nullptr;    // the mixing bowl over the paste
    stage::Sprite* bottle = nullptr;
    stage::Sprite* bottleFlower = nullptr;
    stage::Sprite* haldiBowl = nullptr;
    stage::Sprite* spoon = nullptr;
    stage::Sprite* usedTool = nullptr; // the tool's picture in hand
    DraggedTool tool;
    RestCue stepRest;

    // The tool in hand (1 to 3), or kNoTool; it is cleared as soon as the
    // tool leaves the hand, for its step or its glide home.
    int selectedTool = kNoTool;

    // Tool k (1 to 3) on the shelf, its home and its picture in hand.
    stage::Sprite* toolNode(int k) const;
    static stage::Vec2 toolHome(int k);
    static const std::string& usedToolImage(int k);

private:
    bool pickTool();
    void startStep(int k);

    void bottleStep();
    void dropsFromTheBottle();
    void haldiBowlStep();
    void pourHaldi();
    void spoonStep();
    void stirringDone();
    void pasteMoment();
    // The bowl's contents of a step grow visible in it.
    void fillInto(stage::Sprite* contents);
};

} // namespace shaadi
