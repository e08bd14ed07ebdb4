#pragma once

#include "core/Math.h"
#include "scene/Node.h"

namespace shaadi::guidance {

// Where the guidance's own nodes stand over a screen.

// The centre of `node`'s box, in the space of `space` (a screen's layer).
stage::Vec2 centreIn(const stage::Node* space, const stage::Node* node);

// The scale that shows a child of `parent` at the proportions its picture is
// drawn for: it undoes the squeeze of `parent` and of every layer above it
// (a tall screen's 0.8), while the scene's banner room stays, as it does for
// every picture of the game. A scale of 0 on the way counts as 1.
stage::Vec2 unsqueezedUnder(const stage::Node* parent);

} // namespace shaadi::guidance
