/*
 * Records each URL, then opens it if allowed; a failed opening is only logged.
 */
#include "backends/sdl/SdlSystem.h"

#include "core/Log.h"

#include <SDL.h>

namespace stage {

void SdlSystem::openURL(const std::string& url) {
    urls_.push_back(url);
    if (openForReal_ && SDL_OpenURL(url.c_str()) != 0)
        log("cannot open '%s': %s", url.c_str(), SDL_GetError());
}

} // namespace stage
