/*
 * Runs the game frame by frame for the one director, which `current` points to and holder() owns.
 * mainLoop runs queued calls, actions, updates and timers, then applies a scene change, draws and
 * drains the release pool. Scene requests only fill pending_; switchTo does the swap later in the
 * frame, so no scene is replaced while its own updates run. A fade is itself the running scene and
 * holds the outgoing and incoming ones until finishTransition queues the incoming scene. Input is
 * converted from view to design points and handed to the dispatcher, whose roots are refreshed
 * first for touches and keys.
 */
#include "runtime/Director.h"

#include "core/Log.h"
#include "runtime/Transition.h"
#include "scene/Texture.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace stage {
namespace {
Director* current = nullptr;

std::unique_ptr<Director>& holder() {
    static std::unique_ptr<Director> director;
    return director;
}
} // namespace

Director::Director() {
    // Set before the overlay is made: a node that asks for instance() while this constructor runs
    // must find this director, not start building a second one.
    current = this;
    setNodeHost(this);
    setTreeDrawer(&canvasDrawer_);
    overlay_ = Node::create();
    overlay_->setContentSize(design_);
}

Director::~Director() {
    // Take the trees down while the director still exists for them.
    dispatcher_.clear();
    if (running_) {
        // During a fade running_ is the fade, while the scenes it holds have been entered
        // separately. Both must be exited and cleaned up here, before the fade itself.
        if (auto* fade = dynamic_cast<TransitionFade*>(running_.get())) {
            if (fade->outgoing()) {
                fade->outgoing()->onExit();
                fade->outgoing()->cleanup();
            }
            if (fade->incoming()) {
                fade->incoming()->onExit();
                fade->incoming()->cleanup();
            }
        }
        running_->onExit();
        running_->cleanup();
    }
    if (overlay_->isRunning())
        overlay_->onExit();
    overlay_->cleanup();
    // Actions and scheduled work hold on to their nodes, so they go before the scenes are
    // released. The pool is drained once for the scenes and again for the overlay, both while
    // `current` is still set.
    actions_.clear();
    scheduler_.clear();
    running_.reset();
    pending_.reset();
    drainReleasePool();
    overlay_.reset();
    drainReleasePool();
    current = nullptr;
    // The host and the drawer are withdrawn only if they are still this director's; another one
    // installed in the meantime stays.
    if (&nodeHost() == this)
        setNodeHost(nullptr);
    if (&treeDrawer() == &canvasDrawer_)
        setTreeDrawer(nullptr);
}

Director& Director::instance() {
    // `current` stays set while the director is being destroyed, so nodes
    // released by its destructor still find it.
    if (!current) {
        holder().reset(new Director());
        current->overlay_->onEnter();
    }
    return *current;
}

bool Director::exists() {
    return current != nullptr;
}

void Director::reset() {
    // The director goes first and the pool is drained, so the nodes using textures are released
    // before the cache is cleared. The next instance() call builds a new director.
    holder().reset();
    drainReleasePool();
    TextureCache::instance().clear();
}

// ---- what nodes hand on ----------------------------------------------------

void Director::runAction(const RefPtr<Action>& action, Node* target, bool paused) {
    if (!actionFilter_) {
        actions_.add(action, target, paused);
        return;
    }
    if (RefPtr<Action> filtered = actionFilter_(action, target))
        actions_.add(filtered, target, paused);
}

void Director::stopAction(Action* action) {
    actions_.remove(action);
}

void Director::stopAllActions(Node* target) {
    actions_.removeAllFromTarget(target);
}

void Director::stopActionsByTag(Node* target, int tag) {
    actions_.removeByTag(tag, target);
}

size_t Director::runningActions(const Node* target) const {
    return actions_.count(target);
}

void Director::scheduleUpdate(Node* target, bool paused) {
    scheduler_.scheduleUpdate(target, paused);
}

void Director::unscheduleUpdate(Node* target) {
    scheduler_.unscheduleUpdate(target);
}

void Director::schedule(std::function<void(float)> callback, Node* target, const std::string& key,
                        float interval, unsigned repeat, float delay, bool paused) {
    scheduler_.schedule(std::move(callback), target, key, interval, repeat, delay, paused);
}

void Director::unschedule(const Node* target, const std::string& key) {
    scheduler_.unschedule(target, key);
}

bool Director::isScheduled(const Node* target, const std::string& key) const {
    return scheduler_.isScheduled(target, key);
}

void Director::unscheduleAll(Node* target) {
    scheduler_.unscheduleAllFor(target);
}

void Director::resumeWork(Node* target) {
    // Actions and scheduled work stop and resume as a pair, so a paused node does not keep moving
    // while its timers stand still.
    actions_.resumeTarget(target);
    scheduler_.resumeTarget(target);
}

void Director::pauseWork(Node* target) {
    actions_.pauseTarget(target);
    scheduler_.pauseTarget(target);
}

void Director::forgetListenersOf(Node* node) {
    dispatcher_.removeListenersFor(node);
}

// ---- scenes --------------------------------------------------------------

bool Director::isChangingScene() const {
    return pending_ || dynamic_cast<TransitionFade*>(running_.get()) != nullptr;
}

void Director::runWithScene(RefPtr<Scene> scene) {
    // Only for the first scene. It does not start here but in applySceneChange, at the end of a
    // frame's updates.
    if (running_ || pending_) {
        log("runWithScene ignored: a scene already runs");
        return;
    }
    pending_ = std::move(scene);
}

void Director::replaceScene(RefPtr<Scene> scene) {
    if (!scene)
        return;
    if (isChangingScene()) {
        log("scene change to %s ignored: another change is under way", scene->typeName());
        return;
    }
    if (!running_) {
        runWithScene(std::move(scene));
        return;
    }
    pending_ = std::move(scene);
}

void Director::replaceScene(RefPtr<Scene> scene, double fadeSeconds, Color3B color) {
    if (!scene)
        return;
    if (isChangingScene()) {
        log("scene change to %s ignored: another change is under way", scene->typeName());
        return;
    }
    // The fade is queued like any other scene, so the gate is asked before it begins. With no
    // scene running it goes through runWithScene and has no outgoing scene.
    replaceScene(TransitionFade::create(fadeSeconds, std::move(scene), color));
}

void Director::finishTransition(TransitionFade* fade) {
    // A fade that is no longer running, or one that has already reported its end, is ignored. The
    // flag lets the queued scene past the gate and tells switchTo that it has already been
    // entered.
    if (running_.get() != fade || pending_)
        return;
    pending_ = fade->in_;
    pendingIsFadeEnd_ = true;
}

void Director::applySceneChange() {
    if (!pending_)
        return;
    // When the gate refuses, pending_ stays as it is and the gate is asked again next frame.
    if (!pendingIsFadeEnd_ && sceneGate_ && !sceneGate_())
        return;
    // pending_ is emptied before the switch, so a plain scene that asks for a replacement from its
    // onEnter is accepted; that change comes in the next frame.
    RefPtr<Scene> next = std::move(pending_);
    pending_.reset();
    switchTo(std::move(next));
    sceneChanged_ = true;
}

void Director::switchTo(RefPtr<Scene> next) {
    if (hook_)
        hook_(running_.get(), next.get());
    RefPtr<Scene> old = running_;
    if (pendingIsFadeEnd_) {
        // A fade has brought its scene in: the outgoing one leaves, the
        // incoming one (running since the fade began) takes over.
        pendingIsFadeEnd_ = false;
        // The cast holds because finishTransition sets the flag only while the fade is running_,
        // and running_ changes nowhere but in this method.
        auto* fade = static_cast<TransitionFade*>(old.get());
        if (fade->out_) {
            fade->out_->onExit();
            fade->out_->cleanup();
        }
        fade->onExit();
        fade->cleanup();
        running_ = next;
        fade->out_.reset();
        fade->in_.reset();
        // The extra reference goes to the release pool, which keeps the old scene alive past this
        // method until mainLoop drains the pool after drawing.
        old->retain();
        old->autorelease();
        dispatcher_.setEnabled(true);
        syncDispatcherRoots();
        return;
    }
    if (auto* fade = dynamic_cast<TransitionFade*>(next.get())) {
        fade->out_ = old;
        // Dispatch stays off for the length of the fade; the branch above turns it on again. Every
        // path that starts a fade must therefore end through finishTransition.
        dispatcher_.setEnabled(false);
        running_ = next;
        // The incoming scene is entered now so that it runs during the fade. The end of the fade
        // must not enter it a second time.
        if (fade->in_)
            fade->in_->onEnter();
        fade->onEnter();
        fade->scheduleUpdate();
        syncDispatcherRoots();
        return;
    }
    if (old) {
        // The old scene is exited and cleaned up before the new one enters; until then
        // runningScene() still gives the old one.
        old->onExit();
        old->cleanup();
        old->retain();
        old->autorelease();
    }
    running_ = next;
    running_->onEnter();
    syncDispatcherRoots();
}

void Director::syncDispatcherRoots() {
    dispatcher_.setRoots(overlay_.get(), running_.get());
}

// ---- the frame -------------------------------------------------------------

void Director::runOnMainThread(std::function<void()> fn) {
    std::lock_guard lock(queueMutex_);
    queue_.push_back(std::move(fn));
}

static double nowMs() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void Director::mainLoop(double dt) {
    const double start = frameObserver_ ? nowMs() : 0;
    if (platformTick_)
        platformTick_(dt);
    // A pause holds back queued calls, actions, updates and timers, as well as the frame count and
    // total time. The platform tick, scene changes and drawing go on.
    if (!paused_) {
        ++frames_;
        totalTime_ += dt;
        std::vector<std::function<void()>> calls;
        {
            std::lock_guard lock(queueMutex_);
            // The queue is swapped out and run without the lock: a call may queue another without
            // deadlocking, and that one runs in the next frame.
            calls.swap(queue_);
        }
        for (auto& call : calls)
            call();
        scheduler_.beginFrame();
        actions_.update(dt);
        scheduler_.runUpdates(dt);
        scheduler_.runTimers(dt);
    }
    applySceneChange();
    const double drawStart = frameObserver_ ? nowMs() : 0;
    if (draw_)
        draw_();
    drainReleasePool();
    if (sceneChanged_) {
        // Only now has the scene that left been released: its pictures,
        // which no running scene uses, can go.
        sceneChanged_ = false;
        TextureCache::instance().purgeUnused();
    }
    if (frameObserver_) {
        const double end = nowMs();
        // The platform tick and the scene change count as update time; draining the pool and
        // purging textures count as drawing time.
        frameObserver_(drawStart - start, end - drawStart);
    }
}

void Director::pause() {
    paused_ = true;
}

void Director::resume() {
    paused_ = false;
}

// ---- view -------------------------------------------------------------------

Rect portraitFrame(Size window) {
    // 9:16, whole points; the bars share what is left, the odd point going
    // to the right or the bottom.
    constexpr float kWidth = 9, kHeight = 16;
    const float w = std::max(window.width, 0.f), h = std::max(window.height, 0.f);
    // Cross-multiplying compares the shapes without dividing by a zero height. A window of 1000 x
    // 777 is wider than 9:16: the frame is 437 wide, with 281 points to its left and 282 to its
    // right.
    if (w * kHeight > h * kWidth) {
        const float width = std::round(h * kWidth / kHeight);
        return {std::floor((w - width) / 2), 0, width, h};
    }
    const float height = std::round(w * kHeight / kWidth);
    return {0, std::floor((h - height) / 2), w, height};
}

PixelRect portraitFramePixels(Size points, Size pixels) {
    // Each axis has its own scale, 1 when the window has no points there. A window of 390 x 844
    // shown in 1170 x 2532 has its frame at y 75, height 693, which gives y 225 and height 2079 in
    // pixels.
    const float sx = points.width > 0 ? pixels.width / points.width : 1;
    const float sy = points.height > 0 ? pixels.height / points.height : 1;
    const Rect f = portraitFrame(points);
    return {static_cast<int>(std::lround(f.minX() * sx)),
            static_cast<int>(std::lround(f.minY() * sy)),
            static_cast<int>(std::lround(f.size.width * sx)),
            static_cast<int>(std::lround(f.size.height * sy))};
}

void Director::createView(const std::string& title) {
    // The platform may have told the window's size before the game asks for
    // its view (the desktop window exists first): keep it.
    View view = view_ ? *view_ : View{};
    view.title = title;
    view_ = std::make_unique<View>(std::move(view));
}

void Director::setWindowSize(Size s) {
    setWindowSize(s, s);
}

void Director::setWindowSize(Size points, Size pixels) {
    // The size can come before createView, so a view is made to hold it; hasView() is true from
    // then on.
    if (!view_)
        view_ = std::make_unique<View>();
    view_->windowSize = points;
    view_->windowPixels = pixels;
}

Vec2 Director::framePixelsPerPoint() const {
    const View shown = view_ ? *view_ : View{};
    const PixelRect frame = portraitFramePixels(shown.windowSize, shown.windowPixels);
    if (frame.width <= 0 || frame.height <= 0)
        return {1, 1};
    return {static_cast<float>(frame.width) / design_.width,
            static_cast<float>(frame.height) / design_.height};
}

Size Director::windowSize() const {
    return view_ ? view_->windowSize : View{}.windowSize;
}

Vec2 Director::toGL(Vec2 v) const {
    const Size f = frameSize();
    // Scales and turns y over, since view points go down and design points up. With a frame of 540
    // x 960 and a design of 1080 x 1920, (270, 240) becomes (540, 1440). toView is the inverse.
    return {v.x * design_.width / f.width, design_.height - v.y * design_.height / f.height};
}

Vec2 Director::toView(Vec2 gl) const {
    const Size f = frameSize();
    return {gl.x * f.width / design_.width, (design_.height - gl.y) * f.height / design_.height};
}

bool Director::isInFrame(Vec2 view) const {
    const Size f = frameSize();
    // The edges count as inside, so a point moved onto an edge by clampToFrame is still in the
    // frame.
    return view.x >= 0 && view.y >= 0 && view.x <= f.width && view.y <= f.height;
}

Vec2 Director::clampToFrame(Vec2 view) const {
    const Size f = frameSize();
    return {std::clamp(view.x, 0.f, f.width), std::clamp(view.y, 0.f, f.height)};
}

// ---- input ------------------------------------------------------------------

void Director::touchDown(Vec2 view, int finger) {
    if (touchActive_ || !isInFrame(view))
        return;
    syncDispatcherRoots();
    touchActive_ = true;
    touch_ = Touch{};
    touch_.id = finger;
    touch_.locationInView = touch_.previousLocationInView = touch_.startLocationInView = view;
    touch_.location = touch_.previousLocation = touch_.startLocation = toGL(view);
    dispatcher_.touchBegan(touch_);
}

bool Director::moveTouchTo(Vec2 view, int finger) {
    if (!touchActive_ || finger != touch_.id)
        return false;
    syncDispatcherRoots();
    // The old position is kept before the new one is written, so handlers can work out the step.
    // The design position comes from the clamped view position, which keeps the two in agreement.
    touch_.previousLocationInView = touch_.locationInView;
    touch_.previousLocation = touch_.location;
    touch_.locationInView = clampToFrame(view);
    touch_.location = toGL(touch_.locationInView);
    return true;
}

void Director::touchMove(Vec2 view, int finger) {
    if (moveTouchTo(view, finger))
        dispatcher_.touchMoved(touch_);
}

void Director::touchUp(Vec2 view, int finger) {
    if (!moveTouchTo(view, finger))
        return;
    // Cleared before the handlers run: they see no touch down, and a cancelTouch() from inside one
    // does not deliver a second ending. The position has already moved to where the finger lifted,
    // without a separate move event.
    touchActive_ = false;
    dispatcher_.touchEnded(touch_);
}

void Director::cancelTouch() {
    if (!touchActive_)
        return;
    syncDispatcherRoots();
    touchActive_ = false;
    // No new position comes with a cancel, so the touch keeps the last one it had.
    dispatcher_.touchCancelled(touch_);
}

void Director::keyDown(KeyCode code) {
    syncDispatcherRoots();
    dispatcher_.keyPressed(code);
}

void Director::keyUp(KeyCode code) {
    syncDispatcherRoots();
    dispatcher_.keyReleased(code);
}

void Director::startTextInput(Node* holder, Rect designField) {
    // Design points go up, view coordinates down: the field's top-left
    // corner in view is its top (maxY) in design.
    const Vec2 topLeft = toView({designField.minX(), designField.maxY()});
    // With a frame of 540 x 960 and a design of 1080 x 1920, a field from (100, 200) to (500, 300)
    // has its view corners at (50, 810) and (250, 860), so its size is 200 x 50. It is worked out
    // once, for the frame as it is now.
    const Vec2 bottomRight = toView({designField.maxX(), designField.minY()});
    dispatcher_.startTextInput(
        holder, {topLeft, Size(bottomRight.x - topLeft.x, bottomRight.y - topLeft.y)});
}

void Director::stopTextInput(Node* holder) {
    dispatcher_.stopTextInput(holder);
}

void Director::textEntered(const std::string& utf8) {
    dispatcher_.textEntered(utf8);
}

void Director::editKey(EditKey key) {
    dispatcher_.editKey(key);
}

} // namespace stage
