/*
 * Builds a button with turning rays and a game icon behind its face, then swaps the icon's picture
 * on a timer. The timer moves iconIndex, and a touch on the icon uses the same index to pick the
 * link, so iconImages and iconLinks must match entry for entry.
 */
#include "scenes/menus/moregame.h"

#include "actions/Actions.h"
#include "app/GrownUps.h"
#include "app/Helpers.h"
#include "app/JavaSide.h"
#include "app/mechanics/Layout.h"

namespace shaadi {

bool moregame::init() {
    if (!OwnListenerLayer::init())
        return false;
    addOwnTouchListener(false);
    const NodeRow<moregame> button[] = {{&moregame::moreButton, "moreGame_btn.png", {109, 597}}};
    placeNodes(this, this, button);
    // Rays and icon share z-order -1 under the button, so the rays are added first to stay beneath
    // the icon.
    addRays();
    // This first tick comes before there is an icon: it only counts.
    create_playarea();
    iconImages = {"icon5.png"};
    addIcon();
    iconLinks = {shaadi::kCrossPromoStoreUrl};
    schedule([this](float) { create_playarea(); }, "create_playarea", kTickSeconds);
    return true;
}

void moregame::addRays() {
    const stage::Size button = moreButton->contentSize();
    raysSprite = createSprite(moreButton, "moreGame_btnRays.png",
                              {button.width * 0.5f, button.height * 0.5f}, 0, 1.0f, 1.0f);
    raysSprite->setLocalZOrder(-1);
    raysSprite->runAction(stage::repeatForever(stage::rotateBy(2.0, -360)));
}

void moregame::addIcon() {
    auto icon = stage::Sprite::create(iconImages.front());
    moreButton->addChild(icon, -1);
    icon->setPosition({66, 91});
    iconSprites.push_back(icon.get());
}

void moregame::create_playarea() {
    // The call in init leaves the count at 1, so the first change comes after four scheduled ticks
    // (2 s), later ones after five.
    if (++tickCount < kTicksPerIcon)
        return;
    tickCount = 0;
    if (iconImages.empty() || iconSprites.empty())
        return;
    // With a single image the index goes 0, 1, back to 0, and the same picture is set again.
    if (++iconIndex == static_cast<int32_t>(iconImages.size()))
        iconIndex = 0;
    iconSprites.front()->setImage(iconImages[static_cast<size_t>(iconIndex)]);
}

// The touch is claimed but not swallowed: the title screen hears it too.
bool moregame::onTouchBegan(stage::Touch&) {
    if (iconSprites.empty())
        return true;
    // The icon's box is in the button's space, so the layer's touch point goes there through world
    // space.
    const stage::Vec2 inButton = moreButton->convertToNodeSpace(convertToWorldSpace(touchPoint));
    if (iconSprites.front()->boundingBox().contains(inButton)) {
        TapSound();
        openLinkForGrownUps(iconLinks[static_cast<size_t>(iconIndex)]);
    }
    return true;
}

} // namespace shaadi
