#pragma once

// The real executable, as people and scripts run it, with its exit code and
// everything it printed.
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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

// `shaadi --assets <the build's assets> ARGS` started without a shell, so
// that an argument may hold any byte (a line break in a file name); in a
// window unless ARGS say --headless (the tests' SDL driver draws it off
// screen). With `fileSizeLimit`, files it writes stop at that many bytes,
// as on a full disk (RLIMIT_FSIZE; the signal that would kill it ignored).
// With `secondsAllowed`, a run that has not ended by then is killed (its
// code is then -1, as for any death by a signal).
// With `terminateAfter`, it is sent SIGTERM once that many seconds have
// gone by (as a desktop's log-out or `kill` would).
inline Outcome runArgs(const std::vector<std::string>& args, long fileSizeLimit = -1,
                       unsigned secondsAllowed = 0, double terminateAfter = 0) {
    std::vector<std::string> words = {std::string(SHAADI_TEST_BINARY_DIR) + "/shaadi", "--assets",
                                      SHAADI_TEST_ASSET_DIR};
    words.insert(words.end(), args.begin(), args.end());
    int channel[2];
    if (::pipe(channel) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(channel[1], 1);
        ::dup2(channel[1], 2);
        ::close(channel[0]);
        ::close(channel[1]);
        if (fileSizeLimit >= 0) {
            const rlimit limit{static_cast<rlim_t>(fileSizeLimit),
                               static_cast<rlim_t>(fileSizeLimit)};
            ::signal(SIGXFSZ, SIG_IGN);
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (secondsAllowed > 0)
            ::alarm(secondsAllowed); // kept across exec; SIGALRM ends the program
        std::vector<char*> argv;
        for (std::string& w : words)
            argv.push_back(w.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(channel[1]);
    Outcome r;
    std::array<char, 512> buf{};
    const auto terminateAt =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(terminateAfter);
    bool terminated = terminateAfter <= 0;
    for (;;) {
        pollfd ready{channel[0], POLLIN, 0};
        if (::poll(&ready, 1, terminated ? -1 : 50) > 0) {
            const ssize_t n = ::read(channel[0], buf.data(), buf.size());
            if (n <= 0)
                break;
            r.output.append(buf.data(), static_cast<size_t>(n));
        }
        if (!terminated && std::chrono::steady_clock::now() >= terminateAt) {
            ::kill(pid, SIGTERM);
            terminated = true;
        }
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

} // namespace shaadi_process
