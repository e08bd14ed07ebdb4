#pragma once

#include "services/AssetFolders.h"
#include "services/ImageHeader.h"
#include "services/ImageLoader.h"

#include <filesystem>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <vector>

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
    // One worker thread decodes them in order; decode waits for a picture
    // still on its way.
    void prefetch(const std::vector<std::string>& names) override;

    const AssetFolders& folders() const { return folders_; }

    // A file decoded: its pixels, or why not (its header refused, or the
    // decoder failed).
    struct Decoded {
        std::optional<Image> image;
        std::string refusal;
        std::string error;
    };

private:
    std::optional<Image> report(const std::string& name, Decoded decoded) const;

    AssetFolders folders_;
    std::mutex mutex_;
    std::map<std::string, std::shared_future<Decoded>> prefetched_;
    // The worker; its destructor waits for it, so it never outlives the loader.
    std::future<void> worker_;
};

} // namespace stage
