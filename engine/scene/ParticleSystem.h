#pragma once

#include "scene/Node.h"
#include "scene/Texture.h"
#include "services/AssetFolders.h"

#include <string>
#include <vector>

namespace stage {

// The settings of an effect, as a Particle Designer property list gives
// them (angles in degrees, 0 pointing right, counter-clockwise; colours
// 0..1; sizes in points; times in seconds).
struct ParticleConfig {
    enum class Emitter { Gravity = 0, Radius = 1 };
    enum class PositionType { Free = 0, Relative = 1, Grouped = 2 };

    int maxParticles = 0;
    float duration = -1; // -1: for ever
    Emitter emitter = Emitter::Gravity;
    float life = 0, lifeVar = 0;
    float angle = 0, angleVar = 0;
    Vec2 sourcePosition, sourcePositionVar;
    // gravity emitter
    float speed = 0, speedVar = 0;
    Vec2 gravity;
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;
    // radius emitter
    float maxRadius = 0, maxRadiusVar = 0, minRadius = 0, minRadiusVar = 0;
    float rotatePerSecond = 0, rotatePerSecondVar = 0;
    float startSize = 0, startSizeVar = 0, finishSize = -1, finishSizeVar = 0;
    float rotationStart = 0, rotationStartVar = 0, rotationEnd = 0, rotationEndVar = 0;
    Color4F startColor, startColorVar{0, 0, 0, 0}, finishColor, finishColorVar{0, 0, 0, 0};
    BlendFunc blend = BlendFunc::additive();
    PositionType positionType = PositionType::Free;
};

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

// A particle effect loaded from a property-list file. The emitter sits at
// the node's origin (the node's position places it). It is stepped by the
// scheduler's per-frame update, so it pauses with the director. An effect
// of finite duration removes itself from its parent when its last particle
// has died. A file that cannot be read or parsed, or lacks its texture, is
// logged ("particle file 'X': reason") and gives an empty effect.
//
// A damaged file cannot exhaust the game: a number that is not finite makes
// the file unusable, and finite ones out of all proportion are clamped, with
// a log line: at most 10,000 particles, sizes within +-4096 points, positions
// and radii within +-100,000 points, every other value within +-1,000,000.
// A file over 32 MB is not read, an embedded texture inflates to at most
// 16 MB, and a texture name stays inside the asset folders (no absolute
// path, no `..`).
class ParticleSystem : public Node {
public:
    static RefPtr<ParticleSystem> create(const std::string& fileName);
    // An effect from property-list text (name only for messages and the
    // embedded texture's key).
    static RefPtr<ParticleSystem> createFromText(const std::string& name, const std::string& plist);
    static RefPtr<ParticleSystem> create(const ParticleConfig& config, TexturePtr texture);

    // Where particle files are looked up by name.
    static void setAssetFolders(AssetFolders folders);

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
    void load(const std::string& name, const std::string& plist);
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
