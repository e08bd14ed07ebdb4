#include "render/SceneDrawer.h"

#include "core/Log.h"
#include "render/Resample.h"
#include "scene/Canvas.h"
#include "scene/DrawOrder.h"
#include "scene/Label.h"
#include "scene/ParticleSystem.h"
#include "scene/ProgressBar.h"
#include "scene/TransitionScene.h"
#include "services/ImageLoader.h"
#include "services/Services.h"

#include <algorithm>
#include <cmath>
#include <optional>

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
// their items so): a degenerate node costs no batch and no upload. On the
// way up it is also seen whether a static node holds it.
struct Shown {
    bool shown = true;
    bool underStatic = false;
};

Shown shownState(const Node* node, const Node* root) {
    Shown state;
    for (const Node* n = node; n; n = n->parent()) {
        if (!n->isVisible() || n->scaleX() == 0 || n->scaleY() == 0)
            return {false, false};
        state.underStatic = state.underStatic || n->isStatic();
        if (n == root)
            break;
    }
    return state;
}

// Our pictures and vertex colours are premultiplied, so a source factor of
// source-alpha (what effects made for straight-alpha pictures ask for)
// would darken them twice: it is drawn as one.
BlendFactor premultipliedSource(BlendFactor f) {
    return f == BlendFactor::SrcAlpha ? BlendFactor::One : f;
}

// A fully transparent quad (premultiplied: colour 0 too) changes nothing
// under these blends; under others (a multiply, a clear) it does.
bool changesNothingWhenClear(const BlendFunc& b) {
    auto source = [](BlendFactor f) {
        return f == BlendFactor::Zero || f == BlendFactor::One || f == BlendFactor::SrcAlpha;
    };
    auto destination = [](BlendFactor f) {
        return f == BlendFactor::One || f == BlendFactor::OneMinusSrcAlpha;
    };
    return source(b.src) && destination(b.dst) && source(b.srcAlpha) && destination(b.dstAlpha);
}

Color4B multiplied(Color4B a, Color4B b) {
    auto mul = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x * y + 127) / 255); };
    return {mul(a.r, b.r), mul(a.g, b.g), mul(a.b, b.b), mul(a.a, b.a)};
}

void analyse(Texture& texture, const Image& image) {
    texture.analysed = true;
    bool opaque = true, flat = true;
    const uint8_t* first = image.rgba.data();
    for (size_t i = 0; i + 3 < image.rgba.size() && (opaque || flat); i += 4) {
        const uint8_t* p = image.rgba.data() + i;
        opaque = opaque && p[3] == 255;
        flat = flat && p[0] == first[0] && p[1] == first[1] && p[2] == first[2] && p[3] == first[3];
    }
    texture.opaque = opaque;
    if (flat && !image.rgba.empty())
        texture.flatColor = Color4B{first[0], first[1], first[2], first[3]};
}

// Pixels per point along a node's own axes, whatever its turn.
Vec2 pixelsPerPointOf(const AffineTransform& toPixels) {
    return {std::hypot(toPixels.a, toPixels.b), std::hypot(toPixels.c, toPixels.d)};
}

bool isTurned(const AffineTransform& toPixels) {
    return std::abs(toPixels.b) > 1e-4f || std::abs(toPixels.c) > 1e-4f;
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
    targetSize_ = renderer_.outputSize();
    const AffineTransform toPixels = designToPixels(design, frame);
    textureScale_ = {std::min(1.f, static_cast<float>(frame.width) / design.width),
                     std::min(1.f, static_cast<float>(frame.height) / design.height)};
    inFrame_ = true;
    frame_ = ++framesDrawn;
    frameRect_ = frame;
    worldToPixels_ = toPixels;
    // The last opaque node that covers the whole frame hides all that comes
    // before it, in the scene and in the overlay alike (a full-screen ad
    // over the game).
    const std::vector<Placed> sceneOrder = placedOrder(scene);
    const std::vector<Placed> overlayOrder = placedOrder(overlay);
    const std::optional<size_t> overOverlay = lastCover(overlayOrder);
    if (!overOverlay)
        drawNodes(sceneOrder, lastCover(sceneOrder).value_or(0));
    drawNodes(overlayOrder, overOverlay.value_or(0));
    flush();
    renderer_.setClipRect(std::nullopt);
}

void SceneDrawer::drawTree(Node* root, const AffineTransform& worldToPixels,
                           const AffineTransform& worldOfRoot) {
    if (!root || !root->isVisible())
        return;
    const AffineTransform savedNode = nodeToPixels_, savedWorld = worldToPixels_;
    const Size savedTarget = targetSize_;
    worldToPixels_ = worldOfRoot.then(worldToPixels);
    targetSize_ = renderer_.outputSize();
    drawNodes(placedOrder(root), 0);
    nodeToPixels_ = savedNode, worldToPixels_ = savedWorld, targetSize_ = savedTarget;
}

// Worked out once a frame for each node, before anything is drawn: the
// search for a cover and the drawing both walk the same list.
std::vector<SceneDrawer::Placed> SceneDrawer::placedOrder(Node* root) const {
    std::vector<Placed> placed;
    if (!root || !root->isVisible())
        return placed;
    const std::vector<Node*> order = drawOrder(root);
    placed.reserve(order.size());
    for (Node* node : order) {
        const Shown state = shownState(node, root);
        if (state.shown)
            placed.push_back(
                {node, node->nodeToWorldTransform().then(worldToPixels_), state.underStatic});
        else if (keepsItsPlaceHidden(*node))
            placed.push_back({node, {}, true, true});
    }
    return placed;
}

void SceneDrawer::drawNodes(const std::vector<Placed>& order, size_t first) {
    Run run;
    for (size_t i = first; i < order.size(); ++i) {
        const Placed& placed = order[i];
        if (placed.hidden) {
            endRun(run);
            continue;
        }
        nodeToPixels_ = placed.toPixels;
        if (inFrame_ && placed.underStatic && !recording_) {
            visitRecorded(*placed.node, run);
            continue;
        }
        endRun(run);
        placed.node->accept(*this);
    }
    endRun(run);
}

std::optional<size_t> SceneDrawer::lastCover(const std::vector<Placed>& order) const {
    for (size_t i = order.size(); i-- > 0;)
        if (!order[i].hidden && coversFrame(order[i]))
            return i;
    return std::nullopt;
}

// Opaque at full opacity, blended normally, axis-aligned over every pixel
// of the frame. Only pictures already decoded are known to be opaque.
bool SceneDrawer::coversFrame(const Placed& placed) const {
    Node& node = *placed.node;
    if (node.opacity() != 255)
        return false;
    if (auto* sprite = dynamic_cast<Sprite*>(&node)) {
        const Texture* t = sprite->texture().get();
        const bool opaque = t && t->analysed && (t->flatColor ? t->flatColor->a == 255 : t->opaque);
        if (!opaque || !(sprite->blendFunc() == BlendFunc::normal()))
            return false;
    } else if (!dynamic_cast<ColorLayer*>(&node)) {
        return false;
    }
    const Size size = node.contentSize();
    const AffineTransform& toPixels = placed.toPixels;
    const Vec2 c0 = toPixels.apply({0, 0}), c2 = toPixels.apply({size.width, size.height});
    if (std::abs(toPixels.b) > 1e-4f || std::abs(toPixels.c) > 1e-4f)
        return false;
    const PixelRect& f = frameRect_;
    return std::min(c0.x, c2.x) <= static_cast<float>(f.x) &&
           std::min(c0.y, c2.y) <= static_cast<float>(f.y) &&
           std::max(c0.x, c2.x) >= static_cast<float>(f.x + f.width) &&
           std::max(c0.y, c2.y) >= static_cast<float>(f.y + f.height);
}

void SceneDrawer::visit(TransitionScene& fade) {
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
    if (inFrame_ && c.holdsFramePixels()) {
        // Made again where it would not land 1:1, between two batches.
        flush();
        c.shownAt(pixelsPerPointOf(nodeToPixels_), isTurned(nodeToPixels_));
    }
    if (c.isBlank())
        return;
    // What is drawn into it changes it without changing the node.
    if (recording_)
        recording_->cacheable = false;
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
    if (recording_)
        recording_->cacheable = false; // it moves every frame
    const Uploaded gpu = upload(*p.texture(), textureScale_, true);
    if (!gpu.gpu && !gpu.flat)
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
    if (color.a == 0 && changesNothingWhenClear(blend))
        return; // not even uploaded
    Quad q;
    q.corners[0] = nodeToPixels_.apply({local.minX(), local.minY()});
    q.corners[1] = nodeToPixels_.apply({local.maxX(), local.minY()});
    q.corners[2] = nodeToPixels_.apply({local.maxX(), local.maxY()});
    q.corners[3] = nodeToPixels_.apply({local.minX(), local.maxY()});
    if (outsideTarget(q))
        return; // parked far off (a button kept out of sight): not even uploaded
    Uploaded gpu;
    if (texture) {
        gpu = upload(*texture, pixelsPerPointOf(nodeToPixels_), isTurned(nodeToPixels_));
        if (!gpu.gpu && !gpu.flat)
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
    q.uvs[0] = {u0, v0}, q.uvs[1] = {u1, v0}, q.uvs[2] = {u1, v1}, q.uvs[3] = {u0, v1};
    q.color = color;
    addQuad(gpu, blend, q);
}

// Whether the quad lies wholly beyond the edges of what is drawn into.
bool SceneDrawer::outsideTarget(const Quad& q) const {
    const Size target = targetSize_;
    float minX = q.corners[0].x, maxX = minX, minY = q.corners[0].y, maxY = minY;
    for (const Vec2& c : q.corners) {
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    return maxX < 0 || maxY < 0 || minX > target.width || minY > target.height;
}

void SceneDrawer::addQuad(const Uploaded& texture, BlendFunc blend, Quad quad) {
    if (quad.color.a == 0 && changesNothingWhenClear(blend))
        return;
    GpuTexture* gpu = texture.gpu;
    bool opaque = texture.opaque;
    if (texture.flat) {
        quad.color = multiplied(*texture.flat, quad.color);
        gpu = nullptr;
    }
    if (!gpu)
        opaque = true; // the vertex colour alone
    if (blend == BlendFunc::normal() && opaque && quad.color.a == 255)
        blend = BlendFunc::replace();
    // Untextured quads are sampled from nothing: any filter serves them.
    const TextureFilter filter =
        gpu ? chooseFilter(quad.corners, quad.uvs, texture.texels) : TextureFilter::Linear;
    if (recording_) {
        if (!(blend == BlendFunc::normal()) && !(blend == BlendFunc::replace()))
            recording_->cacheable = false; // what it does depends on what is under it
        if (gpu && texture.owner)
            recording_->textures.push_back(*texture.owner);
    }
    Drawn drawn{gpu, blend, filter, {}};
    for (int i = 0; i < 4; ++i)
        drawn.vertices[i] = {quad.corners[i], quad.color, quad.uvs[i]};
    const bool insideApart = inFrame_ && gpu && filter == TextureFilter::Nearest &&
                             blend == BlendFunc::normal() && quad.color.a == 255 &&
                             !texture.opaqueInside.empty();
    if (!insideApart || !emitWithOpaqueInside(drawn, texture.opaqueInside, texture.texels))
        emit(drawn);
}

namespace {

// One axis of a quad that lands 1:1 on whole pixels: from its corner A to
// its corner B, the pixels `from` to `to` and the texels `texelAtA` on.
struct Axis {
    float from, to;     // pixel edges at corners A and B
    float uvA, uvB;     // texture coordinates there
    int texelAtA = 0;   // the texel edge at A
    int step = 1;       // +1 or -1 texel a pixel from A towards B
    int texels = 1;     // of the picture along the axis
    bool exact = false; // whole texels on whole pixels, one to one

    Axis(float a, float b, float ua, float ub, float size)
        : from(a), to(b), uvA(ua), uvB(ub), texels(static_cast<int>(size)) {
        const float tA = ua * size, tB = ub * size;
        exact = std::abs(std::abs(tB - tA) - std::abs(b - a)) < 1e-3f &&
                std::abs(tA - std::round(tA)) < 1e-3f && a != b;
        texelAtA = static_cast<int>(std::lround(tA));
        step = tB > tA ? 1 : -1;
    }
    float low() const { return std::min(from, to); }
    float high() const { return std::max(from, to); }
    // The pixels (from the low edge) whose texels lie in [first, end).
    std::pair<float, float> pixelsOf(int first, int end) const {
        // Pixel k from A shows texel texelAtA + k (step +1) or texelAtA - 1 - k.
        const int k0 = step > 0 ? first - texelAtA : texelAtA - end;
        const int k1 = step > 0 ? end - texelAtA : texelAtA - first;
        const float n = high() - low();
        const float a = std::clamp(static_cast<float>(k0), 0.f, n);
        const float b = std::clamp(static_cast<float>(k1), 0.f, n);
        if (to > from)
            return {from + a, from + b};
        return {from - b, from - a};
    }
    // The texture coordinate at a pixel edge: the corners' own at the quad's
    // edges, a texel edge's inside it.
    float uvAt(float pixel) const {
        if (pixel == from)
            return uvA;
        if (pixel == to)
            return uvB;
        const float distance = std::abs(pixel - from);
        return (static_cast<float>(texelAtA) + step * distance) / static_cast<float>(texels);
    }
};

} // namespace

// Drawn in two parts: the pixels that show the picture's opaque inside,
// without blending (an opaque texel over anything is itself: the same
// pixels), and the rim around them blended, as up to four bands. Where the
// quad shows too little of the inside, or does not land 1:1, it is drawn
// whole as before (false).
bool SceneDrawer::emitWithOpaqueInside(const Drawn& quad, const TexelRect& inside, Size texels) {
    const Vertex* v = quad.vertices;
    if (v[1].uv.y != v[0].uv.y || v[3].uv.x != v[0].uv.x || v[1].position.y != v[0].position.y ||
        v[3].position.x != v[0].position.x)
        return false;
    const Axis across(v[0].position.x, v[1].position.x, v[0].uv.x, v[1].uv.x, texels.width);
    const Axis up(v[0].position.y, v[3].position.y, v[0].uv.y, v[3].uv.y, texels.height);
    if (!across.exact || !up.exact)
        return false;
    const auto [x0, x1] = across.pixelsOf(inside.x, inside.x + inside.width);
    const auto [y0, y1] = up.pixelsOf(inside.y, inside.y + inside.height);
    constexpr float kSmallestInside = 128 * 128;
    if ((x1 - x0) * (y1 - y0) < kSmallestInside)
        return false;
    // A rectangle of pixels as a quad of the same orientation as the whole.
    auto part = [&](float left, float right, float top, float bottom, BlendFunc blend) {
        if (right <= left || bottom <= top)
            return;
        const bool rightward = across.to > across.from, downward = up.to > up.from;
        const float xA = rightward ? left : right, xB = rightward ? right : left;
        const float yA = downward ? top : bottom, yB = downward ? bottom : top;
        Drawn piece{quad.texture, blend, quad.filter, {}};
        const Color4B c = v[0].color;
        piece.vertices[0] = {{xA, yA}, c, {across.uvAt(xA), up.uvAt(yA)}};
        piece.vertices[1] = {{xB, yA}, c, {across.uvAt(xB), up.uvAt(yA)}};
        piece.vertices[2] = {{xB, yB}, c, {across.uvAt(xB), up.uvAt(yB)}};
        piece.vertices[3] = {{xA, yB}, c, {across.uvAt(xA), up.uvAt(yB)}};
        emit(piece);
    };
    const float left = across.low(), right = across.high(), top = up.low(), bottom = up.high();
    part(x0, x1, y0, y1, BlendFunc::replace());
    part(left, right, top, y0, quad.blend);
    part(left, x0, y0, y1, quad.blend);
    part(x1, right, y0, y1, quad.blend);
    part(left, right, y1, bottom, quad.blend);
    return true;
}

void SceneDrawer::emit(const Drawn& quad) {
    if (recording_) {
        recording_->quads.push_back(quad);
        return;
    }
    drawnIntoFrame_ = true;
    const bool sameBatch = quad.texture == batchTexture_ && quad.blend == batchBlend_ &&
                           (!quad.texture || quad.filter == batchFilter_);
    if (!vertices_.empty() && !sameBatch)
        flush();
    batchTexture_ = quad.texture;
    batchBlend_ = quad.blend;
    if (quad.texture)
        batchFilter_ = quad.filter;
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), std::begin(quad.vertices), std::end(quad.vertices));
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

SceneDrawer::Uploaded SceneDrawer::upload(Texture& texture, Vec2 pixelsPerPoint, bool turned) {
    if (texture.isTarget) {
        if (texture.gpu && renderer_.owns(texture.gpu.get()))
            return {texture.gpu.get(), &texture.gpu, texture.size, false, std::nullopt, {}};
        return {};
    }
    if (texture.gpu == undecodable())
        return {};
    if (texture.flatColor) {
        Uploaded flat;
        flat.texels = texture.size;
        flat.flat = texture.flatColor;
        return flat;
    }
    const Texture::Texels whole{std::max(1, static_cast<int>(std::lround(texture.size.width))),
                                std::max(1, static_cast<int>(std::lround(texture.size.height)))};
    const Texture::Texels size =
        inFrame_ ? copySize(texture, whole, pixelsPerPoint, turned) : whole;
    if (inFrame_ && size == whole) { // the frame needs no smaller copy any more
        texture.resampledGpu.reset();
        texture.resampled = whole;
    }
    if (!inFrame_)
        texture.drawnIntoCanvas = true;
    std::shared_ptr<GpuTexture>& slot = size == whole ? texture.gpu : texture.resampledGpu;
    const Size texels(static_cast<float>(size.width), static_cast<float>(size.height));
    TexelRect& inside = size == whole ? texture.opaqueInside : texture.resampledOpaqueInside;
    if (slot && renderer_.owns(slot.get()) && (size == whole || texture.resampled == size))
        return {slot.get(), &slot, texels, texture.opaque, std::nullopt, inside};
    std::optional<Image> image =
        texture.pixels ? texture.pixels : services().images->decode(texture.name);
    if (!image || image->empty()) {
        log("image '%s' could not be decoded", texture.name.c_str());
        texture.gpu = undecodable();
        return {};
    }
    if (!texture.analysed) {
        analyse(texture, *image);
        if (texture.flatColor)
            return upload(texture, pixelsPerPoint, turned);
    }
    if (size != whole) {
        // Made in the decoded picture's own bytes, so that no second
        // picture is held beside it before the upload.
        image = resampleArea(std::move(*image), size.width, size.height);
        texture.resampled = size;
        if (!texture.drawnIntoCanvas)
            texture.gpu.reset(); // the whole picture served the frame alone
    }
    inside = texture.opaque ? TexelRect{} : largestOpaqueRect(*image);
    slot = renderer_.createTexture(*image);
    if (!slot) {
        texture.gpu = undecodable();
        return {};
    }
    return {slot.get(),
            &slot,
            Size(static_cast<float>(image->width), static_cast<float>(image->height)),
            texture.opaque,
            std::nullopt,
            inside};
}

// The frame draws a copy of each picture made smaller to the pixels it
// covers: the largest it is drawn at in a frame. The first copy is made
// for the size of its first drawing (the frame's own scale when it comes in
// tiny, growing), and made again only once it has been drawn at another
// size for half a second. So a picture at rest lands 1:1 (after a
// resize as well), while one that is animated (a pulse, a sway, a sprite
// flying in) is drawn linear from the copy it has, and not resampled
// frame after frame. A turned drawing has no say: under the frame's uneven
// scale (0.70 x 0.94) its size on screen changes with its angle, and it is
// drawn linear whatever its copy.
Texture::Texels SceneDrawer::copySize(Texture& texture, Texture::Texels whole, Vec2 pixelsPerPoint,
                                      bool turned) const {
    constexpr int kSettledFrames = 30; // half a second: longer than a pulse holds its peak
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
        texture.drawn = {};
        texture.drawnFrame = frame_;
    }
    if (!turned)
        texture.drawn = {std::max(texture.drawn.width, wanted.width),
                         std::max(texture.drawn.height, wanted.height)};
    const bool hasCopy = texture.resampled == whole
                             ? texture.gpu && renderer_.owns(texture.gpu.get())
                             : texture.resampledGpu && renderer_.owns(texture.resampledGpu.get());
    if (!hasCopy) {
        // The first frame is on screen sooner without: it is drawn from the
        // pictures as decoded, and their copies come once they settle.
        if (frame_ == 1)
            return whole;
        const Texture::Texels frameSize = texelsAt(textureScale_);
        const bool tiny =
            wanted.width * 2 < frameSize.width || wanted.height * 2 < frameSize.height;
        return tiny ? frameSize : wanted;
    }
    if (texture.settledFrames >= kSettledFrames && texture.lastDrawn.width > 0 &&
        !(texture.lastDrawn == texture.resampled))
        return texture.lastDrawn;
    return texture.resampled;
}

} // namespace stage
