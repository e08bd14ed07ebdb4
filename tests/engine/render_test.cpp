#include "backends/headless/MemoryImageLoader.h"
#include "backends/sdl/SdlFonts.h"
#include "backends/sdl/SdlRuntime.h"
#include "runtime/Director.h"
#include "runtime/Transition.h"
#include "scene/Label.h"
#include "scene/ProgressBar.h"
#include "scene/Texture.h"
#include "services/Services.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace stage;

namespace {

Image solid(int w, int h, Color4B c) {
    Image image;
    image.width = w, image.height = h;
    for (int i = 0; i < w * h; ++i)
        image.rgba.insert(image.rgba.end(), {c.r, c.g, c.b, c.a});
    return image;
}

// A headless window with the GL renderer; the test fails (never skips)
// when no GL renderer can be had.
class Render : public ::testing::Test {
protected:
    void open(int width, int height) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Director::reset();
        services().images = &images_;
        SdlRuntimeOptions options;
        options.headless = true;
        options.width = width, options.height = height;
        runtime_ = SdlRuntime::create(options);
        ASSERT_TRUE(runtime_) << "no GL renderer under SDL's offscreen driver";
        runtime_->attach(Director::instance());
        scene_ = Scene::create();
        Director::instance().runWithScene(scene_);
        Director::instance().mainLoop(1.0 / 60);
    }
    void SetUp() override {
        images_.add("red.png", solid(40, 20, {255, 0, 0, 255}));
        images_.add("white.png", solid(40, 40, {255, 255, 255, 255}));
        images_.add("bar.png", solid(100, 20, {255, 255, 255, 255}));
    }
    void TearDown() override {
        scene_.reset();
        Director::reset();
        runtime_.reset();
        services().images = nullptr;
    }
    // The pixel of the captured window under design point (x, y).
    Color4B at(const Image& shot, float x, float y) const {
        const auto f = runtime_->framePixels();
        const int px = f.x + static_cast<int>(std::floor(x * f.width / 768));
        const int py = f.y + static_cast<int>(std::floor((1024 - y) * f.height / 1024));
        const size_t i = (static_cast<size_t>(py) * shot.width + px) * 4;
        return {shot.rgba[i], shot.rgba[i + 1], shot.rgba[i + 2], shot.rgba[i + 3]};
    }

    MemoryImageLoader images_;
    std::unique_ptr<SdlRuntime> runtime_;
    ScenePtr scene_;
};

void expectColor(Color4B got, Color4B want, const char* where) {
    const int tolerance = 2;
    EXPECT_NEAR(got.r, want.r, tolerance) << where;
    EXPECT_NEAR(got.g, want.g, tolerance) << where;
    EXPECT_NEAR(got.b, want.b, tolerance) << where;
}

constexpr Color4B kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kWhite{255, 255, 255, 255};

TEST_F(Render, UsesAGlRenderDriver) {
    open(768, 1024);
    const std::string driver = runtime_->renderer().driverName();
    EXPECT_TRUE(driver == "opengles2" || driver == "opengl") << driver;
}

TEST_F(Render, SpriteLandsWhereItsTransformSaysThroughAScaledSceneAndARotatedParent) {
    open(768, 1024);
    // Scene at half size about its centre; parent at (300, 400) turned 90
    // degrees clockwise; the 40 x 20 sprite 40 points along the parent's x.
    scene_->setScale(0.5f);
    auto parent = Node::create();
    parent->setPosition(300, 400);
    parent->setRotation(90);
    scene_->addChild(parent);
    auto sprite = Sprite::create("red.png");
    sprite->setPosition(40, 0);
    parent->addChild(sprite);
    // (40, 0) turned clockwise is (0, -40): (300, 360) in the scene, then
    // (384 + (300 - 384) / 2, 512 + (360 - 512) / 2) = (342, 436) on screen,
    // 10 wide and 20 tall.
    const Image shot = runtime_->captureWindow();
    expectColor(at(shot, 342, 436), kRed, "centre");
    expectColor(at(shot, 342, 436 + 8), kRed, "inside, along the turned long side");
    expectColor(at(shot, 342 + 8, 436), kBlack, "beyond the turned short side");
    expectColor(at(shot, 342, 436 + 12), kBlack, "beyond the turned long side");
}

TEST_F(Render, FrameFillsA540By960WindowExactly) {
    open(540, 960);
    auto sprite = Sprite::create("white.png");
    sprite->setPosition(700, 100); // covers design x 680..720, y 80..120
    scene_->addChild(sprite);
    const Image shot = runtime_->captureWindow();
    ASSERT_EQ(shot.width, 540);
    expectColor(at(shot, 700, 100), kWhite, "sprite");
    expectColor(at(shot, 660, 100), kBlack, "left of it");
    expectColor(at(shot, 700, 130), kBlack, "above it");
}

TEST_F(Render, LandscapeWindowShowsTheCentredPortraitFrameWithBarsAndIgnoresInputOnThem) {
    open(1024, 768);
    const auto frame = runtime_->framePoints();
    EXPECT_FLOAT_EQ(frame.width, 432);
    EXPECT_FLOAT_EQ(frame.x, 296);
    EXPECT_EQ(Director::instance().frameSize(), Size(432, 768));
    scene_->addChild(ColorLayer::create({255, 255, 255, 255}));
    const Image shot = runtime_->captureWindow();
    auto pixel = [&](int x, int y) {
        const size_t i = (static_cast<size_t>(y) * shot.width + x) * 4;
        return Color4B{shot.rgba[i], shot.rgba[i + 1], shot.rgba[i + 2], 255};
    };
    expectColor(pixel(100, 384), kBlack, "left bar");
    expectColor(pixel(512, 384), kWhite, "frame");
    expectColor(pixel(1000, 384), kBlack, "right bar");

    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 100, down.button.y = 300;
    runtime_->handleEvent(down);
    EXPECT_FALSE(Director::instance().isTouchDown());
    down.button.x = 400;
    runtime_->handleEvent(down);
    EXPECT_TRUE(Director::instance().isTouchDown());
}

TEST_F(Render, TintMultipliesAndOpacityBlendsOverWhatIsBelow) {
    struct Case {
        Color3B tint;
        uint8_t opacity;
        bool overWhite;
        Color4B want;
    } cases[] = {
        {{255, 255, 255}, 255, false, {255, 255, 255, 255}},
        {{255, 0, 0}, 255, false, {255, 0, 0, 255}},
        {{255, 0, 0}, 128, false, {128, 0, 0, 255}},
        {{0, 0, 255}, 128, true, {127, 127, 255, 255}},
        {{0, 255, 0}, 0, true, {255, 255, 255, 255}},
    };
    open(768, 1024);
    float x = 60;
    for (const auto& c : cases) {
        if (c.overWhite) {
            auto under = Sprite::create("white.png");
            under->setPosition(x, 500);
            scene_->addChild(under);
        }
        auto sprite = Sprite::create("white.png");
        sprite->setPosition(x, 500);
        sprite->setColor(c.tint);
        sprite->setOpacity(c.opacity);
        scene_->addChild(sprite);
        x += 100;
    }
    const Image shot = runtime_->captureWindow();
    x = 60;
    for (const auto& c : cases) {
        expectColor(at(shot, x, 500), c.want, "case");
        x += 100;
    }
}

TEST_F(Render, HiddenSubtreesAreSkippedAndOpacityIsNotInherited) {
    open(768, 1024);
    auto hidden = Node::create();
    hidden->setVisible(false);
    scene_->addChild(hidden);
    auto inHidden = Sprite::create("white.png");
    inHidden->setPosition(100, 100);
    hidden->addChild(inHidden);
    auto faint = Sprite::create("white.png");
    faint->setOpacity(0);
    faint->setPosition(300, 300);
    scene_->addChild(faint);
    auto child = Sprite::create("red.png");
    child->setPosition(20, 20); // the centre of its transparent parent
    faint->addChild(child);
    const Image shot = runtime_->captureWindow();
    expectColor(at(shot, 100, 100), kBlack, "under a hidden parent");
    expectColor(at(shot, 300, 300), kRed, "child of a transparent parent");
}

TEST_F(Render, FadeDrawsTheShownSceneThenItsColourOverAll) {
    open(768, 1024);
    scene_->addChild(ColorLayer::create({255, 255, 255, 255}));
    auto next = Scene::create();
    Director::instance().replaceScene(next, 1.0, Color3B::black());
    for (int i = 0; i < 16; ++i) // a quarter of the way: the old scene half dark
        Director::instance().mainLoop(1.0 / 60);
    auto* fade = dynamic_cast<TransitionFade*>(Director::instance().runningScene());
    ASSERT_TRUE(fade);
    const uint8_t dark = fade->colorOpacity();
    const Image shot = runtime_->captureWindow();
    const auto left = static_cast<uint8_t>(255 - dark);
    expectColor(at(shot, 384, 512), {left, left, left, 255}, "faded white");
}

TEST_F(Render, ProgressBarAtHalfDrawsTheLeftHalf) {
    open(768, 1024);
    auto bar = ProgressBar::create("bar.png"); // 100 x 20 at (384, 512): x 334..434
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(50);
    bar->setPosition(384, 512);
    scene_->addChild(bar);
    const Image shot = runtime_->captureWindow();
    expectColor(at(shot, 340, 512), kWhite, "left end");
    expectColor(at(shot, 380, 518), kWhite, "left half, near the top");
    expectColor(at(shot, 388, 512), kBlack, "right half");
    expectColor(at(shot, 430, 512), kBlack, "right end");
}

TEST_F(Render, GpuTexturesOfAFinishedSceneAreFreedAfterTheChange) {
    open(768, 1024);
    scene_->addChild(Sprite::create("red.png"));
    scene_->addChild(Sprite::create("white.png"));
    runtime_->captureWindow(); // uploads both
    const size_t withBoth = runtime_->renderer().liveTextures();
    auto next = Scene::create();
    next->addChild(Sprite::create("white.png"));
    Director::instance().replaceScene(next);
    scene_.reset();
    runtime_->runFrame(1.0 / 60);
    EXPECT_EQ(runtime_->renderer().liveTextures(), withBoth - 1); // red went, white stays
    EXPECT_EQ(TextureCache::instance().size(), 1u);
}

TEST_F(Render, LabelDrawsItsTextInsideItsBoxAndNothingOutside) {
    open(768, 1024);
    SdlFonts fonts;
    services().fonts = &fonts;
    auto label = Label::create("MMMM", 48);
    services().fonts = nullptr;
    ASSERT_GT(label->contentSize().width, 0);
    label->setPosition(384, 512);
    label->setColor({255, 0, 0});
    scene_->addChild(label);
    const Image shot = runtime_->captureWindow();
    const Rect box = label->boundingBox();
    int redInside = 0, litOutside = 0;
    for (float y = 400; y < 624; y += 2)
        for (float x = 200; x < 568; x += 2) {
            const Color4B c = at(shot, x, y);
            const bool inside = box.contains({x, y});
            redInside += inside && c.r > 200 && c.g < 40;
            litOutside += !inside && (c.r > 0 || c.g > 0 || c.b > 0);
        }
    EXPECT_GT(redInside, 20);
    EXPECT_EQ(litOutside, 0);
}

TEST_F(Render, ScreenshotIsAPngOfTheWindow) {
    open(540, 960);
    scene_->addChild(ColorLayer::create({0, 0, 255, 255}));
    const std::string path = std::string(SHAADI_TEST_BINARY_DIR) + "/render_test_shot.png";
    ASSERT_TRUE(runtime_->saveScreenshot(path));
    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_TRUE(png) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_EQ(rgba->w, 540);
    EXPECT_EQ(rgba->h, 960);
    const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
    const size_t centre = static_cast<size_t>(480) * rgba->pitch + 270 * 4;
    expectColor({pixels[centre], pixels[centre + 1], pixels[centre + 2], pixels[centre + 3]},
                {0, 0, 255, 255}, "centre of the picture");
    EXPECT_EQ(pixels[centre + 3], 255);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);
    std::remove(path.c_str());
}

} // namespace
