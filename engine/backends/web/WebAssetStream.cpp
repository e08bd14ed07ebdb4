/*
 * Looks files up in the packs' index by their full paths, to tell which are still on the way and
 * how large their pictures will be, and holds back a scene while something asked for is
 * outstanding.
 */
#include "backends/web/WebAssetStream.h"

#include "backends/web/WebJs.h"

namespace stage {
namespace {

enum FileState { kNoPack = 0, kOnTheWay = 1, kThere = 2 };

} // namespace

std::optional<std::filesystem::path> WebAssetStream::onTheWay(const std::string& name) const {
    if (name.empty())
        return std::nullopt;
    const std::filesystem::path asked(name);
    std::vector<std::filesystem::path> candidates;
    // Joining a folder to an absolute path gives that path again, so an absolute name is merely
    // asked about more than once.
    if (asked.is_absolute() || folders_.folders().empty())
        candidates.push_back(asked);
    for (const auto& folder : folders_.folders())
        candidates.push_back(folder / asked);
    for (const auto& path : candidates)
        if (stage_packs_file(path.c_str(), nullptr, nullptr) == kOnTheWay)
            return path;
    return std::nullopt;
}

std::optional<Size> WebAssetStream::pictureSize(const std::string& name) const {
    const auto path = onTheWay(name);
    if (!path)
        return std::nullopt;
    int width = 0, height = 0;
    stage_packs_file(path->c_str(), &width, &height);
    if (width <= 0 || height <= 0)
        return std::nullopt;
    return Size(static_cast<float>(width), static_cast<float>(height));
}

bool WebAssetStream::sceneMayStart() {
    const double arrived = stage_packs_waiting();
    const bool waiting = arrived >= 0;
    // A negative figure means nothing is awaited; the -1 goes out once, on the first call after a
    // wait.
    if (waiting || showingProgress_)
        stage_packs_show_wait(waiting ? arrived : -1);
    showingProgress_ = waiting;
    return !waiting;
}

} // namespace stage
