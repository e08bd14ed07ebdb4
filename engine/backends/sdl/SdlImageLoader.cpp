#include "backends/sdl/SdlImageLoader.h"

#include "backends/sdl/SdlSurface.h"
#include "core/Log.h"

#include <SDL.h>
#include <SDL_image.h>

namespace stage {

SdlImageLoader::SdlImageLoader(AssetFolders folders) : folders_(std::move(folders)) {}

std::optional<Size> SdlImageLoader::probe(const std::string& name) {
    Size size;
    if (!findDecodableImage(folders_, name, &size))
        return std::nullopt;
    return size;
}

std::optional<Image> SdlImageLoader::decode(const std::string& name) {
    const auto path = findDecodableImage(folders_, name, nullptr);
    if (!path)
        return std::nullopt;
    auto image = imageFromSurface(IMG_Load(path->c_str()));
    if (!image)
        log("cannot decode image '%s': %s", name.c_str(), IMG_GetError());
    return image;
}

std::optional<Image> SdlImageLoader::decodeMemory(const uint8_t* data, size_t size) {
    if (!mayDecodeInMemory(data, size))
        return std::nullopt;
    SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!stream)
        return std::nullopt;
    return imageFromSurface(IMG_Load_RW(stream, 1));
}

} // namespace stage
