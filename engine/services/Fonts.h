#pragma once

#include "core/Color.h"
#include "services/Image.h"

#include <optional>
#include <string>

namespace stage {

// Text rendered to a premultiplied image, for Label nodes.
class Fonts {
public:
    virtual ~Fonts() = default;
    virtual std::optional<Image> renderText(const std::string& text, float pointSize,
                                            Color4B color) = 0;
};

// Whether the text has letters of the Devanagari block (U+0900 to U+097F):
// the fonts set such text in their Devanagari face, shaped.
bool hasDevanagari(const std::string& text);

} // namespace stage
