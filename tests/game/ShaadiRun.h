#pragma once

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// The real executable in a headless run, as QA runs it.
struct ShaadiRun {
    int code = -1;
    std::string output;
};

inline ShaadiRun runShaadi(const std::string& args) {
    const std::string cmd = std::string(SHAADI_TEST_BINARY_DIR) + "/shaadi --headless --assets " +
                            SHAADI_TEST_ASSET_DIR + " " + args + " 2>&1";
    ShaadiRun r;
    FILE* p = popen(cmd.c_str(), "r");
    std::array<char, 512> buf{};
    while (p && fgets(buf.data(), buf.size(), p))
        r.output += buf.data();
    const int status = p ? pclose(p) : -1;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

inline nlohmann::json readDump(const std::filesystem::path& file) {
    std::ifstream in(file);
    return in ? nlohmann::json::parse(in) : nlohmann::json();
}
