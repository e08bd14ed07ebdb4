/*
 * Puts a keypad question in front of an action: three different digits, written as words, must be
 * tapped in order before the stored callback runs. ask keeps the callback and opens the modal,
 * pressed turns touches into numberTapped or cancel, and a wrong digit deals a new task. Repeated
 * mistakes start a wait, counted down by the platform tick, during which number keys do nothing.
 * The node pointers are valid only while root_ is held, so close and attach clear them together.
 */
#include "platform/javaside/NumbersGate.h"

#include "platform/javaside/OverlayKit.h"
#include "platform/javaside/PlatformTicks.h"
#include "runtime/Director.h"
#include "scene/Label.h"
#include "services/Language.h"

#include <cmath>

namespace shaadi::javaside {
namespace {

// Indexed by the digit itself, so the order matters.
constexpr const char* kNumberWords[] = {"zero", "one", "two",   "three", "four",
                                        "five", "six", "seven", "eight", "nine"};

constexpr stage::Color4B kInk{40, 30, 60, 255};
constexpr stage::Color4B kKey{70, 60, 120, 255};
constexpr uint8_t kDimmedOpacity = 90;

// The keypad as a phone's: 1 2 3 / 4 5 6 / 7 8 9 / 0, each key 140 x 96.
constexpr float kKeyWidth = 140, kKeyHeight = 96;
constexpr float kColumns[] = {224, 384, 544};
constexpr float kRows[] = {600, 490, 380, 270};

// Zero is placed by hand because the formula starts from number - 1. For 6, 5 % 3 = 2 gives x 544
// and 5 / 3 = 1 gives y 490.
stage::Vec2 keyCentre(int number) {
    if (number == 0)
        return {kColumns[1], kRows[3]};
    return {kColumns[(number - 1) % 3], kRows[(number - 1) / 3]};
}

const char* purposeName(GrownUpsPurpose purpose) {
    switch (purpose) {
    case GrownUpsPurpose::Corner:
        return "corner";
    case GrownUpsPurpose::TakeOut:
        return "take-out";
    case GrownUpsPurpose::LeaveGame:
        break;
    }
    return "leave-game";
}

} // namespace

NumbersGate::~NumbersGate() {
    PlatformTicks::remove(this);
}

// Unlike a cancel, this also forgets the wrong tries and the wait. A pending callback is dropped
// without being run.
void NumbersGate::attach() {
    root_.reset();
    buttons_.clear();
    taskLabel_ = progressLabel_ = nullptr;
    passed_ = nullptr;
    wrongTries_ = 0;
    waitRemaining_ = 0;
    overlayRoot_ = stage::Director::instance().overlay();
    PlatformTicks::set(this, [this](double dt) { tick(dt); });
}

void NumbersGate::ask(GrownUpsPurpose purpose, std::function<void()> passed) {
    if (purpose == GrownUpsPurpose::LeaveGame && !gateLeaving_) {
        if (passed)
            passed();
        return;
    }
    if (isOpen())
        return; // one question at a time: a second tap asks nothing more
    // Has to come before the callback is stored, since attach clears passed_.
    if (overlayRoot_ != stage::Director::instance().overlay())
        attach();
    purpose_ = purpose;
    passed_ = std::move(passed);
    open();
}

// The wrong tries and the wait outlive a cancel: closing and asking again
// is no way around them.
void NumbersGate::open() {
    root_ = box({0, 0, 768, 1024}, {20, 16, 40, 235});
    root_->setName("grownUpsGate");
    root_->addChild(box({64, 72, 640, 856}, {250, 244, 232, 255}));
    addText(root_.get(), "For grown-ups", {384, 872}, 38, kInk);
    addText(root_.get(), "Tap the numbers", {384, 800}, 30, kInk);
    auto task = stage::Label::create("", 34, {190, 30, 90, 255});
    task->setPosition(384, 748);
    root_->addChild(task);
    taskLabel_ = task.get();
    auto progress = stage::Label::create("", 30, kInk);
    progress->setPosition(384, 680);
    root_->addChild(progress);
    progressLabel_ = progress.get();
    for (int number = 0; number <= 9; ++number) {
        const stage::Vec2 c = keyCentre(number);
        // Turns the centre into a corner: key 5, centred at 384 x 490, starts at 314 x 442.
        addButton(std::to_string(number), std::to_string(number),
                  {c.x - kKeyWidth / 2, c.y - kKeyHeight / 2, kKeyWidth, kKeyHeight}, 48);
    }
    addButton("cancel", "Cancel", {234, 100, 300, 80}, 32);
    makeModal(
        root_.get(), [this](stage::Vec2 point) { pressed(point); }, [this] { cancel(); });
    overlayRoot_->addChild(root_);
    // A wait left from an earlier opening still holds, so the new keys start dimmed. The keys and
    // both labels must exist by now, as these two calls write to them.
    dimKeypad(waitRemaining_ > 0);
    newTask();
}

// The name is what pressed reads back: "cancel" or a single digit. The node is owned by root_, and
// buttons_ keeps only a bare pointer.
stage::Node* NumbersGate::addButton(const std::string& name, const std::string& text, stage::Rect r,
                                    float textSize) {
    auto key = box(r, kKey);
    key->setName("gate_" + name);
    addText(key.get(), text, {r.size.width / 2, r.size.height / 2}, textSize);
    root_->addChild(key);
    buttons_.push_back({name, key.get()});
    return key.get();
}

// Leaves passed_ alone: cancel drops it, and numberTapped takes it out beforehand. Calling this
// with no gate open does nothing harmful.
void NumbersGate::close() {
    if (root_)
        root_->removeFromParent();
    root_.reset();
    buttons_.clear();
    taskLabel_ = progressLabel_ = nullptr;
}

// Three different numbers, from the gate's own generator: the game's random
// source, and so everything a replay depends on, stays untouched.
void NumbersGate::newTask() {
    std::array<bool, 10> used{};
    for (int& number : task_) {
        // Draws again while the digit is already taken; at most two of the ten are, so a free one
        // turns up soon.
        do
            number = static_cast<int>(numbers_() % 10);
        while (used[static_cast<size_t>(number)]);
        used[static_cast<size_t>(number)] = true;
    }
    entered_ = 0;
    if (taskLabel_)
        taskLabel_->setString(taskInWords());
    showProgress();
}

std::string NumbersGate::taskInWords() const {
    std::string words;
    for (size_t i = 0; i < task_.size(); ++i) {
        if (i > 0)
            words += ", ";
        words += kNumberWords[task_[i]];
    }
    return words;
}

void NumbersGate::showProgress() {
    if (!progressLabel_)
        return;
    if (waitRemaining_ > 0) {
        // The wait hides the progress line. Rounding up makes 2.3 seconds read 3.
        progressLabel_->setString(
            "Please wait " + std::to_string(static_cast<int>(std::ceil(waitRemaining_))) + " s");
        return;
    }
    std::string shown;
    // With task 4, 7, 1 and one digit entered this gives "4  _  _". The notice below goes away
    // with the first right digit of the new task.
    for (int i = 0; i < kNumbers; ++i)
        shown += (i > 0 ? "  " : "") + (i < entered_ ? std::to_string(task_[i]) : "_");
    if (wrongTries_ > 0 && entered_ == 0)
        shown = stage::Language::words("Not quite: new numbers") + "   " + shown;
    progressLabel_->setString(shown);
}

stage::Node* NumbersGate::button(const std::string& name) const {
    for (const Button& b : buttons_)
        if (b.name == name)
            return b.node;
    return nullptr;
}

void NumbersGate::pressed(stage::Vec2 point) {
    for (const Button& b : buttons_) {
        if (!b.node->boundingBox().contains(point))
            continue;
        if (b.name == "cancel")
            cancel();
        else
            numberTapped(std::stoi(b.name));
        // Either call may have closed the gate and emptied buttons_, so b must not be used again.
        return;
    }
}

void NumbersGate::numberTapped(int number) {
    if (waitRemaining_ > 0)
        return;
    // Order counts: for 3, 8, 5, tapping 3 and then 5 is a wrong try, and the digits already
    // entered are lost with the new task.
    if (number != task_[static_cast<size_t>(entered_)]) {
        wrongTry();
        return;
    }
    if (++entered_ < kNumbers) {
        showProgress();
        return;
    }
    // Gone first, then the way on: the page or the corner.
    wrongTries_ = 0;
    // Moved to a local so that close can finish before it runs. The callback may then call ask
    // again and find the gate closed, with passed_ free for the next question.
    auto passed = std::move(passed_);
    passed_ = nullptr;
    close();
    if (passed)
        passed();
}

void NumbersGate::wrongTry() {
    ++wrongTries_;
    // The count is not reset when a wait starts, so each further multiple of the limit brings
    // another one. It returns to zero on a pass or in attach.
    if (wrongTries_ % kWrongTriesBeforeWait == 0) {
        waitRemaining_ = kWaitSeconds;
        dimKeypad(true);
    }
    // Comes after the wait is set, so that the progress line shows the wait at once.
    newTask();
}

// Cancel keeps its full brightness because it still works during a wait. With the gate closed
// there are no buttons and nothing happens.
void NumbersGate::dimKeypad(bool dimmed) {
    for (const Button& b : buttons_)
        if (b.name != "cancel")
            b.node->setOpacity(dimmed ? kDimmedOpacity : 255);
}

// The wait runs on while the gate is closed.
void NumbersGate::tick(double dt) {
    if (waitRemaining_ <= 0)
        return;
    waitRemaining_ = std::max(0.0, waitRemaining_ - dt);
    if (waitRemaining_ <= 1e-6) {
        waitRemaining_ = 0;
        dimKeypad(false);
    }
    // Refreshes the seconds, or brings the blanks back once the wait is over; with the gate closed
    // there is no label and it returns at once.
    showProgress();
}

void NumbersGate::cancel() {
    passed_ = nullptr;
    close();
}

// Taps the digits still missing through numberTapped, so the callback runs just as it does after
// real touches. With one digit already entered, only the other two are tapped.
std::string NumbersGate::answer() {
    if (!isOpen())
        return "java gate-answer: no grown-ups' gate is shown";
    if (waitRemaining_ > 0)
        return "java gate-answer: the gate waits after three wrong tries";
    const auto numbers = task_;
    for (int i = entered_; i < kNumbers; ++i)
        numberTapped(numbers[static_cast<size_t>(i)]);
    return "";
}

nlohmann::json NumbersGate::describe() const {
    if (!isOpen())
        return nullptr;
    return {{"purpose", purposeName(purpose_)},
            {"task", task_},
            {"words", taskInWords()},
            {"entered", entered_},
            {"wrong", wrongTries_},
            {"wait", waitRemaining_}};
}

} // namespace shaadi::javaside
