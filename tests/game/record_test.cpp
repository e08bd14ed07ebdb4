// --record: a session in the window written as a QA script, and its replay.
#include "GameTest.h"
#include "ShaadiRun.h"
#include "WindowInput.h"
#include "platform/desktop/Photo.h"
#include "platform/desktop/Recording.h"
#include "platform/javaside/JavaStandIn.h"
#include "qa/Dump.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace shaadi::desktop;
using namespace shaadi::javaside;
namespace fs = std::filesystem;
using nlohmann::json;
using stage::Vec2;

namespace {

constexpr uint32_t kSeed = 77;

stage::qa::HarnessOptions windowOptions() {
    stage::qa::HarnessOptions o;
    o.assetFolders = {SHAADI_TEST_ASSET_DIR};
    o.seed = kSeed;
    o.gpu = true;      // an offscreen window: SDL events, captures
    o.sdlAudio = true; // the mixer's path, as `shaadi --headless` plays
    return o;
}

std::string readText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The photos' files are named by the clock: that is all that may differ.
json withoutPhotoFiles(json dump) {
    for (json& photo : dump["photos"])
        photo.erase("file");
    return dump;
}

} // namespace

// A player in a window, as SDL reports the play: clicks, finger strokes at
// fractions of a point, keys, a minimised window, the stand-in's ad, video
// and dialog answered with its X, Escape and its buttons, and a photo.
class RecordTest : public GameTest {
protected:
    RecordTest() : GameTest(windowOptions()) {
        dir = fs::temp_directory_path() / ("shaadi-record-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "config");
        std::ofstream(dir / "config" / "user-dirs.dirs")
            << "XDG_PICTURES_DIR=\"" << (dir / "Pictures").string() << "\"\n";
        setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    }
    ~RecordTest() override {
        unsetenv("XDG_CONFIG_HOME");
        fs::remove_all(dir);
    }

    void beforeLaunch() override {
        desktop.attach();
        recording = std::make_unique<SessionRecording>(
            dir / "walk.txt",
            RecordedLaunch{kSeed, 540, 960, AdsMode::Simulated, harness.settingsFile()}, window(),
            desktop);
        window().setPhotoKeyHandler([this] {
            recording->photoTaken();
            camera.take();
        });
    }

    stage::SdlRuntime& window() { return *harness.runtime(); }
    Vec2 at(Vec2 design) const {
        return windowinput::windowPoint(harness.runtime()->framePoints(), design);
    }
    Vec2 centreOf(const std::string& image) {
        stage::Sprite* s = harness.findByImage(image);
        EXPECT_NE(s, nullptr) << image;
        return s ? stage::qa::Harness::worldBox(s).center() : Vec2{};
    }
    void click(Vec2 design) { windowinput::click(window(), at(design)); }
    void clickButton(const std::string& name) {
        stage::Node* button = desktop.topmostButton(name);
        ASSERT_NE(button, nullptr) << name;
        click(stage::qa::Harness::worldBox(button).center());
    }
    void finger(Uint32 type, Vec2 design) {
        const Vec2 w = at(design);
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 3;
        e.tfinger.x = w.x / 540, e.tfinger.y = w.y / 960;
        window().handleEvent(e);
    }
    // A finger stroke over `frames` frames, at points that fall between
    // whole window points.
    void stroke(Vec2 from, Vec2 to, int frames) {
        finger(SDL_FINGERDOWN, from);
        for (int i = 1; i <= frames; ++i) {
            finger(SDL_FINGERMOTION, from + (to - from) * (static_cast<float>(i) / frames));
            if (i % 3 == 0)
                finger(SDL_FINGERMOTION, from + (to - from) * ((i + 0.5f) / frames));
            harness.frames(1);
        }
        finger(SDL_FINGERUP, to);
    }
    void key(Uint32 type, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        window().handleEvent(e);
    }
    void windowEvent(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = id;
        window().handleEvent(e);
    }

    fs::path dir;
    JavaStandIn desktop{AdsMode::Simulated};
    Camera camera{[this] { return harness.runtime()->captureFrame(); }};
    std::unique_ptr<SessionRecording> recording;
};

TEST_F(RecordTest, ARecordedWalkReplaysToTheSameDump) {
    launch();
    harness.advance(4.6);
    ASSERT_EQ(harness.sceneName(), "MainScreen");
    click(centreOf("close.png")); // the poster
    harness.advance(1.5);
    key(SDL_KEYDOWN, SDLK_F12);
    key(SDL_KEYUP, SDLK_F12);
    key(SDL_KEYDOWN, SDLK_ESCAPE); // the exit dialog, answered NO
    key(SDL_KEYUP, SDLK_ESCAPE);
    harness.frames(2);
    ASSERT_EQ(desktop.topmost(), JavaStandIn::Kind::Alert);
    clickButton("no");
    harness.advance(0.5);
    click(centreOf("MS_Play.png"));
    harness.advance(2);
    ASSERT_EQ(desktop.topmost(), JavaStandIn::Kind::Ad);
    click({300, 300}); // on the ad, not its X: nothing
    clickButton("close");
    harness.advance(1.5);
    ASSERT_EQ(harness.sceneName(), "LevelScreen");
    click(centreOf("LS_Thumb8.png")); // locked: a rewarded video
    harness.advance(1);
    key(SDL_KEYDOWN, SDLK_ESCAPE); // closed early
    harness.frames(3);
    key(SDL_KEYUP, SDLK_ESCAPE);
    harness.advance(1);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    harness.advance(0.7);
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    harness.advance(0.5);
    click(centreOf("LS_Thumb8.png"));
    harness.advance(6); // watched to its end: no answer to record
    click(centreOf("LS_Thumb8.png"));
    harness.advance(3.5);
    ASSERT_EQ(harness.sceneName(), "Spa_View");
    stroke(centreOf("Spa_PanelItem_1.png"), {391.3f, 577.7f}, 40);
    harness.advance(0.4);
    key(SDL_KEYDOWN, SDLK_MENU); // held over frames
    harness.frames(4);
    key(SDL_KEYUP, SDLK_MENU);
    harness.advance(0.3);
    recording->finish();
    const json played = stage::qa::dump(harness);

    const std::string script = readText(dir / "walk.txt");
    for (const char* line :
         {"java alert no", "java close-ad", "java video-closed", "shot", "background", "foreground",
          "key back", "key-down menu", "key-up menu"})
        EXPECT_NE(script.find(std::string("\n") + line + "\n"), std::string::npos) << line << "\n"
                                                                                   << script;
    EXPECT_EQ(script.find("video-done"), std::string::npos) << "the countdown ends by itself";
    EXPECT_NE(script.find("--seed 77 --window 540x960 --ads simulated"), std::string::npos);

    // The replay, as the recording's first lines tell: the same seed and a
    // copy of the settings the session started with.
    fs::copy_file(SessionRecording::settingsCopyFor(dir / "walk.txt"), dir / "replay.xml");
    std::ofstream(dir / "walk.txt", std::ios::app)
        << "dump " << (dir / "replayed.json").string() << "\n";
    const shaadi_process::Outcome replay = shaadi_process::run(
        "--seed 77 --window 540x960 --ads simulated --settings " + (dir / "replay.xml").string() +
        " --script " + (dir / "walk.txt").string());
    ASSERT_EQ(replay.code, 0) << replay.output;
    const json replayed = readDump(dir / "replayed.json");
    ASSERT_EQ(replayed["photos"].size(), 1u);
    EXPECT_TRUE(fs::is_regular_file(replayed["photos"][0]["file"].get<std::string>()));
    const json a = withoutPhotoFiles(played), b = withoutPhotoFiles(replayed);
    EXPECT_EQ(a["scene"], "Spa_View");
    for (const auto& [key, value] : a.items())
        EXPECT_EQ(value, b[key]) << key;
    EXPECT_EQ(a.size(), b.size());
}

// ---- the command line ----------------------------------------------------------------

TEST(RecordCommandLine, RecordGoesWithTheWindowAndAFileThatCanBeWritten) {
    struct Case {
        std::string args, says;
    } cases[] = {
        {"--record /tmp/x.txt", "--record records a player in the window"}, // runShaadi: headless
        {"--record", "--record needs a value"},
    };
    for (const Case& c : cases) {
        const shaadi_process::Outcome r = shaadi_process::run(c.args);
        EXPECT_EQ(r.code, 2) << c.args;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
    // In a window: a file that cannot be written is said before the window opens.
    const std::string cmd = std::string(SHAADI_TEST_BINARY_DIR) + "/shaadi --assets " +
                            SHAADI_TEST_ASSET_DIR + " --record /no/such/folder/walk.txt 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string output;
    char buf[512];
    while (p && fgets(buf, sizeof buf, p))
        output += buf;
    const int status = p ? pclose(p) : -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << output;
    EXPECT_NE(output.find("--record: no folder '/no/such/folder'"), std::string::npos) << output;
}

namespace {

// A folder of the test's own, with a settings file holding an unlock.
struct RecordFolder {
    RecordFolder() {
        dir = fs::temp_directory_path() / ("shaadi-record-names-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "s.xml") << kUnlocked;
    }
    ~RecordFolder() { fs::remove_all(dir); }
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static constexpr const char* kUnlocked =
        "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map>\n    <boolean "
        "name=\"isVideoAdShow8\" value=\"true\" />\n</map>\n";
    fs::path dir;
};

} // namespace

// The file's name goes into the recording's header, and the recording keeps
// the settings the session started with beside it: a name that would write
// lines of its own into the header, or over the settings file, is refused
// before the window opens, and nothing is written.
TEST(RecordCommandLine, ANameWithAControlCharacterOrLeadingToTheSettingsIsRefused) {
    RecordFolder folder;
    const fs::path& dir = folder.dir;
    fs::create_symlink(dir / "s.xml", dir / "link.txt");
    fs::create_directories(dir / "sub");
    const struct {
        fs::path record, settings;
        std::string says;
    } cases[] = {
        {dir / "walk\ndump /tmp/other.json\n.txt", dir / "s.xml", "holds a control character"},
        {dir / "walk\r.txt", dir / "s.xml", "holds a control character"},
        {dir / "walk\x1b[2J.txt", dir / "s.xml", "holds a control character"},
        {dir / "s.xml", dir / "s.xml", "is the settings file"},
        {dir / "sub" / ".." / "s.xml", dir / "s.xml", "is the settings file"},
        {dir / "link.txt", dir / "s.xml", "is the settings file"},
        {dir / "s.txt", dir / "s.settings.xml", "would replace the settings file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record.string());
        if (c.settings.filename() != "s.xml")
            fs::copy_file(dir / "s.xml", c.settings, fs::copy_options::overwrite_existing);
        const std::vector<std::string> before = folder.files();
        const shaadi_process::Outcome r = shaadi_process::runArgs(
            {"--frames", "10", "--settings", c.settings.string(), "--record", c.record.string()});
        EXPECT_EQ(r.code, 2) << r.output;
        EXPECT_NE(r.output.find("--record: "), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        EXPECT_EQ(folder.files(), before);
        EXPECT_EQ(readText(c.settings), RecordFolder::kUnlocked);
    }
    // The same names without the fault record.
    const shaadi_process::Outcome r =
        shaadi_process::runArgs({"--frames", "10", "--settings", (dir / "s.xml").string(),
                                 "--record", (dir / "it's a walk.txt").string()});
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(readText(dir / "it's a walk.txt")
                  .find("--script '" + dir.string() + "/it'\\''s a walk.txt'"),
              std::string::npos)
        << readText(dir / "it's a walk.txt");
}

// A recording that cannot be written, from its first line (a full disk,
// /dev/full) or from the middle of the session (a file size limit), fails
// the run with a log line, as a dump or a screenshot that cannot be written
// does.
TEST(RecordCommandLine, ARecordingThatCannotBeWrittenFailsTheRun) {
    RecordFolder folder;
    const fs::path& dir = folder.dir;
    fs::create_symlink("/dev/full", dir / "full.txt");
    const std::vector<std::string> args = {"--frames", "30", "--settings", (dir / "s.xml").string(),
                                           "--record"};
    auto withRecord = [&](const fs::path& file) {
        std::vector<std::string> a = args;
        a.push_back(file.string());
        return a;
    };
    const shaadi_process::Outcome full = shaadi_process::runArgs(withRecord(dir / "full.txt"));
    EXPECT_EQ(full.code, 1) << full.output;
    EXPECT_NE(full.output.find("(No space left on device)"), std::string::npos) << full.output;

    const shaadi_process::Outcome whole = shaadi_process::runArgs(withRecord(dir / "walk.txt"));
    ASSERT_EQ(whole.code, 0) << whole.output;
    const std::string recorded = readText(dir / "walk.txt");
    ASSERT_NE(recorded.find("# the end: 30 frames\n"), std::string::npos) << recorded;
    const long cut = static_cast<long>(recorded.size()) - 10;
    const shaadi_process::Outcome cutShort =
        shaadi_process::runArgs(withRecord(dir / "cut.txt"), cut);
    EXPECT_EQ(cutShort.code, 1) << cutShort.output;
    EXPECT_NE(cutShort.output.find("recording: the file '" + (dir / "cut.txt").string() +
                                   "' cannot be written (File too large)"),
              std::string::npos)
        << cutShort.output;
    EXPECT_EQ(fs::file_size(dir / "cut.txt"), static_cast<uintmax_t>(cut));
}
