#pragma once

// What the sprite programs of the suite draw, the same in each of them: N
// tinted, half-transparent 64 x 64 pictures turning about their centres at
// their own speeds, laid out by a fixed sequence of numbers in a 540 x 960
// window. Plain C++: the peers share it without sharing any engine.
#include <cmath>
#include <cstdint>
#include <vector>

namespace peers {

constexpr int kWindowWidth = 540, kWindowHeight = 960;
constexpr int kPictureSize = 64;

// A soft ring with a bright core, premultiplied RGBA, rows from the top.
inline std::vector<uint8_t> picture() {
    std::vector<uint8_t> rgba;
    rgba.reserve(kPictureSize * kPictureSize * 4);
    const float r = kPictureSize / 2.0f;
    for (int y = 0; y < kPictureSize; ++y)
        for (int x = 0; x < kPictureSize; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            const float a = d < 1 ? 1 - d * d * d : 0;
            const float g = 0.5f + 0.5f * std::cos(d * 9);
            auto byte = [](float v) { return static_cast<uint8_t>(std::lround(v * 255)); };
            rgba.insert(rgba.end(), {byte(a), byte(a * g), byte(a * (1 - g)), byte(a)});
        }
    return rgba;
}

struct Sprite {
    float x, y;         // centre, window pixels from the top-left
    float angle, spin;  // degrees, and degrees a frame (clockwise)
    uint8_t r, g, b, a; // tint and opacity
};

// A fixed linear congruential sequence: the same field in every program.
inline std::vector<Sprite> field(int count) {
    uint32_t state = 12345;
    auto unit = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    std::vector<Sprite> sprites;
    for (int i = 0; i < count; ++i) {
        Sprite s{};
        s.x = unit() * kWindowWidth;
        s.y = unit() * kWindowHeight;
        s.angle = unit() * 360;
        s.spin = 0.5f + unit() * 2;
        s.r = static_cast<uint8_t>(128 + unit() * 127);
        s.g = static_cast<uint8_t>(128 + unit() * 127);
        s.b = static_cast<uint8_t>(128 + unit() * 127);
        s.a = static_cast<uint8_t>(128 + unit() * 127);
        sprites.push_back(s);
    }
    return sprites;
}

// The four corners of a turned sprite: top-left, top-right, bottom-right,
// bottom-left.
inline void corners(const Sprite& s, float out[8]) {
    const float h = kPictureSize / 2.0f;
    const float rad = s.angle * 3.14159265f / 180;
    const float c = std::cos(rad), n = std::sin(rad);
    const float local[8] = {-h, -h, h, -h, h, h, -h, h};
    for (int k = 0; k < 4; ++k) {
        out[2 * k] = s.x + local[2 * k] * c - local[2 * k + 1] * n;
        out[2 * k + 1] = s.y + local[2 * k] * n + local[2 * k + 1] * c;
    }
}

// Premultiplied tint: what the vertex colour of a sprite is.
inline void vertexColour(const Sprite& s, uint8_t out[4]) {
    out[0] = static_cast<uint8_t>((s.r * s.a + 127) / 255);
    out[1] = static_cast<uint8_t>((s.g * s.a + 127) / 255);
    out[2] = static_cast<uint8_t>((s.b * s.a + 127) / 255);
    out[3] = s.a;
}

} // namespace peers
