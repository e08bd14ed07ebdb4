#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace stage {

// Decoded pixels, RGBA 8 bits per channel, rows top to bottom, colour
// premultiplied by alpha (the engine draws premultiplied everywhere).
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
};

void premultiply(Image& image);
// Every pixel at alpha 255 (a frame of the window, read back).
bool isOpaque(const Image& image);

} // namespace stage
