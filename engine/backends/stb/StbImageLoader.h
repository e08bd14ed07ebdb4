#pragma once

#include "services/AssetFolders.h"
#include "services/ImageLoader.h"

namespace stage {

// Images through stb_image (Debian's libstb-dev headers), PNG and JPEG:
// the web build's loader, where SDL2_image cannot be had. As SDL2_image's
// loader, it reads sizes from the headers and decodes only what they allow
// (services/ImageHeader.h). It runs anywhere, so the desktop's tests hold it
// to the same contract as SDL2_image.
class StbImageLoader : public ImageLoader {
public:
    explicit StbImageLoader(AssetFolders folders = {}) : folders_(std::move(folders)) {}

    std::optional<Size> probe(const std::string& name) override;
    std::optional<Image> decode(const std::string& name) override;
    std::optional<Image> decodeMemory(const uint8_t* data, size_t size) override;

private:
    AssetFolders folders_;
};

} // namespace stage
