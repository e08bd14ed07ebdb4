// Progress the player can see: the spa's ticks, the level select's badges
// from the done keys (kept across restarts), and the finish of each whole
// activity, exactly when it is done; none of them takes a touch.
#include "GuidanceTest.h"
#include "app/GameState.h"
#include "scenes/ceremonies/EngagementView.h"
#include "scenes/ceremonies/GajaraView.h"
#include "scenes/ceremonies/Invitationview.h"
#include "scenes/ceremonies/MandapDecoration.h"
#include "scenes/dressup/Dress_up_boy.h"
#include "scenes/dressup/Dressup_View.h"
#include "scenes/haldi/Boy_haldi.h"
#include "scenes/mehndi/Lag_Mhedi.h"
#include "scenes/menus/LevelScreen.h"
#include "scenes/menus/MehdiLevelScreen.h"
#include "scenes/spa/Spa_View.h"
#include "services/Settings.h"

#include <functional>
#include <string>

using namespace shaadi;

using stage::Vec2;

class ProgressTest : public GuidanceTest {
protected:
    bool stored(const guidance::Activity& a) const { return harness.settings().getBool(a.doneKey); }

    static bool marked(stage::Node* node, const char* mark) {
        stage::Node* child = node->childByName(mark);
        return child && stage::qa::Harness::isShown(child);
    }

    // Nothing of a finish yet, and nothing stored.
    void expectNotFinished(const guidance::Activity& a) {
        EXPECT_FALSE(bannerShown()) << a.doneKey;
        EXPECT_EQ(petals(), 0u) << a.doneKey;
        EXPECT_FALSE(stored(a)) << a.doneKey;
    }
    // The finish of `a` has begun, at the latest in the last frame: its
    // banner and the burst, for 1.5 s; the key is stored at once.
    void expectFinish(const guidance::Activity& a) {
        SCOPED_TRACE(a.doneKey);
        harness.frames(1);
        ASSERT_TRUE(bannerShown());
        EXPECT_EQ(static_cast<stage::Sprite*>(banner())->imageName(), a.banner);
        EXPECT_GT(petals(), 10u);
        EXPECT_TRUE(stored(a));
        harness.advance(guidance::kFinishSeconds - 0.1);
        EXPECT_TRUE(bannerShown()) << "the banner stays 1.5 s";
        harness.advance(0.15);
        EXPECT_EQ(banner(), nullptr);
        EXPECT_EQ(petals(), 0u);
    }

    // The spa's glowing serum rubbed over the face, `moves` times; the finger stays down.
    void rubSerum(Spa_View* spa, int moves) {
        const Vec2 finger = spa->convertToWorldSpace(spa->mask1Sprite->position() - Vec2{0, 50});
        for (int k = 0; k < moves; ++k)
            harness.move(finger + Vec2{static_cast<float>(k % 2), 0});
    }
    // With the finger down, over the painter's markers one by one until the
    // screen says it is `done`: no finish before, the finish then.
    void paintUntilDone(stage::Node* layer, const RevealPainter& painter,
                        const std::function<bool()>& done, const guidance::Activity& a) {
        for (stage::Sprite* marker : painter.markers()) {
            if (done())
                break;
            expectNotFinished(a);
            const Vec2 at = marker->position();
            harness.move(layer->convertToWorldSpace(at + Vec2{0.5f, 0}));
            harness.move(layer->convertToWorldSpace(at));
        }
        ASSERT_TRUE(done()) << a.doneKey;
        expectFinish(a);
    }
};

// ---- the spa's ticks and its finish -------------------------------------------------

TEST_F(ProgressTest, TheSpasLastJobTicksItsToolAndFinishesTheSpa) {
    auto* spa = enter<Spa_View>(false);
    harness.advance(2.1); // the spa listens from 2 s on
    for (int job = 1; job < Spa_View::kToolCount; ++job)
        spa->stageDone[static_cast<size_t>(job)] = true;
    while (spa->page() < Spa_View::kPageCount - 1) {
        tapOn(spa->nextArrow);
        harness.advance(0.25);
    }
    harness.down(onScreen(spa->item(SpaTool::GlowSerum)));
    rubSerum(spa, 99);
    EXPECT_FALSE(marked(spa->item(SpaTool::GlowSerum), guidance::kTickName));
    expectNotFinished(guidance::kSpa);

    rubSerum(spa, 1);
    EXPECT_TRUE(spa->isDone(SpaTool::GlowSerum));
    EXPECT_TRUE(marked(spa->item(SpaTool::GlowSerum), guidance::kTickName));
    EXPECT_FALSE(marked(spa->item(SpaTool::GlowCream), guidance::kTickName))
        << "only a job done here gets its tick";
    expectFinish(guidance::kSpa);
    harness.up({0, 0});

    // The tick goes with its tool: another page hides both.
    tapOn(spa->prevArrow);
    harness.frames(1);
    EXPECT_FALSE(marked(spa->item(SpaTool::GlowSerum), guidance::kTickName));
    tapOn(spa->nextArrow);
    harness.advance(0.25);
    EXPECT_TRUE(marked(spa->item(SpaTool::GlowSerum), guidance::kTickName));
}

// ---- the finish of every other activity ---------------------------------------------

TEST_F(ProgressTest, APaintedLimbIsFinished) {
    for (const bool hand : {true, false}) {
        auto* mehndi = enter<Lag_Mhedi>(false, [hand] { choise_mhedi_View = hand; });
        const guidance::Activity& limb = hand ? guidance::kMehndiHand : guidance::kMehndiFoot;
        harness.down(onScreen(mehndi->coneSprite));
        paintUntilDone(
            mehndi, mehndi->painter, [mehndi] { return mehndi->nextButton->opacity() == 255; },
            limb);
        if (hand) {
            EXPECT_FALSE(stored(guidance::kMehndiFoot)) << "the hand is not the foot";
        }
    }
}

TEST_F(ProgressTest, TheGroomsHaldiIsFinishedWhenTheLastMarkerIsCovered) {
    auto* groom = enter<Boy_haldi>(false);
    harness.down({384, 500});
    paintUntilDone(
        groom, groom->painter, [groom] { return groom->finished; }, guidance::kHaldi);
}

TEST_F(ProgressTest, TheGroomsDressUpIsFinishedWhenHisNextButtonComes) {
    auto* groom = enter<Dress_up_boy>(false);
    harness.advance(0.3);
    for (int c = 0; c < Dress_up_boy::kCategoryCount; ++c) {
        expectNotFinished(guidance::kDressupGroom);
        tapOn(groom->categoryThumbs[static_cast<size_t>(c)]);
        harness.advance(Dress_up_boy::kTouchLock + 0.1);
        tapOn(groom->itemThumbs[static_cast<size_t>(c)][1]);
        if (c + 1 < Dress_up_boy::kCategoryCount) {
            harness.advance(0.1);
            tapOn(groom->backArrow);
            harness.advance(Dress_up_boy::kTouchLock + 0.1);
        }
    }
    harness.frames(1); // the screen looks at what he wears at its next frame
    expectFinish(guidance::kDressupGroom);
    EXPECT_GT(groom->nextButton->scaleX(), 0) << "with the next button";
}

// She has no next step: she is done once every category has something on.
TEST_F(ProgressTest, TheBrideIsFinishedOnceEveryCategoryIsWorn) {
    auto* bride = enter<Dressup_View>(false);
    for (int c = 0; c < Dressup_View::kCategoryCount; ++c) {
        expectNotFinished(guidance::kDressupBride);
        if (c == Dressup_View::kPerPage) {
            tapOn(bride->categoryDownArrow);
            harness.advance(0.5);
        }
        tapOn(bride->categoryThumbs[static_cast<size_t>(c)]);
        harness.advance(0.5);
        tapOn(bride->itemThumbs[static_cast<size_t>(c)][0]);
        if (c + 1 < Dressup_View::kCategoryCount)
            harness.advance(0.5);
    }
    expectFinish(guidance::kDressupBride);

    // Taking one off and putting another on finishes her again.
    tapOn(bride->itemThumbs[Dressup_View::kNoseRing][0]);
    harness.advance(0.5);
    EXPECT_EQ(Nose_Ring, -1);
    tapOn(bride->itemThumbs[Dressup_View::kNoseRing][1]);
    harness.frames(1);
    EXPECT_TRUE(bannerShown());
}

TEST_F(ProgressTest, TheRingsAreFinishedWithTheEighthPair) {
    auto* rings = enter<EngagementView>(false);
    for (int card = 0; card < EngagementView::kPairCount; ++card) {
        expectNotFinished(guidance::kRings);
        if (card > 0)
            harness.advance(EngagementView::kSecondCardLock + 0.1);
        tapOn(rings->covers[static_cast<size_t>(card)]);
        tapOn(rings->covers[static_cast<size_t>(EngagementView::partnerOf(card))]);
    }
    ASSERT_EQ(rings->pairCount, EngagementView::kPairCount);
    // The ring is celebrated a second after the last pair's touch.
    harness.advance(EngagementView::kCelebrationDelay - 0.05);
    expectNotFinished(guidance::kRings);
    harness.advance(0.05);
    expectFinish(guidance::kRings);
}

// The gajra, the mandap and the card are done once every style, object or
// tool has been tried.
TEST_F(ProgressTest, TheGajraIsFinishedWhenEveryStyleIsTried) {
    auto* gajra = enter<GajaraView>(false);
    for (int style = 1; style <= GajaraView::kStyleCount; ++style) {
        expectNotFinished(guidance::kGajra);
        if (style > 2 && style % 2 == 1) {
            tapOn(gajra->rightArrow);
            harness.advance(GajaraView::kLock + 0.1);
        }
        tapOn(gajra->styles[static_cast<size_t>(style - 1)]);
        if (style < GajaraView::kStyleCount)
            harness.advance(GajaraView::kLock + 0.1);
    }
    expectFinish(guidance::kGajra);
}

TEST_F(ProgressTest, TheMandapIsFinishedWhenEveryObjectHasChanged) {
    auto* mandap = enter<MandapDecoration>(false);
    const int objects[] = {1, 2, 3, 5, 6};
    for (int n : objects) {
        expectNotFinished(guidance::kMandap);
        if (n == 5) {
            tapOn(mandap->nextArrow);
            harness.advance(MandapDecoration::kPageLock + 0.1);
        }
        tapOn(mandap->button(n));
        if (n != 6)
            harness.advance(0.6);
    }
    expectFinish(guidance::kMandap);
}

TEST_F(ProgressTest, TheCardIsFinishedWhenEveryToolHasChangedItsPicture) {
    auto* card = enter<Invitationview>(false);
    for (int round = 0; round < 2; ++round)
        for (int tool = 1; tool < Invitationview::kToolCount; ++tool) {
            expectNotFinished(guidance::kInvitation);
            tapOn(card->toolButtons[static_cast<size_t>(tool - 1)]);
            harness.advance(0.5);
        }
    tapOn(card->toolButtons[Invitationview::kToolCount - 1]);
    expectFinish(guidance::kInvitation);
}

// Once finished, a screen finishes no more in the same visit: the styles,
// objects and tools touched again after their finish replay none of it.
TEST_F(ProgressTest, ATriedListFinishesOnceAndLaterTouchesReplayNothing) {
    struct Case {
        const char* name;
        std::function<std::vector<stage::Node*>()> tryEach; // returns what to touch again
        guidance::Activity activity;
        double between;
    };
    const Case cases[] = {
        {"gajra",
         [this] {
             auto* gajra = enter<GajaraView>(false);
             for (int style = 1; style <= GajaraView::kStyleCount; ++style) {
                 if (style > 2 && style % 2 == 1) {
                     tapOn(gajra->rightArrow);
                     harness.advance(GajaraView::kLock + 0.1);
                 }
                 tapOn(gajra->styles[static_cast<size_t>(style - 1)]);
                 harness.advance(GajaraView::kLock + 0.1);
             }
             return std::vector<stage::Node*>{gajra->styles[8], gajra->styles[9]};
         },
         guidance::kGajra, GajaraView::kLock + 0.1},
        {"mandap",
         [this] {
             auto* mandap = enter<MandapDecoration>(false);
             for (int n : {1, 2, 3, 5, 6}) {
                 if (n == 5) {
                     tapOn(mandap->nextArrow);
                     harness.advance(MandapDecoration::kPageLock + 0.1);
                 }
                 tapOn(mandap->button(n));
                 harness.advance(0.6);
             }
             return std::vector<stage::Node*>{mandap->button(5), mandap->button(6)};
         },
         guidance::kMandap, 0.6},
        {"card",
         [this] {
             auto* card = enter<Invitationview>(false);
             for (stage::Sprite* tool : card->toolButtons) {
                 tapOn(tool);
                 harness.advance(0.5);
             }
             return std::vector<stage::Node*>{card->toolButtons.front(), card->toolButtons.back()};
         },
         guidance::kInvitation, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<stage::Node*> again = c.tryEach();
        ASSERT_TRUE(bannerShown());
        harness.advance(guidance::kFinishSeconds);
        ASSERT_FALSE(bannerShown());
        for (stage::Node* item : again) {
            tapOn(item);
            harness.frames(1);
            EXPECT_FALSE(bannerShown());
            EXPECT_EQ(petals(), 0u);
            harness.advance(c.between);
        }
    }
}

// A finish never takes a touch: one meanwhile does what it always did.
TEST_F(ProgressTest, ATouchDuringTheFinishDoesWhatItAlwaysDid) {
    auto* card = enter<Invitationview>(false);
    for (int tool = 1; tool <= Invitationview::kToolCount; ++tool) {
        tapOn(card->toolButtons[static_cast<size_t>(tool - 1)]);
        harness.advance(0.5);
    }
    ASSERT_TRUE(bannerShown());
    tapOn(card->toolButtons[0]);
    EXPECT_EQ(card->designOf(1), 3);
    harness.advance(0.3);
    tapOn(card->menuButton);
    harness.advance(1.1);
    EXPECT_EQ(harness.sceneName(), "LevelScreen");
}

// ---- badges -------------------------------------------------------------------------

// A thumbnail shows its badge once every activity behind it is done, from
// the stored keys, also after a restart; a touch on the badge still opens it.
TEST_F(ProgressTest, TheLevelSelectBadgesFinishedActivitiesAlsoAfterARestart) {
    auto* levels = enter<LevelScreen>(false);
    for (int level = 1; level <= LevelScreen::kLevels; ++level)
        EXPECT_FALSE(marked(levels->thumbs[static_cast<size_t>(level - 1)], guidance::kBadgeName));

    guidance::recordDone(guidance::kRings);
    harness.settings().setBool(videoUnlockKey(7), true); // a locked level shows its lock alone
    guidance::recordDone(guidance::kMehndiHand);         // the foot is still to do
    show(LevelScreen::createScene());
    levels = static_cast<LevelScreen*>(harness.layer());
    auto badged = [&levels](int level) {
        return marked(levels->thumbs[static_cast<size_t>(level - 1)], guidance::kBadgeName);
    };
    for (int level = 1; level <= LevelScreen::kLevels; ++level)
        EXPECT_EQ(badged(level), level == 7) << "thumbnail " << level;

    guidance::recordDone(guidance::kMehndiFoot);
    harness.restart();
    harness.frames(1);
    show(LevelScreen::createScene());
    levels = static_cast<LevelScreen*>(harness.layer());
    for (int level = 1; level <= LevelScreen::kLevels; ++level)
        EXPECT_EQ(badged(level), level == 3 || level == 7)
            << "after a restart, thumbnail " << level;

    // The badge's corner of the thumbnail opens it as before.
    stage::Node* badge = levels->thumbs[2]->childByName(guidance::kBadgeName);
    harness.tap(badge->parent()->convertToWorldSpace(badge->position()));
    harness.advance(1.1);
    EXPECT_EQ(harness.sceneName(), "MehdiLevelScreen");
    auto* mehndi = static_cast<MehdiLevelScreen*>(harness.layer());
    EXPECT_TRUE(marked(mehndi->level1Button, guidance::kBadgeName));
    EXPECT_TRUE(marked(mehndi->level2Button, guidance::kBadgeName));
}

// A level done along the story while it is still locked here (the haldi
// after the mehndi) shows its lock alone: its badge comes with the video that
// opens it, at once on the screen and at every later visit.
TEST_F(ProgressTest, ALockedLevelShowsItsLockAloneAndItsBadgeOnceOpen) {
    enter<LevelScreen>(false, [] { guidance::recordDone(guidance::kHaldi); });
    auto* levels = static_cast<LevelScreen*>(harness.layer());
    stage::Sprite* haldi = levels->thumbs[4];
    ASSERT_TRUE(levels->isLocked(5));
    EXPECT_TRUE(stage::qa::Harness::isShown(levels->badges[4]));
    EXPECT_FALSE(marked(haldi, guidance::kBadgeName));

    tapOn(haldi);
    harness.advance(LevelScreen::kVideoBlockSeconds + 0.1);
    java.finishVideo();
    harness.frames(2);
    ASSERT_FALSE(levels->isLocked(5));
    EXPECT_TRUE(marked(haldi, guidance::kBadgeName));

    show(LevelScreen::createScene());
    levels = static_cast<LevelScreen*>(harness.layer());
    EXPECT_FALSE(levels->isLocked(5));
    EXPECT_TRUE(marked(levels->thumbs[4], guidance::kBadgeName));
}

TEST_F(ProgressTest, AFinishedActivityIsBadgedWhenThePlayerComesBack) {
    auto* card = enter<Invitationview>(false);
    harness.settings().setBool(videoUnlockKey(6), true); // opened by its video
    for (int tool = 1; tool <= Invitationview::kToolCount; ++tool) {
        tapOn(card->toolButtons[static_cast<size_t>(tool - 1)]);
        harness.advance(0.5);
    }
    tapOn(card->menuButton);
    harness.advance(1.1);
    ASSERT_EQ(harness.sceneName(), "LevelScreen");
    auto* levels = static_cast<LevelScreen*>(harness.layer());
    EXPECT_TRUE(marked(levels->thumbs[5], guidance::kBadgeName));
}

// ---- the camera button --------------------------------------------------------------

TEST_F(ProgressTest, TheFinishCarriesACameraButtonOnlyWhereThePhotoFeatureIsInstalled) {
    auto finishCard = [this](Invitationview* card) {
        for (int tool = 1; tool <= Invitationview::kToolCount; ++tool) {
            tapOn(card->toolButtons[static_cast<size_t>(tool - 1)]);
            harness.advance(0.5);
        }
    };
    finishCard(enter<Invitationview>(false));
    EXPECT_TRUE(bannerShown());
    EXPECT_EQ(harness.findByName(guidance::kCameraName), nullptr) << "no photo feature, no button";

    int photos = 0;
    guidance::setPhotoTaker([&photos] { ++photos; });
    auto* card = enter<Invitationview>(false);
    finishCard(card);
    stage::Node* camera = harness.findByName(guidance::kCameraName);
    ASSERT_NE(camera, nullptr);
    harness.advance(guidance::kFinishSeconds); // it outlasts the banner
    ASSERT_TRUE(stage::qa::Harness::isShown(camera));

    // A touch elsewhere reaches the screen; the one on the button does not.
    harness.tap({384, 600});
    const Vec2 elsewhere = card->touchPoint;
    harness.tap(onScreen(camera));
    EXPECT_EQ(photos, 1);
    EXPECT_EQ(card->touchPoint, elsewhere) << "the camera's touch is its own";
    harness.frames(1);
    EXPECT_EQ(harness.findByName(guidance::kCameraName), nullptr);

    // Untouched, it waits for the player as long as the screen is there,
    // and goes with the screen.
    card = enter<Invitationview>(false);
    finishCard(card);
    harness.advance(10);
    camera = harness.findByName(guidance::kCameraName);
    ASSERT_NE(camera, nullptr) << "still there after 10 s";
    EXPECT_TRUE(stage::qa::Harness::isShown(camera));
    EXPECT_EQ(camera->opacity(), 255);
    tapOn(card->menuButton);
    harness.advance(2.5);
    ASSERT_EQ(harness.sceneName(), "LevelScreen");
    EXPECT_EQ(harness.findByName(guidance::kCameraName), nullptr) << "gone with its screen";
    EXPECT_EQ(photos, 1);
}
