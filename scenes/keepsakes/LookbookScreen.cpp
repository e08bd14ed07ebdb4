/*
 * Opens the lookbook as a screen of its own and leads back to where it was opened from. The way
 * back is kept in gComeBackTo, because a scene factory takes no arguments; it has to be set before
 * the scene is made, as init() reads it. The book reports wearing and closing through its events,
 * and the screen does the changing of scenes.
 */
#include "scenes/keepsakes/LookbookScreen.h"

#include "app/Helpers.h"
#include "events/EventDispatcher.h"
#include "events/Listener.h"
#include "runtime/Director.h"
#include "scenes/keepsakes/Looks.h"
#include "scenes/menus/LevelScreen.h"

namespace shaadi {
namespace {

SceneFactory gComeBackTo;

SceneFactory comeBackTarget() {
    // Nothing set yet means the level select.
    return gComeBackTo ? gComeBackTo : SceneFactory(LevelScreen::createScene);
}

} // namespace

stage::Sprite* addLookbookButton(GameLayer* screen, stage::Vec2 at, SceneFactory comeBackTo,
                                 const char* image) {
    stage::Sprite* button = createSprite(screen, image, at, 0, 1, 1);
    button->setName("lookbookButton");
    auto listener = stage::TouchListener::create();
    listener->swallowTouches = true;
    listener->onBegan = [screen, button, comeBackTo](stage::Touch& touch) {
        const stage::Vec2 local = button->parent()->convertToNodeSpace(touch.location);
        // Returning false leaves the touch to others: outside the button, while the screen is
        // leaving, or while the button is busy.
        if (!button->boundingBox().contains(local) || screen->isLeaving() || isBusy(button))
            return false;
        TapSound();
        TapEffect(button);
        gComeBackTo = comeBackTo;
        screen->leaveTo(LookbookScreen::createScene, 0.3);
        return true;
    };
    stage::Director::instance().eventDispatcher().addListener(listener, button);
    return button;
}

void LookbookScreen::openFrom(SceneFactory comeBackTo) {
    gComeBackTo = std::move(comeBackTo);
    stage::Director::instance().replaceScene(createScene(), 0.3);
}

bool LookbookScreen::init() {
    if (!SceneBase::init())
        return false;
    Enable_Keyback();
    setBackTarget(comeBackTarget());
    keepsakes::LookbookBook::Events events;
    events.wear = [this](const keepsakes::Look& look) {
        if (!isLeaving())
            keepsakes::wearAgain(look);
    };
    events.close = [this] { leaveTo(comeBackTarget(), 0.3); };
    auto made = keepsakes::LookbookBook::create(keepsakes::LookbookBook::Mode::browse, events);
    book = made.get();
    addChild(made);
    return true;
}

void LookbookScreen::onBackKey() {
    // Back goes one step at a time: first it closes a large look, then it leaves.
    if (book->isShowingLook())
        book->closeLook();
    else
        leaveTo(comeBackTarget(), 0.3);
}

} // namespace shaadi
