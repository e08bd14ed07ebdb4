/*
 * Plays sound by writing each request into the ledger first and then passing it to the browser if
 * audio opened. The ledger hands out effect ids and says whether a pause, resume or stop changes
 * anything, so the game's view of its sound stays the same on a silent device. Files are resolved
 * through the asset stream before the folders.
 */
#include "backends/web/WebAudio.h"

#include "backends/web/WebJs.h"
#include "core/Log.h"

#include <algorithm>
#include <cmath>

namespace stage {
namespace {

enum Change { kStop = 0, kPause = 1, kResume = 2 };

} // namespace

WebAudio::WebAudio(AssetFolders folders, const WebAssetStream* stream)
    : sounds_(std::move(folders), "sound"), stream_(stream) {
    device_ = stage_audio_open() != 0;
    if (!device_)
        log("no Web Audio in this browser: the game runs without sound");
    else
        stage_audio_music_volume(ledger_.state().musicVolume);
}

void WebAudio::playMusic(const std::string& file, bool loop) {
    ledger_.playMusic(file, loop);
    // Looked up before the device is checked, so that a missing file is noticed in a silent
    // browser too.
    const auto path = findSound(file);
    if (!device_)
        return;
    // Without the stop, the previous piece would play on although the ledger has moved to the new
    // one.
    if (!path) {
        stage_audio_music(kStop);
        return;
    }
    stage_audio_play_music(path->c_str(), loop ? 1 : 0);
}

void WebAudio::pauseMusic() {
    if (ledger_.pauseMusic() && device_)
        stage_audio_music(kPause);
}

void WebAudio::resumeMusic() {
    if (ledger_.resumeMusic() && device_)
        stage_audio_music(kResume);
}

void WebAudio::stopMusic() {
    if (ledger_.stopMusic() && device_)
        stage_audio_music(kStop);
}

void WebAudio::setMusicVolume(float volume) {
    ledger_.setMusicVolume(volume);
    if (device_)
        stage_audio_music_volume(ledger_.state().musicVolume);
}

uint32_t WebAudio::playEffect(const std::string& file, bool loop, float pitch, float pan,
                              float gain) {
    const uint32_t id = ledger_.playEffect(file, loop, pitch, pan, gain);
    const auto path = findSound(file);
    if (!device_ || !path)
        return id;
    // std::clamp hands NaN back unchanged, so NaN is turned into the centre first.
    const float p = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
    stage_audio_play_effect(id, path->c_str(), loop ? 1 : 0, p,
                            clampUnit(gain) * ledger_.state().effectsVolume);
    return id;
}

void WebAudio::stopEffect(uint32_t id) {
    if (ledger_.stopEffect(id) && device_)
        stage_audio_stop_effect(id);
}

void WebAudio::stopAllEffects() {
    ledger_.stopAllEffects();
    if (device_)
        stage_audio_effects(kStop);
}

void WebAudio::pauseAllEffects() {
    ledger_.pauseAllEffects();
    if (device_)
        stage_audio_effects(kPause);
}

void WebAudio::resumeAllEffects() {
    ledger_.resumeAllEffects();
    if (device_)
        stage_audio_effects(kResume);
}

// Effects already playing keep their level; the next ones take the new one.
void WebAudio::setEffectsVolume(float volume) {
    ledger_.setEffectsVolume(volume);
}

} // namespace stage
