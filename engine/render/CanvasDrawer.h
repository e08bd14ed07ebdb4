#pragma once

#include "scene/TreeDrawer.h"

namespace stage {

// What canvases draw into themselves with: the scene drawer on the renderer
// in use, each tree sent to it whole. The director installs one.
class CanvasDrawer final : public TreeDrawer {
public:
    void drawTree(Node* root, const AffineTransform& worldToPixels) override;
};

} // namespace stage
