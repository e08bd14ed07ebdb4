#include "scene/TreeDrawer.h"

#include "core/Log.h"

namespace stage {
namespace {

class NoDrawer final : public TreeDrawer {
public:
    void drawTree(Node*, const AffineTransform&) override {
        log("a canvas was drawn into with no runtime to draw it: nothing drawn");
    }
};

NoDrawer noDrawer;
TreeDrawer* installed = nullptr;

} // namespace

TreeDrawer& treeDrawer() {
    return installed ? *installed : noDrawer;
}

void setTreeDrawer(TreeDrawer* drawer) {
    installed = drawer;
}

} // namespace stage
