#pragma once

#include "services/System.h"

namespace stage {

// Opens URLs with SDL_OpenURL (the desktop's own handler, no shell) when
// real opening is allowed; headless and scripted runs only record them.
// Every URL is recorded, in order, either way.
class SdlSystem : public System {
public:
    explicit SdlSystem(bool openForReal) : openForReal_(openForReal) {}

    void openURL(const std::string& url) override;
    const std::vector<std::string>& openedURLs() const override { return urls_; }

private:
    bool openForReal_;
    std::vector<std::string> urls_;
};

} // namespace stage
