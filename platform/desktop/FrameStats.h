#pragma once

#include <filesystem>
#include <vector>

namespace stage {
class Director;
}

namespace shaadi::desktop {

// Frame-time figures for --stats: every frame's update and draw time,
// written on exit as JSON with the peak resident memory and the textures.
class FrameStats {
public:
    void attach(stage::Director& director);
    bool write(const std::filesystem::path& file) const;

private:
    std::vector<double> update_, draw_;
};

} // namespace shaadi::desktop
