#pragma once

#include "core/Math.h"
#include "runtime/Director.h"
#include "scene/Sprite.h"

#include <cstdint>
#include <span>

namespace shaadi {

// Where nodes wait off screen until they are used.
inline constexpr stage::Vec2 kParkedOffScreen{100000, 100000};

// A control's opacity is its enabled flag: it answers only at full opacity;
// dimmed, it is shown but does not answer (an arrow at the end of its pages,
// a tool whose turn has not come).
inline constexpr uint8_t kEnabledOpacity = 255;
inline constexpr uint8_t kDimmedOpacity = 150;

// The design frame stands upright (768 x 1024) unless the window is wider
// than tall; then it lies on its side (1024 x 768).
inline bool windowIsTall() {
    const stage::Size size = stage::Director::instance().visibleSize();
    return size.height > size.width;
}
// The frame's centre, where the full-screen pictures and canvases stand.
inline stage::Vec2 frameCentre() {
    return windowIsTall() ? stage::Vec2{384, 512} : stage::Vec2{512, 384};
}

// A screen's layout as data: one row per image node, in the order the
// screen adds them (later rows draw over earlier rows of the same z-order).
//
//   const NodeRow<Haldi_View> kTable[] = {
//       {&Haldi_View::tableSprite, "haldiTable.png", {382, 361}},
//       {&Haldi_View::panelSprite, "Lag_panel.png", {385, 106}, Z::Panel, {1, 2}},
//   };
//   placeNodes(this, this, kTable);
//
// A row without a member places a node that the screen never refers to.
template <class Screen> struct NodeRow {
    stage::Sprite* Screen::*member = nullptr;
    const char* image = "";
    stage::Vec2 position;
    int z = 0;
    stage::Vec2 scale{1, 1};
    uint8_t opacity = 255;
    bool visible = true;
};

// Adds one image node per row to `parent` and stores each in its member.
template <class Screen>
void placeNodes(Screen* screen, stage::Node* parent, std::span<const NodeRow<Screen>> rows) {
    for (const NodeRow<Screen>& row : rows) {
        auto sprite = stage::Sprite::create(row.image);
        parent->addChild(sprite, row.z);
        sprite->setPosition(row.position);
        sprite->setScale(row.scale.x, row.scale.y);
        sprite->setOpacity(row.opacity);
        sprite->setVisible(row.visible);
        if (row.member)
            screen->*row.member = sprite.get();
    }
}

template <class Screen, size_t N>
void placeNodes(Screen* screen, stage::Node* parent, const NodeRow<Screen> (&rows)[N]) {
    placeNodes(screen, parent, std::span<const NodeRow<Screen>>(rows, N));
}

} // namespace shaadi
