// The QA command line as people and scripts use it: the real executable.
#include "ShaadiProcess.h"

#include <SDL.h>
#include <SDL_image.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

namespace {

using shaadi_process::Outcome;

Outcome shaadi(const std::string& args) {
    return shaadi_process::run(args);
}

// The process id keeps test processes that run side by side apart. Within one process each call
// gives the same folder, so a test removes it at its end to leave nothing for the next.
std::filesystem::path tempDir() {
    auto d = std::filesystem::temp_directory_path() / ("shaadi-cli-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
}

// The unnamed stream closes at the end of the statement, so the text is written out before the
// game starts. A file already there is replaced.
void write(const std::filesystem::path& f, const std::string& text) {
    std::ofstream(f) << text;
}

} // namespace

TEST(CommandLine, ScriptWaitsDumpsAndTakesAScreenshot) {
    const auto dir = tempDir();
    write(dir / "walk.txt", "# a short walk\nwait 0.5\ntap 384 512\nexpect-scene Loading_Screen\n"
                            "expect-setting PosterNo 0\nexpect-state i5_Height 120\ndump " +
                                (dir / "d.json").string() + "\nscreenshot " +
                                (dir / "s.png").string() + "\n");
    const Outcome r = shaadi("--seed 3 --settings " + (dir / "settings.xml").string() +
                             " --script " + (dir / "walk.txt").string());
    // The assertion ends the test here because the dump and the screenshot need not exist after a
    // failed run, and parsing a missing file throws.
    ASSERT_EQ(r.code, 0) << r.output;

    const auto dump = nlohmann::json::parse(std::ifstream(dir / "d.json"));
    // Of the commands before the dump only the wait moves the clock: the tap and the expectations
    // leave it at 0.5.
    EXPECT_NEAR(dump["time"].get<double>(), 0.5, 1e-9);
    EXPECT_EQ(dump["scene"], "Loading_Screen");
    EXPECT_EQ(dump["settings"]["PosterNo"], 0);
    EXPECT_EQ(dump["state"]["isIphone5"], true);
    for (const char* key :
         {"scene", "transition", "tree", "settings", "state", "audio", "java", "urls"})
        EXPECT_TRUE(dump.contains(key)) << key;

    SDL_Surface* loaded = IMG_Load((dir / "s.png").string().c_str());
    ASSERT_NE(loaded, nullptr);
    // Fixes the layout at four bytes per pixel in the order red, green, blue, alpha, whatever the
    // PNG holds; the byte reads below rely on it.
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(shot->w, 540);
    EXPECT_EQ(shot->h, 960);
    // At 0.5 s the loading screen's splash fills the window: no black anywhere
    // along the middle column, whose colours vary.
    const auto* px = static_cast<const uint8_t*>(shot->pixels);
    int lit = 0, distinct = 0;
    // Starting from 0, which is black, makes a lit first sample count as a change.
    uint32_t previous = 0;
    for (int y = 0; y < shot->h; y += 40) {
        // Rows may be padded, so they step by the pitch in bytes; 270 is the middle of 540
        // columns.
        const uint8_t* p = px + y * shot->pitch + 270 * 4;
        const uint32_t rgb = (p[0] << 16) | (p[1] << 8) | p[2];
        // The channels must add up to more than 60 of 765: 20, 20, 20 still counts as black, 21,
        // 20, 20 is lit.
        lit += (p[0] + p[1] + p[2]) > 60;
        distinct += rgb != previous;
        previous = rgb;
    }
    // Rounds up to the number of rows sampled: for 960, rows 0 to 920 in steps of 40 make (960 +
    // 39) / 40 = 24, so each one must be lit.
    EXPECT_EQ(lit, (shot->h + 39) / 40);
    EXPECT_GT(distinct, 5);
    SDL_FreeSurface(shot);
    std::filesystem::remove_all(dir);
}

// --lang is stored: the next launch without it plays in the same language.
TEST(CommandLine, TheLanguageGivenIsStoredForTheNextLaunch) {
    const auto dir = tempDir();
    const std::string settings = " --settings " + (dir / "settings.xml").string();
    write(dir / "hindi.txt", "wait 0.2\nexpect-setting language 2\n");
    write(dir / "english.txt", "wait 0.2\nexpect-setting language 1\n");
    Outcome r = shaadi("--lang hi" + settings + " --script " + (dir / "hindi.txt").string());
    ASSERT_EQ(r.code, 0) << r.output;
    // Without --lang the 2 the script expects has to come from the settings file. substr(1) drops
    // the leading space, as nothing stands before it here.
    r = shaadi(settings.substr(1) + " --script " + (dir / "hindi.txt").string());
    EXPECT_EQ(r.code, 0) << r.output;
    r = shaadi("--lang en" + settings + " --script " + (dir / "english.txt").string());
    EXPECT_EQ(r.code, 0) << r.output;
    std::filesystem::remove_all(dir);
}

// Exit code 2 means the input was refused; tests further down expect 1 for a file that cannot be
// written and 3 for an expectation that fails.
TEST(CommandLine, BadInputExitsTwoNamingWhatIsWrong) {
    const auto dir = tempDir();
    write(dir / "bad.txt", "wait 0.1\n\ntap 10 ten\n");
    struct Case {
        std::string args, says;
    } cases[] = {
        {"--script " + (dir / "bad.txt").string(), "script line 3"},
        {"--frames many", "--frames"},
        {"--window 540by960", "--window"},
        {"--ads sometimes", "--ads"},
        {"--lang fr", "--lang"},
        {"--bogus", "--bogus"},
        {"--monkey 0", "--monkey takes a number of events from 1 to 1000000000"},
        {"--monkey many", "--monkey takes"},
        {"--monkey 10 --frames 5", "--monkey plays by itself"},
    };
    for (const auto& c : cases) {
        const Outcome r = shaadi("--settings " + (dir / "settings.xml").string() + " " + c.args);
        EXPECT_EQ(r.code, 2) << c.args;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << ": " << r.output;
    }
    std::filesystem::remove_all(dir);
}

// Each script puts a good dump before one bad line. If lines were checked only as they ran,
// early.json would exist by the time the bad one was met.
TEST(CommandLine, ABadScriptLineIsFoundBeforeAnyLineRuns) {
    const auto dir = tempDir();
    const auto early = dir / "early.json";
    std::filesystem::create_directories(dir / "a-folder");
    // Ranges are tried just outside their ends, such as 86401 against 86400 or 10001 against
    // 10000, and with fractions where a whole number is due.
    struct Case {
        std::string line, says;
    } cases[] = {
        {"wait nan", "wait takes a time from 0 to 86400 seconds"},
        {"wait inf", "wait takes a time from 0 to 86400 seconds"},
        {"wait -1", "wait takes a time from 0 to 86400 seconds"},
        {"wait 86401", "wait takes a time from 0 to 86400 seconds"},
        {"wait 1e400", "'1e400' is not a number"},
        {"tap nan 10", "points are finite"},
        {"move 10 1e30", "points are finite"},
        {"drag 0 0 10 10 0", "drag takes 1 to 10000 steps"},
        {"drag 0 0 10 10 10001", "drag takes 1 to 10000 steps"},
        {"drag 0 0 10 10 2.5", "drag takes 1 to 10000 steps"},
        {"tap-image menu.png 0", "the image number is a whole number from 1 to 10000"},
        {"press-image menu.png 10001", "the image number is a whole number from 1 to 10000"},
        {"tap-image menu.png 1.5", "the image number is a whole number from 1 to 10000"},
        {"type-key tab", "type-key takes backspace, done or cancel"},
        {"type-key", "'type-key' takes 1 argument(s)"},
        {"type Priya Rahul", "'type' takes 1 argument(s)"},
        {"java fly", "java: unknown command 'fly'"},
        {"java", "java: unknown command ''"},
        {"java alert maybe", "java alert: answer yes, no or dismiss"},
        {"java close-ad now", "java close-ad takes no more words"},
        {"expect-state NoSuchVariable 1", "no shared variable 'NoSuchVariable'"},
        {"dump " + (dir / "no-such-folder" / "d.json").string(), "no folder"},
        {"dump " + (dir / "a-folder").string(), "is a folder"},
        {"screenshot " + (dir / "no-such-folder" / "s.png").string(), "no folder"},
        {"dump \"\"", "a file name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        write(dir / "bad.txt", "dump " + early.string() + "\n" + c.line + "\n");
        const Outcome r = shaadi("--settings " + (dir / "settings.xml").string() + " --script " +
                                 (dir / "bad.txt").string());
        EXPECT_EQ(r.code, 2) << r.output;
        EXPECT_NE(r.output.find("script line 2: "), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        EXPECT_FALSE(std::filesystem::exists(early)) << "the first line ran";
        // If a case did run its first line, the file must go or the cases after it would fail too.
        // Removing a file that is not there is no error.
        std::filesystem::remove(early);
    }
    std::filesystem::remove_all(dir);
}

TEST(CommandLine, AScriptOrFrameCountThatCannotServeExitsTwo) {
    const auto dir = tempDir();
    // 2147483648 is one above the largest signed 32-bit integer, so it must be refused rather than
    // wrap to a negative count.
    struct Case {
        std::string args, says;
    } cases[] = {
        {"--script " + dir.string(), "is a folder"},
        {"--script \"\"", "--script needs a file"},
        {"--script " + (dir / "missing.txt").string(), "cannot be read"},
        {"--frames -1", "--frames takes a whole number from 0 to 2147483647"},
        {"--frames 2147483648", "--frames takes a whole number from 0 to 2147483647"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome r = shaadi("--settings " + (dir / "settings.xml").string() + " " + c.args);
        EXPECT_EQ(r.code, 2) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
    std::filesystem::remove_all(dir);
}

TEST(CommandLine, ADumpOrScreenshotThatCannotBeWrittenExitsOneAndStopsTheScript) {
    const auto dir = tempDir();
    for (const char* command : {"dump", "screenshot"}) {
        SCOPED_TRACE(command);
        const auto after = dir / "after.json";
        // /dev/full opens for writing but fails each write as if the disk were full, so the
        // trouble shows only while the script runs: code 1, not 2. The second dump would leave
        // after.json if the script went on.
        write(dir / "full.txt", std::string(command) + " /dev/full\ndump " + after.string() + "\n");
        const Outcome r = shaadi("--settings " + (dir / "settings.xml").string() + " --script " +
                                 (dir / "full.txt").string());
        EXPECT_EQ(r.code, 1) << r.output;
        EXPECT_NE(r.output.find("script line 1: " + std::string(command) +
                                " '/dev/full' could not be written"),
                  std::string::npos)
            << r.output;
        EXPECT_FALSE(std::filesystem::exists(after));
    }
    std::filesystem::remove_all(dir);
}

TEST(CommandLine, AFailedExpectationExitsThree) {
    const auto dir = tempDir();
    // An unknown scene name is not refused when the script is read; it only fails to match, so the
    // code is 3 and not 2.
    write(dir / "expect.txt", "wait 0.1\nexpect-scene NoSuchScreen\n");
    const Outcome r = shaadi("--settings " + (dir / "settings.xml").string() + " --script " +
                             (dir / "expect.txt").string());
    EXPECT_EQ(r.code, 3) << r.output;
    EXPECT_NE(r.output.find("line 2"), std::string::npos) << r.output;
    std::filesystem::remove_all(dir);
}
