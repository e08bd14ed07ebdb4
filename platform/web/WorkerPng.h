#pragma once

#include "services/Image.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace shaadi::web {

// Pictures made into PNG bytes by the page's own worker (png_worker.js),
// off the game's thread.
using PngAnswer = std::function<void(std::optional<std::vector<uint8_t>>)>;

// Whether the page can start the worker (it has Worker and CompressionStream).
bool pngWorkerAvailable();

// Copies the pixels out to the worker a band a frame, from now on (a band
// costs the frame well under a millisecond); `answer` gets the file's bytes
// on the game's thread at a later frame, or nothing where the worker could
// not make them.
void encodePngInWorker(std::shared_ptr<const stage::Image> image, PngAnswer answer);

} // namespace shaadi::web
