// The smaller copies pictures are drawn from: the same bytes as averaging
// across the whole picture and then down it, for every shape of shrink.
#include "render/Resample.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>

using namespace stage;

namespace {

// Averaging done the plain way, in two passes over whole pictures: across
// into a narrower picture, then down its columns.
std::vector<uint32_t> weightsOver(int from, int to, int i, int* first) {
    const double step = static_cast<double>(from) / to;
    const double begin = i * step, end = (i + 1) * step;
    *first = static_cast<int>(std::floor(begin));
    const int last = std::min(from - 1, static_cast<int>(std::ceil(end)) - 1);
    std::vector<uint32_t> weights;
    uint32_t given = 0;
    for (int k = *first; k <= last; ++k) {
        const double share = (std::min<double>(end, k + 1) - std::max<double>(begin, k)) / step;
        weights.push_back(static_cast<uint32_t>(std::lround(share * 65536)));
        given += weights.back();
    }
    *std::max_element(weights.begin(), weights.end()) += 65536 - given;
    return weights;
}

std::vector<uint8_t> averageLines(const std::vector<uint8_t>& in, int inLength, size_t inStride,
                                  size_t inLineStride, int outLength, size_t outStride,
                                  size_t outLineStride, int count) {
    std::vector<uint8_t> out(static_cast<size_t>(count) * outLength * 4);
    for (int line = 0; line < count; ++line)
        for (int i = 0; i < outLength; ++i) {
            int first = 0;
            const std::vector<uint32_t> w = weightsOver(inLength, outLength, i, &first);
            for (int c = 0; c < 4; ++c) {
                uint32_t sum = 32768;
                for (size_t k = 0; k < w.size(); ++k)
                    sum += in[line * inLineStride + (first + k) * inStride + c] * w[k];
                out[line * outLineStride + i * outStride + c] =
                    static_cast<uint8_t>(std::min<uint32_t>(sum >> 16, 255));
            }
        }
    return out;
}

Image twoPasses(const Image& source, int width, int height) {
    const std::vector<uint8_t> across = averageLines(
        source.rgba, source.width, 4, source.width * 4u, width, 4, width * 4u, source.height);
    Image result{width, height, {}};
    result.rgba = averageLines(across, source.height, width * 4u, 4, height, width * 4u, 4, width);
    return result;
}

Image noise(int width, int height, unsigned seed) {
    std::mt19937 random(seed);
    Image image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
    for (uint8_t& byte : image.rgba)
        byte = static_cast<uint8_t>(random());
    return image;
}

} // namespace

TEST(Resample, GivesTheBytesOfAveragingAcrossTheWholePictureThenDown) {
    struct Case {
        int fromW, fromH, toW, toH;
    } cases[] = {
        {768, 1431, 540, 1208}, // the loading picture into the default window
        {100, 100, 7, 13},      // far below a half: many rows to an output row
        {33, 17, 20, 11},       // uneven shares on both sides
        {40, 40, 40, 9},        // down only
        {40, 40, 9, 40},        // across only
        {1, 50, 1, 7},          // a single column
        {50, 1, 3, 1},          // a single row
        {64, 64, 1, 1},         // everything into one pixel
        {9, 9, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.fromW << "x" << c.fromH << " to " << c.toW << "x" << c.toH);
        const Image source = noise(c.fromW, c.fromH, static_cast<unsigned>(c.fromW * 31 + c.toH));
        const Image expected = twoPasses(source, c.toW, c.toH);
        const Image made = resampleArea(source, c.toW, c.toH);
        ASSERT_EQ(made.width, c.toW);
        ASSERT_EQ(made.height, c.toH);
        EXPECT_TRUE(made.rgba == expected.rgba);
        // Made in the picture's own bytes (as for an upload): the same.
        Image own = source;
        const uint8_t* bytes = own.rgba.data();
        const Image inPlace = resampleArea(std::move(own), c.toW, c.toH);
        EXPECT_EQ(inPlace.rgba.data(), bytes);
        EXPECT_EQ(inPlace.width, c.toW);
        EXPECT_EQ(inPlace.height, c.toH);
        EXPECT_TRUE(inPlace.rgba == expected.rgba);
        // Made a band of rows at a time, or a band and then the rest at
        // once: the same.
        for (const int band : {1, 3}) {
            AreaShrink inBands(source, c.toW, c.toH);
            while (!inBands.makeRows(band)) {
            }
            EXPECT_TRUE(inBands.take().rgba == expected.rgba) << "bands of " << band;
            AreaShrink begun(source, c.toW, c.toH);
            begun.makeRows(band);
            EXPECT_TRUE(begun.take().rgba == expected.rgba) << "begun with " << band;
        }
    }
}

TEST(Resample, KeepsFlatColourFlatAndThinLinesVisible) {
    Image flat{37, 61, {}};
    for (int i = 0; i < flat.width * flat.height; ++i)
        flat.rgba.insert(flat.rgba.end(), {200, 120, 40, 255});
    const Image smaller = resampleArea(flat, 26, 43);
    for (size_t i = 0; i < smaller.rgba.size(); i += 4)
        ASSERT_EQ((std::vector<uint8_t>(smaller.rgba.begin() + i, smaller.rgba.begin() + i + 4)),
                  (std::vector<uint8_t>{200, 120, 40, 255}))
            << "pixel " << i / 4;

    // A line one pixel thin, across a clear picture, shrunk by 0.7 each way:
    // every column of the copy still shows it, with the line's full weight.
    Image line{50, 50, std::vector<uint8_t>(50 * 50 * 4, 0)};
    for (int x = 0; x < 50; ++x)
        for (int c = 0; c < 4; ++c)
            line.rgba[(21 * 50 + x) * 4 + c] = 255;
    const Image thin = resampleArea(line, 35, 35);
    for (int x = 0; x < 35; ++x) {
        int alpha = 0;
        for (int y = 0; y < 35; ++y)
            alpha += thin.rgba[(static_cast<size_t>(y) * 35 + x) * 4 + 3];
        EXPECT_NEAR(alpha, 255 * 35 / 50, 2) << "column " << x;
    }
}

TEST(Resample, LeavesAPictureAsItIsWhereASideWouldGrow) {
    const Image source = noise(12, 8, 3);
    EXPECT_TRUE(resampleArea(source, 12, 8).rgba == source.rgba);
    const Image wider = resampleArea(source, 30, 4); // the width kept, the height halved
    EXPECT_EQ(wider.width, 12);
    EXPECT_EQ(wider.height, 4);
    EXPECT_TRUE(wider.rgba == twoPasses(source, 12, 4).rgba);
}
