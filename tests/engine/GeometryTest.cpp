/*
 * Pins the edge rules of rectangles and the multiplication order of affine transforms. The
 * rectangle tests run tables that include points and boxes exactly on an edge or a hundredth
 * beyond it; the transform tests compare with results worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/Geometry.h"

using engine::AffineTransform;
using engine::Rect;
using engine::Vec2;

TEST(RectTest, ContainsPointTreatsEdgesAsInside) {
    // Spans x 10 to 40 and y 20 to 60, so (40, 60) is the far corner.
    const Rect r(10, 20, 30, 40);
    struct Case {
        Vec2 p;
        bool inside;
    } cases[] = {
        {{10, 20}, true},     {{40, 60}, true},      {{25, 20}, true},      {{10, 45}, true},      {{25, 40}, true},
        {{9.99f, 30}, false}, {{40.01f, 30}, false}, {{25, 19.99f}, false}, {{25, 60.01f}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(r.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
    // A zero-size box still holds its own origin: a sprite at scale 0 can be hit there.
    EXPECT_TRUE(Rect(5, 5, 0, 0).containsPoint({5, 5}));
    EXPECT_FALSE(Rect(5, 5, 0, 0).containsPoint({5, 5.01f}));
}

TEST(RectTest, IntersectsRectCountsTouchingEdges) {
    const Rect r(0, 0, 10, 10);
    struct Case {
        Rect other;
        bool meets;
    } cases[] = {
        {Rect(10, 0, 5, 5), true},      {Rect(0, 10, 5, 5), true},    {Rect(-5, -5, 5, 5), true},
        {Rect(2, 2, 1, 1), true},       {Rect(-5, -5, 20, 20), true}, {Rect(10.01f, 0, 5, 5), false},
        {Rect(0, -5.01f, 5, 5), false}, {Rect(5, 5, 0, 0), true},     {Rect(11, 11, 0, 0), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(r.intersectsRect(c.other), c.meets) << c.other.origin.x << "," << c.other.origin.y;
        // Asked both ways round, as the answer must not depend on which box is the receiver.
        EXPECT_EQ(c.other.intersectsRect(r), c.meets) << "not symmetric";
    }
}

TEST(AffineTransformTest, ComposesRightToLeftAndInverts) {
    AffineTransform scale{2, 0, 0, 3, 0, 0};
    AffineTransform move{1, 0, 0, 1, 10, 20};
    // The right-hand factor acts first: (1, 1) scales to (2, 3), then moves to (12, 23). The other
    // order would give (22, 63).
    const Vec2 p = (move * scale).apply({1, 1});
    EXPECT_FLOAT_EQ(p.x, 12);
    EXPECT_FLOAT_EQ(p.y, 23);
    const Vec2 back = (move * scale).inverse().apply(p);
    EXPECT_NEAR(back.x, 1, 1e-5);
    EXPECT_NEAR(back.y, 1, 1e-5);
}

TEST(AffineTransformTest, ApplyToRectGivesTheAxisAlignedBoxOfTheCorners) {
    // A quarter turn clockwise maps (x, y) to (y, -x).
    AffineTransform quarter{0, -1, 1, 0, 100, 100};
    // The corners land on (100, 100), (100, 80), (110, 100) and (110, 80), so a 20 by 10 box
    // becomes 10 wide and 20 high.
    const Rect box = quarter.applyToRect(Rect(0, 0, 20, 10));
    EXPECT_FLOAT_EQ(box.getMinX(), 100);
    EXPECT_FLOAT_EQ(box.getMaxX(), 110);
    EXPECT_FLOAT_EQ(box.getMinY(), 80);
    EXPECT_FLOAT_EQ(box.getMaxY(), 100);
}
