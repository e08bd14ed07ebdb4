/*
 * Converts positions and scales between a node's place in the tree and the screen, for nodes laid
 * over it.
 */
#include "app/guidance/Placement.h"

#include "scene/Sprite.h"

namespace shaadi::guidance {

stage::Vec2 centreIn(const stage::Node* space, const stage::Node* node) {
    const stage::Vec2 centre = node->boundingBox().center();
    const stage::Node* parent = node->parent();
    const stage::Vec2 world = parent ? parent->convertToWorldSpace(centre) : centre;
    return space->convertToNodeSpace(world);
}

stage::Vec2 unsqueezedUnder(const stage::Node* parent) {
    stage::Vec2 squeeze{1, 1};
    // Stops at the scene, whose own scale is left in. A layer at 0.8 gives 1.25.
    for (const stage::Node* n = parent; n && !dynamic_cast<const stage::Scene*>(n);
         n = n->parent()) {
        squeeze.x *= n->scaleX();
        squeeze.y *= n->scaleY();
    }
    return {squeeze.x == 0 ? 1 : 1 / squeeze.x, squeeze.y == 0 ? 1 : 1 / squeeze.y};
}

} // namespace shaadi::guidance
