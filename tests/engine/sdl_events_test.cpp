#include "backends/sdl/SdlRuntime.h"
#include "events/Listener.h"
#include "events/TextInput.h"
#include "runtime/Application.h"
#include "runtime/Director.h"
#include "services/Services.h"

#include <SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace stage;

namespace {

// Counts what the window tells the application.
class CountingApplication : public Application {
public:
    bool didFinishLaunching() override { return true; }
    void didEnterBackground() override {
        ++backgrounds;
        // Read during the callback, because the test wants to know whether the touch was already
        // cancelled when the game heard of the background.
        touchDownInBackground = Director::instance().isTouchDown();
    }
    void willEnterForeground() override { ++foregrounds; }
    int backgrounds = 0, foregrounds = 0;
    bool touchDownInBackground = false;
};

// One delivered touch callback, with the touch as it was then.
struct TouchCall {
    std::string what; // began, moved, ended, cancelled
    // View points are measured from the frame's top left with y down, GL points are design points
    // with y up. They are copied so that later moves do not change the record.
    Vec2 view, previousView, gl, previousGl;
};

// The position is in window points, bars included. An ordinary mouse has which 0, while
// SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a finger.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x, e.button.y = y;
    return e;
}

// The mask of held buttons stays zero, so the runtime has to know from an earlier press whether
// this motion belongs to a touch.
SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x, e.motion.y = y;
    return e;
}

// The position is a fraction of the whole window from 0 to 1, not of the frame. All fingers share
// one device, so only the finger id tells them apart.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x, e.tfinger.y = y;
    return e;
}

// SDL marks a key held down by sending more key-down events with repeat set, so a test can imitate
// that with the last argument.
SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    return e;
}

SDL_Event windowEvent(SDL_WindowEventID id, Uint32 windowId) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    e.window.windowID = windowId;
    return e;
}

// A headless window on a fresh director, running a scene whose layer
// claims every touch and hears every key, and whose other layer below only
// watches touches (it never claims one).
class SdlEvents : public ::testing::Test {
protected:
    // A test may call this several times. Each call replaces the window and director but leaves
    // the recorded touches and keys, which the test clears itself.
    void open(int width, int height) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // The director goes first, while the runtime it was attached to is still alive; TearDown
        // keeps the same order.
        Director::reset();
        runtime_.reset();
        SdlRuntimeOptions options;
        options.headless = true;
        options.width = width, options.height = height;
        runtime_ = SdlRuntime::create(options);
        ASSERT_TRUE(runtime_) << "no window under SDL's offscreen driver";
        runtime_->attach(Director::instance());
        // Whatever the new window has queued about itself goes first.
        SDL_PumpEvents();
        // Without this, an old size or focus event could be handled in the middle of a test that
        // pumps the queue.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

        auto scene = Scene::create();
        auto watcher = Layer::create(), claimer = Layer::create();
        scene->addChild(watcher, 0);
        // The claimer lies above the watcher, yet its claim does not hide the began from the
        // watcher.
        scene->addChild(claimer, 1);
        listenToTouches(watcher.get(), watched_, false);
        listenToTouches(claimer.get(), touches_, true);
        auto keys = KeyListener::create();
        keys->onPressed = [this](KeyCode c) { keys_.push_back("pressed " + code(c)); };
        keys->onReleased = [this](KeyCode c) { keys_.push_back("released " + code(c)); };
        Director::instance().eventDispatcher().addListener(keys, claimer.get());
        Director::instance().runWithScene(scene);
        // The scene enters during this frame; until then it is not running and its listeners would
        // not be tried.
        Director::instance().mainLoop(1.0 / 60);
    }
    void TearDown() override {
        Director::reset();
        runtime_.reset();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    // The listener keeps a reference to the list, so the list has to outlive it. The fixture's
    // members do: the director is reset in TearDown, before they are destroyed.
    void listenToTouches(Node* node, std::vector<TouchCall>& calls, bool claim) {
        auto l = TouchListener::create();
        auto record = [&calls](const char* what, const Touch& t) {
            calls.push_back(
                {what, t.locationInView, t.previousLocationInView, t.location, t.previousLocation});
        };
        // Each callback takes its own copy of record, which is local and gone once this function
        // returns.
        l->onBegan = [record, claim](Touch& t) {
            record("began", t);
            // The answer decides whether the listener hears the rest of the touch: with false,
            // only the began is recorded.
            return claim;
        };
        l->onMoved = [record](Touch& t) { record("moved", t); };
        l->onEnded = [record](Touch& t) { record("ended", t); };
        l->onCancelled = [record](Touch& t) { record("cancelled", t); };
        Director::instance().eventDispatcher().addListener(l, node);
    }
    static std::string code(KeyCode c) { return std::to_string(static_cast<int>(c)); }
    // Goes round SDL's queue, so the event is handled before this returns and no pump is needed.
    void send(const SDL_Event& e) { runtime_->handleEvent(e); }
    void sendWindow(SDL_WindowEventID id) {
        // The event carries the id of the real window, as SDL's own window events do.
        send(windowEvent(id, SDL_GetWindowID(runtime_->window())));
    }
    std::vector<std::string> touchNames() const {
        std::vector<std::string> names;
        for (const auto& c : touches_)
            names.push_back(c.what);
        return names;
    }
    // Design points of a view point, for a frame of the given size.
    static Vec2 gl(Vec2 view, float frameWidth, float frameHeight) {
        // In a 540 x 960 frame, view (135, 240) becomes x 135 x 768 / 540 = 192 and y 1024 - 240 x
        // 1024 / 960 = 768.
        return {view.x * 768 / frameWidth, 1024 - view.y * 1024 / frameHeight};
    }

    std::unique_ptr<SdlRuntime> runtime_;
    std::vector<TouchCall> touches_, watched_;
    std::vector<std::string> keys_;
};

void expectPoint(Vec2 got, Vec2 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
}

using Names = std::vector<std::string>;

TEST_F(SdlEvents, LeftButtonIsOneTouchInViewAndGlPointsOfTheFrameInEveryWindowShape) {
    struct Case {
        int width, height;
        Rect frame; // inside the window, in its points
    } const cases[] = {
        {540, 960, {0, 0, 540, 960}},       // 9:16: the whole window
        {768, 1024, {96, 0, 576, 1024}},    // 3:4: bars beside
        {1080, 2340, {0, 210, 1080, 1920}}, // 9:19.5: bars above and below
        {1024, 1024, {224, 0, 576, 1024}},  // square: bars beside
        {1280, 720, {437, 0, 405, 720}},    // landscape: bars beside
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        touches_.clear();
        open(c.width, c.height);
        EXPECT_EQ(runtime_->framePoints(), c.frame);
        EXPECT_EQ(Director::instance().frameRect(), c.frame);
        // On a bar a touch does not start.
        const int barX = c.frame.minX() > 0 ? 2 : 100, barY = c.frame.minY() > 0 ? 2 : 100;
        // The first window has no bars and skips this. On the tablet the point (2, 100) lies on
        // the left bar; on the tall phone (100, 2) lies on the top one.
        if (c.frame.minX() > 0 || c.frame.minY() > 0) {
            send(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, barX, barY));
            send(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, barX, barY));
            EXPECT_TRUE(touches_.empty());
        }
        // Offsets from the frame's corner keep the expected view points the same in every window.
        // They fit even the smallest frame, 405 x 720. On the tablet the press is at window x 96 +
        // 135 = 231.
        const int x0 = static_cast<int>(c.frame.minX()) + 135;
        const int y0 = static_cast<int>(c.frame.minY()) + 240;
        send(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x0, y0));
        send(mouseMotion(x0 + 10, y0 + 20));
        send(mouseMotion(x0 + 10, y0 + 20)); // zero-length: still a move of its own
        send(mouseMotion(-40, y0 + 20));     // off the frame: held at its left edge
        send(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x0 + 30, y0 + 40));
        // Stops the test on a wrong count, since the checks below index the list up to 4.
        ASSERT_EQ(touchNames(), (Names{"began", "moved", "moved", "moved", "ended"}));

        // The edge point keeps its y of 260 and only x is held: the pointer's -40 becomes 0, the
        // frame's left side.
        const Vec2 start{135, 240}, moved{145, 260}, edge{0, 260}, end{165, 280};
        const float w = c.frame.size.width, h = c.frame.size.height;
        expectPoint(touches_[0].view, start, "began, view");
        expectPoint(touches_[0].gl, gl(start, w, h), "began, GL");
        expectPoint(touches_[1].view, moved, "first move, view");
        expectPoint(touches_[1].previousView, start, "first move comes from the start");
        expectPoint(touches_[1].gl, gl(moved, w, h), "first move, GL");
        expectPoint(touches_[1].previousGl, gl(start, w, h), "first move, previous GL");
        // The second move does not travel, so its previous point is where the first one ended, not
        // the start.
        expectPoint(touches_[2].previousView, moved, "zero-length move");
        expectPoint(touches_[3].view, edge, "off the frame");
        expectPoint(touches_[3].gl, gl(edge, w, h), "off the frame, GL");
        expectPoint(touches_[4].view, end, "ended, view");
        expectPoint(touches_[4].gl, gl(end, w, h), "ended, GL");
        EXPECT_FALSE(Director::instance().isTouchDown());
    }
}

TEST_F(SdlEvents, OtherButtonsMotionAloneAndMouseEventsMadeFromFingersAreNoTouch) {
    open(540, 960);
    const SDL_Event ignored[] = {
        mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 100),
        mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 100, 100),
        mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 100, 100),
        mouseMotion(110, 110),
        mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 110, 110),
        // SDL's copies of finger events: the finger events are the touch.
        mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100, SDL_TOUCH_MOUSEID),
    };
    for (const auto& e : ignored)
        send(e);
    EXPECT_TRUE(touches_.empty());
    // The watcher hears a began without claiming it, so its empty list shows that no touch was
    // even offered.
    EXPECT_TRUE(watched_.empty());

    // During a left-button touch the other buttons neither end nor restart it.
    send(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100));
    send(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 120, 100));
    send(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 120, 100));
    // Dropped even while the left button is down. If it counted, a moved would stand between began
    // and ended.
    send(mouseMotion(130, 100, SDL_TOUCH_MOUSEID));
    EXPECT_TRUE(Director::instance().isTouchDown());
    send(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 140, 100));
    EXPECT_EQ(touchNames(), (Names{"began", "ended"}));
    expectPoint(touches_[1].view, {140, 100}, "ended where the left button rose");
}

TEST_F(SdlEvents, FirstFingerIsTheTouchAndOthersAreIgnoredUntilItLifts) {
    open(540, 960);
    // The fractions are of the window, which here is all frame: 0.25 x 540 = 135 and 0.5 x 960 =
    // 480.
    send(finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f));
    send(finger(SDL_FINGERDOWN, 8, 0.75f, 0.75f)); // a second finger
    send(finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f));
    // A mouse press is ignored as well while a finger holds the touch, so there is one touch at a
    // time across both devices.
    send(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10));
    send(finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
    // The ignored finger lifting must not end the first one's touch, which the next check
    // confirms.
    send(finger(SDL_FINGERUP, 8, 0.8f, 0.8f));
    EXPECT_TRUE(Director::instance().isTouchDown());
    send(finger(SDL_FINGERUP, 7, 0.5f, 0.25f));
    ASSERT_EQ(touchNames(), (Names{"began", "moved", "ended"}));
    expectPoint(touches_[0].view, {135, 480}, "began, view");
    expectPoint(touches_[0].gl, {192, 512}, "began, GL");
    expectPoint(touches_[1].view, {270, 480}, "moved, view");
    expectPoint(touches_[2].view, {270, 240}, "ended, view");
    expectPoint(touches_[2].gl, {384, 768}, "ended, GL");

    // Once the first has lifted, the next finger down is the touch.
    touches_.clear();
    // Being ignored earlier does not mark a finger: number 8 starts a touch now because none is
    // down.
    send(finger(SDL_FINGERDOWN, 8, 0.5f, 0.5f));
    send(finger(SDL_FINGERUP, 8, 0.5f, 0.5f));
    EXPECT_EQ(touchNames(), (Names{"began", "ended"}));
}

TEST_F(SdlEvents, FingersOnALandscapeWindowAreInPointsOfTheFrame) {
    open(1024, 768);                             // frame: x 296..728, 432 x 768
    // A tenth of 1024 is 102, left of the frame's edge at 296, so this finger starts no touch and
    // its lift ends none.
    send(finger(SDL_FINGERDOWN, 2, 0.1f, 0.5f)); // on the left bar
    send(finger(SDL_FINGERUP, 2, 0.1f, 0.5f));
    EXPECT_TRUE(touches_.empty());
    send(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    send(finger(SDL_FINGERUP, 1, 0.5f, 0.5f));
    ASSERT_EQ(touchNames(), (Names{"began", "ended"}));
    // The centre is at window x 512, and 512 - 296 = 216, half of the frame's 432.
    expectPoint(touches_[0].view, {216, 384}, "the window's centre is the frame's");
    expectPoint(touches_[0].gl, {384, 512}, "GL");
}

TEST_F(SdlEvents, EscapeIsTheBackKeyAndF11IsNotAKeyOfTheGame) {
    open(540, 960);
    struct Case {
        SDL_Keycode sym;
        Names delivered;
    };
    // The numbers are KeyCode values as text. An empty list means that neither the press nor the
    // release reaches the game.
    const Case cases[] = {
        {SDLK_ESCAPE, {"pressed 6", "released 6"}}, // the back key
        {SDLK_AC_BACK, {"pressed 6", "released 6"}},
        {SDLK_MENU, {"pressed 15", "released 15"}},
        {SDLK_F11, {}},
        {SDLK_a, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.sym));
        keys_.clear();
        send(key(SDL_KEYDOWN, c.sym));
        // Two key-downs must give one "pressed", so the repeat is dropped, not delivered as a
        // second press.
        send(key(SDL_KEYDOWN, c.sym, true)); // held down: the system repeats it
        send(key(SDL_KEYUP, c.sym));
        EXPECT_EQ(keys_, c.delivered);
    }
}

TEST_F(SdlEvents, F11TogglesFullScreenAndTheFrameFollowsTheWindow) {
    open(540, 960);
    auto fullScreen = [this] {
        // The desktop flag is made of more than one bit and shares one with plain full screen, so
        // the whole mask is compared.
        return (SDL_GetWindowFlags(runtime_->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
               SDL_WINDOW_FULLSCREEN_DESKTOP;
    };
    // The same key goes both ways: the first press enters full screen and the second leaves it.
    for (const bool want : {true, false}) {
        SCOPED_TRACE(want ? "into full screen" : "back to the window");
        send(key(SDL_KEYDOWN, SDLK_F11));
        send(key(SDL_KEYUP, SDLK_F11));
        runtime_->pumpEvents(); // the window tells its new size
        EXPECT_EQ(fullScreen(), want);
        const auto f = runtime_->framePoints();
        EXPECT_EQ(Director::instance().frameSize(), f.size);
        EXPECT_GT(f.size.height, f.size.width) << "the frame stays portrait";
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(runtime_->window(), &w, &h);
    // Leaving full screen has to bring back the size the window had before, not the screen's.
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    EXPECT_TRUE(keys_.empty());
}

TEST_F(SdlEvents, TheDefaultWindowIsResizableAndTheFrameFollowsItsNewSize) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Does not use open(), which sets a size: here width and height keep their defaults, and those
    // are what is checked.
    SdlRuntimeOptions options;
    options.headless = true;
    runtime_ = SdlRuntime::create(options);
    ASSERT_TRUE(runtime_);
    runtime_->attach(Director::instance());
    int w = 0, h = 0;
    SDL_GetWindowSize(runtime_->window(), &w, &h);
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    EXPECT_STREQ(SDL_GetWindowTitle(runtime_->window()), "Shaadi Prep");
    EXPECT_TRUE(SDL_GetWindowFlags(runtime_->window()) & SDL_WINDOW_RESIZABLE);
    EXPECT_EQ(Director::instance().frameSize(), Size(540, 960));

    SDL_SetWindowSize(runtime_->window(), 1024, 768); // as a user's drag would
    // The new size arrives as a queued event, so the director keeps the old frame until the queue
    // is pumped.
    runtime_->pumpEvents();
    // The height limits the width to 768 x 9 / 16 = 432, and (1024 - 432) / 2 = 296 is left on
    // each side.
    EXPECT_EQ(Director::instance().frameRect(), Rect(296, 0, 432, 768));
    SDL_SetWindowSize(runtime_->window(), 768, 1024);
    runtime_->pumpEvents();
    EXPECT_EQ(Director::instance().frameRect(), Rect(96, 0, 576, 1024));
}

TEST_F(SdlEvents, FocusLossCancelsTheTouchForItsClaimersOnly) {
    open(540, 960);
    // The mouse and the finger go through the same steps, since losing focus must cancel the touch
    // whichever pointer holds it.
    struct Case {
        const char* name;
        SDL_Event down, after; // after: the same pointer, moving on and lifting
        SDL_Event up;
    };
    const Case cases[] = {
        {"mouse", mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100),
         mouseMotion(120, 100), mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 120, 100)},
        {"finger", finger(SDL_FINGERDOWN, 3, 0.2f, 0.2f), finger(SDL_FINGERMOTION, 3, 0.3f, 0.2f),
         finger(SDL_FINGERUP, 3, 0.3f, 0.2f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        touches_.clear(), watched_.clear();
        send(c.down);
        sendWindow(SDL_WINDOWEVENT_FOCUS_LOST);
        EXPECT_EQ(touchNames(), (Names{"began", "cancelled"}));
        ASSERT_EQ(watched_.size(), 1u) << "the layer that did not claim hears only the began";
        EXPECT_FALSE(Director::instance().isTouchDown());
        // The rest of the cancelled touch is not delivered; the next one is.
        send(c.after);
        send(c.up);
        // Still began and cancelled: the late motion and lift find no touch to belong to.
        EXPECT_EQ(touches_.size(), 2u);
        sendWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
        // The same button or finger id is accepted again, so the cancel leaves nothing behind that
        // would block a new touch.
        send(c.down);
        send(c.up);
        EXPECT_EQ(touchNames(), (Names{"began", "cancelled", "began", "ended"}));
    }
    sendWindow(SDL_WINDOWEVENT_FOCUS_LOST); // no touch down: nothing to cancel
    // The four calls are those of the last case, as the list is cleared at the start of each.
    EXPECT_EQ(touches_.size(), 4u);
}

TEST_F(SdlEvents, MinimisingOrHidingIsTheBackgroundAndRestoringTheForeground) {
    open(540, 960);
    struct Case {
        const char* name;
        std::vector<SDL_WindowEventID> events;
        // How often each callback is expected. Minimised and hidden together are one background,
        // and coming back from both is one foreground.
        int backgrounds, foregrounds;
    };
    const Case cases[] = {
        {"minimise, restore", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}, 1, 1},
        {"hide, show", {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}, 1, 1},
        {"minimised and hidden, then shown and restored",
         {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN,
          SDL_WINDOWEVENT_RESTORED},
         1,
         1},
        // Restored from maximised, or shown while on show: no foreground
        // without a background first.
        {"restore or show alone", {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_SHOWN}, 0, 0},
        {"minimise only", {SDL_WINDOWEVENT_MINIMIZED}, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new application per case starts the counts at zero. Creating it is enough for it to be
        // told; it is not passed to the runtime.
        CountingApplication app;
        for (auto id : c.events)
            sendWindow(id);
        EXPECT_EQ(app.backgrounds, c.backgrounds);
        EXPECT_EQ(app.foregrounds, c.foregrounds);
        sendWindow(SDL_WINDOWEVENT_RESTORED); // back in front for the next case
    }

    // A touch down when the window goes is cancelled before the game hears
    // of the background.
    CountingApplication app;
    touches_.clear();
    send(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100));
    sendWindow(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_EQ(touchNames(), (Names{"began", "cancelled"}));
    EXPECT_EQ(app.backgrounds, 1);
    // Shows the order: when didEnterBackground ran, the director no longer had a touch down.
    EXPECT_FALSE(app.touchDownInBackground);
    send(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 100));
    EXPECT_EQ(touches_.size(), 2u);
}

TEST_F(SdlEvents, ClosingTheWindowRunsTheQuitHandlerOnceBeforeTheDirectorEnds) {
    for (const bool windowClosed : {true, false}) {
        SCOPED_TRACE(windowClosed ? "window closed, then quit" : "quit alone");
        // Each pass ends its director and closes its runtime, so the second needs new ones.
        open(540, 960);
        int handled = 0;
        // Starts as true so that only a handler that ran while the director was still going can
        // turn it false.
        bool endedWhenHandled = true;
        runtime_->setQuitHandler([&] {
            ++handled;
            endedWhenHandled = Director::instance().hasEnded();
        });
        // With nothing to close the window the pump returns true, so the false further down comes
        // from the events pushed in between.
        EXPECT_TRUE(runtime_->pumpEvents());
        // Through SDL's own queue, as the system sends them: closing the
        // last window is followed by SDL's quit.
        if (windowClosed) {
            SDL_Event close =
                windowEvent(SDL_WINDOWEVENT_CLOSE, SDL_GetWindowID(runtime_->window()));
            // SDL copies the event into its queue, so the local one may go out of scope.
            SDL_PushEvent(&close);
        }
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        EXPECT_FALSE(runtime_->pumpEvents());
        // In the first pass both the close and the quit ask to end, yet the handler runs once.
        EXPECT_EQ(handled, 1);
        EXPECT_FALSE(endedWhenHandled);
        EXPECT_TRUE(Director::instance().hasEnded());
        EXPECT_TRUE(runtime_->isClosed());
        // A closed runtime runs no more frames, even when asked for 10.
        EXPECT_EQ(runtime_->run(10), 0u);
    }
}

} // namespace

static SDL_Event typed(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
    return e;
}

// The window's typing: SDL's text events reach the field that holds the
// keyboard, and while it does the editing keys are Backspace (repeating
// while held), Enter and Escape (which then puts the typing away, and
// neither its press nor its release is the back key).
TEST_F(SdlEvents, TypingReachesTheHolderAndEscapeThenPutsItAwayInsteadOfGoingBack) {
    open(540, 960);
    Node* holder = Director::instance().runningScene()->children().back().get();
    std::vector<std::string> typing;
    auto l = TextListener::create();
    l->onText = [&typing](const std::string& t) { typing.push_back(t); };
    l->onEditKey = [&typing](EditKey k) {
        typing.push_back("key" + std::to_string(static_cast<int>(k)));
    };
    Director::instance().eventDispatcher().addListener(l, holder);

    send(typed("a"));
    send(key(SDL_KEYDOWN, SDLK_BACKSPACE));
    EXPECT_TRUE(typing.empty()) << "typed before the keyboard was asked for";
    EXPECT_FALSE(SDL_IsTextInputActive()) << "SDL's own text input is left on";

    Director::instance().startTextInput(holder, {0, 0, 100, 40});
    EXPECT_TRUE(SDL_IsTextInputActive());
    std::vector<std::string> told; // what a recording of the session hears
    runtime_->setInputObserver([&told](const WindowInput& w) {
        if (w.kind == WindowInput::Kind::Text)
            told.push_back(w.text);
        if (w.kind == WindowInput::Kind::Edit)
            told.push_back("key" + std::to_string(static_cast<int>(w.edit)));
    });
    send(typed("प्रि"));
    send(key(SDL_KEYDOWN, SDLK_BACKSPACE));
    send(key(SDL_KEYDOWN, SDLK_BACKSPACE, true));
    send(key(SDL_KEYDOWN, SDLK_RETURN));
    send(key(SDL_KEYDOWN, SDLK_RETURN, true));
    send(key(SDL_KEYDOWN, SDLK_a)); // a letter's key comes as text, not as a key
    EXPECT_EQ(typing, (Names{"प्रि", "key0", "key0", "key1"}));
    EXPECT_EQ(told, typing);
    EXPECT_TRUE(keys_.empty());

    typing.clear();
    // The field gives the keyboard back when it hears Cancel, as the game's do.
    l->onEditKey = [&typing, holder](EditKey k) {
        typing.push_back("key" + std::to_string(static_cast<int>(k)));
        Director::instance().stopTextInput(holder);
    };
    send(key(SDL_KEYDOWN, SDLK_ESCAPE));
    send(key(SDL_KEYUP, SDLK_ESCAPE));
    EXPECT_EQ(typing, (Names{"key2"}));
    EXPECT_TRUE(keys_.empty()) << "Escape went back while typing";
    EXPECT_FALSE(SDL_IsTextInputActive());

    // The keyboard given back, Escape is the back key again.
    send(key(SDL_KEYDOWN, SDLK_ESCAPE));
    send(key(SDL_KEYUP, SDLK_ESCAPE));
    EXPECT_EQ(keys_, (Names{"pressed 6", "released 6"}));
}

// A window drawn as a real one is (off screen): what its events draw around
// the loop's first frames.
class SdlWindowFrames : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Director::reset();
        SdlRuntimeOptions options;
        options.vsync = false;
        runtime_ = SdlRuntime::create(options);
        ASSERT_TRUE(runtime_) << "no window under SDL's offscreen driver";
        runtime_->attach(Director::instance());
        Director::instance().runWithScene(Scene::create());
    }
    void TearDown() override {
        Director::reset();
        runtime_.reset();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void sendWindow(SDL_WindowEventID id) {
        runtime_->handleEvent(windowEvent(id, SDL_GetWindowID(runtime_->window())));
    }

    std::unique_ptr<SdlRuntime> runtime_;
};

// A new window is exposed and focused before the loop's first frame, which
// comes next: drawing for those would only delay it. Once a frame is on
// screen, the same events show it again at once.
TEST_F(SdlWindowFrames, WindowEventsDrawNothingBeforeTheFirstFrameAndRedrawAtOnceAfterIt) {
    const SDL_WindowEventID events[] = {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_FOCUS_GAINED,
                                        SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_SIZE_CHANGED};
    for (SDL_WindowEventID id : events) {
        SCOPED_TRACE(static_cast<int>(id));
        sendWindow(id);
        EXPECT_EQ(runtime_->framesShown(), 0);
    }
    runtime_->runFrame(1.0 / 60);
    ASSERT_EQ(runtime_->framesShown(), 1);
    int shown = 1;
    for (SDL_WindowEventID id : events) {
        SCOPED_TRACE(static_cast<int>(id));
        sendWindow(id);
        EXPECT_EQ(runtime_->framesShown(), ++shown);
    }
}

// What the launch leaves until the first frames are on screen is done once,
// then, and not again however long the game runs.
TEST_F(SdlWindowFrames, TheFirstFramesHandlerRunsOnceWhenTheFirstFramesAreShown) {
    int calls = 0, shownAtCall = 0;
    runtime_->setFirstFramesHandler([&] {
        ++calls;
        shownAtCall = runtime_->framesShown();
    });
    sendWindow(SDL_WINDOWEVENT_EXPOSED);
    runtime_->runFrame(1.0 / 60);
    EXPECT_EQ(calls, 0) << "one frame is not yet the launch's first frames";
    for (int frame = 2; frame <= 120; ++frame)
        runtime_->runFrame(1.0 / 60);
    EXPECT_EQ(calls, 1);
    EXPECT_GT(shownAtCall, 1);
}
