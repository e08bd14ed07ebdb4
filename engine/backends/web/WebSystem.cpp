/*
 * Records each URL, then has the page's JavaScript open it.
 */
#include "backends/web/WebSystem.h"

#include "backends/web/WebJs.h"

namespace stage {

void WebSystem::openURL(const std::string& url) {
    urls_.push_back(url);
    stage_web_open_url(url.c_str());
}

} // namespace stage
