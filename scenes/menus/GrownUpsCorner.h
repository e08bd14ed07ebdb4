#pragma once

#include "app/GrownUpsChoices.h"
#include "app/SceneBase.h"

#include <vector>

namespace stage {
class Label;
}

namespace shaadi {

// The grown-ups' corner, over the title screen once a grown-up has passed
// the gate: music, sound effects, hints and reduced motion each on or off,
// the language (English or Hindi), and start over (after a question). Every choice is stored at
// once. Done, Escape and the back key close it; the title screen beneath is as it was.
class GrownUpsCorner : public Screen<GrownUpsCorner, OwnListenerLayer> {
public:
    static constexpr const char* kClassName = "GrownUpsCorner";
    static constexpr float kGlobalZOrder = 200;

    // Adds the corner to the title screen's layer; none when it is open already.
    static GrownUpsCorner* openOver(stage::Node* title);

    bool init() override;
    bool onTouchBegan(stage::Touch& touch) override;

    struct Switch {
        const GrownUpsChoice* choice;
        stage::Sprite* sprite;
    };
    std::vector<Switch> switches;
    stage::Sprite* languageButton = nullptr; // names the language in force; a tap changes it
    stage::Sprite* startOverButton = nullptr;
    stage::Sprite* doneButton = nullptr;
    // The question before start over: shown only while it is asked.
    stage::Node* question = nullptr;
    stage::Sprite* keepButton = nullptr;
    stage::Sprite* confirmButton = nullptr;
    stage::Label* note = nullptr; // a line under the buttons: what start over did

    bool asking() const;

protected:
    void onBackKey() override;

private:
    void addChoiceRow(const GrownUpsChoice& choice, float y);
    stage::Sprite* addButton(stage::Node* parent, const char* image, const char* words,
                             stage::Vec2 at);
    void addQuestion();
    void toggle(Switch& s);
    void switchLanguage();
    void ask(bool asked);
    void close();
};

} // namespace shaadi
