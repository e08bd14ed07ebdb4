#include "platform/desktop/Recording.h"

#include "backends/sdl/SdlRuntime.h"
#include "core/Log.h"
#include "platform/javaside/JavaStandIn.h"
#include "platform/javaside/PlatformTicks.h"
#include "qa/Script.h"

#include <ctime>
#include <fstream>

namespace shaadi::desktop {
namespace {

const char* adsName(AdsMode ads) {
    switch (ads) {
    case AdsMode::Family:
        return "family";
    case AdsMode::Simulated:
        return "simulated";
    case AdsMode::Instant:
        return "instant";
    case AdsMode::Off:
        return "off";
    }
    // Reached only by a value outside the enumerators.
    return "simulated";
}

// In single quotes, as a shell takes a name with spaces (a quote in the
// name closes them, stands escaped and opens them again), so that the
// replay command of the header is safe to paste whatever the name.
std::string quoted(const std::filesystem::path& path) {
    // For example, it's.txt becomes 'it'\''s.txt', which a shell reads back as the one word
    // it's.txt.
    std::string text = "'";
    for (char c : path.string())
        text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return text + "'";
}

bool hasControlCharacter(const std::string& name) {
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return true;
    return false;
}

// Whether the two names lead to one file: the same file where both are
// there (hard links too), else the same place once links are followed.
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    if (std::filesystem::exists(a, error) && std::filesystem::exists(b, error))
        return std::filesystem::equivalent(a, b, error);
    // weakly_canonical also resolves a path whose last parts do not exist yet, which is the usual
    // case for a new recording; if it fails, the plain absolute path is compared.
    const auto real = [](const std::filesystem::path& p) {
        std::error_code ignored;
        const std::filesystem::path resolved = std::filesystem::weakly_canonical(p, ignored);
        return ignored ? std::filesystem::absolute(p, ignored) : resolved;
    };
    return real(a) == real(b);
}

// The settings the session starts with, beside the script: the file as it
// is, or an empty store when there is none yet.
std::string copySettings(const std::filesystem::path& from, const std::filesystem::path& to) {
    // Returns an empty string on success, else the reason. A copy left by an earlier recording is
    // overwritten.
    std::error_code error;
    if (std::filesystem::is_regular_file(from, error)) {
        std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing,
                                   error);
        return error ? error.message() : "";
    }
    std::ofstream out(to, std::ios::trunc);
    out << "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map />\n";
    // Closed before the test, so that a failure to write out the buffer is seen as well.
    out.close();
    return out ? "" : "it cannot be written";
}

std::vector<std::string> header(const std::filesystem::path& file, const RecordedLaunch& launch) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char when[64];
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &local);
    const std::string window =
        std::to_string(launch.windowWidth) + "x" + std::to_string(launch.windowHeight);
    // Seed, window size and ads mode go into the command because the replay has to start as the
    // session did. The file names are written into single lines, which is why problemWith refuses
    // control characters.
    return {
        "Shaadi Prep: a session recorded with --record on " + std::string(when) + ", in a " +
            window + " window.",
        "Replay it from a copy of the settings it started with (a run changes its settings):",
        "  cp " + quoted(SessionRecording::settingsCopyFor(file)) + " /tmp/replay-settings.xml",
        "  shaadi --headless --seed " + std::to_string(launch.seed) + " --window " + window +
            " --ads " + adsName(launch.ads) + " --settings /tmp/replay-settings.xml --script " +
            quoted(file),
        "Waits count whole frames; points are design points (origin bottom-left).",
    };
}

} // namespace

std::filesystem::path SessionRecording::settingsCopyFor(const std::filesystem::path& file) {
    std::filesystem::path copy = file;
    // Only the last extension is replaced: run.txt gives run.settings.xml, and so does a bare run.
    return copy.replace_extension(".settings.xml");
}

std::string SessionRecording::problemWith(const std::filesystem::path& file,
                                          const std::filesystem::path& settings) {
    if (hasControlCharacter(file.string()))
        return "the file name holds a control character (a line break or the like); name the "
               "recording without one";
    if (sameFile(file, settings))
        return quoted(file) + " is the settings file; the recording needs a file of its own";
    // With settings in run.settings.xml, recording into run.txt would make the copy land on the
    // settings themselves, so that name is refused.
    if (sameFile(settingsCopyFor(file), settings))
        return "the copy of the settings kept beside " + quoted(file) +
               " would replace the settings file " + quoted(settings);
    return stage::qa::unwritable(file.string());
}

SessionRecording::SessionRecording(const std::filesystem::path& file, const RecordedLaunch& launch,
                                   stage::SdlRuntime& runtime, javaside::JavaStandIn& java)
    : runtime_(runtime), java_(java) {
    if (!recorder_.open(file, header(file, launch)))
        return;
    // The copy is taken now, before play can change the settings. If it fails, that is only logged
    // and the recording goes on.
    if (std::string why = copySettings(launch.settings, settingsCopyFor(file)); !why.empty())
        stage::log("recording: the settings the session starts with cannot be kept in '%s' (%s)",
                   settingsCopyFor(file).c_str(), why.c_str());
    recorder_.setPlatformHolds([&java] { return java.openCount() > 0; });
    runtime.setInputObserver([this](const stage::WindowInput& e) { recorder_.input(e); });
    java.setAnswerObserver([this](const std::vector<std::string>& words) {
        // The answer is written as a script command with java in front: the words alert and no
        // become "java alert no".
        std::vector<std::string> line{"java"};
        line.insert(line.end(), words.begin(), words.end());
        recorder_.command(line);
    });
    // Counts frames and ignores dt, since the script's waits are in whole frames.
    javaside::PlatformTicks::set(this, [this](double) { recorder_.frame(); });
    stage::log("recording the session into '%s'", file.c_str());
}

SessionRecording::~SessionRecording() {
    finish();
}

void SessionRecording::finish() {
    // Makes a second call harmless, such as the destructor's after an explicit finish.
    if (!recorder_.isOpen())
        return;
    // The hooks hold this pointer, so they come off before the recorder closes and before the
    // object goes.
    javaside::PlatformTicks::remove(this);
    runtime_.setInputObserver(nullptr);
    java_.setAnswerObserver(nullptr);
    recorder_.close();
}

} // namespace shaadi::desktop
