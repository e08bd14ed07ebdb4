/*
 * Runs an Application inside the calling process: it builds the services, steps the director by
 * fixed frames, turns design points into touches and searches the node tree. boot comes before
 * frames, input and the service getters, since it creates the services and the app; restart
 * repeats it with the remembered factory. Input and queries ask the Director singleton each time
 * instead of keeping a pointer, because a boot resets it. Logged lines are collected from
 * construction to destruction, across restarts.
 */
#include "qa/Harness.h"

#include "backends/headless/RecordingSystem.h"
#include "backends/sdl/SdlAudio.h"
#include "backends/sdl/SdlFonts.h"
#include "backends/sdl/SdlImageLoader.h"
#include "backends/sdl/SdlRuntime.h"
#include "backends/xmlprefs/FileSettings.h"
#include "core/Log.h"
#include "core/Random.h"
#include "runtime/Director.h"
#include "runtime/Transition.h"
#include "scene/DrawOrder.h"
#include "scene/ParticleFile.h"
#include "services/Language.h"
#include "services/RecordingAudio.h"
#include "services/Services.h"

#include <atomic>
#include <cmath>
#include <unistd.h>

namespace stage::qa {
namespace {

// The process id keeps parallel processes apart and the counter keeps harnesses within one process
// apart: process 812 makes stage-harness-812-0, then stage-harness-812-1.
std::filesystem::path makeTempFolder() {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("stage-harness-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir);
    return dir;
}

// rfind with position 0 matches at the start of the line and nowhere else, so "missing image
// a.png" counts and "no missing image" does not.
bool mentionsMissingAsset(const std::string& line) {
    return line.rfind("missing image", 0) == 0 || line.rfind("missing sound", 0) == 0 ||
           line.rfind("particle file", 0) == 0;
}

} // namespace

Harness::Harness(HarnessOptions options) : options_(std::move(options)) {
    settingsFile_ = options_.settingsFile;
    // The path is settled here and not in boot, so each restart opens the same file. tempFolder_
    // stays empty when the caller named a file, which tells the destructor to leave that file
    // alone.
    if (settingsFile_.empty()) {
        tempFolder_ = makeTempFolder();
        settingsFile_ = tempFolder_ / "settings.xml";
    }
    logListener_ = addLogListener([this](const std::string& line) { log_.push_back(line); });
}

Harness::~Harness() {
    // The app goes first, while the director and services it was built on still exist.
    app_.reset();
    Director::reset();
    removeServices();
    runtime_.reset(); // after the textures it made have gone with the director
    // Removed after the teardown above, so lines logged there still reach log_. The listener
    // captures this and must not outlive the harness.
    removeLogListener(logListener_);
    if (!tempFolder_.empty()) {
        // With an error code a failed removal is ignored; the throwing form would end the process
        // if it threw out of a destructor.
        std::error_code ec;
        std::filesystem::remove_all(tempFolder_, ec);
    }
}

void Harness::installServices() {
    images_ = std::make_unique<SdlImageLoader>(AssetFolders(options_.assetFolders));
    Language::setWordsFolders(AssetFolders(options_.assetFolders));
    ParticleFile::setAssetFolders(AssetFolders(options_.assetFolders));
    if (options_.sdlAudio)
        audio_ = std::make_unique<SdlAudio>(AssetFolders(options_.assetFolders));
    else
        audio_ = std::make_unique<RecordingAudio>();
    settings_ = std::make_unique<FileSettings>(settingsFile_);
    system_ = std::make_unique<RecordingSystem>();
    fonts_ = std::make_unique<SdlFonts>();
    // The table gets plain pointers while the unique_ptrs here keep ownership, so it has to be
    // cleared before they are reset.
    Services& s = services();
    s.fonts = fonts_.get();
    s.images = images_.get();
    s.audio = audio_.get();
    s.settings = settings_.get();
    s.system = system_.get();
}

void Harness::removeServices() {
    // Emptied before the resets below, so that a lookup made while a service is being destroyed
    // does not find a dangling pointer.
    services() = Services{};
    settings_.reset(); // flushes what was written and not flushed, as a normal quit does
    audio_.reset();
    system_.reset();
    fonts_.reset();
    images_.reset();
}

void Harness::boot(AppFactory factory) {
    factory_ = std::move(factory);
    // The new app starts in the foreground. A flag left from the previous app would make its first
    // background() do nothing.
    background_ = false;
    app_.reset();
    Director::reset();
    // The old settings must be flushed before installServices opens the same file. Assigning the
    // new object straight over the old one would construct it first, from a file still lacking the
    // last writes.
    removeServices();
    installServices();
    // Seeded before the factory runs, so random draws in the app's constructor and launch handler
    // repeat as well.
    random().seed(options_.seed);
    Director& d = Director::instance();
    d.setWindowSize(options_.window);
    if (options_.gpu) {
        // The window is made once and outlives restarts; each boot just attaches it to the new
        // director.
        if (!runtime_) {
            SdlRuntimeOptions ro;
            ro.width = static_cast<int>(options_.window.width);
            ro.height = static_cast<int>(options_.window.height);
            ro.headless = !options_.paced;
            ro.fixedStep = true;
            ro.drawEveryFrame = options_.drawEveryFrame;
            runtime_ = SdlRuntime::create(ro);
        }
        // If no runtime could be made, the boot goes on without one and screenshot returns false.
        if (runtime_)
            runtime_->attach(d);
    }
    app_ = factory_();
    if (app_)
        app_->didFinishLaunching();
}

// Needs an earlier boot: calling an empty factory throws std::bad_function_call. boot takes its
// argument by value, so factory_ is copied before it is assigned again.
void Harness::restart() {
    boot(factory_);
}

// ---- time -------------------------------------------------------------------

void Harness::frames(int n) {
    if (options_.paced && runtime_) {
        // The check guards the cast: -1 as a uint64_t would be 18446744073709551615 frames.
        if (n > 0)
            runtime_->run(static_cast<uint64_t>(n));
        return;
    }
    // Fewer than n frames run when the director ends or a quit is asked for on the way.
    for (int i = 0; i < n && !Director::instance().hasEnded(); ++i) {
        if (runtime_ && runtime_->quitAsked()) {
            quitAsked_ = true;
            break;
        }
        Director::instance().mainLoop(kStep);
    }
}

void Harness::advance(double seconds) {
    // Rounding keeps a product just below a whole number from losing a frame. Very short times can
    // give none: 0.01 s is 0.6, so 1 frame, but 0.008 s is 0.48, so 0.
    frames(static_cast<int>(std::lround(seconds * 60)));
}

double Harness::time() const {
    return Director::instance().totalTime();
}

// ---- input --------------------------------------------------------------------

Vec2 Harness::toView(Vec2 design) const {
    return Director::instance().toView(design);
}

void Harness::down(Vec2 p) {
    Director::instance().touchDown(toView(p));
}

void Harness::move(Vec2 p) {
    Director::instance().touchMove(toView(p));
}

void Harness::up(Vec2 p) {
    Director::instance().touchUp(toView(p));
}

void Harness::tap(Vec2 p) {
    down(p);
    up(p);
}

// Design y grows upwards and view y downwards, hence the flip. With a 768 x 1024 design and a 540
// x 960 frame, (384, 256) becomes (270, 720).
Vec2 Harness::viewOf(double x, double y) {
    const Director& d = Director::instance();
    const Size frame = d.frameSize(), design = d.designSize();
    return {static_cast<float>(x * frame.width / design.width),
            static_cast<float>((design.height - y) * frame.height / design.height)};
}

void Harness::down(double x, double y) {
    Director::instance().touchDown(viewOf(x, y));
}

void Harness::move(double x, double y) {
    Director::instance().touchMove(viewOf(x, y));
}

void Harness::up(double x, double y) {
    Director::instance().touchUp(viewOf(x, y));
}

void Harness::tap(double x, double y) {
    down(x, y);
    up(x, y);
}

// A frame runs after each move, so the game sees the path step by step. From x 100 to 200 in 10
// steps the moves go to 110, 120 and on to 200. With 0 steps the loop is skipped and just down and
// up remain.
void Harness::drag(Vec2 from, Vec2 to, int steps) {
    down(from);
    for (int i = 1; i <= steps; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(steps);
        move(from + (to - from) * k);
        frames(1);
    }
    up(to);
}

void Harness::key(KeyCode code) {
    keyDown(code);
    keyUp(code);
}

void Harness::keyDown(KeyCode code) {
    Director::instance().keyDown(code);
}

void Harness::keyUp(KeyCode code) {
    Director::instance().keyUp(code);
}

void Harness::type(const std::string& utf8) {
    Director::instance().textEntered(utf8);
}

void Harness::editKey(EditKey key) {
    Director::instance().editKey(key);
}

std::optional<Rect> Harness::keyboardField() const {
    Director& director = Director::instance();
    if (!director.isTextInputOn())
        return std::nullopt;
    const Rect view = director.eventDispatcher().textInputField();
    // In view coordinates the larger y is the lower edge, so maxY gives the bottom corner and minY
    // the top one.
    const Vec2 bottomLeft = director.toGL({view.minX(), view.maxY()});
    const Vec2 topRight = director.toGL({view.maxX(), view.minY()});
    return Rect(bottomLeft, Size(topRight.x - bottomLeft.x, topRight.y - bottomLeft.y));
}

void Harness::cancelTouch() {
    Director::instance().cancelTouch();
}

// The window's way (SdlRuntime), so that a script replays a recorded
// session's minimised window the way the window played it.
void Harness::background() {
    if (background_)
        return;
    background_ = true;
    // Cancelled before the app is told, so it does not enter the background with a touch held.
    cancelTouch();
    if (app_)
        app_->backgroundBegins();
}

void Harness::foreground() {
    if (!background_)
        return;
    background_ = false;
    if (app_)
        app_->backgroundEnds();
}

// ---- the stage ----------------------------------------------------------------

static Scene* gameScene() {
    Scene* s = Director::instance().runningScene();
    if (auto* fade = dynamic_cast<TransitionFade*>(s))
        return fade->incoming();
    return s;
}

Node* Harness::layer() const {
    Scene* s = gameScene();
    if (!s || s->children().empty())
        return nullptr;
    return s->children().front().get();
}

// An empty name means no scene is running or the scene has no children yet; Monkey::check treats
// that as an error.
std::string Harness::sceneName() const {
    Node* l = layer();
    return l ? l->typeName() : "";
}

bool Harness::inTransition() const {
    return dynamic_cast<TransitionFade*>(Director::instance().runningScene()) != nullptr;
}

// During a fade the outgoing scene's nodes come first, and the find methods inherit that order. If
// both scenes show one sprite of the same image, findByImage returns the outgoing one for nth 1
// and the incoming one for nth 2.
std::vector<Node*> Harness::nodes() const {
    std::vector<Node*> out;
    Scene* s = Director::instance().runningScene();
    if (auto* fade = dynamic_cast<TransitionFade*>(s)) {
        for (Scene* part : {fade->outgoing(), fade->incoming()})
            for (Node* n : drawOrder(part))
                out.push_back(n);
        return out;
    }
    return drawOrder(s);
}

// Returns the first match in drawing order, hidden nodes included, unlike the searches by image.
Node* Harness::findByName(const std::string& name) const {
    for (Node* n : nodes())
        if (n->name() == name)
            return n;
    return nullptr;
}

// Visibility and scale are checked up to the root, but opacity on the node alone: a child of a
// parent with opacity 0 can still count as shown. The node must not be null.
bool Harness::isShown(const Node* node) {
    if (node->opacity() == 0)
        return false;
    for (const Node* n = node; n; n = n->parent())
        if (!n->isVisible() || n->scaleX() == 0 || n->scaleY() == 0)
            return false;
    return true;
}

std::vector<Sprite*> Harness::allByImage(const std::string& image) const {
    std::vector<Sprite*> out;
    for (Node* n : nodes())
        if (auto* s = dynamic_cast<Sprite*>(n); s && s->imageName() == image && isShown(s))
            out.push_back(s);
    return out;
}

Sprite* Harness::findByImage(const std::string& image, int nth) const {
    auto all = allByImage(image);
    // With three matches, nth 3 gives all[2], while 0 and 4 give null.
    return nth >= 1 && static_cast<size_t>(nth) <= all.size() ? all[static_cast<size_t>(nth - 1)]
                                                              : nullptr;
}

// Compares whole names: "Level" does not find a "LevelScreen".
std::vector<Node*> Harness::findByType(const std::string& typeName) const {
    std::vector<Node*> out;
    for (Node* n : nodes())
        if (typeName == n->typeName())
            out.push_back(n);
    return out;
}

Node* Harness::findByTag(int tag) const {
    for (Node* n : nodes())
        if (n->tag() == tag)
            return n;
    return nullptr;
}

// The bounding box is already in the parent's coordinates, so the parent's transform is applied;
// using the node's own would count its position twice. A node without a parent needs no
// conversion.
Rect Harness::worldBox(Node* node) {
    const Rect box = node->boundingBox();
    return node->parent() ? node->parent()->nodeToWorldTransform().applyToRect(box) : box;
}

bool Harness::screenshot(const std::filesystem::path& file) {
    if (!runtime_) {
        log("screenshot '%s' needs the offscreen renderer", file.string().c_str());
        return false;
    }
    return runtime_->saveScreenshot(file.string());
}

// ---- services and log -----------------------------------------------------------

Audio& Harness::audio() const {
    // Valid only after boot. Each boot replaces the services, so a reference kept across a restart
    // dangles.
    return *audio_;
}
Settings& Harness::settings() const {
    return *settings_;
}
System& Harness::system() const {
    return *system_;
}

// Searches lines from all boots of this harness, since log_ is not cleared between them.
bool Harness::logged(const std::string& text) const {
    for (auto& l : log_)
        if (l.find(text) != std::string::npos)
            return true;
    return false;
}

std::vector<std::string> Harness::missingAssets() const {
    std::vector<std::string> out;
    for (auto& l : log_)
        if (mentionsMissingAsset(l))
            out.push_back(l);
    return out;
}

} // namespace stage::qa
