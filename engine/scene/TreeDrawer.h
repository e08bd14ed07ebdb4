#pragma once

#include "core/Math.h"

namespace stage {

class Node;

// What a canvas draws into itself with: draws a node tree into the
// renderer's current target, `worldToPixels` mapping world points to its
// pixels. The drawer lives in render/, above the nodes; the director
// installs it, as it installs the node host, so that scene/ never reaches
// up for it.
class TreeDrawer {
public:
    virtual ~TreeDrawer() = default;
    virtual void drawTree(Node* root, const AffineTransform& worldToPixels) = 0;
};

// The installed drawer. While none is, a stand-in takes the calls and draws
// nothing (and logs it).
TreeDrawer& treeDrawer();
void setTreeDrawer(TreeDrawer* drawer);

} // namespace stage
