/*
 * Carries one picture sprite through three states: hidden, in hand and gliding home. pick fills
 * home_ and held_; putBack and finish both empty them through release, so each copies the home
 * first to show it afterwards.
 */
#include "app/mechanics/DraggedTool.h"

#include "actions/Actions.h"

namespace shaadi {

DraggedTool::DraggedTool(stage::Sprite* picture, HideHome hide) : picture_(picture), hide_(hide) {
    picture_->setVisible(false);
}

void DraggedTool::pick(stage::Node* home, stage::Vec2 at, bool hideHome) {
    home_ = home;
    // Kept apart from home_, so a tool picked with a null home still counts as in hand.
    held_ = true;
    if (home && hideHome)
        this->hideHome(home);
    picture_->setPosition(at);
    picture_->setVisible(true);
}

void DraggedTool::follow(stage::Vec2 at) {
    picture_->setPosition(at);
}

void DraggedTool::putBack(stage::Vec2 to, double seconds, std::function<void()> arrived) {
    stage::Node* home = home_;
    release();
    stage::Sprite* picture = picture_;
    // The closing step reads hide_ through `this`, so the DraggedTool must stay alive and in place
    // until the glide ends.
    picture_->runAction(stage::sequence({
        stage::moveTo(seconds, to),
        stage::callFunc([this, home, picture, arrived = std::move(arrived)] {
            showHome(home);
            picture->setVisible(false);
            if (arrived)
                arrived();
        }),
    }));
}

void DraggedTool::putBackAtOnce() {
    finish(true);
}

void DraggedTool::finish(bool showHomeAgain) {
    stage::Node* home = home_;
    release();
    // Drops a running glide together with its closing step, so that glide's `arrived` does not
    // run.
    picture_->stopAllActions();
    picture_->setVisible(false);
    if (showHomeAgain)
        showHome(home);
}

bool DraggedTool::isMoving() const {
    return picture_ && picture_->numberOfRunningActions() > 0;
}

void DraggedTool::release() {
    home_ = nullptr;
    held_ = false;
}

void DraggedTool::showHome(stage::Node* home) const {
    if (!home)
        return;
    // Restores scale 1, whatever the scale was before hiding.
    if (hide_ == HideHome::ByScale)
        home->setScale(1);
    else
        home->setVisible(true);
}

void DraggedTool::hideHome(stage::Node* home) const {
    if (hide_ == HideHome::ByScale)
        home->setScale(0);
    else
        home->setVisible(false);
}

} // namespace shaadi
