#pragma once

#include "services/System.h"

namespace stage {

// Records the URLs the game opens, in order, and opens nothing.
class RecordingSystem : public System {
public:
    void openURL(const std::string& url) override;
    const std::vector<std::string>& openedURLs() const override { return urls_; }

private:
    std::vector<std::string> urls_;
};

} // namespace stage
