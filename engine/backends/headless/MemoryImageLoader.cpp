/*
 * Serves images from two in-memory maps instead of files: one keyed by name, which probe and
 * decode read, the other by encoded bytes, which decodeMemory reads. Lookups hand out copies, so
 * the stored image stays as registered.
 */
#include "backends/headless/MemoryImageLoader.h"

#include <algorithm>

namespace stage {

void MemoryImageLoader::add(const std::string& name, Size size) {
    Image image;
    image.width = static_cast<int>(size.width);
    image.height = static_cast<int>(size.height);
    // Fractions were cut off above and negative sides count as 0 here; a 2.9 by 3 size becomes 2
    // by 3, so 24 bytes.
    image.rgba.assign(static_cast<size_t>(std::max(image.width, 0)) *
                          static_cast<size_t>(std::max(image.height, 0)) * 4,
                      255);
    add(name, std::move(image));
}

void MemoryImageLoader::add(const std::string& name, Image image) {
    // Adding a name again replaces its image.
    images_[name] = std::move(image);
}

void MemoryImageLoader::addEncoded(std::vector<uint8_t> bytes, Image image) {
    encoded_[std::string(bytes.begin(), bytes.end())] = std::move(image);
}

std::optional<Size> MemoryImageLoader::probe(const std::string& name) {
    const auto it = images_.find(name);
    if (it == images_.end())
        return std::nullopt;
    return Size(static_cast<float>(it->second.width), static_cast<float>(it->second.height));
}

std::optional<Image> MemoryImageLoader::decode(const std::string& name) {
    const auto it = images_.find(name);
    if (it == images_.end())
        return std::nullopt;
    return it->second;
}

std::optional<Image> MemoryImageLoader::decodeMemory(const uint8_t* data, size_t size) {
    if (data == nullptr || size == 0)
        return std::nullopt;
    // Built with an explicit length, so zero bytes inside the data count too.
    const auto it = encoded_.find(std::string(reinterpret_cast<const char*>(data), size));
    if (it == encoded_.end())
        return std::nullopt;
    return it->second;
}

} // namespace stage
