/*
 * Binds a renderer and a window's draw callback to the director, paints its frames, and draws
 * pictures to be read back from the GPU. The two scene picture functions end in drawForReading,
 * which draws into a target of its own and wraps the pending pixels in a PictureReadback. The
 * file-wide gSpare closes a loop: take() puts the used target there and the next picture of that
 * size draws into it again.
 */
#include "runtime/Attachment.h"

#include "render/SceneDrawer.h"
#include "runtime/Director.h"
#include "services/Services.h"

#include <utility>

namespace stage {

void attachToDirector(Director& director, Renderer& renderer, Size windowPoints,
                      std::function<void()> draw) {
    services().renderer = &renderer;
    director.setWindowSize(windowPoints);
    director.setDrawCallback(std::move(draw));
}

void detachFromDirector(Director* attached, Renderer& renderer) {
    // `attached` may point to a director already destroyed, so its address is compared before it
    // is used. exists() is asked first because instance() would create a director just to compare
    // it.
    if (attached && Director::exists() && &Director::instance() == attached)
        attached->setDrawCallback(nullptr);
    if (services().renderer == &renderer)
        services().renderer = nullptr;
}

void drawDirectorFrame(Renderer& renderer, const Director* attached, const PixelRect& frame) {
    renderer.clear({0, 0, 0, 255});
    const Director& d = attached ? *attached : Director::instance();
    SceneDrawer(renderer).drawFrame(d.runningScene(), d.overlay(), d.designSize(), frame);
}

namespace {

// One spare: the keeps and photos of a window are all of its frame's size.
struct SpareTarget {
    std::shared_ptr<GpuTexture> texture;
    int width = 0, height = 0;
};
SpareTarget gSpare;

// A target for a picture, transparent as a new one is (the spare is cleared
// by the GPU, its storage left as it is).
std::shared_ptr<GpuTexture> pictureTarget(Renderer& renderer, int width, int height) {
    // The slot is emptied before the spare is looked at, so a picture begun inside another
    // picture's draw cannot get the same target. A spare of another size, or from another
    // renderer, is dropped here.
    SpareTarget spare = std::exchange(gSpare, {});
    if (!spare.texture || spare.width != width || spare.height != height ||
        !renderer.owns(spare.texture.get()))
        return renderer.createTarget(width, height);
    GpuTexture* previous = renderer.target();
    renderer.setTarget(spare.texture.get());
    renderer.clear({0, 0, 0, 0});
    renderer.setTarget(previous);
    return spare.texture;
}

} // namespace

PictureReadback::PictureReadback(std::unique_ptr<PendingPixels> pixels,
                                 std::shared_ptr<GpuTexture> target, int width, int height)
    : pixels_(std::move(pixels)), target_(std::move(target)), width_(width), height_(height) {}

bool PictureReadback::ready() {
    return !pixels_ || pixels_->ready();
}

Image PictureReadback::take() {
    if (!pixels_)
        return {};
    // The pixels are given up with this call, so a second take() returns an empty picture. The
    // target becomes the spare only after a picture has come through.
    Image image = pixels_->take();
    pixels_.reset();
    if (!image.empty())
        gSpare = {std::move(target_), width_, height_};
    target_.reset();
    // Pixels are four bytes with alpha last: for two pixels, bytes 3 and 7 are set.
    for (size_t i = 3; i < image.rgba.size(); i += 4)
        image.rgba[i] = 255;
    return image;
}

std::unique_ptr<PictureReadback> drawForReading(Renderer& renderer, int width, int height,
                                                const std::function<void()>& draw) {
    if (width <= 0 || height <= 0)
        return nullptr;
    std::shared_ptr<GpuTexture> target = pictureTarget(renderer, width, height);
    if (!target)
        return nullptr;
    // The target in use is put back after drawing, so a picture can be taken in the middle of a
    // frame without diverting the rest of it.
    GpuTexture* previous = renderer.target();
    renderer.setTarget(target.get());
    draw();
    renderer.setTarget(previous);
    auto pixels = renderer.readPixelsLater(target, {0, 0, width, height});
    return std::make_unique<PictureReadback>(std::move(pixels), std::move(target), width, height);
}

Image drawIntoPicture(Renderer& renderer, int width, int height,
                      const std::function<void()>& draw) {
    const auto read = drawForReading(renderer, width, height, draw);
    return read ? read->take() : Image{};
}

std::unique_ptr<PictureReadback> drawSceneForReading(Renderer& renderer, const Director* attached,
                                                     int width, int height) {
    return drawForReading(renderer, width, height, [&] {
        renderer.clear({0, 0, 0, 255});
        const Director& d = attached ? *attached : Director::instance();
        SceneDrawer(renderer).drawFrame(d.runningScene(), nullptr, d.designSize(),
                                        {0, 0, width, height});
    });
}

Image captureSceneFrame(Renderer& renderer, const Director* attached, int width, int height) {
    const auto read = drawSceneForReading(renderer, attached, width, height);
    return read ? read->take() : Image{};
}

} // namespace stage
