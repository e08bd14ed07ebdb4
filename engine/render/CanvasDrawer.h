#pragma once

#include "scene/TreeDrawer.h"

#include <memory>

namespace stage {

class Renderer;
class SceneDrawer;

// What canvases draw into themselves with: the scene drawer on the renderer
// in use, each tree sent to it whole. The director installs one.
class CanvasDrawer final : public TreeDrawer {
public:
    CanvasDrawer();
    ~CanvasDrawer() override;
    void drawTree(Node* root, const AffineTransform& worldToPixels) override;

private:
    // Kept from one stroke to the next, so that its vertex lists keep their
    // room; made again when the renderer in use is another.
    std::unique_ptr<SceneDrawer> drawer_;
    Renderer* drawerRenderer_ = nullptr;
};

} // namespace stage
