#pragma once

#include "app/keepsakes/folder/FolderLookStore.h"
#include "platform/desktop/CommandLine.h"

#include <filesystem>
#include <memory>

namespace shaadi::desktop {

// The folder of this run's kept looks: --lookbook DIR; else beside the
// settings file the run uses ("lookbook" beside the player's own,
// "NAME-lookbook" beside a --settings NAME.xml); a scripted run or random
// play without --settings gets a fresh temporary folder, never the player's.
std::filesystem::path lookbookFolder(const Options& o, const std::filesystem::path& settingsFile);

// The desktop's lookbook: the folder store with SDL_image's PNG codec,
// installed for the game while it lives; every keep is on disk when it goes.
// Without a folder the game keeps its looks in memory.
class DesktopLookbook {
public:
    explicit DesktopLookbook(const std::filesystem::path& folder);
    ~DesktopLookbook();
    DesktopLookbook(const DesktopLookbook&) = delete;
    DesktopLookbook& operator=(const DesktopLookbook&) = delete;

private:
    std::unique_ptr<keepsakes::FolderLookStore> store_;
};

// The dump's `lookbook` (the kept looks, newest first) and the script
// commands `keep` (what the running screen's keep button does, waiting
// until it is on disk) and `wear N` (the Nth newest look worn again).
void registerLookbookForQa();

} // namespace shaadi::desktop
