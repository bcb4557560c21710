/*
 * Checks how transforms turn local position, turn and scale into world values and back through a
 * chain of parents. Hand-worked trees are compared within a tolerance, while the remembered world
 * values and their short cuts are compared bit for bit with answers worked out afresh. Those fresh
 * answers come from the Walk functions, which recurse through the parents and keep nothing between
 * calls, so they cannot share a stale value with the code under test. Each test builds its own
 * scene, and the order of reads and changes inside a test matters, because a read is what fills a
 * cache that the next change must drop.
 */
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// The tolerance is absolute and per component. Angles are not wrapped, so 0 and 360 count as
// different here.
void ExpectNear(const Vector3& actual, const Vector3& expected, float eps = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

TEST(TransformTest, WorldPositionComposesParentTranslationRotationAndScale) {
  Scene scene;
  SceneObject& parent = scene.CreateObject("parent");
  parent.GetTransform().SetLocalPosition({10, 0, 0});
  parent.GetTransform().SetLocalEulerAngles({0, 0, 90});
  parent.GetTransform().SetLocalScale({2, 2, 1});
  SceneObject& child = scene.CreateObject("child", &parent);
  child.GetTransform().SetLocalPosition({1, 0, 0});
  // (1,0) scaled to (2,0), turned 90° to (0,2), moved to (10,2).
  ExpectNear(child.GetTransform().Position(), {10, 2, 0});
  // The child has no turn or scale of its own, so it reports its parent's.
  ExpectNear(child.GetTransform().EulerAngles(), {0, 0, 90});
  ExpectNear(child.GetTransform().LossyScale(), {2, 2, 1});
}

// World setters must undo the whole parent frame. For the position below, (5,-2,0) minus (-3,4,1)
// is (8,-6,-1); turned back by 30° that is about (3.93,-9.20,-1), and divided by the scale it
// gives a local position of about (-3.93,-18.39,-1).
TEST(TransformTest, SettingWorldValuesUnderAParentRoundTrips) {
  Scene scene;
  SceneObject& parent = scene.CreateObject("parent");
  parent.GetTransform().SetLocalPosition({-3, 4, 1});
  parent.GetTransform().SetLocalEulerAngles({0, 0, 30});
  parent.GetTransform().SetLocalScale({-1, 0.5f, 1});  // mirrored, as enemies facing left are
  SceneObject& child = scene.CreateObject("child", &parent);
  child.GetTransform().SetPosition({5, -2, 0});
  ExpectNear(child.GetTransform().Position(), {5, -2, 0});
  child.GetTransform().SetEulerAngles({0, 0, 45});
  // Rotation is composed from the angles alone, so the parent's mirror does not flip it: the local
  // turn comes to 45 - 30 = 15.
  ExpectNear(child.GetTransform().EulerAngles(), {0, 0, 45});
  ExpectNear(parent.GetTransform().InverseTransformPoint(parent.GetTransform().TransformPoint({1, 2, 3})),
             {1, 2, 3});
}

TEST(TransformTest, ReparentingKeepsWorldPositionWhenAsked) {
  Scene scene;
  SceneObject& a = scene.CreateObject("a");
  a.GetTransform().SetLocalPosition({5, 5, 0});
  SceneObject& b = scene.CreateObject("b");
  b.GetTransform().SetLocalPosition({1, 1, 0});
  // With true the world position stays and the local one is worked out again: (1,1) - (5,5) =
  // (-4,-4).
  b.SetParent(&a, true);
  ExpectNear(b.GetTransform().Position(), {1, 1, 0});
  ExpectNear(b.GetTransform().LocalPosition(), {-4, -4, 0});
  // With false the local values stay, so (-4,-4) becomes the world position once there is no
  // parent.
  b.SetParent(nullptr, false);
  ExpectNear(b.GetTransform().Position(), {-4, -4, 0});
  // An object cannot become its own ancestor.
  b.SetParent(&a);
  // b already hangs under a, so this request would close a loop. It is refused quietly and a stays
  // a root; walks up the parents rely on that to end.
  a.SetParent(&b);
  EXPECT_EQ(a.Parent(), nullptr);
}

// World values are remembered once asked; every change up the chain (a
// grandparent's move, turn or scale, a new parent) must show in the next
// answer, exactly as a fresh walk up the parents would give it.
TEST(TransformTest, RememberedWorldValuesFollowEveryChangeUpTheChain) {
  Scene scene;
  SceneObject& top = scene.CreateObject("top");
  SceneObject& middle = scene.CreateObject("middle", &top);
  SceneObject& leaf = scene.CreateObject("leaf", &middle);
  SceneObject& other = scene.CreateObject("other");
  middle.GetTransform().SetLocalPosition({1, 0, 0});
  leaf.GetTransform().SetLocalPosition({1, 0, 0});
  Transform& t = leaf.GetTransform();
  // These first reads fill the leaf's remembered values. Without them the later checks would see
  // only fresh computations and could not catch a stale one.
  ExpectNear(t.Position(), {2, 0, 0});
  ExpectNear(t.LossyScale(), {1, 1, 1});
  ExpectNear(t.EulerAngles(), {0, 0, 0});

  top.GetTransform().SetLocalPosition({0, 5, 0});
  ExpectNear(t.Position(), {2, 5, 0});
  // The leaf lies (2,0) from top; a quarter turn makes that (0,2), and top's own (0,5) gives
  // (0,7). The scale of 3 below then stretches it to (0,6), giving (0,11).
  top.GetTransform().SetLocalEulerAngles({0, 0, 90});
  ExpectNear(t.Position(), {0, 7, 0});
  ExpectNear(t.EulerAngles(), {0, 0, 90});
  top.GetTransform().SetLocalScale({3, 3, 1});
  ExpectNear(t.Position(), {0, 11, 0});
  ExpectNear(t.LossyScale(), {3, 3, 1});
  // A world move of the middle object must reach the leaf too. Its local (1,0) is scaled to (3,0)
  // and turned to (0,3), now measured from the origin.
  middle.GetTransform().SetPosition({0, 0, 0});
  ExpectNear(t.Position(), {0, 3, 0});

  other.GetTransform().SetLocalPosition({100, 0, 0});
  // Puts back the local offset that the world move above replaced, so the sum after re-parenting
  // is 100 + 1 + 1 = 102.
  middle.GetTransform().SetLocalPosition({1, 0, 0});
  middle.SetParent(&other, false);
  ExpectNear(t.Position(), {102, 0, 0}, 1e-3f);
  ExpectNear(t.LossyScale(), {1, 1, 1});
  ExpectNear(t.EulerAngles(), {0, 0, 0});
  // Once detached with its world position kept, the leaf must no longer follow its former
  // grandparent, which moves next.
  leaf.SetParent(nullptr, true);
  other.GetTransform().SetLocalPosition({0, 0, 0});
  ExpectNear(t.Position(), {102, 0, 0}, 1e-3f);
}

// The plain walk up the parents, with nothing remembered: what every cached
// answer must equal, bit for bit (runs are compared whole across builds).
Vector3 WalkPoint(const Transform& t, const Vector3& local) {
  // Scale, then turn, then move, one level at a time from the object up to the root. Float
  // arithmetic is not associative, so folding the levels into one matrix first could change the
  // last bits.
  const Vector3 inParent = t.LocalPosition() + Matrix3::FromEuler(t.LocalEulerAngles()) * Vector3::Scale(t.LocalScale(), local);
  return t.Parent() ? WalkPoint(*t.Parent(), inParent) : inParent;
}

// Undoes the levels in the opposite order to WalkPoint: the recursion reaches the root first, then
// each level removes its move, its turn (a rotation's transpose is its inverse) and its scale.
Vector3 WalkInverse(const Transform& t, const Vector3& world) {
  const Vector3 inParent = t.Parent() ? WalkInverse(*t.Parent(), world) : world;
  const Vector3 rotated = Matrix3::FromEuler(t.LocalEulerAngles()).Transposed() * (inParent - t.LocalPosition());
  // A zero scale cannot be undone, so that axis gives zero instead of infinity. Multiplying by the
  // reciprocal is kept on purpose in the reference: it can round differently from a division.
  const auto inverse = [](float v) { return v != 0.0f ? 1.0f / v : 0.0f; };
  return {rotated.x * inverse(t.LocalScale().x), rotated.y * inverse(t.LocalScale().y),
          rotated.z * inverse(t.LocalScale().z)};
}

Matrix3 WalkRotation(const Transform& t) {
  const Matrix3 local = Matrix3::FromEuler(t.LocalEulerAngles());
  return t.Parent() ? WalkRotation(*t.Parent()) * local : local;
}

// A plain product per axis that ignores turns, so it does not describe the skew a turned child
// gets under an unevenly scaled parent.
Vector3 WalkScale(const Transform& t) {
  return t.Parent() ? Vector3::Scale(WalkScale(*t.Parent()), t.LocalScale()) : t.LocalScale();
}

// The planar frame composed root first, one cosine and sine per level.
bool WalkPlanar(const Transform& t, Transform::PlanarFrame& f) {
  // The parents fill f before this level adds to it, so the caller must pass a fresh default
  // frame. After a false return f may be half built and must not be read.
  if (t.Parent() && !WalkPlanar(*t.Parent(), f)) {
    return false;
  }
  const Vector3& e = t.LocalEulerAngles();
  // A turn about x or y at one level rules out the whole chain below it, even 180°. A -0 compares
  // equal to zero and still counts as planar.
  if (e.x != 0.0f || e.y != 0.0f) {
    return false;
  }
  const Vector3& p = t.LocalPosition();
  const Vector3& s = t.LocalScale();
  // The position uses the parent's axes, so it must be updated before the axes are replaced.
  f.position = f.position + f.axisX * p.x + f.axisY * p.y;
  // A z turn of -0 takes the zero branch and gives a sine of +0, where std::sin would return -0;
  // that sign can reach the compared bits.
  const float c = e.z != 0.0f ? std::cos(e.z * kDegToRad) : 1.0f;
  const float sn = e.z != 0.0f ? std::sin(e.z * kDegToRad) : 0.0f;
  // Both new axes read both old ones, hence the temporaries. From unit axes, a 90° turn with scale
  // (2,2) gives about (0,2) and (-2,0).
  const Vector2 ax = f.axisX * (c * s.x) + f.axisY * (sn * s.x);
  const Vector2 ay = f.axisX * (-sn * s.y) + f.axisY * (c * s.y);
  f.axisX = ax;
  f.axisY = ay;
  return true;
}

// Comparing bits tells +0 from -0, which == treats as equal, and lets a NaN match an identical
// NaN.
std::uint32_t Bits(float v) { return std::bit_cast<std::uint32_t>(v); }

void ExpectSameBits(const Vector3& actual, const Vector3& expected, const std::string& what) {
  EXPECT_EQ(Bits(actual.x), Bits(expected.x)) << what << " x: " << actual.x << " vs " << expected.x;
  EXPECT_EQ(Bits(actual.y), Bits(expected.y)) << what << " y: " << actual.y << " vs " << expected.y;
  EXPECT_EQ(Bits(actual.z), Bits(expected.z)) << what << " z: " << actual.z << " vs " << expected.z;
}

void ExpectSameBits(const Vector2& actual, const Vector2& expected, const std::string& what) {
  ExpectSameBits(Vector3(actual), Vector3(expected), what);
}

// Random changes to a small tree (containers at the identity, -0 values,
// turns about z and about x or y, mirrors, zero scales, re-parenting, world
// moves) with every remembered answer checked against the plain walk after
// each change: the caches and the identity short cut change no bit.
TEST(TransformTest, RememberedAnswersAreBitForBitThoseOfThePlainWalk) {
  Scene scene;
  // The fixed seed repeats the same sequence of changes on each run, so a failing round can be
  // reproduced.
  Random random(11);
  std::vector<SceneObject*> nodes;
  nodes.push_back(&scene.CreateObject("root"));
  for (int i = 1; i < 9; ++i) {
    // The upper bound of the integer Range is exclusive, so a node's parent is picked among those
    // already created.
    nodes.push_back(&scene.CreateObject("node" + std::to_string(i), nodes[static_cast<std::size_t>(random.Range(0, i))]));
  }
  // Values repeated in a list are more likely: 1.0f listed twice among five comes up two times in
  // five.
  const auto pick = [&random](std::initializer_list<float> values) {
    const int index = random.Range(0, static_cast<int>(values.size()));
    return *(values.begin() + index);
  };
  const auto coordinate = [&] { return random.Value() < 0.5f ? pick({0.0f, -0.0f, 0.0f}) : random.Range(-9.0f, 9.0f); };
  const Vector3 probes[] = {{0.0f, 0.0f, 0.0f},   {1.0f, 0.0f, 0.0f},  {-0.0f, 2.5f, -0.0f}, {0.3f, -7.0f, 1.0f},
                            {-0.0f, -0.0f, -0.0f}, {0.0f, -0.0f, 0.0f}, {3.0f, 0.0f, -0.0f},  {-0.0f, -4.0f, 0.0f}};
  for (int round = 0; round < 400; ++round) {
    SceneObject& node = *nodes[static_cast<std::size_t>(random.Range(0, static_cast<int>(nodes.size())))];
    Transform& t = node.GetTransform();
    // Values 5 and 6 both reach the default, so about two rounds in seven put a node back to the
    // identity and keep its short cut in use.
    switch (random.Range(0, 7)) {
      case 0:
        t.SetLocalPosition({coordinate(), coordinate(), pick({0.0f, -0.0f, 1.5f})});
        break;
      case 1:
        t.SetLocalEulerAngles({pick({0.0f, 0.0f, -0.0f, 180.0f}), pick({0.0f, 0.0f, -0.0f, 180.0f, 20.0f}),
                               random.Value() < 0.4f ? pick({0.0f, -0.0f, 90.0f}) : random.Range(-360.0f, 360.0f)});
        break;
      case 2:
        t.SetLocalScale({pick({1.0f, 1.0f, -1.0f, 2.0f, 0.0f}), pick({1.0f, 1.0f, 0.5f}), pick({1.0f, 1.0f, -1.0f})});
        break;
      case 3:
        t.SetPosition({random.Range(-20.0f, 20.0f), coordinate(), 0.0f});
        break;
      case 4:
        // The pick may be the node itself or one of its descendants; the test counts on SetParent
        // to refuse loops, or the walks would never end.
        node.SetParent(random.Value() < 0.2f ? nullptr : nodes[static_cast<std::size_t>(random.Range(0, 9))],
                       random.Value() < 0.5f);
        break;
      default:
        t.SetLocalPosition({});  // back to the identity's +0
        t.SetLocalEulerAngles({});
        t.SetLocalScale(Vector3::One());
        break;
    }
    // Answers asked in a varying order, so caches are filled from different ends.
    for (int k = 0; k < static_cast<int>(nodes.size()); ++k) {
      const std::size_t index = round % 2 == 0 ? static_cast<std::size_t>(k) : nodes.size() - 1 - static_cast<std::size_t>(k);
      const Transform& q = nodes[index]->GetTransform();
      const std::string what = "round " + std::to_string(round) + ", node " + std::to_string(index);
      // Starts from the local position in the parent's space, not from a zero point in the node's
      // own. The latter adds a zero to each coordinate, which can turn -0 into +0.
      ExpectSameBits(q.Position(), q.Parent() ? WalkPoint(*q.Parent(), q.LocalPosition()) : q.LocalPosition(),
                     what + " position");
      ExpectSameBits(q.LossyScale(), WalkScale(q), what + " scale");
      const Matrix3 rotation = q.Rotation();
      const Matrix3 walked = WalkRotation(q);
      for (int i = 0; i < 3; ++i) {
        ExpectSameBits({rotation.m[i][0], rotation.m[i][1], rotation.m[i][2]},
                       {walked.m[i][0], walked.m[i][1], walked.m[i][2]}, what + " rotation");
      }
      const Transform::WorldPoints& points = q.UnitPoints();
      ExpectSameBits(points.origin, WalkPoint(q, {0.0f, 0.0f, 0.0f}), what + " origin");
      ExpectSameBits(points.unitX, WalkPoint(q, {1.0f, 0.0f, 0.0f}), what + " unit x");
      ExpectSameBits(points.unitY, WalkPoint(q, {0.0f, 1.0f, 0.0f}), what + " unit y");
      for (const Vector3& p : probes) {
        ExpectSameBits(q.TransformPoint(p), WalkPoint(q, p), what + " point");
        ExpectSameBits(q.InverseTransformPoint(p), WalkInverse(q, p), what + " inverse");
      }
      Transform::PlanarFrame expected;
      expected.isPlanar = WalkPlanar(q, expected);
      const Transform::PlanarFrame& planar = q.Planar();
      ASSERT_EQ(planar.isPlanar, expected.isPlanar) << what;
      // A chain that is not planar leaves the expected frame unfinished, so only the flag is
      // compared.
      if (expected.isPlanar) {
        ExpectSameBits(planar.position, expected.position, what + " planar origin");
        ExpectSameBits(planar.axisX, expected.axisX, what + " planar x");
        ExpectSameBits(planar.axisY, expected.axisY, what + " planar y");
      }
    }
    // Stops after the first failing round, as one wrong value would likely fail many later checks
    // and bury the cause.
    if (HasFailure()) {
      return;
    }
  }
}

// Translate is SetPosition(Position() + offset) to the bit, on identity
// containers (its one-addition path, -0 and infinities included) and on
// moved, turned or scaled parents alike, and what it remembers follows a
// later change of the parent.
TEST(TransformTest, TranslateIsSetPositionOfPositionPlusTheOffset) {
  struct Case {
    const char* what;
    Vector3 parentPosition;
    Vector3 parentAngles;
    Vector3 parentScale;
    Vector3 start;
    Vector3 offset;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // The signs follow float addition: 0.5 + -0.5 and 0 + -0 give +0, while -0 + -0 stays -0.
  // Infinity is included because infinity times a matrix's zero entry is NaN, so adding directly
  // and going through matrices could part there.
  const Case cases[] = {
      {"identity container", {}, {}, {1, 1, 1}, {3.25f, -1.5f, 0.0f}, {0.1f, 0.2f, 0.0f}},
      {"to a -0 coordinate", {}, {}, {1, 1, 1}, {0.5f, 0.0f, -0.0f}, {-0.5f, -0.0f, -0.0f}},
      {"from a -0 coordinate", {}, {}, {1, 1, 1}, {-0.0f, 2.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
      {"to infinity", {}, {}, {1, 1, 1}, {1.0f, 1.0f, 0.0f}, {inf, 0.0f, 0.0f}},
      {"moved parent", {2.0f, -3.0f, 0.0f}, {}, {1, 1, 1}, {0.3f, 0.7f, 0.0f}, {0.01f, -0.02f, 0.0f}},
      {"turned, scaled parent", {1.0f, 1.0f, 0.0f}, {0, 0, 33}, {2, -1, 1}, {0.3f, 0.7f, 0.0f}, {0.4f, 0.1f, 0.0f}},
  };
  for (const Case& c : cases) {
    Scene scene;
    SceneObject& grand = scene.CreateObject("pools");
    SceneObject& parent = scene.CreateObject("container", &grand);
    parent.GetTransform().SetLocalPosition(c.parentPosition);
    parent.GetTransform().SetLocalEulerAngles(c.parentAngles);
    parent.GetTransform().SetLocalScale(c.parentScale);
    // Twins under one parent with the same start: one goes through Translate, the other through
    // the long form it must equal.
    SceneObject& moved = scene.CreateObject("bullet", &parent);
    SceneObject& plain = scene.CreateObject("bullet", &parent);
    moved.GetTransform().SetLocalPosition(c.start);
    plain.GetTransform().SetLocalPosition(c.start);
    // Later steps start from what the earlier ones remembered, so a wrong cached position would
    // show up even if the first step agreed.
    for (int step = 0; step < 3; ++step) {
      moved.GetTransform().Translate(c.offset);
      plain.GetTransform().SetPosition(plain.GetTransform().Position() + c.offset);
      ExpectSameBits(moved.GetTransform().LocalPosition(), plain.GetTransform().LocalPosition(), c.what);
      ExpectSameBits(moved.GetTransform().Position(), plain.GetTransform().Position(), c.what);
    }
    // The remembered world position goes when the container moves.
    parent.GetTransform().SetLocalPosition(c.parentPosition + Vector3{5.0f, 0.0f, 0.0f});
    ExpectSameBits(moved.GetTransform().Position(), plain.GetTransform().Position(), std::string(c.what) + " after");
  }
}

// Matrices are compared rather than angles, since different angles can describe one rotation:
// (0,180,15) and (180,0,195) are the same turn.
TEST(TransformTest, EulerRoundTripsThroughMatrices) {
  const Vector3 cases[] = {{0, 0, 0}, {0, 0, 270}, {10, 20, 30}, {0, 180, 15}, {350, 5, 200}};
  for (const Vector3& e : cases) {
    const Matrix3 m = Matrix3::FromEuler(e);
    const Matrix3 back = Matrix3::FromEuler(m.ToEuler());
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        EXPECT_NEAR(m.m[i][j], back.m[i][j], 1e-4f) << e.x << "," << e.y << "," << e.z;
      }
    }
  }
  // Angles are brought into the range from 0 up to 360: -90 + 360 = 270, and two full turns give
  // 0, not 360.
  EXPECT_FLOAT_EQ(NormalizeAngle(-90.0f), 270.0f);
  EXPECT_FLOAT_EQ(NormalizeAngle(720.0f), 0.0f);
}

}  // namespace
}  // namespace engine
