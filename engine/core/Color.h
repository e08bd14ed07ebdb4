#pragma once

#include <cstdint>

namespace stage {

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color4F&) const = default;
};

// GL blend factors, with their GL enum values, as particle files and the
// game name them.
enum class BlendFactor : uint32_t {
    Zero = 0,
    One = 1,
    SrcColor = 0x300,
    OneMinusSrcColor = 0x301,
    SrcAlpha = 0x302,
    OneMinusSrcAlpha = 0x303,
    DstAlpha = 0x304,
    OneMinusDstAlpha = 0x305,
    DstColor = 0x306,
    OneMinusDstColor = 0x307,
    SrcAlphaSaturate = 0x308,
};

// Source and destination factors, separately for colour and alpha.
struct BlendFunc {
    BlendFactor src = BlendFactor::One;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
    BlendFactor srcAlpha = BlendFactor::One;
    BlendFactor dstAlpha = BlendFactor::OneMinusSrcAlpha;

    constexpr bool operator==(const BlendFunc&) const = default;
    // The same factors for colour and alpha.
    static constexpr BlendFunc of(BlendFactor s, BlendFactor d) { return {s, d, s, d}; }
    // Images are premultiplied, so normal drawing is (one, one-minus-source-alpha).
    static constexpr BlendFunc normal() {
        return of(BlendFactor::One, BlendFactor::OneMinusSrcAlpha);
    }
    static constexpr BlendFunc additive() { return of(BlendFactor::SrcAlpha, BlendFactor::One); }
    // The source in place of what is under it: what an opaque picture at
    // full opacity drawn normally comes to, with no blending to do.
    static constexpr BlendFunc replace() { return of(BlendFactor::One, BlendFactor::Zero); }
};

bool isBlendFactor(uint32_t glValue);

} // namespace stage
