#pragma once

#include "core/Color.h"
#include "core/Math.h"
#include "services/GpuTexture.h"
#include "services/Image.h"

#include <cstddef>
#include <memory>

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

    // Sets every pixel of the current target (or of a rectangle of it) to
    // the colour, ignoring blending.
    virtual void clear(Color4B color) = 0;
    virtual void clearRect(const PixelRect& rect, Color4B color) = 0;

    // Draws triangles (every three indices make one) with the texture (null:
    // the vertex colour alone) blended into the current target.
    virtual void drawTriangles(GpuTexture* texture, const Vertex* vertices, size_t vertexCount,
                               const int* indices, size_t indexCount, BlendFunc blend) = 0;

    // The pixels of a rectangle of the current target, RGBA rows from top to
    // bottom, as stored (premultiplied).
    virtual Image readPixels(const PixelRect& rect) = 0;

    // Shows what was drawn into the window.
    virtual void present() = 0;
};

} // namespace stage
