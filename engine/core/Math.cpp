/*
 * Builds rotations, inverts transforms and bounds transformed rectangles, for types whose smaller
 * operations are inline in the header.
 */
#include "core/Math.h"

#include <algorithm>
#include <numbers>

namespace stage {

AffineTransform AffineTransform::rotation(float degrees) {
    // Most nodes never turn: no sine or cosine for every one of them, every frame.
    if (degrees == 0)
        return identity();
    // Exact quarter turns keep axis-aligned content exactly axis-aligned.
    const double r = -static_cast<double>(degrees) * std::numbers::pi / 180.0;
    double cs = std::cos(r), sn = std::sin(r);
    if (std::fmod(static_cast<double>(degrees), 90.0) == 0.0) {
        // In floating point the cosine of 90 degrees comes out near 6e-17 rather than 0, so both
        // values are rounded to -1, 0 or 1.
        cs = std::round(cs);
        sn = std::round(sn);
    }
    return {static_cast<float>(cs),
            static_cast<float>(sn),
            static_cast<float>(-sn),
            static_cast<float>(cs),
            0,
            0};
}

AffineTransform AffineTransform::inverse() const {
    const float det = determinant();
    if (det == 0) {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        return {nan, nan, nan, nan, nan, nan};
    }
    const float inv = 1.0f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

// A turn can make any corner the extreme one, so all four are mapped and the box around them is
// returned. The rectangle (0, 0, 2, 1) turned by 90 degrees gives (0, -2, 1, 2).
Rect AffineTransform::applyToRect(const Rect& r) const {
    const Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                       apply({r.minX(), r.maxY()}), apply({r.maxX(), r.maxY()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace stage
