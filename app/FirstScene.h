#pragma once

#include "scene/Sprite.h"

namespace shaadi {

// The scene the launch runs first.
stage::RefPtr<stage::Scene> createFirstScene();

} // namespace shaadi
