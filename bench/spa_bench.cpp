// The spa's painting and its frame, on the game's real scene and assets,
// through the offscreen GL renderer.
#include "SceneVisit.h"
#include "scenes/spa/Spa_View.h"

#include <benchmark/benchmark.h>

using namespace shaadi;

using stage::Vec2;

namespace {

// Always through the offscreen GL renderer; drawn every frame or only when asked.
struct SpaVisit : SceneVisit<Spa_View> {
    explicit SpaVisit(bool drawEveryFrame) : SceneVisit(true, drawEveryFrame) {
        harness.advance(2.1); // the spa listens from 2 s on
    }
};

} // namespace

// One move of 60 points with the first mask's brush: 60 stamps into the
// canvas and the pass over the 24 markers. The strokes run along the top
// of the face, clear of the markers, so the job never finishes.
static void BM_SpaPaintingMoveOf60Points(benchmark::State& state) {
    SpaVisit visit(false);
    visit.harness.down(visit.onScreen(visit.screen->item(1)));
    const Vec2 left = visit.fromLayer({300, 880}), right = visit.fromLayer({360, 880});
    bool toRight = true;
    visit.harness.move(left);
    if (toolNumber(visit.screen->selectedTool) != 1)
        state.SkipWithError("the mask brush is not in hand");
    for (auto _ : state) {
        visit.harness.move(toRight ? right : left);
        toRight = !toRight;
    }
    visit.harness.up(left);
}
BENCHMARK(BM_SpaPaintingMoveOf60Points)->Unit(benchmark::kMicrosecond);

// One whole frame (update and drawing) with the shower in hand, spraying.
static void BM_SpaFrameWithToolInHand(benchmark::State& state) {
    SpaVisit visit(true);
    visit.harness.down(visit.onScreen(visit.screen->item(3)));
    visit.harness.move(visit.fromLayer({600, 300}));
    if (toolNumber(visit.screen->selectedTool) != 3)
        state.SkipWithError("the shower is not in hand");
    for (auto _ : state)
        visit.harness.frames(1);
    visit.harness.up({0, 0});
}
BENCHMARK(BM_SpaFrameWithToolInHand)->Unit(benchmark::kMicrosecond);
