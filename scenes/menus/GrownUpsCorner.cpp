/*
 * Shows a panel of settings over the title screen and carries out what is tapped there. Switch
 * states are not stored here: they are read through chosen and written through choose. The
 * question about starting over is built with the rest and kept at scale 0; while it is shown, it
 * alone answers touches and the back key. A change of language replaces the whole title scene and
 * opens a new corner over it, instead of updating this one.
 */
#include "scenes/menus/GrownUpsCorner.h"

#include "app/GameLanguage.h"
#include "app/Helpers.h"
#include "runtime/Director.h"
#include "scene/Label.h"
#include "scene/Sprite.h"
#include "scene/Texture.h"
#include "scenes/menus/MainScreen.h"
#include "services/Language.h"

namespace shaadi {
namespace {

constexpr stage::Vec2 kCentre{384, 512};
constexpr stage::Color4B kInk{74, 35, 22, 255};
constexpr stage::Color4B kOnButton{255, 251, 240, 255};
constexpr const char* kSwitchOn = "GU_Switch_On.png";
constexpr const char* kSwitchOff = "GU_Switch_Off.png";
constexpr const char* kButton = "GU_Button.png";
constexpr const char* kQuietButton = "GU_Button_Quiet.png";
constexpr float kFirstRowY = 800, kRowStep = 108;
constexpr float kWordsX = 300, kSwitchX = 560;
// The title screen squeezes its layer to 0.8 of the height: the corner
// undoes it, so its words and switches keep their shape.
constexpr float kUndoTitleSqueeze = 1.25f;

// The global order is set on each label, as on each sprite here, to keep the corner's parts
// together above the title. The parent owns the label; the returned pointer is only for later
// changes.
stage::Label* addWords(stage::Node* parent, const std::string& words, stage::Vec2 at, float size,
                       stage::Color4B colour = kInk) {
    auto label = stage::Label::create(words, size, colour);
    label->setPosition(at);
    label->setGlobalZOrder(GrownUpsCorner::kGlobalZOrder);
    stage::Label* shown = label.get();
    parent->addChild(label);
    return shown;
}

// The language in force, in its own words (the table has "Hindi" as हिन्दी).
const char* languageName() {
    // Any language but "hi" counts as English, the same test switchLanguage uses to pick the other
    // one.
    return stage::Language::current() == "hi" ? "Hindi" : "English";
}

} // namespace

GrownUpsCorner* GrownUpsCorner::openOver(stage::Node* title) {
    // A title holds one corner at a time. A second call adds nothing and returns null, as does a
    // failed create, so a caller must be ready for null.
    for (const auto& child : title->children())
        if (dynamic_cast<GrownUpsCorner*>(child.get()))
            return nullptr;
    auto corner = create();
    if (!corner)
        return nullptr;
    title->addChild(corner, 0);
    return corner.get();
}

bool GrownUpsCorner::init() {
    if (!OwnListenerLayer::init())
        return false;
    addOwnKeyListener(0.0f);
    keyListener->swallowKeys = true; // the title screen's exit question stays unasked
    addOwnTouchListener(true);
    // 0.8 × 1.25 = 1, so heights come out as drawn.
    setScaleY(kUndoTitleSqueeze);
    setGlobalZOrder(kGlobalZOrder);

    auto dim = createSprite(this, "Black_bg.png", kCentre, 0, 1.0f, 1.0f);
    dim->setOpacity(170);
    dim->setScale(1.2f); // over the banner room too
    dim->setGlobalZOrder(kGlobalZOrder);
    createSprite(this, "GU_Panel.png", kCentre, 0, 1.0f, 1.0f)->setGlobalZOrder(kGlobalZOrder);
    addWords(this, "Grown-ups' corner", {384, 912}, 40);

    // Rows step down from 800 to 692, 584 and so on, and the language row takes the next place.
    // Start over stays fixed at 250, so each added choice brings the language row 108 closer to
    // it.
    float y = kFirstRowY;
    for (const GrownUpsChoice& choice : kGrownUpsChoices) {
        addChoiceRow(choice, y);
        y -= kRowStep;
    }
    addWords(this, "Language", {kWordsX, y}, 32);
    languageButton = addButton(this, kQuietButton, languageName(), {kSwitchX, y});
    startOverButton = addButton(this, kQuietButton, "Start over", {384, 250});
    doneButton = addButton(this, kButton, "Done", {384, 140});
    note = addWords(this, "", {384, 70}, 24);
    addQuestion();
    return true;
}

void GrownUpsCorner::addChoiceRow(const GrownUpsChoice& choice, float y) {
    addWords(this, choice.words, {kWordsX, y}, 32);
    stage::Sprite* sprite =
        createSprite(this, chosen(choice) ? kSwitchOn : kSwitchOff, {kSwitchX, y}, 0, 1.0f, 1.0f);
    sprite->setGlobalZOrder(kGlobalZOrder);
    sprite->setName(choice.key);
    // The switch keeps a pointer to the choice itself. The loop in init must therefore go on
    // handing over references into kGrownUpsChoices; a copy would be gone after its turn.
    switches.push_back({&choice, sprite});
}

stage::Sprite* GrownUpsCorner::addButton(stage::Node* parent, const char* image, const char* words,
                                         stage::Vec2 at) {
    stage::Sprite* button = createSprite(parent, image, at, 0, 1.0f, 1.0f);
    button->setGlobalZOrder(kGlobalZOrder);
    const stage::Size size = button->contentSize();
    // The words are a child of the button, placed in its own space: on a button of 200 by 80 they
    // stand at (100, 40).
    addWords(button, words, {size.width / 2, size.height / 2}, 30, kOnButton);
    return button;
}

// Over the choices while it is asked; hidden by scale 0 otherwise, so
// nothing of it can be touched.
void GrownUpsCorner::addQuestion() {
    auto group = stage::Node::create();
    addChild(group, 1);
    question = group.get();
    auto cover = createSprite(question, "GU_Panel.png", kCentre, 0, 1.0f, 1.0f);
    cover->setGlobalZOrder(kGlobalZOrder);
    addWords(question, "Start over?", {384, 760}, 40);
    addWords(question, "Every finished activity and every", {384, 660}, 28);
    addWords(question, "unlocked level is cleared.", {384, 620}, 28);
    addWords(question, "The choices here stay as they are.", {384, 560}, 24);
    confirmButton = addButton(question, kButton, "Start over", {384, 430});
    keepButton = addButton(question, kQuietButton, "Keep everything", {384, 300});
    ask(false);
}

// The scale is the only record of whether the question is up, so ask must stay the one place that
// changes it.
bool GrownUpsCorner::asking() const {
    return question->scaleX() != 0;
}

void GrownUpsCorner::ask(bool asked) {
    question->setScale(asked ? 1.0f : 0.0f);
}

bool GrownUpsCorner::onTouchBegan(stage::Touch&) {
    // While the question is up, a tap beside its two buttons does nothing, and the choices under
    // it are out of reach.
    if (asking()) {
        // The box is in the question group's space. It can be compared with touchPoint directly
        // because the group stands at the origin with scale 1 while shown; moving the group would
        // shift the hits.
        if (confirmButton->boundingBox().contains(touchPoint)) {
            TapSound();
            startOver();
            ask(false);
            note->setString("Started over: every activity is new again.");
        } else if (keepButton->boundingBox().contains(touchPoint)) {
            TapSound();
            ask(false);
        }
        return true;
    }
    for (Switch& s : switches)
        if (s.sprite->boundingBox().contains(touchPoint)) {
            toggle(s);
            return true;
        }
    if (languageButton->boundingBox().contains(touchPoint)) {
        switchLanguage();
    } else if (startOverButton->boundingBox().contains(touchPoint)) {
        TapSound();
        ask(true);
    } else if (doneButton->boundingBox().contains(touchPoint)) {
        TapSound();
        close();
    }
    return true;
}

// The tap is heard with the sound as it was before the switch.
void GrownUpsCorner::toggle(Switch& s) {
    TapSound();
    const bool on = !chosen(*s.choice);
    choose(*s.choice, on);
    s.sprite->setImage(on ? kSwitchOn : kSwitchOff);
}

// Every picture is looked up again in the new language: a fresh title screen
// takes the place of this one, with the corner open over it as before.
void GrownUpsCorner::switchLanguage() {
    TapSound();
    auto* before = dynamic_cast<MainScreen*>(parent());
    // Noted before the scene is replaced, so the new title can show its poster the same way. If
    // the parent is not a MainScreen, this is false.
    const bool posterWasUp = before && before->poster();
    chooseLanguage(stage::Language::current() == "hi" ? "en" : "hi");
    // The language is set and the cached pictures are dropped before the new title is created;
    // otherwise it could be built from pictures in the old language.
    stage::TextureCache::instance().clear();
    stage::RefPtr<stage::Scene> title = MainScreen::createScene();
    stage::Director::instance().replaceScene(title);
    // Without a layer there is nothing to open the corner over, so the new title is left as it is.
    if (title->children().empty())
        return;
    stage::Node* layer = title->children().front().get();
    if (auto* after = dynamic_cast<MainScreen*>(layer))
        after->showPosterAsOn(posterWasUp);
    openOver(layer);
}

void GrownUpsCorner::onBackKey() {
    // The back key goes back one step at a time: first from the question to the choices, then out
    // of the corner.
    if (asking())
        ask(false);
    else
        close();
}

void GrownUpsCorner::close() {
    TouchOff();
    keyListener->setEnabled(false);
    // Last, because the parent's reference may be the one keeping this object alive; no member may
    // be used after it.
    removeFromParent();
}

} // namespace shaadi
