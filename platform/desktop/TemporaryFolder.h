#pragma once

#include <filesystem>
#include <string>

namespace shaadi::desktop {

// A new folder no other run shares, under the system's temporary folder
// and named PREFIX-XXXXXX: where random play and scripted runs keep what
// they make (photos, looks) away from the player's own. On failure the
// path is empty and `error` says why.
struct TemporaryFolder {
    std::filesystem::path path;
    std::string error;
};
TemporaryFolder makeTemporaryFolder(const std::string& prefix);

} // namespace shaadi::desktop
