#pragma once

#include "services/Renderer.h"

#include <memory>
#include <vector>

namespace stage {

// Shows boxes of an X11 window's GL back buffer on screen, through Mesa's
// GLX_MESA_copy_sub_buffer: glXCopySubBufferMESA copies a rectangle of the
// back buffer to the window and leaves the back buffer as it was. As long
// as the window's buffers are not swapped, the back buffer is then the
// frame on show, kept by the driver, and a frame where little changed
// draws and shows only its boxes: no full-window copy, no full-window
// present. Mesa's software GLX (llvmpipe, under Xvfb or any X server) and
// its DRI drivers have it. The copy is not tied to the display's refresh:
// the game's loop paces the frames itself.
//
// What it asks of the caller: after the window changes size, a swap first
// (Mesa's software GLX takes a window's new size only at a swap, and a box
// past the back buffer it still has is an X error, which would end the
// program); the copy is made under an X error trap, so that a size the
// game has not heard of yet costs a whole frame, not the program.
class GlxBoxPresenter {
public:
    // With the window's GL context current. Nothing when the window is not
    // on X11 or its GLX lacks the extension: frames are then swapped whole.
    static std::unique_ptr<GlxBoxPresenter> make();

    // The boxes (top-left origin, in pixels of a window of this height)
    // copied to the screen; GL is flushed by the copy itself. False when
    // the X server refused them.
    bool present(const std::vector<PixelRect>& boxes, int windowHeight) const;

    using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int w,
                                   int h);
    using CurrentDisplay = void* (*)();
    using CurrentDrawable = unsigned long (*)();

private:
    CopySubBuffer copy_ = nullptr;
    CurrentDisplay display_ = nullptr;
    CurrentDrawable drawable_ = nullptr;
};

} // namespace stage
