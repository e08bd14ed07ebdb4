#include "backends/stb/StbPng.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace stage {

std::optional<std::vector<uint8_t>> encodePngStb(const Image& image) {
    if (image.empty() || image.rgba.size() != static_cast<size_t>(image.width) *
                                                  static_cast<size_t>(image.height) * 4)
        return std::nullopt;
    std::vector<uint8_t> bytes;
    auto append = [](void* into, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(into);
        const auto* from = static_cast<const uint8_t*>(data);
        out->insert(out->end(), from, from + size);
    };
    if (!stbi_write_png_to_func(append, &bytes, image.width, image.height, 4, image.rgba.data(),
                                image.width * 4))
        return std::nullopt;
    return bytes;
}

} // namespace stage
