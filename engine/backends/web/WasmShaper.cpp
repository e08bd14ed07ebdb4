#include "backends/web/WasmShaper.h"

#include "backends/web/WebJs.h"

namespace stage {
namespace {

// What stage_shaper_shape writes of a glyph: its number, its advance and
// its offsets, in the face's units.
constexpr int kFieldsPerGlyph = 4;

} // namespace

int WasmShaper::open(const std::vector<unsigned char>& bytes) {
    return stage_shaper_open(bytes.data(), static_cast<int>(bytes.size()));
}

std::vector<TextShaper::Glyph> WasmShaper::shape(int face, const std::string& line) {
    std::vector<int32_t> fields(line.size() * kFieldsPerGlyph + kFieldsPerGlyph);
    const int count =
        stage_shaper_shape(face, line.data(), static_cast<int>(line.size()), fields.data(),
                           static_cast<int>(fields.size() / kFieldsPerGlyph));
    std::vector<Glyph> glyphs;
    for (int i = 0; i < count; ++i) {
        const int32_t* g = &fields[static_cast<size_t>(i) * kFieldsPerGlyph];
        char name[64] = {};
        stage_shaper_glyph_name(face, g[0], name, sizeof name);
        glyphs.push_back({g[0], name, g[1], g[2], g[3]});
    }
    return glyphs;
}

} // namespace stage
