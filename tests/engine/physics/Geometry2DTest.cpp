// The narrow phase on its own: cases chosen so that a test on bounding boxes
// alone, a box that ignores its rotation, or a circle-box test that only
// looks at the faces would each give a wrong answer somewhere.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Geometry2D.h"

namespace engine {
namespace {

constexpr float kHalfRoot2 = 0.70710678f;

// A 4 x 1 box turned by 45 degrees at the origin: u = (h, h) along its length, v = (-h, h) across.
Shape2D TurnedBox() { return Shape2D::BoxAtAngle({0.0f, 0.0f}, {2.0f, 0.5f}, 45.0f); }

Vector2 AlongBox(float u, float v) { return {(u - v) * kHalfRoot2, (u + v) * kHalfRoot2}; }

struct CircleCase {
  const char* what;
  Vector2 center;
  float radius;
  bool overlaps;
};

class CircleAgainstTurnedBox : public ::testing::TestWithParam<CircleCase> {};

TEST_P(CircleAgainstTurnedBox, MatchesTheGeometry) {
  const CircleCase& c = GetParam();
  const Shape2D circle = Shape2D::Circle(c.center, c.radius);
  EXPECT_EQ(CircleOverlapsBox(circle, TurnedBox()), c.overlaps) << c.what;
  EXPECT_EQ(ShapesOverlap(TurnedBox(), circle), c.overlaps) << c.what << " (arguments swapped)";
}

INSTANTIATE_TEST_SUITE_P(
    Geometry2D, CircleAgainstTurnedBox,
    ::testing::Values(
        CircleCase{"inside at the centre", {0.0f, 0.0f}, 0.1f, true},
        CircleCase{"beyond the far end, reaching it", AlongBox(2.3f, 0.0f), 0.31f, true},
        CircleCase{"beyond the far end, short of it", AlongBox(2.3f, 0.0f), 0.29f, false},
        CircleCase{"beside the long side, reaching it", AlongBox(0.0f, 0.8f), 0.31f, true},
        CircleCase{"beside the long side, short of it", AlongBox(0.0f, 0.8f), 0.29f, false},
        // Inside the world-aligned bounds of the box but 1.62 from the box itself.
        CircleCase{"in the bounding box's empty corner", {1.5f, -1.5f}, 0.5f, false},
        // 0.3 from the corner (2, 0.5) diagonally outwards: only the corner is near.
        CircleCase{"off the corner, reaching it", AlongBox(2.2121320f, 0.7121320f), 0.31f, true},
        CircleCase{"off the corner, short of it", AlongBox(2.2121320f, 0.7121320f), 0.29f, false},
        CircleCase{"past the end, off the axis, reaching it", AlongBox(2.3f, 0.3f), 0.35f, true},
        CircleCase{"large circle swallowing the box", {5.0f, 5.0f}, 8.0f, true}));

struct BoxCase {
  const char* what;
  Shape2D a;
  Shape2D b;
  bool overlaps;
};

class BoxAgainstBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoxAgainstBox, SeparatingAxes) {
  const BoxCase& c = GetParam();
  EXPECT_EQ(BoxOverlapsBox(c.a, c.b), c.overlaps) << c.what;
  EXPECT_EQ(BoxOverlapsBox(c.b, c.a), c.overlaps) << c.what << " (swapped)";
  EXPECT_TRUE(c.a.Bounds().Overlaps(c.b.Bounds()) || !c.overlaps);
}

const Shape2D kUnitSquare = Shape2D::Box({0.0f, 0.0f}, {1.0f, 1.0f});

INSTANTIATE_TEST_SUITE_P(
    Geometry2D, BoxAgainstBox,
    ::testing::Values(
        BoxCase{"diamond just clear of the square's right face", kUnitSquare,
                Shape2D::BoxAtAngle({2.5f, 0.0f}, {1.0f, 1.0f}, 45.0f), false},
        BoxCase{"diamond's tip inside the square", kUnitSquare,
                Shape2D::BoxAtAngle({2.3f, 0.0f}, {1.0f, 1.0f}, 45.0f), true},
        // Neither of the square's axes separates these; only the thin box's own axis does.
        BoxCase{"thin turned box separated only on its own axis", kUnitSquare,
                Shape2D::BoxAtAngle({1.6f, 1.6f}, {0.2f, 2.0f}, 45.0f), false},
        BoxCase{"thin turned box crossing the corner", kUnitSquare,
                Shape2D::BoxAtAngle({1.0f, 1.0f}, {0.2f, 2.0f}, 45.0f), true},
        BoxCase{"faces exactly touching", kUnitSquare, Shape2D::Box({2.0f, 0.0f}, {1.0f, 1.0f}), true},
        BoxCase{"one inside the other", kUnitSquare, Shape2D::BoxAtAngle({0.1f, 0.0f}, {0.2f, 0.2f}, 30.0f),
                true},
        BoxCase{"a quarter turn is the same box", Shape2D::BoxAtAngle({0.0f, 0.0f}, {3.0f, 0.25f}, 90.0f),
                Shape2D::Box({0.0f, 2.9f}, {0.5f, 0.5f}), true}));

TEST(Geometry2DTest, CirclesThatTouchOverlapAndPointsOnEdgesAreInside) {
  EXPECT_TRUE(CircleOverlapsCircle(Shape2D::Circle({0.0f, 0.0f}, 1.0f), Shape2D::Circle({2.0f, 0.0f}, 1.0f)));
  EXPECT_FALSE(CircleOverlapsCircle(Shape2D::Circle({0.0f, 0.0f}, 1.0f), Shape2D::Circle({2.0f, 0.0f}, 0.99f)));
  EXPECT_TRUE(ShapeContainsPoint(kUnitSquare, {1.0f, -1.0f}));
  EXPECT_FALSE(ShapeContainsPoint(kUnitSquare, {1.0f, -1.01f}));
  EXPECT_TRUE(ShapeContainsPoint(TurnedBox(), AlongBox(1.9f, 0.4f)));
  EXPECT_FALSE(ShapeContainsPoint(TurnedBox(), {1.9f, 0.0f})) << "inside the unturned box only";
}

TEST(Geometry2DTest, BoundsOfATurnedBoxEncloseItsCorners) {
  const Aabb2D b = TurnedBox().Bounds();
  const float extent = (2.0f + 0.5f) * kHalfRoot2;
  EXPECT_NEAR(b.min.x, -extent, 1e-5f);
  EXPECT_NEAR(b.max.y, extent, 1e-5f);
  for (const Vector2 corner : {AlongBox(2, 0.5f), AlongBox(-2, 0.5f), AlongBox(2, -0.5f), AlongBox(-2, -0.5f)}) {
    EXPECT_TRUE(b.Contains(corner * 0.9999f));
  }
}

}  // namespace
}  // namespace engine
