#pragma once

#include "services/Image.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct SDL_Surface;

namespace stage {

// Any surface SDL gives (a decoded picture, rendered text) as premultiplied
// RGBA rows. Takes the surface and frees it; nothing for no surface.
std::optional<Image> imageFromSurface(SDL_Surface* surface);

// The surface, or pixels, as the bytes of a PNG file (pixels all opaque
// without an alpha channel); nothing (with SDL's error set) when they
// cannot be encoded.
std::optional<std::vector<uint8_t>> encodePng(SDL_Surface* surface);
std::optional<std::vector<uint8_t>> encodePng(const Image& image);

// Writes the surface as a PNG file; false, with SDL's error set, when it
// could not be written whole (SDL_image alone reports success on a full
// disk, as it does not check the closing of the file).
bool savePng(SDL_Surface* surface, const std::string& path);

} // namespace stage
