#include "backends/sdl/SdlAudio.h"

#include "core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <future>

namespace stage {
namespace {

constexpr int kChunkSize = 1024;

int mixVolume(float unit) {
    return static_cast<int>(std::lround(clampUnit(unit) * MIX_MAX_VOLUME));
}

// Pan -1 is all left, 1 all right; the far side fades, the near one stays whole.
void applyPan(int channel, float pan) {
    const float p = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
    const auto side = [](float level) { return static_cast<Uint8>(std::lround(255 * level)); };
    Mix_SetPanning(channel, side(p > 0 ? 1 - p : 1), side(p < 0 ? 1 + p : 1));
}

// The last device closed, on its own thread.
std::shared_future<void>& closing() {
    static std::shared_future<void> done;
    return done;
}

} // namespace

SdlAudio::SdlAudio(AssetFolders folders) : sounds_(std::move(folders), "sound") {}

SdlAudio::~SdlAudio() {
    if (opener_.joinable())
        opener_.join();
    closeDevice();
}

void SdlAudio::openInBackground() {
    if (!deviceTried_ && !opener_.joinable())
        opener_ = std::thread([this] {
            openDevice();
            SDL_TLSCleanup(); // what SDL keeps for a thread it did not start
        });
}

bool SdlAudio::deviceIfOpen() {
    if (opener_.joinable()) {
        opener_.join();
        if (!openFailure_.empty())
            log("%s", openFailure_.c_str());
    }
    return deviceOpen_;
}

bool SdlAudio::device() {
    deviceIfOpen();
    if (!deviceTried_) {
        openDevice();
        if (!openFailure_.empty())
            log("%s", openFailure_.c_str());
    }
    return deviceOpen_;
}

void SdlAudio::waitUntilClosed() {
    if (closing().valid())
        closing().wait();
}

void SdlAudio::openDevice() {
    deviceTried_ = true;
    waitUntilClosed();
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            openFailure_ = std::string("no audio device (") + SDL_GetError() +
                           "): the game runs without sound";
            return;
        }
        ownsAudioSubsystem_ = true;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
        openFailure_ =
            std::string("no audio device (") + Mix_GetError() + "): the game runs without sound";
        return;
    }
    deviceOpen_ = true;
    idOnChannel_.assign(static_cast<size_t>(Mix_AllocateChannels(-1)), 0);
    applyMusicVolume();
}

void SdlAudio::closeDevice() {
    const bool open = deviceOpen_, owned = ownsAudioSubsystem_;
    if (open) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (music_)
            Mix_FreeMusic(music_);
        for (auto& [file, chunk] : chunks_)
            if (chunk)
                Mix_FreeChunk(chunk);
    }
    music_ = nullptr;
    chunks_.clear();
    deviceOpen_ = false;
    ownsAudioSubsystem_ = false;
    if (!open && !owned)
        return;
    // Nothing plays any more; what is left is SDL's wait for its audio
    // thread to drain.
    std::promise<void> done;
    closing() = done.get_future().share();
    std::thread([open, owned, done = std::move(done)]() mutable {
        if (open) {
            Mix_CloseAudio();
            // The decoders are unloaded only once no one else holds the mixer open.
            if (!Mix_QuerySpec(nullptr, nullptr, nullptr))
                Mix_Quit();
        }
        if (owned)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_TLSCleanup();
        done.set_value();
    }).detach();
}

// Loaded once per file name and kept; a file that fails to load is
// remembered too, so it is reported once.
Mix_Chunk* SdlAudio::effectChunk(const std::string& file) {
    const auto cached = chunks_.find(file);
    if (cached != chunks_.end())
        return cached->second;
    Mix_Chunk* chunk = nullptr;
    if (const auto path = findSound(file)) {
        chunk = Mix_LoadWAV(path->c_str());
        if (!chunk)
            log("cannot load sound '%s': %s", file.c_str(), Mix_GetError());
    }
    chunks_.emplace(file, chunk);
    return chunk;
}

bool SdlAudio::loadMusic(const std::string& file) {
    if (music_ && musicLoaded_ == file)
        return true;
    Mix_HaltMusic();
    if (music_)
        Mix_FreeMusic(music_);
    music_ = nullptr;
    musicLoaded_.clear();
    const auto path = findSound(file);
    if (!path)
        return false;
    music_ = Mix_LoadMUS(path->c_str());
    if (!music_) {
        log("cannot load music '%s': %s", file.c_str(), Mix_GetError());
        return false;
    }
    musicLoaded_ = file;
    return true;
}

void SdlAudio::applyMusicVolume() {
    Mix_VolumeMusic(mixVolume(ledger_.state().musicVolume));
}

void SdlAudio::playMusic(const std::string& file, bool loop) {
    deviceIfOpen(); // an opening under way is over before the state changes
    ledger_.playMusic(file, loop);
    if (!device()) {
        findSound(file);
        return;
    }
    if (!loadMusic(file))
        return;
    // Mix_PlayMusic starts from the beginning, also when this music was playing.
    if (Mix_PlayMusic(music_, loop ? -1 : 0) != 0)
        log("cannot play music '%s': %s", file.c_str(), Mix_GetError());
    Mix_ResumeMusic();
    applyMusicVolume();
}

void SdlAudio::pauseMusic() {
    deviceIfOpen(); // an opening under way is over before the state changes
    if (ledger_.pauseMusic() && deviceOpen_)
        Mix_PauseMusic();
}

void SdlAudio::resumeMusic() {
    deviceIfOpen(); // an opening under way is over before the state changes
    if (ledger_.resumeMusic() && deviceOpen_)
        Mix_ResumeMusic();
}

void SdlAudio::stopMusic() {
    deviceIfOpen(); // an opening under way is over before the state changes
    if (ledger_.stopMusic() && deviceOpen_)
        Mix_HaltMusic();
}

void SdlAudio::setMusicVolume(float volume) {
    deviceIfOpen(); // an opening under way is over before the state changes
    ledger_.setMusicVolume(volume);
    if (deviceOpen_)
        applyMusicVolume();
}

// The first channel that is neither playing nor paused; when all are busy
// the mixer gets twice as many, so an effect is never dropped for lack of one.
int SdlAudio::freeChannel() {
    const int count = static_cast<int>(idOnChannel_.size());
    for (int channel = 0; channel < count; ++channel)
        if (!Mix_Playing(channel))
            return channel;
    const int grown = Mix_AllocateChannels(std::max(8, count * 2));
    idOnChannel_.resize(static_cast<size_t>(grown), 0);
    return grown > count ? count : -1;
}

uint32_t SdlAudio::playEffect(const std::string& file, bool loop, float pitch, float pan,
                              float gain) {
    deviceIfOpen(); // an opening under way is over before the state changes
    const uint32_t id = ledger_.playEffect(file, loop, pitch, pan, gain);
    if (!device()) {
        findSound(file);
        return id;
    }
    Mix_Chunk* chunk = effectChunk(file);
    if (!chunk)
        return id;
    const int channel = freeChannel();
    if (channel < 0)
        return id;
    // Volume and pan are set before the channel starts, so no sample plays
    // at the previous effect's levels.
    Mix_Volume(channel, mixVolume(clampUnit(gain) * ledger_.state().effectsVolume));
    applyPan(channel, pan);
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        log("cannot play sound '%s': %s", file.c_str(), Mix_GetError());
        return id;
    }
    const size_t slot = static_cast<size_t>(channel);
    if (idOnChannel_[slot] != 0)
        channelOfId_.erase(idOnChannel_[slot]);
    idOnChannel_[slot] = id;
    channelOfId_[id] = channel;
    return id;
}

int SdlAudio::channelOf(uint32_t id) const {
    const auto it = channelOfId_.find(id);
    return it == channelOfId_.end() ? -1 : it->second;
}

bool SdlAudio::channelPlays(int channel, uint32_t id) const {
    return channel >= 0 && idOnChannel_[static_cast<size_t>(channel)] == id && Mix_Playing(channel);
}

// A finished effect's channel may already play a later effect: only the
// channel still holding this id is halted.
void SdlAudio::stopEffect(uint32_t id) {
    deviceIfOpen(); // an opening under way is over before the state changes
    ledger_.stopEffect(id);
    if (!deviceOpen_)
        return;
    const int channel = channelOf(id);
    if (channelPlays(channel, id))
        Mix_HaltChannel(channel);
}

void SdlAudio::stopAllEffects() {
    deviceIfOpen(); // an opening under way is over before the state changes
    ledger_.stopAllEffects();
    if (deviceOpen_)
        Mix_HaltChannel(-1);
}

void SdlAudio::pauseAllEffects() {
    deviceIfOpen(); // an opening under way is over before the state changes
    ledger_.pauseAllEffects();
    if (!deviceOpen_)
        return;
    // SDL_mixer marks a paused channel with the tick count of the pause, so
    // a pause in SDL's first millisecond (tick 0) would pause nothing.
    while (SDL_GetTicks() == 0)
        SDL_Delay(1);
    Mix_Pause(-1);
}

void SdlAudio::resumeAllEffects() {
    deviceIfOpen(); // an opening under way is over before the state changes
    ledger_.resumeAllEffects();
    if (deviceOpen_)
        Mix_Resume(-1);
}

// Effects already playing keep their level; the next ones take the new one.
void SdlAudio::setEffectsVolume(float volume) {
    deviceIfOpen(); // an opening under way is over before the state changes
    ledger_.setEffectsVolume(volume);
}

} // namespace stage
