// A painting stroke of each painting screen against the same stamps sent
// straight to SDL: one move of 60 points (stamps into the canvas, the
// game's own work on the move), then the GPU's work, timed side by side in
// one run. "ratio" is ours over the raw stamps.
#include "Recorder.h"
#include "SceneVisit.h"
#include "app/GameState.h"
#include "backends/sdl/SdlRuntime.h"
#include "scene/Canvas.h"
#include "scenes/haldi/Boy_haldi.h"
#include "scenes/mehndi/Lag_Mhedi.h"
#include "scenes/spa/Spa_View.h"
#include "services/Services.h"

#include <benchmark/benchmark.h>
#include <chrono>

using namespace shaadi;

using stage::Vec2;

namespace {

// Moves the touch between `left` and `right` (each move one stroke),
// timed against replaying the stamps of one such stroke, recorded first.
template <class Screen>
void strokeVersusRaw(benchmark::State& state, SceneVisit<Screen>& visit, stage::Canvas* canvas,
                     Vec2 left, Vec2 right) {
    stage::SdlRenderer& sdl = visit.harness.runtime()->renderer();
    auto finish = [&] { benchmark::DoNotOptimize(canvas->pixelAt(0, 0)); };
    Recorder recorder(sdl);
    stage::services().renderer = &recorder;
    visit.harness.move(right);
    stage::services().renderer = &sdl;
    finish();
    if (recorder.batches.empty()) {
        state.SkipWithError("the stroke drew nothing");
        return;
    }
    using clock = std::chrono::steady_clock;
    double ours = 0, raw = 0;
    bool toLeft = true;
    for (auto _ : state) {
        const auto t0 = clock::now();
        visit.harness.move(toLeft ? left : right);
        finish();
        const auto t1 = clock::now();
        recorder.replay();
        finish();
        const auto t2 = clock::now();
        toLeft = !toLeft;
        ours += std::chrono::duration<double>(t1 - t0).count();
        raw += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["stage_us"] = ours / n * 1e6;
    state.counters["raw_us"] = raw / n * 1e6;
    state.counters["ratio"] = raw > 0 ? ours / raw : 0;
    state.counters["stamps"] = static_cast<double>(recorder.triangles() / 2);
}

} // namespace

// The first mask's brush along the top of the face, clear of the markers.
static void BM_StrokeVersusRaw_Spa(benchmark::State& state) {
    SceneVisit<Spa_View> visit(true);
    visit.harness.advance(2.1); // the spa listens from 2 s on
    visit.harness.down(visit.onScreen(visit.screen->item(1)));
    const Vec2 left = visit.fromLayer({300, 880}), right = visit.fromLayer({360, 880});
    visit.harness.move(left);
    if (toolNumber(visit.screen->selectedTool) != 1)
        state.SkipWithError("the mask brush is not in hand");
    strokeVersusRaw(state, visit, visit.screen->revealCanvas, left, right);
    visit.harness.up(left);
}
BENCHMARK(BM_StrokeVersusRaw_Spa)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The cone above the fingers, clear of the markers.
static void BM_StrokeVersusRaw_Mehndi(benchmark::State& state) {
    choise_mhedi_View = true;
    SceneVisit<Lag_Mhedi> visit(true);
    visit.harness.down(visit.onScreen(visit.screen->coneSprite));
    const Vec2 left = visit.fromLayer({300, 900}), right = visit.fromLayer({360, 900});
    visit.harness.move(left);
    if (!visit.screen->coneInHand())
        state.SkipWithError("the cone is not in hand");
    strokeVersusRaw(state, visit, visit.screen->revealCanvas, left, right);
    visit.harness.up(left);
}
BENCHMARK(BM_StrokeVersusRaw_Mehndi)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The groom's hand above his head, clear of the markers.
static void BM_StrokeVersusRaw_Groom(benchmark::State& state) {
    SceneVisit<Boy_haldi> visit(true);
    const Vec2 left = visit.fromLayer({300, 900}), right = visit.fromLayer({360, 900});
    visit.harness.down(left);
    strokeVersusRaw(state, visit, visit.screen->revealCanvas, left, right);
    visit.harness.up(left);
}
BENCHMARK(BM_StrokeVersusRaw_Groom)->UseManualTime()->Unit(benchmark::kMicrosecond);
