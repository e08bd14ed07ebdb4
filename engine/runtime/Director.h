#pragma once

#include "actions/ActionManager.h"
#include "events/EventDispatcher.h"
#include "events/Touch.h"
#include "render/CanvasDrawer.h"
#include "runtime/Scheduler.h"
#include "scene/NodeHost.h"
#include "scene/Sprite.h"
#include "services/Renderer.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace stage {

class TransitionFade;

// What the platform shows the game in: a window on the desktop, a surface
// on a phone, in the points the system reports the pointer in.
struct View {
    std::string title;
    Size windowSize{540, 960};
    // The window's drawable in pixels: its points, but on a high-density
    // screen.
    Size windowPixels{540, 960};
};

// The game's frame in a window: the largest centred portrait rectangle of
// 9:16 that fits, in window points (origin top-left), whole points. A 9:16
// window is all frame; a wider one (a tablet, a square, a landscape window)
// has bars beside it, a taller one (9:19.5 phones) bars above and below. So
// the art, drawn for 9:16, is never distorted by the window's shape.
Rect portraitFrame(Size window);
// The same frame in the drawable's pixels, for a window of these points
// shown in these pixels (more than points on a high-density screen).
PixelRect portraitFramePixels(Size windowPoints, Size windowPixels);

// Runs the one scene on show and the frame: queued main-thread calls,
// actions, per-frame updates, timers, a pending scene change (with the
// scene-switch hook), then drawing; input comes between frames. It is the
// nodes' host while it exists: their actions, timers and listeners come to
// its parts through the NodeHost page of scene/; and it hands canvases the
// drawer they draw into themselves with (scene/TreeDrawer).
class Director : private NodeHost {
public:
    static Director& instance();
    static bool exists();
    // A fresh director (tests, a restart): drops scenes, work and listeners.
    static void reset();

    // ---- scenes ----------------------------------------------------------
    void runWithScene(RefPtr<Scene> scene);
    // One change at a time: a request while another is pending or a fade
    // runs is ignored (and logged), so the first decision wins.
    void replaceScene(RefPtr<Scene> scene);
    void replaceScene(RefPtr<Scene> scene, double fadeSeconds, Color3B color = Color3B::black());
    Scene* runningScene() const { return running_.get(); }
    bool isChangingScene() const;
    using SceneSwitchHook = std::function<void(Scene* outgoing, Scene* incoming)>;
    void setSceneSwitchHook(SceneSwitchHook hook) { hook_ = std::move(hook); }
    // The platform's say on whether a new scene may come in: asked every
    // frame while one waits (the web page, until the scene's pictures have
    // arrived). The scene on show goes on meanwhile; the end of a fade
    // already under way never waits.
    void setSceneGate(std::function<bool()> mayStart) { sceneGate_ = std::move(mayStart); }

    // ---- the frame -------------------------------------------------------
    void mainLoop(double dt);
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    void end() { ended_ = true; }
    bool hasEnded() const { return ended_; }
    // From any thread: runs at the start of the next frame.
    void runOnMainThread(std::function<void()> fn);
    double totalTime() const { return totalTime_; }
    uint64_t frameCount() const { return frames_; }
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double animationInterval() const { return interval_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayingStats() const { return displayStats_; }
    // The platform draws the frame (and frees unused textures) here.
    void setDrawCallback(std::function<void()> draw) { draw_ = std::move(draw); }
    // Told after every frame how long its update and its drawing took (ms).
    using FrameObserver = std::function<void(double updateMs, double drawMs)>;
    void setFrameObserver(FrameObserver observer) { frameObserver_ = std::move(observer); }
    // The platform's own clock (its overlay's countdowns): called every
    // frame with its dt, also while the game is paused in the background.
    void setPlatformTick(std::function<void(double dt)> tick) { platformTick_ = std::move(tick); }
    // Every action run on a node passes here first: the filter gives the
    // action to run in its place, the same one, or none (nothing runs).
    using ActionFilter = std::function<RefPtr<Action>(const RefPtr<Action>& action, Node* target)>;
    void setActionFilter(ActionFilter filter) { actionFilter_ = std::move(filter); }

    // ---- view and coordinates --------------------------------------------
    bool hasView() const { return view_ != nullptr; }
    void createView(const std::string& title);
    View* view() const { return view_.get(); }
    // The platform tells the window's size (at start and at every resize);
    // the frame follows. Its pixels are its points unless told apart.
    void setWindowSize(Size windowPoints);
    void setWindowSize(Size windowPoints, Size windowPixels);
    Size windowSize() const;
    // The frame's pixels per design point, as the window shows it.
    Vec2 framePixelsPerPoint() const override;
    // The frame in window points, origin top-left.
    Rect frameRect() const { return portraitFrame(windowSize()); }
    Size frameSize() const { return frameRect().size; }
    // Exact fit: the whole design area stretched over the frame.
    void setDesignResolution(Size design) { design_ = design; }
    Size designSize() const { return design_; }
    Size visibleSize() const override { return design_; }
    Vec2 visibleOrigin() const { return {0, 0}; }
    Vec2 toGL(Vec2 view) const;
    Vec2 toView(Vec2 gl) const;

    // ---- input: the one entry for the platform, tests and scripts ---------
    // View coordinates (points of the frame, origin top-left). Only the
    // first finger down is the touch; others are ignored until it lifts.
    // Outside the frame (on the bars) a touch does not start; a touch that
    // leaves it goes on along its edge, so that its end is still delivered.
    void touchDown(Vec2 view, int finger = 0);
    void touchMove(Vec2 view, int finger = 0);
    void touchUp(Vec2 view, int finger = 0);
    // Going to the background or losing focus while a touch is down.
    void cancelTouch();
    bool isTouchDown() const { return touchActive_; }
    void keyDown(KeyCode code);
    void keyUp(KeyCode code);
    // Typing (see EventDispatcher::startTextInput): `holder` takes the
    // keyboard for its field, in design points (origin bottom-left), the
    // platform gets it in view coordinates. Typed text and editing keys
    // come in here from the platform, tests and scripts alike.
    void startTextInput(Node* holder, Rect designField);
    void stopTextInput(Node* holder);
    bool isTextInputOn() const { return dispatcher_.textInputHolder() != nullptr; }
    void textEntered(const std::string& utf8);
    void editKey(EditKey key);

    // ---- parts -----------------------------------------------------------
    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actionManager() { return actions_; }
    EventDispatcher& eventDispatcher() { return dispatcher_; }
    // The platform's tree above everything: input first, never blocked by
    // the dispatch flag, not scaled by scene switches.
    Node* overlay() const { return overlay_.get(); }

    // Used by TransitionFade when its time is up.
    void finishTransition(TransitionFade* fade);

    ~Director() override;

private:
    Director();

    // ---- NodeHost: what nodes hand on --------------------------------------
    void runAction(const RefPtr<Action>& action, Node* target, bool paused) override;
    void stopAction(Action* action) override;
    void stopAllActions(Node* target) override;
    void stopActionsByTag(Node* target, int tag) override;
    size_t runningActions(const Node* target) const override;
    void scheduleUpdate(Node* target, bool paused) override;
    void unscheduleUpdate(Node* target) override;
    void schedule(std::function<void(float)> callback, Node* target, const std::string& key,
                  float interval, unsigned repeat, float delay, bool paused) override;
    void unschedule(const Node* target, const std::string& key) override;
    bool isScheduled(const Node* target, const std::string& key) const override;
    void unscheduleAll(Node* target) override;
    void resumeWork(Node* target) override;
    void pauseWork(Node* target) override;
    void forgetListenersOf(Node* node) override;

    void applySceneChange();
    void switchTo(RefPtr<Scene> next);
    void syncDispatcherRoots();
    bool isInFrame(Vec2 view) const;
    Vec2 clampToFrame(Vec2 view) const;
    // Moves the one touch on; false when the finger is not the touch.
    bool moveTouchTo(Vec2 view, int finger);

    RefPtr<Scene> running_;
    RefPtr<Scene> pending_;
    bool pendingIsFadeEnd_ = false;
    bool sceneChanged_ = false;
    SceneSwitchHook hook_;
    std::function<bool()> sceneGate_;
    Scheduler scheduler_;
    ActionManager actions_;
    EventDispatcher dispatcher_;
    RefPtr<Node> overlay_;
    CanvasDrawer canvasDrawer_;
    std::function<void()> draw_;
    FrameObserver frameObserver_;
    std::function<void(double)> platformTick_;
    ActionFilter actionFilter_;
    std::unique_ptr<View> view_;
    Size design_ = kDefaultDesignSize;
    double interval_ = 1.0 / 60;
    bool displayStats_ = false;
    bool paused_ = false;
    bool ended_ = false;
    double totalTime_ = 0;
    uint64_t frames_ = 0;
    std::mutex queueMutex_;
    std::vector<std::function<void()>> queue_;
    Touch touch_;
    bool touchActive_ = false;
};

} // namespace stage
