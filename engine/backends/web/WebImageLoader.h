#pragma once

#include "backends/stb/StbImageLoader.h"
#include "backends/web/WebAssetStream.h"

namespace stage {

// The page's pictures: those in the virtual file system through stb_image,
// and those whose pack is still on the way by the size the packs' index
// gives, so a screen can be built before they arrive (the director shows it
// once they are there). Probing one on the way moves its pack to the front.
class WebImageLoader : public ImageLoader {
public:
    WebImageLoader(AssetFolders folders, const WebAssetStream& stream)
        : stb_(std::move(folders)), stream_(stream) {}

    std::optional<Size> probe(const std::string& name) override;
    std::optional<Image> decode(const std::string& name) override { return stb_.decode(name); }
    std::optional<Image> decodeMemory(const uint8_t* data, size_t size) override {
        return stb_.decodeMemory(data, size);
    }

private:
    StbImageLoader stb_;
    const WebAssetStream& stream_;
};

} // namespace stage
