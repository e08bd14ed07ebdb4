// The groom's haldi painting and the haldi frames, on the game's real scenes
// and assets.
#include "SceneVisit.h"
#include "scene/Canvas.h"
#include "scenes/haldi/Boy_haldi.h"
#include "scenes/haldi/Haldi_View.h"

#include <benchmark/benchmark.h>

using namespace shaadi;

using stage::Vec2;

// One move of 60 points with the groom's hand: 60 stamps of 160 points into
// the canvas, the pass over the 65 markers against the hand's box, and the
// GPU's work. The strokes run above the groom's head, clear of the markers.
static void BM_GroomHandMoveOf60Points(benchmark::State& state) {
    SceneVisit<Boy_haldi> visit(true);
    Boy_haldi* groom = visit.screen;
    const Vec2 left = visit.fromLayer({300, 900}), right = visit.fromLayer({360, 900});
    visit.harness.down(left);
    bool toRight = true;
    for (auto _ : state) {
        visit.harness.move(toRight ? right : left);
        benchmark::DoNotOptimize(groom->revealCanvas->pixelAt(0, 0));
        toRight = !toRight;
    }
    if (groom->collected() != 0)
        state.SkipWithError("the strokes collected markers");
    visit.harness.up(left);
}
BENCHMARK(BM_GroomHandMoveOf60Points)->Unit(benchmark::kMicrosecond);

// One frame, update only, of the groom's haldi with his blink running.
static void BM_GroomHaldiFrameUpdateOnly(benchmark::State& state) {
    SceneVisit<Boy_haldi> visit(false);
    for (auto _ : state)
        visit.harness.frames(1);
}
BENCHMARK(BM_GroomHaldiFrameUpdateOnly)->Unit(benchmark::kMicrosecond);

// One frame, update only, of the haldi paste while the spoon stirs: 400
// frames, within the stirring's 9 s.
static void BM_HaldiPasteFrameWhileStirring(benchmark::State& state) {
    SceneVisit<Haldi_View> visit(false);
    Haldi_View* haldi = visit.screen;
    haldi->spoon->setOpacity(255);
    visit.harness.down(visit.onScreen(haldi->spoon));
    visit.harness.move(visit.fromLayer({441, 738}));
    visit.harness.up({0, 0});
    if (haldi->usedTool->numberOfRunningActions() == 0)
        state.SkipWithError("the spoon is not stirring");
    for (auto _ : state)
        visit.harness.frames(1);
}
BENCHMARK(BM_HaldiPasteFrameWhileStirring)->Iterations(400)->Unit(benchmark::kMicrosecond);
