#pragma once

#include "app/SceneBase.h"
#include "runtime/Application.h"

#include <memory>

namespace shaadi {

// The game's one application object: launch, background and foreground.
// The platform that starts the game names the screen it opens on.
class GameApplication : public stage::Application {
public:
    explicit GameApplication(SceneFactory firstScene);
    ~GameApplication() override;

    bool didFinishLaunching() override;
    void didEnterBackground() override;
    void willEnterForeground() override;
    stage::SurfaceAttributes surfaceAttributes() const override;

private:
    SceneFactory firstScene_;
};

// What the Java side's start of the native library makes: the one
// application object. A second start replaces (and destroys) the first.
GameApplication& startNativeLibrary(SceneFactory firstScene);

// A new application with every shared variable as at process start: how the
// desktop build and the tests start (and restart) the game.
std::unique_ptr<GameApplication> newGameProcess(SceneFactory firstScene);

// The window title (phones show none).
inline constexpr const char* kWindowTitle = "Shaadi Prep";

} // namespace shaadi
