#pragma once

#include "app/SceneBase.h"

#include <array>

namespace shaadi {

// The hub: eight pulsing thumbnails, one per activity, and the menu button
// back to the title screen. Thumbnails 5 to 8 stay locked behind a video
// badge until the player has watched a rewarded video for each.
class LevelScreen : public Screen<LevelScreen, SceneBase> {
public:
    static constexpr const char* kClassName = "LevelScreen";

    static constexpr int kLevels = 8;
    // Long enough to outlast the fade that leaves the screen.
    static constexpr float kLeaveGate = 10.0f;
    static constexpr double kFullAdDelay = 0.3;
    static constexpr double kVideoBlockSeconds = 1.0;

    bool init() override;
    // The thumbnails with their badges.
    void create_playarea();
    // Waiting for the rewarded video: unlocks `videoLevel` once it is reported.
    void update(float dt) override;

    bool onTouchBegan(stage::Touch& touch) override;

    std::array<stage::Sprite*, kLevels> thumbs{};
    std::array<stage::Sprite*, kLevels> badges{};
    int32_t videoLevel = 0;

    // A level is locked while its badge shows.
    bool isLocked(int level) const;

private:
    void requestFullScreenAdLater();
    void addThumbnail(int level);
    void badgeIfOpenAndDone(int level);
    void pulse(stage::Sprite* thumb);
    void openLevel(int level);
    void awaitVideoFor(int level);
};

} // namespace shaadi
