#pragma once

#include "core/Math.h"

#include <algorithm>
#include <vector>

// A fast scribble, as a child or a slow machine gives it: the touch points
// of a finger going to and fro in rows `rowGap` apart across `area`, the
// first row at its top and the last at its bottom, its events `step` apart
// along each row, each row's last event at the area's edge.
inline std::vector<stage::Vec2> scribble(const stage::Rect& area, float step, float rowGap) {
    std::vector<stage::Vec2> points;
    bool rightwards = true;
    for (float y = area.minY();; y = std::min(y + rowGap, area.maxY())) {
        const float from = rightwards ? area.minX() : area.maxX();
        const float by = rightwards ? step : -step;
        for (float x = from; rightwards ? x < area.maxX() : x > area.minX(); x += by)
            points.push_back({x, y});
        points.push_back({rightwards ? area.maxX() : area.minX(), y});
        rightwards = !rightwards;
        if (y >= area.maxY())
            return points;
    }
}

// The smallest rectangle that holds every one of `points`.
template <class Points> stage::Rect boundsOf(const Points& points) {
    stage::Vec2 low = *points.begin(), high = *points.begin();
    for (stage::Vec2 p : points) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return {low, {high.x - low.x, high.y - low.y}};
}
