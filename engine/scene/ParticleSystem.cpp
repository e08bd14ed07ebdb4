/*
 * Simulates a particle effect loaded from a file, from property-list text or from a ready config.
 * Entering the graph schedules update(), which on each call gives birth to particles, ages and
 * moves the living, then erases the dead. A particle keeps its origin apart from its offset, and
 * particlePosition() joins the two in the node's own space.
 */
#include "scene/ParticleSystem.h"

#include "core/Random.h"
#include "scene/NodeVisitor.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace stage {
namespace {

// Both ends of a fade are clamped to 0..1, so the linear change between them stays in that range
// too.
Color4F varied(const Color4F& value, const Color4F& variance) {
    auto channel = [](float v, float var) { return std::clamp(random().vary(v, var), 0.f, 1.f); };
    const float r = channel(value.r, variance.r);
    const float g = channel(value.g, variance.g);
    const float b = channel(value.b, variance.b);
    const float a = channel(value.a, variance.a);
    return {r, g, b, a};
}

float radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180;
}

} // namespace

ParticleSystem::ParticleSystem() = default;

RefPtr<ParticleSystem> ParticleSystem::create(const std::string& fileName) {
    auto system = RefPtr<ParticleSystem>::adopt(new ParticleSystem());
    system->fileName_ = fileName;
    // An unreadable file skips take(), and the caller still gets a node rather than null.
    if (std::optional<std::string> plist = ParticleFile::read(fileName))
        system->take(ParticleFile::parse(fileName, *plist));
    return system;
}

RefPtr<ParticleSystem> ParticleSystem::createFromText(const std::string& name,
                                                      const std::string& plist) {
    auto system = RefPtr<ParticleSystem>::adopt(new ParticleSystem());
    system->fileName_ = name;
    system->take(ParticleFile::parse(name, plist));
    return system;
}

// The config is used as given, without the clamping that files go through. maxParticles must not
// be negative, since update() casts it to size_t.
RefPtr<ParticleSystem> ParticleSystem::create(const ParticleConfig& config, TexturePtr texture) {
    auto system = RefPtr<ParticleSystem>::adopt(new ParticleSystem());
    system->config_ = config;
    system->texture_ = std::move(texture);
    system->loaded_ = true;
    system->setPosition(config.sourcePosition);
    return system;
}

// With no effect the node becomes inert: update() returns at once while loaded_ is false.
void ParticleSystem::take(std::optional<ParticleEffect> effect) {
    if (!effect) {
        config_ = ParticleConfig{};
        texture_.reset();
        loaded_ = false;
        active_ = false;
        return;
    }
    config_ = effect->config;
    texture_ = std::move(effect->texture);
    loaded_ = true;
    // The file's source position is a default only: the game places the
    // emitter by the node's position.
    setPosition(config_.sourcePosition);
}

void ParticleSystem::accept(NodeVisitor& visitor) {
    visitor.visit(*this);
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// Ends births only. Living particles play out their time in update().
void ParticleSystem::stopSystem() {
    active_ = false;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    // An effect that failed to load cannot be started by a reset.
    active_ = loaded_;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

// Recorded once per particle at birth, in the space that particlePosition() later converts from.
// The two switches must agree for each position type.
Vec2 ParticleSystem::emitterOrigin() const {
    switch (config_.positionType) {
    case ParticleConfig::PositionType::Free:
        return nodeToWorldTransform().apply({0, 0});
    case ParticleConfig::PositionType::Relative:
        return position();
    case ParticleConfig::PositionType::Grouped:
        break;
    }
    return {0, 0};
}

// Example for Relative, with a node that is only translated: born at (100, 50), the node since
// moved to (130, 50), the origin maps to (-30, 0), so an offset of (0, 10) gives (-30, 10).
Vec2 ParticleSystem::particlePosition(const Particle& p) const {
    // Free particles stay where they were emitted in the world, relative
    // ones in the parent's space; grouped ones move with the emitter.
    switch (config_.positionType) {
    case ParticleConfig::PositionType::Free:
        return worldToNodeTransform().apply(p.origin) + p.position;
    case ParticleConfig::PositionType::Relative:
        return nodeToParentTransform().inverse().apply(p.origin) + p.position;
    case ParticleConfig::PositionType::Grouped:
        break;
    }
    return p.position;
}

void ParticleSystem::emitOne() {
    const ParticleConfig& c = config_;
    Random& rng = random();
    Particle p;
    p.timeToLive = rng.vary(c.life, c.lifeVar);
    // No particle is born without a positive life (NaN fails the test too), which keeps the
    // divisions by timeToLive below valid. update() still subtracts the interval, so its loop
    // ends.
    if (!(p.timeToLive > 0))
        return;
    p.origin = emitterOrigin();
    p.position = {rng.vary(0, c.sourcePositionVar.x), rng.vary(0, c.sourcePositionVar.y)};
    const float angle = rng.vary(c.angle, c.angleVar);
    if (c.emitter == ParticleConfig::Emitter::Gravity) {
        const float speed = rng.vary(c.speed, c.speedVar);
        p.direction = Vec2(std::cos(radians(angle)), std::sin(radians(angle))) * speed;
        p.radialAccel = rng.vary(c.radialAccel, c.radialAccelVar);
        p.tangentialAccel = rng.vary(c.tangentialAccel, c.tangentialAccelVar);
    } else {
        const float startRadius = rng.vary(c.maxRadius, c.maxRadiusVar);
        const float endRadius = rng.vary(c.minRadius, c.minRadiusVar);
        p.angle = angle;
        p.radius = startRadius;
        // Change per second: from radius 100 to 20 over a life of 4 seconds is -20.
        p.radiusDelta = (endRadius - startRadius) / p.timeToLive;
        p.degreesPerSecond = rng.vary(c.rotatePerSecond, c.rotatePerSecondVar);
        // Replaces the offset drawn from sourcePositionVar above: a radius particle starts on its
        // circle around the origin.
        p.position = Vec2(std::cos(radians(angle)), std::sin(radians(angle))) * p.radius;
    }
    const float startSize = std::max(0.f, rng.vary(c.startSize, c.startSizeVar));
    // Exactly -1 means the size stays as it started; finishSizeVar is then ignored.
    const float finishSize =
        c.finishSize == -1 ? startSize : std::max(0.f, rng.vary(c.finishSize, c.finishSizeVar));
    p.size = startSize;
    p.sizeDelta = (finishSize - startSize) / p.timeToLive;
    const float rotationStart = rng.vary(c.rotationStart, c.rotationStartVar);
    const float rotationEnd = rng.vary(c.rotationEnd, c.rotationEndVar);
    p.rotation = rotationStart;
    p.rotationDelta = (rotationEnd - rotationStart) / p.timeToLive;
    p.color = varied(c.startColor, c.startColorVar);
    const Color4F finish = varied(c.finishColor, c.finishColorVar);
    p.colorDelta = {(finish.r - p.color.r) / p.timeToLive, (finish.g - p.color.g) / p.timeToLive,
                    (finish.b - p.color.b) / p.timeToLive, (finish.a - p.color.a) / p.timeToLive};
    particles_.push_back(p);
}

void ParticleSystem::step(Particle& p, float dt) {
    if (config_.emitter == ParticleConfig::Emitter::Gravity) {
        Vec2 radial;
        // At the origin itself there is no outward direction, and normalising would divide by
        // zero.
        if (p.position.x != 0 || p.position.y != 0)
            radial = p.position / p.position.length();
        // The outward direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
        const Vec2 tangential = Vec2(-radial.y, radial.x) * p.tangentialAccel;
        const Vec2 acceleration = radial * p.radialAccel + tangential + config_.gravity;
        // direction holds the velocity, speed included. It is updated first, so the move below
        // already uses the new value.
        p.direction += acceleration * dt;
        p.position += p.direction * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.radiusDelta * dt;
        p.position = Vec2(std::cos(radians(p.angle)), std::sin(radians(p.angle))) * p.radius;
    }
    p.color.r += p.colorDelta.r * dt;
    p.color.g += p.colorDelta.g * dt;
    p.color.b += p.colorDelta.b * dt;
    p.color.a += p.colorDelta.a * dt;
    p.size = std::max(0.f, p.size + p.sizeDelta * dt);
    p.rotation += p.rotationDelta * dt;
}

void ParticleSystem::update(float dt) {
    if (!loaded_)
        return;
    const size_t max = static_cast<size_t>(config_.maxParticles);
    if (active_ && config_.life > 0 && max > 0) {
        // Spacing births by life / max keeps about max particles alive. With life 2 and max 100 it
        // is 0.02 s: a frame of 0.05 s from an empty counter yields two births and carries 0.01
        // over.
        const double interval = config_.life / static_cast<double>(max);
        emitCounter_ += dt;
        while (particles_.size() < max && emitCounter_ > interval) {
            emitOne();
            emitCounter_ -= interval;
        }
        // A full effect does not save up births for a burst later.
        if (particles_.size() >= max)
            emitCounter_ = std::min(emitCounter_, interval);
        elapsed_ += dt;
        if (config_.duration != -1 && elapsed_ > config_.duration)
            stopSystem();
    }
    for (Particle& p : particles_) {
        // Ageing comes before moving, so a particle whose time runs out in this frame is not
        // stepped again. Those just born age by the full dt as well.
        p.timeToLive -= dt;
        if (p.timeToLive > 0)
            step(p, dt);
    }
    std::erase_if(particles_, [](const Particle& p) { return !(p.timeToLive > 0); });
    // Kept last, because leaving the parent may release the final reference to this node. An
    // endless effect (duration -1) is not removed here, even once stopped and empty.
    if (!active_ && particles_.empty() && autoRemove_ && config_.duration != -1 && parent())
        removeFromParent();
}

} // namespace stage
