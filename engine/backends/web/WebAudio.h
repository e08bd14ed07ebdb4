#pragma once

#include "backends/web/WebAssetStream.h"
#include "services/AssetFolders.h"
#include "services/Audio.h"
#include "services/AudioLedger.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace stage {

// Sound on the browser's Web Audio: each file is decoded once by the
// browser's own decoders (MP3 included) from the page's virtual file system,
// effects play as buffer sources through a gain and a stereo panner, the
// music through a gain of its own. The logical state is kept by the ledger
// whatever the browser does, as every Audio keeps it.
//
// Browsers start sound only after the player's first touch or key; until
// then the music waits to begin and one-off effects are let go (heard late
// they would belong to nothing). Decoding takes a moment: an effect or music
// asked for before its file is decoded starts when it is, unless the game
// has stopped it meanwhile; so does a sound whose pack is still on the way
// (the stream, where given, says which). A browser without Web Audio runs the game silently
// (logged once).
class WebAudio : public Audio {
public:
    explicit WebAudio(AssetFolders folders = {}, const WebAssetStream* stream = nullptr);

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

private:
    // The path of a sound file, there or on the way; a missing one is logged
    // once by name.
    std::optional<std::filesystem::path> findSound(const std::string& file) {
        if (stream_)
            if (auto coming = stream_->onTheWay(file))
                return coming;
        return sounds_.find(file);
    }

    AssetLookup sounds_;
    const WebAssetStream* stream_;
    AudioLedger ledger_;
    bool device_ = false;
};

} // namespace stage
