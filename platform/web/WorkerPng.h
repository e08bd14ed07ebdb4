#pragma once

#include "services/Image.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace shaadi::web {

// Pictures made into PNG bytes by the page's own worker (png_worker.js),
// off the game's thread.
using PngAnswer = std::function<void(std::optional<std::vector<uint8_t>>)>;

// Whether the page can start the worker (it has Worker and CompressionStream).
bool pngWorkerAvailable();

// Copies the pixels out at once; `answer` gets the file's bytes on the
// game's thread at a later frame, or nothing where the worker could not
// make them.
void encodePngInWorker(const stage::Image& image, PngAnswer answer);

} // namespace shaadi::web
