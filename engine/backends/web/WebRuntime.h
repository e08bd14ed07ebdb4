#pragma once

#include "backends/web/WebGlRenderer.h"
#include "render/FrameKeeper.h"
#include "runtime/Attachment.h"
#include "services/Keyboard.h"

#include <functional>
#include <memory>
#include <string>

namespace stage {

class Director;

// The browser page: the canvas and its WebGL context, the frame loop on the
// browser's animation frames, and the page's events turned into the
// director's input. The canvas fills the page as the page's style lays it
// out; the game's frame is the largest centred 9:16 rectangle in it (see
// portraitFrame), with black bars around it, so a phone held upright shows
// the game on its whole screen.
//
// Input: pointer events, so that a finger and the left mouse button are the
// same single touch (the first pointer down is the touch, the others are
// ignored until it lifts; every coalesced motion the browser reports is
// delivered as a move of its own); a drag that leaves the canvas stays
// captured by it. Escape is the back key. Typing comes from a hidden field
// of the page, focused while the game asks for the keyboard, so that a
// phone shows its own. A hidden page (another tab, a
// phone's home screen) is the app's background; losing focus cancels a
// touch. The page's `pagehide` and the end of the game call the quit handler
// (the place to flush the settings).
class WebRuntime : private Keyboard {
public:
    // Nothing (with the reason in the log) when the canvas has no WebGL.
    static std::unique_ptr<WebRuntime> create(const std::string& canvasSelector);
    ~WebRuntime();
    WebRuntime(const WebRuntime&) = delete;
    WebRuntime& operator=(const WebRuntime&) = delete;

    // Installs the renderer as services().renderer and gives the director
    // its frame size and its draw callback.
    void attach(Director& director);
    void setQuitHandler(std::function<void()> handler) { quitHandler_ = std::move(handler); }

    // Frames from now on, one per animation frame, until the director ends;
    // returns at once (the browser calls back).
    void start();

    // The time the frames have advanced the game by (their dt added up):
    // what a test waits for, so that a slow machine's frames, whose dt is
    // capped, do not leave it behind the game.
    double gameSeconds() const { return gameSeconds_; }

    // The game's frame as it shows now, without the Java side's overlay, at
    // the frame's pixels (RGBA rows, top to bottom).
    Image captureFrame();
    // The same frame drawn now, to be read back later (see
    // PictureReadback), while the runtime lives.
    std::unique_ptr<PictureReadback> captureFrameLater();

    // The page's events, from its listeners.
    void pointer(int phase, float x, float y);
    void key(bool down, int code);
    // Typing from the page's hidden field: committed UTF-8 text, and the
    // editing keys (0 Backspace, 1 Enter or the phone's done, 2 Escape).
    void text(const char* utf8);
    void editKey(int code);
    void visibility(bool hidden);
    void layoutChanged();
    void pageHidden();

private:
    // The phone's own keyboard, through the page's hidden field (installed
    // as services().keyboard).
    void show(Rect field) override;
    void hide() override;

    WebRuntime(std::string selector, int context, std::unique_ptr<WebGlRenderer> renderer);
    static void frame(void* self);
    void runFrame();
    void drawFrame();
    void finish();
    Vec2 toView(Vec2 canvasPoint) const;
    Size windowPixels() const;
    PixelRect framePixels() const;

    std::string selector_;
    int context_;
    std::unique_ptr<WebGlRenderer> renderer_;
    // What the game draws through: an animation frame whose draw list is
    // that of the frame on show makes no GL call at all.
    std::unique_ptr<FrameKeeper> keeper_;
    Director* director_ = nullptr;
    std::function<void()> quitHandler_;
    Size points_{540, 960}; // the canvas's size in CSS pixels
    int pixelsWide_ = 540, pixelsHigh_ = 960;
    double lastFrame_ = 0;
    double gameSeconds_ = 0;
    bool firstFrameShown_ = false;
    bool background_ = false;
    bool touchDown_ = false;
    bool finished_ = false;
};

} // namespace stage
