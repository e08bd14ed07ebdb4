#include "platform/desktop/RandomPlay.h"

#include "core/Log.h"
#include "platform/desktop/Photo.h"
#include "platform/desktop/TemporaryFolder.h"
#include "platform/javaside/JavaStandIn.h"
#include "qa/Harness.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace shaadi::desktop {
namespace {

// The exit dialog's yes quits the game; a margin covers the rounding of a
// design point to the window's pixels and back.
bool onTheExitDialogsYes(stage::Vec2 point) {
    javaside::JavaStandIn* java = javaside::JavaStandIn::newest();
    stage::Node* yes = java ? java->topmostButton("yes") : nullptr;
    if (!yes)
        return false;
    const stage::Rect box = stage::qa::Harness::worldBox(yes);
    return point.x >= box.origin.x - 2 && point.x <= box.origin.x + box.size.width + 2 &&
           point.y >= box.origin.y - 2 && point.y <= box.origin.y + box.size.height + 2;
}

// Linux gives ru_maxrss in kilobytes, hence the single division. It is the highest value of the
// whole process so far, not of the random play alone.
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
    if (r.stopped)
        std::printf("monkey: asked to quit after %llu events: the run stops there\n",
                    static_cast<unsigned long long>(r.events));
    if (r.ok())
        return;
    std::printf("monkey: event %llu: %s\nmonkey: the events before it, oldest first:\n",
                static_cast<unsigned long long>(r.events), r.error.c_str());
    for (const auto& event : r.lastEvents)
        std::printf("    %s\n", event.c_str());
    std::printf("monkey: replay with --monkey %llu --seed %u\n",
                static_cast<unsigned long long>(r.events), seed);
}

// The photos of random play (the finishes' camera buttons are tapped at
// random) go into a new temporary folder, never the player's pictures
// folder, and go with it at the end of the run.
class PhotoFolder {
public:
    PhotoFolder() {
        TemporaryFolder made = makeTemporaryFolder("shaadi-monkey-photos");
        folder_ = made.path.string();
        error_ = made.error;
        if (!folder_.empty() && camera_)
            camera_->saveInto(folder_);
    }
    // The camera goes back to the pictures folder with the folder gone.
    ~PhotoFolder() {
        if (camera_)
            camera_->saveInto({});
        std::error_code ignored;
        if (!folder_.empty())
            std::filesystem::remove_all(folder_, ignored);
    }
    PhotoFolder(const PhotoFolder&) = delete;
    PhotoFolder& operator=(const PhotoFolder&) = delete;

    bool made() const { return !folder_.empty(); }
    const std::string& error() const { return error_; }
    size_t count() const {
        std::error_code ignored;
        size_t n = 0;
        for (auto it = std::filesystem::directory_iterator(folder_, ignored);
             it != std::filesystem::directory_iterator(); it.increment(ignored))
            ++n;
        return n;
    }

private:
    Camera* camera_ = Camera::current();
    std::filesystem::path folder_;
    std::string error_;
};

} // namespace

// The second number of statm is the resident size in pages: 25600 pages of 4096 bytes are 100 MB.
// A file that cannot be opened or parsed gives 0.
double residentMegabytes() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

std::string heapFigures() {
#if defined(__GLIBC__)
    const struct mallinfo2 heap = mallinfo2();
    char text[96];
    std::snprintf(text, sizeof text, " (heap in use %.0f MB, mapped blocks %.0f MB)",
                  static_cast<double>(heap.uordblks) / (1 << 20),
                  static_cast<double>(heap.hblkhd) / (1 << 20));
    return text;
#else
    return "";
#endif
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
    // What the game says in normal play (a photo from a finish's camera
    // button among it), and the framework's note that a second scene change
    // asked for at once was ignored.
    o.harmless = {"touch cancelled", "Vec2(", "scene change to ", "photo saved: "};
    o.progressEvery = events >= 100000 ? events / 10 : 0;
    return o;
}

int playRandomly(stage::qa::Harness& harness, uint64_t events, uint32_t seed) {
    const PhotoFolder photos;
    if (!photos.made()) {
        std::fprintf(stderr, "monkey: no folder of its own for the photos: %s\n",
                     photos.error().c_str());
        return 2;
    }
    stage::qa::MonkeyOptions options = randomPlayOptions(events, seed);
    options.onProgress = [events](const stage::qa::MonkeyReport& r, const std::string& scene) {
        std::fprintf(stderr, "monkey: %llu of %llu events, %.0f s of play, in %s, %.0f MB%s\n",
                     static_cast<unsigned long long>(r.events),
                     static_cast<unsigned long long>(events), r.gameSeconds, scene.c_str(),
                     residentMegabytes(), heapFigures().c_str());
    };
    // The game's chatter (a line for every touch) would drown the report;
    // the monkey still hears every line, and reports any error.
    stage::setLogToStderr(false);
    const stage::qa::MonkeyReport report = stage::qa::Monkey(harness, options).run();
    stage::setLogToStderr(true);
    printReport(report, events, seed);
    std::printf("monkey: %zu photos taken, into a folder of its own removed after the run\n",
                photos.count());
    return !report.ok() ? 3 : report.stopped ? 1 : 0;
}

} // namespace shaadi::desktop
