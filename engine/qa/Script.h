#pragma once

#include <filesystem>
#include <istream>
#include <string>
#include <vector>

namespace stage::qa {

class Harness;

// Why FILE cannot be written, where it shows before anything is played: no
// name, no folder to put it in, a folder in its place, no permission. Empty
// when it can.
std::string unwritable(const std::string& file);

// One parsed line of a QA script.
struct ScriptLine {
    int number = 0;
    std::string command;
    std::vector<std::string> args;
};

// Plays QA scripts: one command a line, `#` starts a comment, a name with
// spaces in double quotes, points in design points (origin bottom-left).
class ScriptRunner {
public:
    static constexpr int kOk = 0;
    static constexpr int kWriteError = 1; // a dump or screenshot could not be written
    static constexpr int kBadLine = 2;
    static constexpr int kExpectFailed = 3;

    explicit ScriptRunner(Harness& harness) : harness_(harness) {}

    // Parses every line first: a bad line (a command unknown or with wrong
    // words, a number out of its range, a dump that could not be written
    // where it is asked for) stops the script before anything runs. A write
    // that fails as it is made stops the script there. Returns the exit
    // code; messages go to the log.
    int run(std::istream& script);
    int runFile(const std::filesystem::path& file);
    bool quitRequested() const { return quit_; }

    // Splits a line into words, honouring double quotes; false on an open quote.
    static bool split(const std::string& line, std::vector<std::string>& words);

private:
    // Empty when the line is well formed.
    std::string check(const ScriptLine& line) const;
    enum class Outcome { Done, ExpectFailed, WriteFailed };
    // The message of a failure is logged.
    Outcome execute(const ScriptLine& line);

    Harness& harness_;
    bool quit_ = false;
};

} // namespace stage::qa
