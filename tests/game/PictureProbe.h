#pragma once

#include "scene/Node.h"
#include "scene/Sprite.h"
#include "services/ImageLoader.h"
#include "services/Services.h"

#include <cstdint>
#include <optional>

// Looks at the pictures where a screen shows them: the alpha of a sprite's
// image under a point of the screen's layer, from the decoded file.
class PictureProbe {
public:
    explicit PictureProbe(const stage::Sprite* sprite)
        : sprite_(sprite), image_(stage::services().images->decode(sprite->imageName())) {}

    bool decoded() const { return image_.has_value(); }

    // 0 outside the picture.
    uint8_t alphaAt(const stage::Node* layer, stage::Vec2 layerPoint) const {
        const std::optional<size_t> at = offsetOf(layer, layerPoint);
        return at ? image_->rgba[*at + 3] : 0;
    }
    // The pixel's RGBA there; none outside the picture.
    const uint8_t* pixelAt(const stage::Node* layer, stage::Vec2 layerPoint) const {
        const std::optional<size_t> at = offsetOf(layer, layerPoint);
        return at ? &image_->rgba[*at] : nullptr;
    }

private:
    const stage::Sprite* sprite_;
    std::optional<stage::Image> image_;

    std::optional<size_t> offsetOf(const stage::Node* layer, stage::Vec2 layerPoint) const {
        if (!image_)
            return std::nullopt;
        const stage::Vec2 local =
            sprite_->convertToNodeSpace(layer->convertToWorldSpace(layerPoint));
        const stage::Size size = sprite_->contentSize();
        if (local.x < 0 || local.y < 0 || local.x >= size.width || local.y >= size.height)
            return std::nullopt;
        const int x = static_cast<int>(local.x * static_cast<float>(image_->width) / size.width);
        const int y = image_->height - 1 -
                      static_cast<int>(local.y * static_cast<float>(image_->height) / size.height);
        return static_cast<size_t>((y * image_->width + x) * 4);
    }
};

// A node's box on its own, as if it were at scale 1 (hidden pages, items
// that grow in): where it stands when shown, in its parent's space.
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
