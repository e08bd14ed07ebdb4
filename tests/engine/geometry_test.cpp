/*
 * Pins down the edge rules of Rect and the turning direction and inverse of AffineTransform, with
 * values small enough to work out by hand.
 */
#include "core/Math.h"

#include <gtest/gtest.h>

using namespace stage;

TEST(Rect, ContainsCountsEdgesAndEmptyContainsNothing) {
    const Rect r(10, 20, 30, 40);
    struct Case {
        Vec2 p;
        bool inside;
    } cases[] = {{{10, 20}, true},     {{40, 60}, true},      {{25, 40}, true},
                 {{9.99f, 30}, false}, {{40.01f, 30}, false}, {{20, 60.01f}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(r.contains(c.p), c.inside) << c.p.x << "," << c.p.y;
    // (5, 6) lies on the zero-width box itself, so comparing edges alone would accept it;
    // emptiness has to be ruled out separately.
    EXPECT_FALSE(Rect(5, 5, 0, 10).contains({5, 6}));
    EXPECT_FALSE(Rect(5, 5, 10, 0).contains({6, 5}));
}

TEST(Rect, IntersectsCountsTouchingEdgesButNotEmptyBoxes) {
    const Rect a(0, 0, 10, 10);
    EXPECT_TRUE(a.intersects(Rect(10, 0, 5, 5)));  // touching edge
    EXPECT_TRUE(a.intersects(Rect(10, 10, 5, 5))); // touching corner
    EXPECT_FALSE(a.intersects(Rect(10.01f, 0, 5, 5)));
    EXPECT_FALSE(a.intersects(Rect(5, 5, 0, 0)));
}

TEST(AffineTransform, RotationIsClockwiseAndInverseUndoesIt) {
    const auto r = AffineTransform::rotation(90);
    const Vec2 p = r.apply({1, 0});
    // Next to 0 this comparison is practically exact: the cosine of a rounded pi / 2, about -4e-8,
    // would fail it.
    EXPECT_FLOAT_EQ(p.x, 0);
    EXPECT_FLOAT_EQ(p.y, -1); // clockwise on screen with y up
    const auto t = AffineTransform::scaling(2, 3).then(r).then(AffineTransform::translation(5, 7));
    const Vec2 back = t.inverse().apply(t.apply({3, 4}));
    EXPECT_NEAR(back.x, 3, 1e-5);
    EXPECT_NEAR(back.y, 4, 1e-5);
}

TEST(AffineTransform, SingularInverseMapsOutsideEveryBox) {
    // Scaling x by 0 cannot be undone, so the result must throw points out of even a box reaching
    // 1e9 each way.
    const auto t = AffineTransform::scaling(0, 1).inverse();
    EXPECT_FALSE(Rect(-1e9f, -1e9f, 2e9f, 2e9f).contains(t.apply({1, 1})));
}
