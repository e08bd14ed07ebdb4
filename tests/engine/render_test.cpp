#include "EngineTest.h"
#include "actions/Actions.h"
#include "backends/headless/MemoryImageLoader.h"
#include "backends/sdl/SdlFonts.h"
#include "backends/sdl/SdlRuntime.h"
#include "runtime/Director.h"
#include "runtime/Transition.h"
#include "scene/Canvas.h"
#include "scene/Label.h"
#include "scene/ParticleSystem.h"
#include "scene/ProgressBar.h"
#include "scene/Texture.h"
#include "services/Services.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <tuple>

using namespace stage;

namespace {

// White inside the ellipse that fills the picture, transparent outside.
Image ellipse(int w, int h) {
    Image image;
    image.width = w, image.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Taken at the pixel's centre and mapped to -1..1: in a picture 40 wide, column 0
            // gives -0.975 and column 39 gives 0.975.
            const float u = (x + 0.5f) / w * 2 - 1, v = (y + 0.5f) / h * 2 - 1;
            const uint8_t c = u * u + v * v <= 1 ? 255 : 0;
            // The same value in all four channels is premultiplied white or fully clear, with
            // nothing in between, so the edge is hard.
            image.rgba.insert(image.rgba.end(), {c, c, c, c});
        }
    return image;
}

// A headless window with the GL renderer; the test fails (never skips)
// when no GL renderer can be had.
class Render : public ::testing::Test {
protected:
    // May be called again within a test. Scene and Director are let go before the runtime whose
    // renderer they draw with, the same order as in TearDown.
    void open(int width, int height) {
        // SDL picks its video driver when video starts, so this has to be set before the runtime
        // is created.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        scene_.reset();
        Director::reset();
        runtime_.reset();
        services().images = &images_;
        SdlRuntimeOptions options;
        options.headless = true;
        options.width = width, options.height = height;
        runtime_ = SdlRuntime::create(options);
        ASSERT_TRUE(runtime_) << "no GL renderer under SDL's offscreen driver";
        runtime_->attach(Director::instance());
        scene_ = Scene::create();
        Director::instance().runWithScene(scene_);
        // One frame, so the scene is running before a test adds to it or captures the window.
        Director::instance().mainLoop(1.0 / 60);
    }
    void SetUp() override {
        images_.add("red.png", solidImage(40, 20, {255, 0, 0, 255}));
        images_.add("white.png", solidImage(40, 40, {255, 255, 255, 255}));
        images_.add("bar.png", solidImage(100, 20, {255, 255, 255, 255}));
    }
    void TearDown() override {
        scene_.reset();
        Director::reset();
        runtime_.reset();
        services().images = nullptr;
    }
    // The pixel of the captured window under design point (x, y).
    Color4B at(const Image& shot, float x, float y) const {
        // The frame is the part of the window that shows the design area, and rows count from the
        // top, hence 1024 - y. In a 540 x 960 window (700, 100) is column 492 and row 866. Keep x
        // below 768 and y above 0: the index is not checked, and the edge values fall one past the
        // frame.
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

// Allows two levels for rounding in scaling and blending. Alpha is not compared; a test that cares
// about it checks it separately.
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
    // From the centre the turned sprite reaches 5 sideways and 10 up, so 8 is inside upwards and
    // outside sideways. A sprite left unturned would give the reverse.
    expectColor(at(shot, 342, 436 + 8), kRed, "inside, along the turned long side");
    expectColor(at(shot, 342 + 8, 436), kBlack, "beyond the turned short side");
    expectColor(at(shot, 342, 436 + 12), kBlack, "beyond the turned long side");
}

TEST_F(Render, FrameFillsA540By960WindowExactly) {
    open(540, 960);
    auto sprite = Sprite::create("white.png");
    sprite->setPosition(700, 100); // covers design x 680..720, y 80..120
    scene_->addChild(sprite);
    // The frame takes the whole window here: x shrinks by 540 / 768 = 0.703 and y by 960 / 1024 =
    // 0.9375, with no bars at any side.
    const Image shot = runtime_->captureWindow();
    ASSERT_EQ(shot.width, 540);
    expectColor(at(shot, 700, 100), kWhite, "sprite");
    expectColor(at(shot, 660, 100), kBlack, "left of it");
    expectColor(at(shot, 700, 130), kBlack, "above it");
}

// The art is drawn for the 9:16 frame, which stretches the 3:4 design area:
// a picture 4 wide for 3 tall shows round there, and must show round in
// every window, a 3:4 tablet's included.
TEST_F(Render, APictureRoundInThePortraitFrameStaysRoundInEveryWindowShape) {
    // In the 540 x 960 window 160 * 540 / 768 and 120 * 960 / 1024 are both 112.5 pixels, which
    // makes the disc round.
    images_.add("disc.png", ellipse(160, 120));
    for (const auto& window :
         {Size(540, 960), Size(768, 1024), Size(1080, 2340), Size(1280, 720)}) {
        SCOPED_TRACE(std::to_string(int(window.width)) + "x" + std::to_string(int(window.height)));
        open(static_cast<int>(window.width), static_cast<int>(window.height));
        auto disc = Sprite::create("disc.png");
        disc->setPosition(384, 512);
        scene_->addChild(disc);
        const Image shot = runtime_->captureWindow();
        // The bounds start inside out, so the first lit pixel sets them all. With nothing lit maxX
        // stays at -1 and the ASSERT below stops the test before it divides.
        int minX = shot.width, maxX = -1, minY = shot.height, maxY = -1;
        for (int y = 0; y < shot.height; ++y)
            for (int x = 0; x < shot.width; ++x)
                if (shot.rgba[(static_cast<size_t>(y) * shot.width + x) * 4] > 128) {
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                }
        ASSERT_GE(maxX, minX);
        const float wide = static_cast<float>(maxX - minX + 1),
                    tall = static_cast<float>(maxY - minY + 1);
        EXPECT_NEAR(wide / tall, 1.0f, 0.02f) << wide << " x " << tall << " pixels";
        // The frame is as high as the window unless the window is narrower than 9:16. For 1080 x
        // 2340 it is 1080 * 16 / 9 = 1920 high, and the disc 120 * 1920 / 1024 = 225 pixels tall.
        const float frameHeight = std::min(window.height, window.width * 16 / 9);
        EXPECT_NEAR(tall, 120 * frameHeight / 1024, 2);
    }
}

// Whatever the game places beyond the design area (a panel sliding in,
// petals falling past the edge, a canvas standing out) is cut off at the
// frame: the bars of a landscape window stay black, also after a canvas's
// texture has been made in the middle of the frame.
TEST_F(Render, NothingIsDrawnOnTheBarsOfALandscapeWindow) {
    // The frame is 720 * 9 / 16 = 405 pixels wide and starts at (1280 - 405) / 2, rounded down to
    // 437.
    open(1280, 720); // frame x 437..842
    scene_->addChild(ColorLayer::create({0, 0, 255, 255}));
    scene_->addChild(Canvas::create(100, 100)); // its texture is made while the frame is drawn
    auto outside = Canvas::create(200, 200);
    outside->clear(1, 1, 1, 1);
    outside->setPosition(-60, 900);
    scene_->addChild(outside);
    auto panel = Sprite::create("bar.png"); // 300 x 60, half beyond the right edge
    panel->setScale(3);
    panel->setPosition(790, 300);
    scene_->addChild(panel);
    // A life of 10 s outlasts the half second run below, so no petal is lost. A petal 80 wide
    // around x = -30 reaches from -70 to 10 and so lies across the frame's left edge.
    ParticleConfig petals;
    petals.maxParticles = 20;
    petals.life = 10;
    petals.startSize = 80;
    petals.startColor = petals.finishColor = {1, 1, 1, 1};
    petals.blend = BlendFunc::normal();
    auto fall = ParticleSystem::create(petals, TextureCache::instance().get("white.png"));
    fall->setPosition(-30, 500);
    scene_->addChild(fall);
    for (int i = 0; i < 30; ++i)
        Director::instance().mainLoop(1.0 / 60);
    // Without a petal in the air the check of the left bar would say nothing about particles.
    ASSERT_GT(fall->particleCount(), 0u);

    const Image shot = runtime_->captureWindow();
    const PixelRect f = runtime_->framePixels();
    ASSERT_EQ(f.x, 437);
    int litOnBars = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            // Leaves out the frame, so that only the pixels of the two bars are counted.
            if (x >= f.x && x < f.x + f.width)
                continue;
            const size_t i = (static_cast<size_t>(y) * shot.width + x) * 4;
            // Alpha is left out of the sum, since a black bar may well be opaque.
            litOnBars += shot.rgba[i] + shot.rgba[i + 1] + shot.rgba[i + 2] > 0;
        }
    EXPECT_EQ(litOnBars, 0);
    // These show that the petals, the panel and the canvas do reach the frame's edge; black bars
    // alone would also result if nothing had been drawn there.
    expectColor(at(shot, 1, 500), kWhite, "the petals inside the frame's edge");
    expectColor(at(shot, 767, 300), kWhite, "the panel inside the frame's edge");
    expectColor(at(shot, 10, 930), kWhite, "the canvas inside the frame's edge");
    expectColor(at(shot, 384, 700), {0, 0, 255, 255}, "the scene");
}

// The window's clip belongs to the window: a canvas drawn into meanwhile
// gets the whole of its texture, and the window is clipped again after.
TEST_F(Render, EachTargetKeepsItsOwnClipRectangle) {
    open(540, 960);
    SdlRenderer& renderer = runtime_->renderer();
    auto window = renderer.createTarget(
        1280, 720); // stands for the window, which cannot be read back headless
    renderer.setTarget(window.get());
    renderer.setClipRect(PixelRect{437, 0, 405, 720});
    auto stamp = Sprite::create("red.png");
    stamp->setPosition(20, 20);
    auto canvas = Canvas::create(768, 1024);
    // Drawing into the canvas switches the render target in the middle of the window's drawing,
    // and the target set above has to be back afterwards.
    canvas->draw(stamp.get());
    EXPECT_EQ(renderer.target(), window.get());
    const Vertex quad[] = {{{0, 0}, kWhite, {0, 0}},
                           {{1280, 0}, kWhite, {0, 0}},
                           {{1280, 720}, kWhite, {0, 0}},
                           {{0, 720}, kWhite, {0, 0}}};
    // Two triangles make up the quad, which covers the whole target; with no texture the vertex
    // colour alone is drawn, so what stays dark was clipped.
    const int corners[] = {0, 1, 2, 0, 2, 3};
    renderer.drawTriangles(nullptr, quad, 4, corners, 6, BlendFunc::normal(),
                           TextureFilter::Linear);
    // A single row is enough: byte x * 4 is the red of column x, and the clip lets through columns
    // 437 to 841.
    const Image drawn = renderer.readPixels({0, 100, 1280, 1});
    // The clip and target are put back before the local target is destroyed, so the renderer is
    // not left pointing at it.
    renderer.setClipRect(std::nullopt);
    renderer.setTarget(nullptr);
    EXPECT_EQ(drawn.rgba[10 * 4], 0) << "left of the clip";
    EXPECT_EQ(drawn.rgba[500 * 4], 255) << "inside the clip";
    EXPECT_EQ(drawn.rgba[900 * 4], 0) << "right of the clip";
    // The 40 x 20 stamp centred at (20, 20) lies wholly left of column 437, so the window's clip
    // would have cut it away had it applied to the canvas.
    const Color4B inCanvas = canvas->pixelAt(20, 20);
    EXPECT_EQ(inCanvas.r, 255) << "the canvas is drawn into whole";
    EXPECT_EQ(inCanvas.a, 255);
}

TEST_F(Render, TintMultipliesAndOpacityBlendsOverWhatIsBelow) {
    // Opacity 128 keeps 127 / 255 of what is below. Blue over white gives 127 in red and green,
    // while in blue 128 + 127 makes 255 again. Opacity 0 leaves the white untouched.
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
    // The sprites are 40 wide and 100 apart, so they do not touch. The second loop has to walk the
    // same positions, which is why x is set back to 60 before it.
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
    // A child's position counts from the lower left corner of its parent: the 40 x 40 parent
    // centred at (300, 300) starts at (280, 280), so the child's centre is (300, 300).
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
    // While the change is under way the running scene is the transition itself, not the old or the
    // new scene.
    auto* fade = dynamic_cast<TransitionFade*>(Director::instance().runningScene());
    ASSERT_TRUE(fade);
    const uint8_t dark = fade->colorOpacity();
    const Image shot = runtime_->captureWindow();
    // Black at opacity d over white leaves 255 - d. The opacity is read from the transition, so
    // the test does not depend on the exact frame in which the fade began.
    const auto left = static_cast<uint8_t>(255 - dark);
    expectColor(at(shot, 384, 512), {left, left, left, 255}, "faded white");
}

TEST_F(Render, ProgressBarAtHalfDrawsTheLeftHalf) {
    open(768, 1024);
    auto bar = ProgressBar::create("bar.png"); // 100 x 20 at (384, 512): x 334..434
    // The bar is anchored at its left end and changes along x only, so at 50 percent it is cut at
    // its centre, x = 384.
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(50);
    bar->setPosition(384, 512);
    scene_->addChild(bar);
    const Image shot = runtime_->captureWindow();
    expectColor(at(shot, 340, 512), kWhite, "left end");
    // The bar spans y 502 to 522, so 518 also shows that its height is not reduced. 380 and 388
    // lie 4 points on either side of the cut.
    expectColor(at(shot, 380, 518), kWhite, "left half, near the top");
    expectColor(at(shot, 388, 512), kBlack, "right half");
    expectColor(at(shot, 430, 512), kBlack, "right end");
}

TEST_F(Render, GpuTexturesOfAFinishedSceneAreFreedAfterTheChange) {
    open(768, 1024);
    // Not of one colour, which would be drawn with no texture at all.
    images_.add("wide oval.png", ellipse(40, 20));
    images_.add("round.png", ellipse(40, 40));
    scene_->addChild(Sprite::create("wide oval.png"));
    scene_->addChild(Sprite::create("round.png"));
    // The counting starts after a draw because that is when the textures reach the renderer.
    runtime_->captureWindow(); // uploads both
    const size_t withBoth = runtime_->renderer().liveTextures();
    auto next = Scene::create();
    // The new scene uses one of the two pictures again, so the change must tell a texture still in
    // use from one that is not.
    next->addChild(Sprite::create("round.png"));
    Director::instance().replaceScene(next);
    // The test's own reference would otherwise keep the old scene, and with it the oval's texture,
    // in use.
    scene_.reset();
    runtime_->runFrame(1.0 / 60);
    EXPECT_EQ(runtime_->renderer().liveTextures(), withBoth - 1); // the oval went, the round stays
    EXPECT_EQ(TextureCache::instance().size(), 1u);
}

TEST_F(Render, LabelDrawsItsTextInsideItsBoxAndNothingOutside) {
    open(768, 1024);
    SdlFonts fonts;
    services().fonts = &fonts;
    auto label = Label::create("MMMM", 48);
    // The fonts are lent only while the label is created; its size and its drawing below must do
    // without services().fonts.
    services().fonts = nullptr;
    ASSERT_GT(label->contentSize().width, 0);
    label->setPosition(384, 512);
    label->setColor({255, 0, 0});
    scene_->addChild(label);
    const Image shot = runtime_->captureWindow();
    const Rect box = label->boundingBox();
    int redInside = 0, litOutside = 0;
    // Samples every second point of an area around the label. The window is 768 x 1024, so one
    // design point is one pixel.
    for (float y = 400; y < 624; y += 2)
        for (float x = 200; x < 568; x += 2) {
            const Color4B c = at(shot, x, y);
            const bool inside = box.contains({x, y});
            // Inside, only strong red counts, which leaves out the soft edges of the letters.
            // Outside, the faintest light counts as a fault.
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
    // Converted so that the bytes lie in the order red, green, blue, alpha, whatever format the
    // file was loaded in.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_EQ(rgba->w, 540);
    EXPECT_EQ(rgba->h, 960);
    const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
    // Rows are pitch bytes apart, which may be more than 540 * 4, so the offset of row 480 is
    // taken from the pitch; the column adds 270 * 4.
    const size_t centre = static_cast<size_t>(480) * rgba->pitch + 270 * 4;
    expectColor({pixels[centre], pixels[centre + 1], pixels[centre + 2], pixels[centre + 3]},
                {0, 0, 255, 255}, "centre of the picture");
    // Checked here because expectColor does not look at alpha.
    EXPECT_EQ(pixels[centre + 3], 255);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);
    std::remove(path.c_str());
}

} // namespace

// A static layer's picture shows the very pixels its nodes give drawn one by
// one: captures before it is kept (its nodes still moving into place) and
// after are the same, byte for byte.
TEST_F(Render, AStaticLayerShownFromItsPictureGivesTheSamePixels) {
    open(540, 960);
    images_.add("oval.png", ellipse(300, 160));
    images_.add("round.png", ellipse(120, 120));
    auto layer = Layer::create();
    scene_->addChild(layer);
    layer->setStatic(true);
    for (auto [image, x, y, opacity] :
         {std::tuple{"oval.png", 384.f, 512.f, 255}, std::tuple{"round.png", 330.f, 530.f, 140},
          std::tuple{"round.png", 440.f, 480.f, 255}}) {
        auto sprite = Sprite::create(image);
        sprite->setPosition(x, y);
        sprite->setOpacity(static_cast<uint8_t>(opacity));
        sprite->setColor({255, 200, 120});
        layer->addChild(sprite);
    }
    const Image live = runtime_->captureWindow();
    const size_t textures = runtime_->renderer().liveTextures();
    for (int i = 0; i < 4; ++i)
        runtime_->drawFrame(); // still: kept from now on
    const Image kept = runtime_->captureWindow();
    // The window keeps its own pixels here (SDL's offscreen window): no
    // kept frame beside them.
    ASSERT_TRUE(runtime_->renderer().keepsWindowPixels());
    EXPECT_EQ(runtime_->renderer().liveTextures(), textures + 1) << "the layer's picture";
    ASSERT_EQ(live.rgba.size(), kept.rgba.size());
    EXPECT_TRUE(live.rgba == kept.rgba);
}

// Small things moving at once in a chain whose boxes touch (petals in a
// drift) each cost their own box, not one box around the whole chain, and
// every frame shows the pixels of the frame drawn whole.
TEST_F(Render, SmallThingsMovingInATouchingChainRedrawOnlyTheirOwnBoxes) {
    open(540, 960);
    images_.add("back.png", solidImage(768, 1024, {40, 90, 160, 255}));
    images_.add("petal.png", ellipse(36, 36));
    auto back = Sprite::create("back.png");
    back->setPosition(384, 512);
    scene_->addChild(back);
    constexpr int kPetals = 12;
    std::vector<Sprite*> petals;
    for (int i = 0; i < kPetals; ++i) {
        auto petal = Sprite::create("petal.png");
        petal->setOpacity(200);
        scene_->addChild(petal);
        petals.push_back(petal.get());
    }
    FrameKeeper& keeper = runtime_->frameKeeper();
    keeper.setCheckEveryFrame(true);
    const FrameKeeper::Counts& counts = keeper.counts();
    uint64_t drawnBefore = 0, partialBefore = 0;
    constexpr int kFrames = 30;
    // The first two frames go to the window whole (its pixels not yet known).
    for (int frame = -1; frame <= kFrames; ++frame) {
        // One behind the other down a diagonal, their boxes corner to corner.
        for (int i = 0; i < kPetals; ++i)
            petals[i]->setPosition(100.f + 36.f * i + frame, 900.f - 36.f * i);
        runtime_->drawFrame();
        if (frame == 0)
            drawnBefore = counts.pixelsDrawn, partialBefore = counts.partial;
    }
    EXPECT_EQ(counts.mismatched, 0u) << counts.pixelsOff << " pixels off";
    EXPECT_EQ(counts.partial - partialBefore, uint64_t(kFrames));
    // Each petal's old and new place: about 27 by 26 pixels. One box around
    // the chain would be about 300 by 300 a frame.
    const uint64_t perFrame = (counts.pixelsDrawn - drawnBefore) / kFrames;
    EXPECT_LT(perFrame, uint64_t(kPetals) * 40 * 40);
}

// A node under a static layer that moves by turns (a blinking eye shown
// and hidden, a button that pulses between rests) costs the boxes it
// covers, not the layer's picture drawn again with the whole frame each
// time it starts or stops.
TEST_F(Render, ANodeThatMovesByTurnsOnAStaticLayerRedrawsOnlyItsOwnBox) {
    struct Case {
        const char* name;
        bool byActions; // pulsing between rests; else shown and hidden
    };
    for (const Case& c : {Case{"blinking", false}, Case{"pulsing", true}}) {
        SCOPED_TRACE(c.name);
        open(540, 960);
        images_.add("back.png", solidImage(768, 1024, {40, 90, 160, 255}));
        images_.add("veil.png", solidImage(768, 1024, {60, 20, 20, 120}));
        images_.add("oval.png", ellipse(300, 160));
        images_.add("eye.png", ellipse(40, 24));
        auto layer = Layer::create();
        scene_->addChild(layer);
        layer->setStatic(true);
        auto addSprite = [&](const char* image, float x, float y) {
            auto sprite = Sprite::create(image);
            sprite->setPosition(x, y);
            layer->addChild(sprite);
            return sprite.get();
        };
        addSprite("back.png", 384, 512);
        addSprite("veil.png", 384, 512);
        addSprite("oval.png", 384, 600);
        Sprite* eye = addSprite("eye.png", 384, 600);
        addSprite("oval.png", 384, 300); // still, after it in the drawing order
        if (c.byActions)
            eye->runAction(
                repeatForever(sequence({delay(1.0), scaleTo(0.2, 1.2f), scaleTo(0.2, 1.0f)})));
        const FrameKeeper::Counts& counts = runtime_->frameKeeper().counts();
        uint64_t drawnBefore = 0;
        for (int frame = 0; frame < 360; ++frame) {
            if (!c.byActions)
                eye->setVisible(frame % 72 < 12);
            Director::instance().mainLoop(1.0 / 60);
            runtime_->drawFrame();
            if (frame == 60) // the pictures drawn and made smaller to the frame
                drawnBefore = counts.pixelsDrawn;
        }
        // Four blinks or pulses, each a box of about 30 by 20 pixels a frame;
        // a single picture drawn again would be the whole window.
        EXPECT_LT(counts.pixelsDrawn - drawnBefore, 540u * 960u / 2);
    }
}

// A card with soft edges sliding in over moving petals and resting there,
// a petal drifting over it: every frame, drawn with the card's opaque
// inside apart and unblended, gives the pixels of the card drawn whole and
// blended, and what the window shows is the frame drawn whole. Once the
// card rests, the petals under its inside cost nothing: only the one over
// it is drawn again.
TEST_F(Render, ASoftEdgedCardOverMovingThingsShowsThePixelsOfItDrawnBlendedWhole) {
    open(540, 960);
    images_.add("back.png", solidImage(768, 1024, {40, 90, 160, 255}));
    images_.add("petal.png", ellipse(36, 36));
    images_.add("card.png", softCard(560, 700, 14));
    auto back = Sprite::create("back.png");
    back->setPosition(384, 512);
    scene_->addChild(back);
    std::vector<Sprite*> petals;
    for (int i = 0; i < 7; ++i) {
        auto petal = Sprite::create("petal.png");
        petal->setOpacity(210);
        scene_->addChild(petal, i == 6 ? 2 : 0); // the last over the card
        petals.push_back(petal.get());
    }
    auto card = Sprite::create("card.png");
    scene_->addChild(card, 1);
    card->setPosition(384, 1400);
    card->runAction(easeBackInOut(moveTo(0.8, {384, 512})));
    FrameKeeper& keeper = runtime_->frameKeeper();
    keeper.setCheckEveryFrame(true);
    const TexturePtr& texture = card->texture();
    int framesApart = 0;
    constexpr int kResting = 60, kFrames = 90; // it rests from 0.8 s on
    uint64_t drawnResting = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        for (size_t i = 0; i < petals.size(); ++i)
            petals[i]->setPosition(200.f + 50.f * i + frame, 300.f + 50.f * i + frame);
        Director::instance().mainLoop(1.0 / 60);
        runtime_->drawFrame();
        if (frame == kResting)
            drawnResting = keeper.counts().pixelsDrawn;
        if (frame % 6 != 5)
            continue;
        SCOPED_TRACE("frame " + std::to_string(frame));
        runtime_->captureWindow(); // the copies of pictures just come in are made
        const Image apart = runtime_->captureWindow();
        const TexelRect inside = texture->opaqueInside, copyInside = texture->resampledOpaqueInside;
        framesApart += !copyInside.empty();
        texture->opaqueInside = texture->resampledOpaqueInside = {};
        const Image whole = runtime_->captureWindow();
        texture->opaqueInside = inside, texture->resampledOpaqueInside = copyInside;
        ASSERT_EQ(apart.rgba.size(), whole.rgba.size());
        for (size_t i = 0; i < apart.rgba.size(); i += 4)
            if (std::memcmp(&apart.rgba[i], &whole.rgba[i], 4) != 0) {
                ADD_FAILURE() << "first differs at pixel " << (i / 4) % 540 << ", "
                              << (i / 4) / 540;
                break;
            }
    }
    EXPECT_GE(framesApart, 10) << "its copy's inside drawn apart from the card's entrance on";
    const FrameKeeper::Counts& counts = keeper.counts();
    EXPECT_EQ(counts.mismatched, 0u) << counts.pixelsOff << " pixels off";
    // A petal's old and new place are about 26 by 35 pixels; all seven
    // would be seven times that.
    const uint64_t perFrame = (counts.pixelsDrawn - drawnResting) / (kFrames - 1 - kResting);
    EXPECT_LT(perFrame, 2u * 26 * 35);
}
