// The recorder's numbers: what it writes, the script reader reads back to
// the very frame and view point the session had.
#include "EngineTest.h"
#include "qa/Harness.h"
#include "qa/Recorder.h"
#include "qa/Script.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <unistd.h>

using stage::Vec2;
using stage::WindowInput;
using stage::qa::Recorder;

namespace {

// As the script reader takes a number: a double read, kept as a float.
float asRead(const std::string& text) {
    return static_cast<float>(std::stod(text));
}

} // namespace

class RecorderTest : public EngineTest {};

TEST_F(RecorderTest, PointsComeBackToTheSameViewCoordinatesInWindowsOfEveryShape) {
    std::mt19937 random(5);
    for (const stage::Size window :
         {stage::Size{540, 960}, stage::Size{1080, 2340}, stage::Size{1280, 720},
          stage::Size{768, 1024}, stage::Size{333, 777}}) {
        director().setWindowSize(window);
        const stage::Size frame = director().frameSize();
        int exact = 0, tries = 0;
        for (int i = 0; i < 2000; ++i) {
            // Whole points (a mouse), fractions (a finger), the edges.
            const float u = static_cast<float>(random() % 100001) / 100000;
            const float v = static_cast<float>(random() % 100001) / 100000;
            Vec2 view{u * frame.width, v * frame.height};
            if (i % 3 == 0)
                view = {std::round(view.x), std::round(view.y)};
            if (i == 0)
                view = {0, 0};
            if (i == 1)
                view = {frame.width, frame.height};
            const auto [x, y] = Recorder::designPointFor(view);
            const Vec2 back = stage::qa::Harness::viewOf(std::stod(x), std::stod(y));
            ++tries;
            exact += back.x == view.x && back.y == view.y;
        }
        EXPECT_EQ(exact, tries) << window.width << "x" << window.height;
    }
    director().setWindowSize({540, 960});
    EXPECT_EQ(Recorder::designPointFor({270, 480}),
              std::make_pair(std::string("384"), std::string("512")));
}

TEST_F(RecorderTest, WaitsCountWholeFrames) {
    for (uint64_t frames :
         {1ull, 2ull, 7ull, 59ull, 60ull, 61ull, 299ull, 1234ull, 9999ull, 10000ull}) {
        const std::string wait = Recorder::waitFor(frames);
        ASSERT_EQ(wait.rfind("wait ", 0), 0u);
        EXPECT_EQ(std::lround(static_cast<double>(asRead(wait.substr(5))) * 60),
                  static_cast<long>(frames))
            << wait;
    }
    EXPECT_EQ(Recorder::waitFor(60), "wait 1");
    EXPECT_EQ(Recorder::waitFor(30), "wait 0.5");
}

// What the platform's overlay takes is left out; a key pressed and released
// in one frame is one `key` line, held over frames it is two; a long pause
// is split into waits the reader takes.
TEST_F(RecorderTest, TheScriptHasTheGamesInputAtItsFramesAndLeavesOutWhatThePlatformHeld) {
    director().setWindowSize({540, 960});
    const auto file = std::filesystem::temp_directory_path() /
                      ("stage-recorder-" + std::to_string(::getpid()) + ".txt");
    bool modal = false;
    {
        Recorder r;
        ASSERT_TRUE(r.open(file, {"a test"}));
        r.setPlatformHolds([&] { return modal; });
        using K = WindowInput::Kind;
        r.input({K::Down, {270, 480}, {}});
        r.frame();
        r.input({K::Move, {271.5f, 480}, {}});
        r.input({K::Up, {271.5f, 480}, {}});
        r.input({K::KeyDown, {}, stage::KeyCode::Back});
        r.input({K::KeyUp, {}, stage::KeyCode::Back});
        modal = true; // a dialog: its touch and key are the platform's
        r.input({K::Down, {10, 10}, {}});
        r.frame();
        r.input({K::Up, {10, 10}, {}});
        r.input({K::KeyDown, {}, stage::KeyCode::Back});
        r.command({"java", "alert", "no"});
        modal = false;
        r.input({K::KeyUp, {}, stage::KeyCode::Back}); // its press was the dialog's
        r.input({K::KeyDown, {}, stage::KeyCode::Menu});
        r.frame();
        r.input({K::KeyUp, {}, stage::KeyCode::Menu});
        for (int i = 0; i < 10001; ++i)
            r.frame();
        r.input({K::Background, {}, {}});
        r.frame();
        r.input({K::Foreground, {}, {}});
        r.command({"dump", "a file.json"});
    } // closed by going
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string moved = Recorder::designPointFor({271.5f, 480}).first + " 512";
    EXPECT_EQ(text.str(), "# a test\n"
                          "down 384 512\n"
                          "wait 0.02\n"
                          "move " +
                              moved +
                              "\n"
                              "up " +
                              moved +
                              "\n"
                              "key back\n"
                              "wait 0.02\n"
                              "java alert no\n"
                              "key-down menu\n"
                              "wait 0.02\n"
                              "key-up menu\n"
                              "wait 166.67\n"
                              "wait 0.02\n"
                              "background\n"
                              "wait 0.02\n"
                              "foreground\n"
                              "dump \"a file.json\"\n"
                              "# the end: 10005 frames\n");
    std::filesystem::remove(file);
}

// Typing is recorded as the script's `type` and `type-key` lines, each word
// read back whole by the script reader (spaces, a '#', Devanagari); what a
// script cannot type is left out and said so.
TEST_F(RecorderTest, TypingIsRecordedAsLinesThatReadBackToTheSameText) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("stage-recorder-typing-" + std::to_string(::getpid()) + ".txt");
    using K = WindowInput::Kind;
    auto typed = [](const std::string& text) {
        WindowInput input{K::Text, {}, {}};
        input.text = text;
        return input;
    };
    auto edited = [](stage::EditKey key) {
        WindowInput input{K::Edit, {}, {}};
        input.edit = key;
        return input;
    };
    {
        Recorder r;
        ASSERT_TRUE(r.open(file, {"typing"}));
        r.input(typed("Rahul Sharma #1"));
        r.frame();
        r.input(typed("प्रिया"));
        r.input(edited(stage::EditKey::Backspace));
        r.input(edited(stage::EditKey::Done));
        r.input(edited(stage::EditKey::Cancel));
        r.input(typed("\"Bunty\"\n"));
    }
    std::ifstream in(file);
    std::vector<std::vector<std::string>> lines;
    for (std::string text; std::getline(in, text);) {
        std::vector<std::string> words;
        ASSERT_TRUE(stage::qa::ScriptRunner::split(text, words)) << text;
        if (!words.empty())
            lines.push_back(words);
    }
    using Words = std::vector<std::string>;
    EXPECT_EQ(lines, (std::vector<Words>{{"type", "Rahul Sharma #1"},
                                         {"wait", "0.02"},
                                         {"type", "प्रिया"},
                                         {"type-key", "backspace"},
                                         {"type-key", "done"},
                                         {"type-key", "cancel"},
                                         {"type", "Bunty"}}));
    std::filesystem::remove(file);
}
