#pragma once

#include <functional>
#include <string>

namespace stage {

// One line per message on standard error, prefixed with the time since start.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logLine(const std::string& line);

// Tests and the harness listen to every line (the line without its prefix).
// Returns an id for removeLogListener.
using LogListener = std::function<void(const std::string&)>;
int addLogListener(LogListener listener);
void removeLogListener(int id);

// Silences standard error (listeners still hear everything): for benchmarks.
void setLogToStderr(bool enabled);

} // namespace stage
