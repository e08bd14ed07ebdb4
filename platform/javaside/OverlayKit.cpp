/*
 * Supplies the parts of an overlay: boxes and labels to look at, and a pair of swallowing
 * listeners, tied to its root node, that turn input into the caller's two callbacks.
 */
#include "platform/javaside/OverlayKit.h"

#include "events/Listener.h"
#include "runtime/Director.h"
#include "scene/Label.h"

namespace shaadi::javaside {

stage::RefPtr<stage::ColorLayer> box(stage::Rect r, stage::Color4B colour) {
    auto layer = stage::ColorLayer::create(colour);
    layer->setContentSize(r.size);
    layer->setPosition(r.origin);
    return layer;
}

// The parent keeps the label and the caller gets no handle to it, so text that must change later
// needs a label of its own.
void addText(stage::Node* parent, const std::string& text, stage::Vec2 at, float size,
             stage::Color4B colour) {
    auto label = stage::Label::create(text, size, colour);
    label->setPosition(at);
    parent->addChild(label);
}

// Both callbacks are called without a check, so neither may be empty.
void makeModal(stage::Node* root, std::function<void(stage::Vec2 point)> touchEnded,
               std::function<void()> back) {
    stage::EventDispatcher& events = stage::Director::instance().eventDispatcher();
    auto touches = stage::TouchListener::create();
    touches->swallowTouches = true;
    // Claims a touch wherever it begins, even outside the drawn boxes.
    touches->onBegan = [](stage::Touch&) { return true; };
    touches->onEnded = [touchEnded = std::move(touchEnded)](stage::Touch& t) {
        touchEnded(t.location);
    };
    events.addListener(touches, root);
    auto keys = stage::KeyListener::create();
    keys->swallowKeys = true;
    // A press does nothing; back waits for the release.
    keys->onPressed = [](stage::KeyCode) {};
    keys->onReleased = [back = std::move(back)](stage::KeyCode code) {
        if (code == stage::KeyCode::Back)
            back();
    };
    events.addListener(keys, root);
}

} // namespace shaadi::javaside
