/*
 * Works out which part of an image a percentage bar shows, as fractions of its size, and draws
 * nothing itself. The setters clamp midpoint, rate and percentage as they come in, so shownPart()
 * runs each axis through span() without range checks of its own.
 */
#include "scene/ProgressBar.h"

#include "scene/NodeVisitor.h"

#include <algorithm>

namespace stage {
namespace {
Vec2 clamp01(Vec2 v) {
    return {std::clamp(v.x, 0.f, 1.f), std::clamp(v.y, 0.f, 1.f)};
}

// The shown span of one axis: its length follows the percentage as far as
// the change rate says, and it grows from the midpoint outwards.
void span(float midpoint, float rate, float fraction, float& start, float& length) {
    length = 1 - rate * (1 - fraction);
    // With midpoint 0.5, rate 1 and 25 percent, length is 0.25 and start 0.375, which leaves 0.375
    // on the far side; with midpoint 0, start is 0.
    start = midpoint * (1 - length);
}
} // namespace

ProgressBar::ProgressBar(SpritePtr sprite) : sprite_(std::move(sprite)) {
    setAnchorPoint({0.5f, 0.5f});
    if (sprite_)
        setContentSize(sprite_->contentSize());
}

RefPtr<ProgressBar> ProgressBar::create(SpritePtr sprite) {
    return RefPtr<ProgressBar>::adopt(new ProgressBar(std::move(sprite)));
}

RefPtr<ProgressBar> ProgressBar::create(const std::string& imageName) {
    return create(Sprite::create(imageName));
}

void ProgressBar::accept(NodeVisitor& visitor) {
    visitor.visit(*this);
}

void ProgressBar::setMidpoint(Vec2 m) {
    midpoint_ = clamp01(m);
}

void ProgressBar::setBarChangeRate(Vec2 rate) {
    rate_ = clamp01(rate);
}

void ProgressBar::setPercentage(float percent) {
    percentage_ = std::clamp(percent, 0.f, 100.f);
}

const std::string& ProgressBar::imageName() const {
    static const std::string none;
    // The static string outlives the call, so the returned reference stays valid without a sprite.
    return sprite_ ? sprite_->imageName() : none;
}

Rect ProgressBar::shownPart() const {
    const float fraction = percentage_ / 100;
    Rect part;
    span(midpoint_.x, rate_.x, fraction, part.origin.x, part.size.width);
    span(midpoint_.y, rate_.y, fraction, part.origin.y, part.size.height);
    return part;
}

} // namespace stage
