// The game in windows of every shape: the same picture in the portrait
// frame, bars that stay black, and a touch that lands where it is shown.
#include "GameTest.h"
#include "ShaadiRun.h"
#include "WindowInput.h"
#include "scenes/menus/MainScreen.h"
#include "scenes/menus/WebPoster.h"
#include "scenes/spa/Spa_View.h"

#include <SDL_image.h>
#include <filesystem>
#include <memory>
#include <string>

using namespace shaadi;
using stage::PixelRect;
using stage::Rect;
using stage::Size;
using stage::Vec2;
using stage::qa::Harness;

namespace {

std::string named(Size window) {
    return std::to_string(static_cast<int>(window.width)) + "x" +
           std::to_string(static_cast<int>(window.height));
}

// How many pixels of a picture of the whole window are not black outside
// the frame.
int litOutside(const stage::Image& shot, const PixelRect& frame) {
    int lit = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            const bool inFrame = x >= frame.x && x < frame.x + frame.width && y >= frame.y &&
                                 y < frame.y + frame.height;
            const uint8_t* p = &shot.rgba[(static_cast<size_t>(y) * shot.width + x) * 4];
            lit += !inFrame && p[0] + p[1] + p[2] > 0;
        }
    return lit;
}

} // namespace

// Each case boots the game afresh in its own offscreen window.
class WindowShapes : public ::testing::Test {
protected:
    void TearDown() override { close(); }

    Harness& boot(Size window) {
        close();
        stage::qa::HarnessOptions o;
        o.assetFolders = {SHAADI_TEST_ASSET_DIR};
        o.window = window;
        o.gpu = true;
        harness_ = std::make_unique<Harness>(o);
        harness_->boot([] { return shaadi::newGameProcess(&shaadi::Loading_Screen::createScene); });
        EXPECT_NE(harness_->runtime(), nullptr) << "no GL renderer under SDL's offscreen driver";
        harness_->frames(1);
        return *harness_;
    }
    void close() {
        if (!harness_)
            return;
        for (const std::string& line : harness_->missingAssets())
            ADD_FAILURE() << line;
        harness_.reset();
    }
    // The title screen once its poster has been closed by a click.
    MainScreen* reachTitle(Harness& h, const Rect& frame) {
        h.advance(4.2 + 0.9);
        const auto posters = h.findByType(WebPoster::kClassName);
        EXPECT_EQ(posters.size(), 1u);
        if (posters.empty())
            return nullptr;
        auto* poster = static_cast<WebPoster*>(posters.front());
        windowinput::click(
            *h.runtime(),
            windowinput::windowPoint(frame, Harness::worldBox(poster->closeButton).center()));
        h.advance(1.3 + 0.5);
        EXPECT_TRUE(h.findByType(WebPoster::kClassName).empty()) << "the poster is closed";
        return dynamic_cast<MainScreen*>(h.layer());
    }

    static stage::Director& director() { return stage::Director::instance(); }

    shaadi::javaside::RecordingJava java;
    std::unique_ptr<Harness> harness_;
};

// A click shown on the play button's picture, off its centre, opens the level
// select in every shape: drawing and input agree on where the frame is.
TEST_F(WindowShapes, AClickOnWhatIsShownLandsOnTheSameNodeInEveryShape) {
    struct Case {
        Size window;
        Rect frame;
    } const cases[] = {
        {{540, 960}, {0, 0, 540, 960}},       {{768, 1024}, {96, 0, 576, 1024}},
        {{1080, 2340}, {0, 210, 1080, 1920}}, {{1024, 1024}, {224, 0, 576, 1024}},
        {{1280, 720}, {437, 0, 405, 720}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(named(c.window));
        Harness& h = boot(c.window);
        EXPECT_EQ(h.runtime()->framePoints(), c.frame);
        EXPECT_EQ(director().visibleSize(), Size(768, 1024));
        MainScreen* title = reachTitle(h, c.frame);
        ASSERT_NE(title, nullptr);
        const Rect box = Harness::worldBox(title->playButton);
        const Vec2 offCentre{box.minX() + box.size.width * 0.2f,
                             box.minY() + box.size.height * 0.8f};
        windowinput::click(*h.runtime(), windowinput::windowPoint(c.frame, offCentre));
        h.advance(1.5);
        EXPECT_EQ(h.sceneName(), "LevelScreen");
    }
}

// The spa's bottom panel is wider than the design area and the title's
// petals fall past its edges: in a landscape window the bars stay black.
TEST_F(WindowShapes, TheBarsOfALandscapeWindowStayBlackOnTheTitleAndInTheSpa) {
    Harness& h = boot({1280, 720});
    const PixelRect frame = h.runtime()->framePixels();
    ASSERT_EQ(frame.x, 437);
    h.advance(4.2);
    ASSERT_EQ(h.sceneName(), "MainScreen");
    for (int second = 0; second < 4; ++second) {
        h.advance(1);
        EXPECT_EQ(litOutside(h.runtime()->captureWindow(), frame), 0)
            << "title, " << second << " s";
    }
    director().replaceScene(Spa_View::createScene());
    h.advance(2.5);
    ASSERT_EQ(h.sceneName(), "Spa_View");
    EXPECT_EQ(litOutside(h.runtime()->captureWindow(), frame), 0) << "spa";
}

// `--window WxH` gives a headless run that window: its screenshot is the
// window, black outside the frame and the title inside it.
TEST(WindowOption, AHeadlessRunTakesTheWindowShapeItIsGiven) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("shaadi-window-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const auto& [window, frame] :
         {std::pair{Size(768, 1024), PixelRect{96, 0, 576, 1024}},
          std::pair{Size(1080, 2340), PixelRect{0, 210, 1080, 1920}}}) {
        SCOPED_TRACE(named(window));
        const auto shot = dir / ("title-" + named(window) + ".png");
        std::ofstream(dir / "shot.txt")
            << "wait 6.5\nexpect-scene MainScreen\nscreenshot " << shot.string() << "\n";
        const shaadi_process::Outcome r = shaadi_process::run(
            "--seed 1 --window " + named(window) + " --settings " +
            (dir / "settings.xml").string() + " --script " + (dir / "shot.txt").string());
        ASSERT_EQ(r.code, 0) << r.output;
        SDL_Surface* loaded = IMG_Load(shot.string().c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        stage::Image image;
        image.width = rgba->w, image.height = rgba->h;
        const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
        for (int y = 0; y < rgba->h; ++y)
            image.rgba.insert(image.rgba.end(), pixels + y * rgba->pitch,
                              pixels + y * rgba->pitch + rgba->w * 4);
        SDL_FreeSurface(rgba);
        EXPECT_EQ(image.width, static_cast<int>(window.width));
        EXPECT_EQ(image.height, static_cast<int>(window.height));
        EXPECT_EQ(litOutside(image, frame), 0);
        const uint8_t* centre = &image.rgba[(static_cast<size_t>(image.height / 2) * image.width +
                                             static_cast<size_t>(image.width / 2)) *
                                            4];
        EXPECT_GT(centre[0] + centre[1] + centre[2], 60) << "the title fills the frame";
    }
    std::filesystem::remove_all(dir);
}
