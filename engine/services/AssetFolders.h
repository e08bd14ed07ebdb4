#pragma once

#include <filesystem>
#include <map>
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
    // no folders a relative name is taken from the working folder. A name
    // found in a folder must lead to a file inside it (links followed): one
    // that leads out is not read, with a log line.
    std::optional<std::filesystem::path> find(const std::string& name) const;
    const std::vector<std::filesystem::path>& folders() const { return folders_; }

private:
    std::vector<std::filesystem::path> folders_;
};

// Files of one kind looked up by name once and remembered: a missing one
// is logged once by name ("missing sound 'X'"), however often it is asked for.
class AssetLookup {
public:
    AssetLookup(AssetFolders folders, std::string kind)
        : folders_(std::move(folders)), kind_(std::move(kind)) {}

    std::optional<std::filesystem::path> find(const std::string& name);

private:
    AssetFolders folders_;
    std::string kind_;
    std::map<std::string, std::optional<std::filesystem::path>> found_;
};

} // namespace stage
