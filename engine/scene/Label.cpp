/*
 * Turns a string into a picture whenever something that affects its look is set. The setters store
 * their value and call render(), which replaces the texture and sets the content size to match, so
 * layout should read the size after the last change.
 */
#include "scene/Label.h"

#include "scene/NodeVisitor.h"
#include "services/Language.h"
#include "services/Services.h"

namespace stage {

Label::Label(std::string text, float pointSize, Color4B color)
    : text_(std::move(text)), pointSize_(pointSize), textColor_(color) {
    setAnchorPoint({0.5f, 0.5f});
    render();
}

RefPtr<Label> Label::create(const std::string& text, float pointSize, Color4B textColor) {
    return RefPtr<Label>::adopt(new Label(text, pointSize, textColor));
}

void Label::accept(NodeVisitor& visitor) {
    visitor.visit(*this);
}

void Label::setString(const std::string& text) {
    // Compares the text as given, not the words shown, so setting the same string again does not
    // pick up a changed language.
    if (text == text_)
        return;
    text_ = text;
    render();
}

void Label::setFontSize(float pointSize) {
    pointSize_ = pointSize;
    // Renders even when the size is unchanged, unlike the setters that compare first.
    render();
}

void Label::setFontFace(FontFace face) {
    if (face == face_)
        return;
    face_ = face;
    render();
}

void Label::setTextColor(Color4B color) {
    textColor_ = color;
    render();
}

void Label::setVerbatim(bool verbatim) {
    if (verbatim == verbatim_)
        return;
    verbatim_ = verbatim;
    render();
}

void Label::render() {
    // Each label owns its picture (not cached), so it goes with the label.
    texture_.reset();
    // The text is kept as given; the picture shows it in the game's language.
    std::optional<Image> image = services().fonts->renderText(
        verbatim_ ? text_ : Language::words(text_), pointSize_, textColor_, face_);
    // Size and texture are cleared together, so no measure of the earlier text remains.
    if (!image) {
        setContentSize({});
        return;
    }
    const Size size(static_cast<float>(image->width), static_cast<float>(image->height));
    setContentSize(size);
    if (image->empty())
        return;
    texture_ = std::make_shared<Texture>();
    texture_->name = "label '" + text_ + "'";
    texture_->size = size;
    // The image is moved from here, so its width and height are read before this.
    texture_->pixels = std::move(image);
}

} // namespace stage
