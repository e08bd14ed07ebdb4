#pragma once

#include "backends/stb/TextShaper.h"

namespace stage {

// Shaping by HarfBuzz in a WebAssembly module of its own (shaper/), which
// the page instantiates from a language's pack (stage_shaper_load in
// stage_web.js) only where that language is played: an English player's
// page never loads it. Until it is there, nothing can be shaped.
class WasmShaper : public TextShaper {
public:
    int open(const std::vector<unsigned char>& bytes) override;
    std::vector<Glyph> shape(int face, const std::string& line) override;
};

} // namespace stage
