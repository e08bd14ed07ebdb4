#pragma once

#include "platform/desktop/CommandLine.h"
#include "qa/Recorder.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace stage {
class SdlRuntime;
}

namespace shaadi::javaside {
class JavaStandIn;
}

namespace shaadi::desktop {

// What a replay of a recording must start from, as the recording says in
// its first lines.
struct RecordedLaunch {
    uint32_t seed = 0;
    int windowWidth = 540, windowHeight = 960;
    AdsMode ads = AdsMode::Simulated;
    std::filesystem::path settings; // the settings file the session starts with
};

// `--record FILE`: the player's session in the window written as a QA script
// (see stage::qa::Recorder) that `shaadi --script FILE` replays to the
// same state. The window's input comes as it is handed to the game, the
// stand-in's answers as `java` lines instead of the touches and keys that
// gave them, F12 as `shot`. Beside the script, FILE's name with
// ".settings.xml" keeps the settings the session started with: a replay
// starts from a copy of them. Made before the game launches.
class SessionRecording {
public:
    SessionRecording(const std::filesystem::path& file, const RecordedLaunch& launch,
                     stage::SdlRuntime& runtime, javaside::JavaStandIn& java);
    ~SessionRecording();
    SessionRecording(const SessionRecording&) = delete;
    SessionRecording& operator=(const SessionRecording&) = delete;

    // Empty, or why the recording cannot be made (nothing is recorded then)
    // or was cut short (a full disk), which the log has said.
    const std::string& error() const { return recorder_.error(); }
    // The photo key was pressed.
    void photoTaken() { recorder_.command({"shot"}); }
    // Ends the script: the last wait, then the file is closed.
    void finish();

    static std::filesystem::path settingsCopyFor(const std::filesystem::path& file);
    // Why FILE cannot take the recording of a session on the settings file
    // `settings`, said before the window opens; empty when it can. A name
    // with a control character is refused (a line break would put lines of
    // its own into the script's header), and so is the settings file itself
    // or a name whose settings copy would be it (compared where the names
    // lead, links followed), and a file that has no folder to go to.
    static std::string problemWith(const std::filesystem::path& file,
                                   const std::filesystem::path& settings);

private:
    stage::qa::Recorder recorder_;
    stage::SdlRuntime& runtime_;
    javaside::JavaStandIn& java_;
};

} // namespace shaadi::desktop
