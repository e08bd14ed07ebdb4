/*
 * Turns what a screen shows into a Keepable, and puts a kept look on again. The functions ending
 * in Look collect item names, from the bride's static choices or from the pictures on the other
 * screens. wearAgain() chooses the way back by activity: the bride's choices are set before her
 * scene is made, the groom, gajra, mandap and invitation screens are changed between being made
 * and being shown, and the rest open fresh under their kept picture. Names are checked by
 * chosenItem() on the way back, so an item that no longer fits is left off.
 */
#include "scenes/keepsakes/Looks.h"

#include "actions/Actions.h"
#include "app/GameState.h"
#include "app/keepsakes/LookStore.h"
#include "core/Log.h"
#include "runtime/Director.h"
#include "scene/Texture.h"
#include "scenes/ceremonies/GajaraView.h"
#include "scenes/ceremonies/Invitationview.h"
#include "scenes/ceremonies/MandapDecoration.h"
#include "scenes/dressup/Dress_up_boy.h"
#include "scenes/dressup/Dressup_View.h"
#include "scenes/haldi/Boy_haldi.h"
#include "scenes/mehndi/Lag_Mhedi.h"
#include "scenes/spa/Spa_View.h"

#include <array>
#include <charconv>
#include <optional>

namespace shaadi::keepsakes {
namespace {

// In the order of the categories, as the loops index these and strThumb alike. The keys are stored
// in the looks: rename one, and looks kept before lose that item.
constexpr std::array<const char*, Dressup_View::kCategoryCount> kBrideKeys = {
    "bindi", "dress", "earrings", "hair", "necklace", "nose_ring"};
constexpr std::array<const char*, Dress_up_boy::kCategoryCount> kGroomKeys = {"dress", "necklace",
                                                                              "sehra"};
// Prefixes of the pictures on the groom's layers. Looks are kept under the names in str instead,
// so groomLook() carries over only the number.
constexpr std::array<const char*, Dress_up_boy::kCategoryCount> kGroomWorn = {
    "main_Dressup_", "main_Necklace_", "main_sehra_"};

// The item number a name carries after its category's prefix ("..._3" is 3),
// within 1..count; nothing for a name of another category or none we have.
std::optional<int> itemNumber(const std::string& name, const std::string& prefix, int count) {
    // rfind from position 0 looks only at the start of the name.
    if (name.rfind(prefix, 0) != 0)
        return std::nullopt;
    std::string_view digits(name);
    digits.remove_prefix(prefix.size());
    if (digits.ends_with(".png"))
        digits.remove_suffix(4);
    int n = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // The number must be all that is left: with the prefix "main_sehra_", "main_sehra_3.png" gives
    // 3, while "main_sehra_3b.png", a bare prefix, 0 and a number too big for an int give nothing.
    if (error != std::errc() || end != digits.data() + digits.size() || n < 1 || n > count)
        return std::nullopt;
    return n;
}

// The item of `key` in the look, if it names one of the category.
// A picture's name without ".png".
std::string stemOf(const std::string& image) {
    return image.ends_with(".png") ? image.substr(0, image.size() - 4) : image;
}

// The mandap's objects by button (the fourth changes nothing) and the
// invitation's tools: the key, the picture and its name's prefix.
struct MandapObject {
    // Counted from 1; the object's place in MandapDecoration::designs is one less, so the kund's
    // button 6 uses designs[5].
    int button;
    const char* key;
    stage::Sprite* MandapDecoration::*picture;
    const char* prefix;
};
constexpr std::array<MandapObject, 5> kMandapObjects = {{
    {1, "wall", &MandapDecoration::wallSprite, "mandup_wall"},
    {2, "carpet", &MandapDecoration::carpetSprite, "mandup_carpet"},
    {3, "pillar", &MandapDecoration::pillarSprite, "mandup_piller"},
    {5, "decoration", &MandapDecoration::decorationSprite, "mandup_decoration"},
    {6, "kund", &MandapDecoration::kundSprite, "mandup_kund"},
}};
constexpr std::array<const char*, Invitationview::kToolCount> kInvitationKeys = {"frame", "card",
                                                                                 "sticker", "text"};
constexpr std::array<const char*, Invitationview::kToolCount> kInvitationPrefixes = {
    "IV_frameUse_", "IV_CardUse_", "IV_StickerUse_", "IV_TextUse_"};
constexpr const char* kGajraPrefix = "gajara_use_";

// A missing key is normal, a category with nothing kept, and passes silently. A name that is there
// but doesn't fit is logged.
std::optional<int> chosenItem(const Look& look, const char* key, const std::string& prefix,
                              int count) {
    const auto found = look.chosen.find(key);
    if (found == look.chosen.end())
        return std::nullopt;
    auto n = itemNumber(found->second, prefix, count);
    if (!n)
        stage::log("lookbook: %s has no item '%s' any more; it is left off", look.id.c_str(),
                   found->second.c_str());
    return n;
}

void showPictureOver(stage::Node* screen, const Look& look) {
    // Without a picture the screen simply opens fresh.
    stage::Image picture = lookStore().picture(look.id);
    if (picture.empty())
        return;
    auto texture = stage::TextureCache::instance().fromImage("lookbook-worn", picture);
    auto sprite = stage::Sprite::create();
    sprite->setTexture(texture);
    sprite->setName(kWornPictureName);
    const stage::Size design = stage::Director::instance().designSize();
    // Stretches the picture to the whole design size, whatever size it was kept at: one of half
    // the width and height gets a scale of 2.
    sprite->setScale(design.width / texture->size.width, design.height / texture->size.height);
    sprite->setPosition(screen->convertToNodeSpace({design.width / 2, design.height / 2}));
    screen->addChild(sprite, 3000);
    // The creation as it was, then the screen beneath it, fresh.
    sprite->runAction(stage::sequence(
        {stage::delay(kWornPictureSeconds), stage::fadeOut(0.5), stage::removeSelf()}));
}

// A screen whose look is its picture: opened fresh, the picture over it.
void openUnderPicture(stage::RefPtr<stage::Scene> scene, const Look& look) {
    // The scene's first child is taken to be the screen itself.
    if (!scene->children().empty())
        showPictureOver(scene->children().front().get(), look);
    stage::Director::instance().replaceScene(std::move(scene));
}

} // namespace

// Needs no screen, as the choices are static in Dressup_View. Only numbers above 0 are kept, so
// the -1 that wearBride() writes for nothing worn leaves its key out.
Keepable brideLook() {
    Keepable k{kBride, {}};
    for (int c = 0; c < Dressup_View::kCategoryCount; ++c)
        if (const int32_t n = Dressup_View::choiceOf(c); n > 0)
            k.chosen[kBrideKeys[static_cast<size_t>(c)]] =
                strThumb[static_cast<size_t>(c)] + std::to_string(n);
    return k;
}

Keepable groomLook(const Dress_up_boy& screen) {
    Keepable k{kGroom, {}};
    for (int c = 0; c < Dress_up_boy::kCategoryCount; ++c) {
        const auto i = static_cast<size_t>(c);
        // Read from the picture on the layer: "main_Necklace_2.png" is kept as str[1] followed by
        // 2. A layer showing anything else adds no key.
        if (auto n =
                itemNumber(screen.layerOf(c)->imageName(), kGroomWorn[i], Dress_up_boy::kItemCount))
            k.chosen[kGroomKeys[i]] = str[i] + std::to_string(*n);
    }
    return k;
}

Keepable gajraLook(const GajaraView& screen) {
    Keepable k{kGajra, {}};
    // The number is only a check that one of the styles is worn; what is kept is the picture's
    // name without ".png".
    if (itemNumber(screen.wornGajra->imageName(), kGajraPrefix, GajaraView::kStyleCount))
        k.chosen["gajra"] = stemOf(screen.wornGajra->imageName());
    return k;
}

Keepable mandapLook(const MandapDecoration& screen) {
    Keepable k{kMandap, {}};
    // The five names are kept unchecked; one that is no design of its object is dropped by
    // chosenItem() when the look is worn.
    for (const MandapObject& o : kMandapObjects)
        k.chosen[o.key] = stemOf((screen.*o.picture)->imageName());
    return k;
}

// The invitation's written lines: the key each is kept under, its field.
struct WrittenLine {
    const char* key;
    TextField* Invitationview::*field;
};
constexpr std::array<WrittenLine, 3> kWrittenLines = {{
    {kBrideNameKey, &Invitationview::brideName},
    {kGroomNameKey, &Invitationview::groomName},
    {kDateKey, &Invitationview::weddingDate},
}};

Keepable invitationLook(const Invitationview& screen) {
    Keepable k{kInvitation, {}};
    // Tools count from 1 and the key arrays from 0.
    for (int tool = 1; tool <= Invitationview::kToolCount; ++tool)
        k.chosen[kInvitationKeys[static_cast<size_t>(tool - 1)]] =
            stemOf(screen.pictureOf(tool)->imageName());
    for (const WrittenLine& line : kWrittenLines) {
        const TextField* field = screen.*line.field;
        if (const std::string text = field->finishedText(); !text.empty())
            k.chosen[line.key] = text;
        // The marks are bare pointers into the screen's fields, so the Keepable must be used while
        // that screen still stands.
        for (stage::Node* mark : field->editingMarks())
            k.offPicture.push_back(mark);
    }
    return k;
}

Keepable pictureOnly(const char* activity) {
    return {activity, {}};
}

void wearBride(const Look& look) {
    for (int c = 0; c < Dressup_View::kCategoryCount; ++c) {
        const auto i = static_cast<size_t>(c);
        const auto n = chosenItem(look, kBrideKeys[i], strThumb[i], Dressup_View::kItemCount);
        // Written for each category, with -1 where the look has nothing, so that no earlier choice
        // mixes with the look.
        Dressup_View::choiceOf(c) = n ? *n : -1;
    }
}

void wearGroom(Dress_up_boy& screen, const Look& look) {
    const int was = screen.currentCategory;
    for (int c = 0; c < Dress_up_boy::kCategoryCount; ++c) {
        const auto i = static_cast<size_t>(c);
        if (const auto n = chosenItem(look, kGroomKeys[i], str[i], Dress_up_boy::kItemCount)) {
            // change_Texchar() is not told the category, so it is set first and put back after the
            // loop. Items count from 0 there: item 3 is passed as 2. Categories missing from the
            // look stay as the screen had them.
            screen.currentCategory = c;
            screen.change_Texchar(*n - 1);
        }
    }
    screen.currentCategory = was;
}

void wearGajra(GajaraView& screen, const Look& look) {
    // The kept name has no ".png", so the file name is built again from the number.
    if (const auto n = chosenItem(look, "gajra", kGajraPrefix, GajaraView::kStyleCount))
        screen.wornGajra->setImage(kGajraPrefix + std::to_string(*n) + ".png");
}

void wearMandap(MandapDecoration& screen, const Look& look) {
    const int was = screen.currentObject;
    for (const MandapObject& o : kMandapObjects)
        if (const auto d = chosenItem(look, o.key, o.prefix, MandapDecoration::kDesignCount)) {
            // SetObject() takes no arguments: the object and its design must both be in place
            // before the call.
            screen.currentObject = o.button;
            screen.designs[static_cast<size_t>(o.button - 1)] = *d;
            screen.SetObject();
        }
    screen.currentObject = was;
}

void wearInvitation(Invitationview& screen, const Look& look) {
    const int was = screen.currentTool;
    for (int tool = 1; tool <= Invitationview::kToolCount; ++tool) {
        // Tool 1 has its key, prefix and design at index 0.
        const auto i = static_cast<size_t>(tool - 1);
        if (const auto d = chosenItem(look, kInvitationKeys[i], kInvitationPrefixes[i],
                                      Invitationview::kDesignCount)) {
            screen.currentTool = tool;
            screen.toolDesign[i] = *d;
            screen.SetObject();
        }
    }
    screen.currentTool = was;
    // A look kept before the card had names leaves them empty.
    for (const WrittenLine& line : kWrittenLines) {
        // Unlike the designs, a line missing from the look is cleared, not left alone.
        const auto written = look.chosen.find(line.key);
        (screen.*line.field)->setText(written == look.chosen.end() ? "" : written->second);
    }
}

namespace {

// A new screen of class `View`, the look put on it by `wear`, then shown.
template <class View> void openWearing(const Look& look, void (*wear)(View&, const Look&)) {
    // The look goes on before replaceScene(), so the screen never shows without it. The cast
    // relies on createScene() making the View the scene's first child.
    auto scene = View::createScene();
    if (!scene->children().empty())
        wear(*static_cast<View*>(scene->children().front().get()), look);
    stage::Director::instance().replaceScene(scene);
}

} // namespace

// Returns false, with the running scene untouched, for an activity it doesn't know.
bool wearAgain(const Look& look) {
    stage::Director& director = stage::Director::instance();
    if (look.activity == kBride) {
        // Before createScene(), so the new screen finds the choices already made.
        wearBride(look);
        director.replaceScene(Dressup_View::createScene());
        return true;
    }
    if (look.activity == kGroom)
        return openWearing<Dress_up_boy>(look, wearGroom), true;
    if (look.activity == kGajra)
        return openWearing<GajaraView>(look, wearGajra), true;
    if (look.activity == kMandap)
        return openWearing<MandapDecoration>(look, wearMandap), true;
    if (look.activity == kInvitation)
        return openWearing<Invitationview>(look, wearInvitation), true;
    // The screens whose look is their picture, each opened as its level
    // select opens it.
    using Opening = stage::RefPtr<stage::Scene> (*)();
    // The two mehndi entries open the same screen; the flag set before the comma tells hand from
    // foot and must be set before the scene is made.
    static const std::map<std::string, Opening> kPictureScreens = {
        {kMehndiHand, [] { return choise_mhedi_View = true, Lag_Mhedi::createScene(); }},
        {kMehndiFoot, [] { return choise_mhedi_View = false, Lag_Mhedi::createScene(); }},
        {kHaldi, Boy_haldi::createScene},
        {kSpaFace, Spa_View::createScene},
    };
    if (const auto screen = kPictureScreens.find(look.activity); screen != kPictureScreens.end()) {
        openUnderPicture(screen->second(), look);
        return true;
    }
    return false;
}

} // namespace shaadi::keepsakes
