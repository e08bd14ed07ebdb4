#pragma once

#include <vector>

namespace stage {

class Node;

// Every node under root (root included) in drawing order: children with a
// negative z-order, the node, then the other children; then nodes with a
// non-zero global z-order moved before (negative) or after (positive) all
// nodes of global z-order 0, in their global order, ties by tree order.
// Visibility does not matter here; the drawer skips hidden subtrees itself.
std::vector<Node*> drawOrder(Node* root);

// Whether node lies under root (or is root).
bool isInside(const Node* node, const Node* root);

} // namespace stage
