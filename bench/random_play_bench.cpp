// Memory over a day of play: random play over every screen the level select
// reaches, the resident size sampled every tenth of the run. It must stay
// flat: the last sample within 10 % of the first one (the C library's
// allocator once took it from 287 MB after 100,000 events to 1 GB after a
// million, with the heap in use near 30 MB). A run that grows more is
// reported as an error. SHAADI_RANDOM_PLAY_EVENTS sets the length (300,000
// by default, about a minute; 1,000,000 is some 80 hours of play):
//   SHAADI_RANDOM_PLAY_EVENTS=1000000 ./build-bench/bench/shaadi_bench
//   --benchmark_filter=RandomPlay
#include "core/Log.h"
#include "platform/desktop/Launch.h"
#include "platform/desktop/RandomPlay.h"
#include "qa/Harness.h"
#include "qa/Monkey.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

uint64_t eventsAsked() {
    const char* asked = std::getenv("SHAADI_RANDOM_PLAY_EVENTS");
    const long long n = asked ? std::atoll(asked) : 0;
    return n > 0 ? static_cast<uint64_t>(n) : 300000;
}

// The photos that random play takes when it taps a camera button go to a
// pictures folder of the run's own, not the user's.
std::filesystem::path picturesOfItsOwn() {
    const auto dir =
        std::filesystem::temp_directory_path() / ("shaadi-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "config");
    std::ofstream(dir / "config" / "user-dirs.dirs")
        << "XDG_PICTURES_DIR=\"" << (dir / "Pictures").string() << "\"\n";
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    return dir;
}

} // namespace

static void BM_RandomPlayKeepsResidentMemoryFlat(benchmark::State& state) {
    const uint64_t events = eventsAsked();
    for (auto _ : state) {
        // The same set-up as `shaadi --headless --monkey N --seed 2024`.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        shaadi::desktop::tuneTheHeap();
        const std::filesystem::path dir = picturesOfItsOwn();
        stage::qa::HarnessOptions ho;
        ho.assetFolders = {SHAADI_BENCH_ASSET_DIR};
        ho.seed = 2024;
        ho.sdlAudio = true;
        ho.gpu = true;
        stage::qa::Harness harness(ho);
        harness.boot([] {
            return shaadi::desktop::makeGameApplication(shaadi::javaside::AdsMode::Simulated, 2024);
        });
        stage::qa::MonkeyOptions options = shaadi::desktop::randomPlayOptions(events, 2024);
        options.progressEvery = events / 10;
        std::vector<double> resident;
        options.onProgress = [&](const stage::qa::MonkeyReport& r, const std::string&) {
            resident.push_back(shaadi::desktop::residentMegabytes());
            std::printf("random play: %llu events, resident %.0f MB%s\n",
                        static_cast<unsigned long long>(r.events), resident.back(),
                        shaadi::desktop::heapFigures().c_str());
            std::fflush(stdout);
        };
        stage::setLogToStderr(false); // a line for every touch; the monkey still hears them
        const stage::qa::MonkeyReport report = stage::qa::Monkey(harness, options).run();
        stage::setLogToStderr(true);
        std::filesystem::remove_all(dir);
        if (!report.ok()) {
            state.SkipWithError(("random play failed: " + report.error).c_str());
            break;
        }
        if (resident.size() < 2) {
            state.SkipWithError("too few events to sample the resident size");
            break;
        }
        const double growth = (resident.back() / resident.front() - 1) * 100;
        state.counters["events"] = static_cast<double>(report.events);
        state.counters["resident_first_MB"] = resident.front();
        state.counters["resident_last_MB"] = resident.back();
        state.counters["growth_percent"] = growth;
        if (growth > 10)
            state.SkipWithError("resident memory grew by more than 10 % over the run");
    }
}
BENCHMARK(BM_RandomPlayKeepsResidentMemoryFlat)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
