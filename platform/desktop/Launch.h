#pragma once

#include "platform/desktop/CommandLine.h"
#include "runtime/Application.h"

#include <filesystem>
#include <memory>

namespace shaadi::desktop {

// The game's one application object, as the desktop build launches it.
std::unique_ptr<stage::Application> makeGameApplication(AdsMode ads);

// Tells the QA tools what the game is made of: its shared variables (for the
// dump and expect-state) and its screens' class names (for random play).
// makeGameApplication does it; in-process game tests call it themselves.
void registerGameForQa();

// Where the game's pictures and sounds are: --assets, else next to the
// executable, else the build's own asset folder.
std::filesystem::path findAssets(const Options& options, const char* argv0,
                                 const char* buildAssetDir);

// Runs the game as the options say; returns the process's exit code.
int run(const Options& options, const char* argv0, const char* buildAssetDir);

} // namespace shaadi::desktop
