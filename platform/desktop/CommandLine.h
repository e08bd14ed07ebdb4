#pragma once

#include "platform/javaside/AdsMode.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace shaadi::desktop {

using javaside::AdsMode;

// The QA command line that tests and people share.
struct Options {
    bool headless = false;
    bool draw = false;  // headless: draw every frame (for measuring)
    bool paced = false; // a script played in a real window at 60 frames a second
    std::optional<uint32_t> seed;
    std::filesystem::path script;
    std::optional<long> frames;
    std::filesystem::path settings;
    std::filesystem::path assets;
    std::filesystem::path lookbook; // the kept looks' folder
    int windowWidth = 540, windowHeight = 960;
    // Unless given: family for a player in the window, simulated for QA runs.
    std::optional<AdsMode> ads;
    std::string language; // --lang: en or hi, stored; empty when not given
    std::filesystem::path stats;
    std::optional<uint64_t> monkey; // random play of this many events
    std::filesystem::path record;   // the window's session, written as a QA script
    bool noHints = false;           // no idle hints this run (scripted runs have none either)
    bool hints = false;             // idle hints also in a scripted run (pictures of the hand)
    bool help = false;
    bool version = false;
};

struct ParseResult {
    Options options;
    std::string error; // one clear message naming the bad argument
    bool ok() const { return error.empty(); }
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
std::string usage();

} // namespace shaadi::desktop
