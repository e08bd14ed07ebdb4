/*
 * Keeps a picture in a renderer texture and lets nodes be painted into it at once. Painting,
 * clearing and reading go through target(), which makes the texture when the renderer in use owns
 * none; the caller then switches the renderer to it and puts the earlier target back. begin, draw
 * and end share drawing_ and previousTarget_, so a begin needs its end, while a lone draw wraps
 * itself. width_ and height_ count pixels and change in remake, apart from the content size in
 * points.
 */
#include "scene/Canvas.h"

#include "core/Log.h"
#include "scene/NodeHost.h"
#include "scene/NodeVisitor.h"
#include "scene/TreeDrawer.h"
#include "services/Renderer.h"
#include "services/Services.h"

#include <algorithm>
#include <cmath>

namespace stage {
namespace {

// Multiplies before clamping and rounding: (1, 0.5, 0, 0.5) is stored as (128, 64, 0, 128).
Color4B premultiplied(float r, float g, float b, float a) {
    auto byte = [](float v) {
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
    };
    return {byte(r * a), byte(g * a), byte(b * a), byte(a)};
}

// World points to canvas pixels: (x, y) from the bottom-left, times the
// pixel scale, lands on pixel (x sx, height - y sy) counted from the top,
// as the renderer counts.
AffineTransform worldToCanvas(Vec2 scale, int height) {
    // With a scale of 2 and a height of 200, world point (10, 30) lands on (20, 140).
    return {scale.x, 0, 0, -scale.y, 0, static_cast<float>(height)};
}

// A window being dragged to a new size shows a canvas at many scales in
// turn: it is made again only once it has stayed at one for this many
// frames (a sixth of a second), not at every step, each of which would
// blur the picture a little more.
constexpr int kSettledFrames = 10;

} // namespace

Canvas::Canvas(int width, int height, Vec2 pixelsPerPoint, bool followsFrame)
    : followsFrame_(followsFrame) {
    setAnchorPoint({0.5f, 0.5f});
    // At least one point a side, as pixelScale() divides by these.
    setContentSize(
        Size(static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))));
    width_ = pixelsAlong(contentSize().width, pixelsPerPoint.x);
    height_ = pixelsAlong(contentSize().height, pixelsPerPoint.y);
    texture_ = std::make_shared<Texture>();
    texture_->name = "canvas";
    texture_->size = Size(static_cast<float>(width_), static_cast<float>(height_));
    texture_->isTarget = true;
    // Comes last: target() needs the texture object and the pixel size set above.
    target();
}

Canvas::~Canvas() {
    // A canvas dropped between begin and end would otherwise leave the renderer pointed at its
    // texture.
    if (drawing_)
        end();
}

RefPtr<Canvas> Canvas::create(int width, int height) {
    return RefPtr<Canvas>::adopt(new Canvas(width, height, {1, 1}, false));
}

RefPtr<Canvas> Canvas::createAtFramePixels(int width, int height, Vec2 shownScale) {
    const Vec2 frame = nodeHost().framePixelsPerPoint();
    return RefPtr<Canvas>::adopt(
        new Canvas(width, height, {frame.x * shownScale.x, frame.y * shownScale.y}, true));
}

int Canvas::pixelsAlong(float points, float pixelsPerPoint) const {
    const float pixels = points * pixelsPerPoint;
    // The finite test comes before lround, which has no defined result for NaN or infinity. 100
    // points at 1.5 give 150 pixels; 0.2 pixels still give 1.
    return std::isfinite(pixels) ? std::max(1, static_cast<int>(std::lround(pixels))) : 1;
}

Vec2 Canvas::pixelScale() const {
    const Size points = contentSize();
    return {static_cast<float>(width_) / points.width, static_cast<float>(height_) / points.height};
}

void Canvas::setPixelScale(Vec2 pixelsPerPoint) {
    const Size points = contentSize();
    remake(pixelsAlong(points.width, pixelsPerPoint.x),
           pixelsAlong(points.height, pixelsPerPoint.y));
}

void Canvas::shownAt(Vec2 pixelsPerPoint, bool turned) {
    // Turned, it is drawn filtered whatever its pixels.
    if (!followsFrame_ || turned)
        return;
    const Size points = contentSize();
    const int width = pixelsAlong(points.width, pixelsPerPoint.x);
    const int height = pixelsAlong(points.height, pixelsPerPoint.y);
    const bool first = !shown_;
    shown_ = true;
    // Landing 1:1 ends any run of frames at another size, so the count starts over.
    if (width == width_ && height == height_) {
        shownFrames_ = 0;
        return;
    }
    if (width == shownWidth_ && height == shownHeight_) {
        ++shownFrames_;
    } else {
        shownWidth_ = width, shownHeight_ = height;
        shownFrames_ = 1;
    }
    // A new size counts as 1 in the frame it appears, so the remake comes in the tenth frame in a
    // row at that size. The first showing does not wait.
    if (first || shownFrames_ >= kSettledFrames) {
        remake(width, height);
        shownFrames_ = 0;
    }
}

// The picture it holds is drawn into the new pixels, filtered: a resized
// window keeps what has been painted.
void Canvas::remake(int width, int height) {
    if (width == width_ && height == height_)
        return;
    // Between begin and end the renderer is drawing into this very texture, so it must not be
    // swapped.
    if (drawing_) {
        log("a canvas cannot be made again while it is drawn into: it keeps its %dx%d pixels",
            width_, height_);
        return;
    }
    Renderer* renderer = services().renderer;
    std::shared_ptr<GpuTexture> old;
    // This reference keeps the old pixels alive once texture_ lets go of them below. A blank
    // canvas, or a texture the current renderer does not own, leaves nothing to copy.
    if (!blank_ && texture_->gpu && renderer->owns(texture_->gpu.get()))
        old = texture_->gpu;
    width_ = width, height_ = height;
    texture_->size = Size(static_cast<float>(width_), static_cast<float>(height_));
    // Emptied so that target() makes a texture of the new size. That also sets blank_, which is
    // why it is set back to false after the copy.
    texture_->gpu.reset();
    GpuTexture* gpu = target();
    if (!old || !gpu)
        return;
    const Color4B white{255, 255, 255, 255};
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    const Vertex quad[] = {{{0, 0}, white, {0, 0}},
                           {{w, 0}, white, {1, 0}},
                           {{w, h}, white, {1, 1}},
                           {{0, h}, white, {0, 1}}};
    const int corners[] = {0, 1, 2, 0, 2, 3};
    GpuTexture* previous = renderer->target();
    renderer->setTarget(gpu);
    // Replacing instead of blending carries the premultiplied colour and alpha over without mixing
    // them with the new target's content.
    renderer->drawTriangles(old.get(), quad, 4, corners, 6, BlendFunc::replace(),
                            TextureFilter::Linear);
    renderer->setTarget(previous);
    blank_ = false;
}

void Canvas::accept(NodeVisitor& visitor) {
    visitor.visit(*this);
}

GpuTexture* Canvas::target() {
    Renderer* renderer = services().renderer;
    // May discard the picture: after a change of renderer the canvas is blank again, and its owner
    // has to repaint it.
    if (!texture_->gpu || !renderer->owns(texture_->gpu.get())) {
        // A fresh target (first use, or the renderer was replaced) starts
        // transparent, as a new canvas does.
        texture_->gpu = renderer->createTarget(width_, height_);
        blank_ = true;
        if (!texture_->gpu)
            log("canvas of %dx%d: the renderer could not make its texture", width_, height_);
    }
    return texture_->gpu.get();
}

const TexturePtr& Canvas::texture() {
    target();
    return texture_;
}

void Canvas::begin() {
    Renderer* renderer = services().renderer;
    GpuTexture* gpu = target();
    // A second begin is ignored, so previousTarget_ keeps the target from before the first.
    // Without a texture drawing_ stays false, which beginWithClear and draw test before going on.
    if (!gpu || drawing_)
        return;
    drawing_ = true;
    previousTarget_ = renderer->target();
    renderer->setTarget(gpu);
}

void Canvas::beginWithClear(float r, float g, float b, float a) {
    begin();
    if (drawing_) {
        services().renderer->clear(premultiplied(r, g, b, a));
        // Judged by the stored byte: an alpha of 0.001 rounds to 0 and counts as blank.
        blank_ = premultiplied(r, g, b, a).a == 0;
    }
}

void Canvas::draw(Node* node) {
    if (!node)
        return;
    // Outside begin/end the drawing still happens, wrapped on its own.
    const bool wrap = !drawing_;
    if (wrap)
        begin();
    if (!drawing_)
        return;
    treeDrawer().drawTree(node, worldToCanvas(pixelScale(), height_));
    // The tree is not examined: the canvas counts as painted even if the node put nothing on it.
    blank_ = false;
    if (wrap)
        end();
}

void Canvas::end() {
    if (!drawing_)
        return;
    drawing_ = false;
    services().renderer->setTarget(previousTarget_);
    previousTarget_ = nullptr;
}

void Canvas::clear(float r, float g, float b, float a) {
    Renderer* renderer = services().renderer;
    GpuTexture* gpu = target();
    if (!gpu)
        return;
    // Also works between begin and end: the target found is then this canvas, and drawing goes on
    // into it.
    GpuTexture* previous = renderer->target();
    renderer->setTarget(gpu);
    renderer->clear(premultiplied(r, g, b, a));
    renderer->setTarget(previous);
    blank_ = premultiplied(r, g, b, a).a == 0;
}

Image Canvas::readPixels() {
    Renderer* renderer = services().renderer;
    GpuTexture* gpu = target();
    if (!gpu) {
        Image zeros;
        zeros.width = width_, zeros.height = height_;
        // Widened before multiplying, so that the byte count is not computed in int.
        zeros.rgba.assign(static_cast<size_t>(width_) * height_ * 4, 0);
        return zeros;
    }
    GpuTexture* previous = renderer->target();
    renderer->setTarget(gpu);
    Image image = renderer->readPixels({0, 0, width_, height_});
    renderer->setTarget(previous);
    return image;
}

Color4B Canvas::pixelAt(int x, int y) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return {0, 0, 0, 0};
    Renderer* renderer = services().renderer;
    GpuTexture* gpu = target();
    if (!gpu)
        return {0, 0, 0, 0};
    GpuTexture* previous = renderer->target();
    renderer->setTarget(gpu);
    // The renderer counts rows from the top: at height 200, y = 0 reads row 199.
    const Image one = renderer->readPixels({x, height_ - 1 - y, 1, 1});
    renderer->setTarget(previous);
    if (one.rgba.size() < 4)
        return {0, 0, 0, 0};
    return {one.rgba[0], one.rgba[1], one.rgba[2], one.rgba[3]};
}

Color4B Canvas::pixelUnder(Vec2 point) {
    const Vec2 scale = pixelScale();
    // floor, not a plain cast: -0.5 must become -1, which pixelAt answers with transparent,
    // whereas a cast would give pixel 0. At scale 1.5, x = 3 falls in pixel 4.
    return pixelAt(static_cast<int>(std::floor(point.x * scale.x)),
                   static_cast<int>(std::floor(point.y * scale.y)));
}

} // namespace stage
