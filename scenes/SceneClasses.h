#pragma once

#include <span>

namespace shaadi {

// The class name of every screen of the game. The QA tools learn them from
// here, so that random play (shaadi --monkey) can check that one of the
// game's own screens is running. A new screen joins with one line in
// SceneClasses.cpp.
std::span<const char* const> sceneClassNames();

} // namespace shaadi
