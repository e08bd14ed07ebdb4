#pragma once

#include "app/SceneBase.h"
#include "app/mechanics/PagedPanel.h"
#include "app/mechanics/RestCue.h"
#include "core/Math.h"
#include "scene/Sprite.h"
#include "scenes/dressup/ItemThumbnails.h"

#include <array>

namespace shaadi {

// The groom's dress-up: his outfit, necklace and sehra. He stands on the
// left; on the right the category panel slides in, and choosing a category
// swaps it for that category's items, three at a time, with a back arrow to
// the categories. An item touched goes on with a burst. Once something of
// every category has gone on, a pulsing next button leads into the spa.
// Every visit starts him in item 1 of each category.
//
// Its createScene() is the factory the groom's haldi leads to.
class Dress_up_boy : public Screen<Dress_up_boy, SceneBase> {
public:
    static constexpr const char* kClassName = "Dress_up_boy";

    static constexpr int kCategoryCount = 3;
    static constexpr int kItemCount = dressup::kItemsPerCategory;
    static constexpr int kPerPage = dressup::kItemsPerPage;
    // Each arrow, category or back touch keeps the player out this long,
    // past the panel's slide and the items' growth.
    static constexpr float kTouchLock = 1.2f;
    // The menu and next buttons keep touches out until the scene is gone.
    static constexpr float kLeaveGate = 50;
    static constexpr double kMenuLeaveDelay = 0.3;
    static constexpr double kNextLeaveDelay = 1.0;
    static constexpr double kSpaFadeSeconds = 0.1;
    static constexpr double kSlideSeconds = 0.2;
    // Where a panel layer waits, pushed off the right edge.
    static constexpr stage::Vec2 kOffScreen{300, 0};
    static constexpr double kBlinkSeconds = 0.2;

    enum Category : int { kOutfit, kNecklace, kSehra };

    enum Z : int {
        kSceneZ = 0,
        kPanelZ = 0,
        // The back arrow lies over the item panel's top.
        kBackArrowZ = 10,
        // Over the panels: the next button covers the back arrow's corner.
        kNextButtonZ = 20,
    };

    bool init() override;
    // Shows the next button once every category has been used.
    void update(float dt) override;
    bool onTouchBegan(stage::Touch& touch) override;

    // Turns the item panel by `step` pages within the current category.
    void Next_Prv_work(int step);
    // Puts item `item` (0..9) of the current category on the groom.
    void change_Texchar(int item);

    // ---- the figure ---------------------------------------------------------
    stage::Layer* figureLayer = nullptr;
    stage::Sprite* face = nullptr;
    stage::Sprite* outfit = nullptr;
    stage::Sprite* necklace = nullptr;
    stage::Sprite* sehra = nullptr;
    stage::Sprite* blinkSprite = nullptr;

    // ---- the category panel ---------------------------------------------------
    stage::Layer* categoryPanelLayer = nullptr;
    stage::Sprite* categoryPanelImage = nullptr;
    std::array<stage::Sprite*, kCategoryCount> categoryThumbs{};

    // ---- the item panel ---------------------------------------------------------
    stage::Layer* itemPanelLayer = nullptr;
    stage::Sprite* backArrow = nullptr;
    stage::Sprite* itemPanelImage = nullptr;
    stage::Sprite* downArrow = nullptr;
    stage::Sprite* upArrow = nullptr;
    std::array<dressup::ThumbRow, kCategoryCount> itemThumbs{};
    PagedPanel itemPanel;

    stage::Sprite* nextButton = nullptr;
    // A touch during a lock gets the not-yet.
    RestCue lockCue;

    int currentCategory = kOutfit;
    int currentPage() const { return itemPanel.page(); }
    // Something of this category has gone on during this visit.
    std::array<bool, kCategoryCount> used{};

    // The figure layer a category dresses.
    stage::Sprite* layerOf(int category) const;
    // The pause between blinks, drawn once per visit (1 to 5 s).
    int blinkInterval() const { return blinkDelay_; }

private:
    struct CategoryRow;
    static const CategoryRow& rowOf(int category);

    void buildFigure();
    void buildCategoryPanel();
    void buildItemPanel();
    void startBlink();

    bool tapArrow(stage::Sprite* arrow, int step);
    bool chooseCategory();
    bool tapBackArrow();
    void tapItem();
    // A panel layer comes in from the right edge; the other waits off it.
    static void slideIn(stage::Node* panelLayer);
    static void park(stage::Node* panelLayer);

    int blinkDelay_ = 1;
};

} // namespace shaadi
