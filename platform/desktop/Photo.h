#pragma once

#include "services/Image.h"

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace shaadi::desktop {

// ---- where photos go ------------------------------------------------------------

// The user's pictures folder, found as `xdg-user-dir PICTURES` finds it,
// without a shell: XDG_PICTURES_DIR in $XDG_CONFIG_HOME/user-dirs.dirs
// (~/.config/user-dirs.dirs), else ~/Pictures.
std::filesystem::path picturesFolder();
// XDG_PICTURES_DIR from the text of a user-dirs.dirs file: "$HOME/..." or an
// absolute path in double quotes, the last such line winning; empty when
// the text has none.
std::filesystem::path picturesFolderIn(const std::string& userDirs,
                                       const std::filesystem::path& home);

// "Shaadi Prep 2026-12-23 20-50-01.png"; from the second on of the same
// second, "Shaadi Prep 2026-12-23 20-50-01 (2).png" and so on.
std::string photoFileName(const std::tm& localTime, int counter = 1);

// A photo saved, or why not.
struct PhotoResult {
    std::filesystem::path file;
    int width = 0, height = 0;
    std::string error;
    bool saved() const { return error.empty(); }
};

// The PNG bytes as a new file in `folder` (made if missing) under the dated
// name, never over a file that is there: the first free counter wins.
PhotoResult writePhoto(const std::filesystem::path& folder, const std::vector<uint8_t>& png,
                       const std::tm& localTime);

// ---- taking them --------------------------------------------------------------

// The player's camera: F12, `shot` in a script and the game's own camera
// button. A photo is the game's frame at its pixels, without the stand-in's
// banner, ads and dialogs, saved as a PNG in the pictures folder, with a
// white flash over the game and the tap sound, and one log line saying
// where. A folder that cannot be written is logged and shown on screen for
// a moment; the game goes on.
class Camera {
public:
    // `capture` gives the frame's pixels (empty when there is no renderer).
    explicit Camera(std::function<stage::Image()> capture);
    ~Camera();
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;
    // The newest camera (the one F12, `shot` and the game's button reach).
    static Camera* current();

    PhotoResult take();
    // A picture saved as a photo is (the same folder and names), without
    // the flash, the message or a place among the run's photos.
    PhotoResult save(const stage::Image& picture) const;
    // From now on photos go into `folder`, not the pictures folder: random
    // play keeps its photos out of the player's own.
    void saveInto(std::filesystem::path folder) { folder_ = std::move(folder); }
    const std::vector<PhotoResult>& photos() const { return photos_; }
    // The dump's `photos`: every photo of the run, its file or its error.
    nlohmann::json describe() const;

    static constexpr double kFlashSeconds = 0.3;
    static constexpr double kMessageSeconds = 2.5;

private:
    void flash();
    void showMessage(const std::string& text);
    void tick(double dt);

    std::function<stage::Image()> capture_;
    std::filesystem::path folder_; // empty: the pictures folder
    std::vector<PhotoResult> photos_;
    struct Fading;
    std::vector<Fading> fading_; // the flash and the message, going
};

// What the game's camera button calls: a photo with the current camera;
// false when there is none or it could not be saved.
bool takePhoto();

// A picture (a kept look's) saved where the current camera saves its
// photos, under a photo's name: the pictures folder when there is none.
PhotoResult savePictureAsPhoto(const stage::Image& picture);

} // namespace shaadi::desktop
