#include "backends/sdl/GlxBoxPresenter.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <cstring>
#include <string>

namespace stage {
namespace {

// What the X server said of the requests made under the trap. Xlib calls
// its error handler on the thread that reads the reply, which is ours: the
// game draws and handles the window's events on its main thread alone.
bool refused = false;

int noteRefusal(::Display*, XErrorEvent*) {
    refused = true;
    return 0;
}

} // namespace

std::unique_ptr<GlxBoxPresenter> GlxBoxPresenter::make() {
    const char* video = SDL_GetCurrentVideoDriver();
    if (!video || std::strcmp(video, "x11") != 0)
        return nullptr;
    // Looked up through SDL, which loaded the GL library: the game does not
    // link GL itself.
    using QueryExtensions = const char* (*)(void*, int);
    auto query =
        reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    auto presenter = std::make_unique<GlxBoxPresenter>();
    presenter->display_ =
        reinterpret_cast<CurrentDisplay>(SDL_GL_GetProcAddress("glXGetCurrentDisplay"));
    presenter->drawable_ =
        reinterpret_cast<CurrentDrawable>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
    presenter->copy_ =
        reinterpret_cast<CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    if (!query || !presenter->display_ || !presenter->drawable_ || !presenter->copy_)
        return nullptr;
    auto* display = static_cast<::Display*>(presenter->display_());
    if (!display || !presenter->drawable_())
        return nullptr;
    // The extension as the window's screen offers it (the function's
    // address alone says only that the library knows its name).
    const char* extensions = query(display, DefaultScreen(display));
    const std::string list = extensions ? std::string(" ") + extensions + " " : "";
    if (list.find(" GLX_MESA_copy_sub_buffer ") == std::string::npos)
        return nullptr;
    return presenter;
}

bool GlxBoxPresenter::present(const std::vector<PixelRect>& boxes, int windowHeight) const {
    auto* display = static_cast<::Display*>(display_());
    const unsigned long drawable = drawable_();
    if (!display || !drawable)
        return false;
    // Errors of requests made before go to the handler that was there.
    XSync(display, False);
    refused = false;
    auto* before = XSetErrorHandler(noteRefusal);
    for (const PixelRect& b : boxes)
        if (b.width > 0 && b.height > 0)
            copy_(display, drawable, b.x, windowHeight - b.y - b.height, b.width, b.height);
    XSync(display, False);
    XSetErrorHandler(before);
    return !refused;
}

} // namespace stage
