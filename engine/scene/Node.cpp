/*
 * Implements the scene tree: ownership and order of children, transforms, and the passing on of
 * life-cycle calls. Actions, timers and listeners live in nodeHost(), keyed by node, and the
 * methods here forward to it. Entering resumes a subtree's work, leaving pauses it, and cleanup
 * drops it; removal does the last two in that order. Sorting is put off until children() or
 * onEnter needs the order.
 */
#include "scene/Node.h"

#include "scene/NodeHost.h"
#include "scene/NodeVisitor.h"

#include <algorithm>

namespace stage {
namespace {
// Shared by all nodes, so arrival numbers are unique and settle ties between siblings of equal
// z-order.
uint64_t nextArrival = 1;
} // namespace

Node::Node() : arrival_(nextArrival++) {}

Node::~Node() {
    // Children held by someone else outlive this node and must not keep a pointer to it.
    for (auto& child : children_)
        child->parent_ = nullptr;
    nodeHost().forgetListenersOf(this);
}

RefPtr<Node> Node::create() {
    return RefPtr<Node>::adopt(new Node());
}

void Node::accept(NodeVisitor& visitor) {
    visitor.visit(*this);
}

void Node::addChild(const RefPtr<Node>& child) {
    addChild(child, child->localZ_, child->tag_);
}

void Node::addChild(const RefPtr<Node>& child, int localZOrder) {
    addChild(child, localZOrder, child->tag_);
}

void Node::addChild(const RefPtr<Node>& child, int localZOrder, int tag) {
    // A child that has a parent is left where it is: it must be removed there first.
    if (!child || child->parent_ || child.get() == this)
        return;
    child->parent_ = this;
    child->localZ_ = localZOrder;
    child->tag_ = tag;
    // Renewed on each add, so a child put back goes after its siblings of the same z-order.
    child->arrival_ = nextArrival++;
    children_.push_back(child);
    childrenSorted_ = false;
    // Comes after the child is linked and listed, so its onEnter can already use its parent and
    // siblings.
    if (running_)
        child->onEnter();
}

void Node::detachChild(size_t index, bool cleanupChild) {
    // Holds the child through the erase below, which drops the parent's reference.
    RefPtr<Node> child = children_[index];
    // Leaves while parent_ is still set, so onExit can reach the parent.
    if (child->running_)
        child->onExit();
    if (cleanupChild)
        child->cleanup();
    child->parent_ = nullptr;
    children_.erase(children_.begin() + static_cast<ptrdiff_t>(index));
    // Deferred release: a node that removes itself from inside its own
    // callback lives on until the end of the frame.
    child->retain();
    child->autorelease();
}

void Node::removeChild(Node* child) {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            detachChild(i, true);
            return;
        }
    }
}

void Node::removeFromParent() {
    if (parent_)
        parent_->removeChild(this);
}

void Node::removeAllChildren() {
    // Taken from the end, so erasing shifts no other child.
    while (!children_.empty())
        detachChild(children_.size() - 1, true);
}

void Node::sortChildren() {
    if (childrenSorted_)
        return;
    std::stable_sort(children_.begin(), children_.end(), [](const NodePtr& a, const NodePtr& b) {
        // Children added with z-orders 0, -1, 0 end up second, first, third.
        return a->localZ_ != b->localZ_ ? a->localZ_ < b->localZ_ : a->arrival_ < b->arrival_;
    });
    childrenSorted_ = true;
}

// The reference is to the live list: adding or removing children while walking it breaks the walk,
// so copy it first, as onEnter does.
const std::vector<RefPtr<Node>>& Node::children() {
    sortChildren();
    return children_;
}

// Looks at direct children only. With duplicate tags the first in the list wins, and that can
// change once the list is sorted.
Node* Node::childByTag(int tag) {
    for (auto& c : children_)
        if (c->tag_ == tag)
            return c.get();
    return nullptr;
}

Node* Node::childByName(const std::string& name) {
    for (auto& c : children_)
        if (c->name_ == name)
            return c.get();
    return nullptr;
}

void Node::setStatic(bool on) {
    static_ = on;
    if (!on)
        drawCache_.reset();
}

void Node::setLocalZOrder(int z) {
    localZ_ = z;
    // Only the parent's list is marked; arrival_ stays, so ties keep their old order.
    if (parent_)
        parent_->childrenSorted_ = false;
}

// Moves the anchor to the origin, scales, turns, then moves to the place. Size 100x40, anchor
// (0.5, 0.5), position (200, 100), scale 2: corner (0, 0) goes to (-50, -20), (-100, -40), then
// (100, 60). With pivotAtAnchor_ the place is (250, 120), so at scale 1 that corner sits on the
// position itself.
AffineTransform Node::nodeToParentTransform() const {
    const Vec2 pivot{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    const Vec2 place = pivotAtAnchor_ ? position_ + pivot : position_;
    return AffineTransform::translation(-pivot.x, -pivot.y)
        .then(AffineTransform::scaling(scaleX_, scaleY_))
        .then(AffineTransform::rotation(rotation_))
        .then(AffineTransform::translation(place.x, place.y));
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // The node's own transform applies first and the root's last; the order matters, as transforms
    // do not commute.
    for (const Node* p = parent_; p; p = p->parent_)
        t = t.then(p->nodeToParentTransform());
    return t;
}

AffineTransform Node::worldToNodeTransform() const {
    return nodeToWorldTransform().inverse();
}

Vec2 Node::convertToWorldSpace(Vec2 p) const {
    return nodeToWorldTransform().apply(p);
}

Vec2 Node::convertToNodeSpace(Vec2 p) const {
    return worldToNodeTransform().apply(p);
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

Action* Node::runAction(const RefPtr<Action>& action) {
    // Tells the host whether the node is off stage; onEnter later calls resumeWork for it.
    nodeHost().runAction(action, this, !running_);
    return action.get();
}

void Node::stopAllActions() {
    nodeHost().stopAllActions(this);
}

void Node::stopAction(Action* action) {
    nodeHost().stopAction(action);
}

void Node::stopActionsByTag(int tag) {
    nodeHost().stopActionsByTag(this, tag);
}

size_t Node::numberOfRunningActions() const {
    return nodeHost().runningActions(this);
}

void Node::scheduleUpdate() {
    nodeHost().scheduleUpdate(this, !running_);
}

void Node::unscheduleUpdate() {
    nodeHost().unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, const std::string& key, float interval,
                    unsigned repeat, float delay) {
    nodeHost().schedule(std::move(callback), this, key, interval, repeat, delay, !running_);
}

void Node::scheduleOnce(std::function<void(float)> callback, const std::string& key, float delay) {
    // Interval 0 and no repeats: a single call after the delay.
    schedule(std::move(callback), key, 0, 0, delay);
}

void Node::unschedule(const std::string& key) {
    nodeHost().unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    return nodeHost().isScheduled(this, key);
}

void Node::unscheduleAll() {
    nodeHost().unscheduleAll(this);
}

void Node::onEnter() {
    // Set before the children enter, so that a child added meanwhile is entered by addChild.
    running_ = true;
    nodeHost().resumeWork(this);
    sortChildren();
    // A child's onEnter may add or remove siblings: walk a copy.
    const std::vector<NodePtr> kids = children_;
    for (auto& c : kids)
        if (c->parent_ == this && !c->running_)
            c->onEnter();
}

void Node::onExit() {
    running_ = false;
    nodeHost().pauseWork(this);
    const std::vector<NodePtr> kids = children_;
    for (auto& c : kids)
        if (c->running_)
            c->onExit();
}

void Node::cleanup() {
    nodeHost().stopAllActions(this);
    nodeHost().unscheduleAll(this);
    // Reaches children whether or not they are running, and works on a copy as cleanup can be
    // overridden.
    const std::vector<NodePtr> kids = children_;
    for (auto& c : kids)
        c->cleanup();
}

} // namespace stage
