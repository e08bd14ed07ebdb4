#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace stage {

// The logical state of the sound service, the same whether a device plays
// it, SDL's dummy driver swallows it, or a test records it.
struct AudioState {
    struct Effect {
        uint32_t id = 0;
        std::string file;
        bool loop = false;
        float pitch = 1, pan = 0, gain = 1;
    };
    std::string musicFile;
    bool musicLoop = false;
    bool musicPlaying = false;
    bool musicPaused = false;
    float musicVolume = 1;
    float effectsVolume = 1;
    bool effectsPaused = false;
    std::vector<Effect> effectsPlayed; // in order
    std::vector<uint32_t> effectsStopped;
};

class Audio {
public:
    virtual ~Audio() = default;

    // Music: plays from its start; the volume is kept across new music.
    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void stopMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual float musicVolume() const = 0;

    // Effects: ids are never 0 and never reused; stopping an unknown or
    // finished id does nothing. Only pitch 1.0 is supported. The effects
    // volume applies to effects started after the change; at volume 0
    // effects still play, silently.
    virtual uint32_t playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                                float pan = 0.0f, float gain = 1.0f) = 0;
    virtual void stopEffect(uint32_t id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual float effectsVolume() const = 0;

    virtual const AudioState& state() const = 0;
};

} // namespace stage
