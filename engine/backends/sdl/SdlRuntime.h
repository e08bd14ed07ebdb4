#pragma once

#include "backends/sdl/SdlKeyboard.h"
#include "backends/sdl/SdlRenderer.h"
#include "events/TextInput.h"
#include "events/Touch.h"
#include "render/FrameKeeper.h"
#include "runtime/Application.h"
#include "runtime/Attachment.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace stage {

class Director;

struct SdlRuntimeOptions {
    std::string title = "Shaadi Prep";
    int width = 540, height = 960; // window (or offscreen) size in points
    // SDL's offscreen driver, no display needed: canvases are drawn for
    // real, whole frames only on request (screenshots) unless drawEveryFrame.
    bool headless = false;
    bool drawEveryFrame = false;
    bool vsync = true;
    // Every frame steps the game 1/60 s, as headless runs and scripts do,
    // whatever the clock says (a recorded session, so that its replay meets
    // every touch in the same state).
    bool fixedStep = false;
    SurfaceAttributes surface;
};

// What the window handed to the director, in the order it did: for the
// platform's recording of a session. A touch's point is in view coordinates.
struct WindowInput {
    enum class Kind { Down, Move, Up, Cancel, KeyDown, KeyUp, Background, Foreground, Text, Edit };
    Kind kind = Kind::Down;
    Vec2 view;
    KeyCode key = KeyCode::None;
    // Typing: the text committed (Text) and the editing key (Edit).
    std::string text = {};
    EditKey edit = EditKey::Done;
};

// The desktop window: SDL video, the GL renderer, the event pump that turns
// mouse, finger and keys into the director's input, frame pacing and
// screenshots. The window shows the portrait frame, the largest centred 9:16
// rectangle that fits it (see portraitFrame), with black bars around it.
class SdlRuntime {
public:
    // Nothing (with the reason in the log) when there is no window or no GL
    // renderer to be had.
    static std::unique_ptr<SdlRuntime> create(const SdlRuntimeOptions& options);
    ~SdlRuntime();
    SdlRuntime(const SdlRuntime&) = delete;
    SdlRuntime& operator=(const SdlRuntime&) = delete;

    // Installs the renderer as services().renderer and the window's text
    // input as services().keyboard, and gives the director its frame size
    // and its draw callback.
    void attach(Director& director);

    // Called when the window is closed, before the director ends (the
    // place to flush the settings).
    void setQuitHandler(std::function<void()> handler) { quitHandler_ = std::move(handler); }
    // Told of each input just before the director gets it.
    void setInputObserver(std::function<void(const WindowInput&)> observer) {
        inputObserver_ = std::move(observer);
    }
    // Called when F12 (the photo key) is pressed; the game never sees it.
    void setPhotoKeyHandler(std::function<void()> handler) { photoKey_ = std::move(handler); }
    // Called once, when the first frames are on screen: what the game's
    // launch can leave until then (the sound device opens at the same time).
    void setFirstFramesHandler(std::function<void()> handler) { firstFrames_ = std::move(handler); }
    // Frames drawn into the window so far.
    int framesShown() const { return framesShown_; }

    // Events since the last call, delivered to the director. False once the
    // window has been closed.
    bool pumpEvents();
    void handleEvent(const SDL_Event& event);
    // For runs that read no window events (headless, stepped by the QA
    // harness): whether the process was asked to quit (SIGINT or SIGTERM,
    // which SDL turns into a quit event), and if so the run ends as a closed
    // window does. Every other event is dropped unread.
    bool quitAsked();

    // One director frame with this dt.
    void runFrame(double dt);
    // Frames at the director's interval until it ends or the window closes
    // (headless: a fixed 1/60 s step, as fast as it goes). maxFrames 0: no
    // limit. Returns the number of frames run.
    uint64_t run(uint64_t maxFrames = 0);

    // The frame into the window: only what changed since the frame on
    // show is drawn, and nothing is presented when nothing changed (see
    // FrameKeeper).
    void drawFrame();
    // The window as shown, overlays and bars included: RGBA rows top to
    // bottom, opaque.
    Image captureWindow();
    // captureWindow() as a PNG file; false (logged) when it cannot be written.
    bool saveScreenshot(const std::string& path);
    // The game's frame alone, at its pixels: the running scene without the
    // platform's overlay and without the bars (a photo of what the player
    // made). Opaque RGBA rows, top to bottom; empty when it cannot be drawn.
    Image captureFrame();
    // The same frame drawn now, to be read back later (see
    // PictureReadback), while the runtime lives.
    std::unique_ptr<PictureReadback> captureFrameLater();

    // The window's size and its frame in window points, the frame in
    // drawable pixels.
    Size windowPoints() const;
    Rect framePoints() const;
    PixelRect framePixels() const;
    // A window point in view coordinates (outside the frame on the bars).
    Vec2 toView(Vec2 window) const;

    SdlRenderer& renderer() { return *renderer_; }
    // The renderer the game draws through (services().renderer): the
    // window's frames as draw lists, compared with the one on show.
    FrameKeeper& frameKeeper() { return *keeper_; }
    SDL_Window* window() const { return window_; }
    bool isHeadless() const { return options_.headless; }
    bool isClosed() const { return closed_; }
    void toggleFullscreen();

private:
    SdlRuntime(const SdlRuntimeOptions& options, SDL_Window* window,
               std::unique_ptr<SdlRenderer> renderer);
    void updateFrameSize();
    // The window lost its pixels (exposed, resized, focus changed): drawn
    // and shown again at once, between frames.
    void redrawAtOnce();
    // Handles the events that come until the time (seconds of `now`).
    void waitUntil(double due, const std::function<double()>& now);
    void drawWholeFrame();
    void closeWindow();
    void enterBackground();
    void enterForeground();
    void pointerDown(Vec2 window);
    void pointerMove(Vec2 window);
    void pointerUp(Vec2 window);
    void tell(WindowInput::Kind kind, Vec2 view = {}, KeyCode key = KeyCode::None);
    void typed(const char* utf8);
    void edited(EditKey key);
    void keyDown(KeyCode key);
    void keyUp(KeyCode key);
    // While a field takes typing: the editing keys, in place of the keys'
    // usual meaning (Escape puts the typing away instead of going back);
    // false for the keys that are not editing keys.
    bool editingKeyDown(const SDL_Event& e);

    SdlRuntimeOptions options_;
    SDL_Window* window_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<FrameKeeper> keeper_;
    SdlKeyboard keyboard_;
    Director* director_ = nullptr;
    std::function<void()> quitHandler_;
    std::function<void(const WindowInput&)> inputObserver_;
    std::function<void()> photoKey_;
    std::function<void()> firstFrames_;
    bool closed_ = false;
    bool background_ = false;
    int framesShown_ = 0;
    bool mouseDown_ = false;
    // Escape pressed to put the typing away: its release is no back key.
    bool escapeEdited_ = false;
    int windowedWidth_ = 0, windowedHeight_ = 0; // the window's size before full screen
    std::optional<int64_t> finger_;
};

// Quits SDL once nothing uses it any more (no window, no sound, no runtime
// left), so that the process ends holding nothing of it.
void quitSdl();

} // namespace stage
