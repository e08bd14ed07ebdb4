#pragma once

// Checks of a screen's art where the screen puts it, read from the running
// scene's nodes: boxes apart or inside one another, touch targets big
// enough, paint under a point. The positions come from the screens' own
// tables; the pictures from the generated assets.

#include "core/Math.h"
#include "scene/Sprite.h"
#include "services/Image.h"
#include "services/ImageLoader.h"
#include "services/Services.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace layout {

// The smallest side of a box a finger can be asked to hit.
inline constexpr float kMinTouch = 64;

// A box by its corners, in a node's parent space.
struct Box {
    float x0, y0, x1, y1;
    static Box of(const stage::Rect& r) { return {r.minX(), r.minY(), r.maxX(), r.maxY()}; }
    // Scaled about its centre: a button at the top of its bounce.
    Box grown(float k) const {
        const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
        return {cx + (x0 - cx) * k, cy + (y0 - cy) * k, cx + (x1 - cx) * k, cy + (y1 - cy) * k};
    }
    bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool inside(const Box& o) const { return o.x0 <= x0 && o.y0 <= y0 && x1 <= o.x1 && y1 <= o.y1; }
    bool touchable() const { return x1 - x0 >= kMinTouch && y1 - y0 >= kMinTouch; }
};

inline std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "(" << b.x0 << ", " << b.y0 << ") - (" << b.x1 << ", " << b.y1 << ")";
}

inline Box boxOf(const stage::Node* node) {
    return Box::of(node->boundingBox());
}

// A generated picture, decoded once per test run.
inline const stage::Image& picture(const std::string& name) {
    static std::map<std::string, stage::Image> decoded;
    auto found = decoded.find(name);
    if (found == decoded.end())
        found =
            decoded.emplace(name, stage::services().images->decode(name).value_or(stage::Image{}))
                .first;
    return found->second;
}

inline const uint8_t* pixel(const stage::Image& image, int x, int y) {
    return &image.rgba[static_cast<size_t>((y * image.width + x) * 4)];
}

inline uint8_t alphaAt(const stage::Image& image, int x, int y) {
    return pixel(image, x, y)[3];
}

// The pixel of `sprite`'s picture under `point` of its parent's space
// (sprites stand at their centre, unturned); false outside the picture.
inline bool pixelUnder(const stage::Sprite* sprite, stage::Vec2 point, int& x, int& y) {
    const stage::Image& image = picture(sprite->imageName());
    const stage::Vec2 at = sprite->position();
    x = static_cast<int>((point.x - at.x) / sprite->scaleX() + static_cast<float>(image.width) / 2);
    y = static_cast<int>(static_cast<float>(image.height) / 2 -
                         (point.y - at.y) / sprite->scaleY());
    return x >= 0 && y >= 0 && x < image.width && y < image.height;
}

// The alpha `sprite` paints at `point` of its parent's space; 0 outside it.
inline uint8_t alphaUnder(const stage::Sprite* sprite, stage::Vec2 point) {
    int x = 0, y = 0;
    return pixelUnder(sprite, point, x, y) ? alphaAt(picture(sprite->imageName()), x, y) : 0;
}

// The sprite paints (all but) fully opaque at `point` of its parent's space.
inline bool opaqueAt(const stage::Sprite* sprite, stage::Vec2 point, uint8_t atLeast = 255) {
    return alphaUnder(sprite, point) >= atLeast;
}

// The box of what `sprite` visibly paints (alpha above `threshold`), in its
// parent's space.
inline Box paintBox(const stage::Sprite* sprite, uint8_t threshold = 20) {
    const stage::Image& image = picture(sprite->imageName());
    int minX = image.width, minY = image.height, maxX = -1, maxY = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (alphaAt(image, x, y) > threshold) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    const stage::Vec2 at = sprite->position();
    const float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
    const float sx = sprite->scaleX(), sy = sprite->scaleY();
    return {at.x + (static_cast<float>(minX) - w / 2) * sx,
            at.y + (h / 2 - static_cast<float>(maxY) - 1) * sy,
            at.x + (static_cast<float>(maxX) + 1 - w / 2) * sx,
            at.y + (h / 2 - static_cast<float>(minY)) * sy};
}

using NamedBoxes = std::vector<std::pair<std::string, Box>>;

inline void expectApart(const NamedBoxes& boxes) {
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(boxes[i].second.overlaps(boxes[j].second))
                << boxes[i].first << " overlaps " << boxes[j].first;
}

} // namespace layout
