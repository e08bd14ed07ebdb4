#pragma once

#include "app/GameApplication.h"
#include "app/guidance/IdleHint.h"
#include "backends/sdl/SdlRuntime.h"
#include "platform/desktop/Launch.h"
#include "platform/javaside/RecordingJava.h"
#include "qa/Harness.h"
#include "runtime/Director.h"
#include "scenes/menus/Loading_Screen.h"
#include "services/Audio.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>

// The first node of a screen's class (or any class with a kClassName) on the stage.
template <class T> T* firstOfType(stage::qa::Harness& h) {
    const std::vector<stage::Node*> found = h.findByType(T::kClassName);
    return found.empty() ? nullptr : dynamic_cast<T*>(found.front());
}

// The game booted through its real launch, headless, with the generated
// assets, a settings file of the test's own and the recording Java side.
// A test fails when anything it showed or played names a missing asset.
class GameTest : public ::testing::Test {
protected:
    // Hints stay off, as in every scripted run, unless a test turns them on.
    GameTest() : GameTest(options()) {}
    // A harness of other options (a window drawn offscreen, the real mixer).
    explicit GameTest(stage::qa::HarnessOptions o) : harness(std::move(o)) {
        shaadi::guidance::allowHintsThisRun(false);
    }

    static stage::qa::HarnessOptions options() {
        stage::qa::HarnessOptions o;
        o.assetFolders = {SHAADI_TEST_ASSET_DIR};
        return o;
    }

    void TearDown() override {
        for (const std::string& line : harness.missingAssets())
            ADD_FAILURE() << line;
    }

    // Launch as the process start does; a second call is a restart.
    void launch() {
        harness.boot([this] {
            shaadi::desktop::registerGameForQa();
            beforeLaunch();
            return shaadi::newGameProcess(&shaadi::Loading_Screen::createScene);
        });
        harness.frames(1);
    }
    // The director is new here: a stand-in drawing into it attaches now.
    virtual void beforeLaunch() {}

    // Runs `scene` in place of the running one (no fade) and lets it start.
    void show(stage::RefPtr<stage::Scene> scene) {
        director().replaceScene(std::move(scene));
        harness.frames(1);
    }
    // Launches and shows a new `Screen` in place of the first scene.
    template <class Screen> Screen* open() {
        launch();
        show(Screen::createScene());
        return static_cast<Screen*>(harness.layer());
    }

    static stage::Director& director() { return stage::Director::instance(); }

    // Where a node stands on the screen (design points): what a finger touches.
    static stage::Vec2 onScreen(const stage::Node* node) {
        return node->parent()->convertToWorldSpace(node->position());
    }
    void tapOn(const stage::Node* node) { harness.tap(onScreen(node)); }

    // How often the sound effect `file` has played.
    size_t effectsNamed(const std::string& file) const {
        const auto& played = harness.audio().state().effectsPlayed;
        return static_cast<size_t>(std::count_if(played.begin(), played.end(),
                                                 [&](const auto& e) { return e.file == file; }));
    }

    shaadi::javaside::RecordingJava java;
    stage::qa::Harness harness;
};

// A game test drawn for real, under SDL's offscreen driver, so that canvases
// can be read back: `class SpaDrawingTest : public DrawnFor<SpaTest> {};`
template <class Base> class DrawnFor : public Base {
protected:
    void beforeLaunch() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        stage::SdlRuntimeOptions options;
        options.headless = true;
        runtime = stage::SdlRuntime::create(options);
        ASSERT_TRUE(runtime) << "no GL renderer under SDL's offscreen driver";
        runtime->attach(GameTest::director());
    }
    std::unique_ptr<stage::SdlRuntime> runtime;
};
