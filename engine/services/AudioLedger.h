#pragma once

#include "services/Audio.h"

#include <cstdint>
#include <set>
#include <string>

namespace stage {

// The logical state of the sound service, kept the same way by every Audio
// implementation so that a recording fake cannot drift from the mixer. It
// knows nothing of a device: an effect counts as active from its start until
// the game stops it, so the state (and the QA dump) does not depend on how
// fast an audio thread happens to run. Over a long session only the latest
// records are kept (some ten thousand effects played and ids stopped), and
// an effect played once that long ago no longer counts as active.
class AudioLedger {
public:
    void playMusic(const std::string& file, bool loop);
    // Each returns whether it changed the state, so a device follows only real changes.
    bool pauseMusic();
    bool resumeMusic();
    bool stopMusic();
    void setMusicVolume(float volume);

    // Records the effect as asked and returns its id: never 0, never reused.
    uint32_t playEffect(const std::string& file, bool loop, float pitch, float pan, float gain);
    // Records the id as stopped when it is active; returns whether it was.
    bool stopEffect(uint32_t id);
    void stopAllEffects();
    // Pauses the effects playing now; effects started afterwards play (the
    // flag stays set until resumeAllEffects).
    void pauseAllEffects();
    void resumeAllEffects();
    void setEffectsVolume(float volume);

    bool isActive(uint32_t id) const { return active_.count(id) != 0; }
    const AudioState& state() const { return state_; }

private:
    void forgetOldEffects();

    AudioState state_;
    std::set<uint32_t> active_;
    uint32_t lastId_ = 0;
    bool pitchWarned_ = false;
};

// Volumes and gains are clamped to 0..1; a NaN counts as 0 (silence rather
// than an undefined conversion further down).
float clampUnit(float value);

} // namespace stage
