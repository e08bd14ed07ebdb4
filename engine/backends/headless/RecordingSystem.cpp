/*
 * Appends each requested URL to a list, unfiltered, repeats included.
 */
#include "backends/headless/RecordingSystem.h"

namespace stage {

void RecordingSystem::openURL(const std::string& url) {
    urls_.push_back(url);
}

} // namespace stage
