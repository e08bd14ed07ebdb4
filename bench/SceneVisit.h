#pragma once

// A game screen to measure: the game launched headless through its real
// launch, showing a new `Screen`; with `gpu` the offscreen GL renderer draws
// the canvases for real (reading a pixel back waits for its work), and with
// `drawEveryFrame` as well it draws every frame, not only when asked; with
// `paced` it draws them into a real window at the director's interval.
#include "app/GameApplication.h"
#include "core/Log.h"
#include "platform/javaside/RecordingJava.h"
#include "qa/Harness.h"
#include "runtime/Director.h"
#include "scenes/menus/Loading_Screen.h"

template <class Screen> struct SceneVisit {
    shaadi::javaside::RecordingJava java;
    stage::qa::Harness harness;
    Screen* screen = nullptr;

    explicit SceneVisit(bool gpu, bool drawEveryFrame = false, bool paced = false)
        : harness(options(gpu, drawEveryFrame, paced)) {
        stage::setLogToStderr(false);
        harness.boot([] { return shaadi::newGameProcess(&shaadi::Loading_Screen::createScene); });
        harness.frames(1);
        stage::Director::instance().replaceScene(Screen::createScene());
        harness.frames(1);
        screen = static_cast<Screen*>(harness.layer());
    }
    static stage::qa::HarnessOptions options(bool gpu, bool drawEveryFrame, bool paced) {
        stage::qa::HarnessOptions o;
        o.assetFolders = {SHAADI_BENCH_ASSET_DIR};
        o.gpu = gpu;
        o.drawEveryFrame = drawEveryFrame;
        o.paced = paced;
        return o;
    }
    stage::Vec2 onScreen(stage::Node* node) const {
        return node->parent()->convertToWorldSpace(node->position());
    }
    stage::Vec2 fromLayer(stage::Vec2 p) const { return screen->convertToWorldSpace(p); }
};
