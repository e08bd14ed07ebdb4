// The four ceremony screens played through the harness: the ring memory
// game, the gajra, the mandap and the invitation card.
#include "GameTest.h"
#include "app/GameState.h"
#include "scenes/ceremonies/EngagementView.h"
#include "scenes/ceremonies/GajaraView.h"
#include "scenes/ceremonies/Invitationview.h"
#include "scenes/ceremonies/MandapDecoration.h"
#include "scenes/menus/LevelScreen.h"
#include "services/Audio.h"
#include "services/Settings.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace shaadi;

using stage::Vec2;

// Drives the four ceremony screens by touches, keys and steps of harness time, then reads the
// screens' own fields, the scene name and the sounds played. Each group of tests has a fixture
// that holds a pointer to its screen, filled by enter(), and helpers that touch a sprite by its
// number. Time moves where a test or helper calls harness.advance, so the sums of those steps
// place each touch just inside or just past a lock. Sounds serve as evidence: a burst marks an
// accepted choice or a won game, a tap a button that answered.
class CeremonyTest : public GameTest {
protected:
    // The screen as the level select opens it, ready for touches.
    template <class View> View* enter() {
        // A test may enter several screens in turn: the app is launched for the first one only,
        // and later calls just replace the scene. Pointers into the earlier screen must not be
        // used after that.
        if (!harness.app())
            launch();
        show(View::createScene());
        // The cast is unchecked, so View has to be the class whose createScene was just shown.
        return static_cast<View*>(harness.layer());
    }

    // The count runs on through the whole test, so a test either expects the total since its start
    // or compares with a count taken before the touch.
    size_t bursts() const { return effectsNamed("particle 1.mp3"); }
    size_t taps() const { return effectsNamed("tap.mp3"); }
};

// ---- every screen: the way back -------------------------------------------------

TEST_F(CeremonyTest, TheMenuButtonAndBackLeadToTheLevelSelect) {
    struct Case {
        const char* name;
        // Each entry returns its own screen type as a SceneBase, which is enough here because the
        // menu button is reached through the base class.
        std::function<SceneBase*()> open;
    };
    const Case cases[] = {
        {"EngagementView", [this] { return enter<EngagementView>(); }},
        {"GajaraView", [this] { return enter<GajaraView>(); }},
        {"MandapDecoration", [this] { return enter<MandapDecoration>(); }},
        {"Invitationview", [this] { return enter<Invitationview>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneBase* screen = c.open();
        EXPECT_EQ(harness.sceneName(), c.name);
        const size_t tapsBefore = taps();
        tapOn(screen->menuButton);
        EXPECT_EQ(taps(), tapsBefore + 1);
        harness.advance(1.1);
        EXPECT_EQ(harness.sceneName(), "LevelScreen");

        // The first half left the screen, so it is opened anew; the pointer from the first visit
        // is not used again.
        c.open();
        harness.key(stage::KeyCode::Menu);
        // The same 1.1 s that leaving takes, so that a Menu key which did lead away would show in
        // the scene name.
        harness.advance(1.1);
        EXPECT_EQ(harness.sceneName(), c.name) << "only back leaves";
        harness.back();
        harness.advance(1.1);
        EXPECT_EQ(harness.sceneName(), "LevelScreen");
    }
}

TEST_F(CeremonyTest, ThumbnailsOneFourSixAndSevenOpenTheirCeremonies) {
    launch();
    // Thumbnails 6 and 7 need their unlock flags, set before the level select is created; 1 and 4
    // are opened without one.
    for (int level : {6, 7})
        harness.settings().setBool(shaadi::videoUnlockKey(level), true);
    const std::pair<int, const char*> cases[] = {
        {1, "MandapDecoration"}, {4, "GajaraView"}, {6, "Invitationview"}, {7, "EngagementView"}};
    for (const auto& [level, name] : cases) {
        show(LevelScreen::createScene());
        auto* levels = static_cast<LevelScreen*>(harness.layer());
        harness.advance(0.5);
        // Thumbnails are numbered from 1 and stored from 0: thumbnail 7 is thumbs[6].
        tapOn(levels->thumbs[static_cast<size_t>(level - 1)]);
        harness.advance(1.2);
        EXPECT_EQ(harness.sceneName(), name) << "thumbnail " << level;
    }
}

// ---- the ring memory game ----------------------------------------------------------

class RingTest : public CeremonyTest {
protected:
    EngagementView* ring = nullptr;
    void enterRing() { ring = enter<EngagementView>(); }
    // Adds no waiting of its own, unlike the helpers of the same name for the gajra and the
    // mandap, so a test can touch two cards in a row or pick its own moment within the lock.
    void turn(int card) { tapOn(ring->covers[static_cast<size_t>(card)]); }
    stage::Sprite* face(int card) const { return ring->faces[static_cast<size_t>(card)]; }
    stage::Sprite* cover(int card) const { return ring->covers[static_cast<size_t>(card)]; }
    // Compares with the exact end scales, so a card in the middle of its turn is neither faceUp
    // nor faceDown.
    bool faceUp(int card) const { return face(card)->scaleX() == 1 && cover(card)->scaleX() == 0; }
    bool faceDown(int card) const {
        return face(card)->scaleX() == 0 && cover(card)->scaleX() == 1;
    }
    // A found pair is not removed from the arrays but moved to x = 100000, so its sprites can
    // still be read after it has left the table.
    bool gone(int card) const { return face(card)->position().x == 100000; }
    // A card that is not card's partner.
    static int strangerOf(int card) { return (card + 1) % EngagementView::kPairCount; }
};

TEST_F(RingTest, TheDealPutsEachPictureOnTwoCardsOverTheShuffledGrid) {
    enterRing();
    std::vector<Vec2> dealt = ring->gridPositions;
    std::vector<Vec2> grid(EngagementView::gridPoints().begin(),
                           EngagementView::gridPoints().end());
    // The deal is shuffled, so both lists are put in one order, by row and then by column, before
    // they are compared. Equal sorted lists mean that no point is missed and none is used twice.
    auto byPlace = [](Vec2 a, Vec2 b) { return a.y != b.y ? a.y < b.y : a.x < b.x; };
    std::ranges::sort(dealt, byPlace);
    std::ranges::sort(grid, byPlace);
    EXPECT_EQ(dealt, grid) << "every grid point takes one card";
    for (int card = 0; card < EngagementView::kCardCount; ++card) {
        const size_t k = static_cast<size_t>(card);
        // gridPositions is indexed by card, not by place: entry k is where card k lies, and the
        // face stands kFaceOffset away from it with the cover exactly on top.
        EXPECT_EQ(face(card)->position(), ring->gridPositions[k] + EngagementView::kFaceOffset);
        EXPECT_EQ(cover(card)->position(), face(card)->position());
        EXPECT_TRUE(faceDown(card));
        // The name is what makes two cards a pair; the picture's file name is built from it.
        EXPECT_EQ(face(card)->name(), face(EngagementView::partnerOf(card))->name());
        EXPECT_EQ(face(card)->imageName(), "EV_RingCere_" + face(card)->name() + ".png");
    }
}

TEST_F(RingTest, TwoVisitsDealDifferently) {
    enterRing();
    // A copy, since the next enterRing replaces the screen that owns the list.
    const std::vector<Vec2> first = ring->gridPositions;
    enterRing();
    // Compares the deals as a whole: single cards may well land on the same point twice.
    EXPECT_NE(ring->gridPositions, first);
}

TEST_F(RingTest, WonFromAKnownSeedInEightPairsCompletesExactlyOnce) {
    enterRing();
    // Plays by card index, and turn() touches the cover wherever it was dealt, so the game is won
    // without knowing the layout. Cards 0 to kPairCount - 1 each have a different picture, and
    // partnerOf gives the other card with it.
    for (int card = 0; card < EngagementView::kPairCount; ++card) {
        turn(card);
        turn(EngagementView::partnerOf(card));
        // The pair counts at the touch of its second card, before any time passes; leaving the
        // table comes later.
        EXPECT_EQ(ring->pairCount, card + 1);
        harness.advance(EngagementView::kSecondCardLock + 0.05);
        EXPECT_TRUE(gone(card) && gone(EngagementView::partnerOf(card))) << "pair " << card + 1;
    }
    // The last pair was touched 1.35 s ago: the burst came at 1 s, once.
    EXPECT_EQ(bursts(), 1u);
    EXPECT_EQ(ring->pairCount, EngagementView::kPairCount);
    // Kept to compare with 0.3 s later: a button at rest would still have the same scale.
    const float scale = ring->menuButton->scale();
    harness.advance(0.3);
    EXPECT_NE(ring->menuButton->scale(), scale) << "the menu button pulses";
    EXPECT_GT(ring->menuButton->numberOfRunningActions(), 0u);

    // Long after the win every card is touched again, which must neither celebrate a second time
    // nor take the ring off the screen.
    harness.advance(5);
    for (int card = 0; card < EngagementView::kCardCount; ++card)
        turn(card);
    EXPECT_EQ(bursts(), 1u);
    EXPECT_TRUE(stage::qa::Harness::isShown(ring->ringSprite));
}

TEST_F(RingTest, TheLastPairIsCelebratedOneSecondAfterItsTouch) {
    enterRing();
    for (int card = 0; card < EngagementView::kPairCount - 1; ++card) {
        turn(card);
        turn(EngagementView::partnerOf(card));
        // Waits for the lock and no longer, so the next pair's first touch comes right at its end
        // and must already count.
        harness.advance(EngagementView::kSecondCardLock);
    }
    turn(EngagementView::kPairCount - 1);
    // The last card is the partner of card kPairCount - 1, so this touch completes the game.
    turn(EngagementView::kCardCount - 1);
    // The two steps bracket the delay: no burst at 0.95 s after the touch, one at 1.05 s.
    harness.advance(0.95);
    EXPECT_EQ(bursts(), 0u);
    harness.advance(0.1);
    EXPECT_EQ(bursts(), 1u);
}

// A pair found stays face up on the table for 0.8 s, then shrinks away.
TEST_F(RingTest, APairStaysOnTheTableForEightTenthsOfASecond) {
    enterRing();
    const int first = 0, second = EngagementView::partnerOf(first);
    turn(first);
    turn(second);
    harness.advance(0.75);
    for (int card : {first, second}) {
        EXPECT_TRUE(faceUp(card)) << card;
        EXPECT_FALSE(gone(card)) << card;
    }
    // Now 0.85 s after the touch, so the shrinking has run for about 0.05 s; the bound of 0.95
    // asks only that it has begun.
    harness.advance(0.1);
    for (int card : {first, second})
        EXPECT_LT(face(card)->scaleX(), 0.95f) << card << " shrinks";
    // Brings the total to 1.35 s, past the lock, when both cards must have left.
    harness.advance(0.5);
    for (int card : {first, second})
        EXPECT_TRUE(gone(card)) << card;
}

TEST_F(RingTest, AFaceUpOrTurningCardIgnoresTouches) {
    enterRing();
    turn(0);
    harness.advance(0.1);
    turn(0); // still turning
    // openCount is 1 while an attempt has its first card and falls back to 0 with the second. A
    // repeated touch taken as the second card would therefore show as 0.
    EXPECT_EQ(ring->openCount, 1);
    harness.advance(0.6);
    ASSERT_TRUE(faceUp(0));
    turn(0); // face up
    EXPECT_EQ(ring->openCount, 1);
    // The second card of an attempt starts an action on the background, so none running means the
    // attempt still waits for that card.
    EXPECT_EQ(ring->bgSprite->numberOfRunningActions(), 0u);

    turn(strangerOf(0));
    EXPECT_EQ(ring->openCount, 0) << "another card is the second of the attempt";
    EXPECT_GT(ring->bgSprite->numberOfRunningActions(), 0u);
}

TEST_F(RingTest, AMismatchLocksThenTurnsBackAndANewFirstCardWorks) {
    enterRing();
    const int first = 0, second = strangerOf(0);
    turn(first);
    turn(second);
    harness.advance(0.65);
    EXPECT_TRUE(faceUp(first) && faceUp(second));
    turn(EngagementView::partnerOf(first)); // within the 1.3 s lock
    EXPECT_TRUE(faceDown(EngagementView::partnerOf(first)));
    // 0.65 + 0.7 = 1.35 s since the mismatch, just past the 1.3 s lock: both cards have turned
    // back by then.
    harness.advance(0.7);
    EXPECT_TRUE(faceDown(first) && faceDown(second));

    // Starts with the partner this time, so the pair is also found in the reverse order, and from
    // a card whose touch was ignored a moment ago.
    turn(EngagementView::partnerOf(first));
    EXPECT_EQ(ring->openCount, 1);
    // Cards are matched by name, and partners share one, so the name held for the partner equals
    // that of card 0.
    EXPECT_EQ(ring->firstCardName, face(first)->name());
    turn(first);
    EXPECT_EQ(ring->pairCount, 1);
    harness.advance(EngagementView::kSecondCardLock);
    EXPECT_TRUE(gone(first) && gone(EngagementView::partnerOf(first)));
    EXPECT_TRUE(faceDown(second));
}

// ---- the gajra --------------------------------------------------------------------

class GajraTest : public CeremonyTest {
protected:
    GajaraView* gajra = nullptr;
    void enterGajra() { gajra = enter<GajaraView>(); }
    // Waits until the lock is over, so that the next touch counts. Tests of the lock itself use
    // tapOn and their own steps instead.
    void turn(stage::Sprite* arrow) {
        tapOn(arrow);
        harness.advance(GajaraView::kLock + 0.05);
    }
    stage::Sprite* style(int n) const { return gajra->styles[static_cast<size_t>(n - 1)]; }
    // Two styles stand on each page: (n + 1) / 2 in whole numbers puts 1 and 2 on page 1, 7 and 8
    // on page 4. Styles of the other pages are kept at scale 0.
    void expectPage(int page) {
        EXPECT_EQ(gajra->page(), page);
        for (int n = 1; n <= GajaraView::kStyleCount; ++n)
            EXPECT_EQ(style(n)->scale(), (n + 1) / 2 == page ? 1.0f : 0.0f)
                << "page " << page << " style " << n;
    }
};

TEST_F(GajraTest, OpensOnPageOneWithGajraFive) {
    enterGajra();
    // The gajra worn at the start is style 5, which belongs to page 3, so what is worn does not
    // depend on the page shown.
    EXPECT_EQ(gajra->wornGajra->imageName(), "gajara_use_5.png");
    expectPage(1);
    EXPECT_EQ(gajra->leftArrow->opacity(), 150);
    EXPECT_EQ(gajra->rightArrow->opacity(), 255);
}

TEST_F(GajraTest, DimmedArrowsAreIgnoredOnPagesOneAndFive) {
    enterGajra();
    // A dimmed arrow must stay silent as well as turn no page, so the taps are counted too.
    const size_t tapsBefore = taps();
    turn(gajra->leftArrow);
    expectPage(1);
    EXPECT_EQ(taps(), tapsBefore);

    for (int page = 2; page <= GajaraView::kPageCount; ++page) {
        turn(gajra->rightArrow);
        expectPage(page);
    }
    EXPECT_EQ(gajra->rightArrow->opacity(), 150);
    EXPECT_EQ(gajra->leftArrow->opacity(), 255);
    turn(gajra->rightArrow);
    expectPage(GajaraView::kPageCount);

    // One step back from the last page has to brighten the right arrow again, or the player would
    // see it as still unusable.
    turn(gajra->leftArrow);
    expectPage(4);
    EXPECT_EQ(gajra->rightArrow->opacity(), 255);
}

TEST_F(GajraTest, TheSameStyleTwicePlaysTwoBurstsAndATouchWithinTheLockNone) {
    enterGajra();
    tapOn(style(2));
    EXPECT_EQ(gajra->wornGajra->imageName(), "gajara_use_2.png");
    harness.advance(0.3);
    tapOn(style(1)); // within 0.5 s
    EXPECT_EQ(gajra->wornGajra->imageName(), "gajara_use_2.png");
    // 0.3 + 0.25 = 0.55 s after the first touch. The ignored touch in between must not have
    // started the lock afresh, or this one would be lost too.
    harness.advance(0.25);
    tapOn(style(2));
    EXPECT_EQ(bursts(), 2u);
    EXPECT_EQ(gajra->wornGajra->imageName(), "gajara_use_2.png");
}

// An arrow locks the screen for half a second: the next arrow touch within
// it turns no page, one right after does.
TEST_F(GajraTest, AnArrowLocksTheScreenForHalfASecond) {
    enterGajra();
    tapOn(gajra->rightArrow);
    harness.advance(0.45);
    tapOn(gajra->rightArrow);
    EXPECT_EQ(gajra->page(), 2);
    harness.advance(0.1);
    tapOn(gajra->rightArrow);
    EXPECT_EQ(gajra->page(), 3);
}

TEST_F(GajraTest, AStyleOfALaterPageIsWornByItsNumber) {
    enterGajra();
    // Three turns, from page 1 to page 4, where styles 7 and 8 stand.
    for (int page = 2; page <= 4; ++page)
        turn(gajra->rightArrow);
    tapOn(style(7));
    EXPECT_EQ(gajra->wornGajra->imageName(), "gajara_use_7.png");
}

// ---- the mandap ------------------------------------------------------------------

class MandapTest : public CeremonyTest {
protected:
    MandapDecoration* mandap = nullptr;
    void enterMandap() { mandap = enter<MandapDecoration>(); }
    // 0.55 s outlasts both the lock after a change and the button's bounce, so the same button can
    // be pressed again at once.
    void press(int button) {
        tapOn(mandap->button(button));
        harness.advance(0.55);
    }
    void turn(stage::Sprite* arrow) {
        tapOn(arrow);
        harness.advance(MandapDecoration::kPageLock + 0.05);
    }
};

TEST_F(MandapTest, EachObjectCyclesThroughFiveDesignsWithABurstAtIt) {
    enterMandap();
    struct Case {
        int button;
        // A pointer to member, so the table names the sprite without needing a screen. Button 3
        // has two rows because one touch changes the front and the back pillars together.
        stage::Sprite* MandapDecoration::*node;
        const char* pattern;
    };
    const Case cases[] = {
        {1, &MandapDecoration::wallSprite, "mandup_wall"},
        {2, &MandapDecoration::carpetSprite, "mandup_carpet"},
        {3, &MandapDecoration::pillarSprite, "mandup_piller"},
        {3, &MandapDecoration::pillarBackSprite, "mandup_piller_back"},
        {5, &MandapDecoration::decorationSprite, "mandup_decoration"},
        {6, &MandapDecoration::kundSprite, "mandup_kund"},
    };
    std::vector<std::string> seen[std::size(cases)];
    for (int page = 1; page <= 2; ++page) {
        if (page == 2)
            turn(mandap->nextArrow);
        // Buttons are pressed only while their page is open, so the page is turned before 5 and 6.
        for (int button : page == 1 ? std::vector{1, 2, 3} : std::vector{5, 6})
            for (int touch = 1; touch <= MandapDecoration::kDesignCount; ++touch) {
                const size_t before = bursts();
                press(button);
                // One burst a press, also for button 3, which changes two sprites.
                EXPECT_EQ(bursts(), before + 1);
                for (size_t c = 0; c < std::size(cases); ++c)
                    if (cases[c].button == button)
                        seen[c].push_back((mandap->*cases[c].node)->imageName());
            }
    }
    for (size_t c = 0; c < std::size(cases); ++c) {
        const std::string p = cases[c].pattern;
        // Each object opens with design 1, so five touches show 2, 3, 4, 5 and then 1 again.
        EXPECT_EQ(seen[c], (std::vector<std::string>{p + "2.png", p + "3.png", p + "4.png",
                                                     p + "5.png", p + "1.png"}));
    }
}

// An arrow locks the screen for half a second: the other arrow touched
// within it turns no page, right after it does.
TEST_F(MandapTest, AnArrowLocksTheScreenForHalfASecond) {
    enterMandap();
    tapOn(mandap->nextArrow);
    ASSERT_EQ(mandap->panelPage, 2);
    harness.advance(0.45);
    tapOn(mandap->prevArrow);
    EXPECT_EQ(mandap->panelPage, 2);
    harness.advance(0.1);
    tapOn(mandap->prevArrow);
    EXPECT_EQ(mandap->panelPage, 1);
}

TEST_F(MandapTest, TheBurstStandsAtTheObjectTouched) {
    enterMandap();
    tapOn(mandap->button(2));
    // Looked up right after the touch, with no advance between, while the effect is still in the
    // scene.
    std::vector<stage::Node*> effects = harness.findByType("ParticleSystem");
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0]->position(), mandap->carpetSprite->position());
    EXPECT_EQ(effects[0]->localZOrder(), MandapDecoration::kBurstZ);
}

TEST_F(MandapTest, PageTwoShowsOnlyButtonsFiveAndSix) {
    enterMandap();
    turn(mandap->prevArrow); // dimmed on page 1
    EXPECT_EQ(mandap->panelPage, 1);

    turn(mandap->nextArrow);
    EXPECT_EQ(mandap->panelPage, 2);
    const stage::Rect screen{0, 0, 768, 1024};
    for (int n = 1; n <= MandapDecoration::kButtonCount; ++n) {
        // Being shown is not enough: a button may be visible yet lie outside the screen, so its
        // box must also meet the screen's. Button 4 is seen on neither page.
        const bool seen = stage::qa::Harness::isShown(mandap->button(n)) &&
                          screen.intersects(stage::qa::Harness::worldBox(mandap->button(n)));
        EXPECT_EQ(seen, n == 5 || n == 6) << "button " << n;
    }
    EXPECT_EQ(mandap->nextArrow->opacity(), 150);
    // Page 2 is the last, so the dimmed arrow has to leave the page as it is.
    turn(mandap->nextArrow);
    EXPECT_EQ(mandap->panelPage, 2);

    turn(mandap->prevArrow);
    EXPECT_EQ(mandap->panelPage, 1);
    for (int n = 1; n <= MandapDecoration::kButtonCount; ++n)
        EXPECT_EQ(mandap->button(n)->scale(), n <= 3 ? 1.0f : 0.0f) << "button " << n;
}

TEST_F(MandapTest, AButtonTouchedJustBeforeThePageTurnsStaysOnItsPage) {
    enterMandap();
    tapOn(mandap->button(1));
    // The moment matters: the lock is over, so the arrow will be accepted, but the button's bounce
    // has not finished.
    harness.advance(MandapDecoration::kObjectLock + 0.05); // its bounce still runs
    ASSERT_GT(mandap->button(1)->numberOfRunningActions(), 0u);
    turn(mandap->nextArrow);
    // Long enough for a bounce left running to end; its last step would bring the hidden button
    // back to size.
    harness.advance(1);
    EXPECT_EQ(mandap->button(1)->scale(), 0.0f);
    EXPECT_FALSE(stage::qa::Harness::isShown(mandap->button(1)));
}

TEST_F(MandapTest, ThePreviousArrowStaysMirroredThroughItsBounce) {
    enterMandap();
    EXPECT_TRUE(mandap->prevArrow->isFlippedX());
    EXPECT_FALSE(mandap->nextArrow->isFlippedX());
    // On page 1 the previous arrow is dimmed and ignores touches, so page 2 is opened first.
    turn(mandap->nextArrow);
    tapOn(mandap->prevArrow);
    harness.advance(0.2);
    EXPECT_FLOAT_EQ(mandap->prevArrow->scaleX(), MandapDecoration::kArrowBounce);
    harness.advance(0.3);
    EXPECT_TRUE(mandap->prevArrow->isFlippedX());
    // Both scales end at the same value, so the mirroring rests on the flip flag and not on a
    // negative x scale, which the bounce would overwrite.
    EXPECT_FLOAT_EQ(mandap->prevArrow->scaleX(), MandapDecoration::kArrowScale);
    EXPECT_FLOAT_EQ(mandap->prevArrow->scaleY(), MandapDecoration::kArrowScale);
}

TEST_F(MandapTest, TouchesDuringAChangeOrABounceAreIgnored) {
    enterMandap();
    tapOn(mandap->button(1));
    harness.advance(0.1);
    tapOn(mandap->button(2)); // within 0.2 s of a change
    EXPECT_EQ(mandap->designOf(2), 1);
    // 0.3 s after the first touch the lock is over, but button 1 still bounces. Its touch is
    // refused without locking the others, so button 2 works at the same moment.
    harness.advance(0.2);
    tapOn(mandap->button(1)); // its bounce runs
    EXPECT_EQ(mandap->designOf(1), 2);
    tapOn(mandap->button(2));
    EXPECT_EQ(mandap->designOf(2), 2);
}

TEST_F(MandapTest, TheFireBurnsThroughItsFiveFrames) {
    enterMandap();
    std::vector<std::string> frames;
    for (int k = 0; k < 10; ++k) {
        // Read before each step, so the first entry is the frame at the start; ten entries cover
        // the loop of five twice.
        frames.push_back(mandap->fireSprite->imageName());
        harness.advance(MandapDecoration::kFireFrameSeconds);
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"MD_FIre1.png", "MD_FIre2.png", "MD_FIre3.png",
                                                "MD_FIre4.png", "MD_FIre5.png", "MD_FIre1.png",
                                                "MD_FIre2.png", "MD_FIre3.png", "MD_FIre4.png",
                                                "MD_FIre5.png"}));
}

// ---- the invitation card ---------------------------------------------------------------

class InvitationTest : public CeremonyTest {
protected:
    Invitationview* card = nullptr;
    // Tools are numbered from 1. The 0.45 s outlasts the lock and the button's bounce, so every
    // use() in a row counts.
    void use(int tool) {
        tapOn(card->toolButtons[static_cast<size_t>(tool - 1)]);
        harness.advance(0.45);
    }
};

TEST_F(InvitationTest, TheTenthTouchReturnsToDesignOneAndThePicturesCountIndependently) {
    card = enter<Invitationview>();
    const char* patterns[] = {"IV_frameUse_", "IV_CardUse_", "IV_StickerUse_", "IV_TextUse_"};
    for (int tool = 1; tool <= Invitationview::kToolCount; ++tool)
        EXPECT_EQ(card->pictureOf(tool)->imageName(), std::string(patterns[tool - 1]) + "1.png");
    // Nine touches lead from design 1 to design 10; the tenth, made after two touches of another
    // tool, wraps to 1.
    for (int touch = 1; touch <= 9; ++touch)
        use(1);
    EXPECT_EQ(card->frameSprite->imageName(), "IV_frameUse_10.png");
    use(3);
    use(3);
    use(1);
    EXPECT_EQ(card->frameSprite->imageName(), "IV_frameUse_1.png");
    EXPECT_EQ(card->cardSprite->imageName(), "IV_CardUse_1.png");
    EXPECT_EQ(card->stickerSprite->imageName(), "IV_StickerUse_3.png");
    EXPECT_EQ(card->textSprite->imageName(), "IV_TextUse_1.png");
    // One burst a touch: 9 + 2 + 1 = 12.
    EXPECT_EQ(bursts(), 12u);
}

TEST_F(InvitationTest, ATouchWithinTheLockOrTheBounceDoesNothing) {
    card = enter<Invitationview>();
    tapOn(card->toolButtons[0]);
    ASSERT_EQ(card->designOf(1), 2);
    std::vector<stage::Node*> effects = harness.findByType("ParticleSystem");
    ASSERT_EQ(effects.size(), 1u);
    // The burst stands at a fixed point of the screen, not at the picture changed as in the
    // mandap.
    EXPECT_EQ(effects[0]->position(), Invitationview::kBurstAt);
    harness.advance(0.1);
    tapOn(card->toolButtons[1]); // within 0.2 s
    harness.advance(0.2);
    // 0.3 s after the first touch only this button's own bounce refuses it; the next tool is
    // accepted straight away.
    tapOn(card->toolButtons[0]); // its bounce runs
    EXPECT_EQ(card->designOf(1), 2);
    EXPECT_EQ(card->designOf(2), 1);
    tapOn(card->toolButtons[1]);
    EXPECT_EQ(card->designOf(2), 2);
}
