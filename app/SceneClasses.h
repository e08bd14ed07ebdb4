#pragma once

namespace shaadi {

// Tells the QA tools the class name of every screen of the game, so that
// random play (shaadi --monkey) can check that one of them is running. A new
// screen joins with one line in SceneClasses.cpp.
void registerSceneClassesForQa();

} // namespace shaadi
