#include "scene/DrawOrder.h"

#include "scene/Node.h"

#include <algorithm>

namespace stage {
namespace {

void collect(Node* node, std::vector<Node*>& out) {
    const auto& kids = node->children();
    size_t i = 0;
    // Relies on children() being sorted: z-orders -1, 0, 2 give child -1, node, child 0, child 2.
    for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i)
        collect(kids[i].get(), out);
    out.push_back(node);
    for (; i < kids.size(); ++i)
        collect(kids[i].get(), out);
}

} // namespace

std::vector<Node*> drawOrder(Node* root) {
    std::vector<Node*> out;
    if (!root)
        return out;
    collect(root, out);
    const auto byGlobalZ = [](const Node* a, const Node* b) {
        return a->globalZOrder() < b->globalZOrder();
    };
    // Nearly every tree is in order already (global z-orders are rare): no
    // sorting, and no buffer for it, for each frame and each stroke.
    if (!std::is_sorted(out.begin(), out.end(), byGlobalZ))
        std::stable_sort(out.begin(), out.end(), byGlobalZ);
    return out;
}

bool isInside(const Node* node, const Node* root) {
    for (const Node* n = node; n; n = n->parent())
        if (n == root)
            return true;
    return false;
}

} // namespace stage
