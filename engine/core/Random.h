#pragma once

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace stage {

// The game's one random source. Only the raw 32-bit outputs of the Mersenne
// Twister are used (no std distributions, whose results differ between
// standard libraries), so one seed gives the same game everywhere.
class Random {
public:
    explicit Random(uint32_t seed = 5489u) : engine_(seed) {}

    void seed(uint32_t s) { engine_.seed(s); }
    // A uniformly random unsigned 32-bit number.
    uint32_t next() { return static_cast<uint32_t>(engine_()); }
    // A number in [0, 1]: the next output divided by 4294967295.
    double unit() { return next() / 4294967295.0; }
    // A whole number from a to b (inclusive), a + (output mod (b - a + 1)).
    int64_t between(int64_t a, int64_t b) {
        const uint64_t span = static_cast<uint64_t>(b - a) + 1;
        return a + static_cast<int64_t>(next() % span);
    }
    // Value plus variance times (2u - 1), as particle variances are drawn.
    float vary(float value, float variance) {
        return value + variance * static_cast<float>(2.0 * unit() - 1.0);
    }
    // Fisher-Yates from the last element down.
    template <typename T> void shuffle(std::vector<T>& items) {
        for (size_t i = items.size(); i-- > 1;)
            std::swap(items[i], items[static_cast<size_t>(between(0, static_cast<int64_t>(i)))]);
    }

private:
    std::mt19937 engine_;
};

// The process-wide source, seeded by the command line (else from the clock).
Random& random();

} // namespace stage
