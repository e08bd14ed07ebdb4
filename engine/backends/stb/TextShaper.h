#pragma once

#include <memory>
#include <string>
#include <vector>

namespace stage {

// Sets a line of text as its script is written: a face's glyphs in visual
// order (vowel signs moved before their consonants, conjuncts joined), with
// the pen's advance and each glyph's offsets, in the face's own units.
class TextShaper {
public:
    struct Glyph {
        int glyph = 0;
        std::string name; // the font's name for it ("hadeva"), where it has one
        int advance = 0;
        int xOffset = 0;
        int yOffset = 0; // up
    };
    virtual ~TextShaper() = default;
    // A face of these font bytes, which the caller keeps as long as the
    // shaper lives: a number for shape(), or -1 when it cannot be shaped.
    virtual int open(const std::vector<unsigned char>& bytes) = 0;
    virtual std::vector<Glyph> shape(int face, const std::string& line) = 0;
};

} // namespace stage
