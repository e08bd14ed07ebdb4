#pragma once

#include "app/SceneBase.h"
#include "app/mechanics/RevealPainter.h"
#include "core/Math.h"
#include "scene/Canvas.h"
#include "scene/Sprite.h"

#include <span>

namespace shaadi {

// The groom's haldi: the groom covered in haldi lies under a canvas that
// holds the clean groom. Wherever the player drags, a hand full of paste
// follows the finger and rubs the canvas away, so the haldi shows. When the
// hand has passed over every check point the rest of the canvas clears,
// painting stops and the pulsing next button leads on to the groom's dress-up.
class Boy_haldi : public Screen<Boy_haldi, SceneBase> {
public:
    static constexpr const char* kClassName = "Boy_haldi";
    static constexpr int kMarkerCount = 65;
    static constexpr float kBlinkSeconds = 0.2f;

    enum Z : int {
        kGroundZ = 0,
        kBlinkZ = 5,
        kHandZ = 10,
    };

    bool init() override;

    bool onTouchBegan(stage::Touch& touch) override;
    void onTouchMoved(stage::Touch& touch) override;
    void onTouchEnded(stage::Touch& touch) override;

    stage::Sprite* bowlSprite = nullptr;
    stage::Sprite* characterSprite = nullptr; // the clean groom, copied into the canvas
    stage::Sprite* haldiSprite = nullptr;     // the groom covered in haldi
    stage::Sprite* blinkSprite = nullptr;     // his closed eyes, shown for a moment now and then
    stage::Sprite* handSprite = nullptr;      // follows the finger while it paints
    stage::Sprite* nextButton = nullptr;      // grows from scale 0 when the groom is done

    RevealPainter painter;
    stage::Canvas* revealCanvas = nullptr;
    // All check points are covered: drags no longer paint.
    bool finished = false;

    int collected() const { return painter.collected(); }
    // The pause between two blinks, drawn once per visit (1 to 5 s).
    float blinkInterval() const { return blinkDelay_; }

    // The points of the groom the hand must pass over, in the layer's space.
    static std::span<const stage::Vec2> checkPoints();

private:
    void buildGroom();
    void buildButtons();
    void startBlink();
    void rub(stage::Touch& touch);
    void groomDone();

    float blinkDelay_ = 1;
};

} // namespace shaadi
