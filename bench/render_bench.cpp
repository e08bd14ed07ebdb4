// Drawing costs: our scene drawer against the floor of SDL_RenderGeometry,
// and erasing a canvas with brush stamps as the painting screens do.
#include "Recorder.h"
#include "backends/headless/MemoryImageLoader.h"
#include "backends/sdl/SdlRuntime.h"
#include "core/Log.h"
#include "core/Random.h"
#include "render/Resample.h"
#include "render/SceneDrawer.h"
#include "runtime/Director.h"
#include "scene/Canvas.h"
#include "services/Services.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdlib>

using namespace stage;

namespace {

Image softDot(int size) {
    Image image;
    image.width = image.height = size;
    const float r = size / 2.f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            const auto a = static_cast<uint8_t>(std::lround(std::clamp(1 - d, 0.f, 1.f) * 255));
            image.rgba.insert(image.rgba.end(), {a, a, a, a});
        }
    return image;
}

// A headless window with the GL renderer and a director showing `scene`.
struct Stage {
    Stage() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setLogToStderr(false);
        Director::reset();
        images.add("dot.png", softDot(64));
        images.add("brush.png", softDot(160));
        services().images = &images;
        SdlRuntimeOptions options;
        options.headless = true;
        runtime = SdlRuntime::create(options);
        if (!runtime)
            return;
        runtime->attach(Director::instance());
        scene = Scene::create();
        Director::instance().runWithScene(scene);
        Director::instance().mainLoop(1.0 / 60);
    }
    ~Stage() {
        scene.reset();
        Director::reset();
        runtime.reset();
        services().images = nullptr;
    }
    // Waits for the GPU: reading one pixel back finishes all queued work.
    void finish() { runtime->renderer().readPixels({0, 0, 1, 1}); }

    MemoryImageLoader images;
    std::unique_ptr<SdlRuntime> runtime;
    ScenePtr scene;
};

// The director's frame, drawn as the window's runtime draws it.
void drawShownFrame(Renderer& renderer, const PixelRect& frame) {
    const Director& d = Director::instance();
    SceneDrawer(renderer).drawFrame(d.runningScene(), d.overlay(), d.designSize(), frame);
}

void addSprites(Scene& scene, int count) {
    stage::random().seed(1);
    for (int i = 0; i < count; ++i) {
        auto sprite = Sprite::create("dot.png");
        sprite->setPosition(static_cast<float>(stage::random().unit() * 768),
                            static_cast<float>(stage::random().unit() * 1024));
        sprite->setRotation(static_cast<float>(stage::random().unit() * 360));
        sprite->setOpacity(static_cast<uint8_t>(128 + stage::random().between(0, 127)));
        scene.addChild(sprite);
    }
}

// 300 sprites through the scene drawer against the same triangles handed
// straight to SDL_RenderGeometry, timed in the same run; "ratio" is our
// cost over the floor.
void BM_Draw300Sprites_StageVersusRawGeometry(benchmark::State& state) {
    Stage s;
    if (!s.runtime) {
        state.SkipWithError("no GL renderer");
        return;
    }
    addSprites(*s.scene, 300);
    SdlRenderer& sdl = s.runtime->renderer();
    auto target = sdl.createTarget(540, 960);
    const PixelRect frame{0, 0, 540, 960};
    Recorder recorder(sdl);
    sdl.setTarget(target.get());
    for (int i = 0; i < 5; ++i) // the pictures' copies settle
        drawShownFrame(sdl, frame);
    drawShownFrame(recorder, frame);
    s.finish();
    using clock = std::chrono::steady_clock;
    double ours = 0, floor = 0;
    for (auto _ : state) {
        auto t0 = clock::now();
        sdl.clear({0, 0, 0, 255});
        drawShownFrame(sdl, frame);
        s.finish();
        auto t1 = clock::now();
        sdl.clear({0, 0, 0, 255});
        recorder.replay();
        s.finish();
        auto t2 = clock::now();
        ours += std::chrono::duration<double>(t1 - t0).count();
        floor += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    sdl.setTarget(nullptr);
    const auto n = static_cast<double>(state.iterations());
    state.counters["stage_ms"] = ours / n * 1000;
    state.counters["raw_ms"] = floor / n * 1000;
    state.counters["ratio"] = floor > 0 ? ours / floor : 0;
}
BENCHMARK(BM_Draw300Sprites_StageVersusRawGeometry)->UseManualTime()->Unit(benchmark::kMicrosecond);

// 100 stamps of a 160 x 160 erasing brush into a 768 x 1024 canvas, in one
// begin/end pass, as a long drag does; timed until the GPU has done them.
void BM_Erase100BrushStampsIntoFullScreenCanvas(benchmark::State& state) {
    Stage s;
    if (!s.runtime) {
        state.SkipWithError("no GL renderer");
        return;
    }
    auto canvas = Canvas::create(768, 1024);
    auto brush = Sprite::create("brush.png");
    brush->setBlendFunc(BlendFunc::of(BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha));
    for (auto _ : state) {
        canvas->beginWithClear(1, 1, 1, 1);
        for (int k = 0; k < 100; ++k) {
            brush->setPosition(100 + k * 5.5f, 200 + k * 6.0f);
            canvas->draw(brush.get());
        }
        canvas->end();
        benchmark::DoNotOptimize(canvas->pixelAt(0, 0));
    }
}
BENCHMARK(BM_Erase100BrushStampsIntoFullScreenCanvas)->Unit(benchmark::kMicrosecond);

// The loading picture's smaller copy for the default window (768 x 1431 to
// 540 x 1208), which the first frame waits for.
void BM_ResampleLoadingPictureToTheDefaultWindow(benchmark::State& state) {
    Image picture{768, 1431, std::vector<uint8_t>(768u * 1431u * 4u)};
    for (size_t i = 0; i < picture.rgba.size(); ++i)
        picture.rgba[i] = static_cast<uint8_t>(i * 2654435761u >> 24);
    for (auto _ : state)
        benchmark::DoNotOptimize(resampleArea(picture, 540, 1208).rgba.data());
}
BENCHMARK(BM_ResampleLoadingPictureToTheDefaultWindow)->Unit(benchmark::kMillisecond);

} // namespace
