#include "backends/sdl/SdlRenderer.h"

#include "core/Log.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

namespace stage {
namespace {

struct SdlTexture : BackendTexture {
    SdlTexture(SDL_Texture* t, int w, int h, const TextureLedger& ledger)
        : BackendTexture(w, h, ledger), texture(t) {}
    ~SdlTexture() override {
        if (rendererAlive())
            SDL_DestroyTexture(texture);
    }
    SDL_Texture* texture;
    std::optional<TextureFilter> filter; // as last set on the SDL texture
};

SDL_BlendFactor sdlFactor(BlendFactor f) {
    switch (f) {
    case BlendFactor::Zero:
        return SDL_BLENDFACTOR_ZERO;
    case BlendFactor::One:
        return SDL_BLENDFACTOR_ONE;
    case BlendFactor::SrcColor:
        return SDL_BLENDFACTOR_SRC_COLOR;
    case BlendFactor::OneMinusSrcColor:
        return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
    case BlendFactor::SrcAlpha:
        return SDL_BLENDFACTOR_SRC_ALPHA;
    case BlendFactor::OneMinusSrcAlpha:
        return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::DstAlpha:
        return SDL_BLENDFACTOR_DST_ALPHA;
    case BlendFactor::OneMinusDstAlpha:
        return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
    case BlendFactor::DstColor:
        return SDL_BLENDFACTOR_DST_COLOR;
    case BlendFactor::OneMinusDstColor:
        return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
    case BlendFactor::SrcAlphaSaturate:
        // SDL has no saturate factor; one is the nearest for the bright
        // additive effects that use it.
        return SDL_BLENDFACTOR_ONE;
    }
    return SDL_BLENDFACTOR_ONE;
}

uint64_t blendKey(const BlendFunc& b) {
    return (uint64_t(b.src) << 48) | (uint64_t(b.dst) << 32) | (uint64_t(b.srcAlpha) << 16) |
           uint64_t(b.dstAlpha);
}

SdlTexture* ours(const GpuTexture* texture) {
    return const_cast<SdlTexture*>(dynamic_cast<const SdlTexture*>(texture));
}

// Desktop GL first, then GLES2, the one phones and browsers have. Measured
// side by side on Mesa (bench/peers, tools/perf-suite) SDL's opengl driver
// draws the same sprites for about 0.85 of the CPU of its opengles2 driver;
// on drivers that offer both, desktop GL is SDL's own first choice as well.
// SDL_RENDER_DRIVER in the environment still decides, for measuring.
constexpr const char* kDriverOrder[] = {"opengl", "opengles2"};

} // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::create(SDL_Window* window, bool vsync) {
    std::string failures;
    for (const char* driver : kDriverOrder) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
        Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
        if (vsync)
            flags |= SDL_RENDERER_PRESENTVSYNC;
        SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
        if (!renderer) {
            failures += std::string(" ") + driver + ": " + SDL_GetError() + ";";
            continue;
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        const std::string name = info.name ? info.name : "";
        // The software renderer has no composed blend modes: canvases
        // could not erase, so it is refused rather than used quietly.
        if (name != "opengles2" && name != "opengl") {
            failures += std::string(" ") + driver + ": got '" + name + "' instead;";
            SDL_DestroyRenderer(renderer);
            continue;
        }
        log("renderer: SDL %s", name.c_str());
        return std::unique_ptr<SdlRenderer>(
            new SdlRenderer(renderer, name, (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0));
    }
    log("no GL renderer: SDL's opengles2 and opengl render drivers both failed (%s); the "
        "software renderer has no composed blend modes and is not used",
        failures.c_str());
    return nullptr;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string driver, bool vsync)
    : renderer_(renderer), driver_(std::move(driver)), vsync_(vsync),
      boxPresenter_(GlxBoxPresenter::make()) {
    const char* video = SDL_GetCurrentVideoDriver();
    if (video && std::strcmp(video, "offscreen") == 0)
        SDL_GetRendererOutputSize(renderer_, &pbufferSize_.first, &pbufferSize_.second);
}

bool SdlRenderer::keepsWindowPixels() const {
    if (boxPresenter_)
        return true;
    // SDL's offscreen driver makes its pbuffer once, at the window's first
    // size, and not again when the window is resized: past that size the
    // window's pixels are not there.
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    return pbufferSize_.first > 0 && std::pair{width, height} == pbufferSize_;
}

SdlRenderer::~SdlRenderer() {
    SDL_RenderFlush(renderer_); // its GL context current for the last fence
    frames_.release();
    textures_.rendererEnds();
    SDL_DestroyRenderer(renderer_);
}

std::shared_ptr<GpuTexture> SdlRenderer::createTexture(const Image& image) {
    if (image.empty())
        return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       image.width, image.height);
    if (!t) {
        log("texture of %dx%d cannot be made: %s", image.width, image.height, SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, image.rgba.data(), image.width * 4);
    return std::make_shared<SdlTexture>(t, image.width, image.height, textures_);
}

std::shared_ptr<GpuTexture> SdlRenderer::createTarget(int width, int height) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                       width, height);
    if (!t) {
        log("canvas texture of %dx%d cannot be made: %s", width, height, SDL_GetError());
        return nullptr;
    }
    auto texture = std::make_shared<SdlTexture>(t, width, height, textures_);
    GpuTexture* previous = target_;
    setTarget(texture.get());
    clear({0, 0, 0, 0});
    setTarget(previous);
    return texture;
}

bool SdlRenderer::owns(const GpuTexture* texture) const {
    return textures_.owns(texture);
}

SDL_Texture* SdlRenderer::sdlTexture(const GpuTexture* texture) const {
    return owns(texture) ? ours(texture)->texture : nullptr;
}

void SdlRenderer::setTarget(GpuTexture* target) {
    SDL_Texture* t = target ? sdlTexture(target) : nullptr;
    target_ = t ? target : nullptr;
    SDL_SetRenderTarget(renderer_, t);
    // SDL itself keeps one clip rectangle for all render targets; ours
    // belongs to each target.
    applyClip();
}

void SdlRenderer::setClipRect(std::optional<PixelRect> rect) {
    textures_.clipOf(target_) = rect;
    applyClip();
}

void SdlRenderer::applyClip() {
    const std::optional<PixelRect>& clip = textures_.clipOf(target_);
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect r{clip->x, clip->y, clip->width, clip->height};
    SDL_RenderSetClipRect(renderer_, &r);
}

Size SdlRenderer::outputSize() const {
    if (const SdlTexture* t = ours(target_))
        return {static_cast<float>(t->width), static_cast<float>(t->height)};
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::clear(Color4B c) {
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::clearRect(const PixelRect& rect, Color4B c) {
    const SDL_Rect r{rect.x, rect.y, rect.width, rect.height};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer_, &r);
}

int SdlRenderer::blendMode(const BlendFunc& b) {
    const uint64_t key = blendKey(b);
    if (auto it = blendModes_.find(key); it != blendModes_.end())
        return it->second;
    // Source replacing what is there: blending off, which rasterisers do
    // without reading the target at all.
    if (b == BlendFunc::replace()) {
        blendModes_[key] = SDL_BLENDMODE_NONE;
        return SDL_BLENDMODE_NONE;
    }
    const SDL_BlendMode mode = SDL_ComposeCustomBlendMode(
        sdlFactor(b.src), sdlFactor(b.dst), SDL_BLENDOPERATION_ADD, sdlFactor(b.srcAlpha),
        sdlFactor(b.dstAlpha), SDL_BLENDOPERATION_ADD);
    blendModes_[key] = static_cast<int>(mode);
    return static_cast<int>(mode);
}

void SdlRenderer::drawTriangles(GpuTexture* texture, const Vertex* vertices, size_t vertexCount,
                                const int* indices, size_t indexCount, BlendFunc blend,
                                TextureFilter filter) {
    if (vertexCount == 0 || indexCount == 0)
        return;
    const auto mode = static_cast<SDL_BlendMode>(blendMode(blend));
    SDL_Texture* t = nullptr;
    if (texture) {
        t = sdlTexture(texture);
        if (!t)
            return;
        SDL_SetTextureBlendMode(t, mode);
        SdlTexture* own = ours(texture);
        if (own->filter != filter) {
            own->filter = filter;
            SDL_SetTextureScaleMode(t, filter == TextureFilter::Nearest ? SDL_ScaleModeNearest
                                                                        : SDL_ScaleModeLinear);
        }
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    }
    // Our vertex carries position, colour and texture coordinates the way
    // SDL_RenderGeometryRaw reads them with a stride: no copy is needed.
    static_assert(sizeof(Color4B) == sizeof(SDL_Color));
    const auto* base = reinterpret_cast<const char*>(vertices);
    constexpr int stride = static_cast<int>(sizeof(Vertex));
    SDL_RenderGeometryRaw(
        renderer_, t, reinterpret_cast<const float*>(base + offsetof(Vertex, position)), stride,
        reinterpret_cast<const SDL_Color*>(base + offsetof(Vertex, color)), stride,
        reinterpret_cast<const float*>(base + offsetof(Vertex, uv)), stride,
        static_cast<int>(vertexCount), indices, static_cast<int>(indexCount), sizeof(int));
}

Image SdlRenderer::readPixels(const PixelRect& rect) {
    Image image;
    image.width = rect.width;
    image.height = rect.height;
    image.rgba.assign(static_cast<size_t>(rect.width) * rect.height * 4, 0);
    if (rect.width <= 0 || rect.height <= 0)
        return image;
    const SDL_Rect r{rect.x, rect.y, rect.width, rect.height};
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                             rect.width * 4) != 0)
        log("reading pixels back failed: %s", SDL_GetError());
    return image;
}

void SdlRenderer::present() {
    SDL_RenderPresent(renderer_);
    if (!vsync_)
        frames_.presented();
}

// Never a swap: the back buffer must stay the frame on show. No vsync waits
// here either, so the frames in flight are bounded as without it.
bool SdlRenderer::presentBoxes(const std::vector<PixelRect>& boxes) {
    SDL_RenderFlush(renderer_);
    bool shown = true;
    if (boxPresenter_) {
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(renderer_, &width, &height);
        shown = boxPresenter_->present(boxes, height);
    }
    frames_.presented();
    return shown;
}

// ---- frames in flight --------------------------------------------------------

// GL sync objects, by the names both desktop GL (3.2, ARB_sync) and GLES 3
// give them; GLES 2 alone has none, and waits for each frame instead.
struct SdlRenderer::FramePacer::Gl {
    using FenceSync = void*(APIENTRY*)(GLenum, GLbitfield);
    using ClientWaitSync = GLenum(APIENTRY*)(void*, GLbitfield, GLuint64);
    using DeleteSync = void(APIENTRY*)(void*);
    using Finish = void(APIENTRY*)();
    FenceSync fenceSync = nullptr;
    ClientWaitSync clientWaitSync = nullptr;
    DeleteSync deleteSync = nullptr;
    Finish finish = nullptr;
};

namespace {

bool hasSyncObjects() {
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* version =
        getString ? reinterpret_cast<const char*>(getString(GL_VERSION)) : nullptr;
    if (!version)
        return false;
    const std::string v = version;
    constexpr const char* kEs = "OpenGL ES ";
    if (v.rfind(kEs, 0) == 0)
        return std::atoi(v.c_str() + std::strlen(kEs)) >= 3;
    return std::atof(v.c_str()) >= 3.2 || SDL_GL_ExtensionSupported("GL_ARB_sync");
}

} // namespace

SdlRenderer::FramePacer::FramePacer() : gl_(std::make_unique<Gl>()) {
    gl_->finish = reinterpret_cast<Gl::Finish>(SDL_GL_GetProcAddress("glFinish"));
    if (!hasSyncObjects())
        return;
    gl_->fenceSync = reinterpret_cast<Gl::FenceSync>(SDL_GL_GetProcAddress("glFenceSync"));
    gl_->clientWaitSync =
        reinterpret_cast<Gl::ClientWaitSync>(SDL_GL_GetProcAddress("glClientWaitSync"));
    gl_->deleteSync = reinterpret_cast<Gl::DeleteSync>(SDL_GL_GetProcAddress("glDeleteSync"));
    if (!gl_->fenceSync || !gl_->clientWaitSync || !gl_->deleteSync)
        gl_->fenceSync = nullptr;
}

SdlRenderer::FramePacer::~FramePacer() = default;

void SdlRenderer::FramePacer::release() {
    if (previous_ && gl_->deleteSync)
        gl_->deleteSync(previous_);
    previous_ = nullptr;
}

// Unpaced frames (headless drawing, a display without vsync) would pile up
// in the driver's queue, and with a CPU rasteriser in its memory, without
// bound: the frame just sent may be worked on while the next is built, but
// the one before it must be done first.
void SdlRenderer::FramePacer::presented() {
    constexpr GLenum kSyncGpuCommandsComplete = 0x9117;
    constexpr GLbitfield kSyncFlushCommandsBit = 0x1;
    constexpr GLuint64 kForever = ~GLuint64(0);
    if (!gl_->fenceSync) {
        if (gl_->finish)
            gl_->finish();
        return;
    }
    void* sent = gl_->fenceSync(kSyncGpuCommandsComplete, 0);
    if (previous_) {
        gl_->clientWaitSync(previous_, kSyncFlushCommandsBit, kForever);
        gl_->deleteSync(previous_);
    }
    previous_ = sent;
}

} // namespace stage
