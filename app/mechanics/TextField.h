#pragma once

#include "core/Color.h"
#include "core/Math.h"
#include "events/TextInput.h"
#include "scene/Label.h"
#include "scene/Node.h"

#include <functional>
#include <string>
#include <vector>

namespace shaadi {

// A line the player writes on the stage (a name on a card): touched, it
// asks for the system's keyboard over itself and takes the typing (plain
// text, see TypedText.h) up to its limit of letters; Enter, the phone's
// "done", the back key while typing or a touch elsewhere put it away, the
// text kept. Empty, it shows what to write there, faded. While it takes
// typing a caret blinks after the text and a count of letters shows beside
// it, at the end the text does not grow towards; a letter refused (the limit, a character no font
// has) shakes the line with a soft knock and the count turns red.
//
// The node's box is the place to touch, in its parent's space, centred on
// its position; the text stands in it flush towards `align` (-1 left, 0
// centre, 1 right) and is made smaller to fit its width. The line is
// lettered in one face at a time, of the faces it may be shown in; it takes
// only what each of them draws, so a change of face never leaves a box.
class TextField : public stage::Node {
public:
    struct Style {
        stage::Size box;
        float pointSize = 30;
        int limit = 16;
        int align = 0;
        std::string placeholder; // the game's words, shown in its language
        // The faces the line may be shown in, the first to begin with.
        std::vector<stage::FontFace> faces{stage::FontFace::Sans};
    };
    static stage::RefPtr<TextField> create(const Style& style);
    explicit TextField(const Style& style);

    const char* typeName() const override { return "TextField"; }

    // The text, made plain and cut to the limit (a name kept in a file).
    void setText(const std::string& text);
    const std::string& text() const { return text_; }
    // The text as it stays: without the space typing may leave at its end.
    std::string finishedText() const;
    int limit() const { return style_.limit; }
    void setInk(stage::Color3B ink);
    // One of the style's faces, for the text and the faded words.
    void setFace(stage::FontFace face);

    // The box in the parent's space.
    stage::Rect box() const;
    bool isEditing() const { return editing_; }
    void beginEditing();
    void endEditing();

    // Told after each change of the text, and when the editing ends.
    std::function<void()> onChanged;
    std::function<void()> onEditingEnded;

    // What belongs to the editing and not to the card: the faded words of
    // an empty field, the caret and the count (a kept picture leaves them out).
    std::vector<stage::Node*> editingMarks() const;

    stage::Label* textLabel() const { return label_; }
    stage::Label* placeholderLabel() const { return placeholder_; }
    stage::Label* countLabel() const { return count_; }

    static constexpr const char* kTextName = "fieldText";
    static constexpr const char* kPlaceholderName = "fieldPlaceholder";
    static constexpr const char* kCaretName = "fieldCaret";
    static constexpr const char* kCountName = "fieldCount";
    // The refusal's shake, by its tag.
    static constexpr int kRefusedTag = 0x7e58;

    void onExit() override;

private:
    void typed(const std::string& utf8);
    void edited(stage::EditKey key);
    void refuse();
    void showText();
    void placeCaret();
    // Whether each of the style's faces draws the line.
    bool drawable(const std::string& line) const;
    std::string plain(const std::string& line) const;

    Style style_;
    std::string text_;
    stage::Color3B ink_ = stage::Color3B::black();
    stage::Label* label_ = nullptr;
    stage::Label* placeholder_ = nullptr;
    stage::Label* caret_ = nullptr;
    stage::Label* count_ = nullptr;
    bool editing_ = false;
};

} // namespace shaadi
