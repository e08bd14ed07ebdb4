#include "render/CanvasDrawer.h"

#include "render/SceneDrawer.h"
#include "services/Services.h"

namespace stage {

void CanvasDrawer::drawTree(Node* root, const AffineTransform& worldToPixels) {
    SceneDrawer drawer(*services().renderer);
    drawer.drawTree(root, worldToPixels);
    drawer.flush();
}

} // namespace stage
