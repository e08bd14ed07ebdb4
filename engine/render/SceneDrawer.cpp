#include "render/SceneDrawer.h"

#include "core/Log.h"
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

bool isShown(const Node* node, const Node* root) {
    for (const Node* n = node; n; n = n->parent()) {
        if (!n->isVisible())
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

} // namespace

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
    const AffineTransform toPixels = designToPixels(design, frame);
    drawTree(scene, toPixels);
    drawTree(overlay, toPixels);
    flush();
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
    GpuTexture* gpu = upload(*p.texture());
    if (!gpu)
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
    GpuTexture* gpu = nullptr;
    if (texture) {
        gpu = upload(*texture);
        if (!gpu)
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

void SceneDrawer::addQuad(GpuTexture* texture, BlendFunc blend, const Quad& quad) {
    if (!vertices_.empty() && (texture != batchTexture_ || !(blend == batchBlend_)))
        flush();
    batchTexture_ = texture;
    batchBlend_ = blend;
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
                            indices_.size(), batchBlend_);
    vertices_.clear();
    indices_.clear();
}

GpuTexture* SceneDrawer::upload(Texture& texture) {
    if (texture.gpu == undecodable())
        return nullptr;
    if (texture.gpu && renderer_.owns(texture.gpu.get()))
        return texture.gpu.get();
    const std::optional<Image> image =
        texture.pixels ? texture.pixels : services().images->decode(texture.name);
    if (!image || image->empty()) {
        log("image '%s' could not be decoded", texture.name.c_str());
        texture.gpu = undecodable();
        return nullptr;
    }
    texture.gpu = renderer_.createTexture(*image);
    if (!texture.gpu) {
        texture.gpu = undecodable();
        return nullptr;
    }
    return texture.gpu.get();
}

} // namespace stage
