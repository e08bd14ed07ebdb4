/*
 * Resolves asset names to files on disk. AssetFolders tries its folders in order and the first
 * match wins; AssetLookup remembers each answer, so a repeated name costs no further search or log
 * line.
 */
#include "services/AssetFolders.h"

#include "core/Log.h"

namespace stage {
namespace {

bool isRegularFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

} // namespace

std::optional<std::filesystem::path> AssetFolders::find(const std::string& name) const {
    if (name.empty())
        return std::nullopt;
    const std::filesystem::path asked(name);
    // Without folders, a relative name is tried against the current directory.
    if (asked.is_absolute() || folders_.empty())
        return isRegularFile(asked) ? std::optional(asked) : std::nullopt;
    for (const auto& folder : folders_) {
        std::filesystem::path candidate = folder / asked;
        if (isRegularFile(candidate))
            return candidate;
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
    // Misses are stored too, so a file added later under that name stays unfound.
    found_.emplace(name, path);
    return path;
}

} // namespace stage
