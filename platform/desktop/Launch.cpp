#include "platform/desktop/Launch.h"

#include "app/GameLanguage.h"
#include "app/guidance/IdleHint.h"
#include "backends/sdl/SdlAudio.h"
#include "backends/sdl/SdlFonts.h"
#include "backends/sdl/SdlImageLoader.h"
#include "backends/sdl/SdlRuntime.h"
#include "backends/sdl/SdlSystem.h"
#include "backends/xmlprefs/FileSettings.h"
#include "core/Log.h"
#include "core/Random.h"
#include "platform/desktop/FrameStats.h"
#include "platform/desktop/LaunchSettings.h"
#include "platform/desktop/Lookbook.h"
#include "platform/desktop/Photo.h"
#include "platform/desktop/RandomPlay.h"
#include "platform/desktop/Recording.h"
#include "platform/javaside/JavaStandIn.h"
#include "qa/Harness.h"
#include "qa/Script.h"
#include "runtime/Director.h"
#include "scene/ParticleFile.h"
#include "scenes/keepsakes/Keeping.h"
#include "scenes/menus/Loading_Screen.h"
#include "services/Language.h"
#include "services/Services.h"

#include <SDL.h>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace shaadi::desktop {
namespace {

std::filesystem::path defaultSettingsFile() {
    // Without a preference folder from SDL the file lies in the working directory.
    std::filesystem::path file = "settings.xml";
    if (char* pref = SDL_GetPrefPath("ShaadiPrep", "ShaadiPrep")) {
        file = std::filesystem::path(pref) / "settings.xml";
        SDL_free(pref);
    }
    return file;
}

std::string systemLanguage() {
    return stage::languageOfLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                   std::getenv("LANG"));
}

uint32_t seedFrom(const Options& o) {
    if (o.seed)
        return *o.seed;
    // Without --seed, the low 32 bits of the clock make runs differ.
    return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

int runHeadless(const Options& o, const std::filesystem::path& assets) {
    // The real SDL paths, with no display (unless paced in a window) and no
    // sound device needed.
    if (!o.paced)
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    stage::qa::HarnessOptions ho;
    ho.assetFolders = {assets};
    // Random play would change the player's own unlocks: it gets a fresh
    // settings file of its own unless --settings names one.
    ho.settingsFile = !o.settings.empty() ? o.settings
                      : o.monkey          ? std::filesystem::path()
                                          : defaultSettingsFile();
    ho.seed = seedFrom(o);
    ho.window = {static_cast<float>(o.windowWidth), static_cast<float>(o.windowHeight)};
    ho.sdlAudio = true;
    ho.gpu = true;
    ho.drawEveryFrame = o.draw;
    ho.paced = o.paced;
    stage::qa::Harness harness(ho);
    const LookbookFolder lookbookAt = lookbookFolder(o, ho.settingsFile);
    DesktopLookbook lookbook(lookbookAt.path, lookbookAt.temporary);
    FrameStats stats;
    Camera camera([&harness] {
        return harness.runtime() ? harness.runtime()->captureFrame() : stage::Image{};
    });
    keepsakes::setFrameCapture(
        [&harness]() -> std::unique_ptr<stage::PictureReadback> {
            return harness.runtime() ? harness.runtime()->captureFrameLater() : nullptr;
        },
        keepsakes::PictureTaking::AtTheNextFrame);
    harness.boot([ads = o.ads.value_or(AdsMode::Simulated), seed = ho.seed, &stats] {
        stats.attach(stage::Director::instance());
        return makeGameApplication(ads, seed);
    });
    int code = 0;
    if (!o.script.empty()) {
        code = stage::qa::ScriptRunner(harness).runFile(o.script);
    } else if (o.monkey) {
        code = playRandomly(harness, *o.monkey, ho.seed);
    } else if (o.frames) {
        harness.frames(static_cast<int>(*o.frames));
    } else {
        while (!stage::Director::instance().hasEnded())
            harness.frames(1);
    }
    if (!o.stats.empty() && !stats.write(o.stats) && code == 0)
        code = 1;
    keepsakes::setFrameCapture({});
    return code;
}

// One window per settings file: a second window on it is refused, since a
// player would see two games whose progress only meets at the next start.
// Scripted and headless runs on the file do not ask, and merge their saves
// as every save does. The claim is a flock on FILE.window, dropped by the
// system however the window ends (a lock on FILE.lock would hold up every
// save); where the file cannot be made the window opens unclaimed.
class WindowClaim {
public:
    explicit WindowClaim(const std::filesystem::path& settingsFile)
        : fd_(::open((settingsFile.string() + ".window").c_str(), O_RDWR | O_CREAT | O_CLOEXEC,
                     0644)) {
        if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
            heldElsewhere_ = true;
    }
    ~WindowClaim() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    WindowClaim(const WindowClaim&) = delete;
    WindowClaim& operator=(const WindowClaim&) = delete;
    bool heldElsewhere() const { return heldElsewhere_; }

private:
    int fd_;
    bool heldElsewhere_ = false;
};

// The game in a real window, paced by the display.
int runWindow(const Options& o, const std::filesystem::path& assets) {
    const std::filesystem::path settingsFile =
        o.settings.empty() ? defaultSettingsFile() : o.settings;
    if (!o.record.empty()) {
        if (std::string why = SessionRecording::problemWith(o.record, settingsFile); !why.empty()) {
            stage::log("--record: %s", why.c_str());
            return 2;
        }
    }
    // After the checks of the command line, which leave the folder as it was.
    const WindowClaim claim(settingsFile);
    if (claim.heldElsewhere()) {
        stage::log("the game is already open in another window on '%s': close that one first",
                   settingsFile.c_str());
        return 2;
    }
    const stage::AssetFolders folders({assets});
    stage::FileSettings settings(settingsFile);
    stage::services().settings = &settings;
    shaadi::settleLanguage(); // before the first pictures are looked up
    stage::SdlImageLoader images(folders);
    // The first screen's pictures are decoded while the window and its GL
    // driver open, which takes the main thread's time meanwhile.
    images.prefetch(Loading_Screen::pictures());
    stage::SdlAudio audio(folders);
    stage::SdlSystem system(true);
    stage::ParticleFile::setAssetFolders(folders);
    stage::Language::setWordsFolders(folders);
    stage::SdlFonts fonts;
    DesktopLookbook lookbook(lookbookFolder(o, settingsFile).path);
    stage::Services& s = stage::services();
    s.images = &images;
    s.audio = &audio;
    s.settings = &settings;
    s.system = &system;
    s.fonts = &fonts;
    const uint32_t seed = seedFrom(o);
    stage::random().seed(seed);

    std::unique_ptr<stage::Application> app =
        makeGameApplication(o.ads.value_or(AdsMode::Family), seed);
    stage::SdlRuntimeOptions ro;
    ro.width = o.windowWidth;
    ro.height = o.windowHeight;
    ro.surface = app->surfaceAttributes();
    ro.fixedStep = !o.record.empty();
    auto runtime = stage::SdlRuntime::create(ro);
    if (!runtime) {
        stage::log("the game cannot open its window (see above); try --headless");
        s = stage::Services{};
        return 1;
    }
    runtime->attach(stage::Director::instance());
    FrameStats stats;
    stats.attach(stage::Director::instance());
    runtime->setQuitHandler([&settings] { settings.flush(); });
    auto camera = std::make_unique<Camera>([&runtime] { return runtime->captureFrame(); });
    // A recorded session keeps its looks at the frames its replay will.
    keepsakes::setFrameCapture([&runtime] { return runtime->captureFrameLater(); },
                               o.record.empty() ? keepsakes::PictureTaking::WhenBack
                                                : keepsakes::PictureTaking::AtTheNextFrame);
    std::unique_ptr<SessionRecording> recording;
    bool recordingFailed = false; // the session plays on, and the run fails at its end
    if (!o.record.empty()) {
        recording = std::make_unique<SessionRecording>(
            o.record,
            RecordedLaunch{seed, o.windowWidth, o.windowHeight, o.ads.value_or(AdsMode::Simulated),
                           settingsFile},
            *runtime, *javaside::JavaStandIn::newest());
        if (!recording->error().empty()) {
            stage::log("--record: %s; the session is not recorded", recording->error().c_str());
            recording.reset();
            recordingFailed = true;
        }
    }
    runtime->setPhotoKeyHandler([&camera, &recording] {
        if (recording)
            recording->photoTaken();
        camera->take();
    });
    // The launch's own writes reach the disk once the first frames are shown.
    LaunchSettings launchSettings(settings);
    s.settings = &launchSettings;
    runtime->setFirstFramesHandler([&launchSettings] { launchSettings.letGo(); });
    app->didFinishLaunching();
    runtime->run(o.frames ? static_cast<uint64_t>(*o.frames) : 0);
    // A recording or figures that could not be written fail the run, as a
    // dump or a screenshot does (the log has said why).
    if (recording) {
        recording->finish();
        recordingFailed = !recording->error().empty();
        recording.reset();
    }
    int code = recordingFailed ? 1 : 0;
    settings.flush();
    if (!o.stats.empty() && !stats.write(o.stats))
        code = 1;
    camera.reset(); // its flash goes with the director's overlay
    keepsakes::setFrameCapture({});
    app.reset();
    stage::Director::reset();
    runtime.reset();
    s = stage::Services{};
    return code;
}

} // namespace

std::filesystem::path runningExecutable(const char* argv0) {
    // On Linux this link names the running program whatever argv0 or the working directory says.
    // If it cannot be read, argv0 is made absolute against the working directory.
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && self.is_absolute())
        return self;
    const auto given = std::filesystem::absolute(argv0 ? argv0 : "", ec);
    // An empty path makes findAssets() skip the folders near the program and use the build's
    // folder.
    return ec ? std::filesystem::path() : given;
}

std::filesystem::path findAssets(const Options& o, const AssetPlaces& places) {
    if (!o.assets.empty())
        return o.assets;
    std::error_code ec;
    if (places.executable.empty())
        return places.build;
    const auto folder = places.executable.parent_path();
    std::vector<std::filesystem::path> candidates{folder / "assets"};
    if (!places.installed.empty())
        candidates.push_back(folder / places.installed);
    for (const auto& candidate : candidates)
        if (std::filesystem::is_directory(candidate / ".", ec))
            return candidate.lexically_normal();
    // The build's own folder serves only the build's own executable: an
    // installed game never reaches into the folder it was built in, and
    // says which of its own folders is missing.
    if (std::filesystem::equivalent(folder, places.build.parent_path(), ec))
        return places.build;
    return candidates.back().lexically_normal();
}

// glibc serves a request of M_MMAP_THRESHOLD bytes or more with a mapping
// of its own, given back to the system when it is freed, and smaller ones
// from its heaps. Left alone, the threshold rises to the size of each large
// block freed (up to 32 MB), so after the first scenes every picture's
// pixels (a canvas of the design area is 3 MB) come from the heap, where the
// holes they leave between blocks that live on are never given back:
// resident memory grew without end over a day of play. Set once, the
// threshold stays where glibc starts it.
//
// Mesa's software renderer takes a buffer of a few megabytes for each draw
// into a scissored box and gives it back at once; with glibc's default the
// heap's top is handed back to the system each time and faulted in again,
// which cost a frame of many small boxes (the title's petals) a third of
// its time. The heap keeps up to 16 MB at its top instead.
void tuneTheHeap() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 16 << 20);
#endif
}

int run(const Options& o, const AssetPlaces& places) {
    tuneTheHeap();
    const auto assets = findAssets(o, places);
    if (!std::filesystem::is_directory(assets)) {
        stage::log("the asset folder '%s' does not exist", assets.string().c_str());
        return 2;
    }
    // Play in the window follows the system's language; a headless or
    // scripted run draws the same pictures on every machine.
    const bool inWindow = !o.headless && o.script.empty() && !o.monkey;
    shaadi::setLanguageRequest({o.language, inWindow ? systemLanguage() : ""});
    // A script plays what it was written against: no hand appears in it.
    guidance::allowHintsThisRun(o.hints || (!o.noHints && o.script.empty())); // unless --hints
    const int code =
        o.headless || !o.script.empty() || o.monkey ? runHeadless(o, assets) : runWindow(o, assets);
    stage::quitSdl();
    return code;
}

} // namespace shaadi::desktop
