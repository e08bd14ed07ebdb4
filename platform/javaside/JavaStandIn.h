#pragma once

#include "platform/javaside/AdsMode.h"
#include "platform/javaside/JavaCalls.h"
#include "platform/javaside/NumbersGate.h"
#include "scene/Node.h"

#include <optional>

namespace stage {
class Label;
}

namespace shaadi::javaside {

// The app's Java side where there is no phone: the desktop program and the
// web page. It answers the static methods the game
// looks up and draws what a phone would show, in the director's overlay:
// the banner in the band the game leaves free at the bottom, a full-screen
// ad, a rewarded video with a 5 s countdown, and the alert dialogs. The ad,
// the video and the dialogs are modal: while one is shown, it takes every
// touch and key. The ad and the video send the game to the background while
// they are open. Escape closes an ad or the video early and dismisses a
// dialog without a button. The script's `java` commands act on the topmost
// overlay; the dump's `java` section shows what is open and every call made.
// AdsMode (--ads): Simulated shows ads until closed, Instant finishes them at
// once, Off makes their methods not found (dialogs still work).
class JavaStandIn : public JavaSide {
public:
    static constexpr double kVideoSeconds = 5.0;

    explicit JavaStandIn(AdsMode mode = AdsMode::Simulated);
    ~JavaStandIn() override;
    // The newest stand-in (the one the script commands reach), if any.
    static JavaStandIn* newest();

    // Draws into the current director's overlay and keeps its clock; call
    // it whenever the director has been made afresh (a launch in a test).
    void attach();

    std::unique_ptr<JavaMethod> findStaticMethod(const std::string& classPath,
                                                 const std::string& name,
                                                 const std::string& signature) override;

    enum class Kind { Ad, Video, Alert };
    bool bannerShown() const { return banner_ != nullptr; }
    size_t openCount() const { return open_.size(); }
    std::optional<Kind> topmost() const;
    // Seconds the topmost video has left to run.
    double videoRemaining() const;
    // A button of the topmost overlay by its name ("close", "yes", "no",
    // "other"), for tests that tap it; none when it has no such button.
    stage::Node* topmostButton(const std::string& name) const;
    const std::vector<JavaCall>& calls() const { return calls_; }
    // The grown-ups' gate this Java side installs for the game.
    NumbersGate& gate() { return gate_; }

    // What the script's `java` commands do; an empty string or an error.
    std::string runCommand(const std::vector<std::string>& args);
    // Whether the words make a `java` command, whatever is shown: judged
    // when a script is read. An empty string or an error.
    static std::string checkCommand(const std::vector<std::string>& args);
    nlohmann::json describe() const;

    // Told of every answer given to the stand-in (an ad or a video closed, a
    // dialog's button, Escape), in the words of the script's `java` command
    // that gives the same answer: {"close-ad"}, {"alert", "yes"}. A video
    // whose countdown runs out is no answer: its replay runs out too.
    using AnswerObserver = std::function<void(const std::vector<std::string>& words)>;
    void setAnswerObserver(AnswerObserver observer) { answerObserver_ = std::move(observer); }

private:
    struct Button {
        std::string name;
        stage::Node* node = nullptr;
        int index = 0; // the dialog's report
    };
    struct Overlay {
        Kind kind = Kind::Ad;
        stage::NodePtr root;
        std::string alertId;
        std::vector<std::string> texts; // a dialog's five texts
        std::vector<Button> buttons;
        stage::Label* countdown = nullptr;
        double remaining = 0;
    };

    std::string answer(JavaEntry entry, const std::vector<std::string>& args);
    void showBanner();
    void hideBanner();
    void openAd();
    void openVideo();
    std::string openAlert(const std::vector<std::string>& texts);

    void push(Overlay overlay);
    void close(stage::Node* root, std::optional<int> alertAnswer, bool videoFinished,
               bool answered = true);
    Overlay* find(stage::Node* root);
    void makeModal(Overlay& overlay);
    void pressed(stage::Node* root, stage::Vec2 point);
    void escape(stage::Node* root);
    void tick(double dt);
    void coverGame(bool covered);
    stage::Node* addButton(Overlay& overlay, const std::string& name, const std::string& text,
                           stage::Rect box, int index);

    AdsMode mode_;
    NumbersGate gate_;
    std::vector<JavaCall> calls_;
    std::vector<Overlay> open_; // bottom to top
    stage::NodePtr banner_;
    stage::Node* overlayRoot_ = nullptr;
    int covering_ = 0;
    int alertCounter_ = 0;
    AnswerObserver answerObserver_;
};

} // namespace shaadi::javaside
