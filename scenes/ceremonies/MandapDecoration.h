#pragma once

#include "app/guidance/Progress.h"
#include "app/mechanics/PagedPanel.h"
#include "scene/Sprite.h"
#include "scenes/ceremonies/CeremonyScreen.h"

#include <array>
#include <cstdint>

namespace shaadi {

// The mandap: the back wall, the carpet, the pillars, the hanging decoration
// and the fire pit (kund) each switch through five designs, one button per
// object on a two-page panel. A fire burns in the kund all along.
class MandapDecoration : public Screen<MandapDecoration, CeremonyScreen> {
public:
    static constexpr const char* kClassName = "MandapDecoration";
    static constexpr int kButtonCount = 6;
    static constexpr int kDesignCount = 5;
    static constexpr int kFireFrames = 5;
    static constexpr double kFireFrameSeconds = 0.2;
    // Input stays off after a page turn, and after an object changes.
    static constexpr float kPageLock = 0.5f;
    static constexpr float kObjectLock = 0.2f;
    // The arrows' resting and bounced scales.
    static constexpr float kArrowScale = 0.7f;
    static constexpr float kArrowBounce = 0.8f;

    enum Z : int {
        kSceneZ = 0, // the mandap and the panel, in the order they are added
        kBurstZ = kChoiceBurstZ,
        kMenuZ = 100,
    };

    bool init() override;
    // Starts every object at design 1 and the panel at page 1, and builds
    // everything from the wall to the object buttons.
    void create_MandapDecoration();
    // Shows the panel page `panelPage`.
    void PanelChange();
    // Shows the next design of `currentObject`, with a burst and its sound.
    void SetObject();
    // An object button's bounce.
    static void Tap_Effect(stage::Node* node);

    bool onTouchBegan(stage::Touch& touch) override;

    stage::Node* gateNode = nullptr;
    stage::Sprite* wallSprite = nullptr;
    stage::Sprite* carpetSprite = nullptr;
    stage::Sprite* pillarBackSprite = nullptr;
    stage::Sprite* pillarSprite = nullptr;
    stage::Sprite* kundSprite = nullptr;
    stage::Sprite* fireSprite = nullptr;
    stage::Sprite* decorationSprite = nullptr;
    stage::Sprite* panelSprite = nullptr;
    stage::Sprite* prevArrow = nullptr;
    stage::Sprite* nextArrow = nullptr;
    std::array<stage::Sprite*, kButtonCount> objectButtons{}; // button n at index n - 1
    std::array<int32_t, kButtonCount> designs{};              // of button n at index n - 1
    int32_t currentObject = 1;
    int32_t panelPage = 1;
    PagedPanel panel;
    // The mandap is done once every object has changed this visit.
    guidance::Checklist tried;

    stage::Sprite* button(int n) const { return objectButtons[static_cast<size_t>(n - 1)]; }
    int32_t designOf(int n) const { return designs[static_cast<size_t>(n - 1)]; }

protected:
    stage::Node* touchGate() const override { return gateNode; }

private:
    void startFire();
    bool tapArrow(stage::Sprite* arrow, int step);
};

} // namespace shaadi
