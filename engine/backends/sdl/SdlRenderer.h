#pragma once

#include "backends/sdl/GlxBoxPresenter.h"
#include "services/Renderer.h"
#include "services/TextureLedger.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Texture;

namespace stage {

// The Renderer on SDL_Renderer: every node is drawn as textured triangles
// through SDL_RenderGeometryRaw, blend functions become composed blend
// modes. Those need SDL's opengles2 or opengl driver (the software one has
// none), so only those are accepted.
class SdlRenderer : public Renderer {
public:
    // Asks for opengl, then opengles2; nothing (and a log line saying why)
    // when neither can be had.
    static std::unique_ptr<SdlRenderer> create(SDL_Window* window, bool vsync);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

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
    // Of a target: a fence after its drawing, polled without waiting on
    // later frames; once it has passed the pixels are read into a pixel-pack
    // buffer behind a second fence, and copied out once that has passed.
    // Where the context has no sync objects, or asynchronousReads is off,
    // the pixels are read when taken (a frame later, as the game asks).
    std::unique_ptr<PendingPixels> readPixelsLater(std::shared_ptr<GpuTexture> target,
                                                   const PixelRect& rect) override;
    void present() override;
    bool keepsWindowPixels() const override;
    bool presentBoxes(const std::vector<PixelRect>& boxes) override;

    SDL_Renderer* sdl() const { return renderer_; }
    // The SDL render driver in use: "opengles2" or "opengl".
    const std::string& driverName() const { return driver_; }
    bool hasVsync() const { return vsync_; }
    // The SDL texture behind one of ours (null for others).
    SDL_Texture* sdlTexture(const GpuTexture* texture) const;
    size_t liveTextures() const { return textures_.live(); }
    // The SDL blend mode a blend function is drawn with.
    int sdlBlendMode(const BlendFunc& blend) { return blendMode(blend); }
    // Whether readPixelsLater reads behind fences (the context has them and
    // they are not switched off, to compare with the read when taken).
    bool readsBehindFences() const;
    void setAsynchronousReads(bool on);

private:
    // The GL calls made beside SDL's own, shared with the reads in flight,
    // which outlive it knowing that it has gone.
    struct Gl;
    class Readback;
    // At most one frame in flight when the display does not pace them.
    class FramePacer {
    public:
        explicit FramePacer(const Gl& gl);
        ~FramePacer();
        FramePacer(const FramePacer&) = delete;
        FramePacer& operator=(const FramePacer&) = delete;
        void presented();
        // Before the GL context goes.
        void release();

    private:
        const Gl& gl_;
        void* previous_ = nullptr; // the fence of the frame sent before
    };

    SdlRenderer(SDL_Renderer* renderer, std::string driver, bool vsync);
    int blendMode(const BlendFunc& blend);
    void applyClip();

    SDL_Renderer* renderer_;
    std::string driver_;
    bool vsync_;
    GpuTexture* target_ = nullptr;
    TextureLedger textures_;
    std::map<uint64_t, int> blendModes_;
    std::shared_ptr<Gl> gl_; // got with the renderer's GL context current
    FramePacer frames_;
    // Where the window's back buffer stays the frame on show: on X11 with
    // GLX_MESA_copy_sub_buffer (boxes copied to the screen), and under
    // SDL's offscreen driver, whose window is an EGL pbuffer (one buffer,
    // which a swap leaves as it is; nothing is on a screen).
    std::unique_ptr<GlxBoxPresenter> boxPresenter_;
    std::pair<int, int> pbufferSize_{0, 0};
};

} // namespace stage
