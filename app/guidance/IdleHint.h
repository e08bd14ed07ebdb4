#pragma once

#include "app/SceneBase.h"
#include "app/guidance/Progress.h"
#include "app/mechanics/PagedPanel.h"

#include <functional>
#include <vector>

namespace shaadi::guidance {

// Idle hints. When the player has touched nothing for six seconds on a
// screen that would take a touch, a hand shows the next useful gesture: it
// glides from a usable tool to its target, or taps a button or a thumbnail,
// again and again, and fades at the next touch. Each screen names its hint
// in one line, the gestures it could suggest, best first:
//
//   guidance::showIdleHints(this, [this] {
//       return guidance::Gestures{guidance::tap(nextButton), guidance::glide(cone, limb)};
//   });
//
// The hand shows the first gesture whose first node the player can touch
// now (see canTouchNow); none: no hand, and the screen is asked again a
// moment later.
//
// Nothing here takes a touch from the node that would have had it. The hand
// has no listener and no screen tests it. The screen's layer gets one more
// touch listener, which never claims a touch, so every touch goes on to the
// screen's own listener exactly as before; it only notes that the player
// touched. Any touch that reaches the screen hides the hand and starts the
// clock again, also one the screen ignores because its gate is closed: the
// player is busy, and a hand under the finger would only be in the way.
// The clock runs only while the screen would take a touch (the event
// dispatch on, its gate open, not leaving, no finger down), on a timer key
// of its own on the layer: never on the layer's or the gate's actions, so
// the screen's gates see nothing of it.
//
// Hints are on unless the stored setting "hints" is false (a missing key
// means on) or this run has turned them off: the desktop's --no-hints,
// scripted QA runs and the game's tests, so that their scripts see no new
// node.
inline constexpr double kIdleSeconds = 6.0;
inline constexpr const char* kHintsSetting = "hints";
// The hand's node, for tests and QA dumps.
inline constexpr const char* kHandName = "idleHint";
inline constexpr const char* kHandImage = "Hint_Hand.png";

// What the hand shows: a glide from a tool to its target, or a tap on a node.
struct Gesture {
    stage::Node* from = nullptr;
    stage::Node* to = nullptr; // none: a tap on `from`
};
using Gestures = std::vector<Gesture>;
using HintRule = std::function<Gestures()>;

inline Gesture tap(stage::Node* node) {
    return {node, nullptr};
}
inline Gesture glide(stage::Node* tool, stage::Node* target) {
    return {tool, target};
}
inline void append(Gestures& to, const Gestures& more) {
    to.insert(to.end(), more.begin(), more.end());
}
// A tap on each of `nodes`, in their order.
template <class Nodes> Gestures tapEach(const Nodes& nodes) {
    Gestures gestures;
    for (stage::Node* node : nodes)
        gestures.push_back(tap(node));
    return gestures;
}
// A tap on each of `nodes` whose index k satisfies `wanted(k)`.
template <class Nodes, class Wanted> Gestures tapEachWhere(const Nodes& nodes, Wanted wanted) {
    Gestures gestures;
    size_t k = 0;
    for (stage::Node* node : nodes)
        if (wanted(k++))
            gestures.push_back(tap(node));
    return gestures;
}
// On a paged panel, towards the first of `wanted`: the gesture on it (a glide
// to `target`, or a tap without one) when its page shows, else a tap on the
// arrow that turns towards its page. Nothing wanted: no gesture.
Gestures onPanel(const PagedPanel& panel, const std::vector<stage::Node*>& wanted,
                 stage::Node* target = nullptr);

// The player can touch `node` now: it and everything above it are visible
// and not at scale 0, it is enabled (opacity 255), and its centre lies on
// the screen (not parked off it, nor on a panel slid away).
bool canTouchNow(const stage::Node* node);

// The screen's hint: from now on, while hints are on.
void showIdleHints(GameLayer* screen, HintRule rule);

// A screen that offers a choice of activities (the mehndi's hand and foot,
// the bride and the groom): a badge on each button whose activity is done,
// and the hint taps the first button whose activity is not.
struct Choice {
    stage::Node* button;
    Activity activity;
};
void guideChoices(GameLayer* screen, std::vector<Choice> choices);

// Hints as the setting and this run allow.
bool hintsOn();
// This run's own say: false keeps hints off whatever the setting says.
void allowHintsThisRun(bool allowed);

} // namespace shaadi::guidance
