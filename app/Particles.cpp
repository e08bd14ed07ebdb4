/*
 * Loads particle effects and hands them out as plain nodes, hiding the particle class from
 * callers.
 */
#include "app/Particles.h"

#include "scene/ParticleSystem.h"

namespace shaadi {

stage::NodePtr makeParticleEffect(const std::string& plistName) {
    return stage::ParticleSystem::create(plistName);
}

} // namespace shaadi
