#pragma once

#include "services/Audio.h"
#include "services/AudioLedger.h"

namespace stage {

// Sound that plays nothing and only keeps the logical state: the one in
// service until the platform installs its own, and the tests' recorder.
class RecordingAudio : public Audio {
public:
    void playMusic(const std::string& file, bool loop) override { ledger_.playMusic(file, loop); }
    void pauseMusic() override { ledger_.pauseMusic(); }
    void resumeMusic() override { ledger_.resumeMusic(); }
    void stopMusic() override { ledger_.stopMusic(); }
    void setMusicVolume(float volume) override { ledger_.setMusicVolume(volume); }
    float musicVolume() const override { return ledger_.state().musicVolume; }

    uint32_t playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                        float pan = 0.0f, float gain = 1.0f) override;
    void stopEffect(uint32_t id) override { ledger_.stopEffect(id); }
    void stopAllEffects() override { ledger_.stopAllEffects(); }
    void pauseAllEffects() override { ledger_.pauseAllEffects(); }
    void resumeAllEffects() override { ledger_.resumeAllEffects(); }
    void setEffectsVolume(float volume) override { ledger_.setEffectsVolume(volume); }
    float effectsVolume() const override { return ledger_.state().effectsVolume; }

    const AudioState& state() const override { return ledger_.state(); }
    // Whether an effect was started and not stopped since.
    bool isActive(uint32_t id) const { return ledger_.isActive(id); }

private:
    AudioLedger ledger_;
};

} // namespace stage
