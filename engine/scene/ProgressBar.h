#pragma once

#include "scene/Sprite.h"

namespace stage {

// A bar over an image, anchored at its centre like a sprite, showing a
// percentage (0..100) of the image from the midpoint outwards. The change
// rate says per axis how much the percentage shrinks the shown part
// (0 on an axis: that axis is always whole; 1: it follows the percentage).
class ProgressBar : public Node {
public:
    // The only kind the game uses; a radial bar is not provided.
    enum class Type { Bar };

    static RefPtr<ProgressBar> create(const std::string& imageName);
    static RefPtr<ProgressBar> create(SpritePtr sprite);

    const char* typeName() const override { return "ProgressBar"; }
    void accept(NodeVisitor& visitor) override;

    void setType(Type t) { type_ = t; }
    Type type() const { return type_; }
    // Where the bar grows from, in 0..1 of the image: (0, 0.5) with a change
    // rate of (1, 0) grows from the left edge.
    void setMidpoint(Vec2 m);
    Vec2 midpoint() const { return midpoint_; }
    void setBarChangeRate(Vec2 rate);
    Vec2 barChangeRate() const { return rate_; }
    void setPercentage(float percent);
    float percentage() const { return percentage_; }

    Sprite* sprite() const { return sprite_.get(); }
    const std::string& imageName() const;
    // The part of the image shown now, in 0..1 of its size (origin
    // bottom-left).
    Rect shownPart() const;

protected:
    explicit ProgressBar(SpritePtr sprite);

private:
    SpritePtr sprite_;
    Type type_ = Type::Bar;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1, 1};
    float percentage_ = 0;
};

using ProgressBarPtr = RefPtr<ProgressBar>;

} // namespace stage
