// Putting the bride's items on and taking them off, and dressing her again
// from the shared choices when the scene opens.
#include "actions/Actions.h"
#include "app/GameState.h"
#include "app/Helpers.h"
#include "app/guidance/Finish.h"
#include "scenes/dressup/Dressup_View.h"

namespace shaadi {

// What each category dresses: its figure layer, its shared choice, the
// picture of a worn item, and what the layer shows with nothing worn (none:
// it hides).
struct Dressup_View::CategoryRow {
    stage::Sprite* Dressup_View::*layer;
    int32_t* choice;
    const char* wornPattern;
    const char* nothingWorn;
    int shownItems;
};

namespace {

constexpr int32_t kNothingWorn = -1;

bool everyCategoryWorn() {
    for (int c = 0; c < Dressup_View::kCategoryCount; ++c)
        if (Dressup_View::choiceOf(c) == kNothingWorn)
            return false;
    return true;
}

} // namespace

const Dressup_View::CategoryRow& Dressup_View::rowOf(int category) {
    // Hair taken off shows her plain hair ("Dressup_hair_D.png"), not the
    // style she opens with; a dress taken off leaves her plain body.
    static const CategoryRow kCategories[kCategoryCount] = {
        {&Dressup_View::bindi, &Tikoo, "Dressp_used_bindi_%d.png", "Dressp_used_bindi_11.png", 10},
        {&Dressup_View::body, &Dress_M, "Dressp_used_Dress_%d.png", "DressUp_1_Body.png", 9},
        {&Dressup_View::earrings, &Eye_Ring, "Dressp_used_Eyering_%d.png",
         "Dressp_used_Eyering_11.png", 10},
        {&Dressup_View::hair, &Hair, "Dressp_used_Hair_%d.png", "Dressup_hair_D.png", 10},
        {&Dressup_View::necklace, &Neck_Less, "Dressp_used_Necklace_%d.png", nullptr, 10},
        {&Dressup_View::noseRing, &Nose_Ring, "Dressp_used_Nosering_%d.png",
         "Dressp_used_Nosering_11.png", 10},
    };
    return kCategories[category];
}

stage::Sprite* Dressup_View::layerOf(int category) const {
    return this->*rowOf(category).layer;
}

int32_t& Dressup_View::choiceOf(int category) {
    return *rowOf(category).choice;
}

int Dressup_View::shownItems(int category) {
    return rowOf(category).shownItems;
}

std::string Dressup_View::wornImage(int category, int item) {
    return numberedName(rowOf(category).wornPattern, item + 1);
}

void Dressup_View::restoreFromChoice(stage::Sprite* layer) {
    for (int c = 0; c < kCategoryCount; ++c) {
        if (layerOf(c) != layer || choiceOf(c) == kNothingWorn)
            continue;
        layer->setVisible(true);
        layer->setImage(wornImage(c, choiceOf(c) - 1));
    }
}

// The touched thumbnail has just started going grey. Every other thumbnail
// of the category goes white; the touched one stays grey only when its item
// goes on.
void Dressup_View::Texchar_Change(int item) {
    const int c = currentCategory;
    auto& thumbs = itemThumbs[static_cast<size_t>(c)];
    const bool wornThisVisit = item == selectedItem[static_cast<size_t>(c)];
    if (wornThisVisit)
        thumbs[static_cast<size_t>(item)]->runAction(
            stage::tintTo(kTintSeconds, stage::Color3B::white()));
    else
        for (stage::Sprite* thumb : thumbs)
            thumb->runAction(stage::tintTo(kTintSeconds, stage::Color3B::white()));
    if (wornThisVisit)
        takeOff(c);
    else
        putOn(c, item);
}

void Dressup_View::putOn(int category, int item) {
    stage::Sprite* layer = layerOf(category);
    setParticle(this, layer->position(), false);
    // She is done once every category has something on.
    const bool completes = choiceOf(category) == kNothingWorn;
    choiceOf(category) = item + 1;
    if (completes && everyCategoryWorn())
        guidance::finish(this, guidance::kDressupBride);
    itemThumbs[static_cast<size_t>(category)][static_cast<size_t>(item)]->runAction(
        stage::tintTo(kTintSeconds, kWornTint));
    layer->setVisible(true);
    layer->setImage(wornImage(category, item));
    selectedItem[static_cast<size_t>(category)] = item;
}

// Quietly: no burst, no sound.
void Dressup_View::takeOff(int category) {
    stage::Sprite* layer = layerOf(category);
    if (const char* plain = rowOf(category).nothingWorn)
        layer->setImage(plain);
    else
        layer->setVisible(false);
    selectedItem[static_cast<size_t>(category)] = kNothingSelected;
    choiceOf(category) = kNothingWorn;
}

} // namespace shaadi
