#pragma once

#include "core/Math.h"
#include "scene/Sprite.h"

#include <string>

namespace shaadi {

// The small jobs every screen does the same way.

// A new image node as a child of `parent` at z-order `zOrder`; the parent owns it.
stage::Sprite* createSprite(stage::Node* parent, const std::string& imageName, stage::Vec2 position,
                            unsigned int zOrder, float scaleX, float scaleY);

// A file name from a pattern with one %d: ("main_Dressup_%d.png", 3) gives
// "main_Dressup_3.png".
std::string numberedName(const char* pattern, int n);

// The tap sound, once.
void TapSound();
// A named sound effect, once, at pitch 1, centred, full gain.
void playSound(const std::string& soundName);
// The bounce of a touched button: whatever it was doing, it ends at scale 1.
void TapEffect(stage::Node* node);
// A node is busy while it runs any action (a bounce, a scale-in, a glide):
// buttons and thumbnails ignore touches meanwhile.
inline bool isBusy(const stage::Node* node) {
    return node->numberOfRunningActions() > 0;
}
// The celebration of a finished tool (false) or a finished stage (true),
// above everything else of `parent`.
void setParticle(stage::Node* parent, stage::Vec2 position, bool phaseComplete);

// Z-order of the celebration effects: above every other child.
inline constexpr int kCelebrationZOrder = 1000;

} // namespace shaadi
