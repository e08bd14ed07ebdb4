/*
 * Lays a veil and a sliding poster over the parent screen until the poster is closed. init fills
 * the image list, builds the nodes and starts the slide in; a tap then either opens the poster's
 * link by way of the grown-ups' check or slides it away. The number kept in settings picks both
 * image and link, so posterImages and posterLinks must match in length and order.
 */
#include "scenes/menus/WebPoster.h"

#include "actions/Actions.h"
#include "app/GameState.h"
#include "app/GrownUps.h"
#include "app/Helpers.h"
#include "app/JavaSide.h"
#include "app/mechanics/Layout.h"
#include "services/Services.h"
#include "services/Settings.h"

namespace shaadi {

namespace {

constexpr stage::Vec2 kOnScreen{384, 512};
// Same x and 1024 higher, so the poster drops straight down and leaves straight up.
constexpr stage::Vec2 kOffScreen{384, 1536};
// The veil over the screen under the poster.
constexpr uint8_t kVeilOpacity = 150;

stage::Settings* settings() {
    return stage::services().settings;
}

} // namespace

bool WebPoster::init() {
    if (!OwnListenerLayer::init())
        return false;
    addOwnKeyListener(1.0f);
    addOwnTouchListener(true);
    enableEventDispatch();

    // A veil darkens the screen while the poster, hidden off screen, waits
    // to slide in.
    posterImages = {"Banner2.png"};
    // posterImages must be filled before this, since the row indexes it and keeps a pointer into
    // its string until placeNodes has run.
    const NodeRow<WebPoster> rows[] = {
        {&WebPoster::dimSprite, "Black_bg.png", kOnScreen, 0, {1, 1}, kVeilOpacity},
        {.member = &WebPoster::posterSprite,
         .image = posterImages[currentPoster()].c_str(),
         .position = kOffScreen,
         .visible = false},
    };
    placeNodes(this, this, rows);
    // A child of the poster, so it travels along and its position is in the poster's own
    // coordinates.
    const NodeRow<WebPoster> onPoster[] = {{&WebPoster::closeButton, "close.png", {607, 853}}};
    placeNodes(this, posterSprite, onPoster);
    for (stage::Sprite* sprite : {dimSprite, posterSprite, closeButton})
        sprite->setGlobalZOrder(kGlobalZOrder);
    posterSprite->runAction(stage::sequence(
        {stage::show(), stage::easeBackInOut(stage::moveTo(kSlideInSeconds, kOnScreen))}));

    posterLinks = {shaadi::kCrossPromoStoreUrl};
    return true;
}

size_t WebPoster::currentPoster() const {
    const int stored = settings()->getInt(shaadi::kPosterNo);
    // With one image only 0 is valid; a stored -1 or 1 falls back to 0.
    if (stored < 0 || static_cast<size_t>(stored) >= posterImages.size())
        return 0;
    return static_cast<size_t>(stored);
}

// Every touch is claimed and swallowed: nothing under the poster reacts.
bool WebPoster::onTouchBegan(stage::Touch&) {
    // The close button's box is in poster space, so the touch goes there through world space. It
    // is tested before the poster, which lies under it and would otherwise open the link.
    const stage::Vec2 inPoster = posterSprite->convertToNodeSpace(convertToWorldSpace(touchPoint));
    if (closeButton->boundingBox().contains(inPoster)) {
        TapSound();
        slideAway();
    } else if (posterSprite->boundingBox().contains(touchPoint)) {
        TapSound();
        openLinkForGrownUps(posterLinks[currentPoster()]);
    }
    return true;
}

void WebPoster::slideAway() {
    posterSprite->runAction(
        stage::sequence({stage::easeBackInOut(stage::moveTo(kSlideOutSeconds, kOffScreen)),
                         stage::callFunc([this] { advancePosterNumber(); })}));
    // Runs on the layer alongside the poster's slide and has to outlast it: removed earlier, the
    // layer would take the pending number change with it.
    runAction(stage::sequence({stage::delay(kRemoveAfterSeconds), stage::removeSelf()}));
}

// The next poster for the next visit, back to the first after the last.
void WebPoster::advancePosterNumber() {
    stage::Settings* s = settings();
    size_t next = currentPoster() + 1;
    // With one link, 0 + 1 equals the size and wraps to 0.
    if (next == posterLinks.size())
        next = 0;
    s->setInt(shaadi::kPosterNo, static_cast<int>(next));
    s->flush();
}

} // namespace shaadi
