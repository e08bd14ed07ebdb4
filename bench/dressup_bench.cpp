// The two dress-up scenes' frames, on the game's real scenes and assets:
// update only, and drawn through the offscreen GL renderer with the hidden
// item thumbnails as they are and with them also made invisible.
#include "SceneVisit.h"
#include "scenes/dressup/Dress_up_boy.h"
#include "scenes/dressup/Dressup_View.h"

#include <benchmark/benchmark.h>
#include <type_traits>

using namespace shaadi;

namespace {

// Drawn: every frame through the offscreen GL renderer.
template <class Screen> struct DressupVisit : SceneVisit<Screen> {
    explicit DressupVisit(bool drawn) : SceneVisit<Screen>(drawn, drawn) {
        this->harness.advance(0.5); // the groom's categories have slid in
    }
    // Every item thumbnail at scale 0 also made invisible: what the frame
    // would cost if the drawer passed over nodes hidden by scale.
    void makeHiddenThumbnailsInvisible() {
        for (auto& row : this->screen->itemThumbs)
            for (stage::Sprite* thumb : row)
                thumb->setVisible(thumb->scaleX() != 0);
    }
};

// The groom with his next button pulsing: every category used.
void useEveryCategory(Dress_up_boy* groom) {
    for (int c = 0; c < Dress_up_boy::kCategoryCount; ++c) {
        groom->currentCategory = c;
        groom->change_Texchar(1);
    }
}

} // namespace

// Turns the item panel a page every quarter second, down to the last page
// and back up, so that frames run the thumbnails' growing in.
template <class Screen> void turnPagesNowAndThen(Screen* screen, int frame) {
    constexpr int kFramesPerPage = 15;
    if (frame % kFramesPerPage != 0)
        return;
    const int pages = screen->itemPanel.pageCount();
    const int step = (frame / kFramesPerPage) % (2 * (pages - 1)) < pages - 1 ? +1 : -1;
    screen->Next_Prv_work(step);
}

// One frame, update only, a page turned every 15 frames: the bride with her
// 60 item thumbnails, 57 of them at scale 0; the groom blinking, with his 30
// and his next button pulsing.
template <class Screen> static void BM_DressupFrameUpdateOnly(benchmark::State& state) {
    DressupVisit<Screen> visit(false);
    if constexpr (std::is_same_v<Screen, Dress_up_boy>)
        useEveryCategory(visit.screen);
    visit.harness.advance(1.0); // the bursts are gone
    int frame = 0;
    for (auto _ : state) {
        turnPagesNowAndThen(visit.screen, frame++);
        visit.harness.frames(1);
    }
}
BENCHMARK_TEMPLATE(BM_DressupFrameUpdateOnly, Dressup_View)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_DressupFrameUpdateOnly, Dress_up_boy)->Unit(benchmark::kMicrosecond);

// A whole drawn frame; argument 1: the thumbnails hidden by scale also made
// invisible, so that the difference is what they cost the drawer.
template <class Screen> static void BM_DressupFrameDrawn(benchmark::State& state) {
    DressupVisit<Screen> visit(true);
    if (state.range(0) == 1)
        visit.makeHiddenThumbnailsInvisible();
    for (auto _ : state)
        visit.harness.frames(1);
}
BENCHMARK_TEMPLATE(BM_DressupFrameDrawn, Dressup_View)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_DressupFrameDrawn, Dress_up_boy)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);
