#pragma once

#include "services/ImageLoader.h"

#include <map>
#include <vector>

namespace stage {

// Images registered by name for tests; a name never registered is missing.
class MemoryImageLoader : public ImageLoader {
public:
    // An image of that size, opaque white, so that it draws and is hit.
    void add(const std::string& name, Size size);
    void add(const std::string& name, Image image);
    void remove(const std::string& name) { images_.erase(name); }
    // The image that decodeMemory gives for exactly these encoded bytes.
    void addEncoded(std::vector<uint8_t> bytes, Image image);

    std::optional<Size> probe(const std::string& name) override;
    std::optional<Image> decode(const std::string& name) override;
    std::optional<Image> decodeMemory(const uint8_t* data, size_t size) override;

private:
    std::map<std::string, Image> images_;
    // Keyed by the encoded bytes.
    std::map<std::string, Image> encoded_;
};

} // namespace stage
