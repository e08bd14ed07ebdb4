#include "backends/sdl/SdlSurface.h"

#include <SDL.h>
#include <cstring>

namespace stage {

std::optional<Image> imageFromSurface(SDL_Surface* surface) {
    if (!surface)
        return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba)
        return std::nullopt;
    Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    image.rgba.resize(rowBytes * static_cast<size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.rgba.data() + rowBytes * static_cast<size_t>(y),
                    static_cast<const uint8_t*>(rgba->pixels) +
                        static_cast<size_t>(rgba->pitch) * y,
                    rowBytes);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    premultiply(image);
    return image;
}

} // namespace stage
