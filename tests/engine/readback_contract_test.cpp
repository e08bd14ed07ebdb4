// Reading a target's pixels back later: the same bytes as reading them at
// once, whichever way a renderer gets them, and nothing used after it went.
#include "backends/sdl/SdlRuntime.h"
#include "runtime/Attachment.h"
#include "services/NullRenderer.h"

#include <SDL.h>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <thread>

using namespace stage;

namespace {

constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kHalfBlue{0, 0, 128, 128};

// A rectangle of one colour, replacing what is under it.
void fill(Renderer& r, float x, float y, float w, float h, Color4B c) {
    const Vertex quad[] = {{{x, y}, c, {0, 0}},
                           {{x + w, y}, c, {0, 0}},
                           {{x + w, y + h}, c, {0, 0}},
                           {{x, y + h}, c, {0, 0}}};
    const int corners[] = {0, 1, 2, 0, 2, 3};
    r.drawTriangles(nullptr, quad, 4, corners, 6, BlendFunc::replace(), TextureFilter::Nearest);
}

// A picture that no flip, shift or swap of channels leaves the same.
std::shared_ptr<GpuTexture> drawnPicture(Renderer& r, int width, int height) {
    std::shared_ptr<GpuTexture> target = r.createTarget(width, height);
    GpuTexture* shown = r.target();
    r.setTarget(target.get());
    r.clear({10, 20, 30, 255});
    fill(r, 0, 0, 7, 3, kRed); // the top left corner
    fill(r, 0, static_cast<float>(height - 2), static_cast<float>(width), 2, kGreen); // the foot
    fill(r, static_cast<float>(width - 5), 4, 5, 9, kHalfBlue);
    r.setTarget(shown);
    return target;
}

Image readAtOnce(Renderer& r, GpuTexture* target, const PixelRect& rect) {
    GpuTexture* shown = r.target();
    r.setTarget(target);
    Image image = r.readPixels(rect);
    r.setTarget(shown);
    return image;
}

// Asked once a frame, as the game does; frames cost no time here while the
// GPU's work does.
bool readyWithin(PendingPixels& pending, std::chrono::seconds most) {
    const auto giveUp = std::chrono::steady_clock::now() + most;
    while (!pending.ready()) {
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

enum class Kind { Null, SdlBehindFences, SdlReadWhenTaken };

const char* nameOf(Kind kind) {
    switch (kind) {
    case Kind::Null:
        return "NullRenderer";
    case Kind::SdlBehindFences:
        return "SdlRendererBehindFences";
    case Kind::SdlReadWhenTaken:
        return "SdlRendererReadWhenTaken";
    }
    return "?";
}

std::string kindName(const ::testing::TestParamInfo<Kind>& info) {
    return nameOf(info.param);
}

// So that ctest's list names the renderer, not "4-byte object <00-00 00-00>".
void PrintTo(Kind kind, std::ostream* out) {
    *out << nameOf(kind);
}

class ReadbackContract : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override { open(); }
    void open() {
        runtime_.reset();
        null_.reset();
        if (GetParam() == Kind::Null) {
            null_ = std::make_unique<NullRenderer>();
            return;
        }
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SdlRuntimeOptions options;
        options.headless = true;
        options.width = 540, options.height = 960;
        runtime_ = SdlRuntime::create(options);
        ASSERT_TRUE(runtime_) << "no GL renderer under SDL's offscreen driver";
        runtime_->renderer().setAsynchronousReads(GetParam() == Kind::SdlBehindFences);
    }
    Renderer& renderer() {
        return runtime_ ? static_cast<Renderer&>(runtime_->renderer()) : *null_;
    }
    bool drawsForReal() const { return runtime_ != nullptr; }

    std::unique_ptr<NullRenderer> null_;
    std::unique_ptr<SdlRuntime> runtime_;
};

TEST_P(ReadbackContract, ReadsTheWayItSaysItDoes) {
    if (!drawsForReal()) {
        auto pending = renderer().readPixelsLater(drawnPicture(renderer(), 8, 8), {0, 0, 8, 8});
        EXPECT_TRUE(pending->ready()) << "a renderer without a GPU answers at once";
        EXPECT_EQ(pending->take().rgba.size(), 8u * 8 * 4);
        return;
    }
    // Mesa's contexts have sync objects: the fenced reads are what is
    // tested here, beside the read when taken.
    EXPECT_EQ(runtime_->renderer().readsBehindFences(), GetParam() == Kind::SdlBehindFences);
}

// The rectangle's bytes to the byte, rows top first, taken once ready or
// taken at once (waiting), with other drawing between.
TEST_P(ReadbackContract, PixelsReadLaterAreThoseReadAtOnce) {
    const struct {
        const char* what;
        PixelRect rect;
        bool waitForReady;
    } cases[] = {
        {"the whole picture, once ready", {0, 0, 64, 48}, true},
        {"a part of it, once ready", {3, 2, 50, 45}, true},
        {"the whole picture, taken at once", {0, 0, 64, 48}, false},
        {"one row, taken at once", {0, 47, 64, 1}, false},
    };
    Renderer& r = renderer();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::shared_ptr<GpuTexture> target = drawnPicture(r, 64, 48);
        const Image atOnce = readAtOnce(r, target.get(), c.rect);
        auto pending = r.readPixelsLater(target, c.rect);
        ASSERT_TRUE(pending);
        // The game's next frame meanwhile, into the window and a canvas.
        fill(r, 0, 0, 540, 960, kGreen);
        drawnPicture(r, 64, 48);
        if (c.waitForReady) {
            ASSERT_TRUE(readyWithin(*pending, std::chrono::seconds(10)));
        }
        const Image later = pending->take();
        EXPECT_EQ(later.width, c.rect.width);
        EXPECT_EQ(later.height, c.rect.height);
        EXPECT_EQ(later.rgba, atOnce.rgba);
        if (drawsForReal()) {
            ASSERT_EQ(later.rgba.size(), size_t(4) * c.rect.width * c.rect.height);
            if (c.rect.y == 0) {
                EXPECT_EQ(later.rgba[0], 255) << "the top left corner is red: rows top first";
            }
        }
    }
}

// The read holds its target: the caller may let it go at once, and it goes
// once the pixels are taken. Several reads may be on their way at once.
TEST_P(ReadbackContract, TheReadHoldsItsTargetUntilTaken) {
    if (!drawsForReal())
        GTEST_SKIP() << "the null renderer keeps no textures";
    SdlRenderer& r = runtime_->renderer();
    const size_t before = r.liveTextures();
    std::shared_ptr<GpuTexture> first = drawnPicture(r, 64, 48);
    const Image expected = readAtOnce(r, first.get(), {0, 0, 64, 48});
    auto a = r.readPixelsLater(std::move(first), {0, 0, 64, 48});
    auto b = r.readPixelsLater(drawnPicture(r, 64, 48), {0, 0, 64, 48});
    EXPECT_EQ(r.liveTextures(), before + 2) << "held by the reads alone";
    ASSERT_TRUE(readyWithin(*b, std::chrono::seconds(10)));
    EXPECT_EQ(b->take().rgba, expected.rgba);
    EXPECT_EQ(r.liveTextures(), before + 1);
    EXPECT_EQ(a->take().rgba, expected.rgba);
    EXPECT_EQ(r.liveTextures(), before);
    EXPECT_TRUE(a->take().empty()) << "taken once";
}

// Polling and taking leave the renderer as they found it: the current
// target and its clip, and SDL's own reads of other sizes.
TEST_P(ReadbackContract, ReadingBackLeavesTheRenderersStateAsItWas) {
    Renderer& r = renderer();
    auto pending = r.readPixelsLater(drawnPicture(r, 64, 48), {0, 0, 64, 48});
    std::shared_ptr<GpuTexture> canvas = r.createTarget(30, 20);
    r.setTarget(canvas.get());
    r.setClipRect(PixelRect{0, 0, 10, 20});
    ASSERT_TRUE(readyWithin(*pending, std::chrono::seconds(10)));
    EXPECT_EQ(r.target(), canvas.get());
    fill(r, 0, 0, 30, 20, kRed); // into the canvas, clipped
    pending->take();
    EXPECT_EQ(r.target(), canvas.get());
    fill(r, 0, 19, 30, 1, kGreen);
    const Image drawn = r.readPixels({0, 0, 30, 20});
    r.setClipRect(std::nullopt);
    r.setTarget(nullptr);
    if (!drawsForReal())
        return;
    auto pixel = [&](int x, int y) { return drawn.rgba[(size_t(y) * 30 + x) * 4]; };
    EXPECT_EQ(pixel(5, 5), 255) << "drawn into the canvas, inside its clip";
    EXPECT_EQ(pixel(20, 5), 0) << "outside the clip";
    EXPECT_EQ(drawn.rgba[(size_t(19) * 30 + 5) * 4 + 1], 255) << "the green foot";
}

// A renderer that goes first leaves reads that answer with nothing, and
// free nothing of it.
TEST_P(ReadbackContract, AReadOutlivingItsRendererGivesNothing) {
    if (!drawsForReal())
        GTEST_SKIP() << "the null renderer owns nothing to free";
    for (bool polledFirst : {false, true}) {
        SCOPED_TRACE(polledFirst ? "polled until ready first" : "never polled");
        open();
        Renderer& r = renderer();
        auto pending = r.readPixelsLater(drawnPicture(r, 64, 48), {0, 0, 64, 48});
        if (polledFirst) {
            ASSERT_TRUE(readyWithin(*pending, std::chrono::seconds(10)));
        }
        runtime_.reset();
        EXPECT_TRUE(pending->ready());
        EXPECT_TRUE(pending->take().empty());
        pending.reset();
    }
    open();
}

// A picture's target is used again for the next picture of its size: it
// starts transparent all the same, as a new one does, and a picture still
// on its way back keeps its own.
TEST_P(ReadbackContract, APictureDrawnAfterAnotherOfItsSizeStartsAsANewOneDoes) {
    if (!drawsForReal())
        GTEST_SKIP() << "the null renderer reads zeros whatever was drawn";
    Renderer& r = renderer();
    auto red = [&] { fill(r, 0, 0, 32, 16, kRed); };
    const Image first = drawIntoPicture(r, 32, 16, red);
    const Image blank = drawIntoPicture(r, 32, 16, [] {});
    EXPECT_EQ(first.rgba[0], 255);
    EXPECT_EQ(blank.rgba[0], 0) << "nothing of the picture before";
    EXPECT_EQ(blank.rgba[3], 255) << "made opaque, as every picture read back";
    auto waiting = drawForReading(r, 32, 16, red);
    const Image meanwhile = drawIntoPicture(r, 32, 16, [] {});
    EXPECT_EQ(meanwhile.rgba[0], 0);
    EXPECT_EQ(waiting->take().rgba, first.rgba) << "its own target, not drawn over";
}

INSTANTIATE_TEST_SUITE_P(, ReadbackContract,
                         ::testing::Values(Kind::Null, Kind::SdlBehindFences,
                                           Kind::SdlReadWhenTaken),
                         kindName);

} // namespace
