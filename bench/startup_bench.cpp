// Start-up of the whole game: `shaadi --headless --frames 1`, as a process.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>

static void BM_StartupHeadlessOneFrame(benchmark::State& state) {
    const std::string cmd =
        std::string(SHAADI_BENCH_BINARY_DIR) +
        "/shaadi --headless --frames 1 --seed 1 --settings /tmp/shaadi-bench.xml "
        "--assets " SHAADI_BENCH_ASSET_DIR " >/dev/null 2>&1";
    for (auto _ : state)
        if (std::system(cmd.c_str()) != 0)
            state.SkipWithError("shaadi did not start");
}
// Wall-clock time is measured because the work happens in a child process, so the CPU time of the
// benchmark's own thread would leave nearly all of it out.
BENCHMARK(BM_StartupHeadlessOneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
