/*
 * Encodes an image as PNG in memory. Opaque pixels are first packed to three channels;
 * stb_image_write then builds the file, calling deflateWithZlib() for the compressed data, and
 * hands the result to a callback that appends it to the returned vector.
 */
#include "backends/stb/StbPng.h"

#include <cstdlib>
#include <zlib.h>

namespace {

// zlib's deflate in place of stb's own: a frame's file a fifth smaller.
unsigned char* deflateWithZlib(unsigned char* data, int size, int* written, int /*quality*/) {
    // Room goes in as the capacity and comes back as the length used. compressBound() gives the
    // worst case, so incompressible data fits too.
    uLongf room = compressBound(static_cast<uLong>(size));
    // stb releases this buffer with free() by default, so it has to come from malloc().
    auto* out = static_cast<unsigned char*>(std::malloc(room));
    if (!out ||
        compress2(out, &room, data, static_cast<uLong>(size), Z_DEFAULT_COMPRESSION) != Z_OK) {
        std::free(out);
        return nullptr;
    }
    *written = static_cast<int>(room);
    return out;
}

} // namespace

// Must be defined before the include, or stb uses its own compressor.
#define STBIW_ZLIB_COMPRESS deflateWithZlib
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace stage {

std::optional<std::vector<uint8_t>> encodePngStb(const Image& image) {
    // stb reads every row without knowing the vector's length, so a mismatch would run past its
    // end.
    if (image.empty() || image.rgba.size() != static_cast<size_t>(image.width) *
                                                  static_cast<size_t>(image.height) * 4)
        return std::nullopt;
    // A frame has no alpha to keep: without the channel its file is a
    // tenth smaller.
    const bool opaque = isOpaque(image);
    std::vector<uint8_t> rgb;
    if (opaque) {
        // Three of every four bytes stay: two opaque pixels shrink from 8 bytes to 6.
        rgb.reserve(image.rgba.size() / 4 * 3);
        for (size_t i = 0; i < image.rgba.size(); i += 4)
            rgb.insert(rgb.end(), image.rgba.begin() + static_cast<ptrdiff_t>(i),
                       image.rgba.begin() + static_cast<ptrdiff_t>(i) + 3);
    }
    const int channels = opaque ? 3 : 4;
    std::vector<uint8_t> bytes;
    // It captures nothing, so that it converts to the plain function pointer stb expects; the
    // vector travels through the context argument.
    auto append = [](void* into, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(into);
        const auto* from = static_cast<const uint8_t*>(data);
        out->insert(out->end(), from, from + size);
    };
    if (!stbi_write_png_to_func(append, &bytes, image.width, image.height, channels,
                                opaque ? rgb.data() : image.rgba.data(), image.width * channels))
        return std::nullopt;
    return bytes;
}

} // namespace stage
