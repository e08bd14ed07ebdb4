#pragma once

#include "app/keepsakes/Look.h"
#include "core/Math.h"
#include "runtime/Attachment.h"
#include "scene/Node.h"
#include "scene/Sprite.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace shaadi::keepsakes {

// The frame as it shows now, drawn at once by the platform's renderer and
// read back on later frames, once the GPU has drawn it (so that no frame
// waits for the GPU to finish the picture). Nothing where nothing draws,
// and then nothing can be kept. A new capture, or none, reads back the
// keeps still waiting first: set none before the renderer goes.
// A run that must play the same twice (a script, random play, a recorded
// session and its replay) takes the pictures at the next frame's start,
// waiting for the GPU there if it must, so that a look is handed over at
// the same frame however fast the GPU was.
using FrameCapture = std::function<std::unique_ptr<stage::PictureReadback>()>;
enum class PictureTaking { WhenBack, AtTheNextFrame };
void setFrameCapture(FrameCapture capture, PictureTaking taking = PictureTaking::WhenBack);

// What a screen keeps: its activity and its choices by the items' names.
struct Keepable {
    std::string activity;
    std::map<std::string, std::string> chosen;
    // Shown while making, left out of the picture (a field's caret).
    std::vector<stage::Node*> offPicture = {};
};

// Keeps the frame as it shows now, without the keep button, in the
// lookbook. A word over the screen says it was kept, or why not; the game
// goes on meanwhile (the picture is read back on later frames and written
// off the game's thread).
void keepNow(stage::Node* screen, const Keepable& what);
// Reads back the pictures of the keeps still waiting, waiting for the GPU
// where it must, and hands them to the lookbook: what later frames' starts
// do without waiting, and what scripts and the end of a run do at once.
void finishKeeping();
// Keeps whose pictures are still on their way back.
size_t keepsWaiting();

// The keep button in the screen's top right corner: one touch keeps.
// It takes only the touches on itself.
inline constexpr const char* kKeepButtonName = "keepButton";
inline constexpr const char* kKeepMessageName = "keepMessage";
inline constexpr stage::Vec2 kKeepButtonAt{712, 968};
stage::Sprite* addKeepButton(stage::Node* screen, std::function<Keepable()> what,
                             stage::Vec2 at = kKeepButtonAt);

// What the running screen's keep button does (for scripts); false when
// the running screen has none.
bool keepRunningScreen();

inline constexpr const char* kKeptText = "Kept in the lookbook!";
inline constexpr double kMessageSeconds = 1.6;

} // namespace shaadi::keepsakes
