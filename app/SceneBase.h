#pragma once

#include "core/Math.h"
#include "events/Listener.h"
#include "scene/Sprite.h"

#include <functional>

namespace shaadi {

// The skeleton every screen of the game follows. A screen is a full-screen
// layer; the forms below hold what the screens share, so that a screen's own
// class holds only what it adds:
//
//   class LevelScreen : public Screen<LevelScreen, SceneBase> {
//   public:
//       static constexpr const char* kClassName = "LevelScreen";
//       bool init() override;   // SceneBase::init() first
//       ...
//   };
//
// - SceneBase: the common screens (the app-wide dispatch as their on/off
//   switch, the touch gate on bgSprite, the back key by a target scene).
// - OwnListenerLayer: Loading_Screen, WebPoster and moregame, which keep and
//   switch their own listeners.
// - LateListenerScene: Spa_View, whose listeners arrive 2 s after init.

// Makes the scene a screen moves to (a screen's createScene()).
using SceneFactory = std::function<stage::RefPtr<stage::Scene>()>;

// What all three forms share: the touch point, the back key on code 6 only,
// and the one leave of a screen.
class GameLayer : public stage::Layer {
public:
    // The base layer's initialisation: false only when it fails.
    virtual bool init();

    // The last touch, in the layer's space.
    stage::Vec2 touchPoint;
    stage::Size visibleSize;
    stage::Vec2 centre;

    // Starts this screen's one leave: the app-wide dispatch goes off at once,
    // the screen stops hearing touches and keys for good, and after
    // `afterSeconds` the running scene is replaced by a new `target` scene
    // through a black fade. The wait runs on a timer of the screen, so
    // stopping the layer's actions cannot cancel it. A later leave of the
    // same screen does nothing and returns false.
    bool leaveTo(SceneFactory target, double fadeSeconds = 1.0, double afterSeconds = 0.0);
    // This layer, or a screen that holds it, has started its leave.
    bool isLeaving() const;
    // The touch gate is running actions: new touches are ignored.
    bool touchGateClosed() const;

    // Key code 6 (the device's back key) goes to onBackKey; other keys do nothing.
    void onKeyReleased(stage::KeyCode code);

protected:
    GameLayer() = default;

    virtual void onBackKey() {}

    // Listeners bound to this layer at scene-graph priority; their callbacks
    // store the touch point and keep a leaving screen deaf.
    stage::RefPtr<stage::TouchListener> attachTouchListener(bool swallow = false);
    stage::RefPtr<stage::KeyListener> attachKeyListener();

    // The touch point lies on `node`: inside its box, in its parent's space.
    // A node on something hidden by scale 0 (a panel page out of view) is
    // never touched.
    bool touches(const stage::Node* node) const;
    // The same, for a node whose opacity is its enabled flag (255: usable).
    bool touchesEnabled(const stage::Node* node) const;

    // The touch point of a touch: view -> GL -> the layer's space.
    stage::Vec2 layerPointOf(const stage::Touch& touch) const;
    // Where a touch was and is now, in the layer's space: a stroke's two ends.
    stage::Vec2 previousLayerPointOf(const stage::Touch& touch) const;
    // The node whose running actions make the screen ignore new touches.
    virtual stage::Node* touchGate() const { return nullptr; }
    static void setEventDispatch(bool enabled);

private:
    // What each form makes of a touch that reaches the screen.
    virtual bool touchBegan(stage::Touch& touch) = 0;
    virtual void touchMoved(stage::Touch& touch) = 0;
    virtual void touchEnded(stage::Touch& touch) = 0;
    virtual void touchCancelled(stage::Touch& touch) = 0;

    bool beginTouch(stage::Touch& touch);
    void followTouch(stage::Touch& touch, void (GameLayer::*step)(stage::Touch&));

    bool leaving_ = false;
    bool touchIgnored_ = false;
};

// The common screens.
class SceneBase : public GameLayer {
public:
    // The background image, as a rule the touch gate, and the "menu.png" button.
    stage::Sprite* bgSprite = nullptr;
    stage::Sprite* menuButton = nullptr;

    // The key listener bound to onKeyReleased.
    void Enable_Keyback();
    // The single-touch listener (not swallowing).
    void registerTouchListener();
    // Both, key listener first: what most screens do at the start of init.
    void registerListeners();

    // The app-wide event dispatch on and off. A leaving screen does not turn
    // it back on: its leave has decided what comes next.
    void TouchOn();
    void TouchOff();
    // Keeps touches out for t seconds: a plain delay on the touch gate.
    void Touch_Method(float t);

    // On tall screens everything but the background is squeezed to this
    // height about the centre, and the background stretched back by its
    // inverse, so that it still fills the screen.
    static constexpr float kTallSqueeze = 0.8f;
    static constexpr float kBackgroundStretch = 1.25f;
    // The layout is drawn for the shorter screen: on a tall one (isIphone5)
    // the layer is squeezed and bgSprite stretched back.
    void squeezeForTallScreen();

    virtual bool onTouchBegan(stage::Touch& touch);
    virtual void onTouchMoved(stage::Touch& touch);
    virtual void onTouchEnded(stage::Touch& touch);
    virtual void onTouchCancelled(stage::Touch& touch);

protected:
    // Back goes to this screen's target scene (none: back does nothing).
    void setBackTarget(SceneFactory target) { backTarget_ = std::move(target); }
    void onBackKey() override;
    stage::Node* touchGate() const override { return bgSprite; }

private:
    bool touchBegan(stage::Touch& t) final { return onTouchBegan(t); }
    void touchMoved(stage::Touch& t) final { onTouchMoved(t); }
    void touchEnded(stage::Touch& t) final { onTouchEnded(t); }
    void touchCancelled(stage::Touch& t) final { onTouchCancelled(t); }

    SceneFactory backTarget_;
};

// Loading_Screen, WebPoster and moregame: their own listeners as members.
class OwnListenerLayer : public GameLayer {
public:
    stage::RefPtr<stage::TouchListener> touchListener;
    stage::RefPtr<stage::KeyListener> keyListener;

    // The own key listener, added disabled and enabled after `enableAfter` s.
    void addOwnKeyListener(float enableAfter);
    // The own touch listener (began, moved, ended).
    void addOwnTouchListener(bool swallow);
    // The app-wide event dispatch on: these layers switch it on themselves.
    static void enableEventDispatch() { setEventDispatch(true); }

    void TouchOn();
    void TouchOff();
    void EnabledKeyBack();
    void DisableKeyBack();
    // Keeps touches out for t seconds: the own touch listener off, back on
    // by a one-shot timer (an earlier pending one is replaced).
    void Touch_Method(float t);

    virtual bool onTouchBegan(stage::Touch&) { return true; }
    virtual void onTouchMoved(stage::Touch&) {}
    virtual void onTouchEnded(stage::Touch&) {}

private:
    bool touchBegan(stage::Touch& t) final { return onTouchBegan(t); }
    void touchMoved(stage::Touch& t) final { onTouchMoved(t); }
    // Logs where the touch ended, then the layer's own handling.
    void touchEnded(stage::Touch& t) final;
    void touchCancelled(stage::Touch&) final {}
};

// Spa_View: no listeners until setTouchRegister, 2 s after init.
class LateListenerScene : public GameLayer {
public:
    stage::Sprite* menuButton = nullptr;

    static constexpr float kListenDelay = 2.0f;
    // Schedules setTouchRegister once, kListenDelay after now (init calls it).
    void scheduleTouchRegister();
    // The touch listener (onTouches...) and the key listener.
    void setTouchRegister();

    virtual bool onTouchesBegan(stage::Touch&) { return true; }
    virtual void onTouchesMoved(stage::Touch&) {}
    virtual void onTouchesEnded(stage::Touch&) {}
    virtual void onTouchesCancelled(stage::Touch& touch);

private:
    bool touchBegan(stage::Touch& t) final { return onTouchesBegan(t); }
    void touchMoved(stage::Touch& t) final { onTouchesMoved(t); }
    void touchEnded(stage::Touch& t) final { onTouchesEnded(t); }
    void touchCancelled(stage::Touch& t) final { onTouchesCancelled(t); }
};

// createScene, create and the class name of a screen `Self` built on `Form`.
template <class Self, class Form> class Screen : public Form {
public:
    const char* typeName() const override { return Self::kClassName; }

    // A new layer after a successful init; none when init fails.
    static stage::RefPtr<Self> create() {
        auto layer = stage::RefPtr<Self>::adopt(new Self());
        if (!layer->init())
            return nullptr;
        return layer;
    }
    // A new scene holding a new layer as its only child (none when init fails).
    static stage::RefPtr<stage::Scene> createScene() {
        auto scene = stage::Scene::create();
        if (auto layer = create())
            scene->addChild(layer);
        return scene;
    }
};

} // namespace shaadi
