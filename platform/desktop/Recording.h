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

    // Empty, or why the recording cannot be made (nothing is recorded then).
    const std::string& error() const { return error_; }
    // The photo key was pressed.
    void photoTaken() { recorder_.command({"shot"}); }
    // Ends the script: the last wait, then the file is closed.
    void finish();

    static std::filesystem::path settingsCopyFor(const std::filesystem::path& file);

private:
    stage::qa::Recorder recorder_;
    stage::SdlRuntime& runtime_;
    javaside::JavaStandIn& java_;
    std::string error_;
};

} // namespace shaadi::desktop
