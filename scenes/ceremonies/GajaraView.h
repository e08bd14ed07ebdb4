#pragma once

#include "app/guidance/Progress.h"
#include "app/mechanics/PagedPanel.h"
#include "scene/Sprite.h"
#include "scenes/ceremonies/CeremonyScreen.h"

#include <array>

namespace shaadi {

// The gajra: the bride seen from behind, wearing a gajra in her bun, and a
// panel of ten styles two at a time. Touching a style puts it on her at once,
// with a burst. The right arrow's tag is the page shown, 1 to 5.
class GajaraView : public Screen<GajaraView, CeremonyScreen> {
public:
    static constexpr const char* kClassName = "GajaraView";
    static constexpr int kStyleCount = 10;
    static constexpr int kPageCount = 5;
    // The style she wears when the screen opens.
    static constexpr int kFirstWorn = 5;
    // Input stays off after a page turn or a style.
    static constexpr float kLock = 0.5f;

    enum Z : int {
        kBackgroundZ = 0, // background, menu button and the bride
        kPanelZ = 2,
        kStyleZ = 5, // the styles on the panel and the worn gajra
        kArrowZ = 7,
    };

    bool init() override;
    // The panel, the bride, the styles, the worn gajra and the arrows.
    void create_playarea();
    bool onTouchBegan(stage::Touch& touch) override;

    stage::Sprite* panelSprite = nullptr;
    stage::Sprite* brideSprite = nullptr;
    stage::Sprite* wornGajra = nullptr;
    stage::Sprite* rightArrow = nullptr;
    stage::Sprite* leftArrow = nullptr;
    std::array<stage::Sprite*, kStyleCount> styles{}; // style n at index n - 1
    PagedPanel panel;
    // The gajra is done once every style has been worn this visit.
    guidance::Checklist tried;

    // The page shown, 1 to 5.
    int page() const { return rightArrow->tag(); }

private:
    bool tapArrow(stage::Sprite* arrow, int step);
    void wear(int style);
};

} // namespace shaadi
