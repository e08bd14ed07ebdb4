#pragma once

#include "services/AssetFolders.h"
#include "services/Audio.h"
#include "services/AudioLedger.h"

#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

namespace stage {

// Sound on SDL2_mixer. Files are found by name in the asset folders. The
// logical state is kept by the ledger whatever the device does, so a run on
// SDL's dummy driver, or with no audio device at all, reports what the game
// asked for; with no device nothing plays and the log says so once.
//
// The device is opened when a sound first needs it, or beforehand in the
// background (openInBackground: the window's runtime asks once the first
// frames are shown, which play no sound): opening it (the sound server,
// ALSA's probing) need not delay the first frame. Closing it waits on SDL's
// audio thread, which sleeps while its last buffers drain (about 50 ms): a
// thread of its own does that, which a device opened later waits for, as
// the process does before it quits SDL (everything playing is halted and
// freed first).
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

    // Opens the device on a thread of its own, unless it is open or
    // opening; whatever needs it next waits for it.
    void openInBackground();
    // Whether a device could be opened (false: the game runs silently).
    bool hasDevice() { return device(); }
    // The mixer channel an effect was started on, or -1 when it got none (no
    // device, missing file); the channel may have moved on to another effect
    // since this one finished.
    int channelOf(uint32_t id) const;

    // Waits until a device closed on its own thread is closed: SDL may be
    // quit only then (quitting it meanwhile closes the same device from two
    // threads at once, and both wait on its audio thread).
    static void waitUntilClosed();

private:
    // The device, opened now if it has not been tried yet.
    bool device();
    // The device if it is open, without opening it.
    bool deviceIfOpen();
    // Off the main thread as well: logs nothing, says why it failed.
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
    bool deviceTried_ = false, deviceOpen_ = false;
    std::string openFailure_; // logged on the main thread
    std::thread opener_;
    std::map<std::string, Mix_Chunk*> chunks_; // nullptr: could not be loaded
    _Mix_Music* music_ = nullptr;
    std::string musicLoaded_;
    std::map<uint32_t, int> channelOfId_;
    std::vector<uint32_t> idOnChannel_; // 0: no effect of ours
};

} // namespace stage
