/*
 * Appends each requested URL to urls_, then passes the list to keepLatestRecords.
 */
#include "backends/headless/RecordingSystem.h"

#include "core/LatestRecords.h"

namespace stage {

void RecordingSystem::openURL(const std::string& url) {
    urls_.push_back(url);
    keepLatestRecords(urls_);
}

} // namespace stage
