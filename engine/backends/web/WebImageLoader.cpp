/*
 * The stream's answer wins; without one, stb_ probes the file system.
 */
#include "backends/web/WebImageLoader.h"

namespace stage {

std::optional<Size> WebImageLoader::probe(const std::string& name) {
    if (auto size = stream_.pictureSize(name))
        return size;
    return stb_.probe(name);
}

} // namespace stage
