#pragma once

#include "services/Image.h"

#include <functional>
#include <string>

namespace shaadi::keepsakes {

// A kept look's picture taken out of the game, or why not: `said` is the
// word for the screen either way.
struct ExportResult {
    std::string said;
    std::string error;
    bool exported() const { return error.empty(); }
};

// How the platform takes a picture out (the desktop's pictures folder, the
// browser's download). None installed: nothing leaves the game.
using PictureExport = std::function<ExportResult(const stage::Image& picture)>;
void setPictureExport(PictureExport exporter);

// Asks the grown-ups' gate first; once a grown-up has passed it, the kept
// look's picture is read and taken out, and `done` told how it went. A gate
// cancelled or failed takes nothing out and calls nothing.
void exportLookForGrownUps(const std::string& id, std::function<void(const ExportResult&)> done);

inline constexpr const char* kExportText = "Save a copy";
inline constexpr const char* kNoExportText = "This game cannot save pictures here.";
inline constexpr const char* kNotExportedText = "The picture could not be saved.";

} // namespace shaadi::keepsakes
