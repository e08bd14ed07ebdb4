#pragma once

#include "core/Math.h"
#include "services/Renderer.h"

#include <functional>
#include <memory>

namespace stage {

class Director;

// What a platform's runtime (the desktop window, the browser page) does to
// show a director, the same for each.

// Installs `renderer` as the one in use, tells the director the window's
// size in points and has `draw` called for each frame the director draws.
void attachToDirector(Director& director, Renderer& renderer, Size windowPoints,
                      std::function<void()> draw);

// Takes back what attachToDirector gave, as far as it still stands: the
// draw callback, when `attached` is still the director, and the renderer,
// when it is still the one in use.
void detachFromDirector(Director* attached, Renderer& renderer);

// A whole frame into the renderer's current target: opaque black, then the
// scene on show and the platform's overlay in `frame`. The bars around it
// stay black: the drawer clips to the frame. The attached director's, or
// else the one there is.
void drawDirectorFrame(Renderer& renderer, const Director* attached, const PixelRect& frame);

// What `draw` drew into a target of its own, on its way back from the GPU:
// read at once, the game's thread would wait for the GPU to finish the
// drawing within the same frame. Ask ready() once a frame and take it when
// it is; taken before, it waits. When the renderer goes first the picture
// is empty.
class PictureReadback {
public:
    PictureReadback(std::unique_ptr<PendingPixels> pixels, std::shared_ptr<GpuTexture> target,
                    int width, int height);
    bool ready();
    // The picture, opaque (the window shows no transparency); the target
    // is kept for the next picture of its size.
    Image take();

private:
    std::unique_ptr<PendingPixels> pixels_;
    std::shared_ptr<GpuTexture> target_;
    int width_, height_;
};

// `draw` into a target of width x height pixels now, for reading back; the
// same in a headless run, where the window is never drawn. Nothing when no
// target can be made. The target of the last picture taken is drawn into
// again when the size is the same: a target made anew costs the game's
// thread its storage cleared.
std::unique_ptr<PictureReadback> drawForReading(Renderer& renderer, int width, int height,
                                                const std::function<void()>& draw);
// The same read back at once: an empty picture when it cannot be drawn.
Image drawIntoPicture(Renderer& renderer, int width, int height, const std::function<void()>& draw);

// The scene on show, without the platform's overlay, at the pixels of a
// frame of width x height: what a player made, for the game to keep.
std::unique_ptr<PictureReadback> drawSceneForReading(Renderer& renderer, const Director* attached,
                                                     int width, int height);
Image captureSceneFrame(Renderer& renderer, const Director* attached, int width, int height);

} // namespace stage
