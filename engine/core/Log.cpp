/*
 * Formats messages, stamps them for stderr with the seconds since the log's state was first used,
 * and hands them unstamped to the listeners. One shared state, created on first use, is guarded by
 * its mutex.
 */
#include "core/Log.h"

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace stage {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, LogListener>> listeners;
    int nextId = 1;
    bool toStderr = true;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

LogState& state() {
    static LogState s;
    return s;
}

} // namespace

void logLine(const std::string& line) {
    LogState& s = state();
    // Listeners are copied under the lock and called after it is released, so one may itself log
    // or add and remove listeners without deadlock.
    std::vector<LogListener> listeners;
    {
        std::lock_guard lock(s.mutex);
        if (s.toStderr) {
            const double t =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - s.start).count();
            std::fprintf(stderr, "[%9.3f] %s\n", t, line.c_str());
        }
        for (auto& [id, l] : s.listeners)
            listeners.push_back(l);
    }
    for (auto& l : listeners)
        l(line);
}

void log(const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    // A message longer than 1023 bytes is cut to fit; text passed straight to logLine is not.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    logLine(buffer);
}

int addLogListener(LogListener listener) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.listeners.emplace_back(s.nextId, std::move(listener));
    return s.nextId++;
}

void removeLogListener(int id) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [id](const auto& e) { return e.first == id; });
}

void setLogToStderr(bool enabled) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.toStderr = enabled;
}

} // namespace stage
