/*
 * Runs the game in a browser page: exported C functions pass the page's events to the one live
 * runtime, which turns them into director input. The runtime is created with a WebGL context and a
 * renderer, then attached to a director, then started. From there each animation frame advances
 * the director by a measured, capped time step, and the director draws through a callback into the
 * frame keeper. Layout changes resize the canvas, renderer and director together. Hiding the page,
 * leaving it and the end of the game run the quit handler.
 */
#include "backends/web/WebRuntime.h"

#include "backends/web/WebJs.h"
#include "core/Log.h"
#include "runtime/Application.h"
#include "runtime/Attachment.h"
#include "runtime/Director.h"
#include "services/Services.h"

#include <algorithm>
#include <cmath>
#include <emscripten.h>
#include <emscripten/html5.h>

namespace stage {
namespace {

// In seconds. A frame that comes 5 s after the last one advances the game by 0.1 s, and the rest
// is dropped, not caught up later.
constexpr double kLongestFrame = 0.1;

// The one runtime the page's listeners reach.
WebRuntime* current = nullptr;

// These numbers arrive from the page as plain ints, so they must stay in step with what its
// listeners send.
enum Phase { kDown = 0, kMove = 1, kUp = 2, kCancel = 3 };
enum Key { kBack = 1, kMenu = 2 };

} // namespace
} // namespace stage

extern "C" {
// Like the other entry points here, this does nothing while no runtime exists, so an event may
// come before creation or after destruction.
EMSCRIPTEN_KEEPALIVE void stage_web_pointer(int phase, float x, float y) {
    if (stage::current)
        stage::current->pointer(phase, x, y);
}
EMSCRIPTEN_KEEPALIVE void stage_web_key(int down, int code) {
    if (stage::current)
        stage::current->key(down != 0, code);
}
EMSCRIPTEN_KEEPALIVE void stage_web_text(const char* utf8) {
    if (stage::current)
        stage::current->text(utf8);
}
EMSCRIPTEN_KEEPALIVE void stage_web_edit_key(int code) {
    if (stage::current)
        stage::current->editKey(code);
}
EMSCRIPTEN_KEEPALIVE void stage_web_visibility(int hidden) {
    if (stage::current)
        stage::current->visibility(hidden != 0);
}
EMSCRIPTEN_KEEPALIVE void stage_web_layout() {
    if (stage::current)
        stage::current->layoutChanged();
}
EMSCRIPTEN_KEEPALIVE void stage_web_pagehide() {
    if (stage::current)
        stage::current->pageHidden();
}
// For tests, in the page's console: Module._stage_web_game_seconds().
EMSCRIPTEN_KEEPALIVE double stage_web_game_seconds() {
    return stage::current ? stage::current->gameSeconds() : 0;
}
}

namespace stage {

std::unique_ptr<WebRuntime> WebRuntime::create(const std::string& selector) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    // The canvas is opaque (the bars are black); nothing uses depth,
    // stencil or multisampling.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_TRUE;
    attributes.majorVersion = 2;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(selector.c_str(), &attributes);
    // WebGL 2 was refused, so try WebGL 1. majorVersion then records which of the two succeeded,
    // and webgl2 below is read from it.
    if (context <= 0) {
        attributes.majorVersion = 1;
        context = emscripten_webgl_create_context(selector.c_str(), &attributes);
    }
    if (context <= 0) {
        log("no WebGL in this browser (the canvas '%s' gives no context: %d)", selector.c_str(),
            static_cast<int>(context));
        return nullptr;
    }
    // GL calls go to the current context, so this comes before the renderer is made.
    emscripten_webgl_make_context_current(context);
    const bool webgl2 = attributes.majorVersion == 2;
    // WebGL 1 has 32-bit element indices only through this extension; WebGL 2 has them built in.
    if (!webgl2)
        emscripten_webgl_enable_extension(context, "OES_element_index_uint");
    auto renderer = WebGlRenderer::create(webgl2);
    if (!renderer) {
        // No runtime exists yet to own the context, so it is released here.
        emscripten_webgl_destroy_context(context);
        return nullptr;
    }
    return std::unique_ptr<WebRuntime>(
        new WebRuntime(selector, static_cast<int>(context), std::move(renderer)));
}

WebRuntime::WebRuntime(std::string selector, int context, std::unique_ptr<WebGlRenderer> renderer)
    : selector_(std::move(selector)), context_(context), renderer_(std::move(renderer)),
      keeper_(std::make_unique<FrameKeeper>(*renderer_)) {
    // Set before the listeners are installed, so that their first event already finds the runtime.
    current = this;
    stage_web_listen(selector_.c_str());
    // Takes the first real canvas size. There is no director yet, so attach() hands the size on
    // later.
    layoutChanged();
}

WebRuntime::~WebRuntime() {
    if (current == this)
        current = nullptr;
    // Another keyboard may have been installed since attach(); that one is left in place.
    if (services().keyboard.get() == this)
        services().keyboard = nullptr;
    detachFromDirector(director_, *keeper_);
    // The keeper refers to the renderer, so it goes first, and the context goes last so that the
    // renderer is destroyed while it still exists.
    keeper_.reset();
    renderer_.reset();
    emscripten_webgl_destroy_context(context_);
}

void WebRuntime::attach(Director& director) {
    director_ = &director;
    services().keyboard = this;
    // In the background the callback draws nothing, even if the director asks for a frame.
    attachToDirector(director, *keeper_, points_, [this] {
        if (!background_)
            drawFrame();
    });
    director.setWindowSize(points_, windowPixels());
}

// ---- the frame ------------------------------------------------------------

// The canvas's backing store follows its laid-out size at the screen's
// pixel density, so the game is sharp on a phone.
void WebRuntime::layoutChanged() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(selector_.c_str(), &cssWidth, &cssHeight);
    // A canvas without a laid-out size, such as a hidden one, keeps the last good measurements.
    if (cssWidth < 1 || cssHeight < 1)
        return;
    // A 360 by 640 canvas at density 3 gets 1080 by 1920 pixels; a ratio of 5 counts as 4, which
    // bounds the buffer's size.
    const double density = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, 4.0);
    points_ = {static_cast<float>(cssWidth), static_cast<float>(cssHeight)};
    pixelsWide_ = static_cast<int>(std::lround(cssWidth * density));
    pixelsHigh_ = static_cast<int>(std::lround(cssHeight * density));
    emscripten_set_canvas_element_size(selector_.c_str(), pixelsWide_, pixelsHigh_);
    renderer_->setWindowPixels(pixelsWide_, pixelsHigh_);
    keeper_->windowLost(); // a resized canvas's drawing buffer starts blank
    if (director_)
        director_->setWindowSize(points_, windowPixels());
}

Size WebRuntime::windowPixels() const {
    return {static_cast<float>(pixelsWide_), static_cast<float>(pixelsHigh_)};
}

PixelRect WebRuntime::framePixels() const {
    return portraitFramePixels(points_, windowPixels());
}

// Only the frame's corner is subtracted, with no scaling. In a 640 by 640 canvas the 9:16 frame is
// 360 wide and starts at x 140, so x 200 becomes 60.
Vec2 WebRuntime::toView(Vec2 p) const {
    const Rect f = portraitFrame(points_);
    return {p.x - f.minX(), p.y - f.minY()};
}

Image WebRuntime::captureFrame() {
    const PixelRect frame = framePixels();
    return captureSceneFrame(*keeper_, director_, frame.width, frame.height);
}

std::unique_ptr<PictureReadback> WebRuntime::captureFrameLater() {
    const PixelRect frame = framePixels();
    return drawSceneForReading(*keeper_, director_, frame.width, frame.height);
}

void WebRuntime::drawFrame() {
    keeper_->beginFrame();
    drawDirectorFrame(*keeper_, director_, framePixels());
    keeper_->endFrame();
}

void WebRuntime::start() {
    lastFrame_ = emscripten_get_now();
    // The 0 asks for the browser's animation frames instead of a fixed rate, and EM_FALSE lets
    // this call return.
    emscripten_set_main_loop_arg(&WebRuntime::frame, this, 0, EM_FALSE);
}

void WebRuntime::frame(void* self) {
    static_cast<WebRuntime*>(self)->runFrame();
}

void WebRuntime::runFrame() {
    Director& director = director_ ? *director_ : Director::instance();
    if (finished_)
        return;
    const double now = emscripten_get_now();
    // The first frame counts as 1/60 s, so time spent before it does not enter the game. A later
    // gap of 16 ms gives 0.016.
    const double dt =
        firstFrameShown_ ? std::min((now - lastFrame_) / 1000.0, kLongestFrame) : 1.0 / 60;
    lastFrame_ = now;
    gameSeconds_ += dt;
    director.mainLoop(dt);
    if (!firstFrameShown_) {
        firstFrameShown_ = true;
        stage_web_first_frame();
    }
    if (director.hasEnded())
        finish();
}

void WebRuntime::finish() {
    if (finished_)
        return;
    // Set before the quit handler runs, so that a call back into finish() returns at once and
    // input is ignored from here on.
    finished_ = true;
    emscripten_cancel_main_loop();
    if (quitHandler_)
        quitHandler_();
    stage_web_game_ended("");
}

// ---- input and page events -------------------------------------------------------

// The director ignores a touch that starts on the bars and holds one that
// leaves the frame at its edge.
void WebRuntime::pointer(int phase, float x, float y) {
    if (!director_ || finished_)
        return;
    const Vec2 view = toView({x, y});
    switch (phase) {
    case kDown:
        if (!touchDown_) {
            director_->touchDown(view);
            // The director may have refused the touch. touchDown_ then stays false, and the moves
            // and the release that follow are dropped too.
            touchDown_ = director_->isTouchDown();
        }
        break;
    case kMove:
        if (touchDown_)
            director_->touchMove(view);
        break;
    case kUp:
        if (touchDown_) {
            touchDown_ = false;
            director_->touchUp(view);
        }
        break;
    // Cancel, and any phase number not known here, ends the touch without a release.
    default:
        if (touchDown_) {
            touchDown_ = false;
            director_->cancelTouch();
        }
        break;
    }
}

void WebRuntime::key(bool down, int code) {
    if (!director_ || finished_)
        return;
    // Any code other than kMenu counts as Back.
    const KeyCode k = code == kMenu ? KeyCode::Menu : KeyCode::Back;
    if (down)
        director_->keyDown(k);
    else
        director_->keyUp(k);
}

void WebRuntime::text(const char* utf8) {
    if (director_ && !finished_ && utf8)
        director_->textEntered(utf8);
}

void WebRuntime::editKey(int code) {
    // The range is checked before the cast, so an unknown number never becomes an EditKey.
    if (!director_ || finished_ || code < 0 || code > static_cast<int>(EditKey::Cancel))
        return;
    director_->editKey(static_cast<EditKey>(code));
}

// The field comes in view coordinates, the page's field in the canvas's.
void WebRuntime::show(Rect field) {
    // The reverse of toView(): with the frame starting at x 140, a field at view x 60 goes to
    // canvas x 200.
    const Rect f = portraitFrame(points_);
    stage_web_keyboard(1, field.minX() + f.minX(), field.minY() + f.minY(), field.size.width,
                       field.size.height);
}

void WebRuntime::hide() {
    stage_web_keyboard(0, 0, 0, 0, 0);
}

void WebRuntime::visibility(bool hidden) {
    // A repeated report of the same state is dropped, so the application gets its background calls
    // in pairs.
    if (hidden == background_ || finished_)
        return;
    background_ = hidden;
    // Makes the keeper forget the frame on show; otherwise an unchanged draw list would be skipped
    // and a lost picture not redrawn.
    keeper_->windowLost();
    Application* app = Application::instance();
    if (hidden) {
        // The touch ends before the application hears of the background. A cancel does not use the
        // coordinates.
        pointer(kCancel, 0, 0);
        if (app)
            app->backgroundBegins();
        // A phone may close a hidden page without another word.
        if (quitHandler_)
            quitHandler_();
    } else if (app) {
        app->backgroundEnds();
    }
}

// Has no check of finished_ or background_, so the handler can run again after a hide or the
// game's end and must bear repeated calls.
void WebRuntime::pageHidden() {
    if (quitHandler_)
        quitHandler_();
}

} // namespace stage
