#pragma once

#include "core/Math.h"
#include "services/Image.h"

#include <optional>
#include <string>
#include <vector>

namespace stage {

// Finds images by file name in the asset folders and decodes them.
class ImageLoader {
public:
    virtual ~ImageLoader() = default;
    // The size in pixels, read without decoding the whole file, so sprites
    // know their size (and hit tests work) without a renderer.
    virtual std::optional<Size> probe(const std::string& name) = 0;
    // The decoded, premultiplied pixels; nothing when the file is missing or
    // cannot be decoded.
    virtual std::optional<Image> decode(const std::string& name) = 0;
    // Decodes an image file held in memory (PNG or JPEG), e.g. a particle
    // file's embedded texture.
    virtual std::optional<Image> decodeMemory(const uint8_t* data, size_t size) = 0;
    // Starts decoding these pictures in the background, so that their first
    // decode finds them ready: the first screen's pictures while the window
    // and its GL driver open. A loader that cannot work in the background
    // does nothing, and decode is the same either way.
    virtual void prefetch(const std::vector<std::string>& names) { (void)names; }
};

} // namespace stage
