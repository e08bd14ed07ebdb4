#pragma once

#include "scene/Node.h"
#include "scene/ParticleConfig.h"
#include "scene/ParticleFile.h"
#include "scene/Texture.h"

#include <optional>
#include <string>
#include <vector>

namespace stage {

struct Particle {
    Vec2 position; // from the point of emission
    Vec2 origin;   // the emitter at emission (space depends on the position type)
    Color4F color, colorDelta;
    float size = 0, sizeDelta = 0;
    float rotation = 0, rotationDelta = 0;
    float timeToLive = 0;
    // gravity emitter
    Vec2 direction;
    float radialAccel = 0, tangentialAccel = 0;
    // radius emitter
    float angle = 0, degreesPerSecond = 0, radius = 0, radiusDelta = 0;
};

// A particle effect. The emitter sits at the node's origin (the node's
// position places it). It is stepped by the scheduler's per-frame update,
// so it pauses with the director. An effect of finite duration removes
// itself from its parent when its last particle has died. An effect made
// from a file takes what scene/ParticleFile reads from it; a file that
// cannot be used gives an empty effect.
class ParticleSystem : public Node {
public:
    static RefPtr<ParticleSystem> create(const std::string& fileName);
    // An effect from property-list text (name only for messages and the
    // embedded texture's key).
    static RefPtr<ParticleSystem> createFromText(const std::string& name, const std::string& plist);
    static RefPtr<ParticleSystem> create(const ParticleConfig& config, TexturePtr texture);

    const char* typeName() const override { return "ParticleSystem"; }
    void accept(NodeVisitor& visitor) override;
    void update(float dt) override;
    void onEnter() override;

    const std::string& fileName() const { return fileName_; }
    // False for the empty effect of a file that could not be used.
    bool isLoaded() const { return loaded_; }
    const ParticleConfig& config() const { return config_; }
    const TexturePtr& texture() const { return texture_; }
    BlendFunc blendFunc() const { return config_.blend; }
    void setBlendFunc(BlendFunc b) { config_.blend = b; }
    void setPositionType(ParticleConfig::PositionType t) { config_.positionType = t; }
    void setDuration(float seconds) { config_.duration = seconds; }
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }

    size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Where a particle is drawn, in the node's space.
    Vec2 particlePosition(const Particle& p) const;
    // Emitting (false once a finite duration has passed, or after stop).
    bool isActive() const { return active_; }
    void stopSystem();
    void resetSystem();

protected:
    ParticleSystem();

private:
    // What a file gave, or nothing when it could not be used.
    void take(std::optional<ParticleEffect> effect);
    void emitOne();
    void step(Particle& p, float dt);
    Vec2 emitterOrigin() const;

    std::string fileName_;
    bool loaded_ = false;
    ParticleConfig config_;
    TexturePtr texture_;
    std::vector<Particle> particles_;
    double emitCounter_ = 0;
    double elapsed_ = 0;
    bool active_ = true;
    bool autoRemove_ = true;
};

using ParticleSystemPtr = RefPtr<ParticleSystem>;

} // namespace stage
