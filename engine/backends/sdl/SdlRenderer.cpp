#include "backends/sdl/SdlRenderer.h"

#include "core/Log.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <cstddef>
#include <cstdio>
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

// ---- GL beside SDL ------------------------------------------------------------

// Sync objects by the names both desktop GL (3.2, ARB_sync) and GLES 3 give
// them (GLES 2 alone has none), and pixel-pack buffers mapped for reading
// (desktop GL 3.0 or ARB_map_buffer_range, GLES 3). Called only after
// SDL_RenderFlush, SDL's own drawing sent; what SDL's renderer holds bound
// is put back as it was.
struct SdlRenderer::Gl {
    using Finish = void(APIENTRY*)();
    using GetIntegerv = void(APIENTRY*)(GLenum, GLint*);
    using PixelStorei = void(APIENTRY*)(GLenum, GLint);
    using ReadPixels = void(APIENTRY*)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*);
    using FenceSync = void*(APIENTRY*)(GLenum, GLbitfield);
    using ClientWaitSync = GLenum(APIENTRY*)(void*, GLbitfield, GLuint64);
    using DeleteSync = void(APIENTRY*)(void*);
    using GenBuffers = void(APIENTRY*)(GLsizei, GLuint*);
    using DeleteBuffers = void(APIENTRY*)(GLsizei, const GLuint*);
    using BindBuffer = void(APIENTRY*)(GLenum, GLuint);
    using BufferData = void(APIENTRY*)(GLenum, GLsizeiptr, const void*, GLenum);
    using MapBufferRange = void*(APIENTRY*)(GLenum, GLintptr, GLsizeiptr, GLbitfield);
    using UnmapBuffer = GLboolean(APIENTRY*)(GLenum);

    explicit Gl(SdlRenderer& r);

    SdlRenderer& renderer;
    Finish finish = nullptr, flush = nullptr;
    FenceSync fenceSync = nullptr;
    ClientWaitSync clientWaitSync = nullptr;
    DeleteSync deleteSync = nullptr;
    // The pixel-pack buffers' (all of them, or none).
    GetIntegerv getIntegerv = nullptr;
    PixelStorei pixelStorei = nullptr;
    ReadPixels readPixels = nullptr;
    GenBuffers genBuffers = nullptr;
    DeleteBuffers deleteBuffers = nullptr;
    BindBuffer bindBuffer = nullptr;
    BufferData bufferData = nullptr;
    MapBufferRange mapBufferRange = nullptr;
    UnmapBuffer unmapBuffer = nullptr;
    bool asynchronousReads = true;

    bool hasFences() const { return fenceSync != nullptr; }
    bool hasPackBuffers() const { return mapBufferRange != nullptr; }
    // A fence after everything sent so far, sent on to the GPU at once.
    void* fenceNow() const {
        void* sync = fenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        flush();
        return sync;
    }
    bool passed(void* sync) const {
        const GLenum state = clientWaitSync(sync, GL_SYNC_FLUSH_COMMANDS_BIT, 0);
        return state == GL_ALREADY_SIGNALED || state == GL_CONDITION_SATISFIED;
    }
};

namespace {

template <typename Call> Call glCall(const char* name) {
    return reinterpret_cast<Call>(SDL_GL_GetProcAddress(name));
}

// The context's version: whether it is GLES, and its major and minor.
struct GlVersion {
    bool es = false;
    int major = 0, minor = 0;
    bool atLeast(int ma, int mi) const { return major > ma || (major == ma && minor >= mi); }
};

GlVersion contextVersion() {
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    auto getString = glCall<GetString>("glGetString");
    const auto* text = getString ? reinterpret_cast<const char*>(getString(GL_VERSION)) : nullptr;
    GlVersion v;
    if (!text)
        return v;
    std::string rest = text;
    constexpr const char* kEs = "OpenGL ES ";
    v.es = rest.rfind(kEs, 0) == 0;
    if (v.es)
        rest = rest.substr(std::strlen(kEs));
    std::sscanf(rest.c_str(), "%d.%d", &v.major, &v.minor);
    return v;
}

} // namespace

SdlRenderer::Gl::Gl(SdlRenderer& r) : renderer(r) {
    finish = glCall<Finish>("glFinish");
    flush = glCall<Finish>("glFlush");
    const GlVersion v = contextVersion();
    const bool sync =
        v.es ? v.major >= 3 : v.atLeast(3, 2) || SDL_GL_ExtensionSupported("GL_ARB_sync");
    if (sync) {
        fenceSync = glCall<FenceSync>("glFenceSync");
        clientWaitSync = glCall<ClientWaitSync>("glClientWaitSync");
        deleteSync = glCall<DeleteSync>("glDeleteSync");
    }
    if (!fenceSync || !clientWaitSync || !deleteSync || !flush) {
        fenceSync = nullptr;
        return;
    }
    const bool packBuffers =
        v.es ? v.major >= 3
             : v.atLeast(3, 0) || SDL_GL_ExtensionSupported("GL_ARB_map_buffer_range");
    if (!packBuffers)
        return;
    getIntegerv = glCall<GetIntegerv>("glGetIntegerv");
    pixelStorei = glCall<PixelStorei>("glPixelStorei");
    readPixels = glCall<ReadPixels>("glReadPixels");
    genBuffers = glCall<GenBuffers>("glGenBuffers");
    deleteBuffers = glCall<DeleteBuffers>("glDeleteBuffers");
    bindBuffer = glCall<BindBuffer>("glBindBuffer");
    bufferData = glCall<BufferData>("glBufferData");
    mapBufferRange = glCall<MapBufferRange>("glMapBufferRange");
    unmapBuffer = glCall<UnmapBuffer>("glUnmapBuffer");
    if (!getIntegerv || !pixelStorei || !readPixels || !genBuffers || !deleteBuffers ||
        !bindBuffer || !bufferData || !unmapBuffer)
        mapBufferRange = nullptr;
}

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
      gl_(std::make_shared<Gl>(*this)), frames_(*gl_), boxPresenter_(GlxBoxPresenter::make()) {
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
    gl_.reset(); // the reads still in flight free nothing from here on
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

SdlRenderer::FramePacer::FramePacer(const Gl& gl) : gl_(gl) {}

SdlRenderer::FramePacer::~FramePacer() = default;

void SdlRenderer::FramePacer::release() {
    if (previous_)
        gl_.deleteSync(previous_);
    previous_ = nullptr;
}

// Unpaced frames (headless drawing, a display without vsync) would pile up
// in the driver's queue, and with a CPU rasteriser in its memory, without
// bound: the frame just sent may be worked on while the next is built, but
// the one before it must be done first. Without sync objects each frame is
// waited for.
void SdlRenderer::FramePacer::presented() {
    constexpr GLuint64 kForever = ~GLuint64(0);
    if (!gl_.hasFences()) {
        if (gl_.finish)
            gl_.finish();
        return;
    }
    void* sent = gl_.fenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (previous_) {
        gl_.clientWaitSync(previous_, GL_SYNC_FLUSH_COMMANDS_BIT, kForever);
        gl_.deleteSync(previous_);
    }
    previous_ = sent;
}

// ---- pictures read back -------------------------------------------------------

// A target's pixels on their way back: drawn (its fence polled), copied into
// a pixel-pack buffer (the copy's fence polled), at hand; or read when taken
// where there are no fences.
class SdlRenderer::Readback : public PendingPixels {
public:
    Readback(const std::shared_ptr<Gl>& gl, std::shared_ptr<GpuTexture> target,
             const PixelRect& rect)
        : gl_(gl), target_(std::move(target)), rect_(rect) {
        if (gl->hasFences() && gl->asynchronousReads) {
            SDL_RenderFlush(gl->renderer.sdl());
            sync_ = gl->fenceNow();
            stage_ = Stage::Drawing;
        }
    }
    ~Readback() override {
        if (auto gl = gl_.lock())
            release(*gl);
    }
    Readback(const Readback&) = delete;
    Readback& operator=(const Readback&) = delete;

    bool ready() override {
        auto gl = gl_.lock();
        if (!gl)
            return true; // nothing will come
        // One step a frame: the copy and the copying out each cost a part
        // of a frame of their own.
        if (stage_ == Stage::Copying && gl->passed(sync_)) {
            dropFence(*gl);
            stage_ = Stage::Copied;
        } else if (stage_ == Stage::Drawing && gl->passed(sync_)) {
            dropFence(*gl);
            if (gl->hasPackBuffers()) {
                copyIntoBuffer(*gl);
                stage_ = Stage::Copying;
            } else {
                stage_ = Stage::Drawn;
            }
        }
        return stage_ != Stage::Drawing && stage_ != Stage::Copying;
    }

    Image take() override {
        auto gl = gl_.lock();
        if (!gl || !target_)
            return {};
        Image image =
            buffer_ ? fromBuffer(*gl) : readPixelsNow(gl->renderer, target_.get(), rect_)->take();
        release(*gl);
        target_.reset();
        return image;
    }

private:
    // Drawing: its fence not passed yet; Drawn: read when taken (from
    // memory the GPU is done with, or where there are no fences); Copying:
    // the copy's fence not passed yet; Copied: in the buffer, at hand.
    enum class Stage { Drawn, Drawing, Copying, Copied };

    size_t bytes() const { return static_cast<size_t>(rect_.width) * rect_.height * 4; }

    void dropFence(const Gl& gl) {
        gl.deleteSync(sync_);
        sync_ = nullptr;
    }

    // The pack state SDL's renderer leaves (its own reads set the
    // alignment and row length as they need) is put back as it was.
    struct PackState {
        GLint buffer = 0, alignment = 4, rowLength = 0;
        explicit PackState(const Gl& gl) {
            gl.getIntegerv(GL_PIXEL_PACK_BUFFER_BINDING, &buffer);
            gl.getIntegerv(GL_PACK_ALIGNMENT, &alignment);
            gl.getIntegerv(GL_PACK_ROW_LENGTH, &rowLength);
        }
        void restore(const Gl& gl) const {
            gl.bindBuffer(GL_PIXEL_PACK_BUFFER, static_cast<GLuint>(buffer));
            gl.pixelStorei(GL_PACK_ALIGNMENT, alignment);
            gl.pixelStorei(GL_PACK_ROW_LENGTH, rowLength);
        }
    };

    // SDL binds the target's framebuffer as it is made the target; its
    // rows are stored top first, as SDL draws into targets.
    void copyIntoBuffer(const Gl& gl) {
        SdlRenderer& r = gl.renderer;
        GpuTexture* shown = r.target();
        r.setTarget(target_.get());
        SDL_RenderFlush(r.sdl());
        const PackState before(gl);
        gl.genBuffers(1, &buffer_);
        gl.bindBuffer(GL_PIXEL_PACK_BUFFER, buffer_);
        gl.bufferData(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(bytes()), nullptr,
                      GL_STREAM_READ);
        gl.pixelStorei(GL_PACK_ALIGNMENT, 1);
        gl.pixelStorei(GL_PACK_ROW_LENGTH, 0);
        gl.readPixels(rect_.x, rect_.y, rect_.width, rect_.height, GL_RGBA, GL_UNSIGNED_BYTE,
                      nullptr);
        before.restore(gl);
        sync_ = gl.fenceNow();
        r.setTarget(shown);
    }

    Image fromBuffer(const Gl& gl) {
        Image image;
        image.width = rect_.width;
        image.height = rect_.height;
        GLint bound = 0;
        gl.getIntegerv(GL_PIXEL_PACK_BUFFER_BINDING, &bound);
        gl.bindBuffer(GL_PIXEL_PACK_BUFFER, buffer_);
        const auto* mapped = static_cast<const uint8_t*>(gl.mapBufferRange(
            GL_PIXEL_PACK_BUFFER, 0, static_cast<GLsizeiptr>(bytes()), GL_MAP_READ_BIT));
        if (mapped)
            image.rgba.assign(mapped, mapped + bytes());
        else
            log("reading pixels back failed: their buffer cannot be mapped");
        if (mapped)
            gl.unmapBuffer(GL_PIXEL_PACK_BUFFER);
        gl.bindBuffer(GL_PIXEL_PACK_BUFFER, static_cast<GLuint>(bound));
        return mapped ? image : readPixelsNow(gl.renderer, target_.get(), rect_)->take();
    }

    void release(const Gl& gl) {
        if (sync_)
            dropFence(gl);
        if (buffer_)
            gl.deleteBuffers(1, &buffer_);
        buffer_ = 0;
    }

    std::weak_ptr<Gl> gl_;
    std::shared_ptr<GpuTexture> target_;
    PixelRect rect_;
    Stage stage_ = Stage::Drawn;
    void* sync_ = nullptr;
    GLuint buffer_ = 0;
};

std::unique_ptr<PendingPixels> SdlRenderer::readPixelsLater(std::shared_ptr<GpuTexture> target,
                                                            const PixelRect& rect) {
    if (auto atOnce = readPixelsWithoutWaiting(*this, target.get(), rect))
        return atOnce;
    return std::make_unique<Readback>(gl_, std::move(target), rect);
}

bool SdlRenderer::readsBehindFences() const {
    return gl_->hasFences() && gl_->asynchronousReads;
}

void SdlRenderer::setAsynchronousReads(bool on) {
    gl_->asynchronousReads = on;
}

} // namespace stage
