#include "render/SceneDrawer.h"

#include "core/Log.h"
#include "render/Resample.h"
#include "runtime/Transition.h"
#include "scene/Canvas.h"
#include "scene/DrawOrder.h"
#include "scene/Label.h"
#include "scene/ParticleSystem.h"
#include "scene/ProgressBar.h"
#include "services/ImageLoader.h"
#include "services/Services.h"

#include <algorithm>
#include <cmath>

namespace stage {
namespace {

// Stands in for a picture that could not be decoded, so it is tried once.
const std::shared_ptr<GpuTexture>& undecodable() {
    static const auto marker = std::make_shared<GpuTexture>();
    return marker;
}

uint8_t scaleByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
}

// Hidden by visibility, or by a scale of 0 on the way up (paged panels hide
// their items so): a degenerate node costs no batch and no upload.
bool isShown(const Node* node, const Node* root) {
    for (const Node* n = node; n; n = n->parent()) {
        if (!n->isVisible() || n->scaleX() == 0 || n->scaleY() == 0)
            return false;
        if (n == root)
            break;
    }
    return true;
}

// Our pictures and vertex colours are premultiplied, so a source factor of
// source-alpha (what effects made for straight-alpha pictures ask for)
// would darken them twice: it is drawn as one.
BlendFactor premultipliedSource(BlendFactor f) {
    return f == BlendFactor::SrcAlpha ? BlendFactor::One : f;
}

// Counts the frames drawn, for the record of the sizes pictures are drawn at.
uint64_t framesDrawn = 0;

} // namespace

TextureFilter chooseFilter(Vec2 (&c)[4], const Vec2 (&uv)[4], Size texels) {
    // Corners: bottom-left, bottom-right, top-right, top-left of the node.
    const Vec2 across = c[1] - c[0], up = c[3] - c[0];
    const float du = std::abs(uv[1].x - uv[0].x) * texels.width;
    const float dv = std::abs(uv[3].y - uv[0].y) * texels.height;
    constexpr float kStraight = 0.05f, kSameSize = 0.5f;
    const bool axisAligned = std::abs(across.y) < kStraight && std::abs(up.x) < kStraight &&
                             std::abs(c[2].x - c[1].x) < kStraight &&
                             std::abs(c[2].y - c[3].y) < kStraight;
    if (!axisAligned || std::abs(std::abs(across.x) - du) >= kSameSize ||
        std::abs(std::abs(up.y) - dv) >= kSameSize)
        return TextureFilter::Linear;
    // Whole pixels, exactly as many as there are texels: each pixel's centre
    // falls on a texel's centre.
    const float x0 = std::round(std::min(c[0].x, c[1].x)), x1 = x0 + std::round(du);
    const float y0 = std::round(std::min(c[0].y, c[3].y)), y1 = y0 + std::round(dv);
    const float left = across.x > 0 ? x0 : x1, right = across.x > 0 ? x1 : x0;
    const float bottom = up.y > 0 ? y0 : y1, top = up.y > 0 ? y1 : y0;
    c[0] = {left, bottom}, c[1] = {right, bottom}, c[2] = {right, top}, c[3] = {left, top};
    return TextureFilter::Nearest;
}

Color4B premultipliedColor(Color3B tint, uint8_t opacity) {
    auto mul = [opacity](uint8_t c) { return static_cast<uint8_t>((c * opacity + 127) / 255); };
    return {mul(tint.r), mul(tint.g), mul(tint.b), opacity};
}

AffineTransform SceneDrawer::designToPixels(Size design, const PixelRect& frame) {
    const float sx = static_cast<float>(frame.width) / design.width;
    const float sy = static_cast<float>(frame.height) / design.height;
    // y up in design points, y down in pixels.
    return {sx, 0, 0, -sy, static_cast<float>(frame.x), static_cast<float>(frame.y) + frame.height};
}

void SceneDrawer::drawFrame(Node* scene, Node* overlay, Size design, const PixelRect& frame) {
    // Nothing the game draws reaches the bars: what lies beyond the design
    // area (a panel sliding in, petals falling past the edge) is cut off at
    // the frame. Only the target drawn into now is clipped; a canvas drawn
    // into meanwhile has its own target, whole.
    renderer_.setClipRect(frame);
    const AffineTransform toPixels = designToPixels(design, frame);
    textureScale_ = {std::min(1.f, static_cast<float>(frame.width) / design.width),
                     std::min(1.f, static_cast<float>(frame.height) / design.height)};
    resampling_ = true;
    frame_ = ++framesDrawn;
    drawTree(scene, toPixels);
    drawTree(overlay, toPixels);
    flush();
    renderer_.setClipRect(std::nullopt);
}

void SceneDrawer::drawTree(Node* root, const AffineTransform& worldToPixels,
                           const AffineTransform& worldOfRoot) {
    if (!root || !root->isVisible())
        return;
    const AffineTransform savedNode = nodeToPixels_, savedWorld = worldToPixels_;
    Node* savedCurrent = current_;
    worldToPixels_ = worldOfRoot.then(worldToPixels);
    for (Node* node : drawOrder(root)) {
        if (!isShown(node, root))
            continue;
        current_ = node;
        nodeToPixels_ = node->nodeToWorldTransform().then(worldToPixels_);
        node->accept(*this);
    }
    nodeToPixels_ = savedNode, worldToPixels_ = savedWorld, current_ = savedCurrent;
}

void SceneDrawer::visit(TransitionFade& fade) {
    // The fade's own transform applies to the scene it shows; its colour,
    // its own content, covers the whole of it.
    const AffineTransform fadeToPixels = nodeToPixels_;
    drawTree(fade.shownScene(), AffineTransform::identity(), fadeToPixels);
    const Size size = fade.contentSize();
    const Color3B c = fade.fadeColor();
    nodeToPixels_ = fadeToPixels;
    drawTexturedRect(nullptr, {0, 0, size.width, size.height}, {0, 0, 1, 1},
                     premultipliedColor(c, fade.colorOpacity()), BlendFunc::normal());
}

void SceneDrawer::visit(Sprite& s) {
    if (!s.texture())
        return;
    const Size size = s.contentSize();
    drawTexturedRect(s.texture().get(), {0, 0, size.width, size.height}, {0, 0, 1, 1},
                     premultipliedColor(s.color(), s.opacity()), s.blendFunc(), s.isFlippedX(),
                     s.isFlippedY());
}

void SceneDrawer::visit(ColorLayer& c) {
    const Size size = c.contentSize();
    drawTexturedRect(nullptr, {0, 0, size.width, size.height}, {0, 0, 1, 1},
                     premultipliedColor(c.color(), c.opacity()), BlendFunc::normal());
}

void SceneDrawer::visit(ProgressBar& p) {
    Sprite* sprite = p.sprite();
    if (!sprite || !sprite->texture())
        return;
    const Rect part = p.shownPart();
    if (part.empty())
        return;
    const Size size = p.contentSize();
    const Rect local{part.origin.x * size.width, part.origin.y * size.height,
                     part.size.width * size.width, part.size.height * size.height};
    drawTexturedRect(sprite->texture().get(), local, part,
                     premultipliedColor(p.color(), p.opacity()), sprite->blendFunc(),
                     sprite->isFlippedX(), sprite->isFlippedY());
}

void SceneDrawer::visit(Canvas& c) {
    const TexturePtr& texture = c.texture();
    if (!texture || !texture->gpu)
        return;
    const Size size = c.contentSize();
    drawTexturedRect(texture.get(), {0, 0, size.width, size.height}, {0, 0, 1, 1},
                     premultipliedColor(c.color(), c.opacity()), BlendFunc::normal());
}

void SceneDrawer::visit(Label& l) {
    if (!l.texture())
        return;
    const Size size = l.contentSize();
    drawTexturedRect(l.texture().get(), {0, 0, size.width, size.height}, {0, 0, 1, 1},
                     premultipliedColor(l.color(), l.opacity()), BlendFunc::normal());
}

void SceneDrawer::visit(ParticleSystem& p) {
    if (!p.texture() || p.particleCount() == 0)
        return;
    const Uploaded gpu = upload(*p.texture(), textureScale_);
    if (!gpu.gpu)
        return;
    BlendFunc blend = p.blendFunc();
    blend.src = premultipliedSource(blend.src);
    blend.srcAlpha = premultipliedSource(blend.srcAlpha);
    const Color3B tint = p.color();
    const float nodeAlpha = p.opacity() / 255.f;
    for (const Particle& particle : p.particles()) {
        const Vec2 centre = p.particlePosition(particle);
        const float half = particle.size / 2;
        if (!(half > 0))
            continue;
        // Particle rotation turns clockwise on screen, like a node's.
        const AffineTransform place = AffineTransform::rotation(particle.rotation)
                                          .then(AffineTransform::translation(centre.x, centre.y))
                                          .then(nodeToPixels_);
        const float a = std::clamp(particle.color.a, 0.f, 1.f) * nodeAlpha;
        Quad q;
        q.corners[0] = place.apply({-half, -half});
        q.corners[1] = place.apply({half, -half});
        q.corners[2] = place.apply({half, half});
        q.corners[3] = place.apply({-half, half});
        q.uvs[0] = {0, 1}, q.uvs[1] = {1, 1}, q.uvs[2] = {1, 0}, q.uvs[3] = {0, 0};
        q.color = {scaleByte(particle.color.r * a * tint.r / 255.f),
                   scaleByte(particle.color.g * a * tint.g / 255.f),
                   scaleByte(particle.color.b * a * tint.b / 255.f), scaleByte(a)};
        addQuad(gpu, blend, q);
    }
}

void SceneDrawer::drawTexturedRect(Texture* texture, const Rect& local, const Rect& uv,
                                   Color4B color, BlendFunc blend, bool flipX, bool flipY) {
    Uploaded gpu;
    if (texture) {
        // Pixels per point along the node's own axes, whatever its turn.
        const Vec2 pixelsPerPoint{std::hypot(nodeToPixels_.a, nodeToPixels_.b),
                                  std::hypot(nodeToPixels_.c, nodeToPixels_.d)};
        gpu = upload(*texture, pixelsPerPoint);
        if (!gpu.gpu)
            return;
    }
    // Texture coordinates count from the image's top-left; `uv` from its
    // bottom-left, like the node's space.
    float u0 = uv.minX(), u1 = uv.maxX();
    float v0 = 1 - uv.minY(), v1 = 1 - uv.maxY();
    if (flipX)
        u0 = 1 - u0, u1 = 1 - u1;
    if (flipY)
        v0 = 1 - v0, v1 = 1 - v1;
    Quad q;
    q.corners[0] = nodeToPixels_.apply({local.minX(), local.minY()});
    q.corners[1] = nodeToPixels_.apply({local.maxX(), local.minY()});
    q.corners[2] = nodeToPixels_.apply({local.maxX(), local.maxY()});
    q.corners[3] = nodeToPixels_.apply({local.minX(), local.maxY()});
    q.uvs[0] = {u0, v0}, q.uvs[1] = {u1, v0}, q.uvs[2] = {u1, v1}, q.uvs[3] = {u0, v1};
    q.color = color;
    addQuad(gpu, blend, q);
}

void SceneDrawer::addQuad(const Uploaded& texture, BlendFunc blend, Quad quad) {
    // Untextured quads take any filter: they never break a batch for it.
    const TextureFilter filter =
        texture.gpu ? chooseFilter(quad.corners, quad.uvs, texture.texels) : batchFilter_;
    if (!vertices_.empty() &&
        (texture.gpu != batchTexture_ || !(blend == batchBlend_) || filter != batchFilter_))
        flush();
    batchTexture_ = texture.gpu;
    batchBlend_ = blend;
    batchFilter_ = filter;
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i)
        vertices_.push_back({quad.corners[i], quad.color, quad.uvs[i]});
    for (int i : {0, 1, 2, 0, 2, 3})
        indices_.push_back(base + i);
}

void SceneDrawer::flush() {
    if (vertices_.empty())
        return;
    renderer_.drawTriangles(batchTexture_, vertices_.data(), vertices_.size(), indices_.data(),
                            indices_.size(), batchBlend_, batchFilter_);
    vertices_.clear();
    indices_.clear();
}

SceneDrawer::Uploaded SceneDrawer::upload(Texture& texture, Vec2 pixelsPerPoint) {
    if (texture.isTarget) {
        if (texture.gpu && renderer_.owns(texture.gpu.get()))
            return {texture.gpu.get(), texture.size};
        return {};
    }
    if (texture.gpu == undecodable())
        return {};
    const Texture::Texels whole{std::max(1, static_cast<int>(std::lround(texture.size.width))),
                                std::max(1, static_cast<int>(std::lround(texture.size.height)))};
    const Texture::Texels size = resampling_ ? copySize(texture, whole, pixelsPerPoint) : whole;
    if (size == whole) {
        texture.resampledGpu.reset();
        texture.resampled = whole;
    }
    std::shared_ptr<GpuTexture>& slot = size == whole ? texture.gpu : texture.resampledGpu;
    const Size texels(static_cast<float>(size.width), static_cast<float>(size.height));
    if (slot && renderer_.owns(slot.get()) && (size == whole || texture.resampled == size))
        return {slot.get(), texels};
    std::optional<Image> image =
        texture.pixels ? texture.pixels : services().images->decode(texture.name);
    if (!image || image->empty()) {
        log("image '%s' could not be decoded", texture.name.c_str());
        texture.gpu = undecodable();
        return {};
    }
    if (size != whole) {
        image = resampleArea(*image, size.width, size.height);
        texture.resampled = size;
    }
    slot = renderer_.createTexture(*image);
    if (!slot) {
        texture.gpu = undecodable();
        return {};
    }
    return {slot.get(), Size(static_cast<float>(image->width), static_cast<float>(image->height))};
}

// The frame draws a copy of each picture made smaller to the pixels it
// covers: the largest it is drawn at in a frame. The first copy is made
// for the size of its first drawing (the frame's own scale when it comes in
// tiny, growing), and made again only once it has been drawn at another
// size for a few frames in a row. So a picture at rest lands 1:1 (after a
// resize as well), while one that is animated (a pulse, a sway, a sprite
// flying in) is drawn linear from the copy it has, and not resampled
// frame after frame.
Texture::Texels SceneDrawer::copySize(Texture& texture, Texture::Texels whole,
                                      Vec2 pixelsPerPoint) const {
    constexpr int kSettledFrames = 3;
    auto texelsAt = [&](Vec2 scale) {
        return Texture::Texels{
            std::clamp(static_cast<int>(std::lround(texture.size.width * scale.x)), 1, whole.width),
            std::clamp(static_cast<int>(std::lround(texture.size.height * scale.y)), 1,
                       whole.height)};
    };
    const Texture::Texels wanted = texelsAt(pixelsPerPoint);
    if (texture.drawnFrame != frame_) {
        const bool inARow = texture.drawnFrame + 1 == frame_;
        texture.settledFrames =
            inARow && texture.drawn == texture.lastDrawn ? texture.settledFrames + 1 : 0;
        texture.lastDrawn = texture.drawn;
        texture.drawn = wanted;
        texture.drawnFrame = frame_;
    } else {
        texture.drawn = {std::max(texture.drawn.width, wanted.width),
                         std::max(texture.drawn.height, wanted.height)};
    }
    const bool hasCopy = texture.resampled == whole
                             ? texture.gpu && renderer_.owns(texture.gpu.get())
                             : texture.resampledGpu && renderer_.owns(texture.resampledGpu.get());
    if (!hasCopy) {
        const Texture::Texels frameSize = texelsAt(textureScale_);
        const bool tiny =
            wanted.width * 2 < frameSize.width || wanted.height * 2 < frameSize.height;
        return tiny ? frameSize : wanted;
    }
    if (texture.settledFrames >= kSettledFrames && !(texture.lastDrawn == texture.resampled))
        return texture.lastDrawn;
    return texture.resampled;
}

} // namespace stage
