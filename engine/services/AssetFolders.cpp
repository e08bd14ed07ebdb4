#include "services/AssetFolders.h"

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
    if (asked.is_absolute() || folders_.empty())
        return isRegularFile(asked) ? std::optional(asked) : std::nullopt;
    for (const auto& folder : folders_) {
        std::filesystem::path candidate = folder / asked;
        if (isRegularFile(candidate))
            return candidate;
    }
    return std::nullopt;
}

} // namespace stage
