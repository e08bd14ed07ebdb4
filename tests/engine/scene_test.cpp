#include "EngineTest.h"
#include "actions/Actions.h"
#include "core/Log.h"
#include "render/SceneDrawer.h"
#include "scene/DrawOrder.h"
#include "scene/Sprite.h"
#include "services/NullRenderer.h"

using namespace stage;

using SceneGraph = EngineTest;

TEST_F(SceneGraph, ConversionsThroughScaledLayerInScaledScene) {
    auto scene = Scene::create();
    auto layer = Layer::create();
    scene->addChild(layer);
    scene->setScaleY(0.89f); // scenes scale about their centre (384, 512)
    layer->setScaleY(0.8f);
    auto sprite = Sprite::create("box.png");
    sprite->setPosition(384, 612);
    layer->addChild(sprite);

    // The layer's point (384, 612) is 100 above the centre: 0.8 x 0.89 of it.
    const Vec2 world = layer->convertToWorldSpace({384, 612});
    EXPECT_NEAR(world.x, 384, 1e-3);
    EXPECT_NEAR(world.y, 512 + 100 * 0.8f * 0.89f, 1e-3);
    const Vec2 back = layer->convertToNodeSpace(world);
    EXPECT_NEAR(back.y, 612, 1e-3);
    // The sprite's own space: its centre is at half its size.
    const Vec2 local = sprite->convertToNodeSpace(world);
    EXPECT_NEAR(local.x, 50, 1e-3);
    EXPECT_NEAR(local.y, 25, 1e-3);
}

TEST_F(SceneGraph, RotatedParentTurnsChildrenClockwise) {
    auto parent = Node::create();
    parent->setPosition(100, 100);
    parent->setRotation(90);
    auto child = Sprite::create("box.png");
    child->setPosition(10, 0);
    parent->addChild(child);
    const Vec2 p = parent->convertToWorldSpace({10, 0});
    EXPECT_NEAR(p.x, 100, 1e-4);
    EXPECT_NEAR(p.y, 90, 1e-4); // clockwise: right turns to down
    const Rect box = child->boundingBox();
    EXPECT_NEAR(box.size.width, 100, 1e-4);
    EXPECT_NEAR(box.size.height, 50, 1e-4);
}

TEST_F(SceneGraph, ScaleZeroNodesAndMissingImagesAreNeverHit) {
    auto sprite = Sprite::create("box.png");
    sprite->setPosition(200, 200);
    EXPECT_TRUE(sprite->boundingBox().contains({200, 200}));
    sprite->setScale(0);
    EXPECT_FALSE(sprite->boundingBox().contains({200, 200}));

    // Converting into a node squashed to nothing lands nowhere.
    auto parent = Node::create();
    parent->setScaleX(0);
    auto child = Sprite::create("box.png");
    parent->addChild(child);
    EXPECT_FALSE(child->boundingBox().contains(child->parent()->convertToNodeSpace({0, 0})));

    auto missing = Sprite::create("nothing.png");
    EXPECT_EQ(missing->contentSize(), Size());
    EXPECT_FALSE(missing->boundingBox().contains(missing->position()));
}

TEST_F(SceneGraph, DrawingOrderFollowsZThenArrivalThenGlobalZ) {
    auto root = Node::create();
    auto a = Node::create(), b = Node::create(), c = Node::create(), d = Node::create();
    a->setName("a"), b->setName("b"), c->setName("c"), d->setName("d");
    root->setName("root");
    root->addChild(a, 1);
    root->addChild(b, -1);
    root->addChild(c, 1);
    root->addChild(d, 0);
    auto order = [&] {
        std::string s;
        for (Node* n : drawOrder(root.get()))
            s += n->name() + " ";
        return s;
    };
    EXPECT_EQ(order(), "b root d a c ");
    a->setGlobalZOrder(5); // drawn after everything of global z 0
    b->setGlobalZOrder(0);
    d->setGlobalZOrder(-1); // before everything
    EXPECT_EQ(order(), "d b root c a ");
}

TEST_F(SceneGraph, NodeRemovingItselfInsideItsOwnActionIsSafe) {
    auto scene = runScene();
    {
        auto sprite = Sprite::create("box.png");
        scene->addChild(sprite);
        Node* raw = sprite.get();
        sprite->runAction(sequence({delay(0.05), callFunc([raw] {
                                        raw->removeFromParent();
                                        raw->setOpacity(10); // still alive inside its callback
                                    }),
                                    callFunc([raw] { raw->setVisible(false); })}));
    }
    frames(5);
    EXPECT_TRUE(scene->children().empty());
}

// Nodes stand below the runtime: with none, a layer is still placed and
// measured (the default design area), and work that nothing would ever run
// is dropped with a line in the log rather than kept for no one.
TEST(NodeHost, WithNoRuntimeNodesAreMeasuredAndTheirWorkIsDroppedAndLogged) {
    Director::reset();
    std::vector<std::string> lines;
    const int listener = addLogListener([&](const std::string& l) { lines.push_back(l); });
    auto layer = Layer::create();
    EXPECT_EQ(layer->contentSize(), Size(768, 1024));
    layer->runAction(delay(1));
    layer->scheduleUpdate();
    EXPECT_EQ(layer->numberOfRunningActions(), 0u);
    removeLogListener(listener);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "an action was given to a node with no runtime to run it: dropped");

    // Once the runtime exists, the same work waits for the layer to be shown.
    Director::instance();
    layer->runAction(delay(1));
    EXPECT_EQ(layer->numberOfRunningActions(), 1u);
    Director::reset();
}

// A paged panel hides its items by scale 0, screens park nodes far off
// screen: such a node, and what it holds, costs the renderer nothing.
TEST_F(SceneGraph, NodesAtScaleZeroOrParkedFarOffAreNotDrawn) {
    NullRenderer renderer;
    services().renderer = &renderer;
    auto scene = Scene::create();
    auto shown = Sprite::create("box.png");
    auto hidden = Sprite::create("box.png");
    auto held = Sprite::create("box.png");
    scene->addChild(shown);
    scene->addChild(hidden);
    hidden->addChild(held);
    hidden->setScale(0, 1);
    auto parked = Sprite::create("box.png");
    scene->addChild(parked);
    parked->setPosition(100000, 100000);
    SceneDrawer drawer(renderer);
    drawer.drawFrame(scene.get(), nullptr, {768, 1024}, {0, 0, 540, 960});
    EXPECT_EQ(renderer.trianglesDrawn(), 2u) << "one quad: the shown sprite's";
    services().renderer = nullptr;
}
