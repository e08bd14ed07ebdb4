#include "scenes/ceremonies/Invitationview.h"

#include "app/GameState.h"
#include "app/Helpers.h"
#include "app/guidance/Finish.h"
#include "app/guidance/IdleHint.h"
#include "app/mechanics/ChosenMark.h"
#include "app/mechanics/Layout.h"
#include "scenes/keepsakes/Looks.h"

#include <string>
#include <vector>

namespace shaadi {

using stage::Vec2;

namespace {

using Row = NodeRow<Invitationview>;
using I = Invitationview;

// The frame lies under the card, the sticker and the text over it.
const Row kCard[] = {
    {&I::frameSprite, "IV_frameUse_1.png", {384, 549}},
    {&I::cardSprite, "IV_CardUse_1.png", {384, 557}},
    {&I::stickerSprite, "IV_StickerUse_1.png", {384, 716}},
    {&I::textSprite, "IV_TextUse_1.png", {400, 345}},
};

// Tool t: its button's place and the image pattern of its picture (the
// design number and ".png" follow).
struct ToolRow {
    // A pointer to member, so one constant table serves any instance of the screen.
    stage::Sprite* I::*picture;
    const char* pattern;
    Vec2 button;
};

const ToolRow kTools[I::kToolCount] = {
    {&I::frameSprite, "IV_frameUse_", {120, 181}},
    {&I::cardSprite, "IV_CardUse_", {300, 181}},
    {&I::stickerSprite, "IV_StickerUse_", {480, 181}},
    {&I::textSprite, "IV_TextUse_", {660, 181}},
};

// Tools count from 1, the table from 0; tool must be 1 to 4.
const ToolRow& rowOf(int tool) {
    return kTools[tool - 1];
}

// The ink each card's wording is printed in (card design d at d - 1), and
// the colour of its ornaments, for the "&".
struct CardInk {
    stage::Color3B ink, accent;
};
constexpr stage::Color3B kMaroon{122, 30, 58};
const CardInk kCardInks[I::kDesignCount] = {
    {kMaroon, {195, 148, 59}},         // ivory, gold
    {kMaroon, {202, 30, 124}},         // blush, rani
    {kMaroon, {220, 112, 29}},         // peach, saffron
    {{18, 95, 64}, {27, 142, 95}},     // mint, emerald
    {{8, 74, 93}, {13, 112, 140}},     // sky, peacock
    {kMaroon, {214, 120, 142}},        // cream, rose
    {kMaroon, {221, 144, 23}},         // butter, marigold
    {{77, 38, 102}, {140, 89, 191}},   // lilac, violet
    {kMaroon, {220, 112, 29}},         // apricot, saffron
    {{243, 210, 122}, {217, 164, 65}}, // maroon paper, gold
};

// The faces the words' pictures are lettered in (design d at d - 1), as
// the asset generator draws them: the names beside them look printed with
// them.
using stage::FontFace;
constexpr FontFace kWordsFaces[I::kDesignCount] = {
    FontFace::SerifItalic, // Shubh Vivah
    FontFace::Serif,       // Wedding Invitation
    FontFace::Sans,        // Save the Date
    FontFace::SerifItalic, // You're Invited!
    FontFace::SerifItalic, // Two Hearts, One Love
    FontFace::SansOblique, // Together Forever
    FontFace::Serif,       // Join Our Celebration
    FontFace::SerifItalic, // Happily Ever After
    FontFace::Sans,        // Let's Celebrate Love
    FontFace::Serif,       // Shaadi Mubarak
};
// Every face a name may be shown in, for it to take only what all draw.
const std::vector<FontFace> kNameFaces{FontFace::Sans, FontFace::SansOblique, FontFace::Serif,
                                       FontFace::SerifItalic};

// The names' line between the card's wording and its greeting, the date
// under it: the bride's name ends at the "&", the groom's starts after it.
constexpr float kNamesY = 441;
constexpr float kDateY = 400;
constexpr float kNameWidth = 200;
constexpr float kNameHeight = 44;
constexpr float kAmpersandGap = 20;
constexpr float kNameSize = 30;
constexpr float kDateSize = 24;
constexpr stage::Size kDateBox{300, 36};

} // namespace

bool Invitationview::init() {
    if (!CeremonyScreen::init())
        return false;
    setStatic(true); // the background and what stays still on it are kept drawn
    bgSprite = createSprite(this, "IV_Bg.png", centre, kCardZ, 1, 1);
    create_Invitationview();
    create_names();
    menuButton = createSprite(this, "menu.png", {60, menuButtonY()}, kMenuZ, 1, 1);
    registerListenersBackToLevelSelect();
    if (isIphone5)
        menuButton->setScaleY(0.8f);
    keepsakes::addKeepButton(this, [this] { return keepsakes::invitationLook(*this); });
    return true;
}

void Invitationview::create_Invitationview() {
    placeNodes(this, this, kCard);
    for (int tool = 1; tool <= kToolCount; ++tool)
        toolButtons[static_cast<size_t>(tool - 1)] = createSprite(
            this, "IV_maintool_" + std::to_string(tool) + ".png", rowOf(tool).button, kCardZ, 1, 1);
    toolDesign.fill(1);
    tried = guidance::Checklist(toolButtons);
    guidance::showIdleHints(this, [this] {
        // Typing is no touch: a player writing a name is busy, not lost.
        if (isTypingName())
            return guidance::Gestures{};
        return guidance::tapEach(tried.untried());
    });
}

stage::Sprite* Invitationview::pictureOf(int tool) const {
    return this->*rowOf(tool).picture;
}

void Invitationview::create_names() {
    auto add = [this](Vec2 at, const TextField::Style& style) {
        auto field = TextField::create(style);
        field->setPosition(at);
        addChild(field, kCardZ);
        return field.get();
    };
    const float side = kAmpersandGap + kNameWidth / 2;
    brideName =
        add({384 - side, kNamesY},
            {{kNameWidth, kNameHeight}, kNameSize, kNameLimit, 1, "Bride's name", kNameFaces});
    groomName =
        add({384 + side, kNamesY},
            {{kNameWidth, kNameHeight}, kNameSize, kNameLimit, -1, "Groom's name", kNameFaces});
    weddingDate = add({384, kDateY}, {kDateBox, kDateSize, kDateLimit, 0, "The date", kNameFaces});
    auto sign = stage::Label::create("&", kNameSize);
    sign->setPosition(384, kNamesY);
    addChild(sign, kCardZ);
    ampersand = sign.get();
    inkNames();
    letterNames();
}

stage::FontFace Invitationview::faceOfWords(int design) {
    return kWordsFaces[static_cast<size_t>(design - 1)];
}

void Invitationview::letterNames() {
    const FontFace face = faceOfWords(designOf(kWordsTool));
    for (TextField* field : fields())
        field->setFace(face);
    ampersand->setFontFace(face);
}

void Invitationview::inkNames() {
    const CardInk& card = kCardInks[static_cast<size_t>(designOf(kCardTool) - 1)];
    for (TextField* field : fields())
        field->setInk(card.ink);
    ampersand->setColor(card.accent);
}

bool Invitationview::isTypingName() const {
    for (TextField* field : fields())
        if (field && field->isEditing())
            return true;
    return false;
}

TextField* Invitationview::fieldTouched() const {
    for (TextField* field : fields())
        if (field->box().contains(touchPoint))
            return field;
    return nullptr;
}

bool Invitationview::touchNames() {
    TextField* touched = fieldTouched();
    for (TextField* field : fields())
        if (field != touched)
            field->endEditing();
    if (!touched)
        return false;
    TapSound();
    touched->beginEditing();
    return true;
}

bool Invitationview::onTouchBegan(stage::Touch&) {
    tapMenuButton();
    if (touchNames())
        return true;
    for (int tool = 1; tool <= kToolCount; ++tool) {
        stage::Sprite* toolButton = toolButtons[static_cast<size_t>(tool - 1)];
        if (!touches(toolButton) || isBusy(toolButton))
            continue;
        Touch_Method(kToolLock);
        TapSound();
        currentTool = tool;
        markChosenAmong(toolButton, toolButtons);
        TapEffect(toolButton);
        int32_t& design = toolDesign[static_cast<size_t>(tool - 1)];
        design = design % kDesignCount + 1;
        SetObject();
    }
    return true;
}

void Invitationview::SetObject() {
    pictureOf(currentTool)
        ->setImage(rowOf(currentTool).pattern + std::to_string(designOf(currentTool)) + ".png");
    choiceBurst(kBurstAt);
    if (currentTool == kCardTool)
        inkNames();
    if (currentTool == kWordsTool)
        letterNames();
    if (tried.check(toolButtons[static_cast<size_t>(currentTool - 1)]))
        guidance::finish(this, guidance::kInvitation);
}

} // namespace shaadi
