/*
 * Shares one texture per name through a map. get() only probes a file for its size, while
 * fromImage() stores pixels already in memory, which later get() calls with that key then find.
 */
#include "scene/Texture.h"

#include "core/Log.h"
#include "services/ImageLoader.h"
#include "services/Services.h"

namespace stage {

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
