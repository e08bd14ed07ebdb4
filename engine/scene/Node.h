#pragma once

#include "core/Color.h"
#include "core/Math.h"
#include "core/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace stage {

class Action;
class NodeVisitor;

// A node of the stage: where something stands, how it is turned and scaled,
// what it holds. Nodes only describe; the drawer (render/) decides how each
// type is drawn. A parent owns its children, kept in (z-order, arrival).
class Node : public Ref {
public:
    static RefPtr<Node> create();
    ~Node() override;

    // The class name a screen reports (the dump and expect-scene use it).
    virtual const char* typeName() const { return "Node"; }
    virtual void accept(NodeVisitor& visitor);

    // --- placement -------------------------------------------------------
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 position() const { return position_; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 anchorPoint() const { return anchor_; }
    virtual void setContentSize(Size s) { contentSize_ = s; }
    Size contentSize() const { return contentSize_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx, scaleY_ = sy; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // The uniform scale; meaningful when x and y agree (as for scale-to).
    float scale() const { return scaleX_; }
    // Degrees, positive turns clockwise on screen.
    void setRotation(float degrees) { rotation_ = degrees; }
    float rotation() const { return rotation_; }
    // Layers and scenes are placed by their bottom-left corner but turn and
    // scale about their anchor (their centre).
    void setPivotAtAnchor(bool on) { pivotAtAnchor_ = on; }

    // --- looks -----------------------------------------------------------
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t opacity() const { return opacity_; }
    void setColor(Color3B c) { color_ = c; }
    Color3B color() const { return color_; }

    // --- drawing ---------------------------------------------------------
    // A static node (a screen's layer, its background and decorations) and
    // everything under it may be kept drawn: what stays still under it is
    // drawn once into a picture at the frame's pixels and shown from it,
    // one copy a frame in place of all the pictures it holds, drawn again
    // only when something there changes; what moves is drawn as usual.
    // Nothing else changes: placement, touches, the dump.
    void setStatic(bool on);
    bool isStatic() const { return static_; }
    // The drawer's memory of this node (render/ defines it).
    struct DrawCache;
    std::shared_ptr<DrawCache>& drawCache() { return drawCache_; }

    // --- identity --------------------------------------------------------
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& name() const { return name_; }

    // --- tree ------------------------------------------------------------
    void addChild(const RefPtr<Node>& child);
    void addChild(const RefPtr<Node>& child, int localZOrder);
    void addChild(const RefPtr<Node>& child, int localZOrder, int tag);
    // Removing stops the child's actions and timers (it leaves for good);
    // its memory goes at the end of the frame at the earliest.
    void removeChild(Node* child);
    void removeFromParent();
    void removeAllChildren();
    Node* parent() const { return parent_; }
    // Children in drawing order: (z-order, order of arrival).
    const std::vector<RefPtr<Node>>& children();
    Node* childByTag(int tag);
    Node* childByName(const std::string& name);
    void setLocalZOrder(int z);
    int localZOrder() const { return localZ_; }
    void setGlobalZOrder(float z) { globalZ_ = z; }
    float globalZOrder() const { return globalZ_; }

    // --- transforms ------------------------------------------------------
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    // The transformed content rectangle in the parent's space.
    Rect boundingBox() const;

    // --- actions ---------------------------------------------------------
    Action* runAction(const RefPtr<Action>& action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionsByTag(int tag);
    size_t numberOfRunningActions() const;

    // --- scheduling ------------------------------------------------------
    // The per-frame update calls update(dt).
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    // A named callback: every `interval` seconds (0: every frame), `repeat`
    // extra times after the first (kRepeatForever for ever), after `delay`.
    static constexpr unsigned kRepeatForever = 0xffffffffu;
    void schedule(std::function<void(float)> callback, const std::string& key, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(std::function<void(float)> callback, const std::string& key, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAll();

    // --- life ------------------------------------------------------------
    // Running: part of the shown scene graph (or of a scene a fade brings in).
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();
    // Stops actions and timers of this node and its children, for good.
    virtual void cleanup();

protected:
    Node();

private:
    void sortChildren();
    void detachChild(size_t index, bool cleanupChild);

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool pivotAtAnchor_ = false;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_ = Color3B::white();
    int tag_ = -1;
    std::string name_;
    int localZ_ = 0;
    float globalZ_ = 0;
    uint64_t arrival_ = 0;
    Node* parent_ = nullptr;
    std::vector<RefPtr<Node>> children_;
    bool childrenSorted_ = true;
    bool running_ = false;
    bool static_ = false;
    std::shared_ptr<DrawCache> drawCache_;
};

using NodePtr = RefPtr<Node>;

} // namespace stage
