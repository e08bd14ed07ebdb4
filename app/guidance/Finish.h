#pragma once

#include "app/guidance/Progress.h"
#include "scene/Node.h"

#include <functional>

namespace shaadi::guidance {

// The finish of a whole activity: it is recorded as done, and over the
// screen, for 1.5 s, its banner ("Beautiful!" and the like) grows in and a
// burst of petals flies out from it, then both are gone. Neither holds a
// listener nor stands in any screen's hit tests: touches meanwhile do what
// they always did. It plays over whatever celebration the screen plays
// itself, and again each time the activity is finished again.
//
//   guidance::finish(this, guidance::kRings);
inline constexpr double kFinishSeconds = 1.5;
inline constexpr const char* kBannerName = "finishBanner";
inline constexpr const char* kPetalName = "finishPetal";
inline constexpr const char* kCameraName = "finishCamera";

void finish(stage::Node* screen, const Activity& activity);

// Saves the screen as a photo. Where the photo feature exists, the platform
// installs one, and each finish then carries a camera button beside its
// banner, which stays until the player leaves the screen (a child looks
// for it after the banner, not during it): a tap on it (the one touch a
// finish takes, and only on the button) removes the button and calls the
// photo taker. Empty, as by default: no button.
using PhotoTaker = std::function<void()>;
void setPhotoTaker(PhotoTaker taker);

} // namespace shaadi::guidance
