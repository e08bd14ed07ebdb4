#pragma once

#include "platform/desktop/CommandLine.h"
#include "runtime/Application.h"

#include <cstdint>
#include <filesystem>
#include <memory>

namespace shaadi::desktop {

// The game's one application object, as the desktop build launches it; the
// seed is the run's, from which the grown-ups' gate draws its numbers.
std::unique_ptr<stage::Application> makeGameApplication(AdsMode ads, uint32_t seed);

// Tells the QA tools what the game is made of: its shared variables (for the
// dump and expect-state) and its screens' class names (for random play).
// makeGameApplication does it; in-process game tests call it themselves.
void registerGameForQa();

// Where the game's pictures and sounds may be, besides --assets.
struct AssetPlaces {
    std::filesystem::path executable; // the program running (see runningExecutable)
    // Relative to the executable's folder, as installed: ../share/shaadi-prep/assets.
    std::filesystem::path installed;
    std::filesystem::path build; // the build's own asset folder
};

// The program running, wherever it was started from (also through PATH or
// a desktop entry, where argv[0] is a bare name): /proc/self/exe, else
// argv[0] as given.
std::filesystem::path runningExecutable(const char* argv0);

// --assets, else "assets" beside the executable (a build folder), else the
// installed folder relative to it; where neither is there, the build's own
// asset folder for the build's own executable, else the installed folder
// (which the launch then names as missing).
std::filesystem::path findAssets(const Options& options, const AssetPlaces& places);

// Keeps glibc from serving large buffers (pictures' pixels) from its heaps,
// where freed they leave holes it never gives back, and from handing the
// heap's top back after each of the GL driver's scratch buffers: run() does
// it first, and so must anything that plays the game in-process for long.
void tuneTheHeap();

// Runs the game as the options say; returns the process's exit code.
int run(const Options& options, const AssetPlaces& places);

} // namespace shaadi::desktop
