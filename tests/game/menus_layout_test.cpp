// The menus' art where the menus put it: touch targets apart and big enough,
// the poster's close button on its frame, the more-games icon in its window.
#include "GameTest.h"
#include "LayoutChecks.h"
#include "scenes/menus/LevelScreen.h"
#include "scenes/menus/MainScreen.h"
#include "scenes/menus/WebPoster.h"
#include "scenes/menus/moregame.h"

#include <string>

using namespace shaadi;
using namespace layout;
using stage::Vec2;

class MenusLayoutTest : public GameTest {
protected:
    // Asks the harness for nodes by the type's kClassName and takes the first. The cast is
    // unchecked and a missing node gives null, so the tests assert on the result before using it.
    template <class T> T* firstOf() {
        const auto found = harness.findByType(T::kClassName);
        return found.empty() ? nullptr : static_cast<T*>(found.front());
    }
    // The title once its buttons have flown in, at rest.
    MainScreen* enterTitle() {
        launch();
        show(MainScreen::createScene());
        harness.advance(1.2);
        auto* title = static_cast<MainScreen*>(harness.layer());
        // Pulse and tilt change a button's box. With the actions stopped and rotation and scale
        // reset, the measured boxes do not depend on the moment at which the clock stopped.
        for (stage::Sprite* button : {title->playButton, title->soundButton}) {
            button->stopAllActions();
            button->setRotation(0);
            button->setScale(1);
        }
        return title;
    }
};

// Thumbnails pulse up to 1.05.
TEST_F(MenusLayoutTest, LevelThumbnailsAndTheMenuStayApartOnScreenEvenWhenPulsing) {
    launch();
    show(LevelScreen::createScene());
    auto* levels = static_cast<LevelScreen*>(harness.layer());
    // The menu button goes in first, so the overlap check at the end sets it against the
    // thumbnails as well as those against each other.
    NamedBoxes boxes = {{"menu", boxOf(levels->menuButton)}};
    const stage::Size size = levels->thumbs[0]->contentSize();
    for (int level = 1; level <= LevelScreen::kLevels; ++level) {
        stage::Sprite* thumb = levels->thumbs[static_cast<size_t>(level - 1)];
        // Measured at rest, because the pulse is added below by growing the box to 1.05. A
        // thumbnail caught in mid-pulse would have it counted twice.
        thumb->setScale(1);
        const Box box = boxOf(thumb);
        EXPECT_TRUE(box.x0 >= 0 && box.x1 <= 768) << "thumbnail " << level << " " << box;
        EXPECT_TRUE(box.touchable()) << "thumbnail " << level;
        EXPECT_EQ(thumb->contentSize(), size) << "thumbnails alike";
        const stage::Size badge = levels->badges[static_cast<size_t>(level - 1)]->contentSize();
        EXPECT_TRUE(badge.width < size.width && badge.height < size.height);
        boxes.emplace_back("thumbnail " + std::to_string(level), box.grown(1.05f));
    }
    expectApart(boxes);
}

TEST_F(MenusLayoutTest, TitleButtonsStandApart) {
    MainScreen* title = enterTitle();
    moregame* more = firstOf<moregame>();
    ASSERT_NE(more, nullptr);
    expectApart({{"play", boxOf(title->playButton)},
                 {"sound", boxOf(title->soundButton)},
                 {"more games", boxOf(more->moreButton)}});
}

TEST_F(MenusLayoutTest, ThePostersCloseButtonLiesOnThePosterItCloses) {
    enterTitle();
    WebPoster* poster = firstOf<WebPoster>();
    ASSERT_NE(poster, nullptr);
    const Box close = boxOf(poster->closeButton);
    EXPECT_TRUE(close.inside(Box::of({{0, 0}, poster->posterSprite->contentSize()})));
    // The poster seen from inside: its own picture at its own centre.
    auto inPoster = stage::Sprite::create(poster->posterSprite->imageName());
    // Placed at half its size, the picture covers 0, 0 to its width and height, the same
    // coordinates in which the close button's box is given.
    inPoster->setPosition(poster->posterSprite->contentSize().width / 2,
                          poster->posterSprite->contentSize().height / 2);
    // The upper edges lie just past the last pixel, hence the minus one: a box from 10 to 50 is
    // sampled at 10 and at 49.
    for (Vec2 corner : {Vec2{close.x0, close.y0}, Vec2{close.x1 - 1, close.y0},
                        Vec2{close.x0, close.y1 - 1}, Vec2{close.x1 - 1, close.y1 - 1}})
        EXPECT_TRUE(opaqueAt(inPoster.get(), corner, 250)) << corner.x << ", " << corner.y;
}

// The title layer is squeezed to 0.8 and the scene to 0.89: the dim picture
// must still reach past both screen edges.
TEST_F(MenusLayoutTest, ThePostersDimCoversTheSqueezedScreen) {
    enterTitle();
    WebPoster* poster = firstOf<WebPoster>();
    ASSERT_NE(poster, nullptr);
    const stage::Size dim = poster->dimSprite->contentSize();
    EXPECT_GE(dim.width, 768);
    // Both squeezes act on the height alone, so the width above is compared unscaled. Together
    // they leave 0.712 of the height: a picture 1439 high still covers 1024, one of 1438 does not.
    EXPECT_GE(dim.height * 0.8f * 0.89f, 1024);
}

TEST_F(MenusLayoutTest, TheMoreGamesIconShowsThroughItsButtonsWindow) {
    enterTitle();
    moregame* more = firstOf<moregame>();
    ASSERT_NE(more, nullptr);
    stage::Sprite* icon = more->iconSprites.front();
    const Box window = boxOf(icon);
    const stage::Size button = more->moreButton->contentSize();
    EXPECT_TRUE(window.inside(Box::of({{0, 0}, button})));
    // A second sprite of the button's picture alone, without the icon. In the button's own
    // coordinates the icon's position can be looked up in it directly.
    auto inButton = stage::Sprite::create(more->moreButton->imageName());
    inButton->setPosition(button.width / 2, button.height / 2);
    EXPECT_EQ(alphaUnder(inButton.get(), icon->position()), 0) << "the window is clear";
    // The frame overlaps the icon's edges all round.
    const Vec2 c = icon->position();
    // Samples the middle of each side, one unit inside the icon: for an icon from 20 to 80, at 21
    // and 79. Clear at the centre and opaque here means no gap shows between icon and frame.
    for (Vec2 edge : {Vec2{window.x0 + 1, c.y}, Vec2{window.x1 - 1, c.y}, Vec2{c.x, window.y0 + 1},
                      Vec2{c.x, window.y1 - 1}})
        EXPECT_TRUE(opaqueAt(inButton.get(), edge, 250)) << edge.x << ", " << edge.y;
}
