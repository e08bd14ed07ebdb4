/*
 * Sets text in TrueType faces and paints it as premultiplied RGBA images. Measuring, laying out
 * and drawing all pick a face slot through fontFor(), which has font() read the file on first use
 * and remember success or failure. lineOf() then turns a line into placed glyphs, by the shaper or
 * by code point and kerning. renderText() lays out every line before it allocates, since the
 * widest one sets the image's width, draws into a one-byte coverage plane and colours that plane
 * last.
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

// The face's bytes, read by stb_truetype for the outlines and, for a face
// that is shaped, by the shaper for the glyphs and their places.
struct StbFonts::Font {
    // info points into this buffer, so the bytes must stay unchanged and in place as long as the
    // font is used.
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    int shaped = -1; // the shaper's number for the face, when it is shaped
};

// The width is the sum of the advances, not the extent of the ink, so a glyph may reach past
// either end.
struct StbFonts::Line {
    std::vector<PlacedGlyph> glyphs;
    float width = 0;
};

namespace {

// Where each glyph of a line starts, in pixels from the line's left edge,
// with kerning; the last entry is the line's width.
std::vector<float> penPositions(const stbtt_fontinfo& font, const std::vector<char32_t>& line,
                                float scale) {
    // There is one more entry than there are letters, so back() is valid even for an empty line.
    // Advances of 10 and 12 pixels with a kern of -1 between them give 0, 9, 21.
    std::vector<float> pens{0.0f};
    float x = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&font, static_cast<int>(line[i]), &advance, &bearing);
        x += static_cast<float>(advance) * scale;
        // The kern is added before the push, so it moves the next letter; the last letter has no
        // partner.
        if (i + 1 < line.size())
            x += static_cast<float>(stbtt_GetCodepointKernAdvance(&font, static_cast<int>(line[i]),
                                                                  static_cast<int>(line[i + 1]))) *
                 scale;
        pens.push_back(x);
    }
    return pens;
}

// Text always gives at least one line: "" gives one empty line and "a\n" gives "a" and an empty
// one. Splitting by bytes is sound in UTF-8, where a newline byte never occurs inside a longer
// sequence.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back().push_back(c);
    }
    return lines;
}

// Draws a glyph's coverage into the image's alpha plane with its pen at
// (penX, penY), y downwards (overlapping glyphs keep the stronger coverage).
void drawGlyph(const stbtt_fontinfo& font, int glyph, float scale, float penX, float penY,
               std::vector<uint8_t>& coverage, int width, int height) {
    // The rasteriser gets the fraction of the pen and the whole part is added back below: a pen at
    // 10.3 is drawn with shift 0.3 from column 10, and one at -0.25 with shift 0.75 from column
    // -1.
    const float shiftX = penX - std::floor(penX), shiftY = penY - std::floor(penY);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBoxSubpixel(&font, glyph, scale, scale, shiftX, shiftY, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    // A space has an empty box and leaves nothing to draw.
    if (w <= 0 || h <= 0)
        return;
    std::vector<uint8_t> bitmap(static_cast<size_t>(w) * static_cast<size_t>(h));
    stbtt_MakeGlyphBitmapSubpixel(&font, bitmap.data(), w, h, w, scale, scale, shiftX, shiftY,
                                  glyph);
    const int left = static_cast<int>(std::floor(penX)) + x0;
    const int top = static_cast<int>(std::floor(penY)) + y0;
    for (int y = 0; y < h; ++y) {
        const int row = top + y;
        // Ink can overhang the measured line, for instance left of a pen at 0; those pixels are
        // dropped, as their index would fall outside the plane or in a neighbouring row.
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
                bitmap[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)]);
        }
    }
}

// Scales the colour by the coverage, so the result is already premultiplied. Adding 127 before
// dividing by 255 rounds to nearest: coverage 128 with full alpha gives alpha 128, and a red of
// 200 becomes 100.
Image colour(const std::vector<uint8_t>& coverage, int width, int height, Color4B c) {
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(coverage.size() * 4);
    for (size_t i = 0; i < coverage.size(); ++i) {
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

StbFonts::StbFonts(std::string fontFile, std::string devanagariFile,
                   std::unique_ptr<TextShaper> shaper)
    : shaper_(std::move(shaper)) {
    for (int face = 1; face < kFontFaceCount; ++face)
        files_[face] = installedFontFile(static_cast<FontFace>(face));
    files_[static_cast<int>(FontFace::Sans)] = std::move(fontFile);
    files_[kDevanagari] = std::move(devanagariFile);
}

// Defined here because Font is incomplete in the header. The shaper is declared after the fonts
// and so destroyed before them, while the bytes it was given still exist.
StbFonts::~StbFonts() = default;

// Dropping both the loaded face and the failure mark makes the next use read the new file. Any
// Font pointer held for this face dies here.
void StbFonts::setFaceFile(FontFace face, std::string file) {
    const auto which = static_cast<size_t>(face);
    files_[which] = std::move(file);
    fonts_[which].reset();
    failed_[which] = false;
}

// One Devanagari letter moves the whole text, all its lines included, to the Devanagari slot, and
// there is no fallback to sans if that face fails.
StbFonts::Font* StbFonts::fontFor(const std::string& text, FontFace face) {
    if (hasDevanagari(text))
        return font(kDevanagari);
    Font* f = font(static_cast<int>(face));
    return f || face == FontFace::Sans ? f : font(static_cast<int>(FontFace::Sans));
}

// A slot is untried, loaded or failed; only an untried one touches the disk, so a failure is
// logged once until setFaceFile() clears it.
StbFonts::Font* StbFonts::font(int slot) {
    const auto which = static_cast<size_t>(slot);
    if (fonts_[which] || failed_[which])
        return fonts_[which].get();
    const std::string& file = files_[which];
    auto loaded = std::make_unique<Font>();
    std::ifstream in(file, std::ios::binary);
    loaded->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // An unopened stream yields no bytes, so a missing file and an empty one look alike here, and
    // stb is not asked to read a header from nothing.
    const int offset =
        loaded->bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(loaded->bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&loaded->info, loaded->bytes.data(), offset)) {
        const bool givesWay = slot != static_cast<int>(FontFace::Sans) && slot != kDevanagari;
        log("cannot open font '%s': %s%s", file.c_str(),
            loaded->bytes.empty() ? "no such file, or it is empty" : "not a TrueType font",
            givesWay ? " (its text is set in the sans face)" : "");
        failed_[which] = true;
        return nullptr;
    }
    if (slot == kDevanagari) {
        // The shaper keeps relying on these bytes; moving the unique_ptr into its slot leaves the
        // buffer where it is.
        loaded->shaped = shaper_ ? shaper_->open(loaded->bytes) : -1;
        if (loaded->shaped < 0)
            log("no shaper for '%s': its text is set letter by letter", file.c_str());
    }
    fonts_[which] = std::move(loaded);
    return fonts_[which].get();
}

StbFonts::Line StbFonts::lineOf(Font& f, const std::string& line, float scale) {
    Line laid;
    if (f.shaped >= 0) {
        // Offsets shift a glyph without moving the pen: at scale 0.02, an advance of 600 with
        // xOffset -50 puts a first glyph at -1 and the next pen at 12.
        for (const TextShaper::Glyph& g : shaper_->shape(f.shaped, line)) {
            laid.glyphs.push_back({g.glyph, g.name,
                                   laid.width + static_cast<float>(g.xOffset) * scale,
                                   static_cast<float>(g.yOffset) * scale});
            laid.width += static_cast<float>(g.advance) * scale;
        }
        return laid;
    }
    // Letter by letter, as the font's kerning sets them.
    const std::vector<char32_t> letters = codePointsOf(line);
    const std::vector<float> pens = penPositions(f.info, letters, scale);
    // A letter the font lacks gets glyph 0, the font's missing-glyph shape, and still takes its
    // place.
    for (size_t i = 0; i < letters.size(); ++i)
        laid.glyphs.push_back(
            {stbtt_FindGlyphIndex(&f.info, static_cast<int>(letters[i])), {}, pens[i], 0});
    laid.width = pens.back();
    return laid;
}

std::vector<StbFonts::PlacedGlyph> StbFonts::layOut(const std::string& line, float pointSize,
                                                    FontFace face) {
    Font* f = fontFor(line, face);
    if (!f)
        return {};
    // Must match the rounding in renderText(), or the places reported would differ from those
    // drawn: 13.6 becomes 14, and 0.3 becomes 1.
    const float points = std::max(1.0f, std::round(pointSize));
    return lineOf(*f, line, stbtt_ScaleForMappingEmToPixels(&f->info, points)).glyphs;
}

// Glyph 0 means the font has no glyph for the code point. Only the character map is asked, not the
// shaper.
bool StbFonts::canDraw(const std::string& text, FontFace face) {
    Font* f = fontFor(text, face);
    if (!f)
        return false;
    for (char32_t c : codePointsOf(text))
        if (stbtt_FindGlyphIndex(&f->info, static_cast<int>(c)) == 0)
            return false;
    return true;
}

std::optional<Image> StbFonts::renderText(const std::string& text, float pointSize, Color4B color,
                                          FontFace face) {
    Font* f = fontFor(text, face);
    if (!f)
        return std::nullopt;
    const float points = std::max(1.0f, std::round(pointSize));
    const float scale = stbtt_ScaleForMappingEmToPixels(&f->info, points);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&f->info, &ascent, &descent, &gap);
    // Both ends round outwards so that no row is cut: an ascent of 11.1 and a descent of -2.8
    // pixels give 12 above and a line height of 15. With no gap the skip is 14, so two lines take
    // 14 + 15 = 29 rows.
    const int above = static_cast<int>(std::ceil(static_cast<float>(ascent) * scale));
    const int lineHeight =
        above - static_cast<int>(std::floor(static_cast<float>(descent) * scale));
    const int lineSkip =
        static_cast<int>(std::lround(static_cast<float>(ascent - descent + gap) * scale));
    if (text.empty()) {
        Image blank;
        blank.height = lineSkip;
        return blank;
    }
    std::vector<Line> lines;
    int width = 0;
    for (const std::string& line : linesOf(text)) {
        lines.push_back(lineOf(*f, line, scale));
        width = std::max(width, static_cast<int>(std::ceil(lines.back().width)));
    }
    // Text of line breaks alone has no width, yet the plane needs a column.
    width = std::max(width, 1);
    const int height = lineSkip * static_cast<int>(lines.size() - 1) + lineHeight;
    std::vector<uint8_t> coverage(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    for (size_t l = 0; l < lines.size(); ++l) {
        // Rows count downwards while a glyph's y counts up from the baseline, hence the
        // subtraction below.
        const auto baseline = static_cast<float>(above + lineSkip * static_cast<int>(l));
        for (const PlacedGlyph& g : lines[l].glyphs)
            drawGlyph(f->info, g.glyph, scale, g.x, baseline - g.y, coverage, width, height);
    }
    return colour(coverage, width, height, color);
}

} // namespace stage
