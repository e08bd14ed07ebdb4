/*
 * Shrinks an image by area averaging in two passes, first across and then down, with the same
 * routine given different strides. Each pass works out its weights once per output position and
 * reuses them for every line. Weights are fixed-point and add up to 65536 per output pixel, which
 * lets the sums be scaled back with a shift.
 */
#include "render/Resample.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace stage {
namespace {

// Weights in 1/65536: what each output pixel takes from the source pixels
// it covers along one axis.
struct Taps {
    int first = 0;
    std::vector<uint32_t> weights;
};

std::vector<Taps> tapsFor(int from, int to) {
    std::vector<Taps> all(static_cast<size_t>(to));
    // Source pixels per output pixel, at least 1 since callers never enlarge. From 3 to 2 it is
    // 1.5: output 0 spans 0 to 1.5 and takes weights 43691 and 21845 from pixels 0 and 1.
    const double step = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        const double begin = i * step, end = (i + 1) * step;
        Taps& taps = all[static_cast<size_t>(i)];
        taps.first = static_cast<int>(std::floor(begin));
        // A span ending exactly on a pixel boundary leaves out the pixel that starts there; the
        // min keeps floating-point error from reaching past the source.
        const int last = std::min(from - 1, static_cast<int>(std::ceil(end)) - 1);
        // Rounding can take this above 65536; the unsigned difference then wraps, and adding it
        // still lowers the largest weight correctly.
        uint32_t given = 0;
        for (int k = taps.first; k <= last; ++k) {
            const double share = (std::min<double>(end, k + 1) - std::max<double>(begin, k)) / step;
            taps.weights.push_back(static_cast<uint32_t>(std::lround(share * 65536)));
            given += taps.weights.back();
        }
        // Rounding leftovers go to the largest share, so flat colour stays flat.
        auto largest = std::max_element(taps.weights.begin(), taps.weights.end());
        *largest += 65536 - given;
    }
    return all;
}

// One axis: `count` lines of `length` pixels, `stride` bytes between the
// pixels of a line and `lineStride` between lines.
void resampleAxis(const uint8_t* in, int inLength, size_t inStride, size_t inLineStride,
                  uint8_t* out, int outLength, size_t outStride, size_t outLineStride, int count) {
    const std::vector<Taps> taps = tapsFor(inLength, outLength);
    for (int line = 0; line < count; ++line) {
        const uint8_t* src = in + static_cast<size_t>(line) * inLineStride;
        uint8_t* dst = out + static_cast<size_t>(line) * outLineStride;
        for (int i = 0; i < outLength; ++i) {
            const Taps& t = taps[static_cast<size_t>(i)];
            // Starting at half of 65536 makes the shift below round to nearest. The largest sum,
            // 255 * 65536 + 32768, fits in 32 bits.
            uint32_t sum[4] = {32768, 32768, 32768, 32768};
            for (size_t k = 0; k < t.weights.size(); ++k) {
                const uint8_t* p =
                    src + static_cast<size_t>(t.first + static_cast<int>(k)) * inStride;
                for (int c = 0; c < 4; ++c)
                    sum[c] += p[c] * t.weights[k];
            }
            uint8_t* q = dst + static_cast<size_t>(i) * outStride;
            for (int c = 0; c < 4; ++c)
                q[c] = static_cast<uint8_t>(std::min<uint32_t>(sum[c] >> 16, 255));
        }
    }
}

} // namespace

Image resampleArea(const Image& source, int width, int height) {
    if (source.empty())
        return source;
    // Sizes of zero or less become 1, which keeps tapsFor from dividing by zero.
    width = std::clamp(width, 1, source.width);
    height = std::clamp(height, 1, source.height);
    if (width == source.width && height == source.height)
        return source;
    // Across first, into rows of the new width, then down.
    std::vector<uint8_t> across(static_cast<size_t>(width) * source.height * 4);
    resampleAxis(source.rgba.data(), source.width, 4, static_cast<size_t>(source.width) * 4,
                 across.data(), width, 4, static_cast<size_t>(width) * 4, source.height);
    Image result;
    result.width = width;
    result.height = height;
    result.rgba.resize(static_cast<size_t>(width) * height * 4);
    const size_t row = static_cast<size_t>(width) * 4;
    // For columns the strides swap roles: the next pixel is a whole row away and the next line is
    // 4 bytes away.
    resampleAxis(across.data(), source.height, row, 4, result.rgba.data(), height, row, 4, width);
    return result;
}

} // namespace stage
