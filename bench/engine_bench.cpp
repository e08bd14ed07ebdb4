// The framework's per-frame cost without drawing, and the cost of one touch.
#include "actions/Actions.h"
#include "backends/headless/MemoryImageLoader.h"
#include "core/Log.h"
#include "events/Listener.h"
#include "runtime/Director.h"
#include "services/Services.h"

#include <benchmark/benchmark.h>

using namespace stage;

namespace {

// Times two costs of the framework without drawing: a frame's update and a touch's dispatch. A
// Stage gives each benchmark a reset director, an in-memory picture and a running scene; the
// benchmark fills that scene, then loops on the director alone. Director and services are
// process-wide, so one Stage must be gone before the next is built.
struct Stage {
    MemoryImageLoader images;
    RefPtr<Scene> scene;
    Stage() {
        setLogToStderr(false);
        Director::reset();
        images.add("box.png", Size(64, 64));
        services().images = &images;
        scene = Scene::create();
        Director::instance().runWithScene(scene);
        Director::instance().mainLoop(1.0 / 60);
    }
    // The services pointer is cleared here because images, a member, is destroyed only after this
    // body; left set, it would dangle.
    ~Stage() {
        scene.reset();
        Director::reset();
        services().images = nullptr;
    }
};

} // namespace

// 300 nodes, 100 running actions and 20 timers: one frame, update only.
static void BM_FrameUpdate300Nodes(benchmark::State& state) {
    Stage s;
    for (int i = 0; i < 300; ++i) {
        auto sprite = Sprite::create("box.png");
        sprite->setPosition(static_cast<float>(i % 20) * 30, static_cast<float>(i / 20) * 60);
        s.scene->addChild(sprite, i % 3);
        // One cycle lasts 0.3 + 0.1 + 0.5 = 0.9 s, about 54 frames, and ends at scale 1, so
        // repeats don't drift in size.
        if (i < 100)
            sprite->runAction(repeatForever(sequence(
                {easeBackOut(scaleTo(0.3, 1.05f)), scaleTo(0.1, 1.0f), rotateBy(0.5, 15)})));
        if (i < 20)
            sprite->schedule([](float) {}, "tick", 0.5f);
    }
    for (auto _ : state)
        Director::instance().mainLoop(1.0 / 60);
}
BENCHMARK(BM_FrameUpdate300Nodes);

// One touch (down and up) through 50 listeners on 50 layers.
static void BM_TouchThrough50Listeners(benchmark::State& state) {
    Stage s;
    for (int i = 0; i < 50; ++i) {
        auto layer = Layer::create();
        s.scene->addChild(layer, i);
        auto l = TouchListener::create();
        // With the touch at x = 270 this returns false, so no listener claims it and all 50 are
        // tried.
        l->onBegan = [](Touch& t) { return t.location.x > 100000; };
        Director::instance().eventDispatcher().addListener(l, layer.get());
    }
    for (auto _ : state) {
        Director::instance().touchDown({270, 480});
        Director::instance().touchUp({270, 480});
    }
}
BENCHMARK(BM_TouchThrough50Listeners);
