#pragma once

#include "core/Math.h"
#include "scene/Sprite.h"

#include <functional>
#include <string>

namespace shaadi::javaside {

// What the stand-in's overlays are drawn with: plain boxes and text, as a
// phone's own screens would draw them, not the game's art.
stage::RefPtr<stage::ColorLayer> box(stage::Rect r, stage::Color4B colour);
void addText(stage::Node* parent, const std::string& text, stage::Vec2 at, float size,
             stage::Color4B colour = {255, 255, 255, 255});

// Makes `root` modal while it is shown: it takes every touch (told where
// each one ends) and every key (told of the back key, Escape on the desktop).
void makeModal(stage::Node* root, std::function<void(stage::Vec2 point)> touchEnded,
               std::function<void()> back);

} // namespace shaadi::javaside
