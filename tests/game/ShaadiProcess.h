#pragma once

// The real executable, as people and scripts run it, with its exit code and
// everything it printed.
#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace shaadi_process {

struct Outcome {
    int code = -1;
    std::string output;
};

// `shaadi --headless --assets <the build's assets> ARGS`, its output and
// standard error together.
inline Outcome run(const std::string& args) {
    const std::string cmd = std::string(SHAADI_TEST_BINARY_DIR) + "/shaadi --headless --assets " +
                            SHAADI_TEST_ASSET_DIR + " " + args + " 2>&1";
    Outcome r;
    FILE* p = popen(cmd.c_str(), "r");
    std::array<char, 512> buf{};
    while (p && fgets(buf.data(), buf.size(), p))
        r.output += buf.data();
    const int status = p ? pclose(p) : -1;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

} // namespace shaadi_process
