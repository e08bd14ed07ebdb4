// One frame of each ceremony screen, update only (actions, timers and
// particles, no drawing), on the game's real scenes and assets, while the
// player keeps it busy: bursts alive, cards turning, the mandap's fire
// burning under its bursts.
#include "SceneVisit.h"
#include "scenes/ceremonies/EngagementView.h"
#include "scenes/ceremonies/GajaraView.h"
#include "scenes/ceremonies/Invitationview.h"
#include "scenes/ceremonies/MandapDecoration.h"

#include <benchmark/benchmark.h>
#include <functional>

using namespace shaadi;

namespace {

template <class View> struct Visit : SceneVisit<View> {
    Visit() : SceneVisit<View>(false) {}
    void tap(stage::Node* node) { this->harness.tap(this->onScreen(node)); }

    // Frames, each timed; every `period` frames the player touches again
    // (untimed), so that what the touch starts is always running.
    void run(benchmark::State& state, int period, const std::function<void()>& touch,
             bool bursts = true) {
        touch();
        if (bursts && this->harness.findByType("ParticleSystem").empty())
            state.SkipWithError("the touch played no burst");
        int frame = 0;
        for (auto _ : state) {
            this->harness.frames(1);
            if (++frame % period == 0) {
                state.PauseTiming();
                touch();
                state.ResumeTiming();
            }
        }
    }
};

// A burst lives about a second; a touch every 31 frames, past each screen's
// lock and its button's bounce, keeps one or two alive.
constexpr int kTouchPeriod = 31;

} // namespace

// Two different cards turned again and again: all sixteen cards turn face
// down while the next attempt waits out the lock.
static void BM_RingFrameWhileCardsTurn(benchmark::State& state) {
    Visit<EngagementView> visit;
    visit.run(
        state, 80,
        [&] {
            visit.tap(visit.screen->covers[0]);
            visit.tap(visit.screen->covers[1]);
            if (visit.screen->bgSprite->numberOfRunningActions() == 0)
                state.SkipWithError("no second card was turned");
        },
        false);
}
BENCHMARK(BM_RingFrameWhileCardsTurn)->Unit(benchmark::kMicrosecond);

static void BM_GajraFrameWithBursts(benchmark::State& state) {
    Visit<GajaraView> visit;
    visit.run(state, kTouchPeriod, [&] { visit.tap(visit.screen->styles[0]); });
}
BENCHMARK(BM_GajraFrameWithBursts)->Unit(benchmark::kMicrosecond);

static void BM_MandapFrameWithFireAndBursts(benchmark::State& state) {
    Visit<MandapDecoration> visit;
    visit.run(state, kTouchPeriod, [&] { visit.tap(visit.screen->button(2)); });
}
BENCHMARK(BM_MandapFrameWithFireAndBursts)->Unit(benchmark::kMicrosecond);

static void BM_InvitationFrameWithBursts(benchmark::State& state) {
    Visit<Invitationview> visit;
    visit.run(state, kTouchPeriod, [&] { visit.tap(visit.screen->toolButtons[0]); });
}
BENCHMARK(BM_InvitationFrameWithBursts)->Unit(benchmark::kMicrosecond);
