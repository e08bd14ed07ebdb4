#include "render/Resample.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace stage {
namespace {

// Weights in 1/65536: what each output pixel takes from the source pixels
// it covers along one axis.
struct Taps {
    int first = 0;
    std::vector<uint32_t> weights;
    int last() const { return first + static_cast<int>(weights.size()) - 1; }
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

// A source row made as wide as the result: each output pixel the weighted
// sum of the taps' pixels, rounded to bytes.
void resampleRow(const uint8_t* in, const std::vector<Taps>& across, uint8_t* out) {
    for (const Taps& t : across) {
        const uint8_t* p = in + static_cast<size_t>(t.first) * 4;
        uint32_t r = 32768, g = 32768, b = 32768, a = 32768;
        for (const uint32_t weight : t.weights) {
            r += p[0] * weight;
            g += p[1] * weight;
            b += p[2] * weight;
            a += p[3] * weight;
            p += 4;
        }
        out[0] = static_cast<uint8_t>(std::min<uint32_t>(r >> 16, 255));
        out[1] = static_cast<uint8_t>(std::min<uint32_t>(g >> 16, 255));
        out[2] = static_cast<uint8_t>(std::min<uint32_t>(b >> 16, 255));
        out[3] = static_cast<uint8_t>(std::min<uint32_t>(a >> 16, 255));
        out += 4;
    }
}

// The rows made narrower that the output rows still need, each kept in a
// slot of its own (row modulo the slots): an output row covers at most as
// many source rows as there are slots, and the rows it covers only move
// down, so each source row is made narrower once.
class NarrowRows {
public:
    NarrowRows(const uint8_t* source, int sourceWidth, const std::vector<Taps>& across, int slots)
        : source_(source), sourceRowBytes_(static_cast<size_t>(sourceWidth) * 4), across_(across),
          rowBytes_(across.size() * 4), slots_(static_cast<size_t>(slots)),
          rows_(slots_ * rowBytes_) {}

    // Makes the rows up to `last` ready; the first of those still needed is
    // at most `slots` rows above it.
    void readyUpTo(int last) {
        for (; made_ <= last; ++made_)
            resampleRow(source_ + static_cast<size_t>(made_) * sourceRowBytes_, across_,
                        slot(made_));
    }
    uint8_t* slot(int row) { return rows_.data() + static_cast<size_t>(row) % slots_ * rowBytes_; }
    size_t rowBytes() const { return rowBytes_; }

private:
    const uint8_t* source_;
    size_t sourceRowBytes_;
    const std::vector<Taps>& across_;
    size_t rowBytes_, slots_;
    std::vector<uint8_t> rows_;
    int made_ = 0;
};

} // namespace

// Across first, then down, as two passes over the whole picture would, but
// a row at a time: only the few narrower rows an output row needs are held,
// not a narrower copy of the whole picture. `out` may be the source's own
// bytes: when output row y is written, every source row still to be read
// lies below row y, and a source row is at least as long as an output row.
class Shrinking {
public:
    Shrinking(const uint8_t* source, int sourceWidth, int sourceHeight, uint8_t* out, int width,
              int height)
        : across_(tapsFor(sourceWidth, width)), down_(tapsFor(sourceHeight, height)),
          narrow_(source, sourceWidth, across_, mostRows(down_)), out_(out), height_(height),
          sums_(narrow_.rowBytes()) {}

    bool done() const { return y_ == height_; }

    void makeRows(int count) {
        for (const int until = std::min(height_, y_ + count); y_ < until; ++y_) {
            const Taps& t = down_[static_cast<size_t>(y_)];
            narrow_.readyUpTo(t.last());
            // Integer sums, so adding row by row gives the same bytes as pixel by pixel.
            std::fill(sums_.begin(), sums_.end(), 32768u);
            for (size_t k = 0; k < t.weights.size(); ++k) {
                const uint8_t* row = narrow_.slot(t.first + static_cast<int>(k));
                const uint32_t weight = t.weights[k];
                for (size_t b = 0; b < sums_.size(); ++b)
                    sums_[b] += row[b] * weight;
            }
            uint8_t* line = out_ + static_cast<size_t>(y_) * narrow_.rowBytes();
            for (size_t b = 0; b < sums_.size(); ++b)
                line[b] = static_cast<uint8_t>(std::min<uint32_t>(sums_[b] >> 16, 255));
        }
    }

private:
    static int mostRows(const std::vector<Taps>& down) {
        size_t most = 1;
        for (const Taps& t : down)
            most = std::max(most, t.weights.size());
        return static_cast<int>(most);
    }

    std::vector<Taps> across_, down_;
    NarrowRows narrow_;
    uint8_t* out_;
    int height_, y_ = 0;
    std::vector<uint32_t> sums_;
};

namespace {

void shrink(const uint8_t* source, int sourceWidth, int sourceHeight, uint8_t* out, int width,
            int height) {
    Shrinking(source, sourceWidth, sourceHeight, out, width, height).makeRows(height);
}

bool clampToShrink(const Image& source, int& width, int& height) {
    if (source.empty())
        return false;
    width = std::clamp(width, 1, source.width);
    height = std::clamp(height, 1, source.height);
    return width != source.width || height != source.height;
}

} // namespace

Image resampleArea(const Image& source, int width, int height) {
    if (!clampToShrink(source, width, height))
        return source;
    Image result;
    result.width = width;
    result.height = height;
    result.rgba.resize(static_cast<size_t>(width) * height * 4);
    shrink(source.rgba.data(), source.width, source.height, result.rgba.data(), width, height);
    return result;
}

Image resampleArea(Image&& source, int width, int height) {
    if (!clampToShrink(source, width, height))
        return std::move(source);
    shrink(source.rgba.data(), source.width, source.height, source.rgba.data(), width, height);
    source.width = width;
    source.height = height;
    // Its bytes stay allocated until the picture goes (after its upload):
    // giving the rest back would mean a second, smaller copy.
    source.rgba.resize(static_cast<size_t>(width) * height * 4);
    return std::move(source);
}

AreaShrink::AreaShrink(const Image& source, int width, int height) : source_(&source) {
    if (!clampToShrink(source, width, height))
        return;
    result_.width = width;
    result_.height = height;
    result_.rgba.resize(static_cast<size_t>(width) * height * 4);
    shrinking_ = std::make_unique<Shrinking>(source.rgba.data(), source.width, source.height,
                                             result_.rgba.data(), width, height);
}

AreaShrink::~AreaShrink() = default;

bool AreaShrink::makeRows(int count) {
    if (shrinking_)
        shrinking_->makeRows(count);
    return done();
}

bool AreaShrink::done() const {
    return !shrinking_ || shrinking_->done();
}

Image AreaShrink::take() {
    if (!shrinking_)
        return *source_;
    shrinking_->makeRows(result_.height);
    return std::move(result_);
}

} // namespace stage
