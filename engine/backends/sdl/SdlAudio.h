#pragma once

#include "services/AssetFolders.h"
#include "services/Audio.h"
#include "services/AudioLedger.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

namespace stage {

// Sound on SDL2_mixer. Files are found by name in the asset folders. The
// logical state is kept by the ledger whatever the device does, so a run on
// SDL's dummy driver, or with no audio device at all, reports what the game
// asked for; with no device nothing plays and the log says so once.
class SdlAudio : public Audio {
public:
    explicit SdlAudio(AssetFolders folders = {});
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void playMusic(const std::string& file, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    float musicVolume() const override { return ledger_.state().musicVolume; }

    uint32_t playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                        float pan = 0.0f, float gain = 1.0f) override;
    void stopEffect(uint32_t id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return ledger_.state().effectsVolume; }

    const AudioState& state() const override { return ledger_.state(); }

    // Whether a device was opened (false: the game runs silently).
    bool hasDevice() const { return deviceOpen_; }
    // The mixer channel an effect was started on, or -1 when it got none (no
    // device, missing file); the channel may have moved on to another effect
    // since this one finished.
    int channelOf(uint32_t id) const;

private:
    void openDevice();
    void closeDevice();
    // The path of a sound file; a missing one is logged once by name.
    std::optional<std::filesystem::path> findSound(const std::string& file) {
        return sounds_.find(file);
    }
    Mix_Chunk* effectChunk(const std::string& file);
    bool loadMusic(const std::string& file);
    int freeChannel();
    // Whether the channel still plays the effect of this id (and not a later one).
    bool channelPlays(int channel, uint32_t id) const;
    void applyMusicVolume();

    AssetLookup sounds_;
    AudioLedger ledger_;
    bool ownsAudioSubsystem_ = false;
    bool deviceOpen_ = false;
    std::map<std::string, Mix_Chunk*> chunks_; // nullptr: could not be loaded
    _Mix_Music* music_ = nullptr;
    std::string musicLoaded_;
    std::map<uint32_t, int> channelOfId_;
    std::vector<uint32_t> idOnChannel_; // 0: no effect of ours
};

} // namespace stage
