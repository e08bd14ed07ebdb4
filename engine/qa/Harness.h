#pragma once

#include "core/Math.h"
#include "events/TextInput.h"
#include "events/Touch.h"
#include "runtime/Application.h"
#include "scene/Sprite.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace stage {
class SdlRuntime;
class Audio;
class Settings;
class System;
class ImageLoader;
class Renderer;
class Fonts;
} // namespace stage

namespace stage::qa {

struct HarnessOptions {
    // Where images, sounds and particle files are found.
    std::vector<std::filesystem::path> assetFolders;
    // The settings file; empty: a fresh one in a temporary folder.
    std::filesystem::path settingsFile;
    uint32_t seed = 1;
    // The window in points; the frame is its largest centred 9:16 rectangle.
    Size window{540, 960};
    // The real mixer path (SDL's dummy driver in headless runs) instead of
    // the recording sound service of the tests.
    bool sdlAudio = false;
    // An offscreen window with the GL renderer (SDL's offscreen driver), so
    // canvases are drawn for real and screenshots can be taken.
    bool gpu = false;
    // With gpu: draw every frame, not only for screenshots (for measuring).
    bool drawEveryFrame = false;
    // With gpu: a real window, its frames paced at the director's interval
    // as a player's are (each still a 1/60 s step): for measuring.
    bool paced = false;
};

// Boots an Application headless with a fixed 1/60 s step and a fixed seed,
// drives frames and input through the framework's one input entry, and
// exposes the services. Tests and `shaadi --script` both use it.
//
//   Harness h(options);
//   h.boot([] { return std::make_unique<MyApp>(); });
//   h.advance(4.1);
//   h.tap({384, 293});
//   EXPECT_EQ(h.sceneName(), "LevelScreen");
class Harness {
public:
    static constexpr double kStep = 1.0 / 60;
    using AppFactory = std::function<std::unique_ptr<Application>()>;

    explicit Harness(HarnessOptions options = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Fresh director, services and seed, then the app's launch handler.
    void boot(AppFactory factory);
    // A restart: a new app and director with the same settings file.
    void restart();
    Application* app() const { return app_.get(); }

    // ---- time ------------------------------------------------------------
    void frames(int n);
    // round(seconds x 60) frames.
    void advance(double seconds);
    double time() const;

    // ---- input at design points (origin bottom-left) ----------------------
    void down(Vec2 design);
    void move(Vec2 design);
    void up(Vec2 design);
    void tap(Vec2 design);
    // down, `steps` moves one frame apart, up.
    void drag(Vec2 from, Vec2 to, int steps = 10);
    // A key pressed and released at once, or its two halves apart.
    // The same at a design point read in double precision, as a script's
    // points are: see viewOf.
    void down(double x, double y);
    void move(double x, double y);
    void up(double x, double y);
    void tap(double x, double y);
    void key(KeyCode code);
    void keyDown(KeyCode code);
    void keyUp(KeyCode code);
    void back() { key(KeyCode::Back); }
    // Typing, as the system's keyboard hands it over: committed UTF-8 text
    // and the editing keys. They reach the field that holds the keyboard,
    // and nothing while none does.
    void type(const std::string& utf8);
    void editKey(EditKey key);
    // The field that holds the keyboard, in design points (origin
    // bottom-left); nothing while the keyboard is not asked for.
    std::optional<Rect> keyboardField() const;
    // The touch held is cancelled, as when the window loses focus.
    void cancelTouch();
    // As a window is minimised and restored: a touch held is cancelled, and
    // the app stays in the background while anything else holds it there
    // too (a full-screen ad). A second background before the foreground,
    // or a foreground without one, changes nothing.
    void background();
    void foreground();
    Vec2 toView(Vec2 design) const;
    // A design point in double precision in view coordinates, worked out in
    // double and rounded once. Every view coordinate a window reports has a
    // design point that comes back to it exactly this way (so a recorded
    // touch replays where it was); a float design point cannot always do
    // that: near the top of the design area its steps are coarser than the
    // view's.
    static Vec2 viewOf(double x, double y);

    // ---- looking at the stage --------------------------------------------
    // The running game layer (first child of the running scene, or of the
    // incoming scene during a fade) and its class name.
    Node* layer() const;
    std::string sceneName() const;
    bool inTransition() const;
    // Every node of the running scene (and the fade's scenes), in drawing order.
    std::vector<Node*> nodes() const;
    Node* findByName(const std::string& name) const;
    // The n-th (1-based) shown sprite with this image, in drawing order.
    Sprite* findByImage(const std::string& image, int nth = 1) const;
    std::vector<Sprite*> allByImage(const std::string& image) const;
    std::vector<Node*> findByType(const std::string& typeName) const;
    Node* findByTag(int tag) const;
    // Shown: it and its ancestors visible, scale not 0, opacity above 0.
    static bool isShown(const Node* node);
    static Rect worldBox(Node* node);

    // ---- services ----------------------------------------------------------
    Audio& audio() const;
    Settings& settings() const;
    System& system() const;
    const std::filesystem::path& settingsFile() const { return settingsFile_; }
    // The offscreen window, with gpu; else none.
    SdlRuntime* runtime() const { return runtime_.get(); }
    // The process was asked to quit (SIGINT, SIGTERM) while frames ran with
    // no window's loop to hear it; the game has then ended.
    bool quitWasAsked() const { return quitAsked_; }
    // A PNG of the window as shown (needs gpu); false, logged, otherwise.
    bool screenshot(const std::filesystem::path& file);

    // ---- the log -----------------------------------------------------------
    const std::vector<std::string>& logLines() const { return log_; }
    bool logged(const std::string& text) const;
    // Lines about missing images, sounds or particle files: a test fails on any.
    std::vector<std::string> missingAssets() const;

private:
    void installServices();
    void removeServices();

    HarnessOptions options_;
    std::filesystem::path settingsFile_;
    std::filesystem::path tempFolder_;
    AppFactory factory_;
    std::unique_ptr<Application> app_;
    std::unique_ptr<ImageLoader> images_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<System> system_;
    std::unique_ptr<Fonts> fonts_;
    std::unique_ptr<SdlRuntime> runtime_;
    bool quitAsked_ = false;
    std::vector<std::string> log_;
    int logListener_ = 0;
    bool background_ = false;
};

} // namespace stage::qa
