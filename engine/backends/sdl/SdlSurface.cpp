#include "backends/sdl/SdlSurface.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace stage {

namespace {

// Whether every pixel of the surface is opaque by its format alone: no
// alpha channel, no palette (whose colours may carry alpha) and no colour key.
bool opaqueByFormat(SDL_Surface* surface) {
    const Uint32 format = surface->format->format;
    return !SDL_ISPIXELFORMAT_ALPHA(format) && !SDL_ISPIXELFORMAT_INDEXED(format) &&
           SDL_HasColorKey(surface) == SDL_FALSE;
}

// The surface's pixels written straight into RGBA rows; false for a
// surface SDL cannot convert that way (a palette, a colour key).
bool convertInto(SDL_Surface* surface, Image& image) {
    if (SDL_ISPIXELFORMAT_INDEXED(surface->format->format) || SDL_HasColorKey(surface))
        return false;
    SDL_LockSurface(surface);
    const bool done = SDL_ConvertPixels(surface->w, surface->h, surface->format->format,
                                        surface->pixels, surface->pitch, SDL_PIXELFORMAT_RGBA32,
                                        image.rgba.data(), surface->w * 4) == 0;
    SDL_UnlockSurface(surface);
    return done;
}

// Through a converted copy of the surface, which SDL makes for any format.
bool convertThroughCopy(SDL_Surface* surface, Image& image) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba)
        return false;
    const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.rgba.data() + rowBytes * static_cast<size_t>(y),
                    static_cast<const uint8_t*>(rgba->pixels) +
                        static_cast<size_t>(rgba->pitch) * y,
                    rowBytes);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

} // namespace

// Most pictures (JPEG's RGB, PNG's RGBA) are written into the image's rows
// in one pass, with no copy of the surface between, and opaque ones need
// no premultiplying.
std::optional<Image> imageFromSurface(SDL_Surface* surface) {
    if (!surface)
        return std::nullopt;
    Image image;
    image.width = surface->w;
    image.height = surface->h;
    image.rgba.resize(static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h) * 4);
    const bool opaque = opaqueByFormat(surface);
    const bool converted = convertInto(surface, image) || convertThroughCopy(surface, image);
    SDL_FreeSurface(surface);
    if (!converted)
        return std::nullopt;
    if (!opaque)
        premultiply(image);
    return image;
}

namespace {

// An SDL stream that collects what is written into a vector.
SDL_RWops* memoryWriter(std::vector<uint8_t>& bytes) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream)
        return nullptr;
    stream->hidden.unknown.data1 = &bytes;
    stream->write = [](SDL_RWops* s, const void* data, size_t size, size_t count) -> size_t {
        auto* out = static_cast<std::vector<uint8_t>*>(s->hidden.unknown.data1);
        const auto* from = static_cast<const uint8_t*>(data);
        out->insert(out->end(), from, from + size * count);
        return count;
    };
    stream->size = [](SDL_RWops* s) -> Sint64 {
        return static_cast<Sint64>(
            static_cast<std::vector<uint8_t>*>(s->hidden.unknown.data1)->size());
    };
    // Writes only append, so a seek moves nothing and reports the end.
    stream->seek = [](SDL_RWops* s, Sint64, int) -> Sint64 { return s->size(s); };
    stream->close = [](SDL_RWops* s) -> int {
        SDL_FreeRW(s);
        return 0;
    };
    return stream;
}

} // namespace

std::optional<std::vector<uint8_t>> encodePng(SDL_Surface* surface) {
    std::vector<uint8_t> bytes;
    SDL_RWops* stream = memoryWriter(bytes);
    // The 1 makes SDL_image close the stream, which frees it through the close callback above.
    if (!stream || IMG_SavePNG_RW(surface, stream, 1) != 0)
        return std::nullopt;
    return bytes;
}

std::optional<std::vector<uint8_t>> encodePng(const Image& image) {
    // SDL only reads the pixels; the surface does not own them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(image.rgba.data()), image.width, image.height, 32, image.width * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return std::nullopt;
    // A frame has no alpha to keep: without the channel its file is a
    // tenth smaller.
    if (isOpaque(image)) {
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
        SDL_FreeSurface(surface);
        if (!rgb)
            return std::nullopt;
        surface = rgb;
    }
    auto bytes = encodePng(surface);
    SDL_FreeSurface(surface);
    return bytes;
}

bool savePng(SDL_Surface* surface, const std::string& path) {
    const auto encoded = encodePng(surface);
    if (!encoded)
        return false;
    const std::vector<uint8_t>& bytes = *encoded;
    FILE* file = std::fopen(path.c_str(), "wb");
    bool written = file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Pushes out what stdio still buffers, so that a full disk shows up here; it runs after a
    // short write too.
    written = file && std::fflush(file) == 0 && written;
    // Saved now, because fclose may change errno.
    const int failure = errno;
    if (file && std::fclose(file) != 0 && written) {
        written = false;
        SDL_SetError("%s", std::strerror(errno));
    } else if (!written) {
        SDL_SetError("%s", std::strerror(failure));
    }
    return written;
}

} // namespace stage
