// The lookbook's costs, on the game's real screens, store and PNG codec:
// its first page opened with sixty looks kept (read from their folder as
// after a restart, grid pictures drawn), the game's frame while keeping a
// look (the rest is written off the game's thread), and the disk that
// sixty looks of the bride's dress-up take.
#include "SceneVisit.h"
#include "app/GameState.h"
#include "app/keepsakes/LookStore.h"
#include "backends/sdl/SdlRuntime.h"
#include "platform/desktop/Lookbook.h"
#include "scenes/dressup/Dressup_View.h"
#include "scenes/keepsakes/Keeping.h"
#include "scenes/keepsakes/LookbookScreen.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

using namespace shaadi;
namespace fs = std::filesystem;

namespace {

// The bride's dress-up drawn offscreen, or with `window` in a real window
// at 60 frames a second, with a lookbook of its own.
struct KeepingVisit : SceneVisit<Dressup_View> {
    explicit KeepingVisit(bool window = false) : SceneVisit<Dressup_View>(true, window, window) {
        std::string pattern = (fs::temp_directory_path() / "lookbook-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        lookbook = std::make_unique<desktop::DesktopLookbook>(folder);
        keepsakes::setFrameCapture([this] { return harness.runtime()->captureFrameLater(); });
    }
    ~KeepingVisit() {
        keepsakes::setFrameCapture({});
        lookbook.reset();
        fs::remove_all(folder);
    }
    // Sixty different looks: the dresses and necklaces in turn.
    void keepSixty() {
        for (size_t k = 0; k < keepsakes::kMostLooks; ++k) {
            Dress_M = static_cast<int32_t>(k % 9 + 1);
            Neck_Less = static_cast<int32_t>(k / 9 % 10 + 1);
            stage::Director::instance().replaceScene(Dressup_View::createScene());
            harness.frames(1);
            keepsakes::keepNow(harness.layer(), {keepsakes::kBride, {}});
            keepsakes::finishKeeping();
            keepsakes::lookStore().finishWriting();
            harness.frames(1);
        }
    }
    uint64_t bytesOnDisk() const {
        uint64_t bytes = 0;
        for (const auto& entry : fs::directory_iterator(folder))
            bytes += entry.file_size();
        return bytes;
    }

    fs::path folder;
    std::unique_ptr<desktop::DesktopLookbook> lookbook;
};

} // namespace

// From the touch to the first page drawn: the folder read afresh (a new
// store, as a restart makes), the screen built, one frame drawn.
static void BM_LookbookFirstPageWithSixtyLooks(benchmark::State& state) {
    KeepingVisit visit;
    visit.keepSixty();
    for (auto _ : state) {
        visit.lookbook.reset();
        visit.lookbook = std::make_unique<desktop::DesktopLookbook>(visit.folder);
        stage::Director::instance().replaceScene(LookbookScreen::createScene());
        visit.harness.frames(1);
        visit.harness.runtime()->captureFrame();
    }
    state.counters["looks"] = static_cast<double>(keepsakes::lookStore().looks().size());
}
BENCHMARK(BM_LookbookFirstPageWithSixtyLooks)->Unit(benchmark::kMillisecond)->Iterations(20);

// What keeping costs the game's thread, frame by frame, in a real window
// (DISPLAY) as the game plays at 60 frames a second: at the touch the frame
// drawn into a picture (`touchMs`), then at each frame's start until the
// look is handed over to the writing (its picture polled, read back once
// the GPU has drawn it, handed over) the frame's update (`frameStartMs`:
// the dearest of those frames, the screen's own update included, which
// `idleStartMs` shows alone). The grid picture, the encoding and the
// writing are the worker's. Timed: the dearer of the touch and that frame.
static void BM_KeepingALookOnTheGamesThread(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    auto msSince = [](Clock::time_point t) {
        return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
    };
    KeepingVisit visit(true);
    double updateMs = 0;
    stage::Director::instance().setFrameObserver([&](double update, double) { updateMs = update; });
    // One frame when it is due, 1/60 s after the one before, as the game's
    // loop runs them (the GPU works between).
    auto due = Clock::now();
    auto frame = [&] {
        std::this_thread::sleep_until(due);
        due = Clock::now() + std::chrono::microseconds(16667);
        visit.harness.frames(1);
    };
    for (int k = 0; k < 10; ++k)
        frame();
    double idleMs = 0;
    for (int k = 0; k < 30; ++k) {
        frame();
        idleMs = std::max(idleMs, updateMs);
    }
    double touchMs = 0, startMs = 0, frames = 0;
    for (auto _ : state) {
        const auto touched = Clock::now();
        keepsakes::keepNow(visit.screen, {keepsakes::kBride, {}});
        const double touch = msSince(touched);
        double dearest = 0;
        do {
            frame();
            dearest = std::max(dearest, updateMs);
            ++frames;
        } while (keepsakes::keepsWaiting() > 0);
        state.SetIterationTime(std::max(touch, dearest) / 1000);
        touchMs += touch;
        startMs += dearest;
        keepsakes::lookStore().finishWriting();
        frame();
        keepsakes::lookStore().remove(keepsakes::lookStore().looks().front().id);
        keepsakes::lookStore().finishWriting();
        frame();
    }
    stage::Director::instance().setFrameObserver({});
    const auto n = static_cast<double>(state.iterations());
    state.counters["touchMs"] = touchMs / n;
    state.counters["frameStartMs"] = startMs / n;
    state.counters["idleStartMs"] = idleMs;
    state.counters["framesToKeep"] = frames / n;
}
BENCHMARK(BM_KeepingALookOnTheGamesThread)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30)
    ->UseManualTime();

// Sixty looks of the default window's frame (540 x 960), on disk.
static void BM_DiskSizeOfSixtyLooks(benchmark::State& state) {
    KeepingVisit visit;
    for (auto _ : state)
        visit.keepSixty();
    state.counters["MB"] = static_cast<double>(visit.bytesOnDisk()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_DiskSizeOfSixtyLooks)->Unit(benchmark::kMillisecond)->Iterations(1);
