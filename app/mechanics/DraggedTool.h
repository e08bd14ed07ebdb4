#pragma once

#include "core/Math.h"
#include "scene/Sprite.h"

#include <functional>

namespace shaadi {

// A tool the player carries with the finger: the spa's tools, the haldi
// bottle, bowl and spoon, the mehndi cone. While it is in hand its home (the
// picture on the panel or the table) is hidden and the picture in hand
// follows the finger; put back, the picture glides home (taking its time, a
// lock while it moves) and the home shows again.
//
//   DraggedTool cone(usedCone, DraggedTool::HideHome::ByScale);
//   cone.pick(coneRestSprite, touchPoint);
//   cone.follow(touchPoint);
//   cone.putBack(coneRestSprite->position(), 0.3);
class DraggedTool {
public:
    // How the home makes room for the picture in hand.
    enum class HideHome { ByScale, ByVisibility };

    DraggedTool() = default;
    // `picture` is the scene's node that shows the tool in hand; it stays
    // hidden while no tool is held.
    DraggedTool(stage::Sprite* picture, HideHome hide);

    // Takes the tool shown by `home` (none: a tool without a picture of its
    // own): the home hides unless `hideHome` is false, and the picture shows
    // at `at`.
    void pick(stage::Node* home, stage::Vec2 at, bool hideHome = true);
    void follow(stage::Vec2 at);
    // The tool leaves the hand at once; the picture glides to `to` in
    // `seconds`, then the home shows again, the picture hides and `arrived`
    // runs. The glide remembers its home: a tool picked meanwhile is another
    // tool's business.
    void putBack(stage::Vec2 to, double seconds, std::function<void()> arrived = {});
    // Back at once, without a glide.
    void putBackAtOnce();
    // The tool's job is done: it leaves the hand, the picture hides, and the
    // home shows again unless `showHome` is false (its picture went
    // elsewhere: a slice onto an eye).
    void finish(bool showHome = true);

    bool inHand() const { return home_ != nullptr || held_; }
    // The picture is still on its way home, or playing a tool's scripted move.
    bool isMoving() const;
    stage::Sprite* picture() const { return picture_; }
    // The home of the tool in hand; none when no tool is held.
    stage::Node* home() const { return home_; }

private:
    void showHome(stage::Node* home) const;
    void hideHome(stage::Node* home) const;
    void release();

    stage::Sprite* picture_ = nullptr;
    HideHome hide_ = HideHome::ByScale;
    stage::Node* home_ = nullptr;
    bool held_ = false;
};

} // namespace shaadi
