/*
 * Stands in for a GPU by handing out textures that hold a size and an owner but no pixels. The
 * current target decides the reported output size, and draw calls only move counters.
 */
#include "services/NullRenderer.h"

#include <algorithm>

namespace stage {
namespace {
struct NullTexture : GpuTexture {
    NullTexture(const NullRenderer* o, int w, int h) : owner(o), width(w), height(h) {}
    const NullRenderer* owner;
    int width, height;
};
} // namespace

std::shared_ptr<GpuTexture> NullRenderer::createTexture(const Image& image) {
    ++textures_;
    return std::make_shared<NullTexture>(this, image.width, image.height);
}

std::shared_ptr<GpuTexture> NullRenderer::createTarget(int width, int height) {
    ++textures_;
    return std::make_shared<NullTexture>(this, width, height);
}

bool NullRenderer::owns(const GpuTexture* texture) const {
    // The cast gives null for a null pointer or another backend's texture, so both count as not
    // owned.
    const auto* t = dynamic_cast<const NullTexture*>(texture);
    return t && t->owner == this;
}

Size NullRenderer::outputSize() const {
    // With no target set the cast fails and the window size applies.
    if (const auto* t = dynamic_cast<const NullTexture*>(target_))
        return {static_cast<float>(t->width), static_cast<float>(t->height)};
    return windowSize_;
}

void NullRenderer::drawTriangles(GpuTexture*, const Vertex*, size_t, const int*, size_t indexCount,
                                 BlendFunc, TextureFilter) {
    triangles_ += indexCount / 3;
    ++batches_;
}

Image NullRenderer::readPixels(const PixelRect& rect) {
    Image image;
    // Negative sides become 0 and give an empty buffer; a 2 x 3 rectangle gives 24 zero bytes.
    image.width = std::max(rect.width, 0);
    image.height = std::max(rect.height, 0);
    image.rgba.assign(static_cast<size_t>(image.width) * image.height * 4, 0);
    return image;
}

} // namespace stage
