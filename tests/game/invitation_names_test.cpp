// The couple's names and the date on the invitation: touched and typed, as
// a player's keyboard and a QA script type them.
#include "GameTest.h"
#include "app/GameLanguage.h"
#include "app/mechanics/RestCue.h"
#include "backends/sdl/SdlFonts.h"
#include "qa/Dump.h"
#include "qa/Script.h"
#include "scenes/ceremonies/Invitationview.h"
#include "services/Fonts.h"
#include "services/Language.h"
#include "services/Services.h"

#include <cstdio>
#include <sstream>

namespace {

using shaadi::Invitationview;
using shaadi::TextField;

class InvitationNamesTest : public GameTest {
protected:
    void TearDown() override {
        shaadi::setLanguageRequest({});
        stage::Language::set(stage::Language::kDefault);
        GameTest::TearDown();
    }
    Invitationview* openCard() {
        auto* card = open<Invitationview>();
        harness.advance(0.5);
        return card;
    }
    // Plays script lines; the runner's exit code.
    int play(const std::string& lines) {
        std::istringstream script(lines);
        return stage::qa::ScriptRunner(harness).run(script);
    }
    // A script's tap on a node, in design points.
    std::string tapLine(const stage::Node* node) {
        const stage::Vec2 at = onScreen(node);
        char line[64];
        std::snprintf(line, sizeof line, "tap %.3f %.3f\n", at.x, at.y);
        return line;
    }
    static std::string shown(const TextField* field) { return field->textLabel()->string(); }
    nlohmann::json keyboard() { return stage::qa::dump(harness)["keyboard"]; }
    size_t knocks() const { return effectsNamed(shaadi::RestCue::kNotYetSound); }
};

TEST_F(InvitationNamesTest, TypedNamesAndTheDateStandOnTheCardInItsInk) {
    Invitationview* card = openCard();
    ASSERT_EQ(play(tapLine(card->brideName) + "type Priya\n" + tapLine(card->groomName) +
                   "type \"Rahul Sharma\"\n" + tapLine(card->weddingDate) +
                   "type \"14 February 2027\"\ntype-key done\n"),
              stage::qa::ScriptRunner::kOk);
    EXPECT_EQ(shown(card->brideName), "Priya");
    EXPECT_EQ(shown(card->groomName), "Rahul Sharma");
    EXPECT_EQ(shown(card->weddingDate), "14 February 2027");
    for (TextField* field : card->fields()) {
        EXPECT_TRUE(stage::qa::Harness::isShown(field->textLabel()));
        EXPECT_GT(field->textLabel()->contentSize().width, 0) << "the font drew nothing";
        EXPECT_FALSE(stage::qa::Harness::isShown(field->placeholderLabel()));
        // The line stays inside the card's place for it.
        const stage::Rect box = stage::qa::Harness::worldBox(field);
        const stage::Rect text = stage::qa::Harness::worldBox(field->textLabel());
        EXPECT_GE(text.minX(), box.minX() - 0.5f);
        EXPECT_LE(text.maxX(), box.maxX() + 0.5f);
    }
    const auto dumped = stage::qa::dump(harness).dump();
    EXPECT_NE(dumped.find("\"text\":\"Rahul Sharma\""), std::string::npos);

    // Each card has its ink: the darker card's names are in its light gold.
    const stage::Color3B ivoryInk = card->brideName->textLabel()->color();
    for (int k = 0; k < 9; ++k) {
        tapOn(card->toolButtons[1]);
        harness.advance(0.6);
    }
    EXPECT_EQ(card->designOf(2), 10);
    const stage::Color3B maroonCardInk = card->brideName->textLabel()->color();
    EXPECT_NE(maroonCardInk, ivoryInk);
    EXPECT_GT(maroonCardInk.r + maroonCardInk.g + maroonCardInk.b, 500) << "dark on a dark card";
    EXPECT_EQ(card->groomName->textLabel()->color(), maroonCardInk);
}

TEST_F(InvitationNamesTest, TypingDoesNothingUntilANameIsTouchedAndEndsWithATouchAway) {
    Invitationview* card = openCard();
    ASSERT_EQ(play("type Priya\ntype-key backspace\n"), stage::qa::ScriptRunner::kOk);
    EXPECT_EQ(keyboard()["shown"], false);
    for (TextField* field : card->fields())
        EXPECT_EQ(field->text(), "");

    ASSERT_EQ(play(tapLine(card->brideName) + "type Priya\n"), stage::qa::ScriptRunner::kOk);
    EXPECT_EQ(shown(card->brideName), "Priya");
    ASSERT_EQ(keyboard()["shown"], true);
    // The keyboard is asked for over the field, for a phone to keep it in view.
    const stage::Rect box = stage::qa::Harness::worldBox(card->brideName);
    const auto field = keyboard()["field"];
    EXPECT_NEAR(field[0].get<double>(), box.minX(), 0.5);
    EXPECT_NEAR(field[1].get<double>(), box.minY(), 0.5);
    EXPECT_NEAR(field[2].get<double>(), box.size.width, 0.5);
    EXPECT_NEAR(field[3].get<double>(), box.size.height, 0.5);

    // The other name touched mid-word: the typing moves there.
    ASSERT_EQ(play(tapLine(card->groomName) + "type Rah\n"), stage::qa::ScriptRunner::kOk);
    EXPECT_EQ(shown(card->brideName), "Priya");
    EXPECT_EQ(shown(card->groomName), "Rah");

    // A tool touched mid-word: the typing ends, the tool does its work.
    tapOn(card->toolButtons[0]);
    harness.advance(0.3);
    EXPECT_EQ(card->designOf(1), 2);
    EXPECT_EQ(keyboard()["shown"], false);
    ASSERT_EQ(play("type ul\n"), stage::qa::ScriptRunner::kOk);
    EXPECT_EQ(shown(card->groomName), "Rah");

    // Done and cancel put the typing away and keep the name.
    for (const char* key : {"done", "cancel"}) {
        ASSERT_EQ(play(tapLine(card->groomName) + "type ul\ntype-key " + key + "\ntype x\n"),
                  stage::qa::ScriptRunner::kOk);
        EXPECT_EQ(keyboard()["shown"], false) << key;
    }
    EXPECT_EQ(shown(card->groomName), "Rahulul");
    EXPECT_EQ(harness.sceneName(), "Invitationview");

    // Leaving the screen while typing gives the keyboard back.
    ASSERT_EQ(play(tapLine(card->brideName) + "key back\nwait 1.5\ntype x\n"),
              stage::qa::ScriptRunner::kOk);
    EXPECT_EQ(harness.sceneName(), "LevelScreen");
    EXPECT_EQ(keyboard()["shown"], false);
}

// What the card takes, typed into an empty name (limit 16 letters); a
// refusal is never silent: the line shakes with the soft knock.
TEST_F(InvitationNamesTest, TheNamesTakePlainTextTheFontsDrawUpToTheirLimit) {
    struct Case {
        const char* what;
        std::vector<std::string> typed;
        std::string shown;
        bool refused;
    };
    const Case cases[] = {
        {"a name", {"P", "r", "i", "y", "a"}, "Priya", false},
        {"sixteen letters", {"Aishwaryalakshmi"}, "Aishwaryalakshmi", false},
        {"too long, at once", {"Venkatalakshmamma Rao"}, "Venkatalakshmamm", true},
        {"too long, one by one", {"Aishwaryalakshmi", "x"}, "Aishwaryalakshmi", true},
        {"control characters", {"Pri\nya\t", "\x1b", "\x7f"}, "Priya", true},
        {"a direction override", {"\u202eayirP"}, "ayirP", true},
        {"markup", {"<b>Priya</b>"}, "Priya", true},
        {"a lone angle bracket", {"Pri<", "ya>"}, "Priya", true},
        {"double quotes", {"\"Bunty\""}, "Bunty", true},
        {"an emoji", {"Priya", "💍"}, "Priya", true},
        {"another script", {"李"}, "", true},
        {"broken UTF-8", {"Pri\xff\xfe", "ya\xc3"}, "Priya", true},
        {"a space to start, two in a row", {" Anu", "  Rao"}, "Anu Rao", true},
        {"accents", {"Zoë Müller-Ñúñez"}, "Zoë Müller-Ñúñez", false},
        {"Devanagari", {"प्रि", "या"}, "प्रिया", false},
        // Sixteen letters as a reader counts them: marks ride on their letter.
        {"Devanagari, sixteen letters",
         {"श्रीमती प्रियंका देवी शर्मा"},
         "श्रीमती प्रियंका देवी शर्मा",
         false},
        // A refused letter's vowel sign is refused with it, never put on
        // the letter before.
        {"Devanagari, too long", {"श्रीमती प्रियंका देवी शर्मा जी"}, "श्रीमती प्रियंका देवी शर्मा", true},
        {"Latin after Devanagari", {"प्रिया", " Priya"}, "प्रिया", true},
        {"Devanagari after Latin", {"Priya ", "प्रिया"}, "Priya", true},
        {"digits go with either", {"प्रिया 2"}, "प्रिया 2", false},
    };
    Invitationview* card = openCard();
    TextField* name = card->brideName;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        name->setText("");
        ASSERT_EQ(play(tapLine(name)), stage::qa::ScriptRunner::kOk);
        const size_t knocksBefore = knocks();
        for (const std::string& typed : c.typed)
            harness.type(typed);
        harness.editKey(stage::EditKey::Done);
        harness.advance(0.5);
        EXPECT_EQ(name->text(), c.shown);
        EXPECT_EQ(shown(name), c.shown);
        EXPECT_EQ(knocks() > knocksBefore, c.refused);
    }
}

TEST_F(InvitationNamesTest, BackspaceTakesTheLastCharacterAndAFullNameShowsItsCount) {
    Invitationview* card = openCard();
    TextField* name = card->groomName;
    ASSERT_EQ(play(tapLine(name) + "type प्रि\ntype-key backspace\n"), stage::qa::ScriptRunner::kOk);
    EXPECT_EQ(shown(name), "प्र") << "the vowel sign goes first, as a phone deletes";
    ASSERT_EQ(play("type-key backspace\ntype-key backspace\ntype-key backspace\n"),
              stage::qa::ScriptRunner::kOk);
    EXPECT_EQ(shown(name), "");
    const size_t knocksBefore = knocks();
    ASSERT_EQ(play("type-key backspace\n"), stage::qa::ScriptRunner::kOk);
    EXPECT_GT(knocks(), knocksBefore) << "nothing left to take, and the player is told";

    // While typing the count shows, and turns to the card's pink when full.
    ASSERT_EQ(play("type Rahul\n"), stage::qa::ScriptRunner::kOk);
    stage::Label* count = name->countLabel();
    EXPECT_TRUE(stage::qa::Harness::isShown(count));
    EXPECT_EQ(count->string(), "5/16");
    const stage::Color3B partCount = count->color();
    ASSERT_EQ(play("type abcdefghijklmnop\n"), stage::qa::ScriptRunner::kOk);
    EXPECT_EQ(count->string(), "16/16");
    EXPECT_NE(count->color(), partCount);
    ASSERT_EQ(play("type-key done\n"), stage::qa::ScriptRunner::kOk);
    EXPECT_FALSE(stage::qa::Harness::isShown(count));
}

// A name is the player's, never one of the game's words: in Hindi, "Yes"
// on a card stays "Yes" (the game's "Yes" is shown in Hindi), while the
// empty fields' words are the game's own and are shown in Hindi.
TEST_F(InvitationNamesTest, InHindiTheNamesStayAsWrittenAndTheEmptyFieldsSpeakHindi) {
    shaadi::setLanguageRequest({"hi", ""});
    Invitationview* card = openCard();
    ASSERT_EQ(stage::Language::current(), "hi");
    ASSERT_EQ(play(tapLine(card->brideName) + "type Yes\ntype-key done\n"),
              stage::qa::ScriptRunner::kOk);
    const auto asWritten = stage::services().fonts->renderText(
        "Yes", 30, {255, 255, 255, 255}, card->brideName->textLabel()->fontFace());
    ASSERT_TRUE(asWritten);
    EXPECT_EQ(card->brideName->textLabel()->contentSize().width,
              static_cast<float>(asWritten->width));
    const auto english = stage::services().fonts->renderText("Groom's name", 24, {});
    ASSERT_TRUE(english);
    EXPECT_NE(card->groomName->placeholderLabel()->contentSize().width,
              static_cast<float>(english->width));
}

// The names, the "&" and the date are lettered in the face of the card's
// words on show (serif, upright or italic, or sans, as the words' picture
// is), drawn in it: a label the width of the name set in that face.
TEST_F(InvitationNamesTest, TheNamesAreLetteredInTheFaceOfTheCardsWords) {
    using stage::FontFace;
    const FontFace faceOfDesign[] = {
        FontFace::SerifItalic, FontFace::Serif,       FontFace::Sans,  FontFace::SerifItalic,
        FontFace::SerifItalic, FontFace::SansOblique, FontFace::Serif, FontFace::SerifItalic,
        FontFace::Sans,        FontFace::Serif,
    };
    Invitationview* card = openCard();
    ASSERT_EQ(play(tapLine(card->brideName) + "type Priya\n" + tapLine(card->groomName) +
                   "type Rahul\n" + tapLine(card->weddingDate) +
                   "type \"14 February 2027\"\ntype-key done\n"),
              stage::qa::ScriptRunner::kOk);
    stage::Fonts& fonts = *stage::services().fonts;
    for (int design = 1; design <= Invitationview::kDesignCount; ++design) {
        SCOPED_TRACE("words design " + std::to_string(design));
        ASSERT_EQ(card->designOf(Invitationview::kWordsTool), design);
        const FontFace face = faceOfDesign[design - 1];
        for (TextField* field : card->fields()) {
            stage::Label* label = field->textLabel();
            EXPECT_EQ(label->fontFace(), face);
            EXPECT_EQ(field->placeholderLabel()->fontFace(), face);
            const auto inFace = fonts.renderText(field->text(), label->fontSize(), {}, face);
            ASSERT_TRUE(inFace);
            EXPECT_EQ(label->contentSize().width, static_cast<float>(inFace->width));
        }
        EXPECT_EQ(card->ampersand->fontFace(), face);
        // The count beside a name is the game's, in its own sans face.
        EXPECT_EQ(card->brideName->countLabel()->fontFace(), FontFace::Sans);
        tapOn(card->toolButtons[Invitationview::kWordsTool - 1]);
        harness.advance(0.6);
    }
    // Set in another face, a name is another picture: the faces are really there.
    const auto sans = fonts.renderText("Priya", 30, {}, FontFace::Sans);
    for (FontFace face : {FontFace::SansOblique, FontFace::Serif, FontFace::SerifItalic}) {
        const auto other = fonts.renderText("Priya", 30, {}, face);
        ASSERT_TRUE(sans && other);
        EXPECT_NE(other->rgba, sans->rgba) << static_cast<int>(face);
    }
    // A Devanagari name stays in the Devanagari face on a serif card.
    ASSERT_EQ(play(tapLine(card->brideName) + "type-key backspace\ntype-key backspace\n" +
                   "type-key backspace\ntype-key backspace\ntype-key backspace\ntype प्रिया\n" +
                   "type-key done\n"),
              stage::qa::ScriptRunner::kOk);
    ASSERT_EQ(shown(card->brideName), "प्रिया");
    const auto devanagari = fonts.renderText("प्रिया", 30, {}, FontFace::Sans);
    ASSERT_TRUE(devanagari);
    EXPECT_EQ(card->brideName->textLabel()->contentSize().width,
              static_cast<float>(devanagari->width));
}

// Whether a name may have Devanagari in it is the loaded fonts' to say: on
// a page whose Devanagari font has not come (the web in English) it is
// refused with the knock, not shown as an empty label; with the font, the
// same typing is taken. Characters only some faces draw are refused too,
// so a change of the card's words never leaves a box.
TEST_F(InvitationNamesTest, OnlyWhatTheLoadedFontsDrawIsTaken) {
    struct Case {
        const char* what;
        bool withDevanagariFont;
        std::string typed;
        std::string shown;
    };
    const Case cases[] = {
        {"Devanagari, its font not there", false, "प्रिया", ""},
        {"Devanagari after a digit, its font not there", false, "2 प्रिया", "2 "},
        {"Latin, the Devanagari font not there", false, "Priya", "Priya"},
        {"Devanagari, its font there", true, "प्रिया", "प्रिया"},
        {"a joiner in a conjunct, its font there", true, "क्\u200dष", "क्\u200dष"},
        {"Greek, which every face draws", true, "Αλεξάνδρα", "Αλεξάνδρα"},
        {"a sign the sans face draws but not the serif", true, "Anu \u2654", "Anu "},
    };
    Invitationview* card = openCard();
    // Made once the harness's fonts have started the font library.
    stage::SdlFonts noDevanagari(stage::SdlFonts::kDefaultFont, "/no/such/devanagari.ttf");
    stage::Fonts* harnessFonts = stage::services().fonts.get();
    TextField* name = card->brideName;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stage::services().fonts = c.withDevanagariFont ? harnessFonts : &noDevanagari;
        name->setText("");
        ASSERT_EQ(play(tapLine(name)), stage::qa::ScriptRunner::kOk);
        const size_t knocksBefore = knocks();
        harness.type(c.typed);
        harness.advance(0.5);
        EXPECT_EQ(name->text(), c.shown);
        EXPECT_EQ(knocks() > knocksBefore, c.shown != c.typed);
        if (!c.shown.empty()) {
            EXPECT_GT(name->textLabel()->contentSize().width, 0) << "an empty label";
        }
        harness.editKey(stage::EditKey::Done);
    }
    stage::services().fonts = harnessFonts;
}

} // namespace
