#pragma once

#include "app/SceneBase.h"
#include "app/mechanics/DraggedTool.h"
#include "app/mechanics/PagedPanel.h"
#include "app/mechanics/RestCue.h"
#include "app/mechanics/RevealPainter.h"
#include "core/Math.h"
#include "scene/Canvas.h"
#include "scene/Sprite.h"

#include <array>
#include <span>
#include <string>

namespace shaadi {

// Mehndi on the bride's hands or feet (the shared flag choise_mhedi_View, as
// the scene is built, says which). The finished design lies under a canvas
// that holds the bare limb; the player picks one of ten designs from a
// paged panel that slides down from above, takes the cone and paints: the
// cone erases the bare limb along its path and the design shows through.
// When the cone has passed over every check point the design is complete
// and the next button leads on: from the hand to the foot, from the foot to
// the haldi.
//
// Files by concern:
//   Lag_Mhedi.cpp           the scene, its layout, the design panel, the way on
//   Lag_Mhedi_Painting.cpp  the cone, the strokes and the completed design
class Lag_Mhedi : public Screen<Lag_Mhedi, SceneBase> {
public:
    static constexpr const char* kClassName = "Lag_Mhedi";

    static constexpr int kDesignCount = 10;
    static constexpr int kPageCount = 5;
    static constexpr int kHandMarkerCount = 33;
    static constexpr int kFootMarkerCount = 40;

    // The stamps land this far from the finger: at the tip of the cone in hand.
    static constexpr stage::Vec2 kStampOffset{0, 45};
    // Markers count when they lie within this distance of the finger, on both axes.
    static constexpr float kMarkerReach = 40;

    static constexpr float kPageLock = 1.0f;
    static constexpr float kPanelLock = 1.5f;
    static constexpr float kConeReturnLock = 1.2f;
    static constexpr double kConeGlide = 0.3;
    static constexpr double kPanelSlide = 0.3;

    // Where the thumbnail layer stands: out of sight above the screen, or shown.
    static constexpr stage::Vec2 kPanelHidden{0, 300};
    static constexpr stage::Vec2 kPanelShown{0, 0};

    // Where things stand among the layer's children.
    enum Z : int {
        kPlateZ = -1, // behind the bowl of paste, in the bowl's space
        kGroundZ = 0,
        kFrontPanelZ = 5,
        kOverlayZ = 10, // the thumbnail layer and the cone in hand
    };

    bool init() override;

    // Turns the design panel by `step` pages: the two thumbnails of the new
    // page grow in, the others hide, and the arrow that would leave the pages dims.
    void next_Prv_Wrok(int step);

    bool onTouchBegan(stage::Touch& touch) override;
    void onTouchMoved(stage::Touch& touch) override;
    void onTouchEnded(stage::Touch& touch) override;
    // The scene does not hear cancelled touches: a cone in hand stays there,
    // and the next touch paints with it at once.
    void onTouchCancelled(stage::Touch&) override {}

    // ---- the limb and its design ----------------------------------------
    stage::Sprite* shadowSprite = nullptr;
    stage::Sprite* limbSprite = nullptr;
    stage::Sprite* designSprite = nullptr;

    // ---- the bottom panel and the cone -----------------------------------
    stage::Sprite* panelBack = nullptr;
    stage::Sprite* panelFront = nullptr;
    stage::Sprite* mainThumb = nullptr;
    stage::Sprite* coneSprite = nullptr;     // the bowl of paste: tap it to take the cone
    stage::Sprite* coneRestSprite = nullptr; // the cone lying ready
    stage::Sprite* plateSprite = nullptr;
    stage::Sprite* usedCone = nullptr; // the cone in the player's hand
    DraggedTool cone;
    // The cone's rest after a stroke shows on the bowl as a clock that
    // fills up; a touch that the screen ignores meanwhile gets a "not yet".
    RestCue coneRest;
    // Where the clock of the cone's rest stands: on the bowl, beside the cone.
    static constexpr stage::Vec2 kConeRestClockAt{648, 222};

    // ---- the design panel ------------------------------------------------
    stage::Node* thumbLayer = nullptr;
    stage::Sprite* thumbPanel = nullptr;
    stage::Sprite* prevArrow = nullptr;
    stage::Sprite* nextArrow = nullptr;
    std::array<stage::Sprite*, kDesignCount> thumbs{}; // design n at index n - 1
    PagedPanel panel;

    stage::Sprite* nextButton = nullptr;

    // ---- painting ----------------------------------------------------------
    RevealPainter painter;
    stage::Canvas* revealCanvas = nullptr;

    // The design the next stroke paints, 1 to 10; the scene opens showing design 1.
    int designNo = 1;
    // A design has been chosen and is not on the limb yet: the next stroke
    // covers the limb afresh and puts it underneath.
    bool newDesign = true;

    bool isHand() const { return hand_; }
    bool coneInHand() const { return cone.inHand(); }
    int page() const { return panel.page(); }
    int collected() const { return painter.collected(); }
    int markerCount() const { return painter.markerCount(); }
    // The thumbnail of design n (1 to 10).
    stage::Sprite* thumb(int n) const { return thumbs[static_cast<size_t>(n - 1)]; }

    // The points the cone must pass over, in the layer's space.
    static std::span<const stage::Vec2> checkPoints(bool hand);
    // The picture of design n on the hand or the foot.
    static std::string designImage(bool hand, int n);

private:
    void buildLimbAndPanel();
    void buildDesignPanel();
    void buildOverlays();

    bool tapArrow(stage::Sprite* arrow, int step);
    bool tapThumbnail();
    void showDesignPanel();
    // Where the next button leads: the foot after the hand, the haldi after the foot.
    SceneFactory nextScene() const;

    // Painting (Lag_Mhedi_Painting.cpp).
    void takeCone();
    void putConeBack();
    void stroke(stage::Touch& touch);
    void putNewDesignOnTheLimb();
    void designComplete();

    bool hand_ = true;
};

} // namespace shaadi
