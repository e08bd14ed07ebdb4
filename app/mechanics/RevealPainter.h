#pragma once

#include "core/Color.h"
#include "core/Math.h"
#include "scene/Canvas.h"
#include "scene/Sprite.h"

#include <functional>
#include <initializer_list>
#include <span>
#include <vector>

namespace shaadi {

// Painting by revealing: the finished picture (a mask on the face, the
// mehndi design, the groom covered in haldi) lies on the screen from the
// start, covered by an off-screen canvas that holds a copy of the unfinished
// one. The finger erases the copy along its path with a brush, and invisible
// markers on fixed check points measure how much has been painted.
//
//   RevealPainter painter(this, kConeBrush, kHandPoints);
//   painter.copy({limbSprite});                    // cover the design
//   painter.stroke(previous, current, {0, 45});    // a move of the cone
//   painter.collectAlongStroke(squareAround(cone, 40), [this] { designComplete(); });
class RevealPainter {
public:
    struct Brush {
        const char* image = "fire.png";
        // The scale of the brush node on the stage, and of each stamp.
        float scale = 1;
        float stampScale = 1;
        // How a stamp erases: (zero, zero) clears its whole rectangle,
        // (zero, one-minus-source-alpha) erases through the picture's alpha.
        stage::BlendFunc blend =
            stage::BlendFunc::of(stage::BlendFactor::Zero, stage::BlendFactor::Zero);
        // The z-order of the canvas among the layer's children.
        int canvasZ = 0;
        // Markers stand this far from their check points.
        stage::Vec2 markerLift;
    };

    RevealPainter() = default;
    // Builds on `layer`: the canvas over the window at the window centre, so
    // that its points coincide with design points (its pixels are the
    // frame's, as many as it covers on screen); the brush parked far off
    // screen at z-order -1; one hidden marker per check point at z-order 10.
    RevealPainter(stage::Node* layer, Brush brush, std::span<const stage::Vec2> checkPoints);

    // Covers the picture afresh with copies of `pictures`, drawn where they stand.
    void copy(std::initializer_list<stage::Node*> pictures);
    // Erases from `current` back to `previous` (the layer's space), one stamp
    // per point of distance, each `offset` away from the path. A move of
    // length 0 erases nothing.
    void stroke(stage::Vec2 previous, stage::Vec2 current, stage::Vec2 offset = {});
    // Where the last stamp went (the layer's space); far off screen before
    // the first.
    stage::Vec2 lastStamp() const { return lastStamp_; }
    // Collects, in order, the markers standing inside `area` (the layer's
    // space); each counts once. When the last one is collected, every marker
    // comes back and the count starts again from 0 before `complete` runs, so
    // markers that the same pass collects afterwards count towards the next
    // round.
    void collect(const stage::Rect& area, const std::function<void()>& complete);
    // Collects along the last stroke: `area` stands where it reaches at the
    // stroke's current point and travels with the stamps, through each place
    // a stamp went, from the previous point on to the current one. Only
    // where the stroke painted counts: a move of length 0 collects nothing.
    void collectAlongStroke(const stage::Rect& area, const std::function<void()>& complete);
    // Every marker back, the count at 0.
    void resetMarkers();
    // The whole copy erased: the finished picture shows.
    void clear();

    int collected() const { return collected_; }
    int markerCount() const { return static_cast<int>(markers_.size()); }
    const std::vector<stage::Sprite*>& markers() const { return markers_; }
    stage::Canvas* canvas() const { return canvas_; }
    stage::Sprite* brush() const { return brush_; }

    // The square of side 2 `halfSide` centred on `centre`.
    static stage::Rect squareAround(stage::Vec2 centre, float halfSide);

private:
    stage::Node* layer_ = nullptr;
    stage::Canvas* canvas_ = nullptr;
    stage::Sprite* brush_ = nullptr;
    // The k-th stamp of a stroke, made the first time a stroke needs it.
    stage::Sprite* stamp(size_t k);
    // The brush clears its whole square: (zero, zero).
    bool clears() const;
    stage::Size stampSize() const;
    // Puts the next stamp of the pool at `at`, `share` of its size on each
    // axis; returns how many are in use.
    size_t placeStamp(stage::Vec2 at, stage::Vec2 share, size_t used);
    size_t placeWhatTheStampAdds(stage::Vec2 at, stage::Vec2 before, size_t used);
    void collectAmong(const std::vector<stage::Sprite*>& markers, const stage::Rect& area,
                      const std::function<void()>& complete);
    // The first `used` stamps of the pool under `stamps_`, and no others.
    void attachStamps(size_t used);

    Brush stampBrush_;
    // A stroke's stamps, children of one node that is drawn straight into the
    // canvas in one batch; never part of the scene.
    stage::RefPtr<stage::Node> stamps_;
    std::vector<stage::RefPtr<stage::Sprite>> stampPool_;
    size_t attachedStamps_ = 0;
    std::vector<stage::Sprite*> markers_;
    stage::Vec2 lastStamp_;
    // Where the last stroke's stamps went (the layer's space), the first on
    // its current point.
    std::vector<stage::Vec2> strokeStamps_;
    int collected_ = 0;
};

} // namespace shaadi
