#pragma once

#include <string>
#include <vector>

namespace stage {

// The host system: the browser and the end of the app.
class System {
public:
    virtual ~System() = default;
    // Opens a fixed, known URL in the browser or store; no shell involved.
    // Headless and scripted runs only record it.
    virtual void openURL(const std::string& url) = 0;
    virtual const std::vector<std::string>& openedURLs() const = 0;
};

} // namespace stage
