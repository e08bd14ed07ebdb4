#pragma once

#include "backends/headless/MemoryImageLoader.h"
#include "runtime/Director.h"
#include "scene/Texture.h"
#include "services/Services.h"

#include <algorithm>
#include <gtest/gtest.h>

// A picture of one colour, premultiplied as given.
inline stage::Image solidImage(int w, int h, stage::Color4B c) {
    stage::Image image;
    image.width = w, image.height = h;
    for (int i = 0; i < w * h; ++i)
        image.rgba.insert(image.rgba.end(), {c.r, c.g, c.b, c.a});
    return image;
}

// A card: opaque inside, its alpha falling off over `rim` texels to each
// edge, its colour a gradient (a texel drawn in the wrong place shows).
inline stage::Image softCard(int w, int h, int rim) {
    stage::Image image;
    image.width = w, image.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int edge = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
            const int a = edge >= rim ? 255 : 255 * (edge + 1) / (rim + 1);
            auto premultiplied = [a](int c) { return static_cast<uint8_t>(c * a / 255); };
            image.rgba.insert(image.rgba.end(),
                              {premultiplied(x * 255 / w), premultiplied(y * 255 / h),
                               premultiplied(120), static_cast<uint8_t>(a)});
        }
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
