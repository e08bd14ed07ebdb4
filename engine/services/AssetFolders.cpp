#include "services/AssetFolders.h"

#include "core/Log.h"
#include "services/Language.h"

#include <algorithm>
#include <fstream>
#include <mutex>
#include <set>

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

// The names a language folder holds pictures for, read once per folder.
class LanguageIndex {
public:
    bool lists(const std::filesystem::path& languageFolder, const std::string& name) {
        std::lock_guard lock(mutex_);
        auto known = indexes_.find(languageFolder);
        if (known == indexes_.end())
            known = indexes_.emplace(languageFolder, read(languageFolder / "index.txt")).first;
        return known->second.count(name) > 0;
    }

    // True the first time a name is told, so a fallback is logged once.
    bool firstTold(const std::filesystem::path& picture) {
        std::lock_guard lock(mutex_);
        return told_.insert(picture).second;
    }

private:
    static std::set<std::string> read(const std::filesystem::path& file) {
        std::set<std::string> names;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);)
            if (!line.empty())
                names.insert(line);
        return names;
    }

    std::mutex mutex_;
    std::map<std::filesystem::path, std::set<std::string>> indexes_;
    std::set<std::filesystem::path> told_;
};

LanguageIndex& languageIndex() {
    static LanguageIndex index;
    return index;
}

// The language's own drawing of a name, where its folder lists one; a
// listed picture that is not there is logged, and the default one is used.
std::optional<std::filesystem::path> inLanguage(const std::filesystem::path& folder,
                                                const std::string& name) {
    if (Language::isDefault())
        return std::nullopt;
    const std::filesystem::path languageFolder = folder / Language::current();
    if (!languageIndex().lists(languageFolder, name))
        return std::nullopt;
    std::filesystem::path candidate = languageFolder / name;
    if (isRegularFile(candidate) && leadsInside(candidate, folder))
        return candidate;
    if (languageIndex().firstTold(candidate))
        log("missing image '%s', the default language's is shown",
            (std::filesystem::path(Language::current()) / name).string().c_str());
    return std::nullopt;
}

} // namespace

std::optional<std::filesystem::path> AssetFolders::find(const std::string& name) const {
    if (name.empty())
        return std::nullopt;
    const std::filesystem::path asked(name);
    if (asked.is_absolute() || folders_.empty())
        return isRegularFile(asked) ? std::optional(asked) : std::nullopt;
    for (const auto& folder : folders_) {
        if (auto translated = inLanguage(folder, name))
            return translated;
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
    // Misses are stored too, so a file added later under that name stays unfound.
    found_.emplace(name, path);
    return path;
}

} // namespace stage
