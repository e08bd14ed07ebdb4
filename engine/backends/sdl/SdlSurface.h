#pragma once

#include "services/Image.h"

#include <optional>

struct SDL_Surface;

namespace stage {

// Any surface SDL gives (a decoded picture, rendered text) as premultiplied
// RGBA rows. Takes the surface and frees it; nothing for no surface.
std::optional<Image> imageFromSurface(SDL_Surface* surface);

} // namespace stage
