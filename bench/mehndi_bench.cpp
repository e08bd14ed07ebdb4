// The mehndi's painting and frames, on the game's real scenes and assets.
#include "SceneVisit.h"
#include "app/GameState.h"
#include "scene/Canvas.h"
#include "scenes/mehndi/Lag_Mhedi.h"
#include "scenes/menus/MehdiLevelScreen.h"

#include <algorithm>
#include <benchmark/benchmark.h>

using namespace shaadi;

using stage::Vec2;

// One move of 60 points with the cone: 60 stamps into the canvas, the pass
// over the 33 markers, and the GPU's work (reading a pixel back waits for
// it). The strokes run above the fingers, clear of the markers, so the
// design never completes.
static void BM_MehndiConeMoveOf60Points(benchmark::State& state) {
    choise_mhedi_View = true;
    SceneVisit<Lag_Mhedi> visit(true);
    Lag_Mhedi* mehndi = visit.screen;
    visit.harness.down(visit.onScreen(mehndi->coneSprite));
    const Vec2 left = visit.fromLayer({300, 900}), right = visit.fromLayer({360, 900});
    // The cone paints all along its way: round the hand, not across it.
    float aside = 768;
    for (stage::Sprite* marker : mehndi->painter.markers())
        aside = std::min(aside, marker->position().x - 60);
    visit.harness.move(visit.fromLayer({aside, mehndi->coneSprite->position().y}));
    visit.harness.move(visit.fromLayer({aside, 900}));
    visit.harness.move(left);
    if (!mehndi->coneInHand())
        state.SkipWithError("the cone is not in hand");
    bool toRight = true;
    for (auto _ : state) {
        visit.harness.move(toRight ? right : left);
        benchmark::DoNotOptimize(mehndi->revealCanvas->pixelAt(0, 0));
        toRight = !toRight;
    }
    if (mehndi->collected() != 0)
        state.SkipWithError("the strokes collected markers");
    visit.harness.up(left);
}
BENCHMARK(BM_MehndiConeMoveOf60Points)->Unit(benchmark::kMicrosecond);

// One frame, update only, of the mehndi scene at its busiest: the 40 frames
// after a design is completed, its burst alive, the next button pulsing and
// the cone gliding back.
static void BM_MehndiFrameWithTheCelebration(benchmark::State& state) {
    choise_mhedi_View = false;
    SceneVisit<Lag_Mhedi> visit(false);
    Lag_Mhedi* mehndi = visit.screen;
    visit.harness.down(visit.onScreen(mehndi->coneSprite));
    for (stage::Sprite* marker : mehndi->painter.markers()) {
        visit.harness.move(visit.fromLayer(marker->position() + Vec2{0.5f, 0}));
        visit.harness.move(visit.fromLayer(marker->position()));
    }
    visit.harness.up({0, 0});
    if (mehndi->nextButton->opacity() != 255)
        state.SkipWithError("the design was not completed");
    for (auto _ : state)
        visit.harness.frames(1);
}
BENCHMARK(BM_MehndiFrameWithTheCelebration)->Iterations(40)->Unit(benchmark::kMicrosecond);

// One frame, update only, of the mehndi level select: its two pulsing buttons.
static void BM_MehndiLevelSelectFrameUpdateOnly(benchmark::State& state) {
    SceneVisit<MehdiLevelScreen> visit(false);
    for (auto _ : state)
        visit.harness.frames(1);
}
BENCHMARK(BM_MehndiLevelSelectFrameUpdateOnly)->Unit(benchmark::kMicrosecond);
