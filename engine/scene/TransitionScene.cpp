/*
 * Passes itself to the visitor typed as TransitionScene, not plain Scene.
 */
#include "scene/TransitionScene.h"

#include "scene/NodeVisitor.h"

namespace stage {

void TransitionScene::accept(NodeVisitor& visitor) {
    visitor.visit(*this);
}

} // namespace stage
