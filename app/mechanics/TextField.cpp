/*
 * Keeps one editable line on the stage as four child labels, laid out afresh by showText from
 * `text_`, `editing_` and the style. beginEditing asks the Director for text input; until
 * endEditing, typed text passes through appendTyped and edit keys through `edited`, and outside
 * that span both are ignored. A shake from `refuse` has to start after showText, which stops it.
 * endEditing trims the line, then tells onChanged if that altered it, and onEditingEnded last.
 */
#include "app/mechanics/TextField.h"

#include "actions/Actions.h"
#include "app/Helpers.h"
#include "app/mechanics/RestCue.h"
#include "app/mechanics/TypedText.h"
#include "runtime/Director.h"
#include "services/Services.h"

#include <algorithm>

namespace shaadi {
namespace {

constexpr uint8_t kPlaceholderOpacity = 120;
constexpr double kCaretBlink = 0.5;
constexpr float kCountSize = 18;
constexpr float kCountGap = 4;
constexpr stage::Color3B kFullCount{224, 33, 138}; // the card's rani pink

// The parent's child list keeps the label alive, so the plain pointer returned holds while the
// label stays a child.
stage::Label* addLabel(stage::Node* parent, const std::string& name, float size, bool verbatim) {
    auto label = stage::Label::create("", size);
    label->setVerbatim(verbatim);
    label->setName(name);
    parent->addChild(label);
    return label.get();
}

} // namespace

stage::RefPtr<TextField> TextField::create(const Style& style) {
    return stage::make<TextField>(style);
}

TextField::TextField(const Style& style) : style_(style) {
    setContentSize(style.box);
    setAnchorPoint({0.5f, 0.5f});
    label_ = addLabel(this, kTextName, style.pointSize, true);
    placeholder_ = addLabel(this, kPlaceholderName, style.pointSize * 0.8f, false);
    placeholder_->setString(style.placeholder);
    placeholder_->setOpacity(kPlaceholderOpacity);
    caret_ = addLabel(this, kCaretName, style.pointSize, true);
    caret_->setString("|");
    caret_->setVisible(false);
    count_ = addLabel(this, kCountName, kCountSize, true);
    count_->setVisible(false);
    if (!style_.faces.empty())
        setFace(style_.faces.front());
    // Stays registered outside editing too, which is why typed and edited check `editing_` first.
    auto listener = stage::TextListener::create();
    listener->onText = [this](const std::string& utf8) { typed(utf8); };
    listener->onEditKey = [this](stage::EditKey key) { edited(key); };
    stage::Director::instance().eventDispatcher().addListener(listener, this);
    // setFace has laid the line out already, unless the style lists no face.
    showText();
}

// Does not tell onChanged; characters that `plain` drops go silently, with no shake.
void TextField::setText(const std::string& text) {
    text_ = plain(text);
    showText();
}

std::string TextField::finishedText() const {
    return plain(text_);
}

void TextField::setFace(stage::FontFace face) {
    for (stage::Label* l : {label_, placeholder_, caret_})
        l->setFontFace(face);
    showText();
}

// One face that lacks a character turns the whole line down; with no faces listed, every line
// passes.
bool TextField::drawable(const std::string& line) const {
    for (stage::FontFace face : style_.faces)
        if (!stage::services().fonts->canDraw(line, face))
            return false;
    return true;
}

std::string TextField::plain(const std::string& line) const {
    return plainLine(line, style_.limit, [this](const std::string& l) { return drawable(l); });
}

// The count is left out of the loop, since showText picks its colour: the ink, or pink at the
// limit.
void TextField::setInk(stage::Color3B ink) {
    ink_ = ink;
    for (stage::Label* l : {label_, placeholder_, caret_})
        l->setColor(ink);
    showText();
}

stage::Rect TextField::box() const {
    return boundingBox();
}

void TextField::beginEditing() {
    if (editing_)
        return;
    editing_ = true;
    const stage::Vec2 low = convertToWorldSpace({0, 0});
    const stage::Vec2 high = convertToWorldSpace({style_.box.width, style_.box.height});
    stage::Director::instance().startTextInput(this,
                                               {low, stage::Size(high.x - low.x, high.y - low.y)});
    caret_->setVisible(true);
    caret_->runAction(stage::repeatForever(stage::sequence(
        {stage::delay(kCaretBlink), stage::hide(), stage::delay(kCaretBlink), stage::show()})));
    showText();
}

void TextField::endEditing() {
    if (!editing_)
        return;
    // Cleared first, so that a handler below calling endEditing again returns at the guard, and
    // showText hides the count and gives the caret's room back.
    editing_ = false;
    stage::Director::instance().stopTextInput(this);
    caret_->stopAllActions();
    caret_->setVisible(false);
    // A space left at the end of a name is not part of it.
    const std::string trimmed = plain(text_);
    const bool changed = trimmed != text_;
    text_ = trimmed;
    showText();
    if (changed && onChanged)
        onChanged();
    if (onEditingEnded)
        onEditingEnded();
}

std::vector<stage::Node*> TextField::editingMarks() const {
    return {placeholder_, caret_, count_};
}

// Leaving the stage in mid-edit may run onChanged and onEditingEnded, so whatever they capture
// must still be alive here.
void TextField::onExit() {
    endEditing();
    Node::onExit();
}

void TextField::typed(const std::string& utf8) {
    if (!editing_)
        return;
    Typing typing = appendTyped(text_, utf8, style_.limit,
                                [this](const std::string& line) { return drawable(line); });
    // One entry can be both taken and refused: with a limit of 16 and 14 letters kept, a drawable
    // `abcd` adds `ab`, shakes the line and still reports a change.
    const bool changed = typing.text != text_;
    text_ = std::move(typing.text);
    showText();
    if (typing.refused)
        refuse();
    if (changed && onChanged)
        onChanged();
}

void TextField::edited(stage::EditKey key) {
    if (!editing_)
        return;
    if (key != stage::EditKey::Backspace) {
        endEditing();
        return;
    }
    if (text_.empty()) {
        refuse();
        return;
    }
    // Takes off one code point, not one counted letter: a Devanagari vowel sign goes before its
    // letter, and the count stays the same.
    text_ = withoutLastCharacter(text_);
    showText();
    if (onChanged)
        onChanged();
}

// The line shakes a moment, with the "not yet" knock.
void TextField::refuse() {
    playSound(RestCue::kNotYetSound);
    label_->stopActionsByTag(kRefusedTag);
    label_->setPosition(label_->position().x, style_.box.height / 2);
    // The moves add up to 0 (-6 + 12 - 10 + 4), so the line ends where the shake began.
    auto shake = stage::sequence({stage::moveBy(0.05, {-6, 0}), stage::moveBy(0.08, {12, 0}),
                                  stage::moveBy(0.06, {-10, 0}), stage::moveBy(0.05, {4, 0})});
    shake->setTag(kRefusedTag);
    label_->runAction(shake);
}

void TextField::showText() {
    // A shake still running would add its remaining moves to the position set below and leave the
    // line out of place.
    label_->stopActionsByTag(kRefusedTag);
    label_->setString(text_);
    const stage::Size box = style_.box;
    const stage::Size size = label_->contentSize();
    // The whole line stays in its box: a long name is made smaller.
    const float room = box.width - (editing_ ? caret_->contentSize().width : 0);
    // Shrinks, never enlarges: in a box 200 wide a line of 250 gets 0.8, or 190 / 250 = 0.76
    // beside a caret 10 wide.
    const float scale = size.width > room && size.width > 0 ? room / size.width : 1.0f;
    label_->setScale(scale);
    const float shown = size.width * scale;
    const float x = style_.align < 0   ? shown / 2
                    : style_.align > 0 ? box.width - shown / 2
                                       : box.width / 2;
    // Flush right, the line makes way for the caret: 100 shown in a box of 200 centres at 150, or
    // at 140 with a caret 10 wide, which then fills 190 to 200.
    label_->setPosition(x - (style_.align > 0 && editing_ ? caret_->contentSize().width : 0),
                        box.height / 2);
    placeholder_->setVisible(text_.empty());
    const stage::Size p = placeholder_->contentSize();
    const float pScale = p.width > box.width && p.width > 0 ? box.width / p.width : 1.0f;
    placeholder_->setScale(pScale);
    const float pShown = p.width * pScale;
    placeholder_->setPosition(style_.align < 0   ? pShown / 2
                              : style_.align > 0 ? box.width - pShown / 2
                                                 : box.width / 2,
                              box.height / 2);
    // Reads the label's position and scale, so both must be set by now.
    placeCaret();
    const int letters = letterCount(text_);
    count_->setString(std::to_string(letters) + "/" + std::to_string(style_.limit));
    count_->setColor(letters >= style_.limit ? kFullCount : ink_);
    // Beside the box at its outer end, where the line never reaches.
    const float countHalf = count_->contentSize().width / 2 + kCountGap;
    count_->setPosition(style_.align > 0 ? -countHalf : box.width + countHalf, box.height / 2);
    count_->setVisible(editing_);
}

void TextField::placeCaret() {
    const stage::Size size = label_->contentSize();
    // An empty line gives no edge to follow, so the caret starts from `align`, on the right one
    // caret's width in to stay inside the box.
    const float textRight =
        text_.empty() ? (style_.align < 0   ? 0.0f
                         : style_.align > 0 ? style_.box.width - caret_->contentSize().width
                                            : style_.box.width / 2)
                      : label_->position().x + size.width * label_->scaleX() / 2;
    caret_->setPosition(textRight + caret_->contentSize().width / 2, style_.box.height / 2);
}

} // namespace shaadi
