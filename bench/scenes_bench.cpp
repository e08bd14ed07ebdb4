// One frame of every screen of the game, update only (actions, timers,
// particles, no drawing), once its entrance has played: what the framework
// and the game cost a frame before a pixel is drawn.
#include "SceneVisit.h"
#include "app/GameState.h"
#include "scenes/ceremonies/EngagementView.h"
#include "scenes/ceremonies/GajaraView.h"
#include "scenes/ceremonies/Invitationview.h"
#include "scenes/ceremonies/MandapDecoration.h"
#include "scenes/dressup/Dress_up_boy.h"
#include "scenes/dressup/Dressup_View.h"
#include "scenes/haldi/Boy_haldi.h"
#include "scenes/haldi/Haldi_View.h"
#include "scenes/mehndi/Lag_Mhedi.h"
#include "scenes/menus/DressupLevelScreen.h"
#include "scenes/menus/LevelScreen.h"
#include "scenes/menus/Loading_Screen.h"
#include "scenes/menus/MainScreen.h"
#include "scenes/menus/MehdiLevelScreen.h"
#include "scenes/spa/Spa_View.h"

#include <benchmark/benchmark.h>

using namespace shaadi;

namespace {

// Builds one screen, plays it past its opening, then times single frames of it with no input
// given. The body is the same for each screen, so the results differ only by the screen type that
// the registrations below pass in. Building and advancing happen before the loop and stay out of
// the timing, though they are repeated whenever the library calls the function again with a larger
// iteration count.
template <class Screen> void BM_UpdateOnlyFrame(benchmark::State& state) {
    SceneVisit<Screen> visit(false);
    visit.harness.advance(3); // entrances, fly-ins and first bursts played
    // Nothing resets the screen between iterations: each one continues from the last, so the
    // result averages a run of consecutive frames, whose length the library picks.
    for (auto _ : state)
        visit.harness.frames(1);
}

} // namespace

BENCHMARK_TEMPLATE(BM_UpdateOnlyFrame, Loading_Screen)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_UpdateOnlyFrame, MainScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_UpdateOnlyFrame, LevelScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_UpdateOnlyFrame, MandapDecoration)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_UpdateOnlyFrame, DressupLevelScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_UpdateOnlyFrame, Dressup_View)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_UpdateOnlyFrame, Dress_up_boy)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_UpdateOnlyFrame, MehdiLevelScreen)->Unit(benchmark::kMicrosecond);
// No cone is picked up here; mehndi_bench.cpp times the frames after a completed design.
BENCHMARK_TEMPLATE(BM_UpdateOnlyFrame, Lag_Mhedi)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_UpdateOnlyFrame, GajaraView)->Unit(benchmark::kMicrosecond);
// The spoon is left alone; haldi_bench.cpp times the stirring.
BENCHMARK_TEMPLATE(BM_UpdateOnlyFrame, Haldi_View)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_UpdateOnlyFrame, Boy_haldi)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_UpdateOnlyFrame, Invitationview)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_UpdateOnlyFrame, EngagementView)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_UpdateOnlyFrame, Spa_View)->Unit(benchmark::kMicrosecond);
