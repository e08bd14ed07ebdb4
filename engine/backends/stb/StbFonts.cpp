/*
 * Renders text into a premultiplied image with stb_truetype. renderText has the font loaded on
 * first use, decodes the UTF-8 text, splits it into lines, measures them to size the picture, then
 * draws the glyphs into one 8-bit coverage plane that is finally tinted. Measuring and drawing
 * share the same pen positions, so kerning and width agree. The loaded font, or the fact that
 * loading failed, is kept for later calls.
 */
#include "backends/stb/StbFonts.h"

#include "core/Log.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace stage {

struct StbFonts::Font {
    // stb_truetype does not copy the font data: info points into bytes, so the two must live
    // together and bytes must stay unchanged.
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
};

namespace {

// UTF-8 to code points; a malformed sequence is one replacement character.
std::vector<char32_t> codePoints(const std::string& text) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits give the sequence length; 0 marks a byte that cannot start one.
        // C3 A9 has length 2: 0xC3 & 0x1f is 3, then (3 << 6) | 0x29 gives U+00E9.
        const int length = lead < 0x80         ? 1
                           : (lead >> 5) == 6  ? 2
                           : (lead >> 4) == 14 ? 3
                           : (lead >> 3) == 30 ? 4
                                               : 0;
        char32_t cp = length == 1   ? lead
                      : length == 2 ? lead & 0x1f
                      : length == 3 ? lead & 0x0f
                                    : lead & 0x07;
        bool valid = length > 0 && i + static_cast<size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            valid = (next & 0xc0) == 0x80;
            cp = (cp << 6) | (next & 0x3f);
        }
        out.push_back(valid ? cp : U'\uFFFD');
        // After a bad sequence only the lead byte is skipped, so decoding resumes at the very next
        // byte.
        i += valid ? static_cast<size_t>(length) : 1;
    }
    return out;
}

std::vector<std::vector<char32_t>> linesOf(const std::vector<char32_t>& text) {
    std::vector<std::vector<char32_t>> lines(1);
    for (char32_t cp : text) {
        if (cp == U'\n')
            lines.emplace_back();
        else
            lines.back().push_back(cp);
    }
    return lines;
}

// Where each glyph of a line starts, in pixels from the line's left edge,
// with kerning; the last entry is the line's width.
std::vector<float> penPositions(const stbtt_fontinfo& font, const std::vector<char32_t>& line,
                                float scale) {
    std::vector<float> pens{0.0f};
    float x = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&font, static_cast<int>(line[i]), &advance, &bearing);
        x += static_cast<float>(advance) * scale;
        if (i + 1 < line.size())
            x += static_cast<float>(stbtt_GetCodepointKernAdvance(&font, static_cast<int>(line[i]),
                                                                  static_cast<int>(line[i + 1]))) *
                 scale;
        pens.push_back(x);
    }
    return pens;
}

// Draws a glyph's coverage into the image's alpha plane (overlapping glyphs
// keep the stronger coverage).
void drawGlyph(const stbtt_fontinfo& font, char32_t cp, float scale, float penX, int baseline,
               std::vector<uint8_t>& coverage, int width, int height) {
    // The glyph is rasterised at the fractional offset, and the whole pixels go into left below: a
    // pen at 10.25 gives a shift of 0.25 and left = 10 + x0.
    const float shift = penX - std::floor(penX);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBoxSubpixel(&font, static_cast<int>(cp), scale, scale, shift, 0, &x0,
                                        &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    // Blank glyphs such as a space have an empty box.
    if (w <= 0 || h <= 0)
        return;
    std::vector<uint8_t> glyph(static_cast<size_t>(w) * static_cast<size_t>(h));
    stbtt_MakeCodepointBitmapSubpixel(&font, glyph.data(), w, h, w, scale, scale, shift, 0,
                                      static_cast<int>(cp));
    const int left = static_cast<int>(std::floor(penX)) + x0, top = baseline + y0;
    for (int y = 0; y < h; ++y) {
        const int row = top + y;
        // Glyph boxes can reach outside the picture, for instance left of the pen; those pixels
        // are dropped.
        if (row < 0 || row >= height)
            continue;
        for (int x = 0; x < w; ++x) {
            const int column = left + x;
            if (column < 0 || column >= width)
                continue;
            uint8_t& cell = coverage[static_cast<size_t>(row) * static_cast<size_t>(width) +
                                     static_cast<size_t>(column)];
            cell = std::max(
                cell,
                glyph[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)]);
        }
    }
}

Image colour(const std::vector<uint8_t>& coverage, int width, int height, Color4B c) {
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(coverage.size() * 4);
    for (size_t i = 0; i < coverage.size(); ++i) {
        // Adding 127 rounds to nearest: coverage 128 with c.a 128 gives (16384 + 127) / 255 = 64.
        // The colour channels are scaled by that alpha, so 255 becomes 64 too and the result is
        // premultiplied.
        const unsigned alpha = (coverage[i] * c.a + 127u) / 255u;
        uint8_t* p = &image.rgba[i * 4];
        p[0] = static_cast<uint8_t>((c.r * alpha + 127u) / 255u);
        p[1] = static_cast<uint8_t>((c.g * alpha + 127u) / 255u);
        p[2] = static_cast<uint8_t>((c.b * alpha + 127u) / 255u);
        p[3] = static_cast<uint8_t>(alpha);
    }
    return image;
}

} // namespace

StbFonts::StbFonts(std::string fontFile) : fontFile_(std::move(fontFile)) {}

// Defined here, where Font is complete, because unique_ptr needs that to delete it.
StbFonts::~StbFonts() = default;

const StbFonts::Font* StbFonts::font() {
    // A failure is remembered as well, so a bad file is not read again for each text.
    if (font_ || failed_)
        return font_.get();
    auto loaded = std::make_unique<Font>();
    std::ifstream in(fontFile_, std::ios::binary);
    loaded->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // An empty buffer has no header to read, so it becomes a failure before stb_truetype sees it.
    const int offset =
        loaded->bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(loaded->bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&loaded->info, loaded->bytes.data(), offset)) {
        log("cannot open font '%s': %s", fontFile_.c_str(),
            loaded->bytes.empty() ? "no such file, or it is empty" : "not a TrueType font");
        failed_ = true;
        return nullptr;
    }
    font_ = std::move(loaded);
    return font_.get();
}

std::optional<Image> StbFonts::renderText(const std::string& text, float pointSize, Color4B color) {
    const Font* f = font();
    if (!f)
        return std::nullopt;
    // Sizes are whole and at least 1: 0.4 rounds to 0 and is raised to 1, which keeps the scale
    // positive.
    const float points = std::max(1.0f, std::round(pointSize));
    const float scale = stbtt_ScaleForMappingEmToPixels(&f->info, points);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&f->info, &ascent, &descent, &gap);
    const int above = static_cast<int>(std::ceil(static_cast<float>(ascent) * scale));
    // descent is normally negative, so subtracting it adds the part below the baseline: 14.2 up
    // and -3.6 down give 15 - (-4) = 19.
    const int lineHeight =
        above - static_cast<int>(std::floor(static_cast<float>(descent) * scale));
    const int lineSkip =
        static_cast<int>(std::lround(static_cast<float>(ascent - descent + gap) * scale));
    if (text.empty()) {
        Image blank;
        blank.height = lineSkip;
        return blank;
    }
    const auto lines = linesOf(codePoints(text));
    std::vector<std::vector<float>> pens;
    int width = 0;
    for (const auto& line : lines) {
        pens.push_back(penPositions(f->info, line, scale));
        width = std::max(width, static_cast<int>(std::ceil(pens.back().back())));
    }
    // Text made of line breaks alone measures 0 wide; one column keeps the picture from having no
    // pixels.
    width = std::max(width, 1);
    // Line spacing separates the baselines and only the last line needs its full height: three
    // lines with a skip of 18 and a height of 19 take 18 * 2 + 19 = 55 rows.
    const int height = lineSkip * static_cast<int>(lines.size() - 1) + lineHeight;
    std::vector<uint8_t> coverage(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    for (size_t l = 0; l < lines.size(); ++l)
        for (size_t i = 0; i < lines[l].size(); ++i)
            drawGlyph(f->info, lines[l][i], scale, pens[l][i],
                      above + lineSkip * static_cast<int>(l), coverage, width, height);
    return colour(coverage, width, height, color);
}

} // namespace stage
