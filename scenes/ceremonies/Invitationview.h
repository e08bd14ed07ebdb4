#pragma once

#include "app/guidance/Progress.h"
#include "app/mechanics/TextField.h"
#include "scene/Label.h"
#include "scene/Sprite.h"
#include "scenes/ceremonies/CeremonyScreen.h"

#include <array>
#include <cstdint>

namespace shaadi {

// The invitation card: four stacked pictures (frame, card, sticker, text),
// each switched through ten designs by its own tool button, and the
// couple's names and the date, which the player touches and types, in the
// card's ink and the lettering of its words.
class Invitationview : public Screen<Invitationview, CeremonyScreen> {
public:
    static constexpr const char* kClassName = "Invitationview";
    static constexpr int kToolCount = 4;
    static constexpr int kDesignCount = 10;
    // The tool whose picture is the card (the names take its ink).
    static constexpr int kCardTool = 2;
    // The tool whose picture is the card's words (the names take their face).
    static constexpr int kWordsTool = 4;
    // Input stays off after a tool.
    static constexpr float kToolLock = 0.2f;
    static constexpr stage::Vec2 kBurstAt{384, 512};

    enum Z : int {
        kCardZ = 0, // the background and the card's pictures, in the order added
        kBurstZ = kChoiceBurstZ,
        kMenuZ = 100,
    };

    bool init() override;
    // The four pictures at design 1 and the tool buttons.
    void create_Invitationview();
    // Shows the design of `currentTool` on its picture, with a burst.
    void SetObject();
    bool onTouchBegan(stage::Touch& touch) override;

    // The names: the bride's "&" the groom's on one line under the card's
    // wording, the date under them.
    static constexpr int kNameLimit = 16;
    static constexpr int kDateLimit = 20;
    void create_names();
    // The names and the date in the ink of the card on show.
    void inkNames();
    // The names, the "&" and the date in the face of the words on show.
    void letterNames();
    // The face the words of design d (1 to 10) are lettered in.
    static stage::FontFace faceOfWords(int design);
    bool isTypingName() const;
    // The field at the touch point, if any.
    TextField* fieldTouched() const;
    // A touch on a field starts its typing (and ends another's); a touch
    // elsewhere ends it. True when the touch was the field's.
    bool touchNames();
    std::array<TextField*, 3> fields() const { return {brideName, groomName, weddingDate}; }

    stage::Sprite* frameSprite = nullptr;
    stage::Sprite* cardSprite = nullptr;
    stage::Sprite* stickerSprite = nullptr;
    stage::Sprite* textSprite = nullptr;
    TextField* brideName = nullptr;
    TextField* groomName = nullptr;
    TextField* weddingDate = nullptr;
    stage::Label* ampersand = nullptr;
    std::array<stage::Sprite*, kToolCount> toolButtons{}; // tool t at index t - 1
    std::array<int32_t, kToolCount> toolDesign{};         // of tool t at index t - 1
    int32_t currentTool = 1;
    // The card is done once every tool has changed its picture this visit.
    guidance::Checklist tried;

    // The picture tool t (1 to 4) changes.
    stage::Sprite* pictureOf(int tool) const;
    int32_t designOf(int tool) const { return toolDesign[static_cast<size_t>(tool - 1)]; }
};

} // namespace shaadi
