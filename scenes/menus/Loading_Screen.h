#pragma once

#include "app/SceneBase.h"
#include "scene/ProgressBar.h"

#include <string>
#include <vector>

namespace shaadi {

// The splash shown at launch: a flickering picture and a bar that fills in
// 4 s, then the title screen. Nothing on it reacts to touches or keys.
class Loading_Screen : public Screen<Loading_Screen, OwnListenerLayer> {
public:
    static constexpr const char* kClassName = "Loading_Screen";

    static constexpr float kLoadingSeconds = 4.0f;
    static constexpr float kFadeSeconds = 0.1f;

    // Its pictures, which the platform may decode while its window opens.
    static std::vector<std::string> pictures();

    bool init() override;
    void update(float) override {}
    void create_playarea() {}

    stage::Sprite* bgSprite = nullptr;
    stage::ProgressBar* progressBar = nullptr;

private:
    void startFlicker();
    void addProgressBar();
    void leaveForTitleScreenLater();
};

} // namespace shaadi
