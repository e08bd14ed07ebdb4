#include "backends/sdl/SdlImageLoader.h"

#include "backends/sdl/SdlSurface.h"
#include "core/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdint>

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

// The pixels of image bytes in memory, or SDL2_image's reason why not.
SdlImageLoader::Decoded decodeBytes(const std::vector<uint8_t>& bytes) {
    SdlImageLoader::Decoded d;
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) {
        d.error = "the file is larger than 2 GB";
        return d;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    d.image = stream ? imageFromSurface(IMG_Load_RW(stream, 1)) : std::nullopt;
    if (!d.image)
        d.error = IMG_GetError();
    return d;
}

// What a decode of a file gives: its pixels, or why not. The file is
// opened once, for its header and its bytes together.
SdlImageLoader::Decoded decodeAt(const std::filesystem::path& path) {
    ImageFile file = readImageFile(path);
    if (!file.refusal.empty()) {
        SdlImageLoader::Decoded refused;
        refused.refusal = std::move(file.refusal);
        return refused;
    }
    return decodeBytes(file.bytes);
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
    if (ready.valid())
        return report(name, ready.get());
    const auto bytes = readDecodableImage(folders_, name);
    if (!bytes)
        return std::nullopt;
    return report(name, decodeBytes(*bytes));
}

// The files are found here, on the caller's thread; the worker only reads
// and decodes them and logs nothing, since the log's listeners are the main
// thread's: a refusal or a failure is logged when the picture is asked for.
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
            if (const auto path = folders_.find(name))
                jobs.emplace_back(*path, std::move(promise));
            else
                promise.set_value({}); // missing: said when it is looked up
        }
    }
    worker_ = std::async(std::launch::async, [jobs = std::move(jobs)]() mutable {
        for (auto& [path, promise] : jobs)
            promise.set_value(decodeAt(path));
    });
}

std::optional<Image> SdlImageLoader::report(const std::string& name, Decoded decoded) const {
    if (!decoded.refusal.empty())
        log("image '%s' is not decoded: %s", name.c_str(), decoded.refusal.c_str());
    else if (!decoded.error.empty())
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
