#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace stage {

// The folders where images and sounds are looked up by name, searched in
// order; the first folder holding the name wins.
class AssetFolders {
public:
    AssetFolders() = default;
    explicit AssetFolders(std::vector<std::filesystem::path> folders)
        : folders_(std::move(folders)) {}

    // The full path of a name: an absolute name stands for itself, and with
    // no folders a relative name is taken from the working folder.
    std::optional<std::filesystem::path> find(const std::string& name) const;
    const std::vector<std::filesystem::path>& folders() const { return folders_; }

private:
    std::vector<std::filesystem::path> folders_;
};

} // namespace stage
