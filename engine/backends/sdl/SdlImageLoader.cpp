#include "backends/sdl/SdlImageLoader.h"

#include "backends/sdl/SdlSurface.h"
#include "core/Log.h"

#include <SDL.h>
#include <SDL_image.h>

namespace stage {

// SDL2_image sets up its decoders here, on the thread that makes the
// loader, so that a worker decoding beside it never does.
SdlImageLoader::SdlImageLoader(AssetFolders folders) : folders_(std::move(folders)) {
    IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG);
}

std::optional<Size> SdlImageLoader::probe(const std::string& name) {
    Size size;
    if (!findDecodableImage(folders_, name, &size))
        return std::nullopt;
    return size;
}

namespace {

// What a decode of a file gives: its pixels, or SDL2_image's reason why not.
SdlImageLoader::Decoded decodeAt(const std::filesystem::path& path) {
    SdlImageLoader::Decoded d;
    d.image = imageFromSurface(IMG_Load(path.c_str()));
    if (!d.image)
        d.error = IMG_GetError();
    return d;
}

} // namespace

std::optional<Image> SdlImageLoader::decode(const std::string& name) {
    std::shared_future<Decoded> ready;
    {
        std::lock_guard lock(mutex_);
        if (auto found = prefetched_.find(name); found != prefetched_.end()) {
            ready = found->second;
            prefetched_.erase(found);
        }
    }
    if (!ready.valid()) {
        const auto path = findDecodableImage(folders_, name, nullptr);
        if (!path)
            return std::nullopt;
        return report(name, decodeAt(*path));
    }
    return report(name, ready.get());
}

// The files are found (and a refusal logged) here, on the caller's thread;
// the worker only decodes and logs nothing, since the log's listeners are
// the main thread's.
void SdlImageLoader::prefetch(const std::vector<std::string>& names) {
    if (worker_.valid())
        worker_.wait(); // one batch at a time
    std::vector<std::pair<std::filesystem::path, std::promise<Decoded>>> jobs;
    {
        std::lock_guard lock(mutex_);
        for (const std::string& name : names) {
            if (prefetched_.count(name))
                continue;
            std::promise<Decoded> promise;
            prefetched_[name] = promise.get_future().share();
            const auto path = findDecodableImage(folders_, name, nullptr);
            if (path)
                jobs.emplace_back(*path, std::move(promise));
            else
                promise.set_value({}); // missing or refused: said already
        }
    }
    worker_ = std::async(std::launch::async, [jobs = std::move(jobs)]() mutable {
        for (auto& [path, promise] : jobs)
            promise.set_value(decodeAt(path));
    });
}

std::optional<Image> SdlImageLoader::report(const std::string& name, Decoded decoded) const {
    if (!decoded.error.empty())
        log("cannot decode image '%s': %s", name.c_str(), decoded.error.c_str());
    return std::move(decoded.image);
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
