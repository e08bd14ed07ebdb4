#pragma once

// The real executable in a headless run, as QA runs it, and the dump it writes.
#include "ShaadiProcess.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

inline nlohmann::json readDump(const std::filesystem::path& file) {
    std::ifstream in(file);
    return in ? nlohmann::json::parse(in) : nlohmann::json();
}
