/*
 * Draws stamps into a `Canvas` and reads the pixels back, either from the canvas itself or from a
 * capture of the window. The fixture sets up a director, a scene and a real GL renderer under
 * SDL's offscreen driver, so blending, the direction of rows and scaling are tested as they are
 * drawn. The later tests change the window's size or a layer's scale and check how many pixels the
 * canvas has and that its picture survives. The last test does without the fixture and uses a
 * renderer that draws nothing.
 */
#include "backends/headless/MemoryImageLoader.h"
#include "backends/sdl/SdlRuntime.h"
#include "core/Log.h"
#include "render/SceneDrawer.h"
#include "runtime/Director.h"
#include "scene/Canvas.h"
#include "services/NullRenderer.h"
#include "services/Services.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace stage;

namespace {

// A 20 x 20 brush: opaque in its middle 10 x 10, transparent around it.
Image brushImage() {
    Image image;
    image.width = image.height = 20;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            // Columns and rows 5 to 14 are opaque. Centred on a point, the brush reaches 10 to
            // each side and its core 5, so an offset of 8 falls on the transparent edge.
            const bool core = x >= 5 && x < 15 && y >= 5 && y < 15;
            // One value serves all four channels, as the pixels are premultiplied: opaque white or
            // nothing.
            const uint8_t v = core ? 255 : 0;
            image.rgba.insert(image.rgba.end(), {v, v, v, v});
        }
    return image;
}

// The sprites that are drawn never join the scene. A test adds its canvas to `scene_` only where
// the canvas's place or its look in the window is part of the check.
class CanvasDrawing : public ::testing::Test {
protected:
    // The order matters: the driver is chosen before the runtime is created, the images are in
    // place before a sprite asks for one, and the runtime is attached before the scene runs. The
    // closing frame lets the scene start.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Director::reset();
        images_.add("brush.png", brushImage());
        Image red;
        red.width = red.height = 20;
        for (int i = 0; i < 400; ++i)
            red.rgba.insert(red.rgba.end(), {255, 0, 0, 255});
        images_.add("red.png", red);
        services().images = &images_;
        SdlRuntimeOptions options;
        options.headless = true;
        options.width = 768, options.height = 1024;
        runtime_ = SdlRuntime::create(options);
        // A fatal failure here makes GoogleTest skip the test's body, so no test runs without a
        // renderer. `TearDown` still runs and copes with the empty pointers.
        ASSERT_TRUE(runtime_) << "no GL renderer under SDL's offscreen driver";
        runtime_->attach(Director::instance());
        scene_ = Scene::create();
        Director::instance().runWithScene(scene_);
        Director::instance().mainLoop(1.0 / 60);
    }
    // The scene and the director go before the runtime, so that what they hold is released while
    // the renderer still exists. The image service is cleared because it points at a member of
    // this fixture.
    void TearDown() override {
        scene_.reset();
        Director::reset();
        runtime_.reset();
        services().images = nullptr;
    }
    // The caller owns the sprite. In `draw(stamp(...).get())` the temporary lives until the whole
    // statement ends, so the raw pointer holds for the length of the call.
    static SpritePtr stamp(const char* image, Vec2 at, BlendFunc blend) {
        auto sprite = Sprite::create(image);
        sprite->setPosition(at);
        sprite->setBlendFunc(blend);
        return sprite;
    }

    MemoryImageLoader images_;
    std::unique_ptr<SdlRuntime> runtime_;
    ScenePtr scene_;
};

// Allows a difference of 2 in 255 for each channel, which leaves room for rounding in blending and
// scaling. `where` tells apart the several checks of one test.
void expectPixel(Color4B got, Color4B want, const std::string& where) {
    EXPECT_NEAR(got.r, want.r, 2) << where;
    EXPECT_NEAR(got.g, want.g, 2) << where;
    EXPECT_NEAR(got.b, want.b, 2) << where;
    EXPECT_NEAR(got.a, want.a, 2) << where;
}

constexpr Color4B kGreen{0, 255, 0, 255}, kClear{0, 0, 0, 0};

TEST_F(CanvasDrawing, IsTransparentWhenMade) {
    auto canvas = Canvas::create(64, 32);
    const Image pixels = canvas->readPixels();
    ASSERT_EQ(pixels.width, 64);
    ASSERT_EQ(pixels.height, 32);
    EXPECT_TRUE(
        std::all_of(pixels.rgba.begin(), pixels.rgba.end(), [](uint8_t v) { return v == 0; }));
}

// The canvas draws with the drawer the director hands it: with no director
// its drawing is dropped with a line in the log, and the same drawing lands
// once a director exists again.
TEST_F(CanvasDrawing, DrawsWithTheDrawerTheDirectorInstalls) {
    // Drops the scene before the director is reset. From here until `Director::instance()` is
    // called again there is no director, though the fixture's runtime still exists.
    scene_.reset();
    Director::reset();
    std::vector<std::string> lines;
    const int listener = addLogListener([&](const std::string& l) { lines.push_back(l); });
    auto canvas = Canvas::create(100, 100);
    canvas->draw(stamp("red.png", {50, 50}, BlendFunc::normal()).get());
    expectPixel(canvas->pixelAt(50, 50), kClear, "drawn with no director");
    removeLogListener(listener);
    EXPECT_EQ(lines, std::vector<std::string>{
                         "a canvas was drawn into with no runtime to draw it: nothing drawn"});

    // Asking for the instance makes a new director. The runtime is not attached to it again, so
    // making the director is enough for drawing to work.
    Director::instance();
    canvas->draw(stamp("red.png", {50, 50}, BlendFunc::normal()).get());
    expectPixel(canvas->pixelAt(50, 50), {255, 0, 0, 255}, "drawn with a director");
}

TEST_F(CanvasDrawing, EraseBrushClearsExactlyWhereItIsOpaque) {
    auto canvas = Canvas::create(200, 200);
    canvas->setPosition(600, 700); // where the canvas stands does not matter
    scene_->addChild(canvas);
    canvas->beginWithClear(0, 1, 0, 1);
    // These factors keep destination x (1 - source alpha). Under the core that is green x 0, so
    // the pixel becomes clear; under the edge it is green x 1, so nothing changes.
    canvas->draw(stamp("brush.png", {50, 50},
                       BlendFunc::of(BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha))
                     .get());
    canvas->end();
    // The core covers 45 to 55 in both directions, so (50, 50) and (47, 53) are erased, while (58,
    // 50) lies in the edge, which ends at 60.
    expectPixel(canvas->pixelAt(50, 50), kClear, "under the opaque core");
    expectPixel(canvas->pixelAt(47, 53), kClear, "inside the core, off centre");
    expectPixel(canvas->pixelAt(50 + 8, 50), kGreen, "under the brush's transparent edge");
    expectPixel(canvas->pixelAt(150, 150), kGreen, "away from the brush");
}

TEST_F(CanvasDrawing, ZeroZeroClearsTheWholeRectangleOfTheStamp) {
    auto canvas = Canvas::create(200, 200);
    canvas->beginWithClear(0, 1, 0, 1);
    // With both factors zero the result is zero whatever the source alpha. The brush's transparent
    // edge therefore clears too, over the whole square from 90 to 110.
    canvas->draw(
        stamp("brush.png", {100, 100}, BlendFunc::of(BlendFactor::Zero, BlendFactor::Zero)).get());
    canvas->end();
    expectPixel(canvas->pixelAt(100, 100), kClear, "centre");
    expectPixel(canvas->pixelAt(100 + 8, 100 - 8), kClear, "the brush's transparent corner");
    expectPixel(canvas->pixelAt(100 + 12, 100), kGreen, "beyond the stamp");
}

TEST_F(CanvasDrawing, WorldPointsLandOnCanvasPixelsCountedFromItsBottomLeft) {
    auto canvas = Canvas::create(200, 100);
    canvas->setPosition(500, 500);
    canvas->begin();
    canvas->draw(stamp("red.png", {30, 70}, BlendFunc::normal()).get());
    canvas->end();
    expectPixel(canvas->pixelAt(30, 70), {255, 0, 0, 255}, "drawn point");
    // The stamp covers heights 60 to 80, so a picture turned upside down would put red at height
    // 30.
    expectPixel(canvas->pixelAt(30, 100 - 70), kClear, "mirrored point");
    // Rows of readPixels run from the top.
    const Image all = canvas->readPixels();
    // Height 70 from the bottom is row 100 - 1 - 70 = 29 from the top. The red byte is then at (29
    // x 200 + 30) x 4 = 23320.
    const size_t topRow = (static_cast<size_t>(100 - 1 - 70) * 200 + 30) * 4;
    EXPECT_EQ(all.rgba[topRow], 255);
}

TEST_F(CanvasDrawing, FullScreenCanvasAtTheCentreShowsEachPixelOnItsDesignPoint) {
    auto canvas = Canvas::create(768, 1024);
    // Half the canvas's size, which puts its bottom left corner on the design's origin. Canvas
    // points and design points are then the same numbers.
    canvas->setPosition(384, 512);
    scene_->addChild(canvas);
    canvas->begin();
    canvas->draw(stamp("red.png", {100, 200}, BlendFunc::normal()).get());
    canvas->end();
    const Image shot = runtime_->captureWindow();
    // The window's pixel under a design point of the frame.
    const PixelRect f = runtime_->framePixels();
    // Turns a design point into a pixel of the capture, whose rows run from the top. Adding half a
    // point aims at the point's middle: with a frame 576 wide, x = 100 gives 100.5 x 0.75 =
    // 75.375, so column 75 of the frame. Alpha is fixed at 255, which leaves it out of the
    // comparison.
    auto screen = [&](int x, int y) {
        const int px = f.x + static_cast<int>((x + 0.5f) * f.width / 768);
        const int py = f.y + static_cast<int>((1024 - y - 0.5f) * f.height / 1024);
        const size_t i = (static_cast<size_t>(py) * shot.width + px) * 4;
        return Color4B{shot.rgba[i], shot.rgba[i + 1], shot.rgba[i + 2], 255};
    };
    expectPixel(screen(100, 200), {255, 0, 0, 255}, "design point of the stamp");
    expectPixel(screen(95, 205), {255, 0, 0, 255}, "inside the stamp");
    expectPixel(screen(115, 200), {0, 0, 0, 255}, "beside it");
    expectPixel(screen(100, 1024 - 200), {0, 0, 0, 255}, "mirrored point");
}

// A canvas of the frame's pixels has as many as the frame gives its points,
// and a point drawn into it is read back under the same point.
TEST_F(CanvasDrawing, AtTheFramesPixelsItHasThePixelsItsPointsCoverInTheFrame) {
    struct Case {
        Size window;
        int width, height;
    };
    // The expected sizes are the largest 9:16 frame that fits each window: 1024 x 9 / 16 = 576 in
    // the first and 720 x 9 / 16 = 405 in the third. The two axes scale apart, in the first window
    // by 0.75 across and 1 up.
    for (Case c : {Case{{768, 1024}, 576, 1024}, Case{{540, 960}, 540, 960},
                   Case{{1280, 720}, 405, 720}, Case{{1080, 1920}, 1080, 1920}}) {
        // Has to come before the canvas is made, because the canvas takes its number of pixels
        // from the frame.
        Director::instance().setWindowSize(c.window);
        auto canvas = Canvas::createAtFramePixels(768, 1024);
        const std::string window = std::to_string(static_cast<int>(c.window.width)) + " wide";
        EXPECT_EQ(canvas->contentSize(), Size(768, 1024)) << window;
        EXPECT_EQ(canvas->pixelWidth(), c.width) << window;
        EXPECT_EQ(canvas->pixelHeight(), c.height) << window;
        canvas->draw(stamp("red.png", {100, 200}, BlendFunc::normal()).get());
        // `pixelUnder` takes a point and finds the pixel for it, so the same numbers serve every
        // window. The stamp ends at height 210, which leaves 215 just beyond it.
        expectPixel(canvas->pixelUnder({100, 200}), {255, 0, 0, 255}, window + ", drawn point");
        expectPixel(canvas->pixelUnder({100, 215}), kClear, window + ", beyond the stamp");
        expectPixel(canvas->pixelUnder({100, 1024 - 200}), kClear, window + ", mirrored point");
    }
}

// Made again at other pixels, a canvas keeps what it holds, scaled; a blank
// one stays blank.
TEST_F(CanvasDrawing, MadeAgainAtAnotherScaleItKeepsItsPicture) {
    auto canvas = Canvas::create(200, 100);
    auto blank = Canvas::create(200, 100);
    canvas->beginWithClear(0, 1, 0, 1);
    auto big = stamp("red.png", {50, 50}, BlendFunc::normal());
    // Makes the stamp 40 points wide, from 30 to 70, so the point read at its centre stays far
    // from edges that scaling may blur.
    big->setScale(2);
    canvas->draw(big.get());
    canvas->end();
    // The same canvas goes through the scales in turn, as 100 x 50, 140 x 130 and 200 x 100
    // pixels, so its picture has to survive one remake after another.
    for (Vec2 scale : {Vec2{0.5f, 0.5f}, Vec2{0.7f, 1.3f}, Vec2{1, 1}}) {
        canvas->setPixelScale(scale);
        blank->setPixelScale(scale);
        const std::string at = std::to_string(scale.x) + " x " + std::to_string(scale.y);
        EXPECT_EQ(canvas->pixelWidth(), std::lround(200 * scale.x)) << at;
        EXPECT_EQ(canvas->pixelHeight(), std::lround(100 * scale.y)) << at;
        EXPECT_EQ(canvas->contentSize(), Size(200, 100)) << at;
        expectPixel(canvas->pixelUnder({50, 50}), {255, 0, 0, 255}, at + ", the stamp");
        expectPixel(canvas->pixelUnder({150, 50}), kGreen, at + ", beside it");
        EXPECT_TRUE(blank->isBlank()) << at;
        expectPixel(blank->pixelUnder({50, 50}), kClear, at + ", the blank one");
    }
}

// Shown squeezed (a layer's tall-screen fit, the banner's room, a resized
// window) a canvas of the frame's pixels is made again to land 1:1: at once
// the first time it is shown, after that once it has stayed at its new
// scale for a few frames. One of a pixel a point keeps its pixels.
TEST_F(CanvasDrawing, ShownSqueezedACanvasOfTheFramesPixelsIsMadeAgainToLandOneToOne) {
    auto layer = Node::create();
    scene_->addChild(layer);
    auto framed = Canvas::createAtFramePixels(768, 1024);
    auto plain = Canvas::create(100, 100);
    for (Canvas* c : {plain.get(), framed.get()}) {
        c->setPosition(384, 512);
        c->clear(0, 0, 1, 1);
        layer->addChild(c); // the opaque framed one over the plain one
    }
    framed->draw(stamp("red.png", {100, 200}, BlendFunc::normal()).get());
    ASSERT_EQ(framed->pixelHeight(), 1024);
    layer->setScaleY(0.8f);
    const PixelRect f = runtime_->framePixels();
    // Counts the sampled pixels of the canvas that differ from the window; 0 means it lands 1:1.
    // The capture comes first because drawing the window is what makes the canvas again, and the
    // pixels read afterwards are the new ones.
    auto shown = [&] {
        const Image shot = runtime_->captureWindow();
        // Where the canvas's top row lands in the window, and how its own
        // pixels show there.
        const AffineTransform toPixels = framed->nodeToWorldTransform().then(
            SceneDrawer::designToPixels(Director::instance().designSize(), f));
        const int top = static_cast<int>(std::lround(toPixels.apply({0, 1024}).y));
        const Image own = framed->readPixels();
        int off = 0;
        // Every third pixel in each direction is enough to show a shift or a blur. Red and blue
        // are compared without a tolerance, as the picture is a red stamp on blue and a 1:1 copy
        // changes no byte.
        for (int y = 0; y < own.height; y += 3)
            for (int x = 0; x < own.width; x += 3) {
                const size_t i = (static_cast<size_t>(y) * own.width + x) * 4;
                const size_t j = (static_cast<size_t>(top + y) * shot.width + f.x + x) * 4;
                off += own.rgba[i] != shot.rgba[j] || own.rgba[i + 2] != shot.rgba[j + 2];
            }
        return off;
    };
    EXPECT_EQ(shown(), 0);
    // Only the height of the layer was scaled, so the width stays at the frame's 576.
    EXPECT_EQ(framed->pixelWidth(), 576);
    EXPECT_EQ(framed->pixelHeight(), 819); // 1024 x 0.8
    EXPECT_EQ(plain->pixelHeight(), 100);
    expectPixel(framed->pixelUnder({100, 200}), {255, 0, 0, 255}, "the stamp, squeezed");

    // Nine captures at the new scale leave the height at 819. The tenth, inside `shown()`, makes
    // the canvas again at 1024 x 0.5 = 512 and already shows it 1:1.
    layer->setScaleY(0.5f);
    for (int frame = 1; frame < 10; ++frame) {
        runtime_->captureWindow();
        ASSERT_EQ(framed->pixelHeight(), 819) << "frame " << frame << " at the new scale";
    }
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(framed->pixelHeight(), 512);
    expectPixel(framed->pixelUnder({100, 200}), {255, 0, 0, 255}, "the stamp, squeezed again");
    EXPECT_EQ(plain->pixelHeight(), 100);
}

TEST_F(CanvasDrawing, ClearFillsTheCanvasWithPremultipliedColour) {
    auto canvas = Canvas::create(16, 16);
    canvas->clear(1, 0, 0, 0.5f);
    // `clear` takes a colour that is not premultiplied: red 1 at alpha 0.5 is stored as 0.5 x 255,
    // about 128, in both channels.
    expectPixel(canvas->pixelAt(8, 8), {128, 0, 0, 128}, "cleared");
    // Clearing replaces what is there. If it were blended in, a transparent colour would leave the
    // red standing.
    canvas->clear(0, 0, 0, 0);
    expectPixel(canvas->pixelAt(8, 8), kClear, "cleared again");
}

// A plain test without the fixture, so no GL renderer is made. The canvas is cleared to white and
// must still read zeros.
TEST(CanvasWithoutGpu, ReadsZerosAndIgnoresDrawing) {
    Director::reset();
    NullRenderer renderer;
    services().renderer = &renderer;
    auto canvas = Canvas::create(8, 8);
    canvas->beginWithClear(1, 1, 1, 1);
    canvas->draw(Node::create().get());
    canvas->end();
    EXPECT_EQ(canvas->pixelAt(4, 4), (Color4B{0, 0, 0, 0}));
    EXPECT_EQ(renderer.target(), nullptr); // back on the window after end()
    // The service points at a local variable, so it is cleared before that goes out of scope.
    services().renderer = nullptr;
    Director::reset();
}

} // namespace
