/*
 * Answers the game's static Java calls without a phone by drawing pretend ads, videos and dialogs
 * as nodes in the director's overlay. A lookup yields a method object that records the call and
 * passes it to answer, which opens an overlay or reports back directly, depending on the mode.
 * Open overlays sit in open_, keyed by their root node; button touches, Escape, script commands
 * and the video clock lead to close, which takes the entry out and then calls back into the game.
 * The overlay root must belong to the present director before anything is drawn, and
 * findStaticMethod sees to that.
 */
#include "platform/javaside/JavaStandIn.h"

#include "app/Bridge.h"
#include "platform/javaside/OverlayKit.h"
#include "platform/javaside/PlatformTicks.h"
#include "qa/Registry.h"
#include "runtime/Application.h"
#include "runtime/Director.h"
#include "scene/Label.h"
#include "scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace shaadi::javaside {
namespace {

// The stand-in the script commands and the dump reach (the newest one).
JavaStandIn* current = nullptr;

// The positions below are in this space, with y growing upward from the bottom edge. The X button
// at {672, 928, 80, 80} thus ends at 752 x 1008, 16 short of the right and top edges.
constexpr stage::Size kDesign{768, 1024};
// The band of 5.5 % of the height the squeezed game leaves at the bottom.
constexpr float kBannerHeight = 1024 * 0.055f;

stage::Director& director() {
    return stage::Director::instance();
}

const char* kindName(JavaStandIn::Kind kind) {
    switch (kind) {
    case JavaStandIn::Kind::Ad:
        return "ad";
    case JavaStandIn::Kind::Video:
        return "video";
    case JavaStandIn::Kind::Alert:
        return "alert";
    }
    return "";
}

// The `java` command that gives the same answer.
std::vector<std::string> answerWords(JavaStandIn::Kind kind, std::optional<int> alertAnswer,
                                     bool videoFinished) {
    switch (kind) {
    case JavaStandIn::Kind::Ad:
        return {"close-ad"};
    case JavaStandIn::Kind::Video:
        return {videoFinished ? "video-done" : "video-closed"};
    case JavaStandIn::Kind::Alert:
        break;
    }
    // The neutral button reports what a dismissal does.
    const int answer = alertAnswer.value_or(kNeutralButton);
    // An index of -1 gives "yes" and -2 gives "no"; -3 or no index gives "dismiss". These are the
    // words checkCommand accepts, so an observed answer can be fed back through runCommand.
    return {"alert", answer == kPositiveButton   ? "yes"
                     : answer == kNegativeButton ? "no"
                                                 : "dismiss"};
}

} // namespace

JavaStandIn::JavaStandIn(AdsMode mode) : mode_(mode), gate_(mode == AdsMode::Family) {
    current = this;
    setJavaSide(this);
    setGrownUpsGate(&gate_);
    auto& registry = stage::qa::Registry::instance();
    registry.addSection("java", [] { return current ? current->describe() : nlohmann::json(); });
    registry.addCommand(
        "java",
        [](const std::vector<std::string>& args) {
            return current ? current->runCommand(args) : std::string("no Java side");
        },
        &JavaStandIn::checkCommand);
}

JavaStandIn::~JavaStandIn() {
    if (current == this)
        current = nullptr;
    if (javaSide() == this)
        setJavaSide(nullptr);
    if (grownUpsGate() == &gate_)
        setGrownUpsGate(nullptr);
    // The tick callback captures this, so it has to go before the object does.
    PlatformTicks::remove(this);
}

JavaStandIn* JavaStandIn::newest() {
    return current;
}

// Starts over on the current overlay. Handles to the previous nodes are dropped without closing
// them, so no answer, VideoDone or dismissal is reported for overlays that were open; the recorded
// calls and the dialog counter are kept.
void JavaStandIn::attach() {
    open_.clear();
    banner_.reset();
    covering_ = 0;
    overlayRoot_ = director().overlay();
    PlatformTicks::set(this, [this](double dt) { tick(dt); });
    gate_.attach();
}

// ---- the methods ----------------------------------------------------------------

std::unique_ptr<JavaMethod> JavaStandIn::findStaticMethod(const std::string& classPath,
                                                          const std::string& name,
                                                          const std::string& signature) {
    const JavaEntry entry = javaEntryOf(classPath, name, signature);
    if (entry == JavaEntry::None || (mode_ == AdsMode::Off && isAdEntry(entry)))
        return nullptr;
    // A different overlay node means the director was made afresh, and the nodes held here belong
    // to the previous one. Checking at lookup time puts the new root in place before the returned
    // method draws into it.
    if (overlayRoot_ != director().overlay())
        attach();
    return std::make_unique<FunctionMethod>(
        [this, entry,
         call = JavaCall{classPath, name, signature, {}}](const std::vector<std::string>& args) {
            JavaCall made = call;
            made.args = args;
            // Recorded before it is answered: answering a video may run VideoDone at once, and
            // calls the game makes from there must come later in the list.
            calls_.push_back(std::move(made));
            return answer(entry, args);
        });
}

// Only a dialog returns something, the id under which its dismissal is reported later; the other
// entries return an empty string.
std::string JavaStandIn::answer(JavaEntry entry, const std::vector<std::string>& args) {
    switch (entry) {
    case JavaEntry::ShowAd:
        showBanner();
        break;
    case JavaEntry::HideAd:
        hideBanner();
        break;
    case JavaEntry::Interstitial:
    case JavaEntry::FullAdChartboost:
        openAd();
        break;
    case JavaEntry::RewardedVideo:
        openVideo();
        break;
    case JavaEntry::Alert:
        return openAlert(args);
    case JavaEntry::None:
        break;
    }
    return "";
}

void JavaStandIn::showBanner() {
    if (mode_ == AdsMode::Family) {
        // The band is the game's own art; the banner room is ready all the same.
        ScaleMyView(true);
        return;
    }
    // Repeated showAd calls keep the one banner and do not scale the view again.
    if (banner_)
        return;
    banner_ = box({0, 0, kDesign.width, kBannerHeight}, {36, 36, 52, 255});
    addText(banner_.get(), "Advertisement", {kDesign.width / 2, kBannerHeight / 2}, 22);
    overlayRoot_->addChild(banner_, -1);
    ScaleMyView(true);
}

void JavaStandIn::hideBanner() {
    // Family mode never creates a banner, so there this returns at once.
    if (!banner_)
        return;
    banner_->removeFromParent();
    banner_.reset();
}

void JavaStandIn::openAd() {
    if (mode_ == AdsMode::Instant || mode_ == AdsMode::Family)
        return; // shown and closed at once: the game never notices
    Overlay ad;
    ad.kind = Kind::Ad;
    ad.root = box({0, 0, kDesign.width, kDesign.height}, {24, 24, 40, 255});
    addText(ad.root.get(), "Full-screen ad", {384, 560}, 44);
    addText(ad.root.get(), "Escape or X closes it", {384, 480}, 24);
    addButton(ad, "close", "X", {672, 928, 80, 80}, 0);
    push(std::move(ad));
}

void JavaStandIn::openVideo() {
    if (mode_ == AdsMode::Instant || mode_ == AdsMode::Family) {
        // Here the reward is reported before the game's own call has returned, whereas a shown
        // video reports it later, from close.
        VideoDone();
        return;
    }
    Overlay video;
    video.kind = Kind::Video;
    video.remaining = kVideoSeconds;
    video.root = box({0, 0, kDesign.width, kDesign.height}, {12, 40, 24, 255});
    addText(video.root.get(), "Rewarded video", {384, 600}, 44);
    auto countdown = stage::Label::create("5", 96);
    countdown->setPosition(384, 460);
    video.root->addChild(countdown);
    // The label belongs to the video's root node. This bare pointer is good for as long as the
    // overlay entry holds that root, and tick writes the seconds through it.
    video.countdown = countdown.get();
    addButton(video, "close", "X", {672, 928, 80, 80}, 0);
    push(std::move(video));
}

std::string JavaStandIn::openAlert(const std::vector<std::string>& texts) {
    Overlay alert;
    alert.kind = Kind::Alert;
    alert.alertId = "alert-" + std::to_string(++alertCounter_);
    alert.texts = texts;
    // Pads a short list with empty texts and drops extra ones, so the indices 0 to 4 used here and
    // in describe are in range for whatever the game passed.
    alert.texts.resize(5);
    alert.root = box({0, 0, kDesign.width, kDesign.height}, {0, 0, 0, 140});
    alert.root->addChild(box({84, 352, 600, 320}, {240, 240, 240, 255}));
    const stage::Color4B ink{20, 20, 20, 255};
    addText(alert.root.get(), alert.texts[0], {384, 630}, 32, ink);
    addText(alert.root.get(), alert.texts[1], {384, 550}, 26, ink);
    // As the platform lays them out: neutral, negative, positive; a button
    // without text is left out.
    const struct {
        // The name is what scripts and topmostButton look for, text is the position in the five
        // texts, and index is reported on a tap. With width 180 the buttons span 104 to 284, 294
        // to 474 and 484 to 664, inside the panel's 84 to 684.
        const char* name;
        size_t text;
        int index;
        float x;
    } slots[] = {{"other", 4, kNeutralButton, 104},
                 {"no", 2, kNegativeButton, 294},
                 {"yes", 3, kPositiveButton, 484}};
    for (const auto& s : slots)
        if (!alert.texts[s.text].empty())
            addButton(alert, s.name, alert.texts[s.text], {s.x, 372, 180, 80}, s.index);
    // Copied out first, because the move on the next line empties the overlay.
    const std::string id = alert.alertId;
    push(std::move(alert));
    return id;
}

// The rectangle is in the coordinates of the overlay's root, where pressed tests the touch point,
// while the text is centred in the button's own. The index matters for dialogs only; ads and
// videos pass 0 and ignore it.
stage::Node* JavaStandIn::addButton(Overlay& overlay, const std::string& name,
                                    const std::string& text, stage::Rect r, int index) {
    auto button = box(r, {90, 90, 130, 255});
    addText(button.get(), text, {r.size.width / 2, r.size.height / 2}, 28);
    overlay.root->addChild(button);
    overlay.buttons.push_back({name, button.get(), index});
    return button.get();
}

// ---- open and close -------------------------------------------------------------------

void JavaStandIn::push(Overlay overlay) {
    // The handlers and the cover flag are taken from the overlay before it is moved into open_.
    // The game goes to the background last, when the entry is already in place.
    makeModal(overlay);
    overlayRoot_->addChild(overlay.root);
    const bool covers = overlay.kind != Kind::Alert;
    open_.push_back(std::move(overlay));
    if (covers)
        coverGame(true);
}

void JavaStandIn::makeModal(Overlay& overlay) {
    // The handlers capture the root node and not the Overlay, whose address changes when open_
    // grows or loses an entry. They look the entry up again by root on each event.
    stage::Node* root = overlay.root.get();
    javaside::makeModal(
        root, [this, root](stage::Vec2 point) { pressed(root, point); },
        [this, root] { escape(root); });
}

// The result points into open_ and is valid only until an overlay is opened or closed.
JavaStandIn::Overlay* JavaStandIn::find(stage::Node* root) {
    for (Overlay& o : open_)
        if (o.root.get() == root)
            return &o;
    return nullptr;
}

void JavaStandIn::pressed(stage::Node* root, stage::Vec2 point) {
    Overlay* o = find(root);
    if (!o)
        return;
    for (const Button& b : o->buttons) {
        if (!b.node->boundingBox().contains(point))
            continue;
        if (o->kind == Kind::Alert)
            close(root, b.index, false);
        else
            close(root, std::nullopt, false);
        // close has erased the entry, so o and b no longer point to anything and the loop must not
        // go on.
        return;
    }
}

void JavaStandIn::escape(stage::Node* root) {
    Overlay* o = find(root);
    if (!o)
        return;
    close(root, o->kind == Kind::Alert ? std::optional<int>(kNeutralButton) : std::nullopt, false);
}

// Takes the overlay down first, then reports, as the phone's Java side does
// once its dialog or ad screen has gone.
void JavaStandIn::close(stage::Node* root, std::optional<int> alertAnswer, bool videoFinished,
                        bool answered) {
    // A root that is no longer open is ignored, so an overlay is reported at most once.
    auto it = std::find_if(open_.begin(), open_.end(),
                           [root](const Overlay& o) { return o.root.get() == root; });
    if (it == open_.end())
        return;
    // The copy keeps the root node and the dialog id alive after the erase. The callbacks below
    // may open further overlays and change open_, so nothing after this point uses the iterator.
    const Overlay closed = *it;
    open_.erase(it);
    closed.root->removeFromParent();
    // The observer hears of the answer before the game does, so whatever the game does in response
    // comes after it. The game also leaves the background before VideoDone runs.
    if (answered && answerObserver_)
        answerObserver_(answerWords(closed.kind, alertAnswer, videoFinished));
    if (closed.kind != Kind::Alert)
        coverGame(false);
    if (videoFinished)
        VideoDone();
    if (closed.kind == Kind::Alert && alertAnswer)
        alertDidDismiss(closed.alertId, *alertAnswer);
}

// Counts covering overlays so that only the first and the last switch the game. An ad opened over
// a video takes the count 0, 1, 2 and back 1, 0: backgroundBegins runs at the first step and
// backgroundEnds at the last.
void JavaStandIn::coverGame(bool covered) {
    const int before = covering_;
    covering_ += covered ? 1 : -1;
    stage::Application* app = stage::Application::instance();
    if (!app)
        return;
    // A window minimised meanwhile holds the game in the background too: it
    // comes back only when both have ended.
    if (before == 0 && covering_ == 1)
        app->backgroundBegins();
    else if (before == 1 && covering_ == 0)
        app->backgroundEnds();
}

void JavaStandIn::tick(double dt) {
    // Finished videos are collected first, because close erases from open_ and would upset the
    // loop over it. Videos beneath another overlay count down too.
    std::vector<stage::Node*> finished;
    for (Overlay& o : open_) {
        if (o.kind != Kind::Video)
            continue;
        o.remaining = std::max(0.0, o.remaining - dt);
        // Rounded up, so 4.2 seconds left reads 5 and 0.3 reads 1; 0 appears only when the time is
        // used up.
        if (o.countdown)
            o.countdown->setString(std::to_string(static_cast<int>(std::ceil(o.remaining))));
        // The small margin ends the video even if repeated subtraction leaves a tiny remainder
        // above zero.
        if (o.remaining <= 1e-6)
            finished.push_back(o.root.get());
    }
    for (stage::Node* root : finished)
        close(root, std::nullopt, true, false);
}

// ---- looking and scripting -----------------------------------------------------------

std::optional<JavaStandIn::Kind> JavaStandIn::topmost() const {
    if (open_.empty())
        return std::nullopt;
    return open_.back().kind;
}

double JavaStandIn::videoRemaining() const {
    for (auto it = open_.rbegin(); it != open_.rend(); ++it)
        if (it->kind == Kind::Video)
            return it->remaining;
    return 0;
}

stage::Node* JavaStandIn::topmostButton(const std::string& name) const {
    if (open_.empty())
        return nullptr;
    for (const Button& b : open_.back().buttons)
        if (b.name == name)
            return b.node;
    return nullptr;
}

std::string JavaStandIn::checkCommand(const std::vector<std::string>& args) {
    const std::string what = args.empty() ? "" : args[0];
    if (what == "video-done" || what == "video-closed" || what == "close-ad" ||
        what == "gate-answer")
        return args.size() == 1 ? "" : "java " + what + " takes no more words";
    if (what == "alert") {
        const std::string answer = args.size() == 2 ? args[1] : "";
        return answer == "yes" || answer == "no" || answer == "dismiss"
                   ? ""
                   : "java alert: answer yes, no or dismiss";
    }
    return "java: unknown command '" + what + "'";
}

std::string JavaStandIn::runCommand(const std::vector<std::string>& args) {
    // Checking first guarantees that args[0] exists, and args[1] too for an alert.
    if (std::string error = checkCommand(args); !error.empty())
        return error;
    const std::string what = args[0];
    // The gate keeps its own overlay outside open_, so it is handled before looking at the topmost
    // entry.
    if (what == "gate-answer")
        return gate_.answer();
    const auto top = topmost();
    // Null when nothing is open, but then top is empty and differs from each kind tested below, so
    // the command returns an error before root is used.
    stage::Node* root = open_.empty() ? nullptr : open_.back().root.get();
    if (what == "video-done" || what == "video-closed") {
        if (top != Kind::Video)
            return "java " + what + ": no video is shown on top";
        close(root, std::nullopt, what == "video-done");
        return "";
    }
    if (what == "close-ad") {
        if (top != Kind::Ad)
            return "java close-ad: no full-screen ad is shown on top";
        close(root, std::nullopt, false);
        return "";
    }
    if (what == "alert") {
        if (top != Kind::Alert)
            return "java alert: no dialog is shown on top";
        const std::string answer = args[1];
        if (answer == "dismiss") {
            close(root, kNeutralButton, false);
            return "";
        }
        // A dialog leaves out buttons without text, so "yes" or "no" may have nothing to press.
        // Dismissing needs no button.
        if (!topmostButton(answer))
            return "java alert " + answer + ": the dialog has no such button";
        close(root, answer == "yes" ? kPositiveButton : kNegativeButton, false);
    }
    return "";
}

nlohmann::json JavaStandIn::describe() const {
    nlohmann::json j;
    j["banner"] = bannerShown();
    j["calls"] = nlohmann::json::array();
    for (const JavaCall& c : calls_)
        j["calls"].push_back(toJson(c));
    j["overlays"] = nlohmann::json::array();
    j["dialogs"] = nlohmann::json::array();
    j["video"] = nullptr;
    j["gate"] = gate_.describe();
    for (const Overlay& o : open_) {
        j["overlays"].push_back(kindName(o.kind));
        if (o.kind == Kind::Alert)
            j["dialogs"].push_back({{"id", o.alertId},
                                    {"title", o.texts[0]},
                                    {"message", o.texts[1]},
                                    {"cancel", o.texts[2]},
                                    {"confirm", o.texts[3]},
                                    {"other", o.texts[4]}});
        // With several videos open the last one written, the topmost, stays, in agreement with
        // videoRemaining.
        if (o.kind == Kind::Video)
            j["video"] = {{"remaining", o.remaining}};
    }
    return j;
}

} // namespace shaadi::javaside
