// The painting screens' canvases hold the window's own pixels: shown 1:1
// whatever the window's size, their painting kept through a resize, and a
// stroke painting as much of the picture at every size.
#include "GameTest.h"
#include "app/GameState.h"
#include "app/mechanics/RevealPainter.h"
#include "render/SceneDrawer.h"
#include "scene/Canvas.h"
#include "scenes/haldi/Boy_haldi.h"
#include "scenes/mehndi/Lag_Mhedi.h"
#include "scenes/spa/Spa_View.h"
#include "services/Settings.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace shaadi;
using stage::Size;
using stage::Vec2;
using stage::qa::Harness;

namespace {

// A painting screen: how it is opened, its painter, and how the finger
// takes its tool and goes down on the picture.
struct Painter {
    const char* name;
    std::function<stage::RefPtr<stage::Scene>()> create;
    std::function<RevealPainter&(stage::Node* layer)> painter;
    std::function<void(Harness&, stage::Node* layer)> takeTool;
};

// The mehndi on the hand or on the foot, the cone taken from its bowl.
Painter mehndi(const char* name, bool hand) {
    return {name,
            [hand] {
                choise_mhedi_View = hand;
                return Lag_Mhedi::createScene();
            },
            [](stage::Node* l) -> RevealPainter& { return static_cast<Lag_Mhedi*>(l)->painter; },
            [](Harness& h, stage::Node* l) {
                stage::Sprite* cone = static_cast<Lag_Mhedi*>(l)->coneSprite;
                h.down(cone->parent()->convertToWorldSpace(cone->position()));
            }};
}

const Painter kPainters[] = {
    mehndi("mehndi hand", true),
    mehndi("mehndi foot", false),
    {"spa", [] { return Spa_View::createScene(); },
     [](stage::Node* l) -> RevealPainter& { return static_cast<Spa_View*>(l)->painter; },
     [](Harness& h, stage::Node* l) {
         h.advance(2.1); // the spa listens from 2 s on
         stage::Sprite* mask = static_cast<Spa_View*>(l)->item(1);
         h.down(mask->parent()->convertToWorldSpace(mask->position()));
     }},
    {"groom's haldi", [] { return Boy_haldi::createScene(); },
     [](stage::Node* l) -> RevealPainter& { return static_cast<Boy_haldi*>(l)->painter; },
     [](Harness& h, stage::Node* l) {
         RevealPainter& painter = static_cast<Boy_haldi*>(l)->painter;
         h.down(l->convertToWorldSpace(painter.markers()[0]->position() + Vec2{1, 0}));
     }},
};

std::string named(Size window) {
    return std::to_string(static_cast<int>(window.width)) + "x" +
           std::to_string(static_cast<int>(window.height));
}

// Every screen is booted afresh in an offscreen window of its own, drawn
// every frame as a player's window is.
class PaintingCanvas : public ::testing::Test {
protected:
    void TearDown() override {
        if (harness_)
            for (const std::string& line : harness_->missingAssets())
                ADD_FAILURE() << line;
        harness_.reset();
    }

    Harness& boot(Size window) {
        harness_.reset();
        stage::qa::HarnessOptions o;
        o.assetFolders = {SHAADI_TEST_ASSET_DIR};
        o.window = window;
        o.gpu = true;
        o.drawEveryFrame = true;
        harness_ = std::make_unique<Harness>(o);
        harness_->boot([] {
            shaadi::desktop::registerGameForQa();
            return shaadi::newGameProcess(&shaadi::Loading_Screen::createScene);
        });
        EXPECT_NE(harness_->runtime(), nullptr) << "no GL renderer under SDL's offscreen driver";
        harness_->frames(1);
        return *harness_;
    }

    // The screen opened as the game opens it after the title: squeezed to
    // leave the banner its room.
    // Made at the pixels it lands on, its canvas is not made again (its
    // copy filtered twice) when the screen first shows.
    stage::Node* open(const Painter& p) {
        harness_->settings().setFloat(kAdScaleRatio, 0.89f);
        stage::RefPtr<stage::Scene> scene = p.create();
        stage::Node* layer = scene->children().front().get();
        const stage::Canvas* canvas = p.painter(layer).canvas();
        const int width = canvas->pixelWidth(), height = canvas->pixelHeight();
        stage::Director::instance().replaceScene(scene);
        harness_->frames(2);
        EXPECT_EQ(canvas->pixelWidth(), width) << p.name << " when first shown";
        EXPECT_EQ(canvas->pixelHeight(), height) << p.name << " when first shown";
        return harness_->layer();
    }

    // Along the layer's points, one move every few points, the finger down.
    void strokeAlong(stage::Node* layer, const std::vector<Vec2>& path) {
        for (size_t k = 1; k < path.size(); ++k)
            for (int step = 1; step <= 8; ++step)
                harness_->move(layer->convertToWorldSpace(
                    path[k - 1] + (path[k] - path[k - 1]) * (static_cast<float>(step) / 8)));
    }

    void resize(Size window) {
        SDL_SetWindowSize(harness_->runtime()->window(), static_cast<int>(window.width),
                          static_cast<int>(window.height));
        harness_->runtime()->pumpEvents();
        harness_->advance(0.5);
    }

    // With everything but the canvas hidden the window shows the canvas's
    // own pixels over black, so where it lands 1:1 each pixel of the frame
    // under it is the canvas's, byte for byte: the pixels that are not.
    int pixelsNotTheCanvas(stage::Canvas* canvas) {
        std::vector<stage::Node*> hidden;
        for (stage::Node* node : harness_->nodes()) {
            bool holdsCanvas = false;
            for (const stage::Node* n = canvas; n && !holdsCanvas; n = n->parent())
                holdsCanvas = n == node;
            if (!holdsCanvas && node->isVisible()) {
                node->setVisible(false);
                hidden.push_back(node);
            }
        }
        const stage::Image shot = harness_->runtime()->captureWindow();
        for (stage::Node* node : hidden)
            node->setVisible(true);
        const stage::Image own = canvas->readPixels();
        const stage::PixelRect frame = harness_->runtime()->framePixels();
        const stage::AffineTransform toPixels = canvas->nodeToWorldTransform().then(
            stage::SceneDrawer::designToPixels(stage::Director::instance().designSize(), frame));
        const Size points = canvas->contentSize();
        const Vec2 a = toPixels.apply({0, 0}), b = toPixels.apply({points.width, points.height});
        const int left = static_cast<int>(std::lround(std::min(a.x, b.x)));
        const int top = static_cast<int>(std::lround(std::min(a.y, b.y)));
        int off = 0;
        for (int y = 0; y < own.height; ++y)
            for (int x = 0; x < own.width; ++x) {
                const int wx = left + x, wy = top + y;
                if (wx < frame.x || wy < frame.y || wx >= frame.x + frame.width ||
                    wy >= frame.y + frame.height)
                    continue;
                const uint8_t* mine = &own.rgba[(static_cast<size_t>(y) * own.width + x) * 4];
                const uint8_t* shown = &shot.rgba[(static_cast<size_t>(wy) * shot.width + wx) * 4];
                off += mine[0] != shown[0] || mine[1] != shown[1] || mine[2] != shown[2];
            }
        return off;
    }

    std::unique_ptr<Harness> harness_;
};

// The share of the canvas's points the painting has laid bare.
double bareShare(stage::Canvas* canvas) {
    const stage::Image pixels = canvas->readPixels();
    size_t bare = 0;
    for (size_t i = 3; i < pixels.rgba.size(); i += 4)
        bare += pixels.rgba[i] < 128;
    return static_cast<double>(bare) / static_cast<double>(pixels.rgba.size() / 4);
}

// The painter's check points, from the first to the `count`th.
std::vector<Vec2> checkPath(const RevealPainter& painter, size_t count) {
    std::vector<Vec2> path;
    for (size_t k = 0; k < std::min(count, painter.markers().size()); ++k)
        path.push_back(painter.markers()[k]->position());
    return path;
}

} // namespace

TEST_F(PaintingCanvas, EveryPainterLandsOneToOneAndKeepsItsPaintingThroughAResize) {
    for (const Painter& p : kPainters) {
        boot({540, 960});
        ASSERT_NE(harness_->runtime(), nullptr);
        stage::Node* layer = open(p);
        RevealPainter& painter = p.painter(layer);
        stage::Canvas* canvas = painter.canvas();
        p.takeTool(*harness_, layer);
        strokeAlong(layer, checkPath(painter, 6));
        harness_->frames(2);
        const Size points = canvas->contentSize();
        EXPECT_EQ(points, Size(768, 1024)) << p.name;
        EXPECT_EQ(canvas->pixelWidth(), 540) << p.name;
        EXPECT_EQ(pixelsNotTheCanvas(canvas), 0) << p.name << " in the default window";

        // What the stroke laid bare and what it left, in points.
        std::vector<Vec2> bare, covered;
        for (int y = 0; y < 1024; y += 8)
            for (int x = 0; x < 768; x += 8) {
                const Vec2 at{static_cast<float>(x), static_cast<float>(y)};
                const uint8_t alpha = canvas->pixelUnder(at).a;
                if (alpha == 0)
                    bare.push_back(at);
                else if (alpha == 255)
                    covered.push_back(at);
            }
        ASSERT_GT(bare.size(), 20u) << p.name;
        ASSERT_GT(covered.size(), 20u) << p.name;
        for (Size window : {Size{360, 640}, Size{900, 1000}}) {
            resize(window);
            EXPECT_EQ(canvas->contentSize(), points) << p.name;
            EXPECT_EQ(pixelsNotTheCanvas(canvas), 0) << p.name << " at " << named(window);
            // Made again, the picture is filtered: only its edges blur.
            size_t stillBare = 0, stillCovered = 0;
            for (Vec2 at : bare)
                stillBare += canvas->pixelUnder(at).a < 128;
            for (Vec2 at : covered)
                stillCovered += canvas->pixelUnder(at).a >= 128;
            EXPECT_GE(stillBare, bare.size() * 95 / 100) << p.name << " at " << named(window);
            EXPECT_GE(stillCovered, covered.size() * 95 / 100) << p.name << " at " << named(window);
        }
        harness_->up({0, 0});
    }
}

TEST_F(PaintingCanvas, AStrokePaintsAsMuchAtEveryWindowSize) {
    for (const Painter& p : kPainters) {
        double firstShare = -1;
        int firstCollected = -1;
        for (Size window : {Size{540, 960}, Size{270, 480}, Size{1080, 1920}, Size{1024, 768}}) {
            boot(window);
            ASSERT_NE(harness_->runtime(), nullptr);
            stage::Node* layer = open(p);
            RevealPainter& painter = p.painter(layer);
            p.takeTool(*harness_, layer);
            const double before = bareShare(painter.canvas());
            strokeAlong(layer, checkPath(painter, 8));
            harness_->frames(2);
            const double share = bareShare(painter.canvas()) - before;
            const int collected = painter.collected();
            harness_->up({0, 0});
            if (firstShare < 0) {
                firstShare = share, firstCollected = collected;
                EXPECT_GT(share, 0.005) << p.name;
                EXPECT_GT(collected, 0) << p.name;
                continue;
            }
            EXPECT_EQ(collected, firstCollected) << p.name << " at " << named(window);
            EXPECT_NEAR(share, firstShare, firstShare * 0.05) << p.name << " at " << named(window);
        }
    }
}
