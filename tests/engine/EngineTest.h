#pragma once

#include "backends/headless/MemoryImageLoader.h"
#include "runtime/Director.h"
#include "scene/Texture.h"
#include "services/Services.h"

#include <gtest/gtest.h>

// A picture of one colour, premultiplied as given.
inline stage::Image solidImage(int w, int h, stage::Color4B c) {
    stage::Image image;
    image.width = w, image.height = h;
    for (int i = 0; i < w * h; ++i)
        image.rgba.insert(image.rgba.end(), {c.r, c.g, c.b, c.a});
    return image;
}

// A fresh director per test, with a few images of known sizes and no
// renderer: the scene graph, actions, timers and events alone.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        stage::Director::reset();
        director(); // the runtime exists before any node is given work
        images.add("box.png", stage::Size(100, 50));
        images.add("big.png", stage::Size(768, 1024));
        stage::services().images = &images;
    }
    void TearDown() override {
        stage::Director::reset();
        stage::services().images = nullptr;
    }
    stage::Director& director() { return stage::Director::instance(); }
    // Runs the scene and lets its first frame pass, so it is running.
    stage::RefPtr<stage::Scene> runScene() {
        auto scene = stage::Scene::create();
        director().runWithScene(scene);
        frames(1);
        return scene;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            director().mainLoop(1.0 / 60);
    }

    stage::MemoryImageLoader images;
};
