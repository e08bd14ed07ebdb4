#pragma once

#include "services/Renderer.h"

namespace stage {

// A renderer that draws nothing and reads back zeros: the one in service
// until the platform installs its own, and a stand-in for tests. It still
// counts what it is asked to do.
class NullRenderer : public Renderer {
public:
    explicit NullRenderer(Size windowSize = {540, 960}) : windowSize_(windowSize) {}

    std::shared_ptr<GpuTexture> createTexture(const Image& image) override;
    std::shared_ptr<GpuTexture> createTarget(int width, int height) override;
    bool owns(const GpuTexture* texture) const override;
    void setTarget(GpuTexture* target) override { target_ = target; }
    GpuTexture* target() const override { return target_; }
    Size outputSize() const override;
    void setClipRect(std::optional<PixelRect>) override {}
    void clear(Color4B) override {}
    void clearRect(const PixelRect&, Color4B) override {}
    void drawTriangles(GpuTexture*, const Vertex*, size_t, const int*, size_t indexCount, BlendFunc,
                       TextureFilter) override;
    Image readPixels(const PixelRect& rect) override;
    std::unique_ptr<PendingPixels> readPixelsLater(std::shared_ptr<GpuTexture> target,
                                                   const PixelRect& rect) override {
        return readPixelsNow(*this, target.get(), rect);
    }
    void present() override {}

    size_t trianglesDrawn() const { return triangles_; }
    size_t batchesDrawn() const { return batches_; }
    size_t texturesMade() const { return textures_; }

private:
    Size windowSize_;
    GpuTexture* target_ = nullptr;
    size_t triangles_ = 0, batches_ = 0, textures_ = 0;
};

} // namespace stage
