#pragma once

#include "services/AssetFolders.h"
#include "services/ImageHeader.h"
#include "services/ImageLoader.h"

namespace stage {

// Images through SDL2_image, found by name in the asset folders (searched
// in order). Sizes of PNG and JPEG files are read from their headers without
// decoding, so a headless run knows every sprite's size. Only PNG and JPEG
// files are decoded, and only when their header's size is at most
// kMaxImageSide on a side: anything else is logged once for each ask and is
// not loaded.
class SdlImageLoader : public ImageLoader {
public:
    explicit SdlImageLoader(AssetFolders folders = {});

    std::optional<Size> probe(const std::string& name) override;
    std::optional<Image> decode(const std::string& name) override;
    std::optional<Image> decodeMemory(const uint8_t* data, size_t size) override;

    const AssetFolders& folders() const { return folders_; }

private:
    AssetFolders folders_;
};

} // namespace stage
