#pragma once

#include "scene/Node.h"
#include "scene/Texture.h"
#include "services/Fonts.h"

namespace stage {

// A line (or lines) of text, rendered to a picture through the Fonts
// service and shown like a sprite, anchored at its centre; the node's tint
// multiplies the text colour. Without a Fonts service it has size 0 and
// draws nothing.
class Label : public Node {
public:
    static RefPtr<Label> create(const std::string& text, float pointSize,
                                Color4B textColor = {255, 255, 255, 255});

    const char* typeName() const override { return "Label"; }
    void accept(NodeVisitor& visitor) override;

    void setString(const std::string& text);
    const std::string& string() const { return text_; }
    void setFontSize(float pointSize);
    float fontSize() const { return pointSize_; }
    // Sans unless set (Devanagari is set in its own face whatever this says).
    void setFontFace(FontFace face);
    FontFace fontFace() const { return face_; }
    void setTextColor(Color4B color);
    Color4B textColor() const { return textColor_; }
    // Text the player wrote (a name) is shown as written; the game's own
    // words are shown in the game's language (the default).
    void setVerbatim(bool verbatim);
    bool isVerbatim() const { return verbatim_; }
    const TexturePtr& texture() const { return texture_; }

protected:
    Label(std::string text, float pointSize, Color4B color);

private:
    void render();

    std::string text_;
    float pointSize_;
    Color4B textColor_;
    FontFace face_ = FontFace::Sans;
    bool verbatim_ = false;
    TexturePtr texture_;
};

using LabelPtr = RefPtr<Label>;

} // namespace stage
