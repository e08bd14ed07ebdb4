// The player's photo: F12, `shot` in a script, the game's camera button.
#include "GameTest.h"
#include "ScopedEnv.h"
#include "ShaadiRun.h"
#include "WindowInput.h"
#include "app/Bridge.h"
#include "backends/sdl/SdlImageLoader.h"
#include "platform/desktop/Photo.h"
#include "platform/javaside/JavaStandIn.h"
#include "services/Audio.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>
#include <utility>

using namespace shaadi;
using namespace shaadi::desktop;
using namespace shaadi::javaside;
namespace fs = std::filesystem;

namespace {

fs::path freshFolder(const std::string& name) {
    const fs::path dir =
        fs::temp_directory_path() / ("shaadi-photo-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::tm aMoment() {
    std::tm t{};
    t.tm_year = 2026 - 1900, t.tm_mon = 11, t.tm_mday = 23;
    t.tm_hour = 20, t.tm_min = 50, t.tm_sec = 1;
    return t;
}

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

// ---- where photos go ------------------------------------------------------------

TEST(PicturesFolder, UserDirsIsReadAsXdgUserDirReadsIt) {
    const fs::path home = "/home/asha";
    struct Case {
        const char* text;
        const char* folder; // "" when the text names none
    } cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/asha/Bilder"},
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "XDG_PICTURES_DIR=\"$HOME/Photos\"\n",
         "/home/asha/Photos"},
        {"XDG_PICTURES_DIR=\"/srv/photos/asha\"", "/srv/photos/asha"},
        {"  XDG_PICTURES_DIR=\"$HOME/My \\\"Best\\\" Pictures\"  \n",
         "/home/asha/My \"Best\" Pictures"},
        {"XDG_PICTURES_DIR=\"$HOME\"\n", "/home/asha"},
        {"XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n", "/home/asha/B"},
        {"XDG_PICTURES_DIR=\"Pictures\"\n", ""},   // relative: not a folder the file may name
        {"XDG_PICTURES_DIR=$HOME/Pictures\n", ""}, // unquoted
        {"XDG_PICTURES_DIR=\"$HOME/open\n", ""},   // quote not closed
        {"#XDG_PICTURES_DIR=\"$HOME/Commented\"\n", ""},
        {"XDG_PICTURES_DIR=\"$HOMEWORK/x\"\n", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(picturesFolderIn(c.text, home), fs::path(c.folder));
    }
}

TEST(PicturesFolder, ComesFromTheConfigHomeElseHomesPictures) {
    const fs::path dir = freshFolder("xdg");
    fs::create_directories(dir / "config");
    std::ofstream(dir / "config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n";
    fs::create_directories(dir / "home" / ".config");
    std::ofstream(dir / "home" / ".config" / "user-dirs.dirs")
        << "XDG_PICTURES_DIR=\"$HOME/FromDotConfig\"\n";
    ScopedEnv home("HOME", (dir / "home").string());
    {
        ScopedEnv config("XDG_CONFIG_HOME", (dir / "config").string());
        EXPECT_EQ(picturesFolder(), dir / "home" / "Fotos");
    }
    {
        ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
        EXPECT_EQ(picturesFolder(), dir / "home" / "FromDotConfig");
    }
    {
        ScopedEnv config("XDG_CONFIG_HOME", "relative/config"); // not absolute: ignored
        EXPECT_EQ(picturesFolder(), dir / "home" / "FromDotConfig");
    }
    fs::remove(dir / "home" / ".config" / "user-dirs.dirs");
    fs::create_directories(dir / "home" / ".config" / "user-dirs.dirs"); // a folder, not a file
    {
        ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
        EXPECT_EQ(picturesFolder(), dir / "home" / "Pictures");
    }
    fs::remove_all(dir);
}

TEST(PhotoFile, DatedNamesNeverOverwriteAndAFolderInTheWayIsReported) {
    EXPECT_EQ(photoFileName(aMoment()), "Shaadi Prep 2026-12-23 20-50-01.png");
    EXPECT_EQ(photoFileName(aMoment(), 3), "Shaadi Prep 2026-12-23 20-50-01 (3).png");

    const fs::path dir = freshFolder("write");
    const fs::path folder = dir / "not yet" / "Pictures"; // made when missing
    const std::vector<uint8_t> first{1, 2, 3}, second{4, 5}, third{6};
    const PhotoResult a = writePhoto(folder, first, aMoment());
    ASSERT_TRUE(a.saved()) << a.error;
    EXPECT_EQ(a.file, folder / "Shaadi Prep 2026-12-23 20-50-01.png");
    // A file of the next name is there already (another program's, say).
    std::ofstream(folder / "Shaadi Prep 2026-12-23 20-50-01 (2).png") << "keep me";
    const PhotoResult b = writePhoto(folder, second, aMoment());
    const PhotoResult c = writePhoto(folder, third, aMoment());
    ASSERT_TRUE(b.saved() && c.saved());
    EXPECT_EQ(b.file, folder / "Shaadi Prep 2026-12-23 20-50-01 (3).png");
    EXPECT_EQ(c.file, folder / "Shaadi Prep 2026-12-23 20-50-01 (4).png");
    EXPECT_EQ(contents(a.file), "\x01\x02\x03");
    EXPECT_EQ(contents(folder / "Shaadi Prep 2026-12-23 20-50-01 (2).png"), "keep me");
    EXPECT_EQ(contents(c.file), "\x06");

    // Where the folder should be there is a file: reported, nothing written.
    std::ofstream(dir / "a file") << "x";
    const PhotoResult d = writePhoto(dir / "a file" / "Pictures", first, aMoment());
    EXPECT_FALSE(d.saved());
    EXPECT_NE(d.error.find("cannot be made"), std::string::npos) << d.error;
    fs::remove_all(dir);
}

// ---- the camera in the game ------------------------------------------------------

// The game drawn in an offscreen window with the desktop stand-in (its
// banner and dialogs), the camera on that window and a pictures folder of
// the test's own.
class PhotoTest : public GameTest {
protected:
    PhotoTest()
        : dir_(freshFolder("game")), config_("XDG_CONFIG_HOME", (dir_ / "config").string()) {
        fs::create_directories(dir_ / "config");
        std::ofstream(dir_ / "config" / "user-dirs.dirs")
            << "XDG_PICTURES_DIR=\"" << (dir_ / "Pictures").string() << "\"\n";
    }
    ~PhotoTest() override { fs::remove_all(dir_); }

    void SetUp() override {
        GameTest::SetUp();
        launch();
        harness.advance(4.5); // the title, with the banner below it
    }
    void beforeLaunch() override {
        desktop.attach();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        stage::SdlRuntimeOptions o;
        o.headless = true;
        o.width = width, o.height = height;
        runtime = stage::SdlRuntime::create(o);
        ASSERT_TRUE(runtime) << "no GL renderer under SDL's offscreen driver";
        runtime->attach(director());
        runtime->setPhotoKeyHandler([this] { camera.take(); });
    }

    stage::Image decoded(const fs::path& file) {
        stage::SdlImageLoader loader(stage::AssetFolders({file.parent_path()}));
        return loader.decode(file.filename().string()).value_or(stage::Image{});
    }
    // Above the stand-in's overlays: the flash covers the whole design area,
    // a message is a band across it.
    static stage::Node* aboveTheOverlay(bool whole) {
        for (auto& child : director().overlay()->children())
            if (child->localZOrder() == 1000 && (child->contentSize().height == 1024) == whole)
                return child.get();
        return nullptr;
    }
    static stage::Node* flash() { return aboveTheOverlay(true); }
    static stage::Node* message() { return aboveTheOverlay(false); }
    size_t tapsPlayed() {
        size_t n = 0;
        for (const auto& e : harness.audio().state().effectsPlayed)
            n += e.file == "tap.mp3";
        return n;
    }

    int width = 540, height = 960;
    fs::path dir_;
    ScopedEnv config_;
    JavaStandIn desktop{AdsMode::Simulated};
    std::unique_ptr<stage::SdlRuntime> runtime;
    Camera camera{[this] { return runtime ? runtime->captureFrame() : stage::Image{}; }};
};

// The photo holds the game's frame alone: the window shows the stand-in's
// banner and its dialog, the photo does not, and it is the same picture
// with the dialog open or not.
TEST_F(PhotoTest, APhotoIsTheFrameWithoutTheStandInsBannerOrDialog) {
    ASSERT_TRUE(desktop.bannerShown());
    // The window shows the banner's dark band at the bottom; the photo will
    // show what the game leaves there.
    const stage::Image window = runtime->captureWindow();
    const size_t tapsBefore = tapsPlayed();
    const PhotoResult plain = camera.take();
    ASSERT_TRUE(plain.saved()) << plain.error;
    EXPECT_EQ(plain.file.parent_path(), dir_ / "Pictures");
    EXPECT_TRUE(harness.logged("photo saved: " + plain.file.string()));
    EXPECT_EQ(tapsPlayed(), tapsBefore + 1) << "the tap sound";
    ASSERT_NE(flash(), nullptr) << "the white flash";

    NativeAlert::showWithCallback("Alert", "Are you sure you want exit?", "NO", "YES", "", 0,
                                  nullptr);
    const PhotoResult withDialog = camera.take();
    ASSERT_TRUE(withDialog.saved()) << withDialog.error;
    EXPECT_NE(withDialog.file, plain.file);

    const stage::Image a = decoded(plain.file), b = decoded(withDialog.file);
    ASSERT_EQ(a.width, 540);
    ASSERT_EQ(a.height, 960);
    EXPECT_TRUE(a.rgba == b.rgba) << "the dialog is not in the photo";
    const stage::Image frame = runtime->captureFrame();
    EXPECT_TRUE(frame.rgba == b.rgba) << "nor is the flash, on show now";
    const size_t bottomRow = static_cast<size_t>(960 - 10) * 540 * 4 + 20 * 4;
    EXPECT_EQ(window.rgba[bottomRow], 36) << "the banner, in the window";
    EXPECT_NE(a.rgba[bottomRow], 36) << "and not in the photo";
    auto dump = camera.describe();
    ASSERT_EQ(dump.size(), 2u);
    EXPECT_EQ(dump[0]["file"], plain.file.string());
}

// Under a full-screen ad the game is paused; the flash still fades on the
// platform's clock, and F12 reaches the camera, never the game.
TEST_F(PhotoTest, F12TakesItAndTheFlashFadesWhileTheGameIsPausedUnderAnAd) {
    CommonClass::FullAd();
    ASSERT_TRUE(director().isPaused());
    windowinput::pressKey(*runtime, SDLK_F12);
    ASSERT_EQ(camera.photos().size(), 1u);
    ASSERT_TRUE(camera.photos()[0].saved()) << camera.photos()[0].error;
    ASSERT_NE(flash(), nullptr);
    harness.advance(Camera::kFlashSeconds / 2);
    ASSERT_NE(flash(), nullptr);
    EXPECT_LT(flash()->opacity(), 255);
    harness.advance(Camera::kFlashSeconds);
    EXPECT_EQ(flash(), nullptr);
    EXPECT_EQ(desktop.topmost(), JavaStandIn::Kind::Ad) << "the ad never heard the key";
}

class PhotoInAWideWindowTest : public PhotoTest {
protected:
    PhotoInAWideWindowTest() { width = 1280, height = 720; }
};

TEST_F(PhotoInAWideWindowTest, APhotoHasTheFramesPixelsWithoutTheBars) {
    const PhotoResult photo = camera.take();
    ASSERT_TRUE(photo.saved()) << photo.error;
    const stage::Image image = decoded(photo.file);
    EXPECT_EQ(image.width, 405); // the 9:16 frame of a 720-pixel-high window
    EXPECT_EQ(image.height, 720);
    const size_t leftEdge = static_cast<size_t>(360) * 405 * 4; // the first pixel of a middle row
    EXPECT_NE(image.rgba[leftEdge] + image.rgba[leftEdge + 1] + image.rgba[leftEdge + 2], 0)
        << "no black bar at the left";
}

TEST_F(PhotoTest, AFolderThatCannotBeWrittenIsSaidAndTheGameGoesOn) {
    std::ofstream(dir_ / "Pictures") << "a file where the folder should be";
    const size_t tapsBefore = tapsPlayed();
    const PhotoResult photo = camera.take();
    EXPECT_FALSE(photo.saved());
    EXPECT_TRUE(harness.logged("photo not saved: the folder '" + (dir_ / "Pictures").string()));
    EXPECT_EQ(flash(), nullptr);
    EXPECT_EQ(tapsPlayed(), tapsBefore);
    EXPECT_NE(message(), nullptr);
    harness.advance(Camera::kMessageSeconds + 0.5);
    EXPECT_EQ(message(), nullptr) << "gone again";
    EXPECT_EQ(harness.sceneName(), "MainScreen");
    fs::remove(dir_ / "Pictures");
    EXPECT_TRUE(camera.take().saved()) << "and the next one works";
}

// ---- `shot` in a script, by the real executable ------------------------------------

// The real executable, headless, with `dir`/home as the player's home, so
// that its photos go to `dir`/home/Pictures; its exit code and output.
std::pair<int, std::string> runAtHome(const fs::path& dir, const std::string& args) {
    const std::string cmd = "HOME=" + (dir / "home").string() +
                            " XDG_CONFIG_HOME= " + std::string(SHAADI_TEST_BINARY_DIR) +
                            "/shaadi --headless --assets " + SHAADI_TEST_ASSET_DIR + " " + args +
                            " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string output;
    char buf[512];
    while (p && fgets(buf, sizeof buf, p))
        output += buf;
    return {p ? pclose(p) : -1, output};
}

TEST(PhotoScript, ShotSavesIntoThePicturesFolderOfTheEnvironmentAndShowsInTheDump) {
    const fs::path dir = freshFolder("script");
    fs::create_directories(dir / "home");
    std::ofstream(dir / "walk.txt")
        << "wait 4.5\nshot\nshot\ndump " << (dir / "d.json").string() << "\n";
    const auto [code, output] = runAtHome(dir, "--seed 1 --settings " + (dir / "s.xml").string() +
                                                   " --script " + (dir / "walk.txt").string());
    ASSERT_EQ(code, 0) << output;
    const auto photos = readDump(dir / "d.json")["photos"];
    ASSERT_EQ(photos.size(), 2u) << output;
    for (const auto& photo : photos) {
        const fs::path file = photo["file"].get<std::string>();
        EXPECT_EQ(file.parent_path(), dir / "home" / "Pictures");
        EXPECT_TRUE(fs::is_regular_file(file));
        EXPECT_EQ(photo["width"], 540);
    }
    EXPECT_NE(output.find("photo saved: " + photos[0]["file"].get<std::string>()),
              std::string::npos);

    std::ofstream(dir / "bad.txt") << "shot now\n";
    const shaadi_process::Outcome bad =
        shaadi_process::run("--script " + (dir / "bad.txt").string());
    EXPECT_EQ(bad.code, 2) << bad.output;
    EXPECT_NE(bad.output.find("script line 1: 'shot' takes no argument"), std::string::npos);
    fs::remove_all(dir);
}

// The desktop program gives every finish its camera button: the invitation,
// finished by trying each of its four tools, is photographed by a tap on it.
TEST(PhotoScript, TheFinishsCameraButtonTakesThePhotoF12Takes) {
    const fs::path dir = freshFolder("camera");
    fs::create_directories(dir / "home");
    std::ofstream walk(dir / "walk.txt");
    walk << "wait 5\ntap-image close.png\nwait 1.5\ntap-image MS_Play.png\nwait 2\n"
            "java close-ad\nwait 1.5\ntap-image LS_Thumb6.png\nwait 1\njava video-done\n"
            "wait 6\ntap-image LS_Thumb6.png\nwait 3.5\n";
    for (int tool = 1; tool <= 4; ++tool)
        walk << "tap-image IV_maintool_" << tool << ".png\nwait 0.6\n";
    walk << "tap-image Finish_Camera.png\nwait 0.5\ndump " << (dir / "d.json").string() << "\n";
    walk.close();
    const auto [code, output] = runAtHome(dir, "--seed 1 --settings " + (dir / "s.xml").string() +
                                                   " --script " + (dir / "walk.txt").string());
    ASSERT_EQ(code, 0) << output;
    const auto photos = readDump(dir / "d.json")["photos"];
    ASSERT_EQ(photos.size(), 1u) << output;
    EXPECT_TRUE(fs::is_regular_file(photos[0]["file"].get<std::string>()));
    fs::remove_all(dir);
}
