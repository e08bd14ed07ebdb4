/*
 * Draws a node tree through a SceneDrawer made on first use, and again when services() gives
 * another renderer, then flushes it before returning.
 */
#include "render/CanvasDrawer.h"

#include "render/SceneDrawer.h"
#include "services/Services.h"

namespace stage {

// Both are defined here because unique_ptr needs the complete SceneDrawer to delete it.
CanvasDrawer::CanvasDrawer() = default;
CanvasDrawer::~CanvasDrawer() = default;

void CanvasDrawer::drawTree(Node* root, const AffineTransform& worldToPixels) {
    Renderer* renderer = services().renderer;
    if (!drawer_ || drawerRenderer_ != renderer) {
        drawer_ = std::make_unique<SceneDrawer>(*renderer);
        drawerRenderer_ = renderer;
    }
    drawer_->drawTree(root, worldToPixels);
    drawer_->flush();
}

} // namespace stage
