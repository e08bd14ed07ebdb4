// What the drawer asks of the renderer: filtering, the copies pictures are
// drawn from, static layers kept drawn, and the pixels it does not spend.
// A recording renderer stands in for the GPU.
#include "EngineTest.h"
#include "render/SceneDrawer.h"
#include "scene/Canvas.h"
#include "services/NullRenderer.h"

#include <cmath>

using namespace stage;

namespace {

// Soft at the edges: neither opaque nor of one colour.
Image dot(int w, int h) {
    Image image = solidImage(w, h, {255, 255, 255, 255});
    for (int x = 0; x < w; ++x)
        for (int y : {0, h - 1})
            for (int c = 0; c < 4; ++c)
                image.rgba[(static_cast<size_t>(y) * w + x) * 4 + c] = 128;
    return image;
}

class RecordingRenderer : public NullRenderer {
public:
    struct Batch {
        GpuTexture* target;
        GpuTexture* texture;
        BlendFunc blend;
        TextureFilter filter;
        std::vector<Vertex> vertices;
    };
    using NullRenderer::NullRenderer;
    std::shared_ptr<GpuTexture> createTexture(const Image& image) override {
        made.push_back({image.width, image.height});
        return NullRenderer::createTexture(image);
    }
    void drawTriangles(GpuTexture* texture, const Vertex* v, size_t n, const int* i, size_t ni,
                       BlendFunc blend, TextureFilter filter) override {
        batches.push_back({target(), texture, blend, filter, {v, v + n}});
        NullRenderer::drawTriangles(texture, v, n, i, ni, blend, filter);
    }
    // The batches drawn into the window and into other targets.
    size_t intoWindow() const { return count(true); }
    size_t intoPictures() const { return count(false); }

    std::vector<Batch> batches;
    std::vector<std::pair<int, int>> made;

private:
    size_t count(bool window) const {
        size_t n = 0;
        for (const Batch& b : batches)
            n += (b.target == nullptr) == window;
        return n;
    }
};

class Drawer : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        images.add("dot.png", dot(40, 20));
        images.add("wide.png", dot(300, 100));
        images.add("band.png", dot(300, 100));
        images.add("opaque.png", solidImage(768, 1024, {10, 20, 30, 255}));
        images.add("black.png", solidImage(80, 160, {0, 0, 0, 255}));
        services().renderer = &renderer;
        scene = Scene::create();
        // The process's first frame is drawn from whole pictures (it is on
        // screen sooner): let it pass, whichever test comes first.
        SceneDrawer(renderer).drawFrame(nullptr, nullptr, {540, 960}, {0, 0, 540, 960});
    }
    void TearDown() override {
        scene.reset();
        services().renderer = nullptr;
        EngineTest::TearDown();
    }
    // One frame of the scene into a frame of `pixels`, the design area
    // filling it; the batches of that frame alone are kept.
    void draw(Size design = {540, 960}, PixelRect pixels = {0, 0, 540, 960}) {
        renderer.batches.clear();
        SceneDrawer(renderer).drawFrame(scene.get(), nullptr, design, pixels);
    }
    SpritePtr add(const std::string& image, Vec2 at, Node* parent = nullptr) {
        auto sprite = Sprite::create(image);
        sprite->setPosition(at);
        (parent ? parent : scene.get())->addChild(sprite);
        return sprite;
    }

    RecordingRenderer renderer;
    ScenePtr scene;
};

} // namespace

// Nearest where the picture's texels land on the pixels 1:1 and
// axis-aligned, snapped to whole pixels; linear where it is scaled or turned.
TEST_F(Drawer, FilteringIsNearestOnlyWhereAPictureLandsOneToOne) {
    struct Case {
        const char* what;
        Vec2 position;
        Vec2 scale;
        float rotation;
        TextureFilter filter;
    } cases[] = {
        {"at rest on whole pixels", {100, 100}, {1, 1}, 0, TextureFilter::Nearest},
        {"between pixels", {100.3f, 100.6f}, {1, 1}, 0, TextureFilter::Nearest},
        {"mirrored", {100, 100}, {-1, 1}, 0, TextureFilter::Nearest},
        {"grown", {100, 100}, {1.5f, 1.5f}, 0, TextureFilter::Linear},
        {"a hair too wide", {100, 100}, {1.03f, 1}, 0, TextureFilter::Linear},
        {"turned", {100, 100}, {1, 1}, 10, TextureFilter::Linear},
    };
    auto sprite = add("dot.png", {0, 0});
    for (const Case& c : cases) {
        sprite->setPosition(c.position);
        sprite->setScale(c.scale.x, c.scale.y);
        sprite->setRotation(c.rotation);
        draw();
        ASSERT_EQ(renderer.batches.size(), 1u) << c.what;
        const RecordingRenderer::Batch& b = renderer.batches[0];
        EXPECT_EQ(b.filter, c.filter) << c.what;
        if (c.filter != TextureFilter::Nearest)
            continue;
        for (const Vertex& v : b.vertices) {
            EXPECT_EQ(v.position.x, std::round(v.position.x)) << c.what;
            EXPECT_EQ(v.position.y, std::round(v.position.y)) << c.what;
        }
        EXPECT_EQ(std::abs(b.vertices[1].position.x - b.vertices[0].position.x), 40) << c.what;
        EXPECT_EQ(std::abs(b.vertices[3].position.y - b.vertices[0].position.y), 20) << c.what;
    }
}

// In the default window a point is 0.70 x 0.94 pixels: the frame draws a
// copy made smaller to the pixels the picture covers, 1:1; the picture's
// size in points, which layout and touches use, stays as it was. After a
// resize to a larger frame the whole picture serves.
TEST_F(Drawer, PicturesAreDrawnFromCopiesOfTheirSizeOnScreen) {
    auto sprite = add("wide.png", {384, 512});
    draw({768, 1024}, {0, 0, 540, 960});
    ASSERT_EQ(renderer.made.size(), 1u);
    EXPECT_EQ(renderer.made[0], std::make_pair(211, 94)); // 300 x 0.703, 100 x 0.9375
    EXPECT_EQ(renderer.batches[0].filter, TextureFilter::Nearest);
    EXPECT_EQ(sprite->contentSize(), Size(300, 100));

    // Scaled by a parent (the banner's room): copied again once it has
    // stayed at its new size for half a second, meanwhile drawn linear.
    scene->setScale(1, 0.8f);
    for (int i = 0; i < 29; ++i) {
        draw({768, 1024}, {0, 0, 540, 960});
        EXPECT_EQ(renderer.batches[0].filter, TextureFilter::Linear);
    }
    for (int i = 0; i < 5; ++i)
        draw({768, 1024}, {0, 0, 540, 960});
    EXPECT_EQ(renderer.made.back(), std::make_pair(211, 75));
    EXPECT_EQ(renderer.batches[0].filter, TextureFilter::Nearest);
    const size_t copies = renderer.made.size();
    for (int i = 0; i < 10; ++i)
        draw({768, 1024}, {0, 0, 540, 960});
    EXPECT_EQ(renderer.made.size(), copies) << "at rest, no copy is made again";

    // A frame larger than the design area: the whole picture.
    scene->setScale(1);
    for (int i = 0; i < 35; ++i)
        draw({768, 1024}, {0, 0, 1080, 1440});
    EXPECT_EQ(renderer.made.back(), std::make_pair(300, 100));
    EXPECT_EQ(renderer.batches[0].filter, TextureFilter::Linear);
}

// A static layer's still nodes, overlapping, are drawn once into a picture
// and shown from it, one quad a frame; it is drawn again only when a child
// changes, and what moves is drawn as usual meanwhile.
TEST_F(Drawer, AStaticLayerIsRedrawnOnlyWhenAChildChanges) {
    auto layer = Layer::create();
    scene->addChild(layer);
    layer->setStatic(true);
    add("wide.png", {300, 300}, layer.get());
    auto moving = add("band.png", {300, 320}, layer.get());
    add("dot.png", {300, 300}, layer.get());
    for (int i = 0; i < 3; ++i)
        draw();
    EXPECT_EQ(renderer.intoPictures(), 3u) << "the three sprites, drawn once into the picture";
    EXPECT_EQ(renderer.intoWindow(), 1u) << "the picture";
    for (int i = 0; i < 5; ++i) {
        draw();
        EXPECT_EQ(renderer.intoPictures(), 0u) << "nothing changed";
        EXPECT_EQ(renderer.intoWindow(), 1u);
    }

    // One child moves: it is drawn as usual, the still ones around it from
    // their pictures (each side of it a run of one quad, drawn as it is).
    moving->setPosition(310, 320);
    draw();
    EXPECT_EQ(renderer.intoPictures(), 0u);
    EXPECT_EQ(renderer.intoWindow(), 3u);
    moving->setPosition(320, 320);
    draw();
    EXPECT_EQ(renderer.intoPictures(), 0u);

    // Still again: having moved after it was kept, it must stay still four
    // times as long (eight frames) before it is drawn once more into the
    // picture, then shown from it; a node that moves by turns (a pulsing
    // button) so soon stays out, and the picture is not drawn again each
    // time it starts or stops.
    for (int i = 0; i < 7; ++i) {
        draw();
        EXPECT_EQ(renderer.intoPictures(), 0u) << "still for " << i + 1 << " frames";
    }
    draw();
    EXPECT_EQ(renderer.intoPictures(), 3u);
    draw();
    EXPECT_EQ(renderer.intoPictures(), 0u);
    EXPECT_EQ(renderer.intoWindow(), 1u);
}

// Nothing outside a static layer is kept, however still it stands, nor
// what would cost more pixels from a picture than drawn as it is (sprites
// far apart).
TEST_F(Drawer, OnlyWhatSavesPixelsIsKept) {
    add("wide.png", {300, 300});
    add("band.png", {300, 320});
    for (int i = 0; i < 4; ++i)
        draw();
    EXPECT_EQ(renderer.intoPictures(), 0u);
    EXPECT_EQ(renderer.intoWindow(), 2u);

    auto layer = Layer::create();
    scene->addChild(layer);
    layer->setStatic(true);
    add("dot.png", {100, 100}, layer.get());
    add("dot.png", {400, 800}, layer.get());
    for (int i = 0; i < 4; ++i)
        draw();
    EXPECT_EQ(renderer.intoPictures(), 0u);
    EXPECT_EQ(renderer.intoWindow(), 3u) << "the two sprites, then the two dots in one batch";
}

// Nothing under an opaque node that covers the whole frame is drawn (once
// its picture is known to be opaque, from its first drawing).
TEST_F(Drawer, NothingUnderAnOpaqueFullFrameNodeIsDrawn) {
    add("dot.png", {100, 100});
    auto cover = add("opaque.png", {384, 512});
    add("wide.png", {300, 300});
    draw({768, 1024}, {0, 0, 540, 960});
    draw({768, 1024}, {0, 0, 540, 960});
    ASSERT_EQ(renderer.intoWindow(), 2u) << "the cover and what is above it";
    EXPECT_EQ(renderer.batches[0].blend, BlendFunc::of(BlendFactor::One, BlendFactor::Zero))
        << "opaque: drawn without blending";
    cover->setOpacity(200);
    draw({768, 1024}, {0, 0, 540, 960});
    EXPECT_EQ(renderer.intoWindow(), 3u) << "see-through: all is drawn";
    cover->setOpacity(255);
    cover->setScale(0.9f);
    draw({768, 1024}, {0, 0, 540, 960});
    EXPECT_EQ(renderer.intoWindow(), 3u) << "short of the frame's edges: all is drawn";
}

// A picture of one colour is drawn as that colour, with no texture made;
// a transparent quad that cannot change what is under it is not drawn.
TEST_F(Drawer, FlatPicturesAndTransparentQuadsCostNoTexture) {
    auto dimmer = add("black.png", {384, 512});
    dimmer->setOpacity(150);
    auto drop = add("dot.png", {100, 100});
    drop->setOpacity(0);
    draw();
    ASSERT_EQ(renderer.batches.size(), 1u);
    EXPECT_EQ(renderer.batches[0].texture, nullptr);
    EXPECT_EQ(renderer.batches[0].vertices[0].color, (Color4B{0, 0, 0, 150}));
    EXPECT_TRUE(renderer.made.empty());

    // A multiplying blend turns the pixels under a transparent quad black.
    drop->setBlendFunc(BlendFunc::of(BlendFactor::DstColor, BlendFactor::Zero));
    draw();
    EXPECT_EQ(renderer.batches.size(), 2u);
}

// A canvas that is still transparent throughout (nothing painted yet) costs
// nothing; once drawn into it is drawn.
TEST_F(Drawer, ABlankCanvasIsNotDrawn) {
    auto canvas = Canvas::create(768, 1024);
    canvas->setPosition(384, 512);
    scene->addChild(canvas);
    draw();
    EXPECT_TRUE(renderer.batches.empty());
    auto stamp = Sprite::create("dot.png");
    stamp->setPosition(100, 100);
    canvas->draw(stamp.get());
    draw();
    EXPECT_EQ(renderer.intoWindow(), 1u);
    canvas->clear(0, 0, 0, 0);
    draw();
    EXPECT_EQ(renderer.intoWindow(), 0u);
}

// The largest upright rectangle of opaque pixels in a picture, where one
// is large enough to be drawn apart from the rest.
TEST(OpaqueInside, IsTheLargestOpaqueRectangleOfAPictureLargeEnough) {
    Image holed = solidImage(400, 300, {9, 9, 9, 255});
    for (int y = 0; y < 300; ++y) // a see-through column at x = 150
        holed.rgba[(static_cast<size_t>(y) * 400 + 150) * 4 + 3] = 254;
    Image notched = softCard(300, 300, 10);
    for (int y = 0; y < 40; ++y) // a bite out of the top-left of the inside
        for (int x = 0; x < 60; ++x)
            notched.rgba[(static_cast<size_t>(y) * 300 + x) * 4 + 3] = 0;
    struct Case {
        const char* what;
        Image image;
        TexelRect inside;
    } cases[] = {
        {"a card with soft edges", softCard(300, 200, 12), {12, 12, 276, 176}},
        {"split by a column", holed, {151, 0, 249, 300}},
        {"a bite out of a corner", notched, {10, 40, 280, 250}},
        {"too thin", softCard(300, 140, 12), {}},
        {"too small", softCard(120, 120, 0), {}},
        {"see-through all over", solidImage(300, 300, {0, 0, 0, 0}), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(largestOpaqueRect(c.image), c.inside) << c.what;
}

// A card with soft edges, landing 1:1 at full opacity, is drawn as its
// opaque inside without blending and its rim blended: every pixel of the
// card is drawn once, from the texel it showed drawn whole, unblended only
// where that texel is opaque. Scaled, see-through or turned it is drawn
// whole, blended, as before.
TEST_F(Drawer, AnOpaqueInsideIsDrawnWithoutBlendingAndItsRimBlended) {
    images.add("card.png", softCard(300, 200, 12));
    struct Case {
        const char* what;
        Vec2 scale;
        uint8_t opacity;
        float rotation;
        bool apart;
    } cases[] = {
        {"at rest", {1, 1}, 255, 0, true},      {"mirrored", {-1, 1}, 255, 0, true},
        {"upside down", {1, -1}, 255, 0, true}, {"see-through", {1, 1}, 200, 0, false},
        {"grown", {1.2f, 1.2f}, 255, 0, false}, {"turned", {1, 1}, 255, 5, false},
    };
    auto card = add("card.png", {270.3f, 480.6f});
    const TexelRect inside{12, 12, 276, 176};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        card->setScale(c.scale.x, c.scale.y);
        card->setOpacity(c.opacity);
        card->setRotation(c.rotation);
        draw();
        std::vector<const Vertex*> quads, unblended;
        for (const RecordingRenderer::Batch& b : renderer.batches)
            for (size_t q = 0; q < b.vertices.size(); q += 4) {
                quads.push_back(&b.vertices[q]);
                if (b.blend == BlendFunc::replace())
                    unblended.push_back(&b.vertices[q]);
            }
        if (!c.apart) {
            EXPECT_EQ(quads.size(), 1u);
            EXPECT_TRUE(unblended.empty());
            continue;
        }
        ASSERT_EQ(unblended.size(), 1u);
        EXPECT_EQ(quads.size(), 5u) << "the inside and the four bands of its rim";
        // Each pixel's centre: in which quad, showing which texel.
        const Vec2 centre = card->convertToWorldSpace({150, 100});
        const Vec2 middle{std::round(centre.x), std::round(960 - centre.y)};
        for (int dy = -100; dy < 100; dy += 3)
            for (int dx = -150; dx < 150; dx += 3) {
                const Vec2 p{middle.x + dx + 0.5f, middle.y + dy + 0.5f};
                const Vertex* in = nullptr;
                int covering = 0;
                for (const Vertex* q : quads) {
                    const float x0 = std::min(q[0].position.x, q[2].position.x);
                    const float x1 = std::max(q[0].position.x, q[2].position.x);
                    const float y0 = std::min(q[0].position.y, q[2].position.y);
                    const float y1 = std::max(q[0].position.y, q[2].position.y);
                    if (p.x > x0 && p.x < x1 && p.y > y0 && p.y < y1)
                        in = q, ++covering;
                }
                ASSERT_EQ(covering, 1) << "pixel " << p.x << ", " << p.y;
                // The texel, interpolated across the quad it lies in.
                const float fx = (p.x - in[0].position.x) / (in[1].position.x - in[0].position.x);
                const float fy = (p.y - in[0].position.y) / (in[3].position.y - in[0].position.y);
                const float u = in[0].uv.x + fx * (in[1].uv.x - in[0].uv.x);
                const float v = in[0].uv.y + fy * (in[3].uv.y - in[0].uv.y);
                const int tx = static_cast<int>(std::floor(u * 300));
                const int ty = static_cast<int>(std::floor(v * 200));
                ASSERT_EQ(tx, c.scale.x > 0 ? 150 + dx : 149 - dx) << p.x << ", " << p.y;
                ASSERT_EQ(ty, c.scale.y > 0 ? 100 + dy : 99 - dy) << p.x << ", " << p.y;
                const bool opaqueTexel = tx >= inside.x && tx < inside.x + inside.width &&
                                         ty >= inside.y && ty < inside.y + inside.height;
                EXPECT_EQ(in == unblended[0], opaqueTexel) << p.x << ", " << p.y;
            }
    }
}
