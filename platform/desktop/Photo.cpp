/*
 * Finds the user's pictures folder, writes PNG photos there under dated names, and shows the
 * player how it went. Camera::take captures a frame and passes it to save, which has it encoded
 * and handed to writePhoto; the result then joins the run's photos and starts either a flash or a
 * message. Both fade in tick, which is registered with the platform's clock until nothing is left
 * to fade. The script command, the dump and the free functions share one pointer to the newest
 * camera, and each copes with there being none.
 */
#include "platform/desktop/Photo.h"

#include "app/Helpers.h"
#include "backends/sdl/SdlSurface.h"
#include "core/Log.h"
#include "platform/javaside/PlatformTicks.h"
#include "qa/Registry.h"
#include "runtime/Director.h"
#include "scene/Label.h"
#include "scene/Sprite.h"

#include <SDL.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shaadi::desktop {
namespace {

// Not owned: a camera sets it when made and clears it when destroyed, unless a later camera has
// taken its place.
Camera* newest = nullptr;

// Above everything the stand-in shows.
constexpr int kOverTheOverlay = 1000;
// A user-dirs.dirs is a few lines; more is not that file.
constexpr size_t kLongestUserDirs = 64 * 1024;
// Photos of one second past this many are a runaway key, not a player.
constexpr int kMostPhotosASecond = 1000;

// An unset variable reads as an empty string, so callers need to test only for empty.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// HOME wins when it is set and not empty, then the user database's entry for the real user id;
// with neither, the root folder stands in.
std::filesystem::path homeFolder() {
    if (std::string home = environment("HOME"); !home.empty())
        return home;
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir)
        return user->pw_dir;
    return "/";
}

// A regular file's text, at most `limit` bytes; empty for anything else (a
// FIFO at that path must not hang the game).
std::string readSmallFile(const std::filesystem::path& file, size_t limit) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return "";
    std::string text;
    struct stat st {};
    // The type is checked on the open descriptor, so the file checked is the file read. O_NONBLOCK
    // above lets the open return at once on a FIFO that has no writer.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        char buffer[4096];
        ssize_t n = 0;
        // The limit is tested between chunks, so the text can pass it by up to 4095 bytes, which
        // the final substr cuts off. A failed read ends the loop and keeps what came before it.
        while (text.size() < limit && (n = ::read(fd, buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return text.substr(0, limit);
}

// The value of a user-dirs.dirs line, `"..."` with the shell's backslash
// escapes; false when it is not written that way.
bool quotedValue(const std::string& text, std::string& value) {
    if (text.size() < 2 || text.front() != '"')
        return false;
    value.clear();
    for (size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        // The first unescaped quote ends the value, and only blanks or a carriage return may
        // follow it. A backslash before a quote keeps that quote as part of the value.
        if (c == '"')
            return text.find_first_not_of(" \t\r", i + 1) == std::string::npos;
        if (c == '\\' && i + 1 < text.size())
            value += text[++i];
        else
            value += c;
    }
    // The text ended without a closing quote; whatever has gathered in value by then must not be
    // used.
    return false;
}

std::string errorText(int error) {
    return std::strerror(error);
}

// Writes all of the bytes and closes the file; false with errno set.
bool writeAndClose(int fd, const std::vector<uint8_t>& bytes) {
    // On success the stream owns the descriptor and fclose closes it. When fdopen fails the
    // descriptor still has to be closed here, and errno is put back because close may change it.
    FILE* file = ::fdopen(fd, "wb");
    if (!file) {
        const int failure = errno;
        ::close(fd);
        errno = failure;
        return false;
    }
    // The flush brings out a buffered write failure, such as a full disk, while its errno can
    // still be noted.
    bool written =
        std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
    const int failure = errno;
    // fclose stands first in the condition so that the file is closed even after a failed write; a
    // failure of fclose alone also makes the result false.
    written = std::fclose(file) == 0 && written;
    if (!written && failure)
        errno = failure;
    return written;
}

} // namespace

// ---- where photos go ------------------------------------------------------------

std::filesystem::path picturesFolderIn(const std::string& userDirs,
                                       const std::filesystem::path& home) {
    static const std::string kKey = "XDG_PICTURES_DIR=";
    std::filesystem::path found;
    size_t start = 0;
    // Goes line by line; a last line without a newline ends where the text does.
    while (start < userDirs.size()) {
        size_t end = userDirs.find('\n', start);
        if (end == std::string::npos)
            end = userDirs.size();
        std::string line = userDirs.substr(start, end - start);
        start = end + 1;
        line.erase(0, line.find_first_not_of(" \t"));
        std::string value;
        // rfind from position 0 matches only at the start of the line, so a line commented out
        // with # is skipped, as is an emptied blank line.
        if (line.rfind(kKey, 0) != 0 || !quotedValue(line.substr(kKey.size()), value))
            continue;
        // With /home/user as home, "$HOME/Bilder" gives /home/user/Bilder: substr(6) drops the six
        // characters of "$HOME/". A later line whose value is refused leaves the earlier find in
        // place.
        if (value == "$HOME")
            found = home;
        else if (value.rfind("$HOME/", 0) == 0)
            found = home / value.substr(6);
        else if (!value.empty() && value.front() == '/')
            found = value;
        // Anything else (a relative path) is not a folder the file may name.
    }
    return found.lexically_normal();
}

std::filesystem::path picturesFolder() {
    const std::filesystem::path home = homeFolder();
    std::filesystem::path config = environment("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is treated like an unset one; otherwise the file looked for would
    // depend on the working directory.
    if (config.empty() || !config.is_absolute())
        config = home / ".config";
    const std::filesystem::path named =
        picturesFolderIn(readSmallFile(config / "user-dirs.dirs", kLongestUserDirs), home);
    return named.empty() ? home / "Pictures" : named;
}

// Counter 1 adds no suffix, so the first photo of a second has the plain name; 2 puts " (2)"
// before the extension.
std::string photoFileName(const std::tm& t, int counter) {
    char stamp[64];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H-%M-%S", &t);
    std::string name = std::string("Shaadi Prep ") + stamp;
    if (counter > 1)
        name += " (" + std::to_string(counter) + ")";
    return name + ".png";
}

PhotoResult writePhoto(const std::filesystem::path& folder, const std::vector<uint8_t>& png,
                       const std::tm& localTime) {
    PhotoResult result;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        result.error =
            "the folder '" + folder.string() + "' cannot be made (" + error.message() + ")";
        return result;
    }
    // Tries the plain name, then (2) and so on up to (1000). Only a name already taken moves on to
    // the next counter; another open failure ends the search with an error.
    for (int counter = 1; counter <= kMostPhotosASecond; ++counter) {
        const std::filesystem::path file = folder / photoFileName(localTime, counter);
        // O_EXCL: a file already there (an earlier photo of the same second)
        // is never written over, even by another copy of the game.
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0) {
            result.error =
                "the folder '" + folder.string() + "' cannot be written (" + errorText(errno) + ")";
            return result;
        }
        if (!writeAndClose(fd, png)) {
            // Noted before the unlink, which may change errno.
            const int failure = errno;
            ::unlink(file.c_str()); // no half photo left behind
            result.error = "'" + file.string() + "' cannot be written (" + errorText(failure) + ")";
            return result;
        }
        result.file = file;
        return result;
    }
    result.error = "the folder '" + folder.string() + "' has " +
                   std::to_string(kMostPhotosASecond) + " photos of this second already";
    return result;
}

// ---- taking them --------------------------------------------------------------

struct Camera::Fading {
    stage::NodePtr node;
    double shown = 0;  // seconds at full strength
    double fading = 0; // seconds to fade out
    double elapsed = 0;
};

// The registered callbacks capture nothing and look up the newest camera when they run, so they do
// not hold a pointer to this one after it is destroyed; without a camera the section is null and
// the command does nothing.
Camera::Camera(std::function<stage::Image()> capture) : capture_(std::move(capture)) {
    newest = this;
    auto& registry = stage::qa::Registry::instance();
    registry.addSection("photos", [] { return newest ? newest->describe() : nlohmann::json(); });
    registry.addCommand(
        "shot",
        [](const std::vector<std::string>&) {
            if (newest)
                newest->take();
            return std::string(); // an unwritable folder is the player's trouble, not the script's
        },
        [](const std::vector<std::string>& args) {
            return args.empty() ? std::string() : std::string("'shot' takes no argument");
        });
}

Camera::~Camera() {
    if (newest == this)
        newest = nullptr;
    // The tick's lambda holds this pointer, so it must not outlive the camera.
    javaside::PlatformTicks::remove(this);
}

Camera* Camera::current() {
    return newest;
}

namespace {

// The first check that fails sets the error, so an empty error after them means that png holds
// bytes and can be dereferenced.
PhotoResult savePictureIn(const std::filesystem::path& folder, const stage::Image& picture) {
    PhotoResult result;
    std::optional<std::vector<uint8_t>> png;
    if (picture.empty())
        result.error = "there is no picture to take (no renderer)";
    else if (!(png = stage::encodePng(picture)))
        result.error = std::string("the picture cannot be made into a PNG: ") + SDL_GetError();
    if (result.saved()) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        ::localtime_r(&now, &local);
        // writePhoto replaces the whole result, so the size has to be filled in after it; it is
        // set even when the write failed.
        result = writePhoto(folder.empty() ? picturesFolder() : folder, *png, local);
        result.width = picture.width;
        result.height = picture.height;
    }
    return result;
}

} // namespace

PhotoResult Camera::save(const stage::Image& picture) const {
    return savePictureIn(folder_, picture);
}

PhotoResult savePictureAsPhoto(const stage::Image& picture) {
    Camera* camera = Camera::current();
    return camera ? camera->save(picture) : savePictureIn({}, picture);
}

PhotoResult Camera::take() {
    // The capture runs before the flash starts, so a photo never shows its own flash. Without a
    // capture function the picture is empty, and save turns that into an error.
    const PhotoResult result = save(capture_ ? capture_() : stage::Image{});
    // Failures are kept too, so describe lists every attempt in order.
    photos_.push_back(result);
    if (result.saved()) {
        stage::log("photo saved: %s (%d x %d)", result.file.c_str(), result.width, result.height);
        flash();
        TapSound();
    } else {
        stage::log("photo not saved: %s", result.error.c_str());
        showMessage("The photo could not be saved");
    }
    return result;
}

nlohmann::json Camera::describe() const {
    nlohmann::json all = nlohmann::json::array();
    for (const PhotoResult& p : photos_) {
        if (p.saved())
            all.push_back({{"file", p.file.string()}, {"width", p.width}, {"height", p.height}});
        else
            all.push_back({{"error", p.error}});
    }
    return all;
}

// Drawn in the platform's overlay, so the flash covers the stand-in's
// banner too, and kept by the platform's clock, which runs while the game
// is paused under an ad.
void Camera::flash() {
    stage::Node* overlay = stage::Director::instance().overlay();
    auto white = stage::ColorLayer::create({255, 255, 255, 255});
    white->setContentSize(stage::Director::instance().designSize());
    overlay->addChild(white, kOverTheOverlay);
    fading_.push_back({white, 0, kFlashSeconds, 0});
    javaside::PlatformTicks::set(this, [this](double dt) { tick(dt); });
}

void Camera::showMessage(const std::string& text) {
    stage::Node* overlay = stage::Director::instance().overlay();
    const stage::Size design = stage::Director::instance().designSize();
    auto band = stage::ColorLayer::create({20, 20, 30, 220});
    band->setContentSize({design.width, 80});
    band->setPosition(0, design.height * 0.5f - 40);
    auto label = stage::Label::create(text, 30);
    label->setPosition(design.width / 2, 40);
    band->addChild(label);
    overlay->addChild(band, kOverTheOverlay);
    fading_.push_back({band, kMessageSeconds, 0.3, 0});
    javaside::PlatformTicks::set(this, [this](double dt) { tick(dt); });
}

// Ages each fading node by dt, sets its opacity and drops it once its time is up.
void Camera::tick(double dt) {
    for (Fading& f : fading_) {
        f.elapsed += dt;
        const double into = f.elapsed - f.shown;
        // The share of the fade still left, 1 down to 0; a fade of zero seconds gives 0 instead of
        // a division by zero. For the flash (0 shown, 0.3 fading), 0.15 s in leaves one half, an
        // opacity of about 128. The message stays at 255 for 2.5 s and is gone at 2.8 s.
        const double left = f.fading > 0 ? 1 - std::clamp(into / f.fading, 0.0, 1.0) : 0;
        const auto opacity = static_cast<uint8_t>(std::lround(255 * (into <= 0 ? 1 : left)));
        f.node->setOpacity(opacity);
        // Opacity is also set on the direct children, which is how the message's label fades along
        // with its band.
        for (auto& child : f.node->children())
            child->setOpacity(opacity);
    }
    auto gone = [](const Fading& f) { return f.elapsed >= f.shown + f.fading; };
    // Nodes leave the overlay before the erase, because remove_if leaves the entries past its new
    // end in an unspecified state.
    for (Fading& f : fading_)
        if (gone(f))
            f.node->removeFromParent();
    fading_.erase(std::remove_if(fading_.begin(), fading_.end(), gone), fading_.end());
    if (fading_.empty())
        javaside::PlatformTicks::remove(this);
}

bool takePhoto() {
    Camera* camera = Camera::current();
    return camera && camera->take().saved();
}

} // namespace shaadi::desktop
