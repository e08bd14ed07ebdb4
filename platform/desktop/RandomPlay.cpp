#include "platform/desktop/RandomPlay.h"

#include "core/Log.h"
#include "platform/desktop/DesktopJava.h"
#include "qa/Harness.h"

#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

namespace shaadi::desktop {
namespace {

// The exit dialog's yes quits the game; a margin covers the rounding of a
// design point to the window's pixels and back.
bool onTheExitDialogsYes(stage::Vec2 point) {
    DesktopJava* java = DesktopJava::newest();
    stage::Node* yes = java ? java->topmostButton("yes") : nullptr;
    if (!yes)
        return false;
    const stage::Rect box = stage::qa::Harness::worldBox(yes);
    return point.x >= box.origin.x - 2 && point.x <= box.origin.x + box.size.width + 2 &&
           point.y >= box.origin.y - 2 && point.y <= box.origin.y + box.size.height + 2;
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

void printReport(const stage::qa::MonkeyReport& r, uint64_t asked, uint32_t seed) {
    std::printf("monkey: %llu of %llu events with seed %u, %.0f s of play in %.1f s\n",
                static_cast<unsigned long long>(r.events), static_cast<unsigned long long>(asked),
                seed, r.gameSeconds, r.wallSeconds);
    std::string scenes;
    for (const auto& [name, count] : r.arrivals)
        scenes += (scenes.empty() ? "" : ", ") + name + " " + std::to_string(count);
    std::printf("monkey: scenes entered: %s (%zu classes)\n", scenes.c_str(), r.arrivals.size());
    std::printf("monkey: at most %zu nodes, peak memory %.0f MB, %s, trace %016llx\n", r.peakNodes,
                peakMegabytes(), r.ok() ? "no errors" : "1 error",
                static_cast<unsigned long long>(r.digest));
    if (r.ok())
        return;
    std::printf("monkey: event %llu: %s\nmonkey: the events before it, oldest first:\n",
                static_cast<unsigned long long>(r.events), r.error.c_str());
    for (const auto& event : r.lastEvents)
        std::printf("    %s\n", event.c_str());
    std::printf("monkey: replay with --monkey %llu --seed %u\n",
                static_cast<unsigned long long>(r.events), seed);
}

} // namespace

double residentMegabytes() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

stage::qa::MonkeyOptions randomPlayOptions(uint64_t events, uint32_t seed) {
    stage::qa::MonkeyOptions o;
    o.events = events;
    o.seed = seed;
    o.forbidden = onTheExitDialogsYes;
    o.answers = {{"java", "video-done"},
                 {"java", "video-closed"},
                 {"java", "close-ad"},
                 {"java", "alert", "no"},
                 {"java", "alert", "dismiss"}};
    // What the game says in normal play, and the framework's note that a
    // second scene change asked for at once was ignored.
    o.harmless = {"touch cancelled", "Vec2(", "scene change to "};
    o.progressEvery = events >= 100000 ? events / 10 : 0;
    return o;
}

int playRandomly(stage::qa::Harness& harness, uint64_t events, uint32_t seed) {
    stage::qa::MonkeyOptions options = randomPlayOptions(events, seed);
    options.onProgress = [events](const stage::qa::MonkeyReport& r, const std::string& scene) {
        std::fprintf(stderr, "monkey: %llu of %llu events, %.0f s of play, in %s, %.0f MB\n",
                     static_cast<unsigned long long>(r.events),
                     static_cast<unsigned long long>(events), r.gameSeconds, scene.c_str(),
                     residentMegabytes());
    };
    // The game's chatter (a line for every touch) would drown the report;
    // the monkey still hears every line, and reports any error.
    stage::setLogToStderr(false);
    const stage::qa::MonkeyReport report = stage::qa::Monkey(harness, options).run();
    stage::setLogToStderr(true);
    printReport(report, events, seed);
    return report.ok() ? 0 : 3;
}

} // namespace shaadi::desktop
