#pragma once

#include "backends/stb/TextShaper.h"

struct hb_font_t;

namespace stage {

// Shaping by the HarfBuzz the program links (Debian's libharfbuzz on the
// desktop, where the tests hold the web's fonts to their contract).
class HarfBuzzShaper : public TextShaper {
public:
    HarfBuzzShaper() = default;
    ~HarfBuzzShaper() override;
    HarfBuzzShaper(const HarfBuzzShaper&) = delete;
    HarfBuzzShaper& operator=(const HarfBuzzShaper&) = delete;

    int open(const std::vector<unsigned char>& bytes) override;
    std::vector<Glyph> shape(int face, const std::string& line) override;

private:
    std::vector<hb_font_t*> fonts_;
};

} // namespace stage
