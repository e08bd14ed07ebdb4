/*
 * Gives screens one way to add sprites, build file names, play sounds and start effects. The
 * sounds all go through playEffectOnce, and nodes made here are handed to their parent, so callers
 * have nothing to free.
 */
#include "app/Helpers.h"

#include "actions/Actions.h"
#include "app/Particles.h"
#include "services/Audio.h"
#include "services/Services.h"

#include <cstdio>

namespace shaadi {

namespace {

void playEffectOnce(const std::string& file) {
    stage::services().audio->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

} // namespace

stage::Sprite* createSprite(stage::Node* parent, const std::string& imageName, stage::Vec2 position,
                            unsigned int zOrder, float scaleX, float scaleY) {
    auto sprite = stage::Sprite::create(imageName);
    parent->addChild(sprite, static_cast<int>(zOrder));
    sprite->setPosition(position);
    sprite->setScale(scaleX, scaleY);
    // The raw pointer stays valid only while something, normally the parent, holds the sprite.
    return sprite.get();
}

std::string numberedName(const char* pattern, int n) {
    // Room for 63 characters; a longer name is cut without notice.
    char name[64];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

void TapSound() {
    playEffectOnce("tap.mp3");
}

void playSound(const std::string& soundName) {
    playEffectOnce(soundName);
}

void TapEffect(stage::Node* node) {
    // A second tap during the bounce starts it over instead of running two scalings at once. The
    // bounce lasts 0.4 s, and isBusy is true meanwhile.
    node->stopAllActions();
    node->runAction(stage::sequence({stage::scaleTo(0.2, 1.1f), stage::scaleTo(0.2, 1.0f)}));
}

void setParticle(stage::Node* parent, stage::Vec2 position, bool phaseComplete) {
    // The sound starts before the effect is made, as players hear it with the burst.
    playEffectOnce(phaseComplete ? "PARTICLE.mp3" : "particle 1.mp3");
    auto effect = shaadi::makeParticleEffect(phaseComplete ? "PhaseCompleteParticle.plist"
                                                           : "Tool_Completion_Particle.plist");
    parent->addChild(effect, shaadi::kCelebrationZOrder);
    effect->setPosition(position);
}

} // namespace shaadi
