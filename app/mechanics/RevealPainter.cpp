#include "app/mechanics/RevealPainter.h"

#include "runtime/Director.h"

#include <cmath>

namespace shaadi {

namespace {

// Nodes waiting off screen stand here.
constexpr stage::Vec2 kParked{100000, 100000};
constexpr int kMarkerZ = 10;

bool windowIsTall() {
    const stage::Size size = stage::Director::instance().visibleSize();
    return size.height > size.width;
}

} // namespace

RevealPainter::RevealPainter(stage::Node* layer, Brush brush,
                             std::span<const stage::Vec2> checkPoints)
    : layer_(layer), lastStamp_(kParked) {
    const bool tall = windowIsTall();
    auto canvas = stage::Canvas::create(tall ? 768 : 1024, tall ? 1024 : 768);
    canvas->setPosition(tall ? stage::Vec2{384, 512} : stage::Vec2{512, 384});
    layer->addChild(canvas, brush.canvasZ);
    canvas_ = canvas.get();

    auto brushNode = stage::Sprite::create(brush.image);
    layer->addChild(brushNode, -1);
    brushNode->setPosition(kParked);
    brushNode->setScale(brush.scale);
    brush_ = brushNode.get();

    stamp_ = stage::Sprite::create(brush.image);
    stamp_->setScale(brush.stampScale);
    stamp_->setBlendFunc(brush.blend);

    for (stage::Vec2 point : checkPoints) {
        auto marker = stage::Sprite::create("fire.png");
        layer->addChild(marker, kMarkerZ);
        marker->setPosition(point + brush.markerLift);
        marker->setVisible(false);
        markers_.push_back(marker.get());
    }
}

void RevealPainter::atUnitScale(stage::Node* layer, const std::function<void()>& draw) {
    stage::Node* scene = layer->parent();
    const float layerScaleY = layer->scaleY();
    const float sceneScaleY = scene ? scene->scaleY() : 1.0f;
    layer->setScaleY(1);
    if (scene)
        scene->setScaleY(1);
    draw();
    layer->setScaleY(layerScaleY);
    if (scene)
        scene->setScaleY(sceneScaleY);
}

void RevealPainter::copy(std::initializer_list<stage::Node*> pictures) {
    atUnitScale(layer_, [&] {
        canvas_->beginWithClear(0, 0, 0, 0);
        for (stage::Node* picture : pictures)
            canvas_->draw(picture);
        canvas_->end();
    });
}

void RevealPainter::stroke(stage::Vec2 previous, stage::Vec2 current, stage::Vec2 offset) {
    const float distance = (previous - current).length();
    if (!(distance > 0))
        return;
    atUnitScale(layer_, [&] {
        canvas_->begin();
        for (int k = 0; static_cast<float>(k) < distance; ++k) {
            lastStamp_ =
                current + (previous - current) * (static_cast<float>(k) / distance) + offset;
            // The stamp is not on the stage: it stands where the layer shows
            // this point.
            stamp_->setPosition(layer_->convertToWorldSpace(lastStamp_));
            canvas_->draw(stamp_.get());
        }
        canvas_->end();
    });
}

void RevealPainter::collect(const stage::Rect& area, const std::function<void()>& complete) {
    for (stage::Sprite* marker : markers_) {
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
