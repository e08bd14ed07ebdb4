#include "app/mechanics/ChosenMark.h"

#include "app/guidance/Placement.h"
#include "scene/Sprite.h"

namespace shaadi {

namespace {

// Over the marked node's other children, under a finished thing's tick (1000).
constexpr int kMarkZ = 990;
// Its centre on the node's outline at the bottom left, where the ellipse
// that fills the node's box passes (45 degrees down from its centre).
constexpr float kOnOutline = 0.5f - 0.35355f;

} // namespace

void markChosen(stage::Node* node) {
    if (!node || isMarkedChosen(node))
        return;
    auto mark = stage::Sprite::create("Chosen_Mark.png");
    mark->setName(kChosenMarkName);
    const stage::Vec2 scale = guidance::unsqueezedUnder(node->parent());
    mark->setScale(scale.x, scale.y);
    const stage::Size size = node->contentSize();
    mark->setPosition({size.width * kOnOutline, size.height * kOnOutline});
    node->addChild(mark, kMarkZ);
}

void unmarkChosen(stage::Node* node) {
    if (stage::Node* mark = node->childByName(kChosenMarkName))
        mark->removeFromParent();
}

bool isMarkedChosen(stage::Node* node) {
    return node->childByName(kChosenMarkName) != nullptr;
}

} // namespace shaadi
