#pragma once

// What the sprite programs of the suite draw, the same in each of them: N
// tinted, half-transparent 64 x 64 pictures turning about their centres at
// their own speeds, laid out by a fixed sequence of numbers in a 540 x 960
// window. Plain C++: the peers share it without sharing any engine.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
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

// A frame's work on a sprite in the programs that place the vertices
// themselves: turned by its spin, then its corners and vertex colour.
inline void turnOneFrame(Sprite& s, float at[8], uint8_t colour[4]) {
    s.angle += s.spin;
    corners(s, at);
    vertexColour(s, colour);
}

inline double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

inline double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Runs 30 frames to warm up, then `frames` timed ones, and prints what a
// frame took: wall time and the CPU of all the process's threads (the
// rasteriser's included), the line tools/perf-suite reads.
template <class Frame> void timeFrames(Frame frame, int frames) {
    for (int i = 0; i < 30; ++i)
        frame();
    const double wall = wallSeconds(), cpu = processCpuSeconds();
    for (int i = 0; i < frames; ++i)
        frame();
    std::printf("ms_per_frame=%.4f cpu_ms_per_frame=%.4f\n", (wallSeconds() - wall) * 1000 / frames,
                (processCpuSeconds() - cpu) * 1000 / frames);
}

} // namespace peers
