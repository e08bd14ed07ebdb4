#include "scene/Canvas.h"

#include "core/Log.h"
#include "scene/NodeVisitor.h"
#include "scene/TreeDrawer.h"
#include "services/Renderer.h"
#include "services/Services.h"

#include <algorithm>
#include <cmath>

namespace stage {
namespace {

Color4B premultiplied(float r, float g, float b, float a) {
    auto byte = [](float v) {
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
    };
    return {byte(r * a), byte(g * a), byte(b * a), byte(a)};
}

// World points to canvas pixels: (x, y) from the bottom-left lands on
// pixel (x, height - y) counted from the top, as the renderer counts.
AffineTransform worldToCanvas(int height) {
    return {1, 0, 0, -1, 0, static_cast<float>(height)};
}

} // namespace

Canvas::Canvas(int width, int height) : width_(std::max(width, 1)), height_(std::max(height, 1)) {
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Size(static_cast<float>(width_), static_cast<float>(height_)));
    texture_ = std::make_shared<Texture>();
    texture_->name = "canvas";
    texture_->size = contentSize();
    texture_->isTarget = true;
    target();
}

Canvas::~Canvas() {
    if (drawing_)
        end();
}

RefPtr<Canvas> Canvas::create(int width, int height) {
    return RefPtr<Canvas>::adopt(new Canvas(width, height));
}

void Canvas::accept(NodeVisitor& visitor) {
    visitor.visit(*this);
}

GpuTexture* Canvas::target() {
    Renderer* renderer = services().renderer;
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
    treeDrawer().drawTree(node, worldToCanvas(height_));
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
    const Image one = renderer->readPixels({x, height_ - 1 - y, 1, 1});
    renderer->setTarget(previous);
    if (one.rgba.size() < 4)
        return {0, 0, 0, 0};
    return {one.rgba[0], one.rgba[1], one.rgba[2], one.rgba[3]};
}

} // namespace stage
