/*
 * Gathers update and draw times into logarithmic bins and turns the counts into a JSON report.
 * attach() gives the director an observer that feeds both histograms, and write() reads them at
 * the end of a run. The observer captures this object, so the object must outlive the director's
 * calls to it.
 */
#include "platform/desktop/FrameStats.h"

#include "core/Log.h"
#include "runtime/Director.h"
#include "scene/Texture.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sys/resource.h>

namespace shaadi::desktop {
namespace {

constexpr double kSmallest = 0.001; // ms
constexpr double kGrowth = 1.01;

nlohmann::json figures(const FrameStats::Times& t) {
    return {{"p50", t.quantile(0.5)}, {"p95", t.quantile(0.95)}, {"max", t.max()}};
}

} // namespace

void FrameStats::Times::add(double ms) {
    // 16 ms gives ln(16000)/ln(1.01), about 972.8, so bin 972. Times of 0.001 ms or less, zero
    // included, go to bin 0 without reaching the logarithm; times beyond about a minute share the
    // last bin.
    const double bin = ms > kSmallest ? std::log(ms / kSmallest) / std::log(kGrowth) : 0;
    ++bins_[std::min(kBins - 1, static_cast<size_t>(bin))];
    ++count_;
    max_ = std::max(max_, ms);
}

// The middle of the bin that holds the q-th frame.
double FrameStats::Times::quantile(double q) const {
    if (count_ == 0)
        return 0;
    // A zero-based rank: with 100 frames, q = 0.95 gives 94, and the first bin whose running total
    // exceeds 94 answers.
    const auto rank = static_cast<uint64_t>(q * static_cast<double>(count_ - 1));
    uint64_t seen = 0;
    for (size_t bin = 0; bin < kBins; ++bin) {
        seen += bins_[bin];
        if (seen > rank)
            return std::min(max_, kSmallest * std::pow(kGrowth, static_cast<double>(bin) + 0.5));
    }
    return max_;
}

void FrameStats::attach(stage::Director& director) {
    director.setFrameObserver([this](double updateMs, double drawMs) {
        update_.add(updateMs);
        draw_.add(drawMs);
    });
}

bool FrameStats::write(const std::filesystem::path& file) const {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const nlohmann::json j = {
        {"frames", update_.count()},
        {"update_ms", figures(update_)},
        {"draw_ms", figures(draw_)},
        {"peak_resident_kib", usage.ru_maxrss},
        {"textures", stage::TextureCache::instance().size()},
    };
    std::ofstream out(file);
    out << j.dump(1) << "\n";
    // The figures are written out as the file closes: a full disk says so only then.
    out.close();
    if (!out) {
        stage::log("stats '%s' cannot be written (%s)", file.string().c_str(),
                   std::strerror(errno));
        return false;
    }
    return true;
}

} // namespace shaadi::desktop
