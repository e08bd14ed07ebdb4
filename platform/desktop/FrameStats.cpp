#include "platform/desktop/FrameStats.h"

#include "core/Log.h"
#include "runtime/Director.h"
#include "scene/Texture.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sys/resource.h>

namespace shaadi::desktop {
namespace {

nlohmann::json figures(std::vector<double> v) {
    if (v.empty())
        return {{"p50", 0}, {"p95", 0}, {"max", 0}};
    std::sort(v.begin(), v.end());
    auto at = [&](double q) {
        return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
    };
    return {{"p50", at(0.5)}, {"p95", at(0.95)}, {"max", v.back()}};
}

} // namespace

void FrameStats::attach(stage::Director& director) {
    director.setFrameObserver([this](double updateMs, double drawMs) {
        update_.push_back(updateMs);
        draw_.push_back(drawMs);
    });
}

bool FrameStats::write(const std::filesystem::path& file) const {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const nlohmann::json j = {
        {"frames", update_.size()},
        {"update_ms", figures(update_)},
        {"draw_ms", figures(draw_)},
        {"peak_resident_kib", usage.ru_maxrss},
        {"textures", stage::TextureCache::instance().size()},
    };
    std::ofstream out(file);
    out << j.dump(1) << "\n";
    if (!out) {
        stage::log("stats '%s' cannot be written", file.string().c_str());
        return false;
    }
    return true;
}

} // namespace shaadi::desktop
