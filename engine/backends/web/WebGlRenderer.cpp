/*
 * Draws textured triangles through a single GL program whose buffers, uniforms and blend state
 * stay bound from one call to the next. Creation compiles the shaders and leaves that state ready;
 * after that, selecting a target sets framebuffer, viewport, coordinate mapping and clip together,
 * and drawing uploads vertices to the buffers already bound. Code that binds another program or
 * buffer in this context must therefore put these back. Pictures are read back either at once or
 * through an object that is polled over several frames and copes with the renderer going first.
 */
#include "backends/web/WebGlRenderer.h"

#include "core/Log.h"

#include <GLES3/gl3.h>
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <webgl/webgl2.h>

namespace stage {
namespace {

// Positions arrive in pixels of the target, origin top-left; the uniforms
// map them into clip space (the canvas with y flipped, targets without).
constexpr const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_uv;
uniform vec2 u_scale;
uniform vec2 u_offset;
varying vec4 v_color;
varying vec2 v_uv;
void main() {
    v_color = a_color;
    v_uv = a_uv;
    gl_Position = vec4(a_position * u_scale + u_offset, 0.0, 1.0);
}
)";

// Texture and vertex colour are both premultiplied: their product is too.
constexpr const char* kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_texture;
varying vec4 v_color;
varying vec2 v_uv;
void main() {
    gl_FragColor = texture2D(u_texture, v_uv) * v_color;
}
)";

// These numbers are tied to the shader's names before linking, so drawing can use them without
// looking anything up.
enum Attribute : GLuint { kPosition = 0, kColor = 1, kUv = 2 };

// A GL texture, with a framebuffer as well if it can be drawn into. Shared pointers may keep it
// past the renderer's end, so the destructor makes GL calls only while the renderer lives.
struct GlTexture : BackendTexture {
    GlTexture(GLuint t, int w, int h, const TextureLedger& ledger)
        : BackendTexture(w, h, ledger), texture(t) {}
    ~GlTexture() override {
        if (!rendererAlive())
            return;
        if (framebuffer)
            glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &texture);
    }
    GLuint texture;
    GLuint framebuffer = 0;                       // a canvas's
    // Starts as Linear because setFiltering sets that; the two must agree, or the first draw would
    // skip a change it needs.
    TextureFilter filter = TextureFilter::Linear; // as set on the GL texture
};

// Gives null for a null pointer and for a texture of another type, so callers can test the result
// instead of the argument.
GlTexture* ours(const GpuTexture* texture) {
    return const_cast<GlTexture*>(dynamic_cast<const GlTexture*>(texture));
}

GLenum glFactor(BlendFactor f) {
    switch (f) {
    case BlendFactor::Zero:
        return GL_ZERO;
    case BlendFactor::One:
        return GL_ONE;
    case BlendFactor::SrcColor:
        return GL_SRC_COLOR;
    case BlendFactor::OneMinusSrcColor:
        return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::SrcAlpha:
        return GL_SRC_ALPHA;
    case BlendFactor::OneMinusSrcAlpha:
        return GL_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::DstAlpha:
        return GL_DST_ALPHA;
    case BlendFactor::OneMinusDstAlpha:
        return GL_ONE_MINUS_DST_ALPHA;
    case BlendFactor::DstColor:
        return GL_DST_COLOR;
    case BlendFactor::OneMinusDstColor:
        return GL_ONE_MINUS_DST_COLOR;
    case BlendFactor::SrcAlphaSaturate:
        // As on the desktop (SDL has no saturate factor): one, so the bright
        // additive effects that ask for it look the same in both builds.
        return GL_ONE;
    }
    return GL_ONE;
}

// Returns 0 and fills in failure when the source does not compile; 0 is never the name of a real
// shader.
GLuint compile(GLenum kind, const char* source, std::string& failure) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok)
        return shader;
    char info[512] = {};
    glGetShaderInfoLog(shader, sizeof info, nullptr, info);
    failure = info;
    glDeleteShader(shader);
    return 0;
}

// Leaves the texture bound, and callers count on that: their glTexImage2D straight afterwards
// fills this texture.
void setFiltering(GLuint texture) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Any size (WebGL 1 allows sizes other than powers of two only so).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

} // namespace

struct WebGlRenderer::Program {
    GLuint program = 0;
    GLint scale = -1, offset = -1, sampler = -1;
    GLuint vertexBuffer = 0, indexBuffer = 0;
    GLuint white = 0; // the texture of untextured triangles
    GLint maxTextureSize = 0;

    // GL ignores the name 0 in these calls, so a Program given up after a failed link, with its
    // buffers not yet made, can be destroyed the same way.
    ~Program() {
        glDeleteTextures(1, &white);
        glDeleteBuffers(1, &vertexBuffer);
        glDeleteBuffers(1, &indexBuffer);
        glDeleteProgram(program);
    }
};

// Needs a current WebGL context. Failures before the end return null, and the Program's destructor
// frees what had been made by then.
std::unique_ptr<WebGlRenderer> WebGlRenderer::create(bool webgl2) {
    std::string failure;
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader, failure);
    const GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, kFragmentShader, failure) : 0;
    if (!vertex || !fragment) {
        log("renderer: the WebGL shaders do not compile: %s", failure.c_str());
        // The fragment shader needs no deletion here: it is 0 whether its own compilation failed
        // or the vertex shader's did.
        glDeleteShader(vertex);
        return nullptr;
    }
    auto p = std::make_unique<Program>();
    p->program = glCreateProgram();
    glAttachShader(p->program, vertex);
    glAttachShader(p->program, fragment);
    // Locations bound by name take effect at the next link, so these calls have to come before
    // glLinkProgram.
    glBindAttribLocation(p->program, kPosition, "a_position");
    glBindAttribLocation(p->program, kColor, "a_color");
    glBindAttribLocation(p->program, kUv, "a_uv");
    glLinkProgram(p->program);
    // GL keeps attached shaders until the program itself goes, so deleting them here only gives up
    // our hold on them.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(p->program, GL_LINK_STATUS, &linked);
    if (!linked) {
        char info[512] = {};
        glGetProgramInfoLog(p->program, sizeof info, nullptr, info);
        log("renderer: the WebGL shaders do not link: %s", info);
        return nullptr;
    }
    // glUniform calls act on the program in use. It stays in use from here on, which lets
    // bindTarget set the scale and offset directly.
    glUseProgram(p->program);
    p->scale = glGetUniformLocation(p->program, "u_scale");
    p->offset = glGetUniformLocation(p->program, "u_offset");
    p->sampler = glGetUniformLocation(p->program, "u_texture");
    glUniform1i(p->sampler, 0);
    glGenBuffers(1, &p->vertexBuffer);
    glGenBuffers(1, &p->indexBuffer);
    // Both buffers stay bound for the renderer's life; drawTriangles uploads into them without
    // binding them again.
    glBindBuffer(GL_ARRAY_BUFFER, p->vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, p->indexBuffer);
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kColor);
    glEnableVertexAttribArray(kUv);
    glGenTextures(1, &p->white);
    setFiltering(p->white);
    const uint8_t white[4] = {255, 255, 255, 255};
    // One white texel multiplies the vertex colour by one, so plain coloured triangles go through
    // the same shader as textured ones.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &p->maxTextureSize);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    log("renderer: WebGL %d, textures up to %d pixels", webgl2 ? 2 : 1, p->maxTextureSize);
    // WebGL 2 draws with 32-bit indices; WebGL 1 needs its extension, which
    // the runtime asked for (without it the triangles are sent unindexed).
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // The extension string is looked at only for WebGL 1, and a null one counts as not having the
    // extension.
    const bool uint = webgl2 || (extensions && std::strstr(extensions, "OES_element_index_uint"));
    return std::unique_ptr<WebGlRenderer>(new WebGlRenderer(std::move(p), webgl2, uint));
}

WebGlRenderer::WebGlRenderer(std::unique_ptr<Program> program, bool webgl2, bool uintIndices)
    : program_(std::move(program)), webgl2_(webgl2), uintIndices_(uintIndices),
      self_(std::make_shared<WebGlRenderer*>(this)) {}

// Dropping self_ makes pending reads see that the renderer has expired, and the ledger is told of
// the end for textures still held elsewhere. The Program is destroyed after this body and still
// calls GL, so the context must outlast the renderer.
WebGlRenderer::~WebGlRenderer() {
    self_.reset();
    textures_.rendererEnds();
}

void WebGlRenderer::setWindowPixels(int width, int height) {
    windowWidth_ = width;
    windowHeight_ = height;
    // While a texture is the target its mapping does not depend on the window; the new size is
    // then used when the canvas is next bound.
    if (!target_)
        bindTarget();
}

std::shared_ptr<GpuTexture> WebGlRenderer::createTexture(const Image& image) {
    if (image.empty())
        return nullptr;
    // Checked beforehand because GL reports an oversized upload only through its error state,
    // which would leave a texture without storage.
    if (image.width > program_->maxTextureSize || image.height > program_->maxTextureSize) {
        log("texture of %dx%d cannot be made: WebGL here takes at most %d pixels a side",
            image.width, image.height, program_->maxTextureSize);
        return nullptr;
    }
    GLuint t = 0;
    glGenTextures(1, &t);
    setFiltering(t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    return std::make_shared<GlTexture>(t, image.width, image.height, textures_);
}

std::shared_ptr<GpuTexture> WebGlRenderer::createTarget(int width, int height) {
    if (width <= 0 || height <= 0 || width > program_->maxTextureSize ||
        height > program_->maxTextureSize) {
        log("canvas texture of %dx%d cannot be made", width, height);
        return nullptr;
    }
    GLuint t = 0;
    glGenTextures(1, &t);
    setFiltering(t);
    // A null pointer allocates the storage without uploading pixels; the clear below gives the
    // canvas its transparent start.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    auto texture = std::make_shared<GlTexture>(t, width, height, textures_);
    glGenFramebuffers(1, &texture->framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, texture->framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t, 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("canvas texture of %dx%d cannot be drawn into (framebuffer status 0x%x)", width, height,
            status);
        // The new framebuffer is still bound although target_ has not changed, so the current
        // target is bound again before leaving.
        bindTarget();
        return nullptr;
    }
    // The clear works on the current target, so the new texture takes its place for a moment and
    // the caller's target is put back.
    GpuTexture* previous = target_;
    setTarget(texture.get());
    clear({0, 0, 0, 0});
    setTarget(previous);
    return texture;
}

bool WebGlRenderer::owns(const GpuTexture* texture) const {
    return textures_.owns(texture);
}

// Null, a texture of another renderer and one without a framebuffer all select the canvas. The
// pointer is not owning, so the caller keeps the target alive while it is set.
void WebGlRenderer::setTarget(GpuTexture* target) {
    GlTexture* t = owns(target) ? ours(target) : nullptr;
    target_ = t && t->framebuffer ? target : nullptr;
    bindTarget();
}

// Maps pixels to clip space. In a target 200 wide the scale is 0.01 and the offset -1, so x 0
// gives -1 and x 200 gives 1. On a canvas 100 high the y scale is -0.02 and the offset 1, so y 0
// lands at 1, the top, and y 100 at -1.
void WebGlRenderer::bindTarget() {
    if (GlTexture* t = ours(target_)) {
        glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer);
        glViewport(0, 0, t->width, t->height);
        glUniform2f(program_->scale, 2.0f / static_cast<float>(t->width),
                    2.0f / static_cast<float>(t->height));
        glUniform2f(program_->offset, -1.0f, -1.0f);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // At least 1, so that a canvas with no size yet does not divide by zero; the viewport
        // still gets the real size.
        const float w = static_cast<float>(std::max(windowWidth_, 1));
        const float h = static_cast<float>(std::max(windowHeight_, 1));
        glViewport(0, 0, windowWidth_, windowHeight_);
        glUniform2f(program_->scale, 2.0f / w, -2.0f / h);
        glUniform2f(program_->offset, -1.0f, 1.0f);
    }
    // The clip is remembered per target while GL has a single scissor box, so each change of
    // target must load its own.
    applyClip();
}

Size WebGlRenderer::outputSize() const {
    if (const GlTexture* t = ours(target_))
        return {static_cast<float>(t->width), static_cast<float>(t->height)};
    return {static_cast<float>(windowWidth_), static_cast<float>(windowHeight_)};
}

// On a canvas 600 high, a rectangle at y 10 with height 50 starts at 600 - 10 - 50 = 540 in GL's
// rows. A target's rectangle passes unchanged.
PixelRect WebGlRenderer::glRect(const PixelRect& r) const {
    if (target_)
        return r;
    return {r.x, windowHeight_ - r.y - r.height, r.width, r.height};
}

void WebGlRenderer::setClipRect(std::optional<PixelRect> rect) {
    textures_.clipOf(target_) = rect;
    applyClip();
}

void WebGlRenderer::applyClip() {
    const std::optional<PixelRect>& clip = textures_.clipOf(target_);
    if (!clip) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const PixelRect r = glRect(*clip);
    glEnable(GL_SCISSOR_TEST);
    // GL refuses a negative width or height and would keep the previous box; zero clips everything
    // away instead.
    glScissor(r.x, r.y, std::max(r.width, 0), std::max(r.height, 0));
}

void WebGlRenderer::clear(Color4B c) {
    // glClear respects the scissor box, so the clip is lifted to clear the whole target and then
    // restored.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    applyClip();
}

void WebGlRenderer::clearRect(const PixelRect& rect, Color4B c) {
    // Borrows the scissor box to limit the clear. The rectangle replaces the clip rather than
    // being cut by it, and applyClip brings the clip back.
    const PixelRect r = glRect(rect);
    glEnable(GL_SCISSOR_TEST);
    glScissor(r.x, r.y, std::max(r.width, 0), std::max(r.height, 0));
    glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    applyClip();
}

void WebGlRenderer::useBlend(const BlendFunc& b) {
    // blend_ is empty until the first draw, so the first blend function reaches GL whatever it is.
    // Blend state set elsewhere would go unnoticed here.
    if (blend_ == b)
        return;
    blend_ = b;
    glBlendFuncSeparate(glFactor(b.src), glFactor(b.dst), glFactor(b.srcAlpha),
                        glFactor(b.dstAlpha));
}

void WebGlRenderer::drawTriangles(GpuTexture* texture, const Vertex* vertices, size_t vertexCount,
                                  const int* indices, size_t indexCount, BlendFunc blend,
                                  TextureFilter filter) {
    if (vertexCount == 0 || indexCount == 0)
        return;
    GLuint sampled = program_->white;
    GlTexture* own = nullptr;
    if (texture) {
        // A texture that is not this renderer's draws nothing; falling through would paint its
        // triangles in plain vertex colour.
        if (!owns(texture))
            return;
        own = ours(texture);
        sampled = own->texture;
    }
    glBindTexture(GL_TEXTURE_2D, sampled);
    // Filtering belongs to the GL texture, so it is changed only when this draw wants another than
    // the last one did. The texture must be bound by now.
    if (own && own->filter != filter) {
        own->filter = filter;
        const GLint mode = filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mode);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mode);
    }
    useBlend(blend);
    const Vertex* data = vertices;
    size_t count = vertexCount;
    // Without 32-bit indices each index is replaced by a copy of its vertex: a quad of 4 vertices
    // with indices 0, 1, 2, 2, 3, 0 becomes 6 vertices. Keeping expanded_ between draws reuses its
    // memory.
    if (!uintIndices_) {
        expanded_.clear();
        for (size_t i = 0; i < indexCount; ++i)
            if (indices[i] >= 0 && static_cast<size_t>(indices[i]) < vertexCount)
                expanded_.push_back(vertices[indices[i]]);
        data = expanded_.data();
        count = expanded_.size();
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Vertex)), data,
                 GL_STREAM_DRAW);
    constexpr GLsizei stride = sizeof(Vertex);
    // The offsets refer to the array buffer bound now. Colours are bytes and GL_TRUE scales them
    // to 0 to 1, so 255 reaches the shader as 1.0; positions and texture coordinates are already
    // floats.
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    if (!uintIndices_) {
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(count));
        return;
    }
    // The int indices are sent as they lie in memory and read as unsigned, which is the same
    // number for any that is not negative.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount * sizeof(int)),
                 indices, GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT, nullptr);
}

// Reads from the current target and makes the CPU wait until the GPU has finished drawing it. An
// empty rectangle gives an image without pixels and does not touch GL.
Image WebGlRenderer::readPixels(const PixelRect& rect) {
    Image image;
    image.width = rect.width;
    image.height = rect.height;
    image.rgba.assign(static_cast<size_t>(std::max(rect.width, 0)) *
                          static_cast<size_t>(std::max(rect.height, 0)) * 4,
                      0);
    if (rect.width <= 0 || rect.height <= 0)
        return image;
    const PixelRect r = glRect(rect);
    glReadPixels(r.x, r.y, r.width, r.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    if (target_)
        return image;
    // The canvas's rows come bottom up.
    const size_t row = static_cast<size_t>(rect.width) * 4;
    std::vector<uint8_t> swap(row);
    // Swaps rows from the outside in. With 5 rows, 0 changes with 4 and 1 with 3, while row 2
    // stays where it is.
    for (int y = 0; y < rect.height / 2; ++y) {
        uint8_t* top = image.rgba.data() + row * static_cast<size_t>(y);
        uint8_t* bottom = image.rgba.data() + row * static_cast<size_t>(rect.height - 1 - y);
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
    return image;
}

// ---- pictures read back -------------------------------------------------------

// A target's pixels on their way back: read into a pixel-pack buffer behind
// a fence (WebGL 2), or read when taken (WebGL 1). A browser passes a fence
// only between its tasks, so never within the frame that set it.
class WebGlRenderer::Readback : public PendingPixels {
public:
    Readback(WebGlRenderer& r, std::shared_ptr<GpuTexture> target, const PixelRect& rect)
        : renderer_(r.self_), target_(std::move(target)), rect_(rect) {
        // With neither buffer nor fence, ready() says true at once and take() does the reading.
        if (!r.webgl2_)
            return;
        GpuTexture* shown = r.target();
        r.setTarget(target_.get());
        glGenBuffers(1, &buffer_);
        glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer_);
        glBufferData(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(bytes()), nullptr,
                     GL_STREAM_READ);
        // With a pack buffer bound, the last argument is an offset into it, and the call queues
        // the copy instead of waiting for it. The rectangle needs no glRect because a target's
        // rows already run top first.
        glReadPixels(rect_.x, rect_.y, rect_.width, rect_.height, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        // Unbound, so that the reads at once go to memory again.
        glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        sync_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        // ready() polls without flushing, so the fence has to be sent to the GPU here or it might
        // never be seen to pass.
        glFlush();
        r.setTarget(shown);
    }
    ~Readback() override {
        if (!renderer_.expired())
            release();
    }
    Readback(const Readback&) = delete;
    Readback& operator=(const Readback&) = delete;

    // The copy out of the buffer takes frames of its own once the fence
    // has passed, a megabyte a frame: in a browser it is a copy from the
    // GPU's process, a couple of milliseconds for a whole frame's pixels.
    bool ready() override {
        // True when the copy is complete, when there was never a buffer, or when the renderer has
        // gone; in that last case take() returns an empty image.
        if (renderer_.expired() || (!sync_ && !buffer_))
            return true;
        if (sync_) {
            // A timeout of zero only asks for the state, so a frame is never held up here.
            const GLenum state = glClientWaitSync(sync_, 0, 0);
            if (state != GL_ALREADY_SIGNALED && state != GL_CONDITION_SATISFIED)
                return false;
            glDeleteSync(sync_);
            sync_ = nullptr;
        }
        // A 1280 by 720 picture is 3,686,400 bytes: three full pieces of 1,048,576 and one of
        // 540,672. Four calls copy, starting with the one that finds the fence passed, and the
        // fifth returns true.
        copyOut(kBytesAFrame);
        return false;
    }

    // May be called before ready() says true, at the price of waiting for the rest. It gives the
    // picture once: the target is let go, so a second call returns an empty image.
    Image take() override {
        const auto renderer = renderer_.lock();
        if (!renderer || !target_)
            return {};
        copyOut(bytes());
        Image image = std::move(copied_);
        // Nothing was copied if there was no buffer, as on WebGL 1, so the target is read directly
        // now.
        if (image.empty())
            image = readPixelsNow(**renderer, target_.get(), rect_)->take();
        release();
        target_.reset();
        return image;
    }

private:
    size_t bytes() const { return static_cast<size_t>(rect_.width) * rect_.height * 4; }
    static constexpr size_t kBytesAFrame = size_t{1} << 20;
    // Continues where the last piece ended and copies at most the given number of bytes. The last
    // piece deletes the buffer, and its zeroed name is how ready() knows that all has arrived.
    void copyOut(size_t most) {
        if (!buffer_)
            return;
        if (copied_.empty()) {
            copied_.width = rect_.width;
            copied_.height = rect_.height;
            copied_.rgba.resize(bytes());
        }
        const size_t count = std::min(most, bytes() - copiedBytes_);
        glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer_);
        glGetBufferSubData(GL_PIXEL_PACK_BUFFER, static_cast<GLintptr>(copiedBytes_),
                           static_cast<GLsizeiptr>(count), copied_.rgba.data() + copiedBytes_);
        glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        copiedBytes_ += count;
        if (copiedBytes_ < bytes())
            return;
        glDeleteBuffers(1, &buffer_);
        buffer_ = 0;
    }
    // Zeroes what it deletes, so the destructor can run it again after take() without harm.
    void release() {
        if (sync_)
            glDeleteSync(sync_);
        sync_ = nullptr;
        if (buffer_)
            glDeleteBuffers(1, &buffer_);
        buffer_ = 0;
    }

    // Watches self_, not the renderer's address: once this has expired, the stored pointer is out
    // of reach and no GL call is made.
    std::weak_ptr<WebGlRenderer*> renderer_;
    // Keeps the target alive until take(), which may still have to read from it.
    std::shared_ptr<GpuTexture> target_;
    PixelRect rect_;
    GLsync sync_ = nullptr;
    GLuint buffer_ = 0;
    Image copied_;
    size_t copiedBytes_ = 0;
};

std::unique_ptr<PendingPixels> WebGlRenderer::readPixelsLater(std::shared_ptr<GpuTexture> target,
                                                              const PixelRect& rect) {
    // When this yields a result, no buffer or fence is made. It gets a plain pointer, so the
    // target can still be moved into the Readback below.
    if (auto atOnce = readPixelsWithoutWaiting(*this, target.get(), rect))
        return atOnce;
    return std::make_unique<Readback>(*this, std::move(target), rect);
}

} // namespace stage
