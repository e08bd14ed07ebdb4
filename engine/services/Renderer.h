#pragma once

#include "core/Color.h"
#include "core/Math.h"
#include "services/GpuTexture.h"
#include "services/Image.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace stage {

// One corner of a triangle as the renderer takes it: a position in the
// target's pixels (origin top-left, y down, as the GPU backends count), a
// premultiplied colour that multiplies the texture, and texture coordinates
// in 0..1 (origin top-left of the image).
struct Vertex {
    Vec2 position;
    Color4B color;
    Vec2 uv;
};

// A rectangle of whole pixels of the current target, origin top-left.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

// How a texture is sampled. The drawer picks nearest where a texture lands
// on the pixels 1:1 and axis-aligned (an exact copy, and the cheapest
// sampling on every rasteriser), linear where it is scaled or turned.
enum class TextureFilter { Nearest, Linear };

// Pixels of a target on their way back from the GPU (see
// Renderer::readPixelsLater). It holds the target until they are taken.
class PendingPixels {
public:
    virtual ~PendingPixels() = default;
    // Moves the read on without waiting for the GPU (ask once a frame);
    // true once take() has the pixels at hand.
    virtual bool ready() = 0;
    // The pixels, RGBA rows from top to bottom as stored (premultiplied): at
    // once when ready, else after waiting for the GPU. Taken once; empty
    // when the renderer that drew them has gone.
    virtual Image take() = 0;
};

// Pixels that were read at once.
class PixelsAtHand : public PendingPixels {
public:
    explicit PixelsAtHand(Image image) : image_(std::move(image)) {}
    bool ready() override { return true; }
    Image take() override { return std::move(image_); }

private:
    Image image_;
};

// Draws textured triangles into the window or into target textures. All
// textures hold premultiplied colour.
class Renderer {
public:
    virtual ~Renderer() = default;

    // A texture holding the image's pixels; nothing when it cannot be made.
    virtual std::shared_ptr<GpuTexture> createTexture(const Image& image) = 0;
    // A texture that can be drawn into (a canvas), transparent when made.
    virtual std::shared_ptr<GpuTexture> createTarget(int width, int height) = 0;
    // Whether this texture was made by this renderer and can still be used
    // (textures of a renderer that has gone must be made again).
    virtual bool owns(const GpuTexture* texture) const = 0;

    // Where drawing goes from now on: a target texture, or null for the window.
    virtual void setTarget(GpuTexture* target) = 0;
    virtual GpuTexture* target() const = 0;
    // The size of the current target in pixels.
    virtual Size outputSize() const = 0;

    // Limits drawing into the current target to a rectangle of it (none: the
    // whole target). Each target keeps its own: the window clipped to the
    // game's frame does not clip what is drawn into a canvas meanwhile, and
    // it is clipped again when drawing comes back to it.
    virtual void setClipRect(std::optional<PixelRect> rect) = 0;

    // Sets every pixel of the current target (or of a rectangle of it) to
    // the colour, ignoring blending and the clip rectangle.
    virtual void clear(Color4B color) = 0;
    virtual void clearRect(const PixelRect& rect, Color4B color) = 0;

    // Draws triangles (every three indices make one) with the texture (null:
    // the vertex colour alone, the filter meaningless) sampled through the
    // filter and blended into the current target.
    virtual void drawTriangles(GpuTexture* texture, const Vertex* vertices, size_t vertexCount,
                               const int* indices, size_t indexCount, BlendFunc blend,
                               TextureFilter filter) = 0;

    // The pixels of a rectangle of the current target, RGBA rows from top to
    // bottom, as stored (premultiplied).
    virtual Image readPixels(const PixelRect& rect) = 0;
    // The same of a target drawn into, read back without the game's thread
    // waiting for the GPU to finish drawing it: the pixels are taken a frame
    // or more later. A renderer whose drawing is done once it is asked (one
    // without a GPU) reads at once (readPixelsNow).
    virtual std::unique_ptr<PendingPixels> readPixelsLater(std::shared_ptr<GpuTexture> target,
                                                           const PixelRect& rect) = 0;

    // Shows what was drawn into the window.
    virtual void present() = 0;

    // Whether the window keeps what was drawn into it once shown by
    // presentBoxes(), so that the next frame may be drawn over it: the
    // window's own pixels are then the frame on show, and showing a change
    // costs only its boxes. Where it is false, what the window holds after
    // it is shown is not known, and present() shows all of it.
    virtual bool keepsWindowPixels() const { return false; }
    // Shows only these boxes of what was drawn into the window, the rest
    // staying as shown before; the window's pixels stay as drawn. False when
    // the window could not show them (it changed size meanwhile): what it
    // shows is then not known, and present() must show a whole frame.
    // Only for a renderer that keepsWindowPixels().
    virtual bool presentBoxes(const std::vector<PixelRect>& boxes) {
        (void)boxes;
        return false;
    }
};

// A target's pixels read at once, the current target left as it was.
inline std::unique_ptr<PendingPixels> readPixelsNow(Renderer& renderer, GpuTexture* target,
                                                    const PixelRect& rect) {
    GpuTexture* shown = renderer.target();
    renderer.setTarget(target);
    Image image = renderer.readPixels(rect);
    renderer.setTarget(shown);
    return std::make_unique<PixelsAtHand>(std::move(image));
}

// What readPixelsLater() gives where there is nothing to wait for: nothing
// for a target of another renderer, at once for the window or an empty
// rectangle; null where the read must go to the GPU.
inline std::unique_ptr<PendingPixels>
readPixelsWithoutWaiting(Renderer& renderer, GpuTexture* target, const PixelRect& rect) {
    if (target && !renderer.owns(target))
        return std::make_unique<PixelsAtHand>(Image{});
    if (!target || rect.width <= 0 || rect.height <= 0)
        return readPixelsNow(renderer, target, rect);
    return nullptr;
}

} // namespace stage
