/*
 * Brings touches and the back key to the screens and guards the way out of a screen. Touches pass
 * through beginTouch or followTouch, which put the layer's own coordinates in touchPoint before a
 * handler runs, so handlers and touches() work from that shared point. Once leaveTo has marked a
 * layer, it and the layers below it in the tree stop reacting. SceneBase switches input for the
 * whole dispatcher, OwnListenerLayer just for its own listeners.
 */
#include "app/SceneBase.h"

#include "actions/Actions.h"
#include "app/GameState.h"
#include "app/mechanics/Layout.h"
#include "core/Log.h"
#include "runtime/Director.h"

namespace shaadi {

namespace {

stage::Director& director() {
    return stage::Director::instance();
}

constexpr const char* kLeaveTimer = "leave";
constexpr const char* kTouchOnTimer = "TouchOn";
constexpr const char* kKeyBackTimer = "EnabledKeyBack";

} // namespace

// ---- GameLayer ---------------------------------------------------------------

bool GameLayer::init() {
    visibleSize = director().visibleSize();
    centre = {visibleSize.width * 0.5f, visibleSize.height * 0.5f};
    return true;
}

// The first call wins: a second one, or one from a layer inside a leaving screen, returns false
// and changes nothing. With afterSeconds at 0 or less the scene is replaced within this call,
// otherwise by a timer on this layer.
bool GameLayer::leaveTo(SceneFactory target, double fadeSeconds, double afterSeconds) {
    if (isLeaving())
        return false;
    leaving_ = true;
    setEventDispatch(false);
    // Holds the target and the fade by value, since the delayed call runs after leaveTo has
    // returned.
    auto replace = [target = std::move(target), fadeSeconds] {
        director().replaceScene(target(), fadeSeconds);
    };
    if (afterSeconds <= 0)
        replace();
    else
        scheduleOnce([replace](float) { replace(); }, kLeaveTimer,
                     static_cast<float>(afterSeconds));
    return true;
}

bool GameLayer::isLeaving() const {
    // Climbs through the parents, so a popup counts as leaving when the screen that holds it is. A
    // leaving child does not mark its parent.
    for (const stage::Node* n = this; n; n = n->parent())
        if (auto* layer = dynamic_cast<const GameLayer*>(n); layer && layer->leaving_)
            return true;
    return false;
}

void GameLayer::onKeyReleased(stage::KeyCode code) {
    if (code == stage::KeyCode::Back)
        onBackKey();
}

stage::RefPtr<stage::TouchListener> GameLayer::attachTouchListener(bool swallow) {
    auto listener = stage::TouchListener::create();
    listener->swallowTouches = swallow;
    // These callbacks hold a plain `this`, so the listener must not outlive the layer; it is
    // registered with the layer as its node.
    listener->onBegan = [this](stage::Touch& t) { return beginTouch(t); };
    listener->onMoved = [this](stage::Touch& t) { followTouch(t, &GameLayer::touchMoved); };
    listener->onEnded = [this](stage::Touch& t) { followTouch(t, &GameLayer::touchEnded); };
    listener->onCancelled = [this](stage::Touch& t) { followTouch(t, &GameLayer::touchCancelled); };
    director().eventDispatcher().addListener(listener, this);
    return listener;
}

stage::RefPtr<stage::KeyListener> GameLayer::attachKeyListener() {
    auto listener = stage::KeyListener::create();
    listener->onReleased = [this](stage::KeyCode code) {
        if (!isLeaving())
            onKeyReleased(code);
    };
    director().eventDispatcher().addListener(listener, this);
    return listener;
}

// A touch that lands while the gate is closed, or on a leaving screen, is
// claimed and ignored to its end, so its moves cannot act on what its
// beginning never chose.
bool GameLayer::beginTouch(stage::Touch& touch) {
    touchPoint = layerPointOf(touch);
    // Decided once, at the beginning. A gate that opens halfway does not revive an ignored touch,
    // and one that closes halfway does not stop an accepted one; leaving does stop it, as
    // followTouch checks that at each step.
    touchIgnored_ = isLeaving() || touchGateClosed();
    if (touchIgnored_)
        return true;
    return touchBegan(touch);
}

void GameLayer::followTouch(stage::Touch& touch, void (GameLayer::*step)(stage::Touch&)) {
    touchPoint = layerPointOf(touch);
    if (!touchIgnored_ && !isLeaving())
        (this->*step)(touch);
}

stage::Vec2 GameLayer::layerPointOf(const stage::Touch& touch) const {
    return convertToNodeSpace(director().toGL(touch.locationInView));
}

stage::Vec2 GameLayer::previousLayerPointOf(const stage::Touch& touch) const {
    return convertToNodeSpace(director().toGL(touch.previousLocationInView));
}

bool GameLayer::touches(const stage::Node* node) const {
    // A node or ancestor scaled to 0 shows nothing, and a scale of 0 cannot be inverted to convert
    // the point. This layer's own scale is not checked. The node must not be null.
    for (const stage::Node* n = node; n && n != this; n = n->parent())
        if (n->scaleX() == 0 || n->scaleY() == 0)
            return false;
    const stage::Node* parent = node->parent();
    if (!parent)
        return false;
    // The bounding box is compared in the parent's coordinates. touchPoint is already in this
    // layer's, so a direct child needs no conversion, while a deeper node's point goes through
    // world space.
    const stage::Vec2 local =
        parent == this ? touchPoint : parent->convertToNodeSpace(convertToWorldSpace(touchPoint));
    return node->boundingBox().contains(local);
}

bool GameLayer::touchesEnabled(const stage::Node* node) const {
    // The opacity must match exactly: a node still fading in, one step short of kEnabledOpacity,
    // does not count.
    return node->opacity() == kEnabledOpacity && touches(node);
}

bool GameLayer::touchGateClosed() const {
    const stage::Node* gate = touchGate();
    // A screen without a gate node is open. With one, any action running on it closes the gate.
    return gate && gate->numberOfRunningActions() > 0;
}

void GameLayer::setEventDispatch(bool enabled) {
    director().eventDispatcher().setEnabled(enabled);
}

// ---- SceneBase -----------------------------------------------------------------

void SceneBase::Enable_Keyback() {
    attachKeyListener();
}

void SceneBase::registerTouchListener() {
    attachTouchListener(false);
}

void SceneBase::registerListeners() {
    Enable_Keyback();
    registerTouchListener();
}

void SceneBase::TouchOn() {
    // A timer that fires after leaveTo must not reopen the dispatcher that leaveTo has shut.
    if (!isLeaving())
        setEventDispatch(true);
}

void SceneBase::TouchOff() {
    setEventDispatch(false);
}

void SceneBase::Touch_Method(float t) {
    // The delay does nothing but run: for t seconds the gate node has a running action, which is
    // what touchGateClosed looks for. Without a gate node no touch is held back.
    if (stage::Node* gate = touchGate())
        gate->runAction(stage::delay(t));
}

void SceneBase::squeezeForTallScreen() {
    if (!isIphone5)
        return;
    setScaleY(kTallSqueeze);
    // The scene's squeeze reaches its children too, so the background gets a stretch of its own
    // against it. bgSprite must exist by now on a tall screen.
    bgSprite->setScaleY(kBackgroundStretch);
}

bool SceneBase::onTouchBegan(stage::Touch&) {
    return true;
}
void SceneBase::onTouchMoved(stage::Touch&) {}
void SceneBase::onTouchEnded(stage::Touch&) {}
void SceneBase::onTouchCancelled(stage::Touch&) {
    stage::log("touch cancelled");
}

void SceneBase::onBackKey() {
    // Without a back target the key does nothing.
    if (backTarget_)
        leaveTo(backTarget_);
}

// ---- OwnListenerLayer ------------------------------------------------------------

void OwnListenerLayer::addOwnKeyListener(float enableAfter) {
    // The listener has to be stored first, because DisableKeyBack acts on keyListener and would do
    // nothing while that is empty.
    keyListener = attachKeyListener();
    DisableKeyBack();
    scheduleOnce([this](float) { EnabledKeyBack(); }, kKeyBackTimer, enableAfter);
}

void OwnListenerLayer::addOwnTouchListener(bool swallow) {
    touchListener = attachTouchListener(swallow);
}

void OwnListenerLayer::TouchOn() {
    if (touchListener)
        touchListener->setEnabled(true);
}

void OwnListenerLayer::TouchOff() {
    if (touchListener)
        touchListener->setEnabled(false);
}

void OwnListenerLayer::EnabledKeyBack() {
    if (keyListener)
        keyListener->setEnabled(true);
}

void OwnListenerLayer::DisableKeyBack() {
    if (keyListener)
        keyListener->setEnabled(false);
}

void OwnListenerLayer::Touch_Method(float t) {
    TouchOff();
    // Drops the timer of an earlier call, so the latest one decides. After a call with 2 and
    // another with 3 one second later, touches return at second 4, not at second 2.
    unschedule(kTouchOnTimer);
    scheduleOnce([this](float) { TouchOn(); }, kTouchOnTimer, t);
}

void OwnListenerLayer::touchEnded(stage::Touch& touch) {
    stage::log("Vec2(%.0f,%.0f)", touchPoint.x, touchPoint.y);
    onTouchEnded(touch);
}

// ---- LateListenerScene -------------------------------------------------------------

void LateListenerScene::scheduleTouchRegister() {
    // Until this delay has passed the scene has neither listener, so touches and the back key do
    // not reach its handlers.
    scheduleOnce([this](float) { setTouchRegister(); }, "setTouchRegister", kListenDelay);
}

void LateListenerScene::setTouchRegister() {
    attachTouchListener(false);
    attachKeyListener();
}

void LateListenerScene::onTouchesCancelled(stage::Touch&) {
    stage::log("touch cancelled");
}

} // namespace shaadi
