#include "services/AudioLedger.h"

#include "core/Log.h"

#include <algorithm>
#include <cmath>

namespace stage {
namespace {

// A day of play starts hundreds of thousands of effects, and kept whole
// their records grew without end. The latest this many of each kind are
// kept (the QA dump and the tests look at what has just happened): the
// oldest half goes each time the records reach twice as many.
constexpr size_t kKeptRecords = 10000;

} // namespace

float clampUnit(float value) {
    // A NaN fails both comparisons inside std::clamp and would come out unchanged, so it is caught
    // first; 1.7 becomes 1 and -0.2 becomes 0.
    if (std::isnan(value))
        return 0.0f;
    return std::clamp(value, 0.0f, 1.0f);
}

void AudioLedger::playMusic(const std::string& file, bool loop) {
    state_.musicFile = file;
    state_.musicLoop = loop;
    state_.musicPlaying = true;
    state_.musicPaused = false;
}

bool AudioLedger::pauseMusic() {
    if (!state_.musicPlaying || state_.musicPaused)
        return false;
    state_.musicPaused = true;
    return true;
}

bool AudioLedger::resumeMusic() {
    if (!state_.musicPlaying || !state_.musicPaused)
        return false;
    state_.musicPaused = false;
    return true;
}

// The file name stays, so the dump still shows which music was last played.
bool AudioLedger::stopMusic() {
    if (!state_.musicPlaying)
        return false;
    state_.musicPlaying = false;
    state_.musicPaused = false;
    return true;
}

void AudioLedger::setMusicVolume(float volume) {
    state_.musicVolume = clampUnit(volume);
}

uint32_t AudioLedger::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                 float gain) {
    if (pitch != 1.0f && !pitchWarned_) {
        pitchWarned_ = true;
        log("sound pitch %g is not supported: effects play at pitch 1.0",
            static_cast<double>(pitch));
    }
    const uint32_t id = ++lastId_;
    state_.effectsPlayed.push_back({id, file, loop, pitch, pan, gain});
    active_.insert(id);
    forgetOldEffects();
    return id;
}

// An effect played once, that long ago, has finished: it no longer counts
// as active. A looping one plays until the game stops it.
void AudioLedger::forgetOldEffects() {
    std::vector<AudioState::Effect>& played = state_.effectsPlayed;
    if (played.size() >= 2 * kKeptRecords) {
        const auto oldest = played.end() - static_cast<std::ptrdiff_t>(kKeptRecords);
        for (auto e = played.begin(); e != oldest; ++e)
            if (!e->loop)
                active_.erase(e->id);
        played.erase(played.begin(), oldest);
    }
    std::vector<uint32_t>& stopped = state_.effectsStopped;
    if (stopped.size() >= 2 * kKeptRecords)
        stopped.erase(stopped.begin(), stopped.end() - static_cast<std::ptrdiff_t>(kKeptRecords));
}

bool AudioLedger::stopEffect(uint32_t id) {
    if (active_.erase(id) == 0)
        return false;
    state_.effectsStopped.push_back(id);
    forgetOldEffects();
    return true;
}

void AudioLedger::stopAllEffects() {
    for (uint32_t id : active_)
        state_.effectsStopped.push_back(id);
    active_.clear();
    forgetOldEffects();
}

void AudioLedger::pauseAllEffects() {
    state_.effectsPaused = true;
}

void AudioLedger::resumeAllEffects() {
    state_.effectsPaused = false;
}

void AudioLedger::setEffectsVolume(float volume) {
    state_.effectsVolume = clampUnit(volume);
}

} // namespace stage
