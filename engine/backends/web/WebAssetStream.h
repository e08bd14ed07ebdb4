#pragma once

#include "core/Math.h"
#include "services/AssetFolders.h"

#include <filesystem>
#include <optional>
#include <string>

namespace stage {

// The assets that arrive while the game runs (stage_packs.js streams them
// into the virtual file system in packs): which files are still on the way,
// their pictures' sizes meanwhile, and whether what the game has asked for
// has all arrived. Asking for a file on the way moves its pack to the front.
//
// The director's scene change waits on sceneMayStart(): a screen built
// while its pictures are on the way is laid out from their sizes, and shown
// only once they are there, with the page's progress bar meanwhile.
class WebAssetStream {
public:
    explicit WebAssetStream(AssetFolders folders) : folders_(std::move(folders)) {}

    // The path the name will have once its pack is there; nothing when no
    // pack brings it (it is there already, or missing for good). Asking
    // counts as wanting it.
    std::optional<std::filesystem::path> onTheWay(const std::string& name) const;
    // The size of a picture on the way, from the packs' index.
    std::optional<Size> pictureSize(const std::string& name) const;

    // True when every file asked for has arrived; otherwise shows the page's
    // progress bar with what has come of them, and hides it once they are
    // all there.
    bool sceneMayStart();

private:
    AssetFolders folders_;
    bool showingProgress_ = false;
};

} // namespace stage
