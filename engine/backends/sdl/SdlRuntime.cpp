#include "backends/sdl/SdlRuntime.h"

#include "backends/sdl/SdlAudio.h"
#include "backends/sdl/SdlSurface.h"
#include "core/Log.h"
#include "runtime/Attachment.h"
#include "runtime/Director.h"
#include "services/Services.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace stage {
namespace {

constexpr double kHeadlessStep = 1.0 / 60;
bool gGlDriverHeld = false;
constexpr double kLongestFrame = 0.1;

void setSurfaceAttributes(const SurfaceAttributes& s) {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, s.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, s.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, s.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, s.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, s.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, s.stencil);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, s.multisamplingCount > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, s.multisamplingCount);
}

SDL_Window* openWindow(const SdlRuntimeOptions& o) {
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    setSurfaceAttributes(o.surface);
    SDL_Window* window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (window)
        return window;
    // A display that cannot give the asked-for surface still shows the
    // game; the depth and stencil buffers are not used by our drawing.
    log("window with the asked-for surface attributes failed (%s); trying SDL's defaults",
        SDL_GetError());
    SDL_GL_ResetAttributes();
    return SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            o.width, o.height, flags);
}

} // namespace

std::unique_ptr<SdlRuntime> SdlRuntime::create(const SdlRuntimeOptions& options) {
    if (options.headless)
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log("no window: SDL video cannot start: %s", SDL_GetError());
        return nullptr;
    }
    // One extra hold on the GL driver until SDL is quit: SDL would unload
    // it with the last window, and a later window (the next test) would
    // load it again.
    if (!gGlDriverHeld)
        gGlDriverHeld = SDL_GL_LoadLibrary(nullptr) == 0;
    SDL_Window* window = openWindow(options);
    if (!window) {
        log("no window: %s", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    auto renderer = SdlRenderer::create(window, options.vsync && !options.headless);
    if (!renderer) {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    return std::unique_ptr<SdlRuntime>(new SdlRuntime(options, window, std::move(renderer)));
}

SdlRuntime::SdlRuntime(const SdlRuntimeOptions& options, SDL_Window* window,
                       std::unique_ptr<SdlRenderer> renderer)
    : options_(options), window_(window), renderer_(std::move(renderer)),
      keeper_(std::make_unique<FrameKeeper>(*renderer_)),
      keyboard_(window, [this] { return framePoints().origin; }) {}

SdlRuntime::~SdlRuntime() {
    if (services().keyboard.get() == &keyboard_)
        services().keyboard = nullptr;
    keyboard_.hide();
    detachFromDirector(director_, *keeper_);
    keeper_.reset();
    renderer_.reset();
    SDL_DestroyWindow(window_);
    // SDL video stays up for a later window (the next test) until quitSdl.
}

namespace {

#if defined(__SANITIZE_ADDRESS__)
// SDL's quit unloads the libraries it opened itself (X11's, the sound
// server's, the GL driver): what they keep for the process would then be
// reported at exit as leaks of no known library, which no suppression can
// name. In the sanitizer build they stay loaded until the process ends.
void keepLibrariesLoadedForTheLeakReport() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0])
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}
#else
void keepLibrariesLoadedForTheLeakReport() {}
#endif

} // namespace

// The sound device may still be closing on a thread of its own: quitting
// SDL meanwhile closed it from two threads at once, and the quit then
// waited forever on SDL's audio thread (one quit in three or so, in a
// window).
void quitSdl() {
    SdlAudio::waitUntilClosed();
    keepLibrariesLoadedForTheLeakReport();
    if (gGlDriverHeld) {
        SDL_GL_UnloadLibrary(); // SDL's data of the driver goes with its last hold
        gGlDriverHeld = false;
    }
    SDL_Quit();
    SDL_TLSCleanup(); // what SDL keeps for this thread (its last error) until asked
}

void SdlRuntime::attach(Director& director) {
    director_ = &director;
    services().keyboard = &keyboard_;
    attachToDirector(director, *keeper_, windowPoints(), [this] {
        // A minimised or hidden window shows nothing: drawing it would only
        // burn the GPU (or, without one, the CPU).
        if ((!options_.headless || options_.drawEveryFrame) && !background_)
            drawFrame();
    });
    updateFrameSize(); // in its pixels too, which a high-density screen sets apart
}

// ---- the frame ------------------------------------------------------------

Size SdlRuntime::windowPoints() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Rect SdlRuntime::framePoints() const {
    return portraitFrame(windowPoints());
}

PixelRect SdlRuntime::framePixels() const {
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(renderer_->sdl(), &pw, &ph);
    return portraitFramePixels(windowPoints(), {static_cast<float>(pw), static_cast<float>(ph)});
}

Vec2 SdlRuntime::toView(Vec2 window) const {
    const Rect f = framePoints();
    return {window.x - f.minX(), window.y - f.minY()};
}

void SdlRuntime::updateFrameSize() {
    if (!director_)
        return;
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(renderer_->sdl(), &pw, &ph);
    director_->setWindowSize(windowPoints(), {static_cast<float>(pw), static_cast<float>(ph)});
}

void SdlRuntime::drawWholeFrame() {
    drawDirectorFrame(*keeper_, director_, framePixels());
}

void SdlRuntime::drawFrame() {
    keeper_->beginFrame();
    drawWholeFrame();
    keeper_->endFrame();
    // The first frames play no sound (a game shows its loading screen): the
    // sound device, which takes a while to open, is opened once they are on
    // screen, beside the frames that follow, unless a sound needed it first.
    constexpr int kFirstFrames = 10;
    if (++framesShown_ != kFirstFrames)
        return;
    if (auto* audio = dynamic_cast<SdlAudio*>(services().audio.get()))
        audio->openInBackground();
    if (firstFrames_)
        std::exchange(firstFrames_, {})();
}

Image SdlRuntime::captureWindow() {
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(renderer_->sdl(), &pw, &ph);
    return drawIntoPicture(*keeper_, pw, ph, [this] { drawWholeFrame(); });
}

Image SdlRuntime::captureFrame() {
    const PixelRect frame = framePixels();
    return captureSceneFrame(*keeper_, director_, frame.width, frame.height);
}

std::unique_ptr<PictureReadback> SdlRuntime::captureFrameLater() {
    const PixelRect frame = framePixels();
    return drawSceneForReading(*keeper_, director_, frame.width, frame.height);
}

bool SdlRuntime::saveScreenshot(const std::string& path) {
    Image image = captureWindow();
    if (image.empty()) {
        log("screenshot '%s': nothing to capture", path.c_str());
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        image.rgba.data(), image.width, image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    const bool saved = surface && savePng(surface, path);
    if (!saved)
        log("screenshot '%s' cannot be written: %s", path.c_str(), SDL_GetError());
    SDL_FreeSurface(surface);
    return saved;
}

void SdlRuntime::runFrame(double dt) {
    // The director frees the textures of a scene that left itself, once the
    // scene has been released at the end of the frame.
    (director_ ? *director_ : Director::instance()).mainLoop(dt);
}

uint64_t SdlRuntime::run(uint64_t maxFrames) {
    Director& director = director_ ? *director_ : Director::instance();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    auto now = [frequency] { return static_cast<double>(SDL_GetPerformanceCounter()) / frequency; };
    double last = now();
    // When the next frame is to start: the first at once, the window has
    // shown nothing yet.
    double due = last - director.animationInterval();
    uint64_t frames = 0;
    while (!closed_ && !director.hasEnded() && (maxFrames == 0 || frames < maxFrames)) {
        pumpEvents();
        if (closed_ || director.hasEnded())
            break;
        double dt = kHeadlessStep;
        if (!options_.headless) {
            // Sleep until the frame is due: never a busy loop. With vsync
            // the present has usually waited long enough already. The
            // frames are due at whole intervals, so that SDL_Delay's whole
            // milliseconds (a frame started up to 1 ms early) are made up
            // by the next wait instead of adding up to 62 frames a second;
            // after a slow frame the count starts again rather than
            // hurrying to catch up.
            // Between frames the loop waits for events, handling them as
            // they come: a frame where nothing changed costs its update and
            // no drawing, so an idle screen costs next to nothing.
            due += director.animationInterval();
            waitUntil(due, now);
            if (closed_ || director.hasEnded())
                break;
            if (due - now() < -director.animationInterval())
                due = now();
            const double t = now();
            if (!options_.fixedStep)
                dt = std::min(t - last, kLongestFrame);
            last = t;
        }
        runFrame(dt);
        ++frames;
    }
    return frames;
}

void SdlRuntime::waitUntil(double due, const std::function<double()>& now) {
    for (double remaining = due - now(); remaining >= 0.001 && !closed_; remaining = due - now()) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, static_cast<int>(remaining * 1000)))
            handleEvent(event);
    }
}

// Before the first frame there is nothing to show again, and the first
// frame comes next: a new window's expose and focus draw nothing of their
// own (on a CPU rasteriser each would cost a whole frame before the first).
void SdlRuntime::redrawAtOnce() {
    keeper_->windowLost();
    if (director_ && !options_.headless && !background_ && framesShown_ > 0)
        drawFrame();
}

// ---- input and window events ------------------------------------------------

bool SdlRuntime::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handleEvent(event);
    return !closed_;
}

bool SdlRuntime::quitAsked() {
    SDL_PumpEvents();
    if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0) {
        closeWindow();
        return true;
    }
    // Left in the queue, they would fill it over a long run.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    return false;
}

void SdlRuntime::tell(WindowInput::Kind kind, Vec2 view, KeyCode key) {
    if (inputObserver_)
        inputObserver_({kind, view, key});
}

// The director ignores a touch that starts on the bars and holds one that
// leaves the frame at its edge.
void SdlRuntime::pointerDown(Vec2 w) {
    if (!director_)
        return;
    tell(WindowInput::Kind::Down, toView(w));
    director_->touchDown(toView(w));
    mouseDown_ = director_->isTouchDown();
}

void SdlRuntime::pointerMove(Vec2 w) {
    if (!director_ || !mouseDown_)
        return;
    tell(WindowInput::Kind::Move, toView(w));
    director_->touchMove(toView(w));
}

void SdlRuntime::pointerUp(Vec2 w) {
    if (!director_ || !mouseDown_)
        return;
    mouseDown_ = false;
    tell(WindowInput::Kind::Up, toView(w));
    director_->touchUp(toView(w));
}

void SdlRuntime::keyDown(KeyCode key) {
    tell(WindowInput::Kind::KeyDown, {}, key);
    director_->keyDown(key);
}

void SdlRuntime::keyUp(KeyCode key) {
    tell(WindowInput::Kind::KeyUp, {}, key);
    director_->keyUp(key);
}

void SdlRuntime::typed(const char* utf8) {
    if (inputObserver_) {
        WindowInput input{WindowInput::Kind::Text, {}, KeyCode::None};
        input.text = utf8;
        inputObserver_(input);
    }
    director_->textEntered(utf8);
}

void SdlRuntime::edited(EditKey key) {
    if (inputObserver_) {
        WindowInput input{WindowInput::Kind::Edit, {}, KeyCode::None};
        input.edit = key;
        inputObserver_(input);
    }
    director_->editKey(key);
}

bool SdlRuntime::editingKeyDown(const SDL_Event& e) {
    switch (e.key.keysym.sym) {
    case SDLK_BACKSPACE: // held down, it goes on deleting
        edited(EditKey::Backspace);
        return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        if (!e.key.repeat)
            edited(EditKey::Done);
        return true;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        if (!e.key.repeat) {
            escapeEdited_ = true;
            edited(EditKey::Cancel);
        }
        return true;
    default:
        return false;
    }
}

void SdlRuntime::handleEvent(const SDL_Event& e) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    auto fingerPoint = [&](const SDL_TouchFingerEvent& f) {
        return Vec2(f.x * static_cast<float>(ww), f.y * static_cast<float>(wh));
    };
    switch (e.type) {
    case SDL_QUIT:
        closeWindow();
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && !finger_)
            pointerDown({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID && !finger_)
            pointerMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && !finger_)
            pointerUp({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
        break;
    case SDL_FINGERDOWN:
        // Only the first finger down is the touch.
        if (!finger_ && !mouseDown_) {
            pointerDown(fingerPoint(e.tfinger));
            if (mouseDown_)
                finger_ = e.tfinger.fingerId;
        }
        break;
    case SDL_FINGERMOTION:
        if (finger_ && *finger_ == e.tfinger.fingerId)
            pointerMove(fingerPoint(e.tfinger));
        break;
    case SDL_FINGERUP:
        if (finger_ && *finger_ == e.tfinger.fingerId) {
            pointerUp(fingerPoint(e.tfinger));
            finger_.reset();
        }
        break;
    case SDL_TEXTINPUT:
        if (director_ && keyboard_.isShown())
            typed(e.text.text);
        break;
    case SDL_KEYDOWN:
        if (director_ && keyboard_.isShown() && editingKeyDown(e))
            break;
        if (e.key.repeat)
            break;
        if (e.key.keysym.sym == SDLK_F11)
            toggleFullscreen();
        else if (e.key.keysym.sym == SDLK_F12 && photoKey_)
            photoKey_();
        else if (director_ && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
            keyDown(KeyCode::Back);
        else if (director_ && e.key.keysym.sym == SDLK_MENU)
            keyDown(KeyCode::Menu);
        break;
    case SDL_KEYUP:
        if (escapeEdited_ &&
            (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) {
            escapeEdited_ = false; // its press put the typing away
            break;
        }
        if (director_ && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
            keyUp(KeyCode::Back);
        else if (director_ && e.key.keysym.sym == SDLK_MENU)
            keyUp(KeyCode::Menu);
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            closeWindow();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            mouseDown_ = false;
            finger_.reset();
            if (director_ && director_->isTouchDown()) {
                tell(WindowInput::Kind::Cancel);
                director_->cancelTouch();
            }
            redrawAtOnce();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            redrawAtOnce();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            enterBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            enterForeground();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            updateFrameSize();
            redrawAtOnce();
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

void SdlRuntime::enterBackground() {
    if (background_)
        return;
    background_ = true;
    tell(WindowInput::Kind::Background);
    mouseDown_ = false;
    finger_.reset();
    if (director_)
        director_->cancelTouch();
    if (Application* app = Application::instance())
        app->backgroundBegins();
}

void SdlRuntime::enterForeground() {
    if (!background_)
        return;
    background_ = false;
    keeper_->windowLost();
    tell(WindowInput::Kind::Foreground);
    if (Application* app = Application::instance())
        app->backgroundEnds();
}

void SdlRuntime::closeWindow() {
    if (closed_)
        return;
    closed_ = true;
    if (quitHandler_)
        quitHandler_();
    if (director_)
        director_->end();
}

void SdlRuntime::toggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!full)
        SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        log("full screen cannot be %s: %s", full ? "left" : "entered", SDL_GetError());
        return;
    }
    // Without a window manager (a bare X server, SDL's offscreen driver)
    // the window keeps the screen's size when full screen ends, and the
    // game would stay between bars: give it back the size it had.
    if (full && windowedWidth_ > 0 && windowedHeight_ > 0)
        SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
    updateFrameSize();
}

} // namespace stage
