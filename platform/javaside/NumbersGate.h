#pragma once

#include "app/GrownUps.h"
#include "scene/Node.h"

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

namespace stage {
class Label;
}

namespace shaadi::javaside {

// The grown-ups' gate where no phone is: "Tap the numbers seven, two,
// nine", the numbers written in words over a keypad of large number
// buttons. A child who cannot read yet passes by chance once in a thousand
// tries (three numbers of ten, in order). A wrong number is a wrong try and
// brings new numbers; after three wrong tries the keypad waits a while.
// Cancel, Escape and the back key leave the game exactly as it was. It is
// drawn in the director's overlay and is modal while shown. Leaving the
// game is gated only when the platform says so (the family answers); the
// grown-ups' corner and a picture taken out of the game always are.
class NumbersGate : public GrownUpsGate {
public:
    static constexpr int kNumbers = 3;
    static constexpr int kWrongTriesBeforeWait = 3;
    static constexpr double kWaitSeconds = 10.0;

    explicit NumbersGate(bool gateLeavingTheGame) : gateLeaving_(gateLeavingTheGame) {}
    ~NumbersGate() override;

    // Draws into the current director's overlay; nothing is open after it.
    void attach();
    // The numbers asked follow from this seed (the game's --seed), apart
    // from the game's own random source, so a replay asks the same.
    void seed(uint32_t seed) { numbers_.seed(seed); }

    void ask(GrownUpsPurpose purpose, std::function<void()> passed) override;

    bool isOpen() const { return root_ != nullptr; }
    const std::array<int, kNumbers>& task() const { return task_; }
    // "seven, two, nine"
    std::string taskInWords() const;
    int wrongTries() const { return wrongTries_; }
    double waitRemaining() const { return waitRemaining_; }
    // A button of the open gate by name ("0" to "9", "cancel"), for tests
    // and scripts that tap it; none when the gate is closed.
    stage::Node* button(const std::string& name) const;
    nlohmann::json describe() const;

    // Taps the numbers asked, as a grown-up would (the script's
    // `java gate-answer`). An error when the gate is not open or waits.
    std::string answer();
    void cancel();

private:
    struct Button {
        std::string name;
        stage::Node* node = nullptr;
    };

    void open();
    void close();
    void newTask();
    void pressed(stage::Vec2 point);
    void numberTapped(int number);
    void wrongTry();
    void tick(double dt);
    void showProgress();
    void dimKeypad(bool dimmed);
    stage::Node* addButton(const std::string& name, const std::string& text, stage::Rect r,
                           float textSize);

    bool gateLeaving_;
    std::mt19937 numbers_{20260103u};
    std::array<int, kNumbers> task_{};
    int entered_ = 0;
    int wrongTries_ = 0;
    double waitRemaining_ = 0;
    GrownUpsPurpose purpose_ = GrownUpsPurpose::LeaveGame;
    std::function<void()> passed_;
    stage::NodePtr root_;
    stage::Node* overlayRoot_ = nullptr;
    stage::Label* taskLabel_ = nullptr;
    stage::Label* progressLabel_ = nullptr;
    std::vector<Button> buttons_;
};

} // namespace shaadi::javaside
