// Random play (shaadi --monkey): it never touches the exit dialog's yes, its
// checks catch what they are for, and a short run of the real executable
// under the sanitizers finds nothing and plays the same run again.
#include "GameTest.h"
#include "ScopedEnv.h"
#include "ShaadiProcess.h"
#include "TestScreens.h"
#include "platform/desktop/Photo.h"
#include "platform/desktop/RandomPlay.h"
#include "platform/javaside/JavaStandIn.h"
#include "qa/Monkey.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

using namespace shaadi::testscreens;
using shaadi::javaside::JavaStandIn;
using stage::qa::Harness;
using stage::qa::Monkey;
using stage::qa::MonkeyOptions;

class RandomPlayTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        launch();
        harness.advance(4.2);
        ASSERT_EQ(harness.sceneName(), "MainScreen");
    }
    void beforeLaunch() override { desktop.attach(); }

    // Tells whether a touch falls on a node as it shows on the screen, in the coordinates the
    // monkey reports its touches in.
    static bool inside(stage::Node* node, stage::Vec2 p) {
        return Harness::worldBox(node).contains(p);
    }

    // A member, so it exists before SetUp() launches the game and can be attached ahead of the
    // first Java call.
    JavaStandIn desktop{shaadi::javaside::AdsMode::Simulated};
};

TEST_F(RandomPlayTest, NeverTouchesTheExitDialogsYes) {
    int touchesWhileAsked = 0;
    // Up to 40 rounds of 15 events, each with its own seed from 100 to 139. Short rounds let the
    // dialog be opened again and again.
    for (int round = 0; round < 40 && !director().hasEnded(); ++round) {
        if (harness.sceneName() == "MainScreen" && desktop.openCount() == 0)
            harness.back(); // the exit dialog
        MonkeyOptions options = shaadi::desktop::randomPlayOptions(15, 100 + round);
        // Looks at each touch as it is made. Without a dialog there is no yes button and the touch
        // does not count.
        options.onTouch = [&](stage::Vec2 p) {
            stage::Node* yes = desktop.topmostButton("yes");
            if (!yes)
                return;
            ++touchesWhileAsked;
            EXPECT_FALSE(inside(yes, p)) << p.x << ", " << p.y;
        };
        const auto report = Monkey(harness, options).run();
        ASSERT_TRUE(report.ok()) << report.error;
    }
    // Keeps the test from passing idly: had no dialog been open during the play, the check on the
    // yes button would never have run.
    EXPECT_GT(touchesWhileAsked, 20);
    EXPECT_FALSE(director().hasEnded());

    // The yes the monkey leaves alone does end the game.
    while (harness.sceneName() != "MainScreen" || desktop.openCount() != 0) {
        harness.back();
        harness.advance(1.2);
    }
    harness.back();
    ASSERT_NE(desktop.topmostButton("yes"), nullptr);
    harness.tap(Harness::worldBox(desktop.topmostButton("yes")).center());
    harness.frames(2);
    EXPECT_TRUE(director().hasEnded());
}

TEST_F(RandomPlayTest, ItsChecksCatchAForeignScreenTooManyNodesAndALineLogged) {
    // One way to make a run fail: the change either alters the options or puts the stage itself in
    // the wrong state, and the report must contain the text.
    struct Case {
        const char* label;
        std::function<void(MonkeyOptions&)> change;
        const char* says;
    };
    const Case cases[] = {
        {"a screen the game did not register",
         [this](MonkeyOptions&) { show(ActivityScreen::createScene()); },
         "the running scene 'ActivityScreen' is not one of the game's screens"},
        {"more nodes than the limit", [](MonkeyOptions& o) { o.nodeLimit = 5; },
         "nodes on the stage, more than the limit of 5"},
        {"a line that is not harmless", [](MonkeyOptions& o) { o.harmless.clear(); }, "logged: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        MonkeyOptions options = shaadi::desktop::randomPlayOptions(200, 9);
        c.change(options);
        const auto report = Monkey(harness, options).run();
        EXPECT_NE(report.error.find(c.says), std::string::npos) << report.error;
        EXPECT_FALSE(report.lastEvents.empty());
        // The first case leaves a foreign screen running, so the game is launched anew to give the
        // next run the title screen again.
        launch();
        harness.advance(4.2);
    }
    // Unchanged, the same play finds nothing.
    const auto report = Monkey(harness, shaadi::desktop::randomPlayOptions(200, 9)).run();
    EXPECT_TRUE(report.ok()) << report.error;
    EXPECT_EQ(report.events, 200u);
}

// A finish's camera button tapped during random play takes a real photo: a
// normal event, not an error.
TEST_F(RandomPlayTest, APhotoOfTheGameIsANormalEvent) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("shaadi-monkey-test-photos-" + std::to_string(::getpid()));
    shaadi::desktop::Camera camera([] {
        // A white picture of 2 by 2 pixels with four bytes each: 2 * 2 * 4 = 16 bytes.
        return stage::Image{2, 2, std::vector<uint8_t>(16, 255)};
    });
    camera.saveInto(folder);
    MonkeyOptions options = shaadi::desktop::randomPlayOptions(50, 3);
    options.onTouch = [&camera](stage::Vec2) {
        // Only the first touch takes a photo, which is why exactly one is expected after 50
        // events.
        if (camera.photos().empty())
            camera.take();
    };
    const auto report = Monkey(harness, options).run();
    EXPECT_TRUE(report.ok()) << report.error;
    EXPECT_EQ(report.events, 50u);
    ASSERT_EQ(camera.photos().size(), 1u);
    EXPECT_TRUE(camera.photos().front().saved()) << camera.photos().front().error;
    std::filesystem::remove_all(folder);
}

namespace {

// Removes the settings file before the run, so that progress from an earlier one cannot change the
// play, and again after it to leave nothing behind.
shaadi_process::Outcome monkey(const std::string& args, const std::filesystem::path& settings) {
    std::filesystem::remove(settings);
    const auto r = shaadi_process::run("--settings " + settings.string() + " " + args);
    std::filesystem::remove(settings);
    return r;
}

std::string traceOf(const std::string& output) {
    const size_t at = output.find("trace ");
    // Takes the word with its space, 6 characters, and the 16 that follow. Output without a trace
    // gives an empty string.
    return at == std::string::npos ? "" : output.substr(at, 22);
}

} // namespace

TEST(RandomPlay, AShortRunFindsNothingAndTheSameSeedPlaysItAgain) {
    const auto settings = std::filesystem::temp_directory_path() /
                          ("shaadi-monkey-" + std::to_string(::getpid()) + ".xml");
    const auto first = monkey("--monkey 3000 --seed 7", settings);
    ASSERT_EQ(first.code, 0) << first.output;
    EXPECT_NE(first.output.find("3000 of 3000 events with seed 7"), std::string::npos)
        << first.output;
    EXPECT_NE(first.output.find("LevelScreen"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("no errors"), std::string::npos) << first.output;
    const auto again = monkey("--monkey 3000 --seed 7", settings);
    EXPECT_EQ(again.code, 0) << again.output;
    // Two missing traces would compare as equal, so the first must be there before the comparison
    // means anything.
    ASSERT_NE(traceOf(first.output), "");
    EXPECT_EQ(traceOf(again.output), traceOf(first.output));
    const auto other = monkey("--monkey 3000 --seed 8", settings);
    // Another seed must give another trace; otherwise the match above would say nothing about the
    // play.
    EXPECT_NE(traceOf(other.output), traceOf(first.output));
}

TEST(RandomPlay, LeavesThePlayersOwnSettingsAlone) {
    const auto home = std::filesystem::temp_directory_path() /
                      ("shaadi-monkey-home-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    const auto settingsFiles = [&home] {
        size_t n = 0;
        // Searches all folders below, so the file is found wherever under the data folder the game
        // puts it.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home))
            n += entry.path().filename() == "settings.xml";
        return n;
    };
    {
        const ScopedEnv data("XDG_DATA_HOME", home.string()); // where the player's settings are
        const auto played = shaadi_process::run("--monkey 300 --seed 4");
        EXPECT_EQ(played.code, 0) << played.output;
        EXPECT_EQ(settingsFiles(), 0u);
        // The counterpart: an ordinary run does write its settings here, so the 0 above means that
        // random play kept away and not that the wrong folder was watched.
        const auto plain = shaadi_process::run("--frames 1");
        EXPECT_EQ(plain.code, 0) << plain.output;
        EXPECT_EQ(settingsFiles(), 1u);
    }
    std::filesystem::remove_all(home);
}

// Seed 11 reaches a finish and taps its camera button within 10000 events:
// the photo goes into a folder of random play's own, gone after the run,
// never into the player's pictures folder, and the run passes.
TEST(RandomPlay, KeepsItsPhotosOutOfThePlayersPicturesFolder) {
    const auto root = std::filesystem::temp_directory_path() /
                      ("shaadi-monkey-photos-test-" + std::to_string(::getpid()));
    const auto home = root / "home", temporary = root / "tmp";
    std::filesystem::create_directories(home);
    std::filesystem::create_directories(temporary);
    const auto filesUnder = [](const std::filesystem::path& folder) {
        size_t n = 0;
        // Folders count as well as files, so even an empty folder left behind is noticed.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            n += entry.is_regular_file() || entry.is_directory();
        return n;
    };
    shaadi_process::Outcome played;
    {
        // The run inherits these three, so its home, its configuration and its temporary files all
        // lie under the test's own root. They end with the block, before the checks.
        const ScopedEnv homeFolder("HOME", home.string());
        const ScopedEnv config("XDG_CONFIG_HOME", (home / ".config").string());
        const ScopedEnv tmp("TMPDIR", temporary.string());
        played = shaadi_process::run("--monkey 10000 --seed 11");
    }
    EXPECT_EQ(played.code, 0) << played.output;
    EXPECT_NE(played.output.find("no errors"), std::string::npos) << played.output;
    EXPECT_NE(played.output.find(" photos taken, into a folder of its own"), std::string::npos)
        << played.output;
    // Without a photo the checks on the folders below would pass without having tested anything.
    EXPECT_EQ(played.output.find("monkey: 0 photos taken"), std::string::npos)
        << "the run no longer reaches a camera button: pick a seed that does\n"
        << played.output;
    EXPECT_FALSE(std::filesystem::exists(home / "Pictures"));
    EXPECT_EQ(filesUnder(temporary), 0u) << "its own folder goes with the run";
    std::filesystem::remove_all(root);
}
