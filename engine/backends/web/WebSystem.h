#pragma once

#include "services/System.h"

namespace stage {

// Opens URLs in a new tab of the browser (no way back to the game's page
// from it); every URL is recorded, in order.
class WebSystem : public System {
public:
    void openURL(const std::string& url) override;
    const std::vector<std::string>& openedURLs() const override { return urls_; }

private:
    std::vector<std::string> urls_;
};

} // namespace stage
