#pragma once

#include "platform/desktop/CommandLine.h"
#include "platform/files/FolderLookStore.h"

#include <filesystem>
#include <memory>

namespace shaadi::desktop {

// The folder of this run's kept looks: --lookbook DIR; else beside the
// settings file the run uses ("lookbook" beside the player's own,
// "NAME-lookbook" beside a --settings NAME.xml); random play, and a scripted
// run without --settings, get a fresh temporary folder that goes with the run.
struct LookbookFolder {
    std::filesystem::path path;
    bool temporary = false;
};
LookbookFolder lookbookFolder(const Options& o, const std::filesystem::path& settingsFile);

// The desktop's lookbook: the folder store with SDL_image's PNG codec,
// installed for the game while it lives; every keep is on disk when it goes.
// Without a folder the game keeps its looks in memory.
class DesktopLookbook {
public:
    // A temporary folder goes with the run.
    explicit DesktopLookbook(const std::filesystem::path& folder, bool temporary = false);
    ~DesktopLookbook();
    DesktopLookbook(const DesktopLookbook&) = delete;
    DesktopLookbook& operator=(const DesktopLookbook&) = delete;

private:
    std::unique_ptr<keepsakes::FolderLookStore> store_;
    bool temporary_ = false;
};

// The dump's `lookbook` (the kept looks, newest first) and the script
// commands `keep` (what the running screen's keep button does, waiting
// until it is on disk), `open [N]` (the lookbook, with the Nth newest look
// opened large) and `wear N` (the Nth newest look worn again).
void registerLookbookForQa();

} // namespace shaadi::desktop
