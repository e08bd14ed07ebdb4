#pragma once

#include "services/Renderer.h"
#include "services/TextureLedger.h"

#include <memory>
#include <optional>
#include <vector>

namespace stage {

// The Renderer on WebGL (through emscripten's GLES2 library), for the web
// build: textured triangles from one shader pair, blend functions as
// glBlendFuncSeparate takes them, canvases as textures with a framebuffer,
// clip rectangles as scissor boxes. It draws into the WebGL context that is
// current when it is made (the page's canvas). As on the desktop, every
// texture holds premultiplied colour with its first row at the top.
class WebGlRenderer : public Renderer {
public:
    // Nothing (and a log line saying why) when the shaders cannot be built.
    static std::unique_ptr<WebGlRenderer> create(bool webgl2);
    ~WebGlRenderer() override;
    WebGlRenderer(const WebGlRenderer&) = delete;
    WebGlRenderer& operator=(const WebGlRenderer&) = delete;

    // The canvas's size in pixels (the runtime follows the page's layout).
    void setWindowPixels(int width, int height);

    std::shared_ptr<GpuTexture> createTexture(const Image& image) override;
    std::shared_ptr<GpuTexture> createTarget(int width, int height) override;
    bool owns(const GpuTexture* texture) const override;
    void setTarget(GpuTexture* target) override;
    GpuTexture* target() const override { return target_; }
    Size outputSize() const override;
    void setClipRect(std::optional<PixelRect> rect) override;
    void clear(Color4B color) override;
    void clearRect(const PixelRect& rect, Color4B color) override;
    void drawTriangles(GpuTexture* texture, const Vertex* vertices, size_t vertexCount,
                       const int* indices, size_t indexCount, BlendFunc blend,
                       TextureFilter filter) override;
    Image readPixels(const PixelRect& rect) override;
    // WebGL 2: the pixels read into a pixel-pack buffer at once, behind a
    // fence that the browser passes on a later frame, and copied out of it
    // then; WebGL 1, with neither, reads them when taken.
    std::unique_ptr<PendingPixels> readPixelsLater(std::shared_ptr<GpuTexture> target,
                                                   const PixelRect& rect) override;
    // The browser shows the canvas when the frame's callback returns.
    void present() override {}

    size_t liveTextures() const { return textures_.live(); }

private:
    struct Program;
    class Readback;
    WebGlRenderer(std::unique_ptr<Program> program, bool webgl2, bool uintIndices);
    void bindTarget();
    void applyClip();
    // A rectangle of the current target in GL's own rows (bottom up for the
    // canvas; targets are drawn upside down so that their first row is the top).
    PixelRect glRect(const PixelRect& rect) const;
    void useBlend(const BlendFunc& blend);

    std::unique_ptr<Program> program_;
    bool webgl2_;
    bool uintIndices_;
    // Held by the renderer alone: the reads in flight know when it has gone.
    std::shared_ptr<WebGlRenderer*> self_;
    int windowWidth_ = 0, windowHeight_ = 0;
    GpuTexture* target_ = nullptr;
    std::optional<BlendFunc> blend_;
    TextureLedger textures_;
    std::vector<Vertex> expanded_; // for WebGL 1 without 32-bit indices
};

} // namespace stage
