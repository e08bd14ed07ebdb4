#pragma once

#include "core/Color.h"
#include "core/Math.h"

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

} // namespace stage
