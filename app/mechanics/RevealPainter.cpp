#include "app/mechanics/RevealPainter.h"

#include "app/GameState.h"
#include "app/mechanics/Layout.h"
#include "services/Services.h"
#include "services/Settings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace shaadi {

namespace {

// Over the canvas, whatever its z-order (the markers are hidden anyway).
constexpr int kMarkerZ = 10;

// While it lives, the layer and its scene stand at vertical scale 1, so that
// the canvas receives the layer as laid out, unsqueezed by the tall-screen
// fit or the banner's room; the scales come back when it ends. It acts on
// the layer's own scene: during a fade the running scene is the fade.
class UnitScale {
public:
    explicit UnitScale(stage::Node* layer)
        : layer_(layer), scene_(layer->parent()), layerScaleY_(layer->scaleY()),
          sceneScaleY_(scene_ ? scene_->scaleY() : 1.0f) {
        layer_->setScaleY(1);
        if (scene_)
            scene_->setScaleY(1);
    }
    ~UnitScale() {
        layer_->setScaleY(layerScaleY_);
        if (scene_)
            scene_->setScaleY(sceneScaleY_);
    }
    UnitScale(const UnitScale&) = delete;
    UnitScale& operator=(const UnitScale&) = delete;

private:
    stage::Node* layer_;
    stage::Node* scene_;
    float layerScaleY_;
    float sceneScaleY_;
};

} // namespace

RevealPainter::RevealPainter(stage::Node* layer, Brush brush,
                             std::span<const stage::Vec2> checkPoints)
    : layer_(layer), stampBrush_(brush), stamps_(stage::Node::create()),
      lastStamp_(kParkedOffScreen) {
    const bool tall = windowIsTall();
    // The frame's own pixels, so that the copy and its strokes land 1:1 on
    // the window, and cost no more than the window shows of them: under the
    // layer's own squeeze and the banner's room its scene gets as it comes
    // in, so that the copy made now is not made again once shown.
    float bannerRoom = stage::services().settings->getFloat(kAdScaleRatio, 1.0f);
    if (!(bannerRoom > 0 && bannerRoom <= 1))
        bannerRoom = 1;
    auto canvas = stage::Canvas::createAtFramePixels(
        tall ? 768 : 1024, tall ? 1024 : 768, {layer->scaleX(), layer->scaleY() * bannerRoom});
    canvas->setPosition(frameCentre());
    layer->addChild(canvas, brush.canvasZ);
    canvas_ = canvas.get();

    auto brushNode = stage::Sprite::create(brush.image);
    layer->addChild(brushNode, -1);
    brushNode->setPosition(kParkedOffScreen);
    brushNode->setScale(brush.scale);
    brush_ = brushNode.get();

    for (stage::Vec2 point : checkPoints) {
        auto marker = stage::Sprite::create("fire.png");
        layer->addChild(marker, kMarkerZ);
        marker->setPosition(point + brush.markerLift);
        marker->setVisible(false);
        markers_.push_back(marker.get());
    }
}

void RevealPainter::copy(std::initializer_list<stage::Node*> pictures) {
    const UnitScale unit(layer_);
    canvas_->beginWithClear(0, 0, 0, 0);
    for (stage::Node* picture : pictures)
        canvas_->draw(picture);
    canvas_->end();
}

void RevealPainter::stroke(stage::Vec2 previous, stage::Vec2 current, stage::Vec2 offset) {
    strokeStamps_.clear();
    const float distance = (previous - current).length();
    if (!(distance > 0))
        return;
    const UnitScale unit(layer_);
    // The stamps are not on the stage: each stands where the layer shows
    // its point, through the one transform of the whole stroke.
    const stage::AffineTransform toWorld = layer_->nodeToWorldTransform();
    const bool clearing = clears();
    size_t used = 0;
    stage::Vec2 before;
    for (int k = 0; static_cast<float>(k) < distance; ++k) {
        lastStamp_ = current + (previous - current) * (static_cast<float>(k) / distance) + offset;
        strokeStamps_.push_back(lastStamp_);
        const stage::Vec2 at = toWorld.apply(lastStamp_);
        if (k > 0 && clearing)
            used = placeWhatTheStampAdds(at, before, used);
        else
            used = placeStamp(at, {1, 1}, used);
        before = at;
    }
    attachStamps(used);
    canvas_->begin();
    canvas_->draw(stamps_.get());
    canvas_->end();
}

bool RevealPainter::clears() const {
    return stampBrush_.blend ==
           stage::BlendFunc::of(stage::BlendFactor::Zero, stage::BlendFactor::Zero);
}

size_t RevealPainter::placeStamp(stage::Vec2 at, stage::Vec2 share, size_t used) {
    stage::Sprite* s = stamp(used);
    s->setPosition(at);
    s->setScale(stampBrush_.stampScale * share.x, stampBrush_.stampScale * share.y);
    return used + 1;
}

// A clearing stamp clears its whole square whatever its picture, so a stamp
// one point on from the one before clears again all but two thin strips
// along its leading edges: those strips alone are drawn, the same pixels
// for a small part of the work.
size_t RevealPainter::placeWhatTheStampAdds(stage::Vec2 at, stage::Vec2 before, size_t used) {
    const stage::Size size = stampSize();
    const stage::Vec2 step = at - before;
    if (std::abs(step.x) >= size.width || std::abs(step.y) >= size.height)
        return placeStamp(at, {1, 1}, used);
    const auto lead = [](float from, float by, float side) {
        return from + std::copysign(side / 2, by) + by / 2;
    };
    if (step.x != 0)
        used = placeStamp({lead(before.x, step.x, size.width), at.y},
                          {std::abs(step.x) / size.width, 1}, used);
    if (step.y != 0)
        used = placeStamp({at.x, lead(before.y, step.y, size.height)},
                          {1, std::abs(step.y) / size.height}, used);
    return used;
}

stage::Size RevealPainter::stampSize() const {
    const stage::Size picture = brush_->contentSize();
    return {picture.width * stampBrush_.stampScale, picture.height * stampBrush_.stampScale};
}

stage::Sprite* RevealPainter::stamp(size_t k) {
    while (stampPool_.size() <= k) {
        auto s = stage::Sprite::create(stampBrush_.image);
        s->setBlendFunc(stampBrush_.blend);
        stampPool_.push_back(s);
    }
    return stampPool_[k].get();
}

// Only the stamps of this stroke hang under the node drawn into the canvas:
// after one long fast swipe the pool holds hundreds, and a short stroke
// should not walk them all, hidden, at every move.
void RevealPainter::attachStamps(size_t used) {
    if (used < attachedStamps_) {
        stamps_->removeAllChildren();
        attachedStamps_ = 0;
    }
    for (size_t k = attachedStamps_; k < used; ++k)
        stamps_->addChild(stampPool_[k]);
    attachedStamps_ = used;
}

void RevealPainter::collect(const stage::Rect& area, const std::function<void()>& complete) {
    collectAmong(markers_, area, complete);
}

void RevealPainter::collectAmong(const std::vector<stage::Sprite*>& markers,
                                 const stage::Rect& area, const std::function<void()>& complete) {
    for (stage::Sprite* marker : markers) {
        if (!area.contains(marker->position()))
            continue;
        if (marker->scaleX() != 0)
            ++collected_;
        marker->setScale(0);
        if (collected_ >= markerCount()) {
            resetMarkers();
            if (complete)
                complete();
        }
    }
}

// In the finger's direction, so that markers passed after the one that
// completes a round count towards the next, as in one pass of `collect`.
void RevealPainter::collectAlongStroke(const stage::Rect& area,
                                       const std::function<void()>& complete) {
    if (strokeStamps_.empty())
        return;
    const stage::Vec2 start = strokeStamps_.front();
    auto areaAt = [&](stage::Vec2 at) {
        return stage::Rect{area.origin + (at - start), area.size};
    };
    // Only the markers within reach of the whole stroke are looked at for
    // each of its stamps, in their order.
    float minX = area.minX(), minY = area.minY(), maxX = area.maxX(), maxY = area.maxY();
    for (stage::Vec2 at : strokeStamps_) {
        const stage::Rect here = areaAt(at);
        minX = std::min(minX, here.minX()), minY = std::min(minY, here.minY());
        maxX = std::max(maxX, here.maxX()), maxY = std::max(maxY, here.maxY());
    }
    std::vector<stage::Sprite*> near;
    for (stage::Sprite* marker : markers_) {
        const stage::Vec2 p = marker->position();
        if (p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY)
            near.push_back(marker);
    }
    if (near.empty())
        return;
    for (auto at = strokeStamps_.rbegin(); at != strokeStamps_.rend(); ++at)
        collectAmong(near, areaAt(*at), complete);
}

void RevealPainter::resetMarkers() {
    for (stage::Sprite* marker : markers_)
        marker->setScale(1);
    collected_ = 0;
}

void RevealPainter::clear() {
    canvas_->clear(0, 0, 0, 0);
}

stage::Rect RevealPainter::squareAround(stage::Vec2 centre, float halfSide) {
    return {centre.x - halfSide, centre.y - halfSide, 2 * halfSide, 2 * halfSide};
}

} // namespace shaadi
