#include "services/AssetFolders.h"

#include "core/Log.h"

#include <algorithm>

namespace stage {
namespace {

bool isRegularFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// Whether `candidate` leads to a file inside `folder`, judged where both
// lead once every link is followed: a link in the folder to a file
// elsewhere, or a name that climbs out with "..", is not one of the game's
// files, however it is spelled.
bool leadsInside(const std::filesystem::path& candidate, const std::filesystem::path& folder) {
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(candidate, error);
    if (error)
        return false;
    const std::filesystem::path root = std::filesystem::canonical(folder, error);
    if (error)
        return false;
    const auto [inRoot, inReal] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
    return inRoot == root.end() && inReal != real.end();
}

} // namespace

std::optional<std::filesystem::path> AssetFolders::find(const std::string& name) const {
    if (name.empty())
        return std::nullopt;
    const std::filesystem::path asked(name);
    if (asked.is_absolute() || folders_.empty())
        return isRegularFile(asked) ? std::optional(asked) : std::nullopt;
    for (const auto& folder : folders_) {
        std::filesystem::path candidate = folder / asked;
        if (!isRegularFile(candidate))
            continue;
        if (leadsInside(candidate, folder))
            return candidate;
        log("asset '%s' leads outside the asset folder '%s': not read", name.c_str(),
            folder.c_str());
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> AssetLookup::find(const std::string& name) {
    const auto known = found_.find(name);
    if (known != found_.end())
        return known->second;
    std::optional<std::filesystem::path> path = folders_.find(name);
    if (!path)
        log("missing %s '%s'", kind_.c_str(), name.c_str());
    found_.emplace(name, path);
    return path;
}

} // namespace stage
