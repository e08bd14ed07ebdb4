#include "scene/Texture.h"

#include "core/Log.h"
#include "services/ImageLoader.h"
#include "services/Services.h"

#include <vector>

namespace stage {

namespace {

// Smaller than this on either side, the inside of a picture is not worth
// the extra quads of drawing it apart from its rim.
constexpr int kSmallestOpaqueSide = 128;

} // namespace

// Row by row, each column's run of opaque pixels ending at the row is a bar
// of a histogram; the largest rectangle under the bars, found with a stack
// of rising bars, is the largest ending at that row.
TexelRect largestOpaqueRect(const Image& image) {
    const int w = image.width, h = image.height;
    TexelRect best;
    if (w < kSmallestOpaqueSide || h < kSmallestOpaqueSide)
        return best;
    std::vector<int> heights(static_cast<size_t>(w) + 1, 0); // a bar of 0 closes each row
    std::vector<int> rising;
    rising.reserve(static_cast<size_t>(w) + 1);
    int64_t bestArea = 0;
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = image.rgba.data() + static_cast<size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x)
            heights[x] = row[x * 4 + 3] == 255 ? heights[x] + 1 : 0;
        rising.clear();
        for (int x = 0; x <= w; ++x) {
            while (!rising.empty() && heights[rising.back()] >= heights[x]) {
                const int barHeight = heights[rising.back()];
                rising.pop_back();
                const int left = rising.empty() ? 0 : rising.back() + 1;
                const int64_t area = int64_t(barHeight) * (x - left);
                if (area > bestArea) {
                    bestArea = area;
                    best = {left, y - barHeight + 1, x - left, barHeight};
                }
            }
            rising.push_back(x);
        }
    }
    if (best.width < kSmallestOpaqueSide || best.height < kSmallestOpaqueSide)
        return {};
    return best;
}

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

TexturePtr TextureCache::get(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end())
        return it->second;
    const std::optional<Size> size = services().images->probe(name);
    if (!size) {
        if (reportedMissing_.insert(name).second)
            log("missing image '%s'", name.c_str());
        // The miss is not cached, so the next call probes again, without logging.
        return nullptr;
    }
    auto texture = std::make_shared<Texture>();
    texture->name = name;
    texture->size = *size;
    textures_[name] = texture;
    return texture;
}

TexturePtr TextureCache::fromImage(const std::string& key, Image image) {
    auto texture = std::make_shared<Texture>();
    texture->name = key;
    texture->size = Size(static_cast<float>(image.width), static_cast<float>(image.height));
    texture->pixels = std::move(image);
    // Replaces an entry with the same key; holders of the old texture keep it.
    textures_[key] = texture;
    return texture;
}

size_t TextureCache::purgeUnused() {
    // A count of 1 is the map's own reference.
    return std::erase_if(textures_, [](const auto& e) { return e.second.use_count() == 1; });
}

void TextureCache::clear() {
    textures_.clear();
    reportedMissing_.clear();
}

} // namespace stage
