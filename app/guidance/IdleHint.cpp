#include "app/guidance/IdleHint.h"

#include "actions/Actions.h"
#include "app/guidance/Placement.h"
#include "app/mechanics/Layout.h"
#include "runtime/Director.h"
#include "scene/Sprite.h"
#include "services/Services.h"
#include "services/Settings.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace shaadi::guidance {

using stage::Vec2;

namespace {

bool gRunAllowsHints = true;

// Over everything a screen shows, its celebrations and a finish included.
constexpr int kHandZ = 5000;
constexpr const char* kClockKey = "idleHintClock";
// The clock looks in ten times a second: a hand within a tenth of a second
// of its time is as good as on time, and a screen pays nothing most frames.
constexpr float kClockStep = 0.1f;
// The tip of the pointing finger in the hand's picture: it touches the point shown.
constexpr Vec2 kFingertip{0.36f, 0.923f};
// A screen with nothing to suggest is asked again this much later.
constexpr double kAskAgainSeconds = 0.5;
constexpr double kFadeSeconds = 0.2;
// The hand pressing down, as a finger does on the glass.
constexpr float kPressed = 0.85f;

stage::Director& director() {
    return stage::Director::instance();
}

stage::ActionPtr pressTo(Vec2 scale, float k) {
    return stage::scaleTo(0.15, scale.x * k, scale.y * k);
}

// From the tool to its target with the finger down, again and again.
stage::ActionPtr glideLoop(Vec2 from, Vec2 to, Vec2 scale) {
    return stage::repeatForever(stage::sequence({
        stage::moveTo(0, from),
        stage::fadeIn(0.25),
        pressTo(scale, kPressed),
        stage::moveTo(1.0, to),
        stage::delay(0.25),
        pressTo(scale, 1),
        stage::fadeOut(0.3),
        stage::delay(0.5),
    }));
}

// Two taps on the spot, again and again.
stage::ActionPtr tapLoop(Vec2 scale) {
    return stage::repeatForever(stage::sequence({
        stage::fadeIn(0.25),
        pressTo(scale, kPressed),
        pressTo(scale, 1),
        stage::delay(0.15),
        pressTo(scale, kPressed),
        pressTo(scale, 1),
        stage::delay(0.35),
        stage::fadeOut(0.3),
        stage::delay(0.5),
    }));
}

class IdleHint {
public:
    IdleHint(GameLayer* screen, HintRule rule) : screen_(screen), rule_(std::move(rule)) {}

    void tick(float dt) {
        if (!screenListens()) {
            touched();
            return;
        }
        if (hand_)
            return;
        idle_ += dt;
        if (idle_ + 1e-6 < kIdleSeconds)
            return;
        if (const std::optional<Gesture> gesture = nextGesture())
            show(*gesture);
        else
            idle_ = kIdleSeconds - kAskAgainSeconds;
    }

    // The player touched: the hand fades and the clock starts again.
    void touched() {
        idle_ = 0;
        if (!hand_)
            return;
        hand_->stopAllActions();
        hand_->runAction(stage::sequence({stage::fadeOut(kFadeSeconds), stage::removeSelf()}));
        hand_ = nullptr;
    }

private:
    bool screenListens() const {
        return director().eventDispatcher().isEnabled() && !director().isTouchDown() &&
               !screen_->isLeaving() && !screen_->touchGateClosed();
    }

    std::optional<Gesture> nextGesture() const {
        for (const Gesture& g : rule_())
            if (g.from && canTouchNow(g.from))
                return g;
        return std::nullopt;
    }

    void show(const Gesture& gesture) {
        auto hand = stage::Sprite::create(kHandImage);
        hand->setName(kHandName);
        hand->setAnchorPoint(kFingertip);
        const Vec2 scale = unsqueezedUnder(screen_);
        hand->setScale(scale.x, scale.y);
        hand->setOpacity(0);
        const Vec2 from = centreIn(screen_, gesture.from);
        hand->setPosition(from);
        screen_->addChild(hand, kHandZ);
        hand->runAction(gesture.to ? glideLoop(from, centreIn(screen_, gesture.to), scale)
                                   : tapLoop(scale));
        hand_ = hand.get();
    }

    GameLayer* screen_;
    HintRule rule_;
    stage::Sprite* hand_ = nullptr; // the screen owns it
    double idle_ = 0;
};

bool onScreen(Vec2 world) {
    const stage::Size visible = director().visibleSize();
    return world.x >= 0 && world.y >= 0 && world.x <= visible.width && world.y <= visible.height;
}

} // namespace

Gestures onPanel(const PagedPanel& panel, const std::vector<stage::Node*>& wanted,
                 stage::Node* target) {
    if (wanted.empty())
        return {};
    stage::Node* next = wanted.front();
    const Gesture onIt = target ? glide(next, target) : tap(next);
    const auto& pages = panel.pages();
    const auto page = std::find_if(pages.begin(), pages.end(), [next](const PagedPanel::Page& p) {
        return std::find(p.begin(), p.end(), next) != p.end();
    });
    if (page == pages.end())
        return {onIt};
    const int at = static_cast<int>(page - pages.begin());
    if (at == panel.page())
        return {onIt};
    return {tap(at < panel.page() ? panel.arrows().back : panel.arrows().forward)};
}

bool canTouchNow(const stage::Node* node) {
    if (!node || !node->parent() || node->opacity() != kEnabledOpacity)
        return false;
    for (const stage::Node* n = node; n; n = n->parent())
        if (!n->isVisible() || n->scaleX() == 0 || n->scaleY() == 0)
            return false;
    return onScreen(node->parent()->convertToWorldSpace(node->boundingBox().center()));
}

void showIdleHints(GameLayer* screen, HintRule rule) {
    if (!hintsOn())
        return;
    auto hint = std::make_shared<IdleHint>(screen, std::move(rule));
    screen->schedule([hint](float dt) { hint->tick(dt); }, kClockKey, kClockStep);
    // Never claims: the touch goes on to the screen's own listener as before.
    auto listener = stage::TouchListener::create();
    listener->onBegan = [hint](stage::Touch&) {
        hint->touched();
        return false;
    };
    director().eventDispatcher().addListener(listener, screen);
}

void guideChoices(GameLayer* screen, std::vector<Choice> choices) {
    for (const Choice& choice : choices)
        badgeIf(choice.button, isDone(choice.activity));
    showIdleHints(screen, [choices] {
        Gestures gestures;
        for (const Choice& choice : choices)
            if (!isDone(choice.activity))
                gestures.push_back(tap(choice.button));
        return gestures;
    });
}

bool hintsOn() {
    return gRunAllowsHints && stage::services().settings->getBool(kHintsSetting, true);
}

void allowHintsThisRun(bool allowed) {
    gRunAllowsHints = allowed;
}

} // namespace shaadi::guidance
