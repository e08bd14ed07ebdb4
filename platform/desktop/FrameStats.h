#pragma once

#include <array>
#include <cstdint>
#include <filesystem>

namespace stage {
class Director;
}

namespace shaadi::desktop {

// Frame-time figures for --stats: the update and draw time of every frame,
// written on exit as JSON with the peak resident memory and the textures.
// Times are kept as counts in fine bins, not one by one, so that a run of
// days (random play) holds as little as a run of seconds.
class FrameStats {
public:
    void attach(stage::Director& director);
    bool write(const std::filesystem::path& file) const;

    // Frame times of one kind: quantiles within 1 % of the true value.
    class Times {
    public:
        void add(double ms);
        uint64_t count() const { return count_; }
        double quantile(double q) const;
        double max() const { return max_; }

    private:
        // Bins 1 % wide from 1 µs up; the last one holds everything beyond.
        static constexpr size_t kBins = 1800;
        std::array<uint64_t, kBins> bins_{};
        uint64_t count_ = 0;
        double max_ = 0;
    };

private:
    Times update_, draw_;
};

} // namespace shaadi::desktop
