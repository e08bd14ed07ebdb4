#pragma once

#include "scene/Node.h"

#include <string>

namespace shaadi {

// A particle effect from its definition file, the one place the game makes
// them.
stage::NodePtr makeParticleEffect(const std::string& plistName);

} // namespace shaadi
