#pragma once

#include "scene/Node.h"
#include "scene/Sprite.h"
#include "services/ImageLoader.h"
#include "services/Services.h"

#include <cstdint>
#include <optional>

// Looks at a picture where a screen shows it: the pixels of a sprite's image
// under points of the screen's layer, from the decoded file.
class PictureProbe {
public:
    PictureProbe(const stage::Sprite* sprite, const stage::Node* layer)
        : size_(sprite->contentSize()),
          image_(stage::services().images->decode(sprite->imageName())) {
        // Layer points map onto the picture by one affine map, taken once.
        const auto toLocal = [&](stage::Vec2 p) {
            return sprite->convertToNodeSpace(layer->convertToWorldSpace(p));
        };
        origin_ = toLocal({0, 0});
        alongX_ = toLocal({1, 0}) - origin_;
        alongY_ = toLocal({0, 1}) - origin_;
    }

    bool decoded() const { return image_.has_value(); }

    // 0 outside the picture.
    uint8_t alphaAt(stage::Vec2 layerPoint) const {
        const std::optional<size_t> at = offsetOf(layerPoint);
        return at ? image_->rgba[*at + 3] : 0;
    }
    // The pixel's RGBA there (premultiplied); none outside the picture.
    const uint8_t* pixelAt(stage::Vec2 layerPoint) const {
        const std::optional<size_t> at = offsetOf(layerPoint);
        return at ? &image_->rgba[*at] : nullptr;
    }

private:
    std::optional<size_t> offsetOf(stage::Vec2 p) const {
        if (!image_)
            return std::nullopt;
        const stage::Vec2 local = origin_ + alongX_ * p.x + alongY_ * p.y;
        if (local.x < 0 || local.y < 0 || local.x >= size_.width || local.y >= size_.height)
            return std::nullopt;
        const int x = static_cast<int>(local.x * static_cast<float>(image_->width) / size_.width);
        const int y = image_->height - 1 -
                      static_cast<int>(local.y * static_cast<float>(image_->height) / size_.height);
        return static_cast<size_t>((y * image_->width + x) * 4);
    }

    stage::Size size_;
    std::optional<stage::Image> image_;
    stage::Vec2 origin_, alongX_, alongY_;
};

// A node's box as if it were at scale 1 (hidden pages, items that grow in):
// where it stands when shown, in its parent's space.
inline stage::Rect shownBox(stage::Node* node) {
    const float sx = node->scaleX(), sy = node->scaleY();
    node->setScale(1);
    const stage::Rect box = node->boundingBox();
    node->setScale(sx, sy);
    return box;
}

inline bool inside(const stage::Rect& inner, const stage::Rect& outer) {
    return outer.contains(inner.origin) && outer.contains({inner.maxX(), inner.maxY()});
}
