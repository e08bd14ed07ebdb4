#pragma once

#include "app/SceneBase.h"
#include "app/mechanics/PagedPanel.h"
#include "core/Math.h"
#include "scene/Sprite.h"
#include "scenes/dressup/ItemThumbnails.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace shaadi {

// The bride's dress-up: her figure in thirteen stacked layers in the middle,
// six categories on a two-page panel on the right, the items of the chosen
// category three at a time on the left. An item touched puts it on (with a
// burst at its layer); touched again it comes off. The look lives in the
// shared choices (Tikoo, Dress_M, ...) for the whole run, not in the settings
// file. The menu button leads to the dress-up level select, back to the level
// select; there is no next step: the player leaves when the bride is ready.
//
// Files by concern:
//   Dressup_View.cpp    the scene, its layout, both panels and their paging
//   Dressup_Items.cpp   putting items on and off, and dressing her again on entry
class Dressup_View : public Screen<Dressup_View, SceneBase> {
public:
    static constexpr const char* kClassName = "Dressup_View";

    static constexpr int kCategoryCount = 6;
    // Thumbnails built per category; the dress category shows only nine.
    static constexpr int kItemCount = dressup::kItemsPerCategory;
    static constexpr int kPerPage = dressup::kItemsPerPage;
    // An entry of selectedItem when this visit has put nothing on.
    static constexpr int kNothingSelected = 100;
    // The menu button keeps touches out until the scene is gone, which it
    // leaves after its bounce has begun.
    static constexpr float kMenuGate = 50;
    static constexpr double kMenuLeaveDelay = 0.3;
    // The grey of the worn item's thumbnail; the others are white.
    static constexpr stage::Color3B kWornTint{150, 150, 150};
    static constexpr double kTintSeconds = 0.1;
    // The item panel's forward arrow at the last page of a category.
    static constexpr uint8_t kLastPageDimmed = 180;

    enum Category : int { kBindi, kDress, kEarrings, kHair, kNecklace, kNoseRing };

    // Where things stand among their parents' children. The eyes lie under
    // the face (it shows them through its holes), hair and earrings over
    // everything else of the figure.
    enum Z : int {
        kSceneZ = 0,
        kFigureZ = 0,
        kHairZ = 5,
        kEarringsZ = 10,
        kPanelZ = 0,
    };

    bool init() override;
    bool onTouchBegan(stage::Touch& touch) override;

    // Turns the item panel by `step` pages within the current category.
    void Next_Prv_work(int step);
    // Puts item `item` (0..9) of the current category on, or takes it off
    // when it is the one this visit put on.
    void Texchar_Change(int item);

    // ---- the figure ----------------------------------------------------------
    stage::Layer* figureLayer = nullptr;
    stage::Sprite* eyeWhite = nullptr;
    stage::Sprite* eyeBall = nullptr;
    stage::Sprite* body = nullptr;
    stage::Sprite* face = nullptr;
    stage::Sprite* eyeShadow = nullptr;
    stage::Sprite* eyeLash = nullptr;
    stage::Sprite* lips = nullptr;
    stage::Sprite* bindi = nullptr;
    stage::Sprite* earrings = nullptr;
    stage::Sprite* hair = nullptr;
    stage::Sprite* necklace = nullptr;
    stage::Sprite* noseRing = nullptr;
    stage::Sprite* blush = nullptr;

    // ---- the category panel (right) --------------------------------------------
    stage::Layer* categoryPanelLayer = nullptr;
    stage::Sprite* categoryPanelImage = nullptr;
    stage::Sprite* categoryDownArrow = nullptr;
    stage::Sprite* categoryUpArrow = nullptr;
    std::array<stage::Sprite*, kCategoryCount> categoryThumbs{};
    PagedPanel categoryPanel;

    // ---- the item panel (left) ---------------------------------------------------
    stage::Layer* itemPanelLayer = nullptr;
    stage::Sprite* itemPanelImage = nullptr;
    stage::Sprite* itemDownArrow = nullptr;
    stage::Sprite* itemUpArrow = nullptr;
    std::array<dressup::ThumbRow, kCategoryCount> itemThumbs{};
    PagedPanel itemPanel;

    int currentCategory = kBindi;
    int currentPage() const { return itemPanel.page(); }
    // Per category, the item this visit has put on, or kNothingSelected.
    std::array<int, kCategoryCount> selectedItem{};

    // ---- what the tables say -----------------------------------------------------
    // The figure layer a category dresses.
    stage::Sprite* layerOf(int category) const;
    // The shared choice of a category: the 1-based item worn, -1 for none.
    static int32_t& choiceOf(int category);

private:
    struct CategoryRow;
    static const CategoryRow& rowOf(int category);
    // The picture of item `item` (0..9) of a category when worn.
    static std::string wornImage(int category, int item);
    // How many of a category's thumbnails its pages show.
    static int shownItems(int category);

    void buildFigure();
    void buildCategoryPanel();
    void buildItemPanel();
    // Dresses a figure layer just built from its shared choice, if it has one.
    void restoreFromChoice(stage::Sprite* layer);

    bool usable(const stage::Node* node) const;
    bool tapCategoryArrow(stage::Sprite* arrow, int page);
    void chooseCategory(int category);
    bool tapItemArrow(stage::Sprite* arrow, int step);
    void tapItem(int item);
    void putOn(int category, int item);
    void takeOff(int category);
    // The item pages of a category: three by three, the dress's stopping at nine.
    std::vector<PagedPanel::Page> itemPagesOf(int category) const;
    // A page change stops the thumbnails' tints wherever they were: the
    // current category's are set to where they were going.
    void settleTints();
};

} // namespace shaadi
