#include "app/Particles.h"

namespace shaadi {

// Until the framework's particle system is in the build, an effect is an
// empty node named after its file, so screens can place and find it.
stage::NodePtr makeParticleEffect(const std::string& plistName) {
    auto effect = stage::Node::create();
    effect->setName(plistName);
    return effect;
}

} // namespace shaadi
