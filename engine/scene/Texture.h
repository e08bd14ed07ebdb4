#pragma once

#include "core/Math.h"
#include "services/GpuTexture.h"
#include "services/Image.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

namespace stage {

// A picture the stage can show: its name and size, known from the image
// file without a renderer. The drawer uploads it on first use.
struct Texture {
    std::string name;
    Size size;
    // Pixels made in memory (text, embedded particle pictures); images
    // from files are decoded when the renderer first needs them.
    std::optional<Image> pixels;
    std::shared_ptr<GpuTexture> gpu;
};

using TexturePtr = std::shared_ptr<Texture>;

// Textures by image name. A missing file is logged once by name and gives
// no texture.
class TextureCache {
public:
    static TextureCache& instance();

    TexturePtr get(const std::string& name);
    TexturePtr fromImage(const std::string& key, Image image);
    // Drops the textures that nothing but the cache holds (after a scene
    // change), so memory does not grow from scene to scene.
    size_t purgeUnused();
    void clear();
    size_t size() const { return textures_.size(); }

private:
    std::unordered_map<std::string, TexturePtr> textures_;
    std::set<std::string> reportedMissing_;
};

} // namespace stage
