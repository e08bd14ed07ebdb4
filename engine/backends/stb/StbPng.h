#pragma once

#include "services/Image.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace stage {

// An image as PNG bytes through stb_image_write (Debian's libstb-dev), where
// SDL2_image cannot be had: the browser's pictures the game writes itself.
// Nothing for an empty image.
std::optional<std::vector<uint8_t>> encodePngStb(const Image& image);

} // namespace stage
