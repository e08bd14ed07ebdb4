#pragma once

#include "services/Renderer.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace stage {

// Sums of rectangles of whole pixels, as the drawer and the kept frame
// measure what they draw.

inline int64_t area(const PixelRect& r) {
    return int64_t(std::max(r.width, 0)) * std::max(r.height, 0);
}

// The smallest rectangle holding both; an empty one adds nothing.
inline PixelRect united(const PixelRect& a, const PixelRect& b) {
    if (area(a) == 0)
        return b;
    if (area(b) == 0)
        return a;
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width);
    const int bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

// What both cover; empty (width or height 0) when they do not meet.
inline PixelRect intersection(const PixelRect& a, const PixelRect& b) {
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width);
    const int bottom = std::min(a.y + a.height, b.y + b.height);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// The parts of `r` outside `cut`, as up to four bands (above, below, then
// left and right of it between them), appended to `out`.
inline void addOutside(const PixelRect& r, const PixelRect& cut, std::vector<PixelRect>& out) {
    const PixelRect both = intersection(r, cut);
    if (area(both) == 0) {
        if (area(r) > 0)
            out.push_back(r);
        return;
    }
    const int right = r.x + r.width, bottom = r.y + r.height;
    const int bothRight = both.x + both.width, bothBottom = both.y + both.height;
    const PixelRect bands[] = {{r.x, r.y, r.width, both.y - r.y},
                               {r.x, bothBottom, r.width, bottom - bothBottom},
                               {r.x, both.y, both.x - r.x, both.height},
                               {bothRight, both.y, right - bothRight, both.height}};
    for (const PixelRect& band : bands)
        if (area(band) > 0)
            out.push_back(band);
}

} // namespace stage
