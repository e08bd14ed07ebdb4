/*
 * Decodes PNG and JPEG pictures, from the asset folders or from memory, into premultiplied RGBA.
 * Each path passes a check before stb_image sees the bytes, and both end in imageFrom().
 */
#include "backends/stb/StbImageLoader.h"

#include "core/Log.h"
#include "services/ImageHeader.h"

#include <cstdint>
#include <cstring>

// The decoder itself is compiled here, with the two formats the game's
// assets use.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>

namespace stage {
namespace {

// Takes ownership of stb's buffer: the pixels are copied, then freed here, so callers must not use
// them again. Null, stb's sign of failure, gives nothing.
std::optional<Image> imageFrom(stbi_uc* pixels, int width, int height) {
    if (!pixels)
        return std::nullopt;
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.assign(pixels,
                      pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(pixels);
    premultiply(image);
    return image;
}

} // namespace

std::optional<Size> StbImageLoader::probe(const std::string& name) {
    Size size;
    if (!findDecodableImage(folders_, name, &size))
        return std::nullopt;
    return size;
}

std::optional<Image> StbImageLoader::decode(const std::string& name) {
    // One opening of the file, for its header and its bytes together.
    const auto bytes = readDecodableImage(folders_, name);
    // stb takes the length as an int, so a larger file is refused before the cast.
    if (!bytes || bytes->size() > static_cast<size_t>(INT32_MAX))
        return std::nullopt;
    int width = 0, height = 0, channels = 0;
    // The final 4 forces RGBA whatever the file holds; channels receives the file's own count,
    // such as 3 for an RGB JPEG, and is not used.
    stbi_uc* pixels = stbi_load_from_memory(bytes->data(), static_cast<int>(bytes->size()), &width,
                                            &height, &channels, 4);
    auto image = imageFrom(pixels, width, height);
    if (!image)
        log("cannot decode image '%s': %s", name.c_str(), stbi_failure_reason());
    return image;
}

std::optional<Image> StbImageLoader::decodeMemory(const uint8_t* data, size_t size) {
    // Must come before the decoder; a refusal here is not logged.
    if (!mayDecodeInMemory(data, size))
        return std::nullopt;
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels =
        stbi_load_from_memory(data, static_cast<int>(size), &width, &height, &channels, 4);
    return imageFrom(pixels, width, height);
}

} // namespace stage
